-- Shared by the std and vector cases.
-- show(v): a value as text with the keys of tables sorted (numbers first), so
-- that the lines do not depend on a runtime's traversal order; strings quoted,
-- with control bytes, bytes above 127, quotes and backslashes as \<decimal>.
-- try(f, ...): "ok" and f's results shown, or "error: " and the message.
local function key_less(a, b)
    local ta, tb = type(a), type(b)
    if ta ~= tb then
        return ta < tb
    end
    if ta == "number" or ta == "string" then
        return a < b
    end
    return tostring(a) < tostring(b)
end

local function show(v)
    if type(v) == "string" then
        return "'" .. string.gsub(v, "[%c\128-\255'\\]", function(c)
            return "\\" .. string.byte(c)
        end) .. "'"
    elseif type(v) ~= "table" then
        return tostring(v)
    end
    local keys = {}
    for k in next, v do
        keys[#keys + 1] = k
    end
    table.sort(keys, key_less)
    local parts = {}
    for i, k in ipairs(keys) do
        local value = show(rawget(v, k))
        if k == i then
            parts[i] = value
        else
            parts[i] = (type(k) == "string" and k or "[" .. show(k) .. "]") .. "=" .. value
        end
    end
    local vec = rawget(v, "__is_vector") == nil and v.__is_vector and "v" or ""
    return vec .. "{" .. table.concat(parts, ",") .. "}"
end

local function try(f, ...)
    local r = {pcall(f, ...)}
    if not r[1] then
        return "error: " .. tostring(r[2])
    end
    local out = {"ok"}
    for i = 2, table.maxn(r) do
        out[#out + 1] = show(r[i])
    end
    return table.concat(out, " ")
end

return {show = show, try = try, echo = _vesk_ts.echo}
