// The library's start-up and shut-down, run inside the load and unload
// notifications.
#pragma once

#include <stdint.h>

#include "export.h"

// True when the whole sequence ran; a false init makes the load fail.
VESK_EXTERN_C VESK_API bool init(void);
VESK_EXTERN_C VESK_API bool deinit(void);

// The start-up of this deliverable as init runs it: the steps of
// scripts/startup.list, in order. A step is a native function or an
// embedded script (a Lua one stops the load with its fail line).
struct vesk_i_Step {
    const char* name;  // the native step's name, or the script's file
    bool (*native)();
    const char* text;
    const char* symbol;
    const char* failLine;
};
extern const vesk_i_Step vesk_i_StartupSteps[];
extern const int vesk_i_StartupStepCount;
// Runs one step; false stops the start-up (init returns false).
bool vesk_i_RunStep(const vesk_i_Step& step);

// DllMain's dispatch on the reason code: 0 detach (deinit), 1 attach (init),
// 2 and 3 thread notifications (nothing, true).
int vesk_i_Dispatch(uint32_t reason);

// The entry point's rules around it, for a platform whose loader calls the
// library directly: a failed attach is followed at once by a detach, and no
// detach after a failed attach is passed on, so deinit runs once per load.
// `deliver` hands one notification to DllMain.
int vesk_i_EntryRules(uint32_t reason, int (*deliver)(uint32_t reason, void* context), void* context);
