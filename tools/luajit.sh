#!/usr/bin/env bash
# Builds the LuaJIT that the library runs, once per machine, from Debian 13's
# source package (Debian 12's LuaJIT mis-walks recursive next/pairs loops with
# its compiler on; docs/results/security.md, "LuaJIT's compiler"), with one
# fix of its error path (patch_source):
#
#   tools/luajit.sh linux      x86-64: libluajit-5.1.so, luajit, headers, luajit.pc
#   tools/luajit.sh windows    32-bit Windows: lua51.dll, luajit.exe, import library,
#                              headers, luajit.pc (needs MinGW-w64, gcc-multilib, Wine)
#   tools/luajit.sh TARGET --print-prefix
#
# The prefix is a cache folder (VESK_LUAJIT_CACHE, default ~/.cache/vesk/luajit)
# named by the version and this script's hash, so checkouts with different
# recipes share a machine without rebuilding each other's; build/luajit-TARGET
# links to it. A build is kept only when the walk check
# (tests/cases/env/_jit_walk.lua) passes with the compiler on, and CMake takes
# only a prefix that holds the check's result. The source comes through
# apt-get source with a deb-src entry for Debian 13 in a private apt state
# folder: nothing of the system's apt setup is changed.
set -euo pipefail

# The one place the version is named.
luajit_version=2.1.0+openresty20250117-2
luajit_suite=trixie

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-}
case $target in
    linux | windows) ;;
    *) echo "usage: tools/luajit.sh linux|windows [--print-prefix]" >&2; exit 2 ;;
esac
cache=${VESK_LUAJIT_CACHE:-${XDG_CACHE_HOME:-${HOME:-$root/build}/.cache}/vesk/luajit}
recipe=$(cat "${BASH_SOURCE[0]}" "$root/tests/cases/env/_jit_walk.lua" | sha256sum | cut -c1-12)
prefix=$cache/$luajit_version-$recipe/$target
link=$root/build/luajit-$target
stamp=$prefix/walk-check.txt

if [ "${2:-}" = "--print-prefix" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "luajit: $*" >&2; }

# A warm machine returns here, without network, root or the lock.
if [ -f "$stamp" ]; then
    [ "$(readlink "$link" 2>/dev/null)" = "$prefix" ] || { mkdir -p "$root/build" && ln -sfn "$prefix" "$link"; }
    exit 0
fi

mkdir -p "$cache" "$root/build"
exec 8>"$cache/lock"
flock 8  # two checkouts on one machine share the cache

jobs=${VESK_JOBS:-$(nproc 2>/dev/null || echo 2)}
src=$cache/src/$luajit_version
work=$cache/work-$target

# ---- the source package ---------------------------------------------------

# A deb-src entry for the Debian suite on the mirror that the machine's own
# Debian entries use (deb.debian.org when none is found).
fetch() {
    [ -f "$src/.fetched" ] && return 0
    local apt_dir=$cache/apt mirror f
    mirror=$(sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\{0,1\}\([^[:space:]]*\/debian\/\{0,1\}\)[[:space:]].*/\2/p' \
                 /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n1 || true)
    if [ -z "$mirror" ]; then
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\/\{0,1\}\)$/\1/p' "$f" | head -n1 || true)
            [ -n "$mirror" ] && break
        done
    fi
    mirror=${mirror:-http://deb.debian.org/debian}
    local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
                -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
                -o Debug::NoLocking=1 -o APT::Get::AllowUnauthenticated=false)
    [ "$(id -u)" -eq 0 ] && opts+=(-o APT::Sandbox::User=root)
    rm -rf "$apt_dir" "$src"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$src"
    cat >"$apt_dir/sources.list.d/luajit.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $luajit_suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    log "reading $luajit_suite's source index from $mirror"
    apt-get "${opts[@]}" update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; return 1; }
    (cd "$src" && apt-get "${opts[@]}" source "luajit=$luajit_version" >fetch.log 2>&1) || {
        cat "$src/fetch.log" >&2
        log "luajit $luajit_version is not in $luajit_suite's index any more: change luajit_version in tools/luajit.sh"
        return 1
    }
    mv "$(find "$src" -mindepth 1 -maxdepth 1 -type d | head -n1)" "$src/tree"
    touch "$src/.fetched"
}

# ---- the build ------------------------------------------------------------

