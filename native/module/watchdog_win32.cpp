// A timer-queue timer: its callbacks run on the system's timer thread, so
// unload (inside the loader's notification, under its lock) never waits for
// a thread of the library to end; it waits only for a tick that is running.
#include <windows.h>

#include "bridge/runaway.h"
#include "module/watchdog.h"

namespace {

HANDLE gTimer = nullptr;
DWORD gLast = 0;

VOID CALLBACK tick(PVOID, BOOLEAN) {
    const DWORD now = GetTickCount();
    const DWORD ms = now - gLast;
    gLast = now;
    vesk_i_GuardTick(static_cast<unsigned>(ms));
}

}  // namespace

bool vesk_i_WatchdogStart() {
    if (gTimer) return true;
    gLast = GetTickCount();
    return CreateTimerQueueTimer(&gTimer, nullptr, tick, nullptr, kWatchdogTickMs, kWatchdogTickMs,
                                 WT_EXECUTEINTIMERTHREAD) != 0;
}

void vesk_i_WatchdogStop() {
    if (!gTimer) return;
    // INVALID_HANDLE_VALUE: returns once a running tick has finished.
    DeleteTimerQueueTimer(nullptr, gTimer, INVALID_HANDLE_VALUE);
    gTimer = nullptr;
}
