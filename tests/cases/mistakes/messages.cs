// The messages an add-on author sees for the common mistakes: a syntax error
// in an entry file, in a required module and in a console line names the
// file (or "console") and the line; errors caught by pcall name the file as
// plain Lua does; wrong arguments to grix functions name the function and
// the add-on's line.
// library: Vesk-Unsafe
// banner:
// expect: Executing mistakes/messages.cs.
// expect: Executing mistakes/_syntax.lua
// expect-x: \x03Lua error: mistakes/_syntax.lua:4: 'end' expected (to close 'if' at line 2) near 'else'
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect-x: \x03  (call: _vesk_exec)
// expect: Executing mistakes/_requires.lua
// expect: Executing mistakes/lib/broken.lua
// expect-x: \x03Lua error: mistakes/lib/broken.lua:3: unexpected symbol near '='
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect-x: \x03  (call: _vesk_exec)
// expect: Lua ==> local = 1
// expect: console:1: '<name>' expected near '='
// expect: Executing mistakes/_caught.lua
// expect: pcall: mistakes/_caught.lua:4: attempt to index local 'y' (a nil value)
// expect: level 1 from pcall: plain
// expect: level 1: mistakes/_caught.lua:9: mine
// expect: loadstring: [string "x = = 1"]:1: unexpected symbol near '='
// expect: Executing mistakes/_arguments.lua
// expect: schedule nil: mistakes/_arguments.lua:8: grix.schedule: argument #1: expected a delay in milliseconds, got nil
// expect: schedule word: mistakes/_arguments.lua:9: grix.schedule: argument #1: expected a delay in milliseconds, got 'soon'
// expect: schedule no function: mistakes/_arguments.lua:10: grix.schedule: argument #2: expected a function, got string
// expect: ts function table: mistakes/_arguments.lua:11: grix.strLen: argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: ts function function: mistakes/_arguments.lua:12: grix.strLen: argument #2: a function cannot be passed to TS
// expect: method table: mistakes/_arguments.lua:13: ts object :dump(): argument #1: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: call nil: mistakes/_arguments.lua:14: grix.call: argument #1: expected a function name, got nil
// expect: call table arg: mistakes/_arguments.lua:15: grix.call: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: set nil: mistakes/_arguments.lua:16: grix.set: argument #1: expected a variable name, got nil
// expect: set table: mistakes/_arguments.lua:17: grix.set: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: eval table: mistakes/_arguments.lua:18: grix.eval: argument #1: expected TS code, got table
// expect: exec nil: mistakes/_arguments.lua:19: grix.exec: argument #1: expected a file name, got nil
// expect: new table field: mistakes/_arguments.lua:20: grix.new: argument #2: a table cannot be passed to TS (only vectors, boxes and objects can)
// expect: command space: mistakes/_arguments.lua:21: grix.serverCmd: argument #1: invalid command name 'a b'
// expect: command no handler: mistakes/_arguments.lua:22: grix.clientCmd: argument #2: expected a function, got nil
// expect: hook time: mistakes/_arguments.lua:23: grix.hook: argument #3: time must be one of 'before' 'after' 'override'
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaexec("mistakes/_syntax.lua");
luaexec("mistakes/_requires.lua");
ConsoleEntry.setValue("'local = 1");
ConsoleEntry.eval();
luaexec("mistakes/_caught.lua");
luaexec("mistakes/_arguments.lua");
