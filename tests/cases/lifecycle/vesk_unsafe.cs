// Vesk-Unsafe: the same sequence without the sandbox line; the three hooks
// are the unrestricted functions; unload and a later direct call.
// library: Vesk-Unsafe
// expect: Vesk: Loading
// expect:   Executed vesk-env.lua
// expect:   Executed vesk-env.cs
// expect:   Executed libts.lua
// expect:   Executed libts-support.cs
// expect:   Executed libgrix.lua
// expect:   Executed libgrix-types.lua
// expect:   Executed libgrix-support.cs
// expect:   Executed loadaddons.cs
// expect:   Vesk: Done Loading
// expect: Executing lifecycle/vesk_unsafe.cs.
// expect: ok true true true
// expect: ok "// Vesk-Unsafe: the same sequence without the sandbox line; the three hooks"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
// expect: []
_vesk_luacall("dofile", "bridge/_fixture.lua");
echo(_vesk_luacall("try", "return _vesk_io_open == io.open, _vesk_io_type == io.type, _vesk_requiresecure == require"));
echo(_vesk_luacall("try", "local f = _vesk_io_open('lifecycle/vesk_unsafe.cs') local l = f:read('*l') f:close() return l"));
simUnloadLibrary();
echo("[" @ _vesk_luacall("try", "return 1") @ "]");
