// The embedded script store: one NUL-terminated text per script of
// scripts/startup.list, compiled in by the build (cmake/embed_scripts.cmake),
// under the name the list gives it.
#pragma once

#include "export.h"
#include "startup_steps.h"

#define VESK_DECLARE_SCRIPT(name, file, language, deliverable, banner) \
    VESK_EXTERN_C VESK_API const char name[];
#define VESK_NO_SCRIPT(...)
VESK_STARTUP_STEPS(VESK_NO_SCRIPT, VESK_DECLARE_SCRIPT)
#undef VESK_DECLARE_SCRIPT
#undef VESK_NO_SCRIPT
