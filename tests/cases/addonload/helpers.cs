// The loader's helpers: entry-file names, and running one add-on's entry
// files (Lua first, then TS).
// library: Vesk
// banner:
// expect: Executing addonload/helpers.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.

function endsWith(%str, %sch) { echo("[" @ %str @ "] [" @ %sch @ "] " @ _vesk_strEndsWith(%str, %sch)); }
endsWith("Add-Ons/A/server.cs", "/server.cs");
// expect: [Add-Ons/A/server.cs] [/server.cs] 1
endsWith("Add-Ons/A/SERVER.CS", "/server.cs");
// expect: [Add-Ons/A/SERVER.CS] [/server.cs] 1
endsWith("server.cs", "/server.cs");
// expect: [server.cs] [/server.cs] 0
endsWith("x", "");
// expect: [x] [] 1
endsWith("", "");
// expect: [] [] 1
endsWith("", "x");
// expect: [] [x] 0
endsWith("abc", "abcd");
// expect: [abc] [abcd] 0

function isExec(%fn) { echo("[" @ %fn @ "] " @ _vesk_fileIsExecCs(%fn)); }
isExec("Add-Ons/A/server.cs");
// expect: [Add-Ons/A/server.cs] 1
isExec("Add-Ons/A/server.lua");
// expect: [Add-Ons/A/server.lua] 1
isExec("Add-Ons/A/client.cs");
// expect: [Add-Ons/A/client.cs] 1
isExec("Add-Ons/A/Client.Lua");
// expect: [Add-Ons/A/Client.Lua] 1
isExec("Add-Ons/A/server.txt");
// expect: [Add-Ons/A/server.txt] 0
isExec("Add-Ons/A/server.lua.txt");
// expect: [Add-Ons/A/server.lua.txt] 0
isExec("Add-Ons/A/myserver.cs");
// expect: [Add-Ons/A/myserver.cs] 0
isExec("server.cs");
// expect: [server.cs] 0
isExec("Add-Ons/A/sub/server.cs");
// expect: [Add-Ons/A/sub/server.cs] 1

_vesk_execAddon("AL_Both", "server");
// expect: Executing Add-Ons/AL_Both/server.lua
// expect: AL_Both server.lua
// expect: Executing Add-Ons/AL_Both/server.cs.
// expect: AL_Both server.cs sees 1
_vesk_execAddon("AL_Both", "client");
// expect: Executing Add-Ons/AL_Both/client.lua
// expect: AL_Both client.lua
// expect: Executing Add-Ons/AL_Both/client.cs.
// expect: AL_Both client.cs
_vesk_execAddon("AL_LuaOnly", "server");
// expect: Executing Add-Ons/AL_LuaOnly/server.lua
// expect: AL_LuaOnly server.lua
// Neither entry file of the type: one error line, nothing runs (AL_Other
// has only server.txt and client.lua.txt).
_vesk_execAddon("AL_CsOnly", "client");
// expect: Error Loading Add-On AL_CsOnly: Neither client.cs nor client.lua exist
_vesk_execAddon("AL_Other", "server");
// expect: Error Loading Add-On AL_Other: Neither server.cs nor server.lua exist
_vesk_execAddon("AL_Nowhere", "server");
// expect: Error Loading Add-On AL_Nowhere: Neither server.cs nor server.lua exist
// A zipped add-on's Lua file is read through the host.
_vesk_execAddon("AL_Zipped", "server");
// expect: Executing Add-Ons/AL_Zipped/server.lua
// expect: AL_Zipped server.lua from Add-Ons/AL_Zipped/server.lua
// A Lua error is reported by the bridge, and the TS file still runs.
_vesk_execAddon("AL_LuaError", "server");
// expect: Executing Add-Ons/AL_LuaError/server.lua
// expect-x: \x03Lua error: AL_LuaError fails
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: Add-Ons/AL_LuaError/server.lua:3: in function 'fail'
// expect: Add-Ons/AL_LuaError/server.lua:5: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
// expect: Executing Add-Ons/AL_LuaError/server.cs.
// expect: AL_LuaError server.cs runs after its Lua error
// The name is passed as a value, never as code: a quote is just a byte.
_vesk_execAddon("AL_Quote'", "server");
// expect: Executing Add-Ons/AL_Quote'/server.lua
// expect: AL_Quote server.lua
// expect: Executing Add-Ons/AL_Quote'/server.cs.
// expect: AL_Quote' server.cs
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
