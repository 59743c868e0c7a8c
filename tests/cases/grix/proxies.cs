// Object proxies: one table per object by id and by name in any case, Lua
// data on it, TS fields and methods, groups, removal, class tables.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/proxies.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_proxies.lua
// expect: same table by name, case and id: true
// expect: raw fields: true "Alpha" "ScriptObject" "scriptobject"
// expect: string form: torque:ScriptObject:1009(Alpha) / torque:ScriptObject:N
// expect: empty name: nil nil
// expect: unknown id and name: nil nil
// expect: data through another lookup: "lua side", TS field: ""
// expect: strongly held: true
// expect: fields: 10 v(1 2 3) nil
// expect: field after a TS write: 11
// expect: after set: "12 7 8 9"
// expect: hidden: "lua hp" TS: 13
// expect: method: "hello Alpha 1.5|1 2 3" v(4 5 6) "ScriptObject"
// expect: method with a nil inside: "hello Alpha |b"
// expect: method called with a dot: error @grix/_proxies.lua:31 ts object method: be sure to use :func() not .func()
// expect: method of another object: "hello Gamma y|"
// expect: bad key: error @grix/_proxies.lua:33 ts object index: index must be a string or number
// expect: bad key to assign: error @grix/_proxies.lua:34 ts object newindex: index must be a string
// expect: set with a dot: error @grix/_proxies.lua:35 ts object method: be sure to use :func() not .func()
// expect: set with a table name: error @grix/_proxies.lua:36 ts object :set(): index must be a string
// expect: set a value that does not convert: error @grix/_proxies.lua:37 valToTs: could not convert function
// expect: index 0 and 2: torque:ScriptObject:1009(Alpha) true
// expect: eval (15): getObject: index 7 is out of range.
// expect: index past the end: nil
// expect: number index on a non-group: error @grix/_proxies.lua:43 ts object __index: index is number, but object does not have getObject method
// expect: members: 0=Alpha 1= 2=Gamma, count now 4
// expect: members of a non-group: error @grix/_proxies.lua:52 ts object :members() - Object does not have getCount and getObject methods
// expect: members with a dot: error @grix/_proxies.lua:53 ts object method: be sure to use :func() not .func()
// expect: length of a non-group: error @grix/_proxies.lua:54 ts object __len: object has no getCount method
// expect: getType: nil "marker"
// expect: getName getId: "Alpha" true
// expect: after a rename: true "Gamma"
// expect: deleted: true cached: nil nil nil
// expect: read after delete: error @grix/_proxies.lua:69 ts object index: object no longer exists
// expect: Lua data after delete: "lua hp"
// expect: write after delete: error @grix/_proxies.lua:71 ts object newindex: object no longer exists
// expect: method after delete: error @grix/_proxies.lua:72 ts object index: object no longer exists
// expect: length after delete: error @grix/_proxies.lua:73 ts object index: object no longer exists
// expect: exists after delete: false false true
// expect: lookup after delete: nil nil
// expect: tostring after delete: "torque:ScriptObject:1009(Alpha)"
// expect: cache entries unchanged: true
// expect: new Alpha: true
// expect: after delete from TS: torque:ScriptObject:1009(Alpha) true lua side
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
new SimGroup(Crowd) { new ScriptObject(Alpha) { hp = "10"; pos = "1 2 3"; }; new ScriptObject() {}; new ScriptObject(Gamma) {}; };
function ScriptObject::hello(%this, %a, %b) { return "hello " @ %this.getName() @ " " @ %a @ "|" @ %b; }
function ScriptObject::pair(%this) { return "4 5 6"; }
luaexec("grix/_fixture.lua");
luaexec("grix/_proxies.lua");
echo("after delete from TS: " @ luaeval("return tostring(keptProxy) .. ' ' .. tostring(rawget(keptProxy, '_deleted')) .. ' ' .. keptProxy.note"));