# An error raised inside a fast function's own path (string.lower, upper,
# reverse, sub, char, tostring of a number: the ones that allocate without a
# frame of their own) was written at the stack top that the last C call left,
# which may lie over the fast function's frame link: a refused allocation
# there crashed the unwinder (tests/cases/faults/fastfunc.cs). The value goes
# no lower than the function's arguments.
patch_source() {
    patch -s -p1 -d "$work" <<'EOF'
--- a/src/lj_err.c
+++ b/src/lj_err.c
@@ -823,6 +823,9 @@
       L->top = L->base;
       setframe_gc(L->base - 1 - LJ_FR2, obj2gco(L), LJ_TTHREAD);
     }
+  } else if (L->top < L->base) {
+    /* A fast function's own path calls C without setting L->top. */
+    L->top = L->base;
   }
   setstrV(L, L->top++, lj_err_str(L, LJ_ERR_ERRMEM));
   lj_err_throw(L, LUA_ERRMEM);
@@ -932,6 +935,7 @@
     if (base) L->base = base;
   }
   if (curr_funcisL(L)) L->top = curr_topL(L);
+  else if (L->top < L->base) L->top = L->base;  /* See lj_err_mem. */
   msg = lj_strfmt_pushvf(L, err2msg(em), argp);
   va_end(argp);
   lj_debug_addloc(L, msg, L->base-1, NULL);
EOF
}

# LUAJIT_ENABLE_CHECKHOOK: compiled loops test the hook mask, so that a count
# hook set on a running state fires inside compiled code too.
xcflags=-DLUAJIT_ENABLE_CHECKHOOK

build_linux() {
    make -C "$work" -j"$jobs" amalg PREFIX="$prefix" XCFLAGS="$xcflags" >"$work.log" 2>&1 &&
        make -C "$work" install PREFIX="$prefix" >>"$work.log" 2>&1 ||
        { tail -n 40 "$work.log" >&2; return 1; }
}

build_windows() {
    local v=${luajit_version%-*}
    # The build tools (minilua, buildvm) run on the build machine, as 32-bit
    # programs so that they agree with the target about pointer size.
    make -C "$work/src" -j"$jobs" amalg HOST_CC="gcc -m32" CROSS=i686-w64-mingw32- TARGET_SYS=Windows \
        BUILDMODE=dynamic TARGET_LDFLAGS=-static-libgcc TARGET_SHLDFLAGS=-static-libgcc XCFLAGS="$xcflags" \
        >"$work.log" 2>&1 || { tail -n 40 "$work.log" >&2; return 1; }
    mkdir -p "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include/luajit-2.1"
    (cd "$work/src" && cp lua51.dll luajit.exe "$prefix/bin/" && cp libluajit-5.1.dll.a "$prefix/lib/" &&
        cp lua.h lualib.h lauxlib.h luaconf.h lua.hpp luajit.h "$prefix/include/luajit-2.1/")
    cat >"$prefix/lib/pkgconfig/luajit.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/luajit-2.1

Name: LuaJIT
Description: LuaJIT for 32-bit Windows (lua51.dll)
Version: $v
Libs: -L\${libdir} -lluajit-5.1
Cflags: -I\${includedir}
EOF
}

# The walk check with the compiler on, in a few processes: the compiler's
# randomness is seeded per process.
walk_check() {
    local run=() i out
    if [ "$target" = linux ]; then
        run=("$prefix/bin/luajit")
    else
        export WINEPREFIX=$cache/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
        run=(wine "$prefix/bin/luajit.exe")
    fi
    for i in 1 2 3 4 5; do
        if ! out=$("${run[@]}" "$root/tests/cases/env/_jit_walk.lua" 2>&1 </dev/null); then
            echo "$out" >&2
            log "this LuaJIT walks next loops wrongly with its compiler on (run $i of 5): not kept"
            return 1
        fi
    done
    [ "$target" = windows ] && { wineserver -k 2>/dev/null || true; }
    case $out in
        *"compiler on"*) echo "$out" >"$stamp.new" && mv "$stamp.new" "$stamp" ;;
        *) echo "$out" >&2; log "the walk check did not run with the compiler on"; return 1 ;;
    esac
}

if [ ! -f "$stamp" ]; then
    fetch
    log "building LuaJIT $luajit_version for $target into $prefix"
    rm -rf "$prefix" "$work"
    cp -R "$src/tree" "$work"
    patch_source
    "build_$target"
    walk_check || { rm -rf "$prefix"; exit 1; }
    rm -rf "$work" "$work.log"
fi
ln -sfn "$prefix" "$link"
