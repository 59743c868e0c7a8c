// The unsafe deliverable has no sandbox: the standard globals stay, the
// hooks are the unrestricted functions, and none of the safe forms apply.
// library: Vesk-Unsafe
// banner:
// expect: Executing sandbox/unsafe.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
t("return type(getfenv), type(load), type(collectgarbage), type(os.getenv), type(package.loaders), type(debug.sethook)");
// expect: ok "function" "function" "function" "function" "table" "function"
t("return _vesk_requiresecure([[os]]) == os, _vesk_io_type(io.stdout), type(_vesk_io_open)");
// expect: ok true "file" "function"
// Any file the process can read, by any name; and the modules the sandbox refuses.
t("local f = io.open([[sandbox/unsafe.cs]]) local l = f:read([[*l]]) f:close() return io.type(f), l");
// expect: ok "closed file" "// The unsafe deliverable has no sandbox: the standard globals stay, the"
t("local f = _vesk_io_open([[sandbox/../sandbox/unsafe.cs]]) return io.type(f), f:close()");
// expect: ok "file" true
t("return type(require([[io]]).write), type(require([[os]]).execute), type(module)");
// expect: ok "function" "function" "function"
t("return type(loadstring(string.dump(function() return 1 end)))");
// expect: ok "function"
t("return type(debug.getinfo(1, [[f]]).func)");
// expect: ok "function"
// The path rules of the file layer are the same as in the safe deliverable.
t("return io.open([[../x.txt]])");
// expect: ok nil "Invalid path" "../x.txt"
t("return io.open([[sandbox/missing.txt]])");
// expect: ok nil "File is not in one of the allowed directories" "sandbox/missing.txt"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
