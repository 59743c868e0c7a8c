// The unsafe form binds the three hooks to the unrestricted functions (seen
// in the test build, which has that form): a file outside the game
// directory opens, io.type's answers, require's loaded modules.
// library: Vesk-Test
// banner:
// expect: Executing lifecycle/unsafe_hooks.cs.
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
echo(_vesk_luacall("try", "local f = _vesk_io_open('/proc/self/status') local t = _vesk_io_type(f) f:close() " @
                         "return t, _vesk_io_type(f), _vesk_io_type(42), _vesk_requiresecure('string') == string"));
// expect: ok "file" "closed file" nil true
echo(_vesk_luacall("try", "local f = _vesk_io_open('lifecycle/unsafe_hooks.cs') local l = f:read('*l') f:close() return l"));
// expect: ok "// The unsafe form binds the three hooks to the unrestricted functions (seen"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
