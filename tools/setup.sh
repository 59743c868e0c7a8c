# Sourced by ./run, ./test and .ci/run: installs the Debian packages the build
# needs, and only touches apt when one of them is missing, so a warm machine
# starts without network or root. LuaJIT is not Debian 12's: vesk_luajit builds
# it from Debian 13's source once per machine (tools/luajit.sh; make and
# dpkg-dev are for that).

vesk_packages=(
    cmake ninja-build g++ ccache pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libminizip-dev libedit-dev
    liblua5.1-0-dev lua5.1 lua-check
    lua-penlight lua-inspect lua-dkjson
    clang libclang-rt-14-dev
    make dpkg-dev patchelf
)

vesk_setup() {
    local missing=() pkg
    for pkg in "${vesk_packages[@]}"; do
        # A removed package can leave "deinstall ... config-files" behind, which
        # dpkg -s still reports, so check that it is really installed.
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "setup: installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Not from our stdin: ./run passes it on to the console.
    "${sudo[@]}" apt-get update </dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# vesk_luajit linux|windows: the LuaJIT of the presets that use it, built once
# and then only linked into build/ (no network on a warm machine).
vesk_luajit() {
    "$(dirname "${BASH_SOURCE[0]}")/luajit.sh" "$1"
}

vesk_jobs() {
    nproc 2>/dev/null || echo 2
}

# The Windows build: the MinGW-w64 cross compiler, what tools/windows-deps.sh
# needs to cross-build the dependencies from Debian's sources (gcc-multilib for
# LuaJIT's 32-bit build tools, googletest's sources), and Wine to run the
# result (and LuaJIT's walk check). Returns non-zero when they cannot be
# had, so that ./test can go on without the Windows build.
vesk_windows_packages=(
    g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
    libz-mingw-w64-dev gcc-multilib googletest
    wine wine32:i386
)

vesk_setup_windows() {
    local missing=() pkg
    for pkg in "${vesk_windows_packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "setup: installing ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # wine32 is a package of the i386 architecture.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386 || return 1
    fi
    "${sudo[@]}" apt-get update </dev/null || return 1
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}
