-- The last folder of require's search, the not-found message and the names
-- require takes. Native lines differ by platform, the shortened chunk name by
-- runtime: both are left out.
local function withoutNative(e)
    e = tostring(e):gsub("\n\tno file '[^'\n]*%.dll'", ""):gsub("\n\tno file '[^'\n]*%.so'", "")
    return (e:gsub('^%[string "%-%-%[%[([^%]]*)%]%].-"%]', "%1"))
end
print("-- modules/lualib/: searched, read-only, once per name")
print(require("vk_ml"), require("vk_ml") == require("vk_ml"))
print(io.open("modules/lualib/vk_ml.lua") ~= nil, io.open("modules/lualib/vk_ml/sib.lua", "r+") ~= nil)
print("-- not found: what was tried, at the line of the require")
print(withoutNative(select(2, pcall(function() require("vk.none") end))))
print("-- names")
for _, name in ipairs({"vk_ml/sib", "..vk_ml", ".vk_ml", "vk_ml.", "vk_ml..sib", "vk ml"}) do
    print(name, pcall(require, name))
end
