// Class tables: members found along the chain before TS methods, grix's
// read handler giving class tables first, parent rules, forced types of
// methods and fields along the chain. The tree is declared by the case.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/classes.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_classes.lua
// expect: chain: item shapebase gamebase sceneobject netobject simobject
// expect: no class table: nil
// expect: TS method before any member: "ts ping"
// expect: members along the chain: "lua ping of Thing" "simobject member"
// expect: own entries of the class table: "item" true
// expect: class table before object: true
// expect: bad name: error @grix/_classes.lua:23 grix.class: argument #1: invalid class name
// expect: bad parent: error @grix/_classes.lua:24 grix.class: argument #2: inherit name must be a string or nil
// expect: missing parent: error @grix/_classes.lua:25 grix.class: argument #2: 'nosuchclass' is not the name of an existing class
// expect: orphan exists without a parent: true
// expect: another parent: error @grix/_classes.lua:28 grix.class: argument #2: class already exists and inherits a different parent.
// expect: same parent again, and none: true
// expect: a cycle: error @grix/_classes.lua:31 grix.class: argument #2: 'item' inherits from 'simobject', so it cannot be its parent
// expect: root still a root: true
// expect: lookup through a cycle: nil
// expect: forced along the chain: torque:GuiControl:1004(MainMenuGui) false torque:GuiControl:1004(MainMenuGui)
// expect: own class first: true
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
function ShapeBase::ping(%this) { return "ts ping"; }
function ShapeBase::owner(%this) { return MainMenuGui.getId(); }
function Item::flag(%this) { return "0"; }
function MainMenuGui() { return "a function named like an object"; }
new Item(Thing) { owned = "1004"; };
luaexec("grix/_fixture.lua");
luaexec("grix/_classes.lua");
