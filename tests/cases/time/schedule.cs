// Both forms of schedule, their arguments, and the order events run in: by
// time, ties in scheduling order, each event seeing the time jump to it.
// Nothing runs while the file does; the sim runs the events once the inputs end.
// expect: Executing time/schedule.cs.

function show(%a, %b, %c)
{
    echo("show" SPC getSimTime() SPC %a @ "|" @ %b @ "|" @ %c);
}

function ScriptObject::hop(%this, %x)
{
    echo("hop" SPC getSimTime() SPC (%this.getId() == Hopper.getId()) SPC %x);
}

// Events scheduled by an event run in the same pass once due.
function chain(%n)
{
    echo("chain" SPC %n SPC getSimTime());
    if (%n == 1) schedule(-5, 0, chain, 2);   // a negative delay is "now"
    if (%n == 2) schedule(10.9, 0, chain, 3); // fractions of a ms are dropped
}

new ScriptObject(Hopper);
echo(getSimTime());
// expect: 0
%a = schedule(300, 0, show, "one", "two words", "");
%b = schedule(100, "", show, 1, 2, 3, 4);
%c = Hopper.schedule(100, hop, "m");
%d = schedule(100, Hopper, show, "tied");
%e = schedule(0, 0, show, "zero");
%f = schedule(300, "0", chain, 1);
%g = schedule(100, 0, "ScriptObject::hop", Hopper, "direct");
// Ids are positive and grow by one, whichever form made them.
echo((%a > 0) SPC %b - %a SPC %c - %b SPC %d - %c SPC %e - %d SPC %f - %e SPC %g - %f);
// expect: 1 1 1 1 1 1 1
echo(getSimTime() SPC isEventPending(%e));
// expect: 0 1

// expect: show 0 zero||
// expect: show 100 1|2|3
// expect: hop 100 1 m
// expect: show 100 tied||
// expect: hop 100 1 direct
// expect: show 300 one|two words|
// expect: chain 1 300
// expect: chain 2 300
// expect: chain 3 310
