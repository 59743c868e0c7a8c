// cancel and isEventPending, and events that die with their object.
// expect: Executing time/cancel.cs.

function say(%w)
{
    echo("say" SPC %w SPC getSimTime());
}

function ScriptObject::say(%this, %w)
{
    echo("method say" SPC %w);
}

%a = schedule(100, 0, say, "a");
%b = schedule(200, 0, say, "b");
echo(isEventPending(%a) SPC isEventPending(%b) SPC getEventTimeLeft(%b) SPC getTimeRemaining(%a));
// expect: 1 1 200 100
cancel(%a);
echo(isEventPending(%a) SPC isEventPending(%b) SPC getEventTimeLeft(%a));
// expect: 0 1 0
// Cancelling twice, or what is no event, does nothing.
cancel(%a);
cancel(999);
cancel("");
cancel(-2);
echo(isEventPending(0) SPC isEventPending("") SPC isEventPending(%b + 0.5) SPC isEventPending(999));
// expect: 0 0 0 0

// Tied to an object by the method form, by id and by name: deleting the
// object takes all three off the queue.
%o = new ScriptObject(Doomed);
%t1 = %o.schedule(50, say, "method");
%t2 = schedule(50, %o, say, "tied");
%t3 = schedule(50, Doomed, say, "tied by name");
%keep = %o.schedule(60, delete);
echo(isEventPending(%t1) SPC isEventPending(%t2) SPC isEventPending(%t3));
// expect: 1 1 1
%o.delete();
echo(isEventPending(%t1) SPC isEventPending(%t2) SPC isEventPending(%t3) SPC isEventPending(%keep) SPC getEventTimeLeft(%t2));
// expect: 0 0 0 0 0

// A non-zero object that names nothing is refused: no event, id 0.
echo(schedule(10, NoSuchObject, say, "x") SPC schedule(10, 123456, say, "y"));
// expect: time/cancel.cs (43): schedule: object 'NoSuchObject' does not exist.
// expect: time/cancel.cs (43): schedule: object '123456' does not exist.
// expect: 0 0

// While running, an event is no longer pending; it may cancel a later one
// due at the same time, and one that ran is not pending afterwards.
function first()
{
    echo("first pending:" SPC isEventPending($first) SPC "second pending:" SPC isEventPending($second));
    cancel($second);
}
function check()
{
    echo("after:" SPC isEventPending($first) SPC isEventPending($second) SPC getEventTimeLeft($first));
}
$first = schedule(300, 0, first);
$second = schedule(300, 0, say, "second must not run");
schedule(300, 0, say, "third");
schedule(400, 0, check);

// expect: say b 200
// expect: first pending: 0 second pending: 1
// expect: say third 300
// expect: after: 0 0 0
