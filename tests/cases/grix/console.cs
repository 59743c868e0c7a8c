// Console lines: a quote runs Lua, an expression without ";" or "}" is
// echoed, other lines go to the host unchanged; removals reach the proxies;
// after an unload quoted lines are refused.
// library: Vesk-Unsafe
// args: --console
// stdin: 'print(1 + 1)
// stdin: '3 * 4
// stdin: '
// stdin: 'x = grix.new("ScriptObject Bert", {}) x.data = "kept"
// stdin: 2 * 3
// stdin: 2 * 3   
// stdin: echo("plain");
// stdin: if (1) { echo("block"); }
// stdin:    
// stdin:
// stdin: Bert.delete();
// stdin: $u = new ScriptObject(Unseen); $u.delete();
// stdin: 'print(rawget(x, "_deleted"), x.data, x:exists())
// stdin: simUnloadLibrary();
// stdin: 'print("after unload")
// stdin: 1 + 1
// banner:
// expect: Executing grix/console.cs.
// expect: Lua ==> print(1 + 1)
// expect: 2
// expect: Lua ==> 3 * 4
// expect: 12
// expect-x: Lua ==>\s
// expect:
// expect: Lua ==> x = grix.new("ScriptObject Bert", {}) x.data = "kept"
// expect: ==>echo(2 * 3);
// expect: 6
// expect: ==>echo(2 * 3   );
// expect: 6
// expect: ==>echo("plain");
// expect: plain
// expect: ==>if (1) { echo("block"); }
// expect: block
// expect-x: ==>  \s
// expect: ==>
// expect: ==>Bert.delete();
// expect: ==>$u = new ScriptObject(Unseen); $u.delete();
// expect: Lua ==> print(rawget(x, "_deleted"), x.data, x:exists())
// expect: true    kept    false
// expect: ==>simUnloadLibrary();
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: Lua: not loaded
// expect: ==>echo(1 + 1);
// expect: 2
