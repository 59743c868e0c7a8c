function tick(%n) { echo("tick " @ %n SPC getSimTime()); if (%n < 3) schedule(10, 0, tick, %n + 1); }
%o = new ScriptObject(Ticker);
function Ticker::ring(%this, %w) { echo("ring " @ %w); }
%id = schedule(5, 0, tick, 0);
%m = %o.schedule(15, ring, "now");
%gone = schedule(1, 0, tick, 99);
cancel(%gone);
echo(isEventPending(%id) SPC isEventPending(%gone) SPC getEventTimeLeft(%m));
simAdvance(100);
%o.delete();
