// The file layer in the safe deliverable: files of a zipped add-on read as
// virtual files, names relative to the running file or to the TS script,
// dofile and require with their memo.
// library: Vesk
// banner:
// expect: Executing luafiles/files.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
function vf(%name, %code) { t("local f = io.open([[Add-Ons/Vesk_LuaFiles/" @ %name @ "]]) " @ %code); }

echo("-- a file run from the zip, its relative names and modules");
// expect: -- a file run from the zip, its relative names and modules
echo(luaexec("Add-Ons/Vesk_LuaFiles/main.lua"));
// expect: Executing Add-Ons/Vesk_LuaFiles/main.lua
// expect: main: file nil Add-Ons/Vesk_LuaFiles/two.txt Add-Ons/Vesk_LuaFiles/main.lua
// expect: Executing Add-Ons/Vesk_LuaFiles/lib/util.lua
// expect: util runs from Add-Ons/Vesk_LuaFiles/lib/util.lua
// expect: Executing Add-Ons/Vesk_LuaFiles/mod/init.lua
// expect: mod runs from Add-Ons/Vesk_LuaFiles/mod/init.lua
// expect: main: util first second true
// expect: main done
t("return require([[mod]])");
// expect: ok "first" "second"
echo("-- reads");
// expect: -- reads
vf("two.txt", "return io.type(f), f.data, f:read([[*l]]), f:read([[*l]]), f:read([[*l]]), f.pos");
// expect: ok "file" nil "alpha" "beta" nil 14
vf("two.txt", "return f:read([[*a]]), f:read([[*a]]), f:read([[*l]])");
// expect: ok "alpha\x0D\x0Abeta\x0D\x0A" "" nil
vf("nums.txt", "return f:read([[*n]]), f:read(1), f:read([[*n]]), f:read(1), f.pos");
// expect: ok "12.5e3" "x" nil "\x0D" 11
vf("six.txt", "return f:read(3), f:read(3), f:read(3), f:read(2.9)");
// expect: ok "abc" "d\x0D\x0A" "" ""
vf("cr.txt", "return f:read([[*l]]), f.pos, f:read(3)");
// expect: ok nil 1 "one"
vf("two.txt", "local n = 0 for l in f:lines() do n = n + 1 end return n");
// expect: ok 2
t("local all = {} for l in io.lines([[Add-Ons/Vesk_LuaFiles/two.txt]]) do all[#all + 1] = l end return unpack(all)");
// expect: ok "alpha" "beta"
echo("-- wrong use of a virtual file");
// expect: -- wrong use of a virtual file
vf("two.txt", "return f:read([[x]])");
// expect: error: "File:read: Invalid mode 'x'"
vf("two.txt", "return f:read()");
// expect: error: "File:read: Invalid mode (nil)"
vf("two.txt", "return f:read(-1)");
// expect: error: "File:read: Invalid mode '-1'"
vf("two.txt", "return f.read({}, [[*a]])");
// expect: error: "File:read: Not a file"
vf("two.txt", "f:close() return io.type(f), pcall(f.close, f)");
// expect: ok "closed file" false "File:close: File is not open"
vf("two.txt", "f:close() return f:read([[*a]])");
// expect: error: "File:read: File is closed"
vf("two.txt", "f:close() return f.data");
// expect: ok nil
echo("-- what opens through the host, and what does not");
// expect: -- what opens through the host, and what does not
vf("tool.bat", "return io.type(f), f:read([[*l]])");
// expect: ok "file" "not run"
vf("we(ird).txt", "return io.type(f), f:read([[*l]])");
// expect: ok "file" "odd"
t("return io.open([[Add-Ons/Vesk_LuaFiles/two.txt]], [[w]])");
// expect: ok nil "Files in zips can only be opened in read mode" "Add-Ons/Vesk_LuaFiles/two.txt"
t("return io.open([[Add-Ons/Vesk_LuaFiles/nothing.txt]])");
// expect: ok nil "Add-Ons/Vesk_LuaFiles/nothing.txt: No such file or directory" "Add-Ons/Vesk_LuaFiles/nothing.txt"
t("return io.open([[luafiles/files.cs]])");
// expect: ok nil "File is not in one of the allowed directories" "luafiles/files.cs"
// The code t runs has no file: the nearest one is check.lua, t's own. Code
// with no file anywhere on its stack takes the TS script being executed.
t("return io.open([[./_nothing.txt]])");
// expect: ok nil "Add-Ons/Vesk_LuaFiles/_nothing.txt: No such file or directory" "Add-Ons/Vesk_LuaFiles/_nothing.txt"
echo(luaeval("return select(3, io.open('./_nothing.txt'))"));
// expect: luafiles/_nothing.txt
t("return io.open([[../x.txt]])");
// expect: ok nil "Invalid path" "../x.txt"
t("return io.open([[.x.txt]])");
// expect: ok nil "Invalid path" ".x.txt"
t("return io.lines([[Add-Ons/Vesk_LuaFiles/nothing.txt]])");
// expect: error: "Error opening file 'Add-Ons/Vesk_LuaFiles/nothing.txt': Add-Ons/Vesk_LuaFiles/nothing.txt: No such file or directory"
t("return io.open([[Add-Ons/x.txt]], [[rt]])");
// expect: error: "io.open: argument #2: invalid mode 'rt'"
t("return io.open([[Add-Ons/x.txt]], nil, [[one]])");
// expect: error: "io.open: argument #3: level must be a number of at least 0"
t("return io.type(42), io.type(io.open([[Add-Ons/Vesk_LuaFiles.zip]]))");
// expect: ok nil "file"
echo("-- dofile");
// expect: -- dofile
t("return dofile([[Add-Ons/Vesk_LuaFiles/nothing.lua]])");
// expect: error: "Error executing file 'Add-Ons/Vesk_LuaFiles/nothing.lua': Add-Ons/Vesk_LuaFiles/nothing.lua: No such file or directory"
t("local ok, e = pcall(dofile, [[Add-Ons/Vesk_LuaFiles/err.lua]]) return ok, e:match([[:2: from the zip$]])");
// expect: Executing Add-Ons/Vesk_LuaFiles/err.lua
// expect: ok false ":2: from the zip"
t("return dofile([[Add-Ons/Vesk_LuaFiles/two.txt]])");
// expect: Executing Add-Ons/Vesk_LuaFiles/two.txt
// expect: error: "Add-Ons/Vesk_LuaFiles/two.txt:2: '=' expected near 'beta'"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
