// quit() ends the inputs: the rest of this file runs, but the console and
// the queued events do not, and simAdvance runs nothing any more.
// stdin: echo("typed line must not run");
// expect: Executing time/quit.cs.

function late(%w)
{
    echo("must not run:" SPC %w);
}

schedule(0, 0, late, "queued before quit");
echo(simAdvance(0));
// expect: must not run: queued before quit
// expect: 1
schedule(0, 0, late, "queued");
quit();
schedule(5, 0, late, "queued after quit");
echo(simAdvance(10) SPC getSimTime());
// expect: 0 0
echo("the rest of the file still runs");
// expect: the rest of the file still runs
