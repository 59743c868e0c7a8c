// A case in the old form, all its expected lines above the code, for
// tools/case-convert's test.
// library: Vesk-Unsafe
// banner:
// expect: Executing demo/case.cs.
// expect: Executing demo/_fixture.lua
// expect: one: 1
// expect: two: 2
// expect: three: 3
// expect: demo/_fixture.lua:13
// expect: from TS 3
// expect: demo/case.cs (21): Unknown command noSuchFunction.
// expect: after the file
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
function later() { echo("after the file"); }

luaexec("demo/_fixture.lua");
echo("from TS" SPC
    1 + 2);
noSuchFunction();
schedule(0, 0, later);
