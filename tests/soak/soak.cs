// Long use of the library (the test build, unsafe: it writes its own module
// files): files run with dofile and require, TS -> Lua -> TS crossings, and
// load/unload cycles. The state must not grow once the first round has made
// what stays (the require memo); run.sh judges the lines printed here and
// runs this under the sanitizers, whose leak check runs at exit.
//   $rounds: rounds of $files files each; $cycles: load/unload cycles;
//   $objects, $schedules, $hooks: what the grix rounds push through in all
function soakBack(%i) { return _vesk_luacall("soak_double", %i); }
function soakBare(%i) { %o = new ScriptObject() { v = %i; }; %o.delete(); }
function soakHooked(%x) { return %x; }

simLoadLibrary($lib);
_vesk_luacall("_vesk_test_dofile", "_soak.lua");
_vesk_luacall("soak_write", $files);
// Two rounds make what stays (the memo, the runtime's own tables grown to
// size); from then on the size after a full collection must hold still.
_vesk_luacall("soak_round", $files);
%second = _vesk_luacall("soak_round", $files);
%slots = _vesk_luacall("soak_registry");
%last = %second;
for (%r = 3; %r <= $rounds; %r++)
    %last = _vesk_luacall("soak_round", $files);
%grew = %last - %second;
%slotsGrew = _vesk_luacall("soak_registry") - %slots;
echo("soak: " @ $rounds @ " rounds of " @ $files @ " files, " @ $rounds * $files * 3 @ " crossings, " @
     "state " @ %second @ " KiB after the second, " @ %last @ " KiB after the last, registry " @ %slots @
     " entries after the second, " @ %slotsGrew @ " more after the last");
if (%grew > 64)
    echo("soak FAILED: the state grew by " @ %grew @ " KiB");
if (%slotsGrew != 0)
    echo("soak FAILED: the registry grew by " @ %slotsGrew @ " entries");

// The grix library in $grixRounds rounds: after two, what stays (the class
// tables, the hook package's records, the runtime's tables grown to size) is
// made; the rounds after must not grow the state.
%gr = $grixRounds;
_vesk_luacall("soak_grix", $objects / %gr, $schedules / %gr, $hooks / %gr);
%second = _vesk_luacall("soak_grix", $objects / %gr, $schedules / %gr, $hooks / %gr);
%slots = _vesk_luacall("soak_registry");
%last = %second;
for (%r = 3; %r <= %gr; %r++)
    %last = _vesk_luacall("soak_grix", $objects / %gr, $schedules / %gr, $hooks / %gr);
%grew = %last - %second;
%slotsGrew = _vesk_luacall("soak_registry") - %slots;
echo("soak: grix: " @ $objects @ " objects, " @ $schedules @ " schedules, " @ $hooks @ " hooks in " @ %gr @
     " rounds, state " @ %second @ " KiB after the second, " @ %last @ " KiB after the last, registry " @
     %slotsGrew @ " entries more");
if (%grew > 64 || %last $= "")
    echo("soak FAILED: the grix rounds grew the state by " @ %grew @ " KiB");
if (%slotsGrew != 0)
    echo("soak FAILED: the grix rounds grew the registry by " @ %slotsGrew @ " entries");
simUnloadLibrary();

// The whole library, many times over: every cycle must come up and work.
%ok = 0;
for (%c = 0; %c < $cycles; %c++) {
    if (simLoadLibrary($lib) && _vesk_luacall("tostring", "up") $= "up")
        %ok++;
    simUnloadLibrary();
}
echo("soak: " @ %ok @ " of " @ $cycles @ " load/unload cycles came up");
if (%ok != $cycles)
    echo("soak FAILED: a cycle did not come up");
echo("soak done");
