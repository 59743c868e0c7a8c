// Ns::fn calls, methods along an object's namespace chain (name, script
// class, engine class and its ancestors) and Parent:: along that chain.
// expect: Executing lang/namespaces.cs.

function Tools::add(%a, %b) { return %a + %b; }
echo(Tools::add(2, 3));
// expect: 5
// A namespace function is not a global one.
echo("[" @ add(2, 3) @ "]");
// expect: lang/namespaces.cs (9): Unknown command add.
// expect: []

function SimObject::who(%this) { return "SimObject"; }
function ScriptObject::who(%this) { return "ScriptObject>" @ Parent::who(%this); }
function Pet::who(%this) { return "Pet>" @ Parent::who(%this); }
function Rex::who(%this) { return "Rex>" @ Parent::who(%this); }
%rex = $rex = new ScriptObject(Rex) { class = "Pet"; };
%plain = new ScriptObject();
%set = new SimSet();
echo(%rex.who());
// expect: Rex>Pet>ScriptObject>SimObject
echo(%plain.who() SPC %set.who());
// expect: ScriptObject>SimObject SimObject
// The object's id comes first; the other arguments follow it.
function SimObject::args(%this, %a, %b) { return (%this == $rex) SPC %a SPC %b; }
echo(%rex.args(1, 2, 3));
// expect: 1 1 2
// The object may be a name, a number, a variable or any parenthesised expression.
echo(Rex.getName() SPC rex.who());
// expect: Rex Rex>Pet>ScriptObject>SimObject
eval("echo(" @ %rex @ ".getName());");
// expect: Rex
echo(("R" @ "ex").getName() SPC ((%rex).getId() == %rex));
// expect: Rex 1
// Calling a namespace's function directly skips the nearer ones, but Parent::
// still follows the object's chain from there.
echo(Pet::who(%rex));
// expect: Pet>ScriptObject>SimObject
// Calling the function of an engine class directly needs an object for native methods.
echo(SimObject::getName(%rex) SPC (ScriptObject::getId(%plain) == %plain));
// expect: Rex 1

// A name with no functions of its own is not in the chain; a later definition puts it there.
%spot = new ScriptObject(Spot);
echo(%spot.who());
// expect: ScriptObject>SimObject
function Spot::who(%this) { return "Spot>" @ Parent::who(%this); }
echo(%spot.who());
// expect: Spot>ScriptObject>SimObject
// A class field names a script class only on script objects.
%s2 = new SimSet() { class = "Pet"; };
echo(%s2.who());
// expect: SimObject

// Which names an object answers to.
echo(%rex.isMethod("who") SPC %rex.isMethod("nothing") SPC isFunction("Pet", "who") SPC isFunction("Pet", "getName"));
// expect: 1 0 1 0
// Parent:: outside a function that shadows one has nothing to call.
echo("[" @ Parent::who() @ "]");
// expect: lang/namespaces.cs (59): Parent::who: no parent function.
// expect: []
%rex.delete(); %plain.delete(); %set.delete(); %spot.delete(); %s2.delete();
