// require's last folder, modules/lualib/, its not-found message and the
// names it refuses, in the safe deliverable.
// library: Vesk
// banner:
// expect: Executing luafiles/modules.cs.
echo(luaexec("Add-Ons/Req_Lib/modules.lua"));
// expect: Executing Add-Ons/Req_Lib/modules.lua
// expect: -- modules/lualib/: searched, read-only, once per name
// expect: Executing modules/lualib/vk_ml.lua
// expect: Executing modules/lualib/vk_ml/sib.lua
// expect: vk_ml with its sibling    true
// expect: true    false
// expect: -- not found: what was tried, at the line of the require
// expect: Add-Ons/Req_Lib/modules.lua:12: module 'vk.none' not found:
// expect-x: \tno file 'Add-Ons/Req_Lib/vk/none.lua'
// expect-x: \tno file 'Add-Ons/Req_Lib/vk/none/init.lua'
// expect-x: \tno file 'vk/none.lua'
// expect-x: \tno file 'vk/none/init.lua'
// expect-x: \tno file 'modules/lualib/vk/none.lua'
// expect-x: \tno file 'modules/lualib/vk/none/init.lua'
// expect-x: \tno field package.preload['vk.none']
// expect: -- names
// expect: vk_ml/sib    false    require: package name contains invalid character
// expect: ..vk_ml    false    require: package name contains invalid character
// expect: .vk_ml    false    require: package name contains invalid character
// expect: vk_ml.    false    require: package name contains invalid character
// expect: vk_ml..sib    false    require: package name contains invalid character
// expect: vk ml    false    require: package name contains invalid character
// expect:
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
