// The Linux entry: grix-sim calls the exported GrixPluginMain with the
// loader's notifications, as the Windows loader calls a DLL's entry point.
// It applies the entry rules itself and hands each notification to DllMain.
#include <stdint.h>

#include "export.h"
#include "module/module.h"

namespace {

int DllMain(void* /*module*/, uint32_t reason, void* /*reserved*/) { return vesk_i_Dispatch(reason); }

struct Notification {
    void* module;
    void* reserved;
};

int deliver(uint32_t reason, void* context) {
    auto* n = static_cast<Notification*>(context);
    return DllMain(n->module, reason, n->reserved);
}

}  // namespace

VESK_EXTERN_C VESK_API int GrixPluginMain(void* module, uint32_t reason, void* reserved) {
    Notification n{module, reserved};
    return vesk_i_EntryRules(reason, deliver, &n);
}
