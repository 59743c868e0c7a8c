// loadClientAddOns over the fixture add-ons, and what is left of the loader
// after the library is unloaded and when it is loaded again.
// library: Vesk
// banner:
// expect: Executing addonload/client.cs.
exec("addonload/_harness.cs");
// expect: Executing addonload/_harness.cs.
// The cache runs first. System_ReturnToGrix (a Lua-only copy) comes first;
// every folder with client.cs or client.lua is checked, the valid ones load
// with Lua first; a syntax error in any TS file of the add-on runs nothing.
// No states, no loaded flags, no datablock count.
$AddOn__AL_CsOnly = "from before";
loadClientAddOns();
// expect:
// expect: ---------  Loading Client Add-Ons (+Vesk) ---------
// expect: Executing addonload/_lists/saved/crapOns_Cache.cs.
// expect: crapOns_Cache.cs sees AL_CsOnly as from before
// expect:
// expect: Client checking Add-On: System_ReturnToGrix
// expect-x: \x07Loading Add-On: System_ReturnToGrix
// expect: Executing Add-Ons/System_ReturnToGrix/client.lua
// expect: System_ReturnToGrix client.lua
// expect:
// expect: Client checking Add-On: AL_Both
// expect-x: \x07Loading Add-On: AL_Both
// expect: Executing Add-Ons/AL_Both/client.lua
// expect: AL_Both client.lua
// expect: Executing Add-Ons/AL_Both/client.cs.
// expect: AL_Both client.cs
// expect:
// expect: Client checking Add-On: AL_LuaOnly
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/client.lua
// expect: AL_LuaOnly client.lua
// expect:
// expect: Client checking Add-On: AL_NoDesc
// expect:
// expect: Client checking Add-On: AL_Syntax
// expect-x: \x07Loading Add-On: AL_Syntax
// expect: Syntax error in Add-Ons/AL_Syntax/server.cs, line 2: unexpected '{'.
// expect: >>> function {
// expect-x: \x05ADD-ON AL_Syntax CONTAINS SYNTAX ERRORS
// expect:
// expect:
// After an unload the replaced loaders stay: Lua entry files are still
// found, luaexec runs nothing, and TS files run as before.
simUnloadLibrary();
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
loadClientAddOns();
// expect:
// expect: ---------  Loading Client Add-Ons (+Vesk) ---------
// expect: Executing addonload/_lists/saved/crapOns_Cache.cs.
// expect: crapOns_Cache.cs sees AL_CsOnly as from before
// expect:
// expect: Client checking Add-On: System_ReturnToGrix
// expect-x: \x07Loading Add-On: System_ReturnToGrix
// expect:
// expect: Client checking Add-On: AL_Both
// expect-x: \x07Loading Add-On: AL_Both
// expect: Executing Add-Ons/AL_Both/client.cs.
// expect: AL_Both client.cs
// expect:
// expect: Client checking Add-On: AL_LuaOnly
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect:
// expect: Client checking Add-On: AL_NoDesc
// expect:
// expect: Client checking Add-On: AL_Syntax
// expect-x: \x07Loading Add-On: AL_Syntax
// expect: Syntax error in Add-Ons/AL_Syntax/server.cs, line 2: unexpected '{'.
// expect: >>> function {
// expect-x: \x05ADD-ON AL_Syntax CONTAINS SYNTAX ERRORS
// expect:
// expect:
// Loaded again, the script runs again: one package, each file run once.
simLoadLibrary($CaseLib["Vesk"]);
// banner:
loadClientAddOns();
// expect:
// expect: ---------  Loading Client Add-Ons (+Vesk) ---------
// expect: Executing addonload/_lists/saved/crapOns_Cache.cs.
// expect: crapOns_Cache.cs sees AL_CsOnly as from before
// expect:
// expect: Client checking Add-On: System_ReturnToGrix
// expect-x: \x07Loading Add-On: System_ReturnToGrix
// expect: Executing Add-Ons/System_ReturnToGrix/client.lua
// expect: System_ReturnToGrix client.lua
// expect:
// expect: Client checking Add-On: AL_Both
// expect-x: \x07Loading Add-On: AL_Both
// expect: Executing Add-Ons/AL_Both/client.lua
// expect: AL_Both client.lua
// expect: Executing Add-Ons/AL_Both/client.cs.
// expect: AL_Both client.cs
// expect:
// expect: Client checking Add-On: AL_LuaOnly
// expect-x: \x07Loading Add-On: AL_LuaOnly
// expect: Executing Add-Ons/AL_LuaOnly/client.lua
// expect: AL_LuaOnly client.lua
// expect:
// expect: Client checking Add-On: AL_NoDesc
// expect:
// expect: Client checking Add-On: AL_Syntax
// expect-x: \x07Loading Add-On: AL_Syntax
// expect: Syntax error in Add-Ons/AL_Syntax/server.cs, line 2: unexpected '{'.
// expect: >>> function {
// expect-x: \x05ADD-ON AL_Syntax CONTAINS SYNTAX ERRORS
// expect:
// expect:
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
