// Class tables: members found along the chain before TS methods, grix's
// read handler giving class tables first, parent rules, forced types of
// methods and fields along the chain. The tree is declared by the case.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/classes.cs.
function ShapeBase::ping(%this) { return "ts ping"; }
function ShapeBase::owner(%this) { return MainMenuGui.getId(); }
function Item::flag(%this) { return "0"; }
function ShapeBase::deepAnswer(%this) { return "1004"; }
function MainMenuGui() { return "a function named like an object"; }
new Item(Thing) { owned = "1004"; };
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_classes.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
