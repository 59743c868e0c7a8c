# Sourced by ./run, ./test and .ci/run: installs the Debian packages the build
# needs, and only touches apt when one of them is missing, so a warm machine
# starts without network or root.

vesk_packages=(
    cmake ninja-build g++ ccache pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libminizip-dev
    liblua5.1-0-dev libluajit-5.1-dev lua5.1
    clang libclang-rt-14-dev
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

vesk_jobs() {
    nproc 2>/dev/null || echo 2
}
