// TS calling Lua through _vesk_luacall: the arguments Lua gets, the result TS
// gets back for each kind of value, the two error lines of a failed call,
// and the bounds the host checks.
// library: Vesk-Test
// banner:
// expect: Executing bridge/ts_to_lua.cs.
// expect: -- arguments
// expect-x: 0\s
// expect: 4 string:5,string:,string:x y,string:-0.5
// expect: 18 string:1,string:2,string:3,string:4,string:5,string:6,string:7,string:8,string:9,string:10,string:11,string:12,string:13,string:14,string:15,string:16,string:17,string:18
// expect: bridge/ts_to_lua.cs (89): _vesk_luacall: wrong number of arguments. Usage: LuaCall(name, ...) - Call Lua function and return result
// expect: bridge/ts_to_lua.cs (90): _vesk_luacall: wrong number of arguments. Usage: LuaCall(name, ...) - Call Lua function and return result
// expect: -- results
// expect: abc [abc]
// expect: none []
// expect: nil []
// expect: true []
// expect: num [42]
// expect: frac [0.25]
// expect: table []
// expect: func []
// expect: several [first]
// expect: 8191: 8191
// expect: 8192: 0
// expect: zero byte: 2 ab
// expect: -- names that are no function
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: nosuch)
// expect: []
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: string.upper)
// expect: []
// expect-x: \x03Lua error: formatted: attempt to call a string value
// expect-x: \x03  (call: _VERSION)
// expect: []
// expect: -- error values
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: plain
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: 12
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a nil value)
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a boolean value)
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: 100% %s %d
// expect-x: \x03  (call: raise)
// expect: -- formatters
// expect-x: \x03Lua error: formatted: plain
// expect-x: \x03  (call: raise)
// expect-x: \x03Lua error: formatted: nil
// expect-x: \x03  (call: raise)
// expect:   Lua error handler: _vesk_on_error not defined.
// expect-x: \x03Lua error: plain
// expect-x: \x03  (call: raise)
// expect-x: \x03Lua error: 7
// expect-x: \x03  (call: raise)
// expect-x: \x03Lua error: (error object is a table value)
// expect-x: \x03  (call: raise)
// expect-x: \x03Lua error: the formatter failed
// expect-x: \x03  (call: raise)
// expect: -- nesting
// expect: L3(T3(L2(T2(L1(T1(bottom))))))
// expect-x: \x03Lua error: formatted: attempt to call a nil value
// expect-x: \x03  (call: nosuch)
// expect: L3(T3(L2(T2())))
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
function r(%kind) { echo(%kind @ " [" @ _vesk_luacall("ret", %kind) @ "]"); }

echo("-- arguments");
echo(_vesk_luacall("types"));
echo(_vesk_luacall("types", 5, "", "x y", -0.5));
echo(_vesk_luacall("types", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18));
_vesk_luacall("types", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19);
_vesk_luacall();

echo("-- results");
r("abc");
r("none");
r("nil");
r("true");
r("num");
r("frac");
r("table");
r("func");
r("several");
echo("8191: " @ strLen(_vesk_luacall("ret", "s8191")));
echo("8192: " @ strLen(_vesk_luacall("ret", "s8192")));
echo("zero byte: " @ strLen(_vesk_luacall("ret", "zero")) @ " " @ _vesk_luacall("ret", "zero"));

echo("-- names that are no function");
echo("[" @ _vesk_luacall("nosuch") @ "]");
echo("[" @ _vesk_luacall("string.upper", "x") @ "]");
echo("[" @ _vesk_luacall("_VERSION") @ "]");

echo("-- error values");
// Whatever the value, the first line has a text: neither a metamethod nor
// a missing text reaches the printer.
_vesk_luacall("formatter", "none");
_vesk_luacall("raise", "text");
_vesk_luacall("raise", "number");
_vesk_luacall("raise", "nil");
_vesk_luacall("raise", "bool");
_vesk_luacall("raise", "table");
_vesk_luacall("raise", "raises");
_vesk_luacall("raise", "loops");
_vesk_luacall("raise", "percent");

echo("-- formatters");
_vesk_luacall("formatter", "known");
_vesk_luacall("raise", "text");
_vesk_luacall("raise", "nil");
_vesk_luacall("formatter", "notfunction");
_vesk_luacall("raise", "text");
_vesk_luacall("formatter", "number");
_vesk_luacall("raise", "text");
_vesk_luacall("formatter", "table");
_vesk_luacall("raise", "text");
_vesk_luacall("formatter", "raises");
_vesk_luacall("raise", "text");
_vesk_luacall("formatter", "known");

echo("-- nesting");
function tsNest(%n) { return "T" @ %n @ "(" @ _vesk_luacall("nest", %n - 1) @ ")"; }
echo(_vesk_luacall("nest", 3));
// A failure deep inside gives that level an empty result; the outer ones go on.
function tsNest(%n) { return "T" @ %n @ "(" @ _vesk_luacall(%n == 2 ? "nosuch" : "nest", %n - 1) @ ")"; }
echo(_vesk_luacall("nest", 3));
