// The error trace of the base environment: the message and the frames of
// Lua code, native frames, files run by path and built-in scripts. The
// unsafe deliverable reads files here; the safe one has the same environment.
// library: Vesk-Unsafe
// banner:
// expect: Executing env/traces.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
echo(luaexec("env/_trace.lua"));
// expect: Executing env/_trace.lua
// expect: trace loaded
luacall("trace_through", "a: b: c");
// expect-x: \x03Lua error: a: b: c
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_trace.lua:3: in function 'deepest'
// expect: env/_trace.lua:7: in function 'nil'
// expect-x: \x03  (call: trace_through)
luacall("trace_through", "ends with: ");
// expect-x: \x03Lua error: ends with:\s
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_trace.lua:3: in function 'deepest'
// expect: env/_trace.lua:7: in function 'nil'
// expect-x: \x03  (call: trace_through)
luacall("trace_through", "no separator");
// expect-x: \x03Lua error: no separator
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_trace.lua:3: in function 'deepest'
// expect: env/_trace.lua:7: in function 'nil'
// expect-x: \x03  (call: trace_through)
t("function raise0() error([[level 0: kept]], 0) end function lines_of(n) for l in io.lines(n) do end end");
// expect: ok
luacall("raise0");
// expect-x: \x03Lua error: kept
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: raise0)
// A chunk named by its code, and that code holds ": ".
t("p_q = loadstring([[error('p: q fails')]])");
// expect: ok
luacall("p_q");
// expect-x: \x03Lua error: p: q fails
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: [string "error('p: q fails')"]:1: in function 'nil'
// expect-x: \x03  (call: p_q)
echo("-- a native frame in the middle, a file that ran by path, a built-in script");
// expect: -- a native frame in the middle, a file that ran by path, a built-in script
luacall("trace_native");
// expect-x: \x03Lua error: in the comparator
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_trace.lua:12: in function 'nil'
// expect: [C]: in function 'sort'
// expect: env/_trace.lua:12: in function 'nil'
// expect-x: \x03  (call: trace_native)
luaexec("env/_b]x.lua");
// expect: Executing env/_b]x.lua
// expect-x: \x03Lua error: bracketed
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_b]x.lua:1: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
luaexec("env/_raise.lua");
// expect: Executing env/_raise.lua
// expect-x: \x03Lua error: raised in a file
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: env/_raise.lua:3: in function 'here'
// expect: env/_raise.lua:5: in function 'chunk'
// expect-x: \x03  (call: _vesk_exec)
luacall("lines_of", "nope/x");
// expect-x: \x03Lua error: Error opening file 'nope/x': File is not in one of the allowed directories
// expect: [C]: in function 'nil'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: lines_of)
luacall("debug.getfilename");
// expect-x: \x03Lua error: attempt to call a nil value
// expect: [C]: in function 'nil'
// expect-x: \x03  (call: debug.getfilename)
luacall("_vesk_exec", "x");
// expect-x: \x03Lua error: File is not in one of the allowed directories
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect-x: \x03  (call: _vesk_exec)
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
