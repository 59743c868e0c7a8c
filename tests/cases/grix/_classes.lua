-- expect: Executing grix/_classes.lua
grix.class("SimObject")
grix.class("NetObject", "SimObject")
grix.class("SceneObject", "netobject")
grix.class("GameBase", "SceneObject")
grix.class("ShapeBase", "GameBase")
grix.class("Item", "ShapeBase")
local chain = {}
for c in grix._lib.objectInheritedMetas("ITEM") do chain[#chain + 1] = c._name end
print("chain: " .. table.concat(chain, " "))
-- expect: chain: item shapebase gamebase sceneobject netobject simobject
check("no class table", function() return grix._lib.objectInheritedMetas("NoSuchClass")() end)
-- expect: no class table: nil

local thing = grix.Thing
check("TS method before any member", function() local r = thing:ping() return r end)
-- expect: TS method before any member: "ts ping"
grix.ShapeBase.ping = function(self) return "lua ping of " .. self:getName() end
grix.SimObject.kind = "simobject member"
check("members along the chain", function() local r = thing:ping() return r, thing.kind end)
-- expect: members along the chain: "lua ping of Thing" "simobject member"
check("own entries of the class table", function() return thing._name, thing._inherit == grix.shapebase end)
-- expect: own entries of the class table: "item" true
-- A class table wins over an object and a function of the same name.
grix.class("MainMenuGui")
check("class table before object", function() return grix.MainMenuGui == grix._objectUserMetas.mainmenugui end)
-- expect: class table before object: true

-- Parents.
check("bad name", function() grix.class("a b") end)
-- expect: bad name: error @grix/_classes.lua:30 grix.class: argument #1: invalid class name
check("bad parent", function() grix.class("X", 5) end)
-- expect: bad parent: error @grix/_classes.lua:32 grix.class: argument #2: inherit name must be a string or nil
check("missing parent", function() grix.class("Orphan", "NoSuchClass") end)
-- expect: missing parent: error @grix/_classes.lua:34 grix.class: argument #2: 'nosuchclass' is not the name of an existing class
print("orphan exists without a parent: " .. tostring(grix._objectUserMetas.orphan ~= nil and
    grix._objectUserMetas.orphan._inherit == nil))
-- expect: orphan exists without a parent: true
check("another parent", function() grix.class("Item", "GameBase") end)
-- expect: another parent: error @grix/_classes.lua:39 grix.class: argument #2: class already exists and inherits a different parent.
check("same parent again, and none", function() grix.class("ITEM", "shapebase") grix.class("Item") return
    grix.Item._inherit == grix.ShapeBase end)
-- expect: same parent again, and none: true
check("a cycle", function() grix.class("SimObject", "Item") end)
-- expect: a cycle: error @grix/_classes.lua:44 grix.class: argument #2: 'item' inherits from 'simobject', so it cannot be its parent
print("root still a root: " .. tostring(grix.SimObject._inherit == nil))
-- expect: root still a root: true
-- A cycle made by hand does not hang lookups.
grix.SimObject._inherit = grix.Item
check("lookup through a cycle", function() local r = thing.noSuchMember return r end)
-- expect: lookup through a cycle: nil
grix.SimObject._inherit = nil

-- Forced types of methods and fields apply along the chain.
grix.type("ShapeBase::owner", "object")
grix.type("Item::flag", "bool")
grix.type("ShapeBase.owned", "object")
check("forced along the chain", function() return thing:owner(), thing:flag(), thing.owned end)
-- expect: forced along the chain: torque:GuiControl:1004(MainMenuGui) false torque:GuiControl:1004(MainMenuGui)
grix.type("Item::owner", "bool")
check("own class first", function() local r = thing:owner() return r end)
-- expect: own class first: true

-- A chain longer than the walks' first steps: six classes put above the root
-- by hand make Item twelve deep, with a member and forced types at the top.
grix.class("Deep1")
for i = 2, 6 do
    grix.class("Deep" .. i, "Deep" .. (i - 1))
end
grix.SimObject._inherit = grix.Deep6
grix.Deep1.deepMember = "deep1 member"
thing:set("deepField", "1004")
grix.type("Deep1.deepField", "bool")
grix.type("Deep1::deepAnswer", "bool")
check("twelve deep", function() return thing.deepMember, thing.deepField, thing:deepAnswer() end)
-- expect: twelve deep: "deep1 member" true true
grix.Deep3.deepMember = "deep3 member"
grix.type("Deep3.deepField", "object")
grix.type("Deep3::deepAnswer", "object")
check("the nearest of two", function() return thing.deepMember, thing.deepField, thing:deepAnswer() end)
-- expect: the nearest of two: "deep3 member" torque:GuiControl:1004(MainMenuGui) torque:GuiControl:1004(MainMenuGui)
grix.SimObject._inherit = nil
check("cut off again", function() return thing.deepMember, thing.deepField, thing:deepAnswer() end)
-- expect: cut off again: nil 1004 1004
