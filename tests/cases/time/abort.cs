// An event that goes past the call depth limit stops the script that called
// simAdvance, and the pass with it: the events left stay queued and run
// after the inputs, at their own times.
// expect: Executing time/abort.cs.

function deep(%n)
{
    deep(%n + 1);
}

function later(%w)
{
    echo(%w SPC getSimTime());
}

schedule(0, 0, deep, 0);
schedule(5, 0, later, "left for after the inputs");
simAdvance(10);
// expect: time/abort.cs (8): Call depth limit of 1000 reached in deep; the script is stopped.
echo("not reached: the script is stopped");
// expect: left for after the inputs 5
