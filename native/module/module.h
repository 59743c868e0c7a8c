// The library's start-up and shut-down, run inside the load and unload
// notifications.
#pragma once

#include <stdint.h>

#include "export.h"

// True when the whole sequence ran; a false init makes the load fail.
VESK_EXTERN_C VESK_API bool init(void);
VESK_EXTERN_C VESK_API bool deinit(void);

// DllMain's dispatch on the reason code: 0 detach (deinit), 1 attach (init),
// 2 and 3 thread notifications (nothing, true).
int vesk_i_Dispatch(uint32_t reason);

// The entry point's rules around it, for a platform whose loader calls the
// library directly: a failed attach is followed at once by a detach, and no
// detach after a failed attach is passed on, so deinit runs once per load.
// `deliver` hands one notification to DllMain.
int vesk_i_EntryRules(uint32_t reason, int (*deliver)(uint32_t reason, void* context), void* context);
