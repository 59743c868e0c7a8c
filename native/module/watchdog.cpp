// The watchdog ticks the run-away guard on the platform's timer.
#include "module/watchdog.h"

#include "bridge/runaway.h"
#include "platform/platform.h"

bool vesk_i_WatchdogStart() { return vesk_i_PlatformTimerStart(kWatchdogTickMs, vesk_i_GuardTick); }

void vesk_i_WatchdogStop() { vesk_i_PlatformTimerStop(); }
