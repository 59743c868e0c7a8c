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

# The library's Lua 5.1 runtime: LuaJIT by default, PUC Lua 5.1 for the
# linux-lua51 preset. Both speak the same C API and install the same headers.
set(VESK_LUA_RUNTIME "luajit" CACHE STRING "Lua runtime the library links: luajit or lua5.1 (pkg-config names)")
set_property(CACHE VESK_LUA_RUNTIME PROPERTY STRINGS luajit lua5.1)
if(NOT VESK_FUZZ)
    pkg_check_modules(VESK_LUA REQUIRED IMPORTED_TARGET ${VESK_LUA_RUNTIME})
endif()
