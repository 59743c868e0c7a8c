// The base environment: module paths, the unload table and
// debug.getfilename, for files run by path and for built-in code. The
// unsafe deliverable reads files here; the safe one has the same environment.
// library: Vesk-Unsafe
// banner:
// expect: Executing env/base.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
// Written with the Windows separator and extension, which the Linux build
// replaces by its own.
t("local function w(p) if package.config:sub(1, 1) == [[/]] then p = p:gsub([[/]], [[\\]]):gsub([[%.so;]], [[.dll;]]) end " @
  "return p end return w(package.path), w(package.cpath), next(_vesk_on_unload)");
// expect: ok "modules\x5Clualib\x5C?.lua;modules\x5Clualib\x5C?\x5Cinit.lua;" "modules\x5Clualib\x5C?.dll;" nil
echo(luaexec("env/_trace.lua"));
// expect: Executing env/_trace.lua
// expect: trace loaded
t("return file_of(1), debug.getfilename(1), debug.getfilename(1e9), debug.getfilename(file_of)");
// expect: ok "env/_trace.lua" nil nil "env/_trace.lua"
t("local f = nested_file() return f");
// expect: ok "env/_trace.lua"
t("local ok, e = pcall(debug.getfilename, [[x]]) return ok, e:match([[bad argument #1 to 'getinfo']])");
// expect: ok false "bad argument #1 to 'getinfo'"
luaexec("env/_bracket]dir.lua");
// expect: Executing env/_bracket]dir.lua
t("return bracket_file(), debug.getfilename(bracket_file)");
// expect: ok "env/_bracket]dir.lua" "env/_bracket]dir.lua"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
