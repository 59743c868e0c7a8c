// Runaway recursion stops at a fixed depth with one error line: the script
// that ran into it stops, and the next input runs as usual.
// expect: Executing lang/recursion.cs.
// stdin: echo("next input runs; deepest level " @ $deepest);
// stdin: echo("[" @ ping(0) @ "]");
// stdin: echo("[" @ $o.spin() @ "]");
// stdin: echo("[" @ viaEval(0) @ "]");
// stdin: $self = "eval($self);"; eval($self);
// stdin: echo(bounded(900));

// Recursion that ends in time is fine, however deep within the limit.
function bounded(%n) { if (%n <= 0) return "bottom"; return bounded(%n - 1); }
echo(bounded(500));
// expect: bottom

function forever(%n) { $deepest = %n; return forever(%n + 1); }
function ping(%n) { return pong(%n + 1); }
function pong(%n) { return ping(%n + 1); }
function ScriptObject::spin(%this) { return %this.spin(); }
$o = new ScriptObject();
function viaEval(%n) { return eval("return viaEval(" @ %n + 1 @ ");"); }

echo("[" @ forever(1) @ "]");
// expect: lang/recursion.cs (16): Call depth limit of 1000 reached in forever; the script is stopped.
echo("not reached: the script is stopped");
// The file's own text is the first level, so forever() got 999 deep.
// expect: ==>echo("next input runs; deepest level " @ $deepest);
// expect: next input runs; deepest level 999
// Mutual recursion, methods and recursion through eval stop the same way,
// and the echo waiting for the result does not run.
// expect: ==>echo("[" @ ping(0) @ "]");
// expect: lang/recursion.cs (18): Call depth limit of 1000 reached in ping; the script is stopped.
// expect: ==>echo("[" @ $o.spin() @ "]");
// expect: lang/recursion.cs (19): Call depth limit of 1000 reached in spin; the script is stopped.
// expect: ==>echo("[" @ viaEval(0) @ "]");
// expect: eval (1): Call depth limit of 1000 reached in viaEval; the script is stopped.
// A text that evals itself, with no function between, is bounded as well.
// expect: ==>$self = "eval($self);"; eval($self);
// expect: eval (1): Call depth limit of 1000 reached in eval; the script is stopped.
// expect: ==>echo(bounded(900));
// expect: bottom
