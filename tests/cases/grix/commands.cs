// grix.serverCmd and grix.clientCmd: the commands called from TS reach the
// last handler with the client as an object and forced argument types.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/commands.cs.
new ScriptObject(Bob);
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_commands.lua");
serverCmdGreet(Bob, "hi", "", "1 2 3", "0");
// expect: greet from torque:ScriptObject:1008(Bob): "hi" nil v(1 2 3) false nil
serverCmdGreet(999999, "a");
// expect: greet from nil: "a" nil nil false nil
serverCmdFails(Bob);
// expect-x: \x03Lua error: the command handler fails
// expect: [C]: in function 'error'
// expect: grix/_commands.lua:9: in function 'nil'
// expect-x: \x03  (command serverCmdFails, grix/_commands.lua:9)
// The client by its id, again after the object is gone.
$bobId = Bob.getId();
serverCmdGreet($bobId, "by id");
// expect: greet from torque:ScriptObject:1008(Bob): "by id" nil nil false nil
Bob.delete();
serverCmdGreet($bobId, "gone");
// expect: greet from nil: "gone" nil nil false nil
clientCmdNote("x", "y");
// expect: note nil "y"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
