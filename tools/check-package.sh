#!/usr/bin/env bash
# Builds the release package of a preset and checks it as its user gets it:
# unpacked into a folder of its own, far from the build.
#
#   tools/check-package.sh linux      the tarball: checksums, libraries that
#                                     load their runtime from beside
#                                     themselves ($ORIGIN), grix-sim --check
#   tools/check-package.sh windows    the zip: checksums, grix-sim.exe --check
#                                     under Wine with the DLLs beside it
#
# Both: no shipped text links to a page the package does not hold.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-}
case $target in
    linux | windows) ;;
    *) echo "usage: tools/check-package.sh linux|windows" >&2; exit 2 ;;
esac
cd "$root"
cmake --build --preset "$target" --target package >/dev/null

fail() { echo "check-package $target: $*" >&2; exit 1; }

work=$(mktemp -d /tmp/vesk-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/Add-Ons"
if [ "$target" = linux ]; then
    archive=$(ls -t build/linux/Vesk-*-linux-x86_64.tar.gz | head -1)
    tar xzf "$archive" -C "$work"
else
    archive=$(ls -t build/windows/Vesk-*-win32.zip | head -1)
    mkdir "$work/Vesk"
    (cd "$work/Vesk" && cmake -E tar xf "$root/$archive")
fi
dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d ! -name game)
(cd "$dir" && sha256sum --quiet -c SHA256SUMS) || fail "checksums differ"

# A markdown link ("](page.md") left in a text file points at nothing.
if grep -rlE '\]\([^)]*\.md' --include='*.txt' "$dir"; then
    fail "text files above link to .md pages"
fi

if [ "$target" = linux ]; then
    for lib in libVesk.so libVesk-Unsafe.so; do
        runpath=$(readelf -d "$dir/$lib" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
        [ "$runpath" = '$ORIGIN' ] || fail "$lib: RUNPATH '$runpath', not \$ORIGIN"
        ldd "$dir/$lib" | grep -q 'not found' && fail "$lib: $(ldd "$dir/$lib" | grep 'not found')"
        if ldd "$dir/$lib" | grep -q libluajit; then
            ldd "$dir/$lib" | grep libluajit | grep -qF "$dir/" || fail "$lib: LuaJIT not taken from the package"
        fi
    done
    out=$("$dir/grix-sim" --game-dir "$work/game" --check 2>&1) || fail "grix-sim --check failed: $out"
else
    export WINEPREFIX=$root/build/windows/wine
    out=$(tools/wine-run.sh "$dir/grix-sim.exe" --game-dir "$work/game" --check 2>&1) ||
        fail "grix-sim.exe --check failed: $out"
fi
grep -q 'Vesk: Done Loading' <<<"$out" || fail "the packaged library did not load: $out"
echo "check-package $target: $(basename "$archive") ok"
