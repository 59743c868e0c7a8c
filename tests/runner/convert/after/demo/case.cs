// A case in the old form, all its expected lines above the code, for
// tools/case-convert's test.
// library: Vesk-Unsafe
// banner:
// expect: Executing demo/case.cs.
function later() { echo("after the file"); }

luaexec("demo/_fixture.lua");
echo("from TS" SPC
    1 + 2);
// expect: from TS 3
noSuchFunction();
// expect: demo/case.cs (12): Unknown command noSuchFunction.
schedule(0, 0, later);
// expect: after the file
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
