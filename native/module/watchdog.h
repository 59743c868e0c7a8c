// The run-away guard's watchdog (bridge/runaway.h): a timer beside the host
// thread that ticks the guard, one file per platform. It touches nothing of
// the host and takes no lock the host holds.
#pragma once

constexpr unsigned kWatchdogTickMs = 50;

// Started by init once the state is attached; false when the system gave no
// timer (the guard is then off, and init says so).
bool vesk_i_WatchdogStart();
// Returns once no tick runs any more; deinit calls it before the state closes.
void vesk_i_WatchdogStop();
