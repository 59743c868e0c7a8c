// The file layer in the safe deliverable: files of a zipped add-on read as
// virtual files, names relative to the running file or to the TS script,
// dofile and require with their memo, the clock, and the TS helpers.
// library: Vesk
// banner:
// expect: Executing luafiles/files.cs.
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
// expect: -- a file run from the zip, its relative names and modules
// expect: Executing Add-Ons/Vesk_LuaFiles/main.lua
// expect: main: file nil Add-Ons/Vesk_LuaFiles/two.txt Add-Ons/Vesk_LuaFiles/main.lua
// expect: Executing Add-Ons/Vesk_LuaFiles/lib/util.lua
// expect: util runs from Add-Ons/Vesk_LuaFiles/lib/util.lua
// expect: Executing Add-Ons/Vesk_LuaFiles/mod/init.lua
// expect: mod runs from Add-Ons/Vesk_LuaFiles/mod/init.lua
// expect: main: util first second true
// expect: main done
// expect: ok "first" "second"
// expect: -- reads
// expect: ok "file" nil "alpha" "beta" nil 14
// expect: ok "alpha\x0D\x0Abeta\x0D\x0A" "" nil
// expect: ok "12.5e3" "x" nil "\x0D" 11
// expect: ok "abc" "d\x0D\x0A" "" ""
// expect: ok nil 1 "one"
// expect: ok 2
// expect: ok "alpha" "beta"
// expect: -- wrong use of a virtual file
// expect: error: "File:read: Invalid mode 'x'"
// expect: error: "File:read: Invalid mode (nil)"
// expect: error: "File:read: Invalid mode '-1'"
// expect: error: "File:read: Not a file"
// expect: ok "closed file" false "File:close: File is not open"
// expect: error: "File:read: File is closed"
// expect: ok nil
// expect: -- what opens through the host, and what does not
// expect: ok "file" "not run"
// expect: ok "file" "odd"
// expect: ok nil "Files in zips can only be opened in read mode" "Add-Ons/Vesk_LuaFiles/two.txt"
// expect: ok nil "Add-Ons/Vesk_LuaFiles/nothing.txt: No such file or directory" "Add-Ons/Vesk_LuaFiles/nothing.txt"
// expect: ok nil "File is not in one of the allowed directories" "luafiles/files.cs"
// expect: ok nil "Add-Ons/Vesk_LuaFiles/_nothing.txt: No such file or directory" "Add-Ons/Vesk_LuaFiles/_nothing.txt"
// expect: luafiles/_nothing.txt
// expect: ok nil "Invalid path" "../x.txt"
// expect: ok nil "Invalid path" ".x.txt"
// expect: error: "Error opening file 'Add-Ons/Vesk_LuaFiles/nothing.txt': Add-Ons/Vesk_LuaFiles/nothing.txt: No such file or directory"
// expect: error: "io.open: argument #2: invalid mode 'rt'"
// expect: error: "io.open: argument #3: level must be a number of at least 0"
// expect: ok nil "file"
// expect: -- dofile
// expect: error: "Error executing file 'Add-Ons/Vesk_LuaFiles/nothing.lua': Add-Ons/Vesk_LuaFiles/nothing.lua: No such file or directory"
// expect: Executing Add-Ons/Vesk_LuaFiles/err.lua
// expect: ok false ":2: from the zip"
// expect: Executing Add-Ons/Vesk_LuaFiles/two.txt
// expect: error: "Add-Ons/Vesk_LuaFiles/two.txt:2: '=' expected near 'beta'"
// expect: -- the clock
// expect: ok 2 2.5 2
// expect: -- TS helpers
// expect: 13 []
// expect: [] a b
// expect: 3
// expect: _vesk_set_var: invalid variable name 9lives
// expect: _vesk_set_var: invalid variable name $x
// expect-x: _vesk_set_var: invalid variable name\s
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
function t(%code) { luacall("t", %code); }
function vf(%name, %code) { t("local f = io.open([[Add-Ons/Vesk_LuaFiles/" @ %name @ "]]) " @ %code); }

echo("-- a file run from the zip, its relative names and modules");
echo(luaexec("Add-Ons/Vesk_LuaFiles/main.lua"));
t("return require([[mod]])");
echo("-- reads");
vf("two.txt", "return io.type(f), f.data, f:read([[*l]]), f:read([[*l]]), f:read([[*l]]), f.pos");
vf("two.txt", "return f:read([[*a]]), f:read([[*a]]), f:read([[*l]])");
vf("nums.txt", "return f:read([[*n]]), f:read(1), f:read([[*n]]), f:read(1), f.pos");
vf("six.txt", "return f:read(3), f:read(3), f:read(3), f:read(2.9)");
vf("cr.txt", "return f:read([[*l]]), f.pos, f:read(3)");
vf("two.txt", "local n = 0 for l in f:lines() do n = n + 1 end return n");
t("local all = {} for l in io.lines([[Add-Ons/Vesk_LuaFiles/two.txt]]) do all[#all + 1] = l end return unpack(all)");
echo("-- wrong use of a virtual file");
vf("two.txt", "return f:read([[x]])");
vf("two.txt", "return f:read()");
vf("two.txt", "return f:read(-1)");
vf("two.txt", "return f.read({}, [[*a]])");
vf("two.txt", "f:close() return io.type(f), pcall(f.close, f)");
vf("two.txt", "f:close() return f:read([[*a]])");
vf("two.txt", "f:close() return f.data");
echo("-- what opens through the host, and what does not");
vf("tool.bat", "return io.type(f), f:read([[*l]])");
vf("we(ird).txt", "return io.type(f), f:read([[*l]])");
t("return io.open([[Add-Ons/Vesk_LuaFiles/two.txt]], [[w]])");
t("return io.open([[Add-Ons/Vesk_LuaFiles/nothing.txt]])");
t("return io.open([[luafiles/files.cs]])");
// The code t runs has no file: the nearest one is check.lua, t's own. Code
// with no file anywhere on its stack takes the TS script being executed.
t("return io.open([[./_nothing.txt]])");
echo(luaeval("return select(3, io.open('./_nothing.txt'))"));
t("return io.open([[../x.txt]])");
t("return io.open([[.x.txt]])");
t("return io.lines([[Add-Ons/Vesk_LuaFiles/nothing.txt]])");
t("return io.open([[Add-Ons/x.txt]], [[rt]])");
t("return io.open([[Add-Ons/x.txt]], nil, [[one]])");
t("return io.type(42), io.type(io.open([[Add-Ons/Vesk_LuaFiles.zip]]))");
echo("-- dofile");
t("return dofile([[Add-Ons/Vesk_LuaFiles/nothing.lua]])");
t("local ok, e = pcall(dofile, [[Add-Ons/Vesk_LuaFiles/err.lua]]) return ok, e:match([[:2: from the zip$]])");
t("return dofile([[Add-Ons/Vesk_LuaFiles/two.txt]])");
echo("-- the clock");
simAdvance(2500);
t("return os.time(), os.clock(), os.time({year = 2000})");
echo("-- TS helpers");
echo(strLen(_vesk_ReadEntireFile("Add-Ons/Vesk_LuaFiles/two.txt")) @ " [" @ _vesk_ReadEntireFile("Add-Ons/Vesk_LuaFiles/nothing.txt") @ "]");
echo("[" @ _vesk_set_var("Vesk::setVar", "a b") @ "] " @ $Vesk::setVar);
_vesk_set_var("_under", 3);
echo($_under);
_vesk_set_var("9lives", 1);
_vesk_set_var("$x", 1);
_vesk_set_var("", 1);
