// Host operations that answer null (the test build swaps a binding variable
// for a function that does): each crossing gives a defined result and the
// host goes on; bound back, everything works again.
// library: Vesk-Test
// banner:
// expect: Executing faults/host_null.cs.
_vesk_luacall("_vesk_test_dofile", "bridge/_fixture.lua");
new ScriptObject(NullTarget) { field = "f"; };
function seven() { return 7; }
function NullTarget::hello(%this) { return "ok"; }
$nullVar = "v";
// Each host operation in one line: the access layer's argument texts, a
// function call, an evaluation, a variable, a field and a method call.
function probe() {
    return _vesk_luacall("_vesk_test_argtexts") @ " | " @ _vesk_luacall("try", "return (ts.call('seven'))") @ " | " @
           _vesk_luacall("try", "return (ts.eval('return 1 + 2;'))") @ " | " @
           _vesk_luacall("try", "return (ts.getvar('nullVar'))") @ " | " @
           _vesk_luacall("try", "return (ts.getfield('NullTarget', 'field'))") @ " | " @
           _vesk_luacall("try", "return (ts.callobj('NullTarget', 'hello'))");
}
echo("bound: " @ probe());
// expect: bound: 5 0.5 text 0  | ok "7" | ok "3" | ok "v" | ok "f" | ok "ok"
%ops = "GrixCon__getReturnBuffer GrixStringStack__getArgBuffer GrixSim__findObject_name GrixCon__evaluate " @
       "GrixCon__getVariable GrixCon__executef GrixSimObject__getDataField";
for (%i = 0; %i < getWordCount(%ops); %i++) {
    %op = getWord(%ops, %i);
    _vesk_luacall("_vesk_test_nullhost", %op);
    echo(%op @ ": " @ probe());
    // expect-x: GrixCon__getReturnBuffer:  |  |  |  |  |\s
    // expect: GrixStringStack__getArgBuffer: (null) (null) (null) (null)  | ok "7" | ok "3" | ok "v" | ok "f" | ok "ok"
    // expect: GrixSim__findObject_name: 5 0.5 text 0  | ok "7" | ok "3" | ok "v" | error: "try:1: _vesk_ts.getfield: Object not found" | error: "try:1: Lua->TS call: Object not found"
    // expect: GrixCon__evaluate: 5 0.5 text 0  | ok "7" | ok "" | ok "v" | ok "f" | ok "ok"
    // expect: GrixCon__getVariable: 5 0.5 text 0  | ok "7" | ok "3" | ok "" | ok "f" | ok "ok"
    // expect: GrixCon__executef: 5 0.5 text 0  | ok "" | ok "3" | ok "v" | ok "f" | ok "ok"
    // expect: GrixSimObject__getDataField: 5 0.5 text 0  | ok "7" | ok "3" | ok "v" | ok "" | ok "ok"
    _vesk_luacall("_vesk_test_nullhost");
}
echo("bound again: " @ probe());
// expect: bound again: 5 0.5 text 0  | ok "7" | ok "3" | ok "v" | ok "f" | ok "ok"
// expect: Vesk: Unloading
// expect:   Vesk: Done Unloading
