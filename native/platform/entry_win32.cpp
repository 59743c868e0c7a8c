// The Windows entry. The DLL's entry point is the C runtime's
// DllMainCRTStartup, which already follows the entry rules, so the library
// needs no entry of its own: when DllMain refuses the attach, the runtime
// calls it at once with a process detach (and then runs its own detach);
// the loader's detach that follows the failed load (it does send one; seen
// under Wine) finds the runtime no longer attached and is not passed on to
// DllMain. deinit therefore runs once per load, as on Linux, where
// GrixPluginMain applies the same rules itself (vesk_i_EntryRules). The
// lifecycle cases see this on both platforms: a refused load shows one
// unload sequence and LoadLibraryA returns null.
#include <windows.h>

#include "module/module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID /*reserved*/) {
    return vesk_i_Dispatch(reason) ? TRUE : FALSE;
}
