// The run-away guard's watchdog (bridge/runaway.h): the platform's timer
// beside the host thread (platform/platform.h), ticking the guard.
#pragma once

constexpr unsigned kWatchdogTickMs = 50;

// Started by init once the state is attached; false when the system gave no
// timer (the guard is then off, and init says so).
bool vesk_i_WatchdogStart();
// Returns once no tick runs any more; deinit calls it before the state closes.
void vesk_i_WatchdogStop();
