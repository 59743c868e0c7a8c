// luafiles/require.cs in Vesk-Unsafe: the same but for what the sandbox
// refuses, a module outside its folders and a name no file may have.
// library: Vesk-Unsafe
// banner:
// expect: Executing luafiles/require_unsafe.cs.
echo(luaexec("Add-Ons/Req_Lib/main.lua"));
// expect: Executing Add-Ons/Req_Lib/main.lua
// expect: -- dotted names: a library's modules require their siblings
// expect: Executing Add-Ons/Req_Lib/pl/utils.lua
// expect: Executing Add-Ons/Req_Lib/pl/compat.lua
// expect: 'pl.utils from Add-Ons/Req_Lib/pl/utils.lua' 'pl.compat from Add-Ons/Req_Lib/pl/compat.lua' true
// expect: Executing Add-Ons/Req_Lib/deep/er/leaf.lua
// expect: Executing Add-Ons/Req_Lib/deep/er/twig.lua
// expect: 'leaf' 'twig beside leaf'
// expect: -- a folder of the search path, and its modules' siblings
// expect: Executing Add-Ons/Req_Lib/lib/q/a.lua
// expect: Executing Add-Ons/Req_Lib/lib/q/b.lua
// expect: 'q.a' 'q.b in Add-Ons/Req_Lib/lib/q/b.lua'
// expect: Executing Add-Ons/Req_Lib/lib/q/init.lua
// expect: 'q/init.lua' 'q.b in Add-Ons/Req_Lib/lib/q/b.lua'
// expect: -- each add-on its own module of a name
// expect: Executing Add-Ons/Req_Lib/util.lua
// expect: Executing Add-Ons/Req_Other/main.lua
// expect: Executing Add-Ons/Req_Other/util.lua
// expect: 'util of Req_Lib' 'util of Req_Other'
// expect: -- the sandbox's path rules for every candidate
// expect: Executing luafiles/_outside.lua
// expect: true 'outside the allowed folders'
// expect: false 'require: package name contains invalid character'
// expect: -- ./ through pcall, tail calls and library code
// expect: 'Add-Ons/Req_Lib/data.txt'
// expect: 'Add-Ons/Req_Lib/data.txt'
// expect: Executing Add-Ons/Req_Lib/mod_tail.lua
// expect: true 'one
// expect: two
// expect: '
// expect: Executing Add-Ons/Req_Lib/beside.lua
// expect: true 'beside' 'Add-Ons/Req_Lib/data.txt'
// expect: 'one
// expect: two
// expect: '
// expect: 'one' 'two'
// expect: 'Add-Ons/Req_Lib/data.txt'
// expect: Executing Add-Ons/Req_Lib/mod_last.lua
// expect: Add-Ons/Req_Lib/data.txt
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
