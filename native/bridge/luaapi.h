// The Lua 5.1 C API, with C linkage, whichever runtime the build links
// (LuaJIT or PUC Lua 5.1: both install these three headers).
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
