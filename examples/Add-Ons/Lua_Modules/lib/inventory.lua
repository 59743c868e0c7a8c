-- A small module: require runs this file once and hands its result to everyone
-- who asks for "lib.inventory".
local inventory = {}
inventory.__index = inventory

function inventory.new()
    return setmetatable({counts = {}}, inventory)
end

function inventory:add(item, count)
    self.counts[item] = (self.counts[item] or 0) + (count or 1)
end

-- "rope x1, torch x3": items in name order.
function inventory:describe()
    local parts = {}
    for _, item in ipairs(table.sortcopy(table.keys(self.counts))) do
        parts[#parts + 1] = item .. " x" .. self.counts[item]
    end
    return table.concat(parts, ", ")
end

return inventory
