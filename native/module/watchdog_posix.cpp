#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "bridge/runaway.h"
#include "module/watchdog.h"

namespace {

// On the heap and freed only by a stop: a host that exits without unloading
// the library must not run destructors of a thread that is still running
// (std::thread's ends the process) or of the lock it waits on.
struct Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
};

Watchdog* gDog = nullptr;

void run(Watchdog* dog) {
    std::unique_lock<std::mutex> lock(dog->mutex);
    auto last = std::chrono::steady_clock::now();
    while (!dog->stop) {
        dog->wake.wait_for(lock, std::chrono::milliseconds(kWatchdogTickMs));
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
        last = now;
        if (!dog->stop) vesk_i_GuardTick(static_cast<unsigned>(ms));
    }
}

}  // namespace

bool vesk_i_WatchdogStart() {
    if (gDog) return true;
    Watchdog* dog = new (std::nothrow) Watchdog;
    if (!dog) return false;
    try {
        dog->thread = std::thread(run, dog);
    } catch (...) {
        delete dog;
        return false;
    }
    gDog = dog;
    return true;
}

void vesk_i_WatchdogStop() {
    Watchdog* dog = gDog;
    if (!dog) return;
    gDog = nullptr;
    {
        std::lock_guard<std::mutex> lock(dog->mutex);
        dog->stop = true;
    }
    dog->wake.notify_all();
    dog->thread.join();
    delete dog;
}
