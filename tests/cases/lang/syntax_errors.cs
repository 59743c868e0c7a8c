// A text that does not parse runs not at all; the error names the text,
// the line (counted from 1) and shows that line.
// expect: Executing lang/syntax_errors.cs.

// Nothing before the error runs: not the echo, not the definition.
$ran = 0;
eval("$ran = 1;\necho(\"ran\");\nfunction notDefined() {}\n\n%x = 1 +;\necho(\"after\");");
// expect: Syntax error in eval, line 5: unexpected ';'.
// expect: >>> %x = 1 +;
echo($ran SPC isFunction(notDefined));
// expect: 0 0

// A missing ";" shows up at the next token, as in C.
eval("echo(1)\necho(2);");
// expect: Syntax error in eval, line 2: unexpected 'echo'.
// expect: >>> echo(2);
eval("if (1) { echo(1);");
// expect: Syntax error in eval, line 1: unexpected end of input.
// expect: >>> if (1) { echo(1);
eval("} echo(1);");
// expect: Syntax error in eval, line 1: unexpected '}'.
// expect: >>> } echo(1);
eval("else echo(1);");
// expect: Syntax error in eval, line 1: unexpected 'else'.
// expect: >>> else echo(1);
eval("%x = 1 ? 2;");
// expect: Syntax error in eval, line 1: unexpected ';'.
// expect: >>> %x = 1 ? 2;
eval("Ns::name;");
// expect: Syntax error in eval, line 1: unexpected ';'.
// expect: >>> Ns::name;
eval("%a = @ 1;");
// expect: Syntax error in eval, line 1: unexpected '@'.
// expect: >>> %a = @ 1;

// Statements in the wrong place.
eval("break;");
// expect: Syntax error in eval, line 1: break outside a loop or switch.
// expect: >>> break;
eval("switch (1) {\n  case 1: continue;\n}");
// expect: Syntax error in eval, line 2: continue outside a loop.
// expect: >>>   case 1: continue;
eval("while (1) { function f() { break; } }");
// expect: Syntax error in eval, line 1: break outside a loop or switch.
// expect: >>> while (1) { function f() { break; } }
eval("switch (1) { default: ; default: ; }");
// expect: Syntax error in eval, line 1: second default in switch.
// expect: >>> switch (1) { default: ; default: ; }
eval("package P { %x = 1; };");
// expect: Syntax error in eval, line 1: only functions may stand in a package.
// expect: >>> package P { %x = 1; };
eval("new ScriptObject() { x = 1 };");
// expect: Syntax error in eval, line 1: unexpected '}'.
// expect: >>> new ScriptObject() { x = 1 };

// What can be assigned or incremented, and what a parameter must be.
eval("1 = 2;");
// expect: Syntax error in eval, line 1: cannot assign to this expression.
// expect: >>> 1 = 2;
eval("f() += 2;");
// expect: Syntax error in eval, line 1: cannot assign to this expression.
// expect: >>> f() += 2;
eval("++5;");
// expect: Syntax error in eval, line 1: cannot increment this expression.
// expect: >>> ++5;
eval("function f(a) {}");
// expect: Syntax error in eval, line 1: unexpected 'a'.
// expect: >>> function f(a) {}
eval("function f(%a,\n  %A) {}");
// expect: Syntax error in eval, line 2: parameter %A given twice.
// expect: >>>   %A) {}

// Lexical errors: stray characters and bytes, an unterminated comment (at its start).
eval("%x = #;");
// expect: Syntax error in eval, line 1: unexpected character '#'.
// expect: >>> %x = #;
eval("%x = 1;\n%y = \x01;");
// expect: Syntax error in eval, line 2: unexpected byte 0x01.
// expect-x: >>> %y = \x01;
eval("a;\n/* open\n\nstill open");
// expect: Syntax error in eval, line 2: unterminated comment.
// expect: >>> /* open
// Line ends of CR LF count once and the CR is not shown.
eval("echo(1);\r\necho(2;\r\n");
// expect: Syntax error in eval, line 2: unexpected ';'.
// expect: >>> echo(2;

// Nesting deeper than the parser allows is an error, not a crash.
%deep = "";
for (%i = 0; %i < 300; %i++) %deep = %deep @ "(";
eval("%x = " @ %deep @ "1;");
// expect: Syntax error in eval, line 1: nesting too deep.
// expect: >>> %x = ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1;
