#!/bin/sh
# grix-sim --watch: an add-on whose file changes is reloaded, and console
# lines are read meanwhile. Prints how long the reload took after the write
# (a figure, not a limit: the wait gives up only after 20 s).
#   watch.sh SIM LIBRARY GAME WORK
set -eu
sim=$1 lib=$2 game=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cp -R "$game" "$work/game"
mkfifo "$work/in"
"$sim" --game-dir "$work/game" --library "$lib" --eval '_vesk_execAddon("Watch_Me", "server");' --watch \
    <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/in"

# Waits until FILE holds TEXT; fails after 20 s.
wait_for() {
    i=0
    while ! grep -qF "$2" "$1"; do
        i=$((i + 1))
        if [ $i -gt 2000 ]; then
            echo "watch.sh: no '$2' in $1 after 20 s" >&2
            cat "$work/out" "$work/err" >&2
            kill "$pid" 2>/dev/null || true
            exit 1
        fi
        sleep 0.01
    done
}

wait_for "$work/err" "watching"
echo 'serverCmdWatchPing(0);' >&3
wait_for "$work/out" "Watch_Me v1 answers"
start=$(date +%s%N)
cat >"$work/game/Add-Ons/Watch_Me/server.lua" <<'LUA'
grix.serverCmd("WatchPing", function() print("Watch_Me v2 answers") end)
print("Watch_Me v2 loaded")
LUA
wait_for "$work/out" "Watch_Me v2 loaded"
stop=$(date +%s%N)
echo 'serverCmdWatchPing(0);' >&3
wait_for "$work/out" "Watch_Me v2 answers"
# A rename: the old name is unloaded, the new one is not enabled in the
# add-on list and stays unloaded; an enabled new folder is loaded.
mv "$work/game/Add-Ons/Watch_Me" "$work/game/Add-Ons/Watch_Me2"
wait_for "$work/out" "new add-on Watch_Me2"
echo '$AddOn__Watch_Me3 = 1;' >&3
cp -R "$work/game/Add-Ons/Watch_Me2" "$work/game/Add-Ons/Watch_Me3"
wait_for "$work/out" "Executing Add-Ons/Watch_Me3/server.lua"
echo 'quit();' >&3
exec 3>&-
wait "$pid"
cat "$work/out"
echo "watch.sh: reloaded $(( (stop - start) / 1000000 )) ms after the write"
