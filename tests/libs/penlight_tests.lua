-- Penlight: a sample of its modules' promises, written for this suite. Its
-- modules require each other by dotted names, the case that needs require
-- to search the add-on's folder. pl.path, pl.dir, pl.file and pl.app need
-- LuaFileSystem, a native module that neither deliverable has.
LIBRARY_NAME = "penlight"

-- What needs a function that the sandbox takes away.
sandbox_differs("pretty.read reads a table written as Lua",
    "pl.pretty guards the code it loads with debug.gethook and debug.sethook")
sandbox_differs("template.substitute runs Lua in the template",
    "pl.template compiles with an environment, which needs setfenv on Lua 5.1")
sandbox_differs("Date knows the calendar", "pl.Date is built on os.date")
-- And what the game's clock changes: os.time() is the game's time, and
-- ignores a date table.
vesk_differs("Date counts from a date", "os.time ignores its argument")
sandbox_differs("utils.executeex runs a command", "os.execute and os.tmpname")

local utils = require("pl.utils")
local stringx = require("pl.stringx")
local tablex = require("pl.tablex")
local List = require("pl.List")
local Map = require("pl.Map")
local Set = require("pl.Set")
local OrderedMap = require("pl.OrderedMap")
local class = require("pl.class")
local seq = require("pl.seq")
local pretty = require("pl.pretty")
local text = require("pl.text")
local array2d = require("pl.array2d")
local func = require("pl.func")
local stringio = require("pl.stringio")
local lexer = require("pl.lexer")
local permute = require("pl.permute")

describe("pl.utils", function()
    it("splits", function()
        assert.are.same({"a", "b", "c"}, utils.split("a,b,c", ","))
        assert.are.same({"a", "b,c"}, utils.split("a,b,c", ",", false, 2))
    end)

    it("makes functions from strings and binds arguments", function()
        local add = utils.string_lambda("|x, y| x + y")
        assert.are.equal(5, add(2, 3))
        assert.are.equal(7, utils.bind1(add, 3)(4))
    end)

    it("counts and packs", function()
        local t = utils.pack(1, nil, 3)
        assert.are.equal(3, t.n)
        assert.are.same({1, 2}, {utils.unpack({1, 2})})
    end)

    it("utils.executeex runs a command", function()
        local ok, _, out = utils.executeex("echo penlight")
        assert.is_true(ok)
        assert.truthy(out:find("penlight", 1, true))
    end)
end)

describe("pl.stringx", function()
    it("strips, splits and joins", function()
        assert.are.equal("x y", stringx.strip("  x y \t"))
        assert.are.same({"a", "b"}, stringx.split("a  b"))
        assert.are.equal("a-b", stringx.join("-", {"a", "b"}))
        assert.are.same({"one", "two"}, stringx.splitlines("one\ntwo"))
    end)

    it("tests starts and ends, replaces and counts", function()
        assert.is_true(stringx.startswith("prefix", "pre"))
        assert.is_true(stringx.endswith("suffix", {"x", "fix"}))
        assert.are.equal("b.b.", stringx.replace("a.a.", "a", "b"))
        assert.are.equal(2, stringx.count("abab", "ab"))
    end)

    it("pads and shortens", function()
        assert.are.equal("ab   ", stringx.ljust("ab", 5))
        assert.are.equal(" ab", stringx.rjust("ab", 3))
        assert.are.equal("abc...", stringx.shorten("abcdefghij", 6))
    end)
end)

