// Calling what does not exist prints one error line naming it, yields "",
// and the script goes on.
// expect: Executing lang/missing.cs.

echo("[" @ noSuchFunction(1, 2) @ "]");
// expect: lang/missing.cs (5): Unknown command noSuchFunction.
// expect: []
echo("[" @ NoSuchNs::fn() @ "]" SPC "[" @ SimObject::noSuchMethod() @ "]");
// expect: lang/missing.cs (8): Unknown command NoSuchNs::fn.
// expect: lang/missing.cs (8): Unknown command SimObject::noSuchMethod.
// expect: [] []
// The arguments were already evaluated when the call is found missing.
noSuchFunction($sideEffect = "evaluated");
// expect: lang/missing.cs (13): Unknown command noSuchFunction.
echo($sideEffect);
// expect: evaluated
// The name is looked up at each call, so defining it later works.
function callsLater() { return later(); }
echo("[" @ callsLater() @ "]");
// expect: lang/missing.cs (18): Unknown command later.
// expect: []
function later() { return "defined now"; }
echo(callsLater());
// expect: defined now

// Methods: a missing method names the object (the sim makes ids 1000-1004
// at start-up); a missing object names itself.
%o = new ScriptObject(Present);
echo("[" @ %o.noSuchMethod() @ "]");
// expect: lang/missing.cs (29): Unknown command noSuchMethod on object 1008 (ScriptObject).
// expect: []
echo("[" @ Absent.getName() @ "]" SPC "[" @ "".getName() @ "]");
// expect: lang/missing.cs (32): Unable to find object: 'Absent' attempting to call function 'getName'.
// expect: lang/missing.cs (32): Unable to find object: '' attempting to call function 'getName'.
// expect: [] []
// A native method called directly needs its object.
echo("[" @ SimObject::getName(Absent) @ "]");
// expect: lang/missing.cs (37): SimObject::getName: object not found.
// expect: []
// Once deleted, an object is missing too.
%o.delete();
echo("[" @ Present.getName() @ "]");
// expect: lang/missing.cs (42): Unable to find object: 'Present' attempting to call function 'getName'.
// expect: []
echo("still running");
// expect: still running
