-- The vector type: a list of numbers with arithmetic operators, for the
-- positions, directions and colours exchanged with the game. Defines the
-- global `vector` (also the chunk's result); prints nothing.

local type, tostring, tonumber, error = type, tostring, tonumber, error
local rawget, rawset, setmetatable, unpack = rawget, rawset, setmetatable, unpack
local floor, ceil, abs, sqrt, sin, cos, atan2 = math.floor, math.ceil, math.abs, math.sqrt, math.sin, math.cos,
    math.atan2
local concat, gmatch = table.concat, string.gmatch

local vector_indices = {x = 1, y = 2, z = 3, w = 4, r = 1, g = 2, b = 3, a = 4}
-- The two names of each of the first four components, the position name
-- first: it wins when a table gives both.
local component_names = {{"x", "r"}, {"y", "g"}, {"z", "b"}, {"w", "a"}}

local vector_meta = {__is_vector = true}

---@api class Vector -- A list of numbers with arithmetic; v[1], v.x (r), v.y (g), v.z (b), v.w (a); + - * / ^ == and unary -
---@api Vector.x: number? -- The first component (also v.r)
---@api Vector.y: number? -- The second component (also v.g)
---@api Vector.z: number? -- The third component (also v.b)
---@api Vector.w: number? -- The fourth component (also v.a)
vector_meta.__index = function(v, k)
    if tonumber(k) then
        return rawget(v, k)
    end
    local i = vector_indices[k]
    if i then
        return rawget(v, i)
    end
    return vector_meta[k]
end

vector_meta.__newindex = function(v, k, value)
    if tonumber(k) then
        rawset(v, k, value)
        return
    end
    local i = vector_indices[k]
    if i then
        rawset(v, i, value)
    end
end

local function new(components)
    return setmetatable(components, vector_meta)
end

local function is_vector(v)
    return type(v) == "table" and v.__is_vector == true
end

-- Levels: need_vector, check, the operator's metamethod or the method, then
-- the code that applied it. Both checks are called directly (never as tail
-- calls) so that the levels hold.
local function need_vector(v, n, name)
    if not is_vector(v) then
        error("vector " .. name .. ": argument #" .. n .. ": expected vector, got " .. type(v), 4)
    end
end

local function check(name, a, b, need)
    need_vector(a, 1, name)
    need_vector(b, 2, name)
    local la, lb = #a, #b
    if need then
        if la ~= need or lb ~= need then
            error("vector " .. name .. ": vector lengths are not " .. need .. " (lengths are " .. la .. " and " ..
                lb .. ")", 3)
        end
    elseif la ~= lb then
        error("vector " .. name .. ": vector lengths do not match (lengths are " .. la .. " and " .. lb .. ")", 3)
    end
end

---@api vector(vi: number[]|table|string): Vector -- A vector from a list, a table with x y z w (r g b a) fields, or a text with numbers
function vector(vi)
    local tv = type(vi)
    if tv ~= "string" and tv ~= "table" then
        error("vector: argument #1: expected input table, got " .. (vi == false and "nil" or tv), 2)
    end
    if tv == "string" then
        local numbers, n = {}, 0
        for run in gmatch(vi, "[%d%.%-e]+") do
            local x = tonumber(run)
            if x then
                n = n + 1
                numbers[n] = x
            end
        end
        vi = numbers
    end
    local out = {}
    if #vi > 0 then
        for i = 1, #vi do
            out[i] = vi[i]
        end
    else
        -- Filled up to the first missing component, so that a table without
        -- x or r gives no components rather than a list with a hole.
        for i = 1, 4 do
            local names = component_names[i]
            local c = vi[names[1]]
            if c == nil then
                c = vi[names[2]]
            end
            if c == nil then
                break
            end
            out[i] = c
        end
        if out[1] == nil then
            error("vector: argument #1: table contains no values", 2)
        end
    end
    return new(out)
end

vector_meta.__add = function(a, b)
    check("add", a, b)
    local out = {}
    for i = 1, #a do
        out[i] = a[i] + b[i]
    end
    return new(out)
end

vector_meta.__sub = function(a, b)
    check("sub", a, b)
    local out = {}
    for i = 1, #a do
        out[i] = a[i] - b[i]
    end
    return new(out)
end

-- `*`, `/` and `^`: component by component for two vectors, else every
-- component with the other value, in the operands' order.
local function scaling(name, op)
    return function(a, b)
        local out = {}
        local va, vb = is_vector(a), is_vector(b)
        if va and vb then
            check(name, a, b)
            for i = 1, #a do
                out[i] = op(a[i], b[i])
            end
        elseif va then
            for i = 1, #a do
                out[i] = op(a[i], b)
            end
        else
            for i = 1, #b do
                out[i] = op(a, b[i])
            end
        end
        return new(out)
    end
end
vector_meta.__mul = scaling("mul", function(x, y) return x * y end)
vector_meta.__div = scaling("div", function(x, y) return x / y end)
vector_meta.__pow = scaling("pow", function(x, y) return x ^ y end)

vector_meta.__unm = function(a)
    local out = {}
    for i = 1, #a do
        out[i] = -a[i]
    end
    return new(out)
end

vector_meta.__eq = function(a, b)
    check("equals", a, b)
    for i = 1, #a do
        if a[i] ~= b[i] then
            return false
        end
    end
    return true
end

vector_meta.__tostring = function(v)
    local parts = {}
    for i = 1, #v do
        parts[i] = tostring(v[i])
    end
    return "{ " .. concat(parts, ", ") .. " }"
end

-- Methods -------------------------------------------------------------------

local function each(v, f)
    local out = {}
    for i = 1, #v do
        out[i] = f(v[i])
    end
    return new(out)
end

---@api Vector:abs(): Vector -- Each component's absolute value
function vector_meta.abs(v)
    return each(v, abs)
end

---@api Vector:floor(): Vector -- Each component rounded down
function vector_meta.floor(v)
    return each(v, floor)
end

---@api Vector:ceil(): Vector -- Each component rounded up
function vector_meta.ceil(v)
    return each(v, ceil)
end

---@api Vector:round(): Vector -- Each component rounded half up
function vector_meta.round(v)
    return each(v, function(c) return floor(c + 0.5) end)
end

local function length(v)
    local sum = 0
    for i = 1, #v do
        sum = sum + v[i] * v[i]
    end
    return sqrt(sum)
end
---@api Vector:length(): number -- The length
vector_meta.length = length

---@api Vector:normalize(): Vector -- The vector of length 1 in the same direction
function vector_meta.normalize(v)
    local len = length(v)
    if len == 0 then
        return each(v, function() return 0 end)
    end
    return each(v, function(c) return c / len end)
end

---@api Vector:dot(b: Vector): number -- The dot product
function vector_meta.dot(a, b)
    check("dot", a, b)
    local sum = 0
    for i = 1, #a do
        sum = sum + a[i] * b[i]
    end
    return sum
end

---@api Vector:cross(b: Vector): Vector -- The cross product of two 3-component vectors
function vector_meta.cross(a, b)
    check("cross", a, b, 3)
    local x1, y1, z1 = a[1], a[2], a[3]
    local x2, y2, z2 = b[1], b[2], b[3]
    return new({y1 * z2 - z1 * y2, z1 * x2 - x1 * z2, x1 * y2 - y1 * x2})
end

---@api Vector:distance(b: Vector): number -- The distance between the two points
function vector_meta.distance(a, b)
    check("distance", a, b)
    local sum = 0
    for i = 1, #a do
        local d = a[i] - b[i]
        sum = sum + d * d
    end
    return sqrt(sum)
end

---@api Vector:rotateByAngleId(r: integer): Vector -- Turned by r quarter turns in the x-y plane
function vector_meta.rotateByAngleId(v, r)
    if type(r) ~= "number" or r % 1 ~= 0 then
        error("vector rotateByAngleId: invalid rotation " .. tostring(r), 2)
    end
    local x, y, z = v[1], v[2], v[3]
    local step = r % 4
    local out
    if step == 0 then
        out = {x, y}
    elseif step == 1 then
        out = {y, -x}
    elseif step == 2 then
        out = {-x, -y}
    else
        out = {-y, x}
    end
    out[3] = z
    return new(out)
end

---@api Vector:rotate2d(r: number): Vector -- The first two components turned by r radians
function vector_meta.rotate2d(v, r)
    if type(r) ~= "number" then
        error("vector rotate2d: invalid rotation " .. tostring(r), 2)
    end
    local x, y = v[1], v[2]
    local len = sqrt(x * x + y * y)
    local a = atan2(y, x) + r
    return new({cos(a) * len, sin(a) * len})
end

---@api Vector:tsString(): string -- The TS text: the components joined by spaces
function vector_meta.tsString(v)
    return concat(v, " ", 1, #v)
end

---@api Vector:unpack(): number... -- The components
function vector_meta.unpack(v)
    return unpack(v, 1, #v)
end

---@api Vector:copy(): Vector -- A copy
function vector_meta.copy(v)
    local out = {}
    for i = 1, #v do
        out[i] = v[i]
    end
    return new(out)
end

return vector
