# Every dependency comes from Debian's packages (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

if(WIN32)
    # The cross build (windows preset): the toolchain file points pkg-config and
    # find_package at the prefix of tools/windows-deps.sh and at Debian's MinGW
    # zlib, which is linked in so that no zlib1.dll has to be shipped.
    if(NOT EXISTS "${VESK_WINDOWS_DEPS}/lib/pkgconfig/minizip.pc")
        message(FATAL_ERROR "No Windows dependencies in '${VESK_WINDOWS_DEPS}': run tools/windows-deps.sh")
    endif()
    set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)
if(NOT WIN32)
    # Line editing and history for grix-sim's console on a terminal (libedit-dev).
    pkg_check_modules(EDITLINE REQUIRED IMPORTED_TARGET libedit)
endif()
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
if(WIN32)
    # Both are static there, so zlib must come after minizip on the link line
    # (as a flag: the library itself would be dropped as a duplicate of ZLIB::ZLIB).
    set_property(TARGET PkgConfig::MINIZIP APPEND PROPERTY INTERFACE_LINK_LIBRARIES -lz)
endif()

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
if(VESK_LUA_RUNTIME STREQUAL "luajit")
    # LuaJIT is tools/luajit.sh's build, not Debian's: that one walks next
    # loops wrongly with its compiler on. Only a prefix that passed the walk
    # check is taken, and its .pc is the only luajit.pc pkg-config sees first.
    if(WIN32)
        set(_vesk_luajit_target windows)
    else()
        set(_vesk_luajit_target linux)
    endif()
    set(VESK_LUAJIT_PREFIX "${CMAKE_SOURCE_DIR}/build/luajit-${_vesk_luajit_target}"
        CACHE PATH "LuaJIT built by tools/luajit.sh ${_vesk_luajit_target}")
    get_filename_component(_vesk_luajit_real "${VESK_LUAJIT_PREFIX}" REALPATH)
    set(_vesk_luajit_check "${_vesk_luajit_real}/walk-check.txt")
    if(EXISTS "${_vesk_luajit_check}")
        file(STRINGS "${_vesk_luajit_check}" _vesk_luajit_result LIMIT_COUNT 1)
    endif()
    if(NOT _vesk_luajit_result MATCHES "^ok: 0 of [0-9]+ depths walked wrong$")
        message(FATAL_ERROR "No LuaJIT that passed the walk check in '${VESK_LUAJIT_PREFIX}': "
                            "run tools/luajit.sh ${_vesk_luajit_target}")
    endif()
    if(NOT WIN32)
        set(ENV{PKG_CONFIG_PATH} "${_vesk_luajit_real}/lib/pkgconfig:$ENV{PKG_CONFIG_PATH}")
    endif()
    # A new build of the script is a new prefix: pkg-config's cached answer
    # for the old one must not stand.
    if(DEFINED VESK_LUA_PREFIX)
        get_filename_component(_vesk_lua_cached "${VESK_LUA_PREFIX}" REALPATH)
        if(NOT _vesk_lua_cached STREQUAL _vesk_luajit_real)
            unset(__pkg_config_checked_VESK_LUA CACHE)
            # find_library's answer for the old prefix is cached apart.
            unset(pkgcfg_lib_VESK_LUA_luajit-5.1 CACHE)
        endif()
    endif()
endif()
if(VESK_FUZZ)
    # Only the fuzz_lua_* targets need it; the others build without.
    pkg_check_modules(VESK_LUA IMPORTED_TARGET ${VESK_LUA_RUNTIME})
else()
    if(WIN32)
        # The runtime's .pc names its real folder in the deps cache, which lies
        # outside the find root (build/windows-deps links to it).
        set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
    endif()
    pkg_check_modules(VESK_LUA REQUIRED IMPORTED_TARGET ${VESK_LUA_RUNTIME})
    if(WIN32)
        set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    endif()
endif()
if(VESK_LUA_RUNTIME STREQUAL "luajit" AND VESK_LUA_FOUND)
    get_filename_component(_vesk_lua_found "${VESK_LUA_PREFIX}" REALPATH)
    if(NOT _vesk_lua_found STREQUAL _vesk_luajit_real)
        message(FATAL_ERROR "pkg-config found LuaJIT in '${VESK_LUA_PREFIX}', not in '${_vesk_luajit_real}'")
    endif()
endif()
if(WIN32)
    # The runtime's lua51.dll beside the programs.
    if(VESK_LUA_RUNTIME STREQUAL "luajit")
        file(COPY "${_vesk_luajit_real}/bin/lua51.dll" DESTINATION "${CMAKE_BINARY_DIR}/bin")
    else()
        file(COPY "${VESK_WINDOWS_DEPS}/${VESK_LUA_RUNTIME}/bin/lua51.dll" DESTINATION "${CMAKE_BINARY_DIR}/bin")
    endif()
endif()
