function fact(%n) { if (%n <= 1) return 1; return %n * fact(%n - 1); }
function Counter::bump(%this, %by) { %this.count += %by; return %this.count; }
echo(fact(10) SPC isFunction("fact") SPC isFunction("Counter", "bump"));
%c = new ScriptObject(C1) { class = "Counter"; };
echo(%c.bump(2) SPC C1.bump(3) SPC Counter::bump(%c, 4));
%c.delete();
