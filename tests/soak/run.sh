#!/usr/bin/env bash
# Soak and fault-injection runs of the test build of the library in grix-sim.
#
#   tests/soak/run.sh [--long] BUILD_DIR
#
# Short form (inside ./test): 4 rounds of 50 files, 20 load/unload cycles,
# 2,000 objects, 1,000 schedules and 100 hooks in 4 grix rounds, 25 add-ons
# loaded in 5 passes in each of 2 loads of the library, 50 reloads of one
# add-on, 4 rounds of 200 calls with raising and calling finalisers and 300
# random nestings of C boundaries, every allocation of a nested TS -> Lua call
# refused in turn, and every 16th N of start-up (SOAK_FAULT_STEP) refused.
# Long form (./test --soak): 40 rounds of 500 files, 300 cycles, 1,000,000
# objects, 100,000 schedules and 1,000 hooks in 10 grix rounds, 97 add-ons in
# 20 passes in each of 20 loads, 5,000 reloads, 50 finaliser rounds and 5,000
# nestings, the same call faults and the allocator failing once at every N of
# start-up; one process per N.
# BUILD_DIR holds bin/grix-sim and bin/libVesk-Test.so (linux-asan for the
# leak check at exit). Exits non-zero on any failure.
set -uo pipefail
SECONDS=0
long=0
if [ "${1:-}" = "--long" ]; then
    long=1
    shift
