#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: ctest's emulator for the
# windows preset, and the "sim" that the case runner starts.
#
#   tools/wine-run.sh PROGRAM.exe [ARGS...]
#   tools/wine-run.sh --start    a Wine server that stays up, for a test run
#   tools/wine-run.sh --stop     ends it and every Wine process of the prefix
#
# One Wine prefix per checkout (WINEPREFIX, default build/windows/wine),
# made on first use; Wine's own chatter is off unless WINEDEBUG is set.
#
# Without --start, the server that the first program starts leaves as soon as
# no program runs, and a program that starts just then fails ("recvmsg:
# Connection reset by peer"); in a parallel ctest that happens now and then.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No desktop integration, no Mono or Gecko installers in the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

if [ "${1:-}" = "--stop" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    exit 0
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Tests start in parallel; one of them makes the prefix, the rest wait.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot --init >/dev/null 2>&1 </dev/null
        wineserver --wait
    fi
    flock -u 9
    exec 9>&-
fi

if [ "${1:-}" = "--start" ]; then
    # Signal 0 only asks: a server that runs already (an earlier --start) is kept.
    if wineserver -k0 2>/dev/null; then
        exit 0
    fi
    wineserver -p
    # Wine's own services start with the first program and live as long as
    # the server; started here, they hold no test's output open.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    exit 0
fi

exec wine "$@"
