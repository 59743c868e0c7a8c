// An event that schedules itself for ever is cut off after a million events
// of one run, with a line on stderr; the sim still ends normally. Other
// events keep their turn meanwhile.
// expect: Executing time/runaway.cs.
// (the echo below is one of the million, so again() reached 999998 ms)
// stderr: grix-sim: stopped running events after 1000000 at time 999998 ms; 1 still pending

function again()
{
    schedule(1, 0, again);
}

schedule(0, 0, again);
schedule(250000, 0, echo, "a quarter of the way");
// expect: a quarter of the way
