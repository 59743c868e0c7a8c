// What the sandbox leaves: the standard globals off the list are gone, the
// reduced package, debug and os, and the module checks of require.
// library: Vesk
// banner:
// expect: Executing sandbox/globals.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }
t("local gone = {} for _, n in ipairs({[[load]], [[loadfile]], [[getfenv]], [[setfenv]], [[collectgarbage]], " @
  "[[gcinfo]], [[newproxy]], [[jit]], [[ffi]]}) do gone[#gone + 1] = n .. [[=]] .. type(rawget(_G, n)) end " @
  "return table.concat(gone, [[ ]])");
// expect: ok "load=nil loadfile=nil getfenv=nil setfenv=nil collectgarbage=nil gcinfo=nil newproxy=nil jit=nil ffi=nil"
t("local kept = {} for _, n in ipairs({[[_G]], [[_vesk_ts]], [[string]], [[table]], [[math]], [[coroutine]], " @
  "[[next]], [[unpack]], [[select]], [[assert]], [[xpcall]], [[tonumber]], [[rawequal]], [[rawset]], [[module]], " @
  "[[_VERSION]], [[_vesk_io_open]], [[_vesk_io_type]], [[_vesk_requiresecure]]}) do " @
  "kept[#kept + 1] = type(rawget(_G, n)) end return table.concat(kept, [[ ]])");
// expect: ok "table table table table table table function function function function function function function function function string function function function"
function keys(%table) {
    t("local k = {} for n in pairs(" @ %table @ ") do k[#k + 1] = n end table.sort(k) return table.concat(k, [[ ]])");
}
keys("package");
// expect: ok "config seeall"
keys("debug");
// expect: ok "getfilename getinfo traceback"
keys("os");
// expect: ok "clock time"
t("return package.seeall == module and 0 or type(package.seeall)");
// expect: ok "function"
echo("-- require");
// expect: -- require
t("return require([[string]]) == string, require([[math]]) == math");
// expect: ok true true
t("return _vesk_requiresecure([[table]]) == table");
// expect: ok true
// The module folder of the environment is searched, and the standard loader
// still tries it for native modules, with the platform's separator.
t("local ok, e = pcall(require, [[IO]]) local sep = package.config:sub(1, 1) return ok, " @
  "e:match([[module 'IO' not found:]]), e:match([[no file 'modules/lualib/IO%.lua']]), " @
  "e:find([[no file 'modules]] .. sep .. [[lualib]] .. sep .. [[IO.]] .. (sep == [[/]] and [[so]] or [[dll]]) .. [[']], 1, true) ~= nil");
// expect: ok false "module 'IO' not found:" "no file 'modules/lualib/IO.lua'" true
t("return require([[a..b]])");
// expect: error: "require: package name contains invalid character"
t("return require([[.a]])");
// expect: error: "require: package name contains invalid character"
t("return require([[a.]])");
// expect: error: "require: package name contains invalid character"
t("return require([[a/b]])");
// expect: error: "require: package name contains invalid character"
t("return require([[a b]])");
// expect: error: "require: package name contains invalid character"
t("return require({})");
// expect: error: "require: argument #1: module name must be a string"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
