// The helpers in the safe deliverable, whose sandbox removed io before they
// load: io is a new table that the file layer fills, and the guarded opener
// refuses the case folders.
// library: Vesk
// banner:
// expect: Executing std/safe.cs.
echo(luaeval("return type(io.readfile) .. type(io.writefile) .. type(io.open) .. type(io.stdout)"));
// expect: functionfunctionfunctionnil
echo(luaeval("local t, e = io.readfile('std/_data.txt') return tostring(t) .. ', ' .. e"));
// expect: nil, File is not in one of the allowed directories
echo(luaeval("local ok, e = io.writefile('std/_new.txt', 'x') return tostring(ok) .. ', ' .. e"));
// expect: false, File is not in one of the allowed directories
echo(luaeval("return ('abc')[-1] .. ('abcd')[{2, -2}] .. ('a,b'):split(',')[2]"));
// expect: cbcb
echo(luaeval("return table.tostring({vector('1 2') + vector({1, 1}), math.mod(-1, 3)})"));
// expect: {
// expect:   { 2, 3 },
// expect:   2,
// expect: }
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
