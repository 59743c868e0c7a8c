#!/usr/bin/env bash
# Soak and fault-injection runs of the test build of the library in grix-sim.
#
#   tests/soak/run.sh [--long] BUILD_DIR
#
# Short form (inside ./test): 4 rounds of 50 files, 20 load/unload cycles.
# Long form (./test --soak): 40 rounds of 500 files, 300 cycles, and the
# allocator failing once at every N of start-up, one process per N.
# BUILD_DIR holds bin/grix-sim and bin/libVesk-Test.so (linux-asan for the
# leak check at exit). Exits non-zero on any failure.
set -uo pipefail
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
else
    rounds=4 files=50 cycles=20
fi
log=$game/soak.log
"$sim" --game-dir "$game" --eval "\$lib=\"$lib\"; \$rounds=$rounds; \$files=$files; \$cycles=$cycles;" \
    --exec soak.cs >"$log" 2>&1
rc=$?
grep '^soak' "$log"
if [ $rc -ne 0 ] || grep -Eq "$report|soak FAILED" "$log" || ! grep -q '^soak done$' "$log"; then
    echo "soak failed (exit $rc):"
    grep -Ev '^(Vesk: |  Vesk: |  Executed )' "$log" | tail -n 40
    status=1
fi

if [ $long -eq 1 ]; then
    total=$("$sim" --game-dir "$game" --eval "\$lib=\"$lib\";" --exec fault_count.cs 2>&1 |
        sed -n 's/^allocations //p')
    if [ -z "$total" ]; then
        echo "fault injection: no allocation count"
        exit 1
    fi
    # One process per N: a fault that reaches the runtime's panic ends the
    # process, and the next N must not depend on what that one left.
    export sim lib game report
    bad=$(seq 1 "$total" | xargs -P "$(nproc)" -I{} sh -c '
        out=$("$sim" --game-dir "$game" --eval "\$lib=\"$lib\"; \$n={};" --exec fault_one.cs 2>&1)
        case "$out" in *"host alive "*) ;; *) echo {}; exit 0 ;; esac
        if printf "%s" "$out" | grep -Eq "$report|loaded but not working"; then echo {}; fi' | sort -n)
    nbad=$(printf '%s' "$bad" | grep -c . || true)
    echo "fault injection: $total allocations of start-up, each refused once: $nbad loads ended the host or went wrong"
    if [ "$nbad" -gt 0 ]; then
        # Ranges, so that the places in start-up can be told apart.
        printf '%s\n' "$bad" | awk 'NR==1{s=p=$1;next} $1==p+1{p=$1;next} {print "  N " s "-" p; s=p=$1} END{print "  N " s "-" p}'
        status=1
    fi
fi
exit $status