describe("pl.tablex", function()
    it("compares deeply", function()
        assert.is_true(tablex.deepcompare({a = {1, 2}}, {a = {1, 2}}))
        assert.is_false(tablex.deepcompare({a = {1, 2}}, {a = {1, 3}}))
    end)

    it("maps, filters and reduces", function()
        assert.are.same({2, 4, 6}, tablex.map(function(x) return x * 2 end, {1, 2, 3}))
        assert.are.same({1, 3}, tablex.filter({1, 2, 3}, function(x) return x % 2 == 1 end))
        assert.are.equal(10, tablex.reduce("+", {1, 2, 3, 4}))
    end)

    it("merges, copies and inverts", function()
        assert.are.same({a = 1, b = 2}, tablex.merge({a = 1}, {b = 2}, true))
        local src = {x = {1}}
        local deep = tablex.deepcopy(src)
        assert.are.same(src, deep)
        assert.is_false(src.x == deep.x)
        assert.are.same({a = 1, b = 2}, tablex.index_map({"a", "b"}))
    end)

    it("counts values and sorts keys", function()
        assert.are.same({a = 2, b = 1}, tablex.count_map({"a", "b", "a"}))
        local keys = {}
        for k in tablex.sort({c = 1, a = 2, b = 3}) do
            keys[#keys + 1] = k
        end
        assert.are.same({"a", "b", "c"}, keys)
    end)
end)

describe("pl.List", function()
    it("appends, slices and maps", function()
        local l = List({1, 2, 3})
        l:append(4)
        assert.are.equal(4, #l)
        assert.are.same({2, 3}, l:slice(2, 3))
        assert.are.equal(List({2, 4, 6, 8}), l:map(function(x) return x * 2 end))
    end)

    it("sorts, reverses and prints", function()
        local l = List({3, 1, 2}):sort()
        assert.are.equal("{1,2,3}", tostring(l))
        assert.are.equal("{3,2,1}", tostring(l:reverse()))
        assert.are.equal("1+2+3", List({1, 2, 3}):concat("+"))
    end)

    it("finds and removes", function()
        local l = List({"a", "b", "c"})
        assert.are.equal(2, l:index("b"))
        l:remove_value("b")
        assert.are.equal("{a,c}", tostring(l))
        assert.is_true(l:contains("c"))
    end)
end)

describe("pl.Map, pl.Set and pl.OrderedMap", function()
    it("keeps keys and values", function()
        local m = Map({a = 1, b = 2})
        assert.are.equal(2, m:get("b"))
        assert.are.same({"a", "b"}, m:keys():sort())
    end)

    it("unites, intersects and subtracts sets", function()
        local a, b = Set({1, 2, 3}), Set({2, 3, 4})
        assert.is_true(Set.isempty(Set({})))
        assert.are.same({1, 2, 3, 4}, Set.values(a + b):sort())
        assert.are.same({2, 3}, Set.values(a * b):sort())
        assert.are.same({1}, Set.values(a - b))
    end)

    it("keeps the order of insertion", function()
        local om = OrderedMap()
        om:set("z", 1)
        om:set("a", 2)
        om:set("m", 3)
        assert.are.same({"z", "a", "m"}, om:keys())
    end)
end)

describe("pl.class", function()
    it("builds classes with inheritance", function()
        local Animal = class()
        function Animal:_init(name) self.name = name end
        function Animal:speak() return self.name .. " makes a sound" end
        local Dog = class(Animal)
        function Dog:speak() return self.name .. " barks" end
        local d = Dog("Rex")
        assert.are.equal("Rex barks", d:speak())
        assert.is_true(Dog:class_of(d))
        assert.is_true(d:is_a(Animal))
        assert.are.equal("Rex", d.name)
    end)

    it("calls the base class's constructor through super", function()
        local Base = class()
        function Base:_init(x) self.x = x end
        local Derived = class(Base)
        function Derived:_init(x, y) self:super(x) self.y = y end
        local v = Derived(1, 2)
        assert.are.same({1, 2}, {v.x, v.y})
    end)
end)

describe("pl.seq and pl.func", function()
    it("chains sequence operations", function()
        local out = seq({1, 2, 3, 4}):filter(function(x) return x > 1 end):map(function(x) return x * 10 end):copy()
        assert.are.same({20, 30, 40}, out)
        assert.are.equal(6, seq.sum(seq.list({1, 2, 3})))
    end)

    it("composes placeholder expressions", function()
        local _1 = func._1
        local f = func.I(_1 + 1)
        assert.are.equal(3, f(2))
    end)
end)

describe("pl.pretty", function()
    it("writes tables as Lua", function()
        assert.are.equal("{1,2,a=3}", pretty.write({1, 2, a = 3}, ""))
    end)

    it("pretty.read reads a table written as Lua", function()
        assert.are.same({1, 2, a = 3}, pretty.read("{1,2,a=3}"))
    end)
end)

describe("pl.text, pl.template", function()
    it("substitutes $names", function()
        local T = text.Template("hello $who")
        assert.are.equal("hello world", T:substitute({who = "world"}))
    end)

    it("wraps and indents", function()
        assert.are.same({"one two", "three"}, text.wrap("one two three", 8))
        assert.are.equal("  a\n  b\n", text.indent("a\nb\n", 2))
    end)

    it("template.substitute runs Lua in the template", function()
        local template = require("pl.template")
        assert.are.equal("1 \n2 \n3 \n", template.substitute("# for i = 1, 3 do\n$(i) \n# end\n", {_parent = _G}))
    end)
end)

describe("pl.array2d, pl.stringio, pl.lexer, pl.permute", function()
    it("works on rows and columns", function()
        local a = {{1, 2}, {3, 4}}
        assert.are.same({1, 3}, array2d.column(a, 1))
        assert.are.same({{1, 3}, {2, 4}}, array2d.transpose(a))
    end)

    it("reads and writes strings as files", function()
        local f = stringio.open("one\ntwo\n")
        assert.are.equal("one", f:read())
        assert.are.equal("two", f:read())
        local out = stringio.create()
        out:write("a", 1)
        assert.are.equal("a1", out:value())
    end)

    it("tokenizes Lua", function()
        local kinds = {}
        for t, v in lexer.lua("local x = 1") do
            kinds[#kinds + 1] = t .. ":" .. v
        end
        assert.are.same({"keyword:local", "iden:x", "=:=", "number:1"}, kinds)
    end)

    it("permutes", function()
        local n = 0
        for _ in permute.order_iter({1, 2, 3}) do
            n = n + 1
        end
        assert.are.equal(6, n)
    end)
end)

describe("pl.Date", function()
    it("Date knows the calendar", function()
        local Date = require("pl.Date")
        local d = Date(86400 * 31, true)
        assert.are.same({1970, 2, 1}, {d:year(), d:month(), d:day()})
    end)

    it("Date counts from a date", function()
        local Date = require("pl.Date")
        local d = Date({year = 2020, month = 2, day = 28})
        d:add({day = 1})
        assert.are.equal(29, d:day())
    end)
end)
