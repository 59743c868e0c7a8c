-- Run by require: every frame below this one belongs to library code.
local frames, funcs = 0, 0
for level = 1, 100 do
    local info = debug.getinfo(level)
    if not info then
        break
    end
    frames = frames + 1
    if info.func ~= nil or debug.getinfo(level, "f").func ~= nil then
        funcs = funcs + 1
    end
end
return frames, funcs
