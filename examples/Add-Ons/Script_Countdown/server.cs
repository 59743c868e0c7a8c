// countdown(%n) prints one number a second; the events run on the host's
// scheduler, so they go on while the console waits for input.
function countdown(%n)
{
    if (%n <= 0)
    {
        echo("Lift-off at " @ getSimTime() @ " ms.");
        return;
    }
    echo(%n @ "...");
    schedule(1000, 0, countdown, %n - 1);
}
