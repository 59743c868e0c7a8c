# Every dependency comes from Debian's packages (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

if(VESK_TESTS)
    find_package(GTest REQUIRED)
endif()

if(VESK_BENCH)
    find_package(benchmark REQUIRED)
    # PUC Lua 5.1, the reference interpreter that benches measure against.
    pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
endif()
