-- expect: Executing grix/_scene.lua
local mask = grix._lib.maskToTs
check("masks", function() return mask("Player"), mask({"player", "vehicle"}), mask({"player", "Player"}),
    mask({"item", "all"}), mask({}), mask("ALL") end)
-- expect: masks: "16384" "81920" "16384" "-1" "0" "-1"
check("unknown name", function() local r = mask("nobody") return r end)
-- expect: unknown name: error @- maskToTs: invalid mask 'nobody'
check("unknown name in a list", function() local r = mask({"player", "nobody"}) return r end)
-- expect: unknown name in a list: error @- maskToTs: invalid mask 'nobody' at index 2 in mask list
check("a number in a list", function() local r = mask({16384}) return r end)
-- expect: a number in a list: error @- maskToTs: invalid mask '16384' at index 1 in mask list
check("no mask", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}) return r end)
-- expect: no mask: error @grix/_scene.lua:12 maskToTs: mask must be a string or table

-- A ray down through P1 hits it; one through empty space hits nothing.
check("hit", function() return grix.raycast({0, 0, 5}, {0, 0, -5}, "player", {}) end)
-- expect: hit: torque:Player:1008(P1) v(0 0 2.3) v(0 0 1)
check("miss", function() return grix.raycast({0, -50, 5}, {0, -50, -5}, "all", {}) end)
-- expect-x: miss:\s
check("ignored", function() return grix.raycast({-3, 0, 0.3}, {9, 0, 0.3}, {"player", "item"}, {grix.P1, "I1"}) end)
-- expect: ignored: torque:Player:1009(P2) v(4.4 0 0.3) v(-1 0 0)
check("ignores left out", function() return grix.raycast({-3, 0, 0.3}, {9, 0, 0.3}, "item") end)
-- expect: ignores left out: torque:Item:1010(I1) v(1.7 0 0.3) v(-1 0 0)
check("bad ignore", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all", {true}) return r end)
-- expect: bad ignore: error @grix/_scene.lua:24 objToTs: invalid object 'true'
check("bad ignores", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all", "P1") return r end)
-- expect: bad ignores: error @grix/_scene.lua:26 grix.raycast: argument #4: ignores must be a list of objects
check("four numbers", function() local r = grix.raycast({0, 0, 5, 1}, {0, 0, -5}, "all", {}) return r end)
-- expect: four numbers: error @grix/_scene.lua:28 vecToTs: argument is not a vector
check("too many ignores", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all",
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) return r end)
-- expect: too many ignores: error @lib Lua->TS call: Too many arguments (Max is 19)

local function names(iter)
    local list = {}
    for obj in iter do
        list[#list + 1] = obj:getName()
    end
    return table.concat(list, " ")
end
check("box", function() return names(grix.boxSearch({0, 0, 1}, {6, 6, 4}, "all")) end)
-- expect: box: "P1 I1"
check("radius", function() return names(grix.radiusSearch(vector({0, 0, 0}), 5, {"player", "vehicle"})),
    names(grix.radiusSearch({0, 0, 0}, 20, "vehicle")) end)
-- expect: radius: "P1 P2" "V1"
check("radius as text", function() local r = grix.radiusSearch({0, 0, 0}, "5", "all") return r end)
-- expect: radius as text: error @grix/_scene.lua:46 grix.radiusSearch: argument #2: radius must be a number
check("box size not a vector", function() local r = grix.boxSearch({0, 0, 0}, 5, "all") return r end)
-- expect: box size not a vector: error @grix/_scene.lua:48 vecToTs: argument is not a vector
-- A search started inside the loop takes the outer loop over.
local outer = {}
for obj in grix.radiusSearch({0, 0, 0}, 3, "all") do
    outer[#outer + 1] = obj:getName()
    if #outer == 1 then
        for inner in grix.boxSearch({0, 10, 0}, {2, 2, 2}, "vehicle") do
            outer[#outer + 1] = "inner " .. inner:getName()
            break
        end
    end
end
print("redirected: " .. table.concat(outer, ", "))
-- expect: redirected: P1, inner V1
-- An object removed during the loop ends it early.
local found = {}
for obj in grix.radiusSearch({0, 0, 0}, 30, "all") do
    found[#found + 1] = obj:getName()
    if #found == 1 then grix.call("eval", "I1.delete();") end
end
print("removed in the loop: " .. table.concat(found, " "))
-- expect: removed in the loop: P1 P2 V1

-- Answers of other forms, from a stand-in of the host's functions: a
-- malformed ray answer counts as no hit, an unknown object ends a search.
grix.eval("package FakeScene { function containerRaycast() { return $fakeAnswer; } " ..
    "function containerSearchNext() { return $fakeAnswer; } };")
grix.call("activatePackage", "FakeScene")
for _, a in ipairs({"", "junk", "12 1 2 3", "1004 1 2 3 0 0 x", "1004 1..2 2 3 0 0 1", "999999 1 2 3 0 0 1",
    "1004 1 2 3 0 0 1"}) do
    grix.set("fakeAnswer", a)
    check("answer " .. show(a), function() return grix.raycast({0, 0, 0}, {1, 1, 1}, "all", {}) end)
    -- expect-x: answer "":\s
    -- expect-x: answer "junk":\s
    -- expect-x: answer "12 1 2 3":\s
    -- expect-x: answer "1004 1 2 3 0 0 x":\s
    -- expect-x: answer "1004 1..2 2 3 0 0 1":\s
    -- expect: answer "999999 1 2 3 0 0 1": nil v(1 2 3) v(0 0 1)
    -- expect: answer "1004 1 2 3 0 0 1": torque:GuiControl:1004(MainMenuGui) v(1 2 3) v(0 0 1)
end
-- A normal as TS writes it near an axis (scaled: C libraries write exponents differently).
grix.set("fakeAnswer", "1004 1 2 3 0 -4.37114e-08 1")
check("answer with an exponent", function() local obj, pos, normal = grix.raycast({0, 0, 0}, {1, 1, 1}, "all", {})
    return obj, pos, normal[2] * 1e8 end)
-- expect: answer with an exponent: torque:GuiControl:1004(MainMenuGui) v(1 2 3) -4.37114
grix.set("fakeAnswer", "999999")
check("search meets an unknown object", function() return names(grix.boxSearch({0, 0, 0}, {1, 1, 1}, "all")) end)
-- expect: search meets an unknown object: ""
grix.set("fakeAnswer", "")
check("search answers nothing", function() return names(grix.boxSearch({0, 0, 0}, {1, 1, 1}, "all")) end)
-- expect: search answers nothing: ""
grix.call("deactivatePackage", "FakeScene")
