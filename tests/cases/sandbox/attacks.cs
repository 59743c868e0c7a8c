// What add-on code tries in order to leave the safe deliverable's sandbox:
// each attempt fails with a Lua error or a refusal, and the host goes on.
// library: Vesk
// banner:
// expect: Executing sandbox/attacks.cs.
luaeval("function print(s) _vesk_ts.echo(s) end");
luaexec("Add-Ons/Vesk_LuaFiles/check.lua");
// expect: Executing Add-Ons/Vesk_LuaFiles/check.lua
function t(%code) { luacall("t", %code); }

echo("-- compiled chunks are refused everywhere");
// expect: -- compiled chunks are refused everywhere
t("return loadstring(string.dump(function() return 1 end))");
// expect: ok nil "binary chunks are not allowed"
t("return loadstring(\"\\27Lua\\81\\0\")");
// expect: ok nil "binary chunks are not allowed"
t("return loadstring(function() return nil end)");
// expect: error: "loadstring: argument #1: code must be a string"
// Files are source text: one that starts as bytecode does is refused by name.
function syntaxError(%call) { t("local ok, e = pcall(" @ %call @ ") return ok, e:match([[^Add%-Ons/Vesk_LuaFiles/bytecode%.lua:1: (binary chunks are not allowed)$]])"); }
syntaxError("dofile, [[Add-Ons/Vesk_LuaFiles/bytecode.lua]]");
// expect: Executing Add-Ons/Vesk_LuaFiles/bytecode.lua
// expect: ok false "binary chunks are not allowed"
syntaxError("require, [[Add-Ons.Vesk_LuaFiles.bytecode]]");
// expect: Executing Add-Ons/Vesk_LuaFiles/bytecode.lua
// expect: ok false "binary chunks are not allowed"
t("local ok, e = pcall(_vesk_eval, string.char(27) .. [[LJ]]) return ok, e:match([[attempt to call local 'chunk']])");
// expect: ok false "attempt to call local 'chunk'"
t("return loadstring([[return 1 + 1]])()");
// expect: ok 2

echo("-- module() hands out no library that was taken away");
// expect: -- module() hands out no library that was taken away
t("module([[io]])");
// expect: error: "try:1: module: attempt to use disallowed module 'io'"
t("module([[os]])");
// expect: error: "try:1: module: attempt to use disallowed module 'os'"
t("module([[debug]])");
// expect: error: "try:1: module: attempt to use disallowed module 'debug'"
t("module([[package]])");
// expect: error: "try:1: module: attempt to use disallowed module 'package'"
t("module([[jit]])");
// expect: error: "try:1: module: attempt to use disallowed module 'jit'"
t("module([[ffi]])");
// expect: error: "try:1: module: attempt to use disallowed module 'ffi'"
t("module([[_vesk_ts]])");
// expect: error: "try:1: module: attempt to use disallowed module '_vesk_ts'"
t("module([[a..b]])");
// expect: error: "try:1: module: module name contains invalid character"
t("local f = loadstring([[module(\"vesk_mod\", package.seeall) value = 7 return _NAME, type(io.open)]]) return f()");
// expect: ok "vesk_mod" "function"
t("return vesk_mod.value, vesk_mod._NAME, rawget(vesk_mod, [[io]])");
// expect: ok 7 "vesk_mod" nil
t("return pcall(module, [[vesk_from_c]])");
// expect: ok true

