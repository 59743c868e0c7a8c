-- A metatable on the globals table whose __index answers one name, raises
-- for another and allocates for a third.
function _vesk_on_error(e)
    return "formatted: " .. tostring(e)
end

setmetatable(_G, {__index = function(_, k)
    if k == "viaIndex" then
        return function(a) return "found " .. a end
    elseif k == "raises" then
        error("index raised for " .. k, 0)
    elseif k == "big" then
        return function() return #string.rep("x", 100000) end
    end
end})
falseGlobal = false
