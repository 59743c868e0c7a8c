// quit() from an event stops the events that would run after it, even
// those due at the same time.
// expect: Executing time/quit_in_event.cs.

function stopNow()
{
    echo("stopping at" SPC getSimTime());
    quit();
    echo("the event itself finishes");
}

function late(%w)
{
    echo("must not run:" SPC %w);
}

schedule(5, 0, late, "before");
schedule(10, 0, stopNow);
schedule(10, 0, late, "same time");
schedule(20, 0, late, "later");
// expect: must not run: before
// expect: stopping at 10
// expect: the event itself finishes