echo("-- native modules of the runtime");
// expect: -- native modules of the runtime
t("return require([[ffi]])");
// expect: error: "require: attempt to require disallowed module 'ffi'"
t("return require([[string.buffer]])");
// expect: error: "require: attempt to require disallowed module 'string.buffer'"
t("return require([[jit]])");
// expect: error: "require: attempt to require disallowed module 'jit'"
t("return require([[jit.util]])");
// expect: error: "require: attempt to require disallowed module 'jit.util'"
t("return require([[jit.profile]])");
// expect: error: "require: attempt to require disallowed module 'jit.profile'"
// The names of libraries that stand as globals give the sandbox's own
// tables, never the ones it took away.
t("local m = require([[io]]) return m == io, m.open == io.open, m.popen, m.stdout");
// expect: ok true true nil nil
t("local m = require([[os]]) return m == os, m.time == os.time, m.execute, m.getenv");
// expect: ok true true nil nil
t("local m = require([[debug]]) return m == debug, m.getinfo == debug.getinfo, m.sethook, m.getregistry");
// expect: ok true true nil nil
t("local m = require([[package]]) return m == package, m.seeall == package.seeall, m.loaded");
// expect: ok true true nil
// Only through require: the guarded loader still refuses them.
t("local ok, e = pcall(_vesk_requiresecure, [[debug]]) return ok, e:match([[require: .*]])");
// expect: ok false "require: attempt to require disallowed module 'debug'"
t("return require([[_vesk_ts]])");
// expect: error: "require: attempt to require disallowed module '_vesk_ts'"
t("return require([[string]]) == string");
// expect: ok true

echo("-- stack frames give no functions");
// expect: -- stack frames give no functions
t("local frames, funcs = require([[Add-Ons.Vesk_LuaFiles.steal]]) return frames > 3, funcs");
// expect: Executing Add-Ons/Vesk_LuaFiles/steal.lua
// expect: ok true 0
t("return debug.getinfo(1).func, debug.getinfo(1, [[f]]).func, debug.getinfo(1, [[Sl]]).currentline");
// expect: ok nil nil 1
t("return debug.getinfo(print).func, debug.getinfo(print, [[S]]).what");
// expect: ok nil "Lua"
t("return debug.getinfo(1, [[>S]])");
// expect: error: "debug.getinfo: invalid option '>S'"
t("local seen table.sort({2, 1}, function(a, b) seen = debug.getinfo(2, [[fn]]) return a < b end) return seen.func, seen.name");
// expect: ok nil "sort"
t("local co = coroutine.create(function() coroutine.yield() end) coroutine.resume(co) local i = debug.getinfo(co, 1, [[fS]]) return i.func, i.what");
// expect: ok nil "Lua"
t("return debug.traceback([[tb]], 1):match([[^tb\nstack traceback:]]) ~= nil");
// expect: ok true

echo("-- poisoned string functions do not change the path check");
// expect: -- poisoned string functions do not change the path check
t("local saved, gsub = string.find, string.gsub " @
  "string.find, string.gsub = function() return nil end, function() return [[Add-Ons/x.txt]], 0 end " @
  "local r = {io.open([[Add-Ons/../../../etc/hostname]])} " @
  "string.find, string.gsub = saved, gsub return unpack(r)");
// expect: ok nil "Filename 'Add-Ons/../../../etc/hostname' contains invalid sequence" "Add-Ons/../../../etc/hostname"
t("local saved = _vesk_io_open _vesk_io_open = function() return [[fake]] end " @
  "local r = {io.open([[Add-Ons/x.txt]])} _vesk_io_open = saved return r[1], r[2]");
// expect: ok nil "Add-Ons/x.txt: No such file or directory"
t("return (pcall(setmetatable, [[]], {}))");
// expect: ok false
t("return getmetatable(_vesk_ts), getmetatable(string), getmetatable(io.open([[Add-Ons/Vesk_LuaFiles/two.txt]])) ~= nil");
// expect: ok nil nil true
// The metatables the runtime shares are locked: strings', file handles'.
t("local f = io.open([[Add-Ons/Support_LegacyDoors/description.txt]]) local r = {getmetatable([[]]), getmetatable(f), io.type(f), ([[x]]):rep(2), f:read([[*l]]) ~= nil} f:close() return unpack(r)");
// expect: ok false false "file" "xx" true
t("setmetatable(string, {__index = function(t, k) return k end}) local v = string.nothing setmetatable(string, nil) return v");
// expect: ok "nothing"

