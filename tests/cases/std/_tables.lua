-- The table helpers, one line per call.
-- expect: Executing std/_tables.lua
local h = dofile("std/_show.lua")
-- expect: Executing std/_show.lua
local show, try, echo = h.show, h.try, h.echo

local sum = function(a, b) return (a or 0) + (b or 0) end
local shared = {}
local orig = {1, 2, k = shared}
local rows = {
    {"empty {}", table.empty, {}},
    -- expect: empty {}: ok true
    {"empty {x}", table.empty, {x = 1}},
    -- expect: empty {x}: ok false
    {"empty [false]", table.empty, {[false] = 0}},
    -- expect: empty [false]: ok false
    {"map sum", table.map, sum, {1, 2, x = 3}, {10, nil, x = 30, y = 7}},
    -- expect: map sum: ok {11,2,x=33}
    {"map nil result", table.map, function(a) if a > 1 then return a end end, {1, 2, 3}},
    -- expect: map nil result: ok {[2]=2,[3]=3}
    {"map_list", table.map_list, function(a, b) return a .. (b or "-") end, {"a", "b", "c"}, {"x"}},
    -- expect: map_list: ok {'ax','b-','c-'}
    {"map_list by length", table.map_list, sum, {1, 2}, {1, 2, 3, 4}},
    -- expect: map_list by length: ok {2,4}
    {"swap", table.swap, {a = 1, b = 2}},
    -- expect: swap: ok {'a','b'}
    {"swap last wins", table.swap, {"x", "y", "x"}},
    -- expect: swap last wins: ok {x=3,y=2}
    {"reverse", table.reverse, {1, 2, 3, 4}},
    -- expect: reverse: ok {4,3,2,1}
    {"reverse {}", table.reverse, {}},
    -- expect: reverse {}: ok {}
    {"values", table.values, {"a", "b", "a"}},
    -- expect: values: ok {a=true,b=true}
    {"keys", table.keys, {10, 20, 30}},
    -- expect: keys: ok {1,2,3}
    {"islist {}", table.islist, {}},
    -- expect: islist {}: ok true
    {"islist {1,2}", table.islist, {1, 2}},
    -- expect: islist {1,2}: ok true
    {"islist hole", table.islist, {1, nil, 3}},
    -- expect: islist hole: ok false
    {"islist [0]", table.islist, {[0] = 0, 1}},
    -- expect: islist [0]: ok false
    {"islist [1.5]", table.islist, {[1.5] = 1}},
    -- expect: islist [1.5]: ok false
    {"islist [2]", table.islist, {[2] = 2}},
    -- expect: islist [2]: ok false
    {"islist string key", table.islist, {1, x = 2}},
    -- expect: islist string key: ok false
    {"islist ['1']", table.islist, {["1"] = 1}},
    -- expect: islist ['1']: ok false
    {"join", table.join, {1, 2, a = 1}, {3, b = 2}, {a = "last"}},
    -- expect: join: ok {3,2,a='last',b=2}
    {"join none", table.join},
    -- expect: join none: ok {}
    {"contains", table.contains, {a = 1, b = "x"}, "x"},
    -- expect: contains: ok true
    {"contains no", table.contains, {a = 1}, "1"},
    -- expect: contains no: ok false
    {"contains_list", table.contains_list, {1, 2, 3}, 3},
    -- expect: contains_list: ok true
    {"contains_list after nil", table.contains_list, {1, nil, 3}, 3},
    -- expect: contains_list after nil: ok false
    {"contains_list {}", table.contains_list, {}, nil},
    -- expect: contains_list {}: ok false
    {"copy_list stops at nil", table.copy_list, {1, 2, nil, 4}},
    -- expect: copy_list stops at nil: ok {1,2}
    {"sortcopy", table.sortcopy, {3, 1, 2}},
    -- expect: sortcopy: ok {1,2,3}
    {"sortcopy f", table.sortcopy, {"b", "c", "a"}, function(a, b) return a > b end},
    -- expect: sortcopy f: ok {'c','b','a'}
    {"removevalue", table.removevalue, {a = 1, b = 2, c = 1, 1}, 1},
    -- expect: removevalue: ok
    {"removevalue_list", table.removevalue_list, {1, 2, 1, 1, 3}, 1},
    -- expect: removevalue_list: ok
}
for _, row in ipairs(rows) do
    echo(row[1] .. ": " .. try(unpack(row, 2, table.maxn(row))))
end

-- In place, and what the call returns.
local t = {1}
echo("append: " .. tostring(table.append(t, {2, 3}, {}, {4, nil, 6}) == t) .. " " .. show(t))
-- expect: append: true {1,2,3,4}
echo("append self: " .. show(table.append(t, t)))
-- expect: append self: {1,2,3,4,1,2,3,4}
local r = {a = 1, b = 2, c = 1, 1}
table.removevalue(r, 1)
echo("removevalue in place: " .. show(r))
-- expect: removevalue in place: {b=2}
r = {1, 2, 1, 1, 3, 1}
table.removevalue_list(r, 1)
echo("removevalue_list in place: " .. show(r))
-- expect: removevalue_list in place: {2,3}
local c = table.copy(orig)
echo("copy: " .. tostring(c ~= orig and c.k == shared) .. " " .. show(c))
-- expect: copy: true {1,2,k={}}
local l = {3, 1, 2}
table.sortcopy(l)
echo("sortcopy leaves the list: " .. show(l))
-- expect: sortcopy leaves the list: {3,1,2}

-- Wrong types are the runtime's errors, not a result.
for _, f in ipairs({"empty", "keys", "copy", "reverse", "swap"}) do
    echo(f .. "(nil) raises: " .. tostring(not pcall(table[f], nil)))
    -- expect: empty(nil) raises: true
    -- expect: keys(nil) raises: true
    -- expect: copy(nil) raises: true
    -- expect: reverse(nil) raises: true
    -- expect: swap(nil) raises: true
end
