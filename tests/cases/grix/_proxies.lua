-- expect: Executing grix/_proxies.lua
local a = grix.Alpha
print("same table by name, case and id: " .. tostring(a == grix.ALPHA and a == grix.alpha and a == grix[a:getId()]
    and a == grix[tostring(a:getId())] and a == grix.toobject(a:getId())))
-- expect: same table by name, case and id: true
print("raw fields: " .. show(rawget(a, "_tsObjectId") == tostring(a:getId())) .. " " .. show(rawget(a, "_tsName")) ..
    " " .. show(rawget(a, "_tsNamespace")) .. " " .. show(rawget(a, "_tsClassName")))
-- expect: raw fields: true "Alpha" "ScriptObject" "scriptobject"
print("string form: " .. tostring(a) .. " / " .. tostring(grix.Crowd[1]):gsub("%d+", "N"))
-- expect: string form: torque:ScriptObject:1009(Alpha) / torque:ScriptObject:N
check("empty name", function() return grix.toobject(""), grix[""] end)
-- expect: empty name: nil nil
check("unknown id and name", function() return grix[999999], grix.toobject("NoSuchThing") end)
-- expect: unknown id and name: nil nil

-- Lua data: stored on the proxy, seen through every lookup, never in TS.
a.note = "lua side"
collectgarbage()
print("data through another lookup: " .. show(grix.ALPHA.note) .. ", TS field: " ..
    show(grix.call("eval", "return Alpha.note;")))
-- expect: data through another lookup: "lua side", TS field: ""
print("strongly held: " .. tostring(grix._objectsStrong[rawget(a, "_tsObjectId")] == a))
-- expect: strongly held: true
-- TS fields are read fresh, converted by their form.
print("fields: " .. show(a.hp) .. " " .. show(a.pos) .. " " .. show(a.missing))
-- expect: fields: 10 v(1 2 3) nil
grix.call("eval", "Alpha.hp = 11;")
print("field after a TS write: " .. show(a.hp))
-- expect: field after a TS write: 11
a:set("hp", 12)
a:set("pos", {7, 8, 9})
print("after set: " .. show(grix.call("eval", "return Alpha.hp SPC Alpha.pos;")))
-- expect: after set: "12 7 8 9"
-- A Lua value of the same key hides the TS field; set does not touch it.
a.hp = "lua hp"
a:set("hp", 13)
print("hidden: " .. show(a.hp) .. " TS: " .. grix.call("eval", "return Alpha.hp;"))
-- expect: hidden: "lua hp" TS: 13

-- TS methods, with converted arguments and results.
check("method", function() return a:hello(1.5, {1, 2, 3}), a:pair(), a:getClassName() end)
-- expect: method: "hello Alpha 1.5|1 2 3" v(4 5 6) "ScriptObject"
check("method with a nil inside", function() return a:hello(nil, "b") end)
-- expect: method with a nil inside: "hello Alpha |b"
check("method called with a dot", function() local r = a.hello("x") return r end)
-- expect: method called with a dot: error @grix/_proxies.lua:45 ts object method: be sure to use :func() not .func()
check("with a dot and four arguments", function() local r = a.hello("x", 1, 2, 3) return r end)
-- expect: with a dot and four arguments: error @grix/_proxies.lua:47 ts object method: be sure to use :func() not .func()
check("method of another object", function() return a.hello(grix.Gamma, "y") end)
-- expect: method of another object: "hello Gamma y|"
check("bad key", function() return a[true] end)
-- expect: bad key: error @grix/_proxies.lua:51 ts object index: index must be a string or number
check("bad key to assign", function() a[1] = 2 end)
-- expect: bad key to assign: error @grix/_proxies.lua:53 ts object newindex: index must be a string
check("set with a dot", function() a.set("hp", 1) end)
-- expect: set with a dot: error @grix/_proxies.lua:55 ts object method: be sure to use :func() not .func()
check("set with a table name", function() a:set({}, 1) end)
-- expect: set with a table name: error @grix/_proxies.lua:57 ts object :set(): index must be a string
check("set a value that does not convert", function() a:set("hp", print) end)
-- expect: set a value that does not convert: error @grix/_proxies.lua:59 valToTs: could not convert function

