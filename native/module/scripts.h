// The embedded script store: one NUL-terminated text per file of scripts/,
// compiled in by the build (cmake/embed_scripts.cmake).
#pragma once

#include "export.h"

VESK_EXTERN_C VESK_API const char vesk_fileLuaEnv[];            // vesk-env.lua
VESK_EXTERN_C VESK_API const char vesk_fileLuaEnvSafe[];        // vesk-env-safe.lua
VESK_EXTERN_C VESK_API const char vesk_fileTsEnv[];             // vesk-env.cs
VESK_EXTERN_C VESK_API const char vesk_fileLuaStd[];            // std.lua
VESK_EXTERN_C VESK_API const char vesk_fileLuaVector[];         // vector.lua
VESK_EXTERN_C VESK_API const char vesk_fileLuaLibts[];          // libts.lua
VESK_EXTERN_C VESK_API const char vesk_fileTsLibtsSupport[];    // libts-support.cs
VESK_EXTERN_C VESK_API const char vesk_fileLuaLibgrix[];        // libgrix.lua
VESK_EXTERN_C VESK_API const char vesk_fileLuaLibgrixTypes[];   // libgrix-types.lua
VESK_EXTERN_C VESK_API const char vesk_fileTsLibgrixSupport[];  // libgrix-support.cs
VESK_EXTERN_C VESK_API const char vesk_fileLoadaddons[];        // loadaddons.cs
