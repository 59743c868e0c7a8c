// The Windows entry. The DLL's entry point is the C runtime's
// DllMainCRTStartup (MinGW-w64, like MSVC's), which already follows the entry
// rules: when DllMain refuses the attach it calls DllMain with a process
// detach at once, and it passes no detach on while the process is not
// attached, so the loader's own detach after a failed load never reaches
// DllMain. deinit therefore runs once per load, as on Linux, where
// GrixPluginMain applies the same rules itself (vesk_i_EntryRules).
#include <windows.h>

#include "module/module.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID /*reserved*/) {
    return vesk_i_Dispatch(reason) ? TRUE : FALSE;
}