-- Groups: numbers index members, members() iterates with the count read once.
local crowd = grix.Crowd
check("index 0 and 2", function() return crowd[0], crowd[2] == grix.Gamma end)
-- expect: index 0 and 2: torque:ScriptObject:1009(Alpha) true
check("index past the end", function() return crowd[7] end)
-- expect: eval (15): getObject: index 7 is out of range.
-- expect: index past the end: nil
check("number index on a non-group", function() return a[0] end)
-- expect: number index on a non-group: error @grix/_proxies.lua:69 ts object __index: index is number, but object does not have getObject method
local seen = {}
for i, m in crowd:members() do
    seen[#seen + 1] = i .. "=" .. (m and m:getName() or "nil")
    if i == 0 then
        grix.call("eval", "Crowd.add(new ScriptObject(Late));")
    end
end
print("members: " .. table.concat(seen, " ") .. ", count now " .. crowd:__len())
-- expect: members: 0=Alpha 1= 2=Gamma, count now 4
check("members of a non-group", function() local r = a:members() return r end)
-- expect: members of a non-group: error @grix/_proxies.lua:80 ts object :members() - Object does not have getCount and getObject methods
check("members with a dot", function() local r = crowd.members() return r end)
-- expect: members with a dot: error @grix/_proxies.lua:82 ts object method: be sure to use :func() not .func()
check("length of a non-group", function() local r = a:__len() return r end)
-- expect: length of a non-group: error @grix/_proxies.lua:84 ts object __len: object has no getCount method
check("getType", function() return a:getType(), grix.new("Marker", {}):getType() end)
-- expect: getType: nil "marker"
check("getName getId", function() return a:getName(), a:getId() == tonumber(rawget(a, "_tsObjectId")) end)
-- expect: getName getId: "Alpha" true

-- Renamed in TS: lookups by the new name find the one proxy.
grix.call("eval", "Gamma.setName(Delta);")
local g = grix.Delta
print("after a rename: " .. tostring(g == crowd[2]) .. " " .. show(g:getName()))
-- expect: after a rename: true "Gamma"

-- Removal: the proxy is marked, forgotten, and raises on use.
keptProxy = a
local id = rawget(a, "_tsObjectId")
grix.call("eval", "Alpha.delete();")
print("deleted: " .. show(rawget(a, "_deleted")) .. " cached: " .. show(grix._objectsWeak[id]) .. " " ..
    show(grix._objectsWeak.alpha) .. " " .. show(grix._objectsStrong[id]))
-- expect: deleted: true cached: nil nil nil
check("read after delete", function() local r = a.pos return r end)
-- expect: read after delete: error @grix/_proxies.lua:104 ts object index: object no longer exists
print("Lua data after delete: " .. show(a.hp))
-- expect: Lua data after delete: "lua hp"
check("write after delete", function() a.x = 1 end)
-- expect: write after delete: error @grix/_proxies.lua:108 ts object newindex: object no longer exists
check("method after delete", function() local r = a:getName() return r end)
-- expect: method after delete: error @grix/_proxies.lua:110 ts object method: object no longer exists
check("length after delete", function() local r = a:__len() return r end)
-- expect: length after delete: error @grix/_proxies.lua:112 ts object __len: object no longer exists
check("exists after delete", function() return a:exists(), getmetatable(a).exists(a), grix.Crowd:exists() end)
-- expect: exists after delete: false false true
check("lookup after delete", function() return grix.alpha, grix[tonumber(id)] end)
-- expect: lookup after delete: nil nil
check("tostring after delete", function() return tostring(a) end)
-- expect: tostring after delete: "torque:ScriptObject:1009(Alpha)"
-- An object that never had a proxy: nothing changes on the Lua side.
local before = 0
for _ in pairs(grix._objectsWeak) do before = before + 1 end
grix.call("eval", "(new ScriptObject(Unseen)).delete();")
local after = 0
for _ in pairs(grix._objectsWeak) do after = after + 1 end
print("cache entries unchanged: " .. tostring(before == after))
-- expect: cache entries unchanged: true
-- A second object of a removed object's name is a new proxy.
grix.call("eval", "new ScriptObject(Alpha);")
print("new Alpha: " .. tostring(grix.Alpha ~= a and not rawget(grix.Alpha, "_deleted")))
-- expect: new Alpha: true

-- The proxy's own methods on a deleted proxy raise their own messages.
check("set after delete", function() a:set("hp", 1) end)
-- expect: set after delete: error @grix/_proxies.lua:134 ts object method: object no longer exists
check("getId after delete", function() local r = a:getId() return r end)
-- expect: getId after delete: error @grix/_proxies.lua:136 ts object method: object no longer exists
check("members after delete", function() local r = a:members() return r end)
-- expect: members after delete: error @grix/_proxies.lua:138 ts object method: object no longer exists
-- members() walks the set as it was when the loop began: members deleted or
-- added in the loop neither cut it short nor raise.
grix.call("eval", "new SimSet(Five); for (%i = 0; %i < 5; %i++) Five.add(new ScriptObject(\"F\" @ %i));")
local names = {}
for i, m in grix.Five:members() do
    names[#names + 1] = i .. "=" .. m:getName()
    m:delete()
end
print("deleted in the loop: " .. table.concat(names, " ") .. ", left " .. grix.Five:__len())
-- expect: deleted in the loop: 0=F0 1=F1 2=F2 3=F3 4=F4, left 0
grix.call("eval", "for (%i = 0; %i < 4; %i++) Five.add(new ScriptObject(\"G\" @ %i));")
names = {}
for i, m in grix.Five:members() do
    names[#names + 1] = i .. "=" .. (m and m:getName() or "nil")
    if i == 0 then
        grix.G2:delete()
        grix.call("eval", "Five.add(new ScriptObject(H));")
    end
end
print("a later one deleted, one added: " .. table.concat(names, " ") .. ", count now " .. grix.Five:__len())
-- expect: a later one deleted, one added: 0=G0 1=G1 2=nil 3=G3, count now 4
