-- The predefined table as start-up leaves it, before the case declares anything.
-- expect: Executing types/_startup.lua
local function show(v)
    if v == nil then
        return "nil"
    elseif type(v) == "string" then
        return string.format("%q", v)
    end
    return type(v) .. " " .. tostring(v)
end

local count, roots = 0, {}
for name, class in pairs(grix._objectUserMetas) do
    count = count + 1
    if class._inherit == nil then
        roots[#roots + 1] = name
    end
end
print("class tables: " .. count .. ", roots: " .. table.concat(roots, " "))
-- expect: class tables: 124, roots: simobject
local chain = {}
local class = grix.Player
while class do
    chain[#chain + 1] = class._name
    class = class._inherit
end
print("Player: " .. table.concat(chain, " "))
-- expect: Player: player shapebase gamebase sceneobject netobject simobject

-- The rows that the table must hold whatever the host's dumps say.
local required = {
    isFile = "boolean", isEventPending = "boolean", isPackage = "boolean", GameWindowExists = "boolean",
    ["SimSet::getObject"] = "object", ["ShapeBase::getMountedObject"] = "object",
    ["fxDTSBrick::getDownBrick"] = "object", ["commandToClient:1"] = "object", ["containerRayCast:4"] = "object",
    ["AIPlayer::setAimObject:2"] = "object", ["AIPlayer::setCrouching:2"] = "boolean",
    ["Projectile.sourceObject"] = "object", ["fxDTSBrick.isPlanted"] = "boolean",
    ["GuiCanvas::getContent"] = "object", ["ParticleEmitterNode::getEmitterDataBlock"] = "object",
    ["ShapeBase::getControllingClient"] = "object", ["ShapeBase::getMountedImage"] = "object",
    ["ShapeBase::getPendingImage"] = "object", ["SimObject::getGroup"] = "object",
    containerSearchNext = "object", ["fxDTSBrick.client"] = "object", getDataBlock = "object",
    ["alxPlay:1"] = "object", ["ShapeBase::getControlObject"] = "object",
    ["GameConnection::getControlObject"] = "object", ["GameBase::setDataBlock:2"] = "object",
    ["NetObject::clearScopeToClient:2"] = "object",
}
local total, wrong = 0, {}
for key, want in pairs(required) do
    total = total + 1
    local got = grix._forceType[key:lower()]
    if got ~= want then
        wrong[#wrong + 1] = key .. "=" .. tostring(got)
    end
end
table.sort(wrong)
print("required rows: " .. total .. ", wrong: " .. (#wrong == 0 and "none" or table.concat(wrong, " ")))
-- expect: required rows: 27, wrong: none
local stored = {}
for _, typ in pairs(grix._forceType) do
    stored[typ] = true
end
stored.object, stored.boolean = nil, nil
print("other stored types: " .. (next(stored) or "none"))
-- expect: other stored types: none

-- Results and fields, one key form each (the conversions of unforced
-- neighbours show that the row made the difference).
print("name, boolean: " .. show(grix.isFile("types/startup.cs")) .. ", " .. show(grix.isFile("types/none.cs")))
-- expect: name, boolean: boolean true, boolean false
print("name, no row: " .. show(grix.getFileCount("types/*.cs")))
-- expect: name, no row: number 1
print("name, object, no search: " .. show(grix.containerSearchNext()))
-- expect: name, object, no search: nil
grix.initContainerRadiusSearch("1 0 0", 5, 16384)
print("name, object: " .. show(grix.containerSearchNext()) .. ", then " .. show(grix.containerSearchNext()))
-- expect: name, object: table torque:Player:1011(Runner), then nil
print("Ns::name, object (SimObject row, ScriptObject object): " .. show(grix.Member:getGroup()))
-- expect: Ns::name, object (SimObject row, ScriptObject object): table torque:ScriptGroup:1008(Crowd)
print("Ns::name, boolean (SimSet row, ScriptGroup object): " .. show(grix.Crowd:isMember(grix.Member)) .. ", " ..
    show(grix.Crowd:isMember(grix.Runner)))
-- expect: Ns::name, boolean (SimSet row, ScriptGroup object): boolean true, boolean false
print("Ns::name, no row: " .. show(grix.Crowd:getCount()))
-- expect: Ns::name, no row: number 1
print("Ns.field, object: " .. show(grix.Shot.sourceObject) .. ", no row: " .. show(grix.Shot.owner))
-- expect: Ns.field, object: table torque:Player:1011(Runner), no row: "Runner"
print("Ns.field, boolean: " .. show(grix.Brick.isPlanted) .. ", object: " .. show(grix.Brick.client))
-- expect: Ns.field, boolean: boolean true, object: table torque:Player:1011(Runner)
print("variable, object: " .. show(grix.getDataBlock))
-- expect: variable, object: table torque:PlayerData:1010(RunnerData)

-- Arguments that TS passes into hooks.
local function report(label)
    return function(args)
        print(label .. ": " .. show(args[1]) .. ", " .. show(args[2]) .. ", " .. show(args[3]))
    end
end
-- Overrides: the host's natives are not the subject here.
grix.hook("TypesCase", "GameBase::setDataBlock", "override", report("Ns::name:2, object"))
grix.hook("TypesCase", "AIPlayer::setCrouching", "override", report("Ns::name:2, boolean"))
grix.hook("TypesCase", "commandToClient", "override", report("name:1, object"))
grix.hook("TypesCase", "isValidAddOn", "override", report("name:2, boolean"))
grix.hook("TypesCase", "SimSet::add", "override", report("Ns::name:1 and :2, object"))
