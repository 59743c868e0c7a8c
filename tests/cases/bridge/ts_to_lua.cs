// TS calling Lua through _vesk_luacall: the arguments Lua gets, the result TS
// gets back for each kind of value, the two error lines of a failed call,
// and the bounds the host checks.
// library: Vesk-Test
// banner:
// expect: Executing bridge/ts_to_lua.cs.
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
function r(%kind) { echo(%kind @ " [" @ _vesk_luacall("ret", %kind) @ "]"); }

echo("-- arguments");
// expect: -- arguments
echo(_vesk_luacall("types"));
// expect-x: 0\s
echo(_vesk_luacall("types", 5, "", "x y", -0.5));
// expect: 4 string:5,string:,string:x y,string:-0.5
echo(_vesk_luacall("types", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18));
// expect: 18 string:1,string:2,string:3,string:4,string:5,string:6,string:7,string:8,string:9,string:10,string:11,string:12,string:13,string:14,string:15,string:16,string:17,string:18
_vesk_luacall("types", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19);
// expect: bridge/ts_to_lua.cs (18): _vesk_luacall: wrong number of arguments. Usage: LuaCall(name, ...) - Call Lua function and return result
_vesk_luacall();
// expect: bridge/ts_to_lua.cs (20): _vesk_luacall: wrong number of arguments. Usage: LuaCall(name, ...) - Call Lua function and return result

echo("-- results");
// expect: -- results
r("abc");
// expect: abc [abc]
r("none");
// expect: none []
r("nil");
// expect: nil []
r("true");
// expect: true []
r("num");
// expect: num [42]
r("frac");
// expect: frac [0.25]
r("table");
// expect: table []
r("func");
// expect: func []
r("several");
// expect: several [first]
echo("8191: " @ strLen(_vesk_luacall("ret", "s8191")));
// expect: 8191: 8191
echo("8192: " @ strLen(_vesk_luacall("ret", "s8192")));
// expect: 8192: 0
echo("zero byte: " @ strLen(_vesk_luacall("ret", "zero")) @ " " @ _vesk_luacall("ret", "zero"));
// expect: zero byte: 2 ab

echo("-- names that are no function");
// expect: -- names that are no function
echo("[" @ _vesk_luacall("nosuch") @ "]");
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: nosuch)
// expect: []
echo("[" @ _vesk_luacall("string.upper", "x") @ "]");
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: string.upper)
// expect: []
echo("[" @ _vesk_luacall("_VERSION") @ "]");
// expect-x: \x03Lua error: formatted: attempt to call a string value
// expect-x: \x03  (call: _VERSION)
// expect: []

echo("-- error values");
// expect: -- error values
// Whatever the value, the first line has a text: neither a metamethod nor
// a missing text reaches the printer.
_vesk_luacall("formatter", "none");
_vesk_luacall("raise", "text");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: plain
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "number");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: 12
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "nil");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a nil value)
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "bool");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a boolean value)
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "table");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "raises");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "loops");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "percent");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: 100% %s %d
// expect-x: \x03  (call: raise)

echo("-- formatters");
// expect: -- formatters
_vesk_luacall("formatter", "known");
_vesk_luacall("raise", "text");
// expect-x: \x03Lua error: formatted: plain
// expect-x: \x03  (call: raise)
_vesk_luacall("raise", "nil");
// expect-x: \x03Lua error: formatted: nil
// expect-x: \x03  (call: raise)
_vesk_luacall("formatter", "notfunction");
_vesk_luacall("raise", "text");
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: plain
// expect-x: \x03  (call: raise)
_vesk_luacall("formatter", "number");
_vesk_luacall("raise", "text");
// expect-x: \x03Lua error: 7
// expect-x: \x03  (call: raise)
_vesk_luacall("formatter", "table");
_vesk_luacall("raise", "text");
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
_vesk_luacall("formatter", "raises");
_vesk_luacall("raise", "text");
// expect-x: \x03Lua error: the formatter failed
// expect-x: \x03  (call: raise)
_vesk_luacall("formatter", "known");

echo("-- nesting");
// expect: -- nesting
function tsNest(%n) { return "T" @ %n @ "(" @ _vesk_luacall("nest", %n - 1) @ ")"; }
echo(_vesk_luacall("nest", 3));
// expect: L3(T3(L2(T2(L1(T1(bottom))))))
// A failure deep inside gives that level an empty result; the outer ones go on.
function tsNest(%n) { return "T" @ %n @ "(" @ _vesk_luacall(%n == 2 ? "nosuch" : "nest", %n - 1) @ ")"; }
echo(_vesk_luacall("nest", 3));
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: nosuch)
// expect: L3(T3(L2(T2())))
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
