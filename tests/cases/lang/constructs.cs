// Forms that real scripts are written in, each as the game reads it.
// expect: Executing lang/constructs.cs.

// Numbers with nothing before or after the dot; a name after the dot is a field.
echo(.5 SPC 1. SPC -.25 SPC 2.*3 SPC 1.5);
// expect: 0.5 1 -0.25 6 1.5
%n = new ScriptObject() { x = "field"; };
eval("echo(" @ %n @ ".x SPC " @ %n @ ".getId() - " @ %n @ ");");
// expect: field 0

// Array names with spaces inside the brackets.
%i = 1;
%j = 2;
%a[ %i , %j ] = "x";
echo(%a1_2 SPC %a[1,2] SPC %a[%i,%j]);
// expect: x x x

// A class and a name given by expressions, and bodies nested three deep.
%c = "ScriptObject";
%name = "Made";
%o = new (%c)(%name) { a = 1; new ScriptObject(Inner) { b = 2; new ScriptObject(Deepest) { c = 3; }; }; };
echo(%o.getName() SPC %o.a SPC Inner.b SPC Deepest.c);
// expect: Made 1 2 3

// Several values for one case, in both kinds of switch.
switch$ ("b") { case "a" or "b": echo("a or b"); default: echo("other"); }
// expect: a or b
switch (3) { case 1 or 2: echo("low"); case 3 or 4: echo("3 or 4"); }
// expect: 3 or 4

// Colour escapes, and a concatenation broken over lines.
echo(strlen("\c0red\c3") SPC ("\c0" $= "\x02"));
// expect: 5 1
echo("x" @
    "y"
    @ "z" SPC
    "w");
// expect: xyz w

// A package that redefines a method of a namespace reaches the old one by Parent.
function ConstructNs::hi(%this) { return "orig " @ %this; }
package ConstructPkg { function ConstructNs::hi(%this) { return "pkg " @ Parent::hi(%this); } };
activatePackage(ConstructPkg);
%s = new ScriptObject() { class = ConstructNs; };
echo(ConstructNs::hi(7) SPC (%s.hi() $= "pkg orig " @ %s));
// expect: pkg orig 7 1
deactivatePackage(ConstructPkg);
echo(ConstructNs::hi(7));
// expect: orig 7

// A comment may end a file with no line end after it.
eval("echo(\"line\"); // last");
// expect: line
eval("echo(\"block\"); /* last */");
// expect: block
