#!/usr/bin/env bash
# Cross-builds the dependencies of the windows preset from Debian's source
# packages, once, into a prefix that build/windows-deps points at:
#
#   lua5.1/   lua51.dll (PUC Lua 5.1), its import library, headers, lua5.1.pc
#   lib/, include/   minizip (from zlib's source package, against Debian's
#                    MinGW zlib) and GoogleTest/GoogleMock (/usr/src/googletest)
#
# LuaJIT's lua51.dll is tools/luajit.sh's (from Debian 13's source).
#
# The prefix lives in a cache folder (VESK_DEPS_CACHE, default
# ~/.cache/vesk/windows-deps) so that a fresh clone on the same machine finds it
# built. Each piece is rebuilt only when this script, the toolchain file or its
# source version changed. The source packages come through apt-get source with
# deb-src entries derived from the machine's own Debian entries, in a private
# apt state folder: nothing of the system's apt setup is changed.
#
#   tools/windows-deps.sh [--print-prefix]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${VESK_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-$root/build}/.cache}/vesk/windows-deps}
prefix=$cache/prefix
triplet=i686-w64-mingw32
jobs=${VESK_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "${1:-}" = "--print-prefix" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache" "$prefix" "$root/build"
exec 8>"$cache/lock"
flock 8  # two builds on one machine share the cache

# A change to how anything is built rebuilds everything.
recipe=$(cat "${BASH_SOURCE[0]}" "$root/cmake/toolchain-mingw-i686.cmake" | sha256sum | cut -c1-16)

log() { echo "windows-deps: $*" >&2; }

# ---- source packages --------------------------------------------------------

apt_dir=$cache/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
          -o Debug::NoLocking=1 -o APT::Get::AllowUnauthenticated=false)
[ "$(id -u)" -eq 0 ] && apt_opts+=(-o APT::Sandbox::User=root)
apt_ready=

# The machine's "deb" entries, turned into "deb-src" ones.
apt_prepare() {
    [ -n "$apt_ready" ] && return 0
    rm -rf "$apt_dir/sources.list.d"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local f n=0
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/src$((n++)).list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/src$((n++)).sources"
    done
    log "reading the source package indices"
    apt-get "${apt_opts[@]}" update >"$apt_dir/update.log" 2>&1 || {
        cat "$apt_dir/update.log" >&2
        return 1
    }
    apt_ready=1
}

# fetch PACKAGE: unpacks the newest version that can be fetched into
# $cache/src/PACKAGE/tree and sets $version. A version whose files the archive
# no longer serves is skipped.
version=
fetch() {
    local pkg=$1 dir=$cache/src/$1 v
    if [ -f "$dir/.version" ]; then
        version=$(cat "$dir/.version")
        return 0
    fi
    apt_prepare
    local versions
    versions=$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -urV)
    rm -rf "$dir"
    mkdir -p "$dir"
    for v in $versions; do
        if (cd "$dir" && apt-get "${apt_opts[@]}" source "$pkg=$v" >fetch.log 2>&1); then
            # The unpacked tree is the one folder apt-get source made.
            local tree
            tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
            mv "$tree" "$dir/tree"
            echo "$v" >"$dir/.version"
            version=$v
            return 0
        fi
        log "$pkg $v could not be fetched, trying an older version"
    done
    cat "$dir/fetch.log" >&2 || true
    log "no source of $pkg could be fetched"
    return 1
}

# done_key NAME KEY: true when NAME was built with KEY.
is_built() { [ "$(cat "$prefix/.built-$1" 2>/dev/null)" = "$2" ]; }
mark_built() { echo "$2" >"$prefix/.built-$1"; }

work=$cache/work

# ---- PUC Lua 5.1 --------------------------------------------------------------

build_lua51() {
    local v key out=$prefix/lua5.1 src
    fetch lua5.1
    v=$version
    key="$recipe $v"
    is_built lua5.1 "$key" && return 0
    log "Lua 5.1 $v"
    rm -rf "$work/lua5.1" "$out"
    mkdir -p "$work/lua5.1" "$out/bin" "$out/lib/pkgconfig" "$out/include/lua5.1"
    src=$cache/src/lua5.1/tree/src
    local objs=() f o
    for f in "$src"/*.c; do
        case ${f##*/} in lua.c | luac.c | print.c) continue ;; esac
        o=$work/lua5.1/$(basename "$f" .c).o
        $triplet-gcc -O2 -DLUA_BUILD_AS_DLL -c "$f" -o "$o" &
        objs+=("$o")
        # At most $jobs compilers at once.
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    done
    wait
    $triplet-gcc -shared -static-libgcc -s -o "$out/bin/lua51.dll" "${objs[@]}" \
        -Wl,--out-implib,"$out/lib/liblua51.dll.a"
    (cd "$src" && cp lua.h lualib.h lauxlib.h luaconf.h "$out/include/lua5.1/")
    [ -f "$src/../etc/lua.hpp" ] && cp "$src/../etc/lua.hpp" "$out/include/lua5.1/"
    cat >"$out/lib/pkgconfig/lua5.1.pc" <<EOF
prefix=$out
libdir=\${prefix}/lib
includedir=\${prefix}/include/lua5.1

Name: Lua
Description: PUC Lua 5.1 for 32-bit Windows (lua51.dll)
Version: $v
Libs: -L\${libdir} -llua51
Cflags: -I\${includedir}
EOF
    mark_built lua5.1 "$key"
}

# ---- minizip --------------------------------------------------------------------

# Debian builds its minizip from zlib's source package; here it is linked
# against Debian's MinGW zlib (libz-mingw-w64-dev).
build_minizip() {
    local v key src
    fetch zlib
    v=$version
    key="$recipe $v"
    is_built minizip "$key" && return 0
    log "minizip (zlib $v)"
    src=$cache/src/zlib/tree/contrib/minizip
    rm -rf "$work/minizip"
    mkdir -p "$work/minizip" "$prefix/lib/pkgconfig" "$prefix/include/minizip"
    local f objs=()
    for f in ioapi unzip zip iowin32; do
        $triplet-gcc -O2 -c "$src/$f.c" -o "$work/minizip/$f.o"
        objs+=("$work/minizip/$f.o")
    done
    rm -f "$prefix/lib/libminizip.a"
    $triplet-ar rcs "$prefix/lib/libminizip.a" "${objs[@]}"
    cp "$src"/{ioapi,unzip,zip,iowin32}.h "$prefix/include/minizip/"
    cat >"$prefix/lib/pkgconfig/minizip.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: minizip
Description: Minizip for 32-bit Windows, from zlib $v
Version: $v
Requires.private: zlib
Libs: -L\${libdir} -lminizip
Cflags: -I\${includedir} -I\${includedir}/minizip
EOF
    mark_built minizip "$key"
}

# ---- GoogleTest ----------------------------------------------------------------------

build_googletest() {
    local v key
    v=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)
    key="$recipe $v"
    is_built googletest "$key" && return 0
    log "GoogleTest $v"
    rm -rf "$work/googletest"
    cmake -S /usr/src/googletest -B "$work/googletest" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" \
        -DVESK_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=ON \
        >"$work/googletest.log" 2>&1 &&
        cmake --build "$work/googletest" -j"$jobs" >>"$work/googletest.log" 2>&1 &&
        cmake --install "$work/googletest" >>"$work/googletest.log" 2>&1 ||
        { tail -n 40 "$work/googletest.log" >&2; return 1; }
    mark_built googletest "$key"
}

mkdir -p "$work"
build_lua51
build_minizip
build_googletest
ln -sfn "$prefix" "$root/build/windows-deps"
log "ready in $prefix"
