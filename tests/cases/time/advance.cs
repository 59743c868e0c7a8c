// simAdvance(%ms) runs what is due within the next %ms, moves time to the
// end of that span, and returns how many events ran.
// expect: Executing time/advance.cs.

function tick(%n)
{
    echo("tick" SPC %n SPC getSimTime());
}

function chain(%n)
{
    echo("chain" SPC %n SPC getSimTime());
    if (%n < 3) schedule(4, 0, chain, %n + 1);
}

schedule(10, 0, tick, 1);
schedule(20, 0, tick, 2);
schedule(30, 0, tick, 3);
echo(simAdvance(15) SPC getSimTime());
// expect: tick 1 10
// expect: 1 15
// An event exactly at the end of the span is due.
echo(simAdvance(5) SPC getSimTime());
// expect: tick 2 20
// expect: 1 20
echo(simAdvance(0) SPC simAdvance(-3) SPC simAdvance("abc") SPC getSimTime());
// expect: 0 0 0 20

// Events that events schedule join the pass when due; time jumps to each.
schedule(0, 0, chain, 1);
echo(simAdvance(10) SPC getSimTime());
// expect: chain 1 20
// expect: chain 2 24
// expect: chain 3 28
// expect: tick 3 30
// expect: 4 30

// An error inside an event prints and the next event still runs.
function ScriptObject::broken(%this)
{
    noSuchInside();
    echo("broken goes on");
}
new ScriptObject(Target);
schedule(1, 0, noSuchFunction);
Target.schedule(1, broken);
schedule(1, 0, tick, 4);
echo(simAdvance(1));
// expect: time/advance.cs (48): Unknown command noSuchFunction.
// expect: time/advance.cs (41): Unknown command noSuchInside.
// expect: broken goes on
// expect: tick 4 31
// expect: 3

// Delays as numbers: negative and non-numbers are 0, fractions drop.
echo(getEventTimeLeft(schedule(-5, 0, tick, 5)) SPC getEventTimeLeft(schedule(2.9, 0, tick, 6)) SPC getEventTimeLeft(schedule("x", 0, tick, 7)));
// expect: 0 2 0
echo(simAdvance(1000) SPC getSimTime());
// expect: tick 5 31
// expect: tick 7 31
// expect: tick 6 33
// expect: 3 1031

// What is still queued when the file ends runs afterwards.
schedule(500, 0, tick, "after the file");
// expect: tick after the file 1531
