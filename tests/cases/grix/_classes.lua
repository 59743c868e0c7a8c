grix.class("SimObject")
grix.class("NetObject", "SimObject")
grix.class("SceneObject", "netobject")
grix.class("GameBase", "SceneObject")
grix.class("ShapeBase", "GameBase")
grix.class("Item", "ShapeBase")
local chain = {}
for c in grix._lib.objectInheritedMetas("ITEM") do chain[#chain + 1] = c._name end
print("chain: " .. table.concat(chain, " "))
check("no class table", function() return grix._lib.objectInheritedMetas("NoSuchClass")() end)

local thing = grix.Thing
check("TS method before any member", function() local r = thing:ping() return r end)
grix.ShapeBase.ping = function(self) return "lua ping of " .. self:getName() end
grix.SimObject.kind = "simobject member"
check("members along the chain", function() local r = thing:ping() return r, thing.kind end)
check("own entries of the class table", function() return thing._name, thing._inherit == grix.shapebase end)
-- A class table wins over an object and a function of the same name.
grix.class("MainMenuGui")
check("class table before object", function() return grix.MainMenuGui == grix._objectUserMetas.mainmenugui end)

-- Parents.
check("bad name", function() grix.class("a b") end)
check("bad parent", function() grix.class("X", 5) end)
check("missing parent", function() grix.class("Orphan", "NoSuchClass") end)
print("orphan exists without a parent: " .. tostring(grix._objectUserMetas.orphan ~= nil and
    grix._objectUserMetas.orphan._inherit == nil))
check("another parent", function() grix.class("Item", "GameBase") end)
check("same parent again, and none", function() grix.class("ITEM", "shapebase") grix.class("Item") return
    grix.Item._inherit == grix.ShapeBase end)
check("a cycle", function() grix.class("SimObject", "Item") end)
print("root still a root: " .. tostring(grix.SimObject._inherit == nil))
-- A cycle made by hand does not hang lookups.
grix.SimObject._inherit = grix.Item
check("lookup through a cycle", function() local r = thing.noSuchMember return r end)
grix.SimObject._inherit = nil

-- Forced types of methods and fields apply along the chain.
grix.type("ShapeBase::owner", "object")
grix.type("Item::flag", "bool")
grix.type("ShapeBase.owned", "object")
check("forced along the chain", function() return thing:owner(), thing:flag(), thing.owned end)
grix.type("Item::owner", "bool")
check("own class first", function() local r = thing:owner() return r end)
