-- inspect.lua: a sample of what it promises, written for this suite.
LIBRARY_NAME = "inspect"
local inspect = require("inspect")

describe("inspect", function()
    it("shows plain values as Lua source", function()
        assert.are.equal("1", inspect(1))
        assert.are.equal("1.5", inspect(1.5))
        assert.are.equal('"hi"', inspect("hi"))
        assert.are.equal("nil", inspect(nil))
        assert.are.equal("true", inspect(true))
    end)

    it("escapes control characters and quotes in strings", function()
        assert.are.equal('"a\\nb"', inspect("a\nb"))
        assert.are.equal("'say \"x\"'", inspect('say "x"'))
        assert.are.equal('"\\0"', inspect("\0"))
    end)

    it("shows arrays, then sorted keys", function()
        assert.are.equal("{ 1, 2, 3 }", inspect({1, 2, 3}))
        assert.are.equal("{\n  a = 1,\n  b = 2\n}", inspect({b = 2, a = 1}))
        assert.are.equal("{ 1, 2,\n  x = \"y\"\n}", inspect({1, 2, x = "y"}))
    end)

    it("nests and indents", function()
        assert.are.equal("{\n  a = { 1, { 2 } }\n}", inspect({a = {1, {2}}}))
        assert.are.equal("{ a = { 1, { 2 } } }", inspect({a = {1, {2}}}, {newline = " ", indent = ""}))
    end)

    it("stops at the depth asked", function()
        assert.are.equal("{\n  a = {...}\n}", inspect({a = {b = {}}}, {depth = 1}))
    end)

    it("marks tables met twice and cycles", function()
        local t = {}
        t.self = t
        assert.are.equal("<1>{\n  self = <table 1>\n}", inspect(t))
        local shared = {}
        assert.are.equal("{ <1>{}, <table 1> }", inspect({shared, shared}))
    end)

    it("shows metatables", function()
        local t = setmetatable({}, {__index = {}})
        assert.are.equal("{\n  <metatable> = {\n    __index = {}\n  }\n}", inspect(t))
    end)

    it("passes every item through process", function()
        local out = inspect({a = 1, b = 2}, {process = function(item, path)
            if path[#path] == "b" then
                return nil
            end
            return item
        end})
        assert.are.equal("{\n  a = 1\n}", out)
    end)

    it("shows functions and other values by type", function()
        assert.truthy(inspect(print):match("^<function %d+>$"))
        assert.truthy(inspect({print}):match("^{ <function %d+> }$"))
    end)

    it("has the KEY and METATABLE markers for process", function()
        assert.truthy(inspect.KEY)
        assert.truthy(inspect.METATABLE)
        assert.are.equal("{\n  <metatable> = {}\n}", inspect(setmetatable({}, {})))
    end)
end)
