// eval runs a text at top level: a top-level return ends it and is its
// result; the text has locals of its own.
// expect: Executing lang/eval.cs.

echo(eval("return 6 * 7;") SPC "[" @ eval("1 + 1;") @ "]" SPC "[" @ eval("") @ "]");
// expect: 42 [] []
// return ends the text wherever it stands, even inside loops and blocks.
echo(eval("for (%i = 0; ; %i++) { if (%i == 3) return \"at \" @ %i; } echo(\"never\");"));
// expect: at 3
echo(eval("echo(\"before\"); return; echo(\"after\");") @ "|");
// expect: before
// expect: |

// The text's locals are its own: neither the caller's nor the top level's.
%x = "outer";
echo(eval("%x = \"inner\"; return %x;") SPC %x);
// expect: inner outer
function withLocal() { %secret = "s"; return eval("return \"[\" @ %secret @ \"]\";"); }
echo(withLocal());
// expect: []
// A return in eval text ends the text, not the function that called eval.
function afterEval() { eval("return 1;"); return "function went on"; }
echo(afterEval());
// expect: function went on

// Globals, functions and objects made by the text stay.
eval("$fromEval = 5; function madeByEval() { return \"made\"; } new ScriptObject(EvalObj);");
echo($fromEval SPC madeByEval() SPC isObject(EvalObj));
// expect: 5 made 1
// Texts nest.
echo(eval("return eval(\"return 1;\") + 1;"));
// expect: 2

// Errors while running name "eval" and the line within the text; $Con::File stays.
eval("\n\nnoSuchFunction();");
// expect: eval (3): Unknown command noSuchFunction.
echo(eval("return $Con::File;"));
// expect: lang/eval.cs
// A syntax error runs nothing, even the statements before it, and yields "".
$ran = 0;
echo("[" @ eval("$ran = 1;\necho(\"ran\");\n%oops = ;") @ "]" SPC $ran);
// expect: Syntax error in eval, line 3: unexpected ';'.
// expect: >>> %oops = ;
// expect: [] 0
