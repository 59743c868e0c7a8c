// Schedules fired by simAdvance, commands called from TS, hooks before,
// after and instead of functions and methods, and names and values that
// try to leave the generated TS.
// library: Vesk-Unsafe
// banner:
// expect: Executing grix/callbacks.cs.
// expect: Executing grix/_fixture.lua
// expect: Executing grix/_callbacks.lua
// expect: ids: 1 handles differ: true
// expect: after cancel: true true
// expect: cancel with a dot: error @grix/_callbacks.lua:11 schedule:cancel() - invalid object
// expect: cancel of a table without handle: error @grix/_callbacks.lua:12 schedule:cancel() - invalid object
// expect: schedule without a function: error @grix/_callbacks.lua:13 grix.schedule: argument #2: expected a function, got string
// expect: unknown schedule id: error @lib _ts_schedule_callback: no schedule with id 77
// expect: command name with a space: error @grix/_callbacks.lua:25 grix.serverCmd: argument #1: invalid command name 'a b'
// expect: command name that breaks out: error @grix/_callbacks.lua:26 grix.serverCmd: argument #1: invalid command name 'x(){};function y'
// expect: command name of nil: error @grix/_callbacks.lua:27 grix.clientCmd: argument #1: invalid command name 'nil'
// expect: command without a handler: error @grix/_callbacks.lua:28 grix.serverCmd: argument #2: expected a function, got nil
// expect: unknown command: error @lib _vesk_process_cmd: no cmd named 'serverCmdNope'
// expect: command functions: true false false
// expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
// expect: generated: true
// expect: TS: package HookA{function plain(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::plain(%a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "plain", "after", %a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
// expect: TS: package HookA{function ScriptObject::act(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "ScriptObject::act", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::act(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
// expect: TS: package HookA{function nine(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookA", "nine", "before", %a,%b,%c,%d,%e,%f,%g,%h);%r=parent::nine(%a,%b,%c,%d,%e,%f,%g,%h);return %r;}};
// expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "before", %a,%b,%c,%d,%e,%f,%g,%h);}};
// expect: TS: package HookB{function notDefined(%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "before", %a,%b,%c,%d,%e,%f,%g,%h);if($_vesk_active)_vesk_luacall("_vesk_process_hook", "HookB", "notDefined", "after", %a,%b,%c,%d,%e,%f,%g,%h);}};
// expect: hook "HookA" "plain" "during": error @grix/_callbacks.lua:68 grix.hook: argument #3: time must be one of 'before' 'after' 'override'
// expect: hook "Hook A" "plain" "before": error @grix/_callbacks.lua:68 grix.hook: argument #1: invalid package name 'Hook A'
// expect: hook "HookA" "a::b::c" "after": error @grix/_callbacks.lua:68 grix.hook: argument #2: invalid function name 'a::b::c'
// expect: hook "HookA" "plain" "after": error @grix/_callbacks.lua:68 grix.hook: argument #4: expected a function
// expect: hook "HookA\"" "plain" "before": error @grix/_callbacks.lua:68 grix.hook: argument #1: invalid package name 'HookA"'
// expect: hook "HookA" "plain(%a){};function evil" "before": error @grix/_callbacks.lua:68 grix.hook: argument #2: invalid function name 'plain(%a){};function evil'
// expect: hook "HookA" "plain\n" "before": error @grix/_callbacks.lua:68 grix.hook: argument #2: invalid function name 'plain
// expect: '
// expect: hook 5 "x" "before": error @grix/_callbacks.lua:68 grix.hook: argument #1: invalid package name '5'
// expect: unhook bad time: error @grix/_callbacks.lua:70 grix.unhook: argument #3: time must be nil or one of 'before' 'after' 'override'
// expect: unhook bad name: error @grix/_callbacks.lua:71 grix.unhook: argument #2: invalid function name 'a b'
// expect: unhook bad package: error @grix/_callbacks.lua:72 grix.unhook: argument #1: invalid package name 'nil'
// expect: unknown hook: error @lib _vesk_process_hook: no hook for HookA:plain:override
// expect: evil defined: false
// expect: -- schedules
// expect: second ran    3    1    nil    c
// expect: record gone inside: true
// expect: third ran
// expect: -- commands
// expect: greet from torque:ScriptObject:1008(Bob): "hi" nil v(1 2 3) false nil
// expect: greet from nil: "a" nil nil false nil
// expect-x: \x03Lua error: the command handler fails
// expect: [C]: in function 'error'
// expect: grix/_callbacks.lua:23: in function 'nil'
// expect-x: \x03  (command serverCmdFails, grix/_callbacks.lua:23)
// expect: note nil "y"
// expect: -- hooks
// expect: before plain: {"p", "q"}
// expect: plain p q
// expect: after plain
// expect: plain result
// expect: before act: {1008, 7}
// expect: act 7
// expect: nine args: {1, 2, 3, 4, 5, 6, 7, 8}
// expect: nine got 12345678|
// expect: instead of plain: {"after", "swap"}
// expect: after plain
// expect: override result: ""
// expect: before keeps: parent 1
// expect: after keeps: parent 2
// expect: override number: 42
// expect: override vector: 1 2.5 3
// expect: override nothing: ""
// expect-x: \x03Lua error: the handler's result cannot be passed to TS: a table
// expect-x: \x03  (hook HookR overrideTable override, grix/_callbacks.lua:85)
// expect: override table: ""
// expect-x: \x03Lua error: dropped
// expect: [C]: in function 'error'
// expect: grix/_callbacks.lua:86: in function 'nil'
// expect-x: \x03  (hook HookR overrideFails override, grix/_callbacks.lua:86)
// expect: override fails: ""
// expect: before notDefined
// expect-x: \x03Lua error: the hook handler fails
// expect: [C]: in function 'error'
// expect: grix/_callbacks.lua:41: in function 'nil'
// expect-x: \x03  (hook HookB notDefined before, grix/_callbacks.lua:41)
// expect: after notDefined
// expect: active: _vesk_smartEval _vesk_objectDeletionHook _vesk_addon_exec HookA HookB HookR
// expect: plain unhooked 1
// expect: act 8
// expect: active: _vesk_smartEval _vesk_objectDeletionHook _vesk_addon_exec
// expect: plain hooked again
// expect: hooked again
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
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
new ScriptObject(Bob);
luaexec("grix/_fixture.lua");
luaexec("grix/_callbacks.lua");
echo("-- schedules");
simAdvance(10);
simAdvance(100);
echo("-- commands");
serverCmdGreet(Bob, "hi", "", "1 2 3", "0");
serverCmdGreet(999999, "a");
serverCmdFails(Bob);
clientCmdNote("x", "y");
echo("-- hooks");
echo(plain("p", "q"));
Bob.act(7);
nine(1, 2, 3, 4, 5, 6, 7, 8, 9);
luaeval("swap()");
echo("override result: \"" @ plain("after", "swap") @ "\"");
echo("before keeps: " @ keepBefore(1));
echo("after keeps: " @ keepAfter(2));
echo("override number: " @ overrideNumber(21));
echo("override vector: " @ overrideVector(0));
echo("override nothing: \"" @ overrideNothing(0) @ "\"");
echo("override table: \"" @ overrideTable(0) @ "\"");
echo("override fails: \"" @ overrideFails(0) @ "\"");
notDefined(1);
echo("active: " @ luaeval("return activePackages()"));
luaeval("unhookAll() grix.unhook(\"HookR\")");
plain("unhooked", 1);
Bob.act(8);
echo("active: " @ luaeval("return activePackages()"));
luaeval("grix.hook(\"HookC\", \"plain\", \"after\", function() print(\"hooked again\") end)");
plain("hooked", "again");
