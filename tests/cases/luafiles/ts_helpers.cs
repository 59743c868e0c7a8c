// The library's TS helpers: _vesk_ReadEntireFile reads a file of a zipped
// add-on (nothing for a missing one); _vesk_set_var sets a global by name
// and refuses names TS cannot write.
// library: Vesk
// banner:
// expect: Executing luafiles/ts_helpers.cs.
echo(strLen(_vesk_ReadEntireFile("Add-Ons/Vesk_LuaFiles/two.txt")) @ " [" @ _vesk_ReadEntireFile("Add-Ons/Vesk_LuaFiles/nothing.txt") @ "]");
// expect: 13 []
echo("[" @ _vesk_set_var("Vesk::setVar", "a b") @ "] " @ $Vesk::setVar);
// expect: [] a b
_vesk_set_var("_under", 3);
echo($_under);
// expect: 3
_vesk_set_var("9lives", 1);
// expect: _vesk_set_var: invalid variable name 9lives
_vesk_set_var("$x", 1);
// expect: _vesk_set_var: invalid variable name $x
_vesk_set_var("", 1);
// expect-x: _vesk_set_var: invalid variable name\s
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
