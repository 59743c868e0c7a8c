# Cross build for 32-bit Windows with Debian's MinGW-w64 (the posix thread
# model, for std::thread). The dependencies that Debian has no MinGW package
# of are cross-built once by tools/windows-deps.sh into VESK_WINDOWS_DEPS,
# LuaJIT by tools/luajit.sh into VESK_LUAJIT_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(VESK_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VESK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VESK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VESK_MINGW_TRIPLET}-windres)

get_filename_component(_vesk_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT VESK_WINDOWS_DEPS)
    set(VESK_WINDOWS_DEPS "${_vesk_root}/build/windows-deps")
endif()
# LuaJIT's lua51.dll comes from tools/luajit.sh windows.
if(NOT VESK_LUAJIT_PREFIX)
    set(VESK_LUAJIT_PREFIX "${_vesk_root}/build/luajit-windows")
endif()
# Try-compile projects see the toolchain file again but not the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESK_WINDOWS_DEPS VESK_LUAJIT_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${VESK_MINGW_TRIPLET} ${VESK_WINDOWS_DEPS} ${VESK_LUAJIT_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers for the target only: the deps' .pc files and Debian's
# MinGW zlib, never the host's.
set(ENV{PKG_CONFIG_LIBDIR}
    "${VESK_WINDOWS_DEPS}/lib/pkgconfig:${VESK_LUAJIT_PREFIX}/lib/pkgconfig:${VESK_WINDOWS_DEPS}/lua5.1/lib/pkgconfig:/usr/${VESK_MINGW_TRIPLET}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# libgcc, libstdc++, winpthread and zlib linked in, so that the only DLL
# shipped beside the programs is lua51.dll.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# ctest and test discovery run the .exe files through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR "${_vesk_root}/tools/wine-run.sh")
