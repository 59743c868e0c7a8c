#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: ctest's emulator for the
# windows preset, and the "sim" that the case runner starts.
#
#   tools/wine-run.sh PROGRAM.exe [ARGS...]
#
# One Wine prefix per checkout (WINEPREFIX, default build/windows/wine),
# made on first use; Wine's own chatter is off unless WINEDEBUG is set.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No desktop integration, no Mono or Gecko installers in the prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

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

exec wine "$@"
