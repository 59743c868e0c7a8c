-- require("lib.inventory") looks first for ./lib/inventory.lua beside this
-- file, so an add-on's modules travel with it.
local inventory = require("lib.inventory")

local bag = inventory.new()
bag:add("torch", 2)
bag:add("rope")
bag:add("torch")
print("Lua_Modules: " .. bag:describe())

-- A second require runs nothing: the module's result is remembered.
print("Lua_Modules: same module again: " .. tostring(require("lib.inventory") == inventory))