fi
bin=$(cd "${1:?build directory}" && pwd)/bin
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
sim=$bin/grix-sim
lib=$bin/libVesk-Test.so
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp "$here"/*.cs "$here"/*.lua "$game"/
mkdir "$game/soakmods"
report='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error: |PANIC'
status=0

if [ $long -eq 1 ]; then
    rounds=40 files=500 cycles=300
    objects=1000000 schedules=100000 hooks=1000 grixRounds=10
    groups=8 loads=20 passes=20 reloads=5000
    finRounds=50 nests=5000
else
    rounds=4 files=50 cycles=20
    objects=2000 schedules=1000 hooks=100 grixRounds=4
    groups=2 loads=2 passes=5 reloads=50
    finRounds=4 nests=300
fi
started=$SECONDS
log=$game/soak.log
"$sim" --game-dir "$game" --eval "\$lib=\"$lib\"; \$rounds=$rounds; \$files=$files; \$cycles=$cycles; \$objects=$objects; \$schedules=$schedules; \$hooks=$hooks; \$grixRounds=$grixRounds;" \
    --exec soak.cs >"$log" 2>&1
rc=$?
grep '^soak' "$log"
if [ $rc -ne 0 ] || grep -Eq "$report|soak FAILED|Lua error" "$log" || ! grep -q '^soak done$' "$log"; then
    echo "soak failed (exit $rc):"
    grep -Ev '^(Vesk: |  Vesk: |  Executed )' "$log" | tail -n 40
    status=1
fi
echo "soak: $((SECONDS - started)) s"

# Finalisers that raise and call back while calls cross both ways, then C
# boundaries nested in random orders (finalisers.cs), on the process's main
# thread: the only Lua errors allowed are the finalisers' own and the limits'.
started=$SECONDS
flog=$game/finalisers.log
"$sim" --main-thread --game-dir "$game" --eval "\$lib=\"$lib\"; \$rounds=$finRounds; \$nests=$nests;" \
    --exec finalisers.cs >"$flog" 2>&1
rc=$?
grep -a '^soak' "$flog"
strays=$(grep -a '^.\?Lua error: ' "$flog" |
    grep -avc -e 'Lua error: finaliser raised$' -e 'Lua error: C stack overflow$' -e 'stack overflow$' || true)
echo "soak: finalisers: $(grep -ac '^.\?Lua error: ' "$flog" || true) Lua error lines, $strays of them neither a finaliser's nor a limit's; $((SECONDS - started)) s"
if [ $rc -ne 0 ] || grep -Eq "$report|soak FAILED" "$flog" || ! grep -q '^soak finalisers done$' "$flog" ||
   [ "$strays" != 0 ]; then
    echo "finaliser soak failed (exit $rc):"
    { grep -a -E "$report|soak FAILED" "$flog"
      grep -a -A3 '^.\?Lua error: ' "$flog" | grep -av -e 'finaliser raised$' -e 'C stack overflow$'
      tail -n 20 "$flog"; } | cut -c1-400 | head -n 60
    status=1
fi

# Add-on loading (addons.cs), in a game directory of its own: the loaders
# pass after pass over add-ons of every kind, across loads of the library.
# The Lua error lines must be exactly the failing add-ons' own, as many as
# the script says its passes make.
started=$SECONDS
agame=$game/addons
mkdir "$agame"
cp "$here/addons.cs" "$here/_addons.lua" "$agame"/
alog=$game/addons.log
"$sim" --game-dir "$agame" --eval "\$lib=\"$lib\"; \$groups=$groups; \$cycles=$loads; \$passes=$passes;" \
    --exec addons.cs >"$alog" 2>&1
rc=$?
grep '^soak' "$alog"
want=$(sed -n 's/^soak: add-ons: Lua errors expected //p' "$alog")
got=$(grep -ac '^.\?Lua error: ' "$alog" || true)
strays=$(grep -a '^.\?Lua error: ' "$alog" | grep -avc 'Lua error: SA_[0-9]*[de]_LuaErr\(Cs\)\? fails on purpose$' || true)
echo "soak: add-ons: $got Lua error lines, $strays of them not a failing add-on's; $((SECONDS - started)) s"
if [ $rc -ne 0 ] || grep -Eq "$report|soak FAILED" "$alog" || ! grep -q '^soak add-ons done$' "$alog" ||
   [ -z "$want" ] || [ "$got" != "$want" ] || [ "$strays" != 0 ]; then
    echo "add-on soak failed (exit $rc):"
    { grep -a -E "$report|soak FAILED" "$alog"
      grep -a -A4 '^.\?Lua error: ' "$alog" | grep -av -e 'fails on purpose$' -e '^\[C\]' -e '^Add-Ons/' -e '(call: _vesk_exec)'
      tail -n 20 "$alog"; } | cut -c1-400 | head -n 80
    status=1
fi

# One add-on reloaded round after round (reload.cs), in a game directory of
# its own: only the new version's handlers run, and the state holds still.
started=$SECONDS
rgame=$game/reload
mkdir "$rgame"
cp "$here/reload.cs" "$here/_reload.lua" "$rgame"/
rlog=$game/reload.log
"$sim" --game-dir "$rgame" --eval "\$lib=\"$lib\"; \$reloads=$reloads;" --exec reload.cs >"$rlog" 2>&1
rc=$?
grep '^soak' "$rlog"
echo "soak: reload: $((SECONDS - started)) s"
if [ $rc -ne 0 ] || grep -Eq "$report|soak FAILED|Lua error" "$rlog" || ! grep -q '^soak reload done$' "$rlog"; then
    echo "reload soak failed (exit $rc):"
    grep -Ev '^(Vesk: |  Vesk: |  Executed |Executing |Reloading |  removed: |  added: )' "$rlog" | tail -n 40
    status=1
fi

# Prints the Ns (one a line, in order) whose process went wrong: $1 the
# script, $2 the highest N, $3 the step between Ns, $4 a shell check of the
# output in $out that prints the N when it is wrong. One process per N: a
# fault that reaches the runtime's panic ends the process, and the next N
# must not depend on what that one left.
fault_loop() {
    export sim lib game report
    seq 1 "$3" "$2" | xargs -P "$(nproc)" -I{} sh -c '
        n={}
        out=$("$sim" --game-dir "$game" --eval "\$lib=\"$lib\"; \$n=$n;" --exec '"$1"' 2>&1)
        case "$out" in *"host alive"*) ;; *) echo $n; exit 0 ;; esac
        if printf "%s" "$out" | grep -Eq "$report"; then echo $n; exit 0; fi
        '"$4" | sort -n
}

# Ranges of the Ns on stdin, so that the places can be told apart.
ranges() {
    awk 'NR==1{s=p=$1;next} $1==p+1{p=$1;next} {print "  N " s "-" p; s=p=$1} END{if (NR) print "  N " s "-" p}'
}

# Allocation counts printed by a script run with $n = 0 (or nothing).
count_of() {
    "$sim" --game-dir "$game" --eval "\$lib=\"$lib\"; \$n=0;" --exec "$1" 2>&1 | sed -n 's/^allocations //p'
}

# A TS -> Lua call with a nested one inside it, every allocation of it
# refused in turn (and a few past its end): the call failed with "not enough
# memory" and the name of the call that failed, and is whole only past its
# last allocation (a whole call before that means the refusal did not
# happen); the next call works.
calls=$(count_of fault_call.cs)
if [ -z "$calls" ]; then
    echo "call faults: no allocation count"
    exit 1
fi
export calls
bad=$(fault_loop fault_call.cs $((calls + 2)) 1 '
    lines=$(printf "%s\n" "$out" | grep -a "Lua error: ")
    if printf "%s" "$out" | grep -q "did not work"; then echo $n
    elif printf "%s" "$out" | grep -q "^call: whole"; then [ -z "$lines" ] && [ $n -gt $calls ] || echo $n
    elif [ -z "$lines" ] || printf "%s\n" "$lines" | grep -qv "Lua error: not enough memory$" ||
         ! printf "%s" "$out" | grep -Eq "^.?  \(call: fault_(outer|inner)\)$"; then echo $n
    fi')
nbad=$(printf '%s' "$bad" | grep -c . || true)
echo "call faults: $calls allocations of a nested call, each refused once: $nbad went wrong"
if [ "$nbad" -gt 0 ]; then
    printf '%s\n' "$bad" | ranges
    status=1
fi

# A hook, a schedule and a command with every allocation of their run
# refused in turn (and two past its end): every error line reads "not enough
# memory" and names the entry that failed, and the handler's result is whole
# only past the last allocation; the next one works. A failure with no line at all goes wrong too: the
# handler's protected call drops the handler's own errors, but passes a
# refused allocation on to be printed.
for event in hook schedule command; do
    count=$(count_of fault_$event.cs)
    if [ -z "$count" ]; then
        echo "$event faults: no allocation count"
        exit 1
    fi
    export count
    bad=$(fault_loop fault_$event.cs $((count + 2)) 1 '
        lines=$(printf "%s\n" "$out" | grep -a "Lua error: ")
        if printf "%s" "$out" | grep -q "did not work"; then echo $n
        elif printf "%s" "$out" | grep -q ": whole$"; then [ -z "$lines" ] && [ $n -gt $count ] || echo $n
        elif [ -z "$lines" ] || printf "%s\n" "$lines" | grep -qv "Lua error: not enough memory$" ||
             ! printf "%s" "$out" | grep -Eq "^.?  \(call: _vesk_(process_hook|schedule_callback|process_cmd)\)$"; then
            echo $n
        fi')
    nbad=$(printf '%s' "$bad" | grep -c . || true)
    echo "$event faults: $count allocations, each refused once: $nbad went wrong"
    if [ "$nbad" -gt 0 ]; then
        printf '%s\n' "$bad" | ranges
        status=1
    fi
done

# Start-up with every Nth allocation refused: all of them with --long, a
# sample otherwise. Nearly every refusal fails the load (a few land where a
# script tolerates it, and the count moves by a few between runs), so most
# loads of the sample completing means the refusal did not happen.
total=$(count_of fault_count.cs)
if [ -z "$total" ]; then
    echo "start-up faults: no allocation count"
    exit 1
fi
step=1
[ $long -eq 1 ] || step=${SOAK_FAULT_STEP:-16}
bad=$(fault_loop fault_one.cs "$total" "$step" '
    if printf "%s" "$out" | grep -q "loaded but not working"; then echo $n
    elif printf "%s" "$out" | grep -q "host alive 1"; then echo "loaded $n"; fi')
loaded=$(printf '%s\n' "$bad" | grep -c '^loaded' || true)
bad=$(printf '%s\n' "$bad" | grep -v '^loaded' || true)
nbad=$(printf '%s' "$bad" | grep -c . || true)
sampled=$(seq 1 "$step" "$total" | wc -l)
which="each"
[ "$step" -eq 1 ] || which="every ${step}th"
echo "start-up faults: $total allocations, $which refused once: $nbad loads ended the host or went wrong," \
     "$loaded of $sampled loaded all the same"
if [ "$nbad" -gt 0 ]; then
    printf '%s\n' "$bad" | ranges
    status=1
fi
if [ $((loaded * 2)) -gt "$sampled" ]; then
    echo "start-up faults: most loads completed: the refusal did not happen"
    status=1
fi
echo "soak and faults: $SECONDS s"
exit $status
