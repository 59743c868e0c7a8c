// Without the host printer (row 0) the load fails at its first step and
// neither the load nor the unload prints a line.
// library: Vesk
// args: --break-signature 0
// stderr: refused to attach
// expect: Executing lifecycle/broken_printer.cs.
echo("still running, " @ isFunction("_vesk_luacall"));
// expect: still running, 0
