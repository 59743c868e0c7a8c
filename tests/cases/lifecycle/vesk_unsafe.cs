// Vesk-Unsafe: the same sequence without the sandbox line, the three hooks
// bound (each call returns without an error line), and unload.
// library: Vesk-Unsafe
// banner:
// expect: Executing lifecycle/vesk_unsafe.cs.
echo("[" @ _vesk_luacall("_vesk_io_type", "not a file") @ "]");
// expect: []
echo("[" @ _vesk_luacall("_vesk_io_open", "lifecycle/vesk_unsafe.cs") @ "]");
// expect: []
echo("[" @ _vesk_luacall("_vesk_requiresecure", "string") @ "]");
// expect: []
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
