// grix.hook before, after and instead of functions and methods, unhooking,
// what the callers of a hooked function get, the TS that a hook generates,
// and names that try to leave it.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/hooks.cs.
function plain(%a, %b) { echo("plain " @ %a @ " " @ %b); return "plain result"; }
function ScriptObject::act(%this, %x) { echo("act " @ %x); }
function nine(%a, %b, %c, %d, %e, %f, %g, %h, %i) { echo("nine got " @ %a @ %b @ %c @ %d @ %e @ %f @ %g @ %h @ "|" @ %i); }
function keepBefore(%a) { return "parent " @ %a; }
function keepAfter(%a) { return "parent " @ %a; }
function overrideNumber(%a) { return "parent " @ %a; }
function overrideVector(%a) { return "parent " @ %a; }
function overrideNothing(%a) { return "parent " @ %a; }
function overrideTable(%a) { return "parent " @ %a; }
function overrideFails(%a) { return "parent " @ %a; }
function selfUnhook() { return "parent"; }
new ScriptObject(Bob);
luaexec("grix/_fixture.lua");
// expect: Executing grix/_fixture.lua
luaexec("grix/_hooks.lua");
echo(plain("p", "q"));
// expect: before plain: {"p", "q"}
// expect: plain p q
// expect: after plain
// expect: plain result
Bob.act(7);
// expect: before act: {1008, 7}
// expect: act 7
nine(1, 2, 3, 4, 5, 6, 7, 8, 9);
// expect: nine args: {1, 2, 3, 4, 5, 6, 7, 8}
// expect: nine got 12345678|
luaeval("swap()");
echo("override result: \"" @ plain("after", "swap") @ "\"");
// expect: instead of plain: {"after", "swap"}
// expect: after plain
// expect: override result: ""
echo("before keeps: " @ keepBefore(1));
// expect: before keeps: parent 1
echo("after keeps: " @ keepAfter(2));
// expect: after keeps: parent 2
echo("override number: " @ overrideNumber(21));
// expect: override number: 42
echo("override vector: " @ overrideVector(0));
// expect: override vector: 1 2.5 3
echo("override nothing: \"" @ overrideNothing(0) @ "\"");
// expect: override nothing: ""
echo("override table: \"" @ overrideTable(0) @ "\"");
// expect-x: \x03Lua error: the handler's result cannot be passed to TS: a table
// expect-x: \x03  (hook HookR overrideTable override, grix/_hooks.lua:75)
// expect: override table: ""
echo("override fails: \"" @ overrideFails(0) @ "\"");
// expect-x: \x03Lua error: dropped
// expect: [C]: in function 'error'
// expect: grix/_hooks.lua:76: in function 'nil'
// expect-x: \x03  (hook HookR overrideFails override, grix/_hooks.lua:76)
// expect: override fails: ""
notDefined(1);
// expect: before notDefined
// expect-x: \x03Lua error: the hook handler fails
// expect: [C]: in function 'error'
// expect: grix/_hooks.lua:15: in function 'nil'
// expect-x: \x03  (hook HookB notDefined before, grix/_hooks.lua:15)
// expect: after notDefined
echo("self-unhooked: " @ selfUnhook());
// expect: before unhooks
// expect: self-unhooked: parent
echo("active: " @ luaeval("return activePackages()"));
// expect: active: _vesk_smartEval _vesk_objectDeletionHook _vesk_addon_exec HookA HookB HookR
luaeval("unhookAll() grix.unhook(\"HookR\")");
plain("unhooked", 1);
// expect: plain unhooked 1
Bob.act(8);
// expect: act 8
echo("active: " @ luaeval("return activePackages()"));
// expect: active: _vesk_smartEval _vesk_objectDeletionHook _vesk_addon_exec
luaeval("grix.hook(\"HookC\", \"plain\", \"after\", function() print(\"hooked again\") end)");
plain("hooked", "again");
// expect: plain hooked again
// expect: hooked again
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