echo("-- odd error values");
// expect: -- odd error values
t("return pcall(error)");
// expect: ok false nil
t("return pcall(error, nil)");
// expect: ok false nil
t("return select([[#]], pcall(error, {}))");
// expect: ok 2
t("local ok, e = pcall(error, setmetatable({}, {__tostring = function() while true do end end})) return ok, type(e)");
// expect: ok false "table"
// Through the bridge: the trace of each starts at the native handler.
t("odd = {nil, true, 42, setmetatable({}, {__tostring = function() while true do end end})} " @
  "function raise(i) error(odd[tonumber(i)], 0) end");
// expect: ok
luacall("raise", 1);
// expect-x: \x03Lua error: error value is a nil, not a string
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: raise)
luacall("raise", 2);
// expect-x: \x03Lua error: error value is a boolean, not a string
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: raise)
luacall("raise", 3);
// expect-x: \x03Lua error: 42
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: raise)
luacall("raise", 4);
// expect-x: \x03Lua error: error value is a table, not a string
// expect: [C]: in function 'nil'
// expect: [C]: in function 'error'
// expect: try:1: in function 'nil'
// expect-x: \x03  (call: raise)
t("return pcall(pcall)");
// expect: ok false "bad argument #1 to '?' (value expected)"
t("return xpcall(error, function(e) return [[handled ]] .. tostring(e) end)");
// expect: ok false "handled nil"

echo("-- deep recursion and huge strings");
// expect: -- deep recursion and huge strings
t("local function f() return 1 + f() end local ok = pcall(f) return ok");
// expect: ok false
t("local n = 0 local function f() n = n + 1 coroutine.wrap(f)() end local ok = pcall(f) return ok, n <= 101");
// expect: ok false true
t("local t = setmetatable({}, {__index = function(t, k) return t[k] end}) return (pcall(function() return t.x end))");
// expect: ok false
t("local s = string.rep([[x]], 2^40) return s");
// expect: error: "try:1: string.rep: result of 1099511627776 bytes is longer than 268435456"
t("local s = ([[ab]]):rep(1e8, [[,]]) return s");
// expect: error: "try:1: string.rep: result of 299999999 bytes is longer than 268435456"
// A count or a string given as text is coerced as the function coerces it.
t("local s = string.rep([[x]], [[300000000]]) return s");
// expect: error: "try:1: string.rep: result of 300000000 bytes is longer than 268435456"
t("local s = string.rep(12, [[3e8]]) return s");
// expect: error: "try:1: string.rep: result of 600000000 bytes is longer than 268435456"
t("return #string.rep([[ab]], 3), #string.rep([[x]], 1000), string.rep([[x]], -1)");
// expect: ok 6 1000 ""
// PUC Lua's matcher nests once per such item, without a limit; both
// runtimes refuse a pattern of 200 or more.
t("local a = string.find(([[a]]):rep(1e7), ([[a?]]):rep(1e7)) return a");
// expect: error: "try:1: pattern too complex"
t("local a = ([[b]]):match(([[a?]]):rep(200)) return a");
// expect: error: "try:1: pattern too complex"
t("local a = ([[b]]):gsub(([[(a)]]):rep(100), [[]]) return a");
// expect: error: "try:1: pattern too complex"
t("local f = ([[b]]):gmatch(([[a*]]):rep(250)) return f");
// expect: error: "try:1: pattern too complex"
t("return string.find(([[a]]):rep(199), [[^]] .. ([[a?]]):rep(199) .. [[$]]), select(2, ([[x]]):rep(200):gsub([[x]], [[y]])), string.find(([[a?]]):rep(300), ([[a?]]):rep(300), 1, true)");
// expect: ok 1 200 1 600
echo("-- still running");
// expect: -- still running
t("return 1 + 1");
// expect: ok 2
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
