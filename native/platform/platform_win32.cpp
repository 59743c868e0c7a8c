// The operating system's services on Windows.
#include "platform/platform.h"

#include <windows.h>
#include <psapi.h>

bool vesk_i_PlatformImageBounds(uintptr_t* base, uintptr_t* size) {
    HMODULE module = GetModuleHandleA(nullptr);
    if (!module) return false;
    MODULEINFO info = {};
    if (!K32GetModuleInformation(GetCurrentProcess(), module, &info, sizeof(info))) return false;
    *base = reinterpret_cast<uintptr_t>(info.lpBaseOfDll);
    *size = uintptr_t(info.SizeOfImage);
    return true;
}

bool vesk_i_PlatformMakeWritable(uintptr_t address, uint32_t length) {
    DWORD previous = 0;  // never restored: patched code stays writable
    return VirtualProtect(reinterpret_cast<void*>(address), SIZE_T(length), PAGE_EXECUTE_READWRITE, &previous) != 0;
}

// In the game the signature is the first bytes of the function itself.
uintptr_t vesk_i_PlatformCallable(uintptr_t found) { return found; }

// The whole reservation, as the thread was made with it: for the main thread
// the size the executable's header asks for. The guard pages lie at its low
// end, inside the reserve.
void vesk_i_PlatformThreadStack(uintptr_t here, uintptr_t* low, uintptr_t* high) {
    MEMORY_BASIC_INFORMATION info;
    if (VirtualQuery(reinterpret_cast<const void*>(here), &info, sizeof info) != sizeof info) return;
    const uintptr_t base = reinterpret_cast<uintptr_t>(info.AllocationBase);
    // The reservation's end: past its last region.
    uintptr_t end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    while (VirtualQuery(reinterpret_cast<const void*>(end), &info, sizeof info) == sizeof info &&
           reinterpret_cast<uintptr_t>(info.AllocationBase) == base)
        end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    *low = base;
    *high = end;
}

// The loader has begun to free the DLL when its entry hears of it: too late
// to keep it.
bool vesk_i_PlatformKeepMapped(const void* /*inside*/) { return false; }

// A timer-queue timer: its callbacks run on the system's timer thread, so
// unload (inside the loader's notification, under its lock) never waits for
// a thread of the library to end; it waits only for a tick that is running.
namespace {

HANDLE gTimer = nullptr;
DWORD gLast = 0;
void (*gTick)(unsigned elapsedMs) = nullptr;

VOID CALLBACK onTimer(PVOID, BOOLEAN) {
    const DWORD now = GetTickCount();
    const DWORD ms = now - gLast;
    gLast = now;
    gTick(static_cast<unsigned>(ms));
}

}  // namespace

bool vesk_i_PlatformTimerStart(unsigned periodMs, void (*tick)(unsigned elapsedMs)) {
    if (gTimer) return true;
    gTick = tick;
    gLast = GetTickCount();
    return CreateTimerQueueTimer(&gTimer, nullptr, onTimer, nullptr, periodMs, periodMs,
                                 WT_EXECUTEINTIMERTHREAD) != 0;
}

void vesk_i_PlatformTimerStop() {
    if (!gTimer) return;
    // INVALID_HANDLE_VALUE: returns once a running tick has finished.
    DeleteTimerQueueTimer(nullptr, gTimer, INVALID_HANDLE_VALUE);
    gTimer = nullptr;
}
