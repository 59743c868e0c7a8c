local mask = grix._lib.maskToTs
check("masks", function() return mask("Player"), mask({"player", "vehicle"}), mask({"player", "Player"}),
    mask({"item", "all"}), mask({}), mask("ALL") end)
check("unknown name", function() local r = mask("nobody") return r end)
check("unknown name in a list", function() local r = mask({"player", "nobody"}) return r end)
check("a number in a list", function() local r = mask({16384}) return r end)
check("no mask", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}) return r end)

-- A ray down through P1 hits it; one through empty space hits nothing.
check("hit", function() return grix.raycast({0, 0, 5}, {0, 0, -5}, "player", {}) end)
check("miss", function() return grix.raycast({0, -50, 5}, {0, -50, -5}, "all", {}) end)
check("ignored", function() return grix.raycast({-3, 0, 0.3}, {9, 0, 0.3}, {"player", "item"}, {grix.P1, "I1"}) end)
check("ignores left out", function() return grix.raycast({-3, 0, 0.3}, {9, 0, 0.3}, "item") end)
check("bad ignore", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all", {true}) return r end)
check("bad ignores", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all", "P1") return r end)
check("four numbers", function() local r = grix.raycast({0, 0, 5, 1}, {0, 0, -5}, "all", {}) return r end)
check("too many ignores", function() local r = grix.raycast({0, 0, 5}, {0, 0, -5}, "all",
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) return r end)

local function names(iter)
    local list = {}
    for obj in iter do
        list[#list + 1] = obj:getName()
    end
    return table.concat(list, " ")
end
check("box", function() return names(grix.boxSearch({0, 0, 1}, {6, 6, 4}, "all")) end)
check("radius", function() return names(grix.radiusSearch(vector({0, 0, 0}), 5, {"player", "vehicle"})),
    names(grix.radiusSearch({0, 0, 0}, 20, "vehicle")) end)
check("radius as text", function() local r = grix.radiusSearch({0, 0, 0}, "5", "all") return r end)
check("box size not a vector", function() local r = grix.boxSearch({0, 0, 0}, 5, "all") return r end)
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
-- An object removed during the loop ends it early.
local found = {}
for obj in grix.radiusSearch({0, 0, 0}, 30, "all") do
    found[#found + 1] = obj:getName()
    if #found == 1 then grix.call("eval", "I1.delete();") end
end
print("removed in the loop: " .. table.concat(found, " "))

-- Answers of other forms, from a stand-in of the host's functions: a
-- malformed ray answer counts as no hit, an unknown object ends a search.
grix.eval("package FakeScene { function containerRaycast() { return $fakeAnswer; } " ..
    "function containerSearchNext() { return $fakeAnswer; } };")
grix.call("activatePackage", "FakeScene")
for _, a in ipairs({"", "junk", "12 1 2 3", "1004 1 2 3 0 0 x", "1004 1..2 2 3 0 0 1", "999999 1 2 3 0 0 1",
    "1004 1 2 3 0 0 1"}) do
    grix.set("fakeAnswer", a)
    check("answer " .. show(a), function() return grix.raycast({0, 0, 0}, {1, 1, 1}, "all", {}) end)
end
-- A normal as TS writes it near an axis (scaled: C libraries write exponents differently).
grix.set("fakeAnswer", "1004 1 2 3 0 -4.37114e-08 1")
check("answer with an exponent", function() local obj, pos, normal = grix.raycast({0, 0, 0}, {1, 1, 1}, "all", {})
    return obj, pos, normal[2] * 1e8 end)
grix.set("fakeAnswer", "999999")
check("search meets an unknown object", function() return names(grix.boxSearch({0, 0, 0}, {1, 1, 1}, "all")) end)
grix.set("fakeAnswer", "")
check("search answers nothing", function() return names(grix.boxSearch({0, 0, 0}, {1, 1, 1}, "all")) end)
grix.call("deactivatePackage", "FakeScene")
