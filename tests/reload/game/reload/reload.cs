// An add-on with a hook, a command, a schedule, a class member, an object
// field, a module and a TS entry file, changed between loads: reloadAddOn
// removes all of the old and runs the new, so that nothing of the old is left
// (its schedule never fires, its hook handler is never called); unloadAddOn
// removes them without running anything.
// library: Vesk
// banner:
// expect: Executing reload/reload.cs.
// expect: Executing Add-Ons/Reload_Writer/versions.lua
// expect: Executing Add-Ons/Reload_Me/server.lua
// expect: Executing Add-Ons/Reload_Me/helper.lua
// expect: Reload_Me v1 loaded, helper v1, global was nil
// expect: Executing Add-Ons/Reload_Me/server.cs.
// expect: hook v1 sees a
// expect: reloadTarget a
// expect: command v1 got a
// expect: ts v1
// expect: Reloading add-on Reload_Me
// expect: unload callback of v1
// expect:   removed: unload callback 1, hook Reload_Pkg:reloadTarget:before, command serverCmdReloadPing, schedule 1, member reloadclass.greetV1, field 1008.fieldV1, module helper
// expect: Executing Add-Ons/Reload_Me/server.lua
// expect: Executing Add-Ons/Reload_Me/helper.lua
// expect: Reload_Me v2 loaded, helper v2, global was nil
// expect: Executing Add-Ons/Reload_Me/server.cs.
// expect:   added: hook Reload_Pkg:reloadTarget:before, command serverCmdReloadPing, schedule 2, member reloadclass.greetV2, field 1008.fieldV2, module helper
// expect: hook v2 sees b
// expect: reloadTarget b
// expect: command v2 got b
// expect: ts v2
// expect: nil v2
// expect: nil 2
// expect: schedule v2 fired
// expect: Unloading add-on Reload_Me
// expect: unload callback of v2
// expect:   removed: unload callback 1, hook Reload_Pkg:reloadTarget:before, command serverCmdReloadPing, member reloadclass.greetV2, field 1008.fieldV2, module helper
// expect: reloadTarget c
// expect: nil nil
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
function reloadTarget(%x) { echo("reloadTarget " @ %x); }
new ScriptObject(ReloadObj);
luaexec("Add-Ons/Reload_Writer/versions.lua");
function show(%code) { echo(luaeval("return " @ %code)); }

luacall("writeVersion", 1);
_vesk_execAddon("Reload_Me", "server");
reloadTarget("a");
serverCmdReloadPing(0, "a");
echo("ts v" @ reloadTsVersion());

luacall("writeVersion", 2);
reloadAddOn("Reload_Me");
reloadTarget("b");
serverCmdReloadPing(0, "b");
echo("ts v" @ reloadTsVersion());
show("tostring(grix.ReloadClass.greetV1) .. ' ' .. grix.ReloadClass.greetV2()");
show("tostring(rawget(grix.ReloadObj, 'fieldV1')) .. ' ' .. rawget(grix.ReloadObj, 'fieldV2')");
simAdvance(2000);

unloadAddOn("Reload_Me");
reloadTarget("c");
serverCmdReloadPing(0, "c");
show("tostring(ReloadGlobal) .. ' ' .. tostring(grix.ReloadClass.greetV2)");
