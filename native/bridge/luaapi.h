// The Lua 5.1 C API, with C linkage, whichever runtime the build links
// (LuaJIT or PUC Lua 5.1: both install these three headers; LuaJIT adds
// luajit.h, which defines LUAJIT_VERSION).
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
#if __has_include(<luajit.h>)
#include <luajit.h>
#endif
}
