// The messages an add-on author sees for the common mistakes: a syntax error
// in an entry file, in a required module and in a console line names the
// file (or "console") and the line; errors caught by pcall name the file as
// plain Lua does; wrong arguments to grix functions name the function and
// the add-on's line.
// library: Vesk-Unsafe
// banner:
// expect: Executing mistakes/messages.cs.
luaexec("mistakes/_syntax.lua");
// expect: Executing mistakes/_syntax.lua
// expect-x: \x03Lua error: mistakes/_syntax.lua:4: 'end' expected (to close 'if' at line 2) near 'else'
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect-x: \x03  (call: _vesk_exec)
luaexec("mistakes/_requires.lua");
// expect-x: \x03Lua error: mistakes/lib/broken.lua:3: unexpected symbol near '='
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect-x: \x03  (call: _vesk_exec)
ConsoleEntry.setValue("'local = 1");
ConsoleEntry.eval();
// expect: Lua ==> local = 1
// expect: console:1: '<name>' expected near '='
luaexec("mistakes/_caught.lua");
luaexec("mistakes/_arguments.lua");
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
