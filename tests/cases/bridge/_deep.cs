// Recursion from Lua into TS into Lua with no end of its own: whichever stack
// runs out first (TS's call depth or Lua's C call depth) ends it with an
// error, and the host goes on (the ctest bridge/deep-recursion).
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
function tsDeep(%n) { return _vesk_luacall("deep", %n); }
_vesk_luacall("deep", 0);
