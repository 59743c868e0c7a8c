// Names of every kind ignore case; % is a local of the running function or
// text, $ a global; [] only builds a name.
// expect: Executing lang/names.cs.

$Some::Global = "g";
%Local = "l";
echo($some::GLOBAL SPC %LOCAL SPC $unsetVar @ "|" @ %unsetLocal @ "|");
// expect: g l ||

function Mixed::Case(%Arg) { return "m" @ %arg; }
echo(MIXED::case(1) SPC mixed::CASE(2));
// expect: m1 m2
// A later definition under another spelling replaces the first.
function mixed::case(%a) { return "n" @ %a; }
echo(Mixed::Case(3));
// expect: n3

// Locals of a function are its own: the caller's and the top level's are untouched.
function setsLocal() { %Local = "inner"; %fresh = "f"; return %local; }
echo(setsLocal() SPC %local SPC %fresh @ "|");
// expect: inner l |
// Globals are shared with every function.
function setsGlobal() { $Shared = "from function"; }
setsGlobal();
echo($SHARED);
// expect: from function
// Locals may hold :: as globals do.
%a::b = 3;
echo(%A::B);
// expect: 3

// [] appends the index; commas put "_" between the parts.
%i = 4;
$arr[%i] = "four";
$arr[%i, "x", 2] = "grid";
echo($arr4 SPC $ARR4_x_2 SPC $arr[2 + 2]);
// expect: four grid four
%loc[1, 2] = "lg";
echo(%loc1_2 SPC %LOC[1, 2]);
// expect: lg lg
// The index is built from the value's text, so 1.0 and 1 differ.
$n["1.0"] = "text"; $n[1.0] = "number";
echo($n["1.0"] SPC $n1);
// expect: text number

// A bare word is a string constant of its own spelling.
echo(SomeWord SPC strlen(abc));
// expect: SomeWord 3

// Fields ignore case and take [] too: .item[2] is the field item2.
%o = new ScriptObject(NamesObj);
%o.Item[2] = "two";
%o.ITEM[1, 2] = "grid";
echo(namesobj.item2 SPC %o.item1_2 SPC NAMESOBJ.getName() SPC (nameToID(namesOBJ) == %o));
// expect: two grid NamesObj 1
%o.delete();
// Class names too.
%s = new scriptOBJECT();
echo(%s.getClassName() SPC %s.isMethod("GETNAME"));
// expect: ScriptObject 1
%s.delete();
