// The operating system's services on Windows.
#include "platform/platform.h"

#include <windows.h>
#include <psapi.h>

bool tsh_i_PlatformImageBounds(uintptr_t* base, uintptr_t* size) {
    HMODULE module = GetModuleHandleA(nullptr);
    if (!module) return false;
    MODULEINFO info = {};
    if (!K32GetModuleInformation(GetCurrentProcess(), module, &info, sizeof(info))) return false;
    *base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
    *size = uintptr_t(info.SizeOfImage);
    return true;
}

bool tsh_i_PlatformMakeWritable(uintptr_t address, uint32_t length) {
    DWORD previous = 0;  // never restored: patched code stays writable
    return VirtualProtect(reinterpret_cast<void*>(address), SIZE_T(length), PAGE_EXECUTE_READWRITE, &previous) != 0;
}

// In the game the signature is the first bytes of the function itself.
uintptr_t tsf_i_PlatformCallable(uintptr_t found) { return found; }
