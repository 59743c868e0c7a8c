-- dkjson: a sample of what it promises, written for this suite.
LIBRARY_NAME = "dkjson"
local json = require("dkjson")

describe("dkjson", function()
    describe("encode", function()
        it("writes scalars", function()
            assert.are.equal("1", json.encode(1))
            assert.are.equal('"a"', json.encode("a"))
            assert.are.equal("true", json.encode(true))
            assert.are.equal("null", json.encode(json.null))
            assert.are.equal("null", json.encode(nil))
        end)

        it("writes arrays and objects", function()
            assert.are.equal("[1,2,3]", json.encode({1, 2, 3}))
            assert.are.equal('{"a":1}', json.encode({a = 1}))
            assert.are.equal("[]", json.encode({}))
            assert.are.equal("{}", json.encode(setmetatable({}, {__jsontype = "object"})))
        end)

        it("escapes what JSON and JavaScript need", function()
            assert.are.equal('"a\\"b\\\\c\\n\\u0001"', json.encode('a"b\\c\n\1'))
            assert.are.equal('"\\u2028"', json.encode("\226\128\168"))
        end)

        it("orders keys and indents on request", function()
            local out = json.encode({b = 1, a = {2}}, {indent = true, keyorder = {"a", "b"}})
            assert.are.equal('{\n  "a":[2],\n  "b":1\n}', out)
        end)

        it("fills sparse arrays with null", function()
            assert.are.equal("[1,null,3]", json.encode({1, nil, 3}))
        end)

        it("refuses cycles and functions, or hands them to the exception handler", function()
            local t = {}
            t[1] = t
            assert.has_error(function() json.encode(t) end, "reference cycle")
            assert.has_error(function() assert(json.encode({print})) end, "type 'function' is not supported")
            assert.are.equal('["<function>"]', json.encode({print}, {exception = function(reason)
                if reason == "unsupported type" then
                    return '"<function>"'
                end
            end}))
        end)

        it("uses __tojson", function()
            local v = setmetatable({}, {__tojson = function() return '"custom"' end})
            assert.are.equal('["custom"]', json.encode({v}))
        end)
    end)

    describe("decode", function()
        it("reads scalars, arrays and objects", function()
            assert.are.same({1, "two", true, {x = 1.5}}, json.decode('[1, "two", true, {"x": 1.5}]'))
            assert.are.equal(json.null, json.decode("[null]", 1, json.null)[1])
        end)

        it("reads escapes and \\u sequences as UTF-8", function()
            assert.are.equal("a\nb\"/", json.decode('"a\\nb\\"\\/"'))
            assert.are.equal("\195\169\240\159\152\128", json.decode('"\\u00e9\\ud83d\\ude00"'))
        end)

        it("marks the kind of each table", function()
            local arr = json.decode("[]")
            local obj = json.decode("{}")
            assert.are.equal("array", getmetatable(arr).__jsontype)
            assert.are.equal("object", getmetatable(obj).__jsontype)
        end)

        it("tells where the text went wrong", function()
            local v, pos, err = json.decode('{"a": }')
            assert.is_nil(v)
            assert.are.equal(7, pos)
            assert.truthy(err)
            v, pos, err = json.decode('[1, 2')
            assert.is_nil(v)
            assert.truthy(err:find("unterminated", 1, true))
        end)

        it("gives back what encode wrote", function()
            local data = {name = "Bob", scores = {3, 1, 4}, nested = {deep = {ok = false}}}
            assert.are.same(data, json.decode(json.encode(data)))
        end)

        it("starts at the position asked and returns where it stopped", function()
            local v, next = json.decode('xx[1] tail', 3)
            assert.are.same({1}, v)
            assert.are.equal(6, next)
        end)
    end)

    it("has no LPeg here, and says so", function()
        assert.has_error(function() json.use_lpeg() end)
    end)
end)
