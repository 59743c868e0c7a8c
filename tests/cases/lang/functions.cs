// Defining and calling functions: missing parameters are "", extra arguments
// are dropped, no return gives "", a definition replaces the earlier one.
// expect: Executing lang/functions.cs.

function three(%a, %b, %c) { return "[" @ %a @ "|" @ %b @ "|" @ %c @ "]"; }
echo(three() SPC three(1) SPC three(1, 2, 3, 4, 5));
// expect: [||] [1||] [1|2|3]
function none() { %x = 1; }
echo("<" @ none() @ ">");
// expect: <>
// Locals start empty on every call, even in recursion.
function count(%n) { %seen = %seen + 1; if (%n > 0) count(%n - 1); return %seen; }
echo(count(3));
// expect: 1
function fact(%n) { if (%n <= 1) return 1; return %n * fact(%n - 1); }
echo(fact(10));
// expect: 3628800

// Arguments are evaluated left to right, before the call.
function show(%a, %b) { return %a @ %b; }
%i = 1;
echo(show(%i++, %i++) SPC %i);
// expect: 12 3
echo(%i @ %i++ SPC %i + %i++ SPC %i);
// expect: 33 8 5

// Redefinition takes effect for the next call, even from inside the old one.
function morph() { eval("function morph() { return \"new\"; }"); return "old"; }
echo(morph() SPC morph());
// expect: old new
// A function defined inside another exists once the outer one has run.
function outer() { function inner() { return "inner"; } return "outer"; }
echo(isFunction(inner) SPC outer() SPC isFunction(inner) SPC inner());
// expect: 0 outer 1 inner
// Parameters are locals like any other; a function may assign them.
function twice(%v) { %v = %v * 2; return %v; }
%w = 4;
echo(twice(%w) SPC %w);
// expect: 8 4

// Native built-ins check their argument count and print their usage.
echo("[" @ strlen() @ "]");
// expect: lang/functions.cs (42): strLen: wrong number of arguments. Usage: strLen(string)
// expect: []

// A definition takes effect when its statement runs; nothing is hoisted.
echo("[" @ definedBelow() @ "]");
// expect: lang/functions.cs (47): Unknown command definedBelow.
// expect: []
function definedBelow() { return "below"; }
echo(definedBelow());
// expect: below
