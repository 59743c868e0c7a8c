local a = grix.Alpha
print("same table by name, case and id: " .. tostring(a == grix.ALPHA and a == grix.alpha and a == grix[a:getId()]
    and a == grix[tostring(a:getId())] and a == grix.toobject(a:getId())))
print("raw fields: " .. show(rawget(a, "_tsObjectId") == tostring(a:getId())) .. " " .. show(rawget(a, "_tsName")) ..
    " " .. show(rawget(a, "_tsNamespace")) .. " " .. show(rawget(a, "_tsClassName")))
print("string form: " .. tostring(a) .. " / " .. tostring(grix.Crowd[1]):gsub("%d+", "N"))
check("empty name", function() return grix.toobject(""), grix[""] end)
check("unknown id and name", function() return grix[999999], grix.toobject("NoSuchThing") end)

-- Lua data: stored on the proxy, seen through every lookup, never in TS.
a.note = "lua side"
collectgarbage()
print("data through another lookup: " .. show(grix.ALPHA.note) .. ", TS field: " ..
    show(grix.call("eval", "return Alpha.note;")))
print("strongly held: " .. tostring(grix._objectsStrong[rawget(a, "_tsObjectId")] == a))
-- TS fields are read fresh, converted by their form.
print("fields: " .. show(a.hp) .. " " .. show(a.pos) .. " " .. show(a.missing))
grix.call("eval", "Alpha.hp = 11;")
print("field after a TS write: " .. show(a.hp))
a:set("hp", 12)
a:set("pos", {7, 8, 9})
print("after set: " .. show(grix.call("eval", "return Alpha.hp SPC Alpha.pos;")))
-- A Lua value of the same key hides the TS field; set does not touch it.
a.hp = "lua hp"
a:set("hp", 13)
print("hidden: " .. show(a.hp) .. " TS: " .. grix.call("eval", "return Alpha.hp;"))

-- TS methods, with converted arguments and results.
check("method", function() return a:hello(1.5, {1, 2, 3}), a:pair(), a:getClassName() end)
check("method with a nil inside", function() return a:hello(nil, "b") end)
check("method called with a dot", function() local r = a.hello("x") return r end)
check("method of another object", function() return a.hello(grix.Gamma, "y") end)
check("bad key", function() return a[true] end)
check("bad key to assign", function() a[1] = 2 end)
check("set with a dot", function() a.set("hp", 1) end)
check("set with a table name", function() a:set({}, 1) end)
check("set a value that does not convert", function() a:set("hp", print) end)

-- Groups: numbers index members, members() iterates with the count read once.
local crowd = grix.Crowd
check("index 0 and 2", function() return crowd[0], crowd[2] == grix.Gamma end)
check("index past the end", function() return crowd[7] end)
check("number index on a non-group", function() return a[0] end)
local seen = {}
for i, m in crowd:members() do
    seen[#seen + 1] = i .. "=" .. (m and m:getName() or "nil")
    if i == 0 then
        grix.call("eval", "Crowd.add(new ScriptObject(Late));")
    end
end
print("members: " .. table.concat(seen, " ") .. ", count now " .. crowd:__len())
check("members of a non-group", function() local r = a:members() return r end)
check("members with a dot", function() local r = crowd.members() return r end)
check("length of a non-group", function() local r = a:__len() return r end)
check("getType", function() return a:getType(), grix.new("Marker", {}):getType() end)
check("getName getId", function() return a:getName(), a:getId() == tonumber(rawget(a, "_tsObjectId")) end)

-- Renamed in TS: lookups by the new name find the one proxy.
grix.call("eval", "Gamma.setName(Delta);")
local g = grix.Delta
print("after a rename: " .. tostring(g == crowd[2]) .. " " .. show(g:getName()))

-- Removal: the proxy is marked, forgotten, and raises on use.
keptProxy = a
local id = rawget(a, "_tsObjectId")
grix.call("eval", "Alpha.delete();")
print("deleted: " .. show(rawget(a, "_deleted")) .. " cached: " .. show(grix._objectsWeak[id]) .. " " ..
    show(grix._objectsWeak.alpha) .. " " .. show(grix._objectsStrong[id]))
check("read after delete", function() local r = a.pos return r end)
print("Lua data after delete: " .. show(a.hp))
check("write after delete", function() a.x = 1 end)
check("method after delete", function() return a:getName() end)
check("length after delete", function() return a:__len() end)
check("exists after delete", function() return a:exists(), getmetatable(a).exists(a), grix.Crowd:exists() end)
check("lookup after delete", function() return grix.alpha, grix[tonumber(id)] end)
check("tostring after delete", function() return tostring(a) end)
-- An object that never had a proxy: nothing changes on the Lua side.
local before = 0
for _ in pairs(grix._objectsWeak) do before = before + 1 end
grix.call("eval", "(new ScriptObject(Unseen)).delete();")
local after = 0
for _ in pairs(grix._objectsWeak) do after = after + 1 end
print("cache entries unchanged: " .. tostring(before == after))
-- A second object of a removed object's name is a new proxy.
grix.call("eval", "new ScriptObject(Alpha);")
print("new Alpha: " .. tostring(grix.Alpha ~= a and not rawget(grix.Alpha, "_deleted")))
