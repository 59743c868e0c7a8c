#include "module/module.h"

int vesk_i_Dispatch(uint32_t reason) {
    switch (reason) {
        case 0: return deinit() ? 1 : 0;
        case 1: return init() ? 1 : 0;
        default: return 1;
    }
}

namespace {
// Set by a refused attach; the library is on its way out, and the loader's
// own detach that follows must not run deinit a second time.
bool gRefused = false;
}  // namespace

int vesk_i_EntryRules(uint32_t reason, int (*deliver)(uint32_t, void*), void* context) {
    if (reason == 1) {
        gRefused = false;
        if (deliver(1, context)) return 1;
        deliver(0, context);
        gRefused = true;
        return 0;
    }
    if (reason == 0 && gRefused) return 1;
    return deliver(reason, context);
}
