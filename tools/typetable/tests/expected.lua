-- The grix library's predefined class tree and forced types. Written by
-- tools/typetable (typetable-gen) from the host's scripts and console dumps
-- and tools/typetable/rules.txt: regenerate it, do not edit it (docs/server/type-table.md).
grix.class("Base")
grix.class("Child", "Base")
grix.class("Grand", "Child")
grix.class("Other", "Base")
-- 1: the game's scripts
grix.type("GameConnection::onDrop:1", "object")
grix.type("Thing::isOn:1", "object")
grix.type("SERVERCMDhello:1", "object")
grix.type("serverCmdBye:1", "object")
grix.type("isReady", "boolean")
grix.type("Thing::isOn", "boolean")
-- 2: the host's dumps
grix.type("Base::ping:1", "object")
grix.type("MyGui::onWake:1", "object")
grix.type("IsThing", "bool")
grix.type("Child.Owner", "object")
grix.type("Grand.owner", "object")
grix.type("Base::ping:2", "object")
grix.type("missingFn:3", "bool")
-- 3: the host's dumps, confirmed by hand
grix.type("getX", "object")
-- 4: entered by hand
grix.type("Base::pong:2", "object")
print("  Executed libgrix-types.lua")
