// Object proxies: one table per object by id and by name in any case, Lua
// data on it, TS fields and methods, groups, removal, class tables.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/proxies.cs.
new SimGroup(Crowd) { new ScriptObject(Alpha) { hp = "10"; pos = "1 2 3"; }; new ScriptObject() {}; new ScriptObject(Gamma) {}; };
function ScriptObject::hello(%this, %a, %b) { return "hello " @ %this.getName() @ " " @ %a @ "|" @ %b; }
function ScriptObject::pair(%this) { return "4 5 6"; }
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_proxies.lua");
echo("after delete from TS: " @ luaeval("return tostring(keptProxy) .. ' ' .. tostring(rawget(keptProxy, '_deleted')) .. ' ' .. keptProxy.note"));
// expect: after delete from TS: torque:ScriptObject:1009(Alpha) true lua side
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
