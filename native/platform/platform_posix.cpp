// The operating system's services on Linux.
#include "platform/platform.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace {

struct Bounds {
    uintptr_t lo = UINTPTR_MAX;
    uintptr_t hi = 0;
};

// The first object that dl_iterate_phdr reports is the main program; its
// image runs from the page of its lowest PT_LOAD segment to the end of its
// highest one.
int mainProgram(dl_phdr_info* info, size_t, void* data) {
    auto* b = static_cast<Bounds*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        uintptr_t end = start + ph.p_memsz;
        start &= ~uintptr_t(sysconf(_SC_PAGESIZE) - 1);
        if (start < b->lo) b->lo = start;
        if (end > b->hi) b->hi = end;
    }
    return 1;
}

}  // namespace

bool vesk_i_PlatformImageBounds(uintptr_t* base, uintptr_t* size) {
    Bounds b;
    dl_iterate_phdr(mainProgram, &b);
    if (b.hi <= b.lo) return false;
    *base = b.lo;
    *size = b.hi - b.lo;
    return true;
}

bool vesk_i_PlatformMakeWritable(uintptr_t address, uint32_t length) {
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t end = address + length;
    if (end < address || end > UINTPTR_MAX - page) return false;
    const uintptr_t first = address & ~(page - 1);
    const uintptr_t last = (end + page - 1) & ~(page - 1);
    return mprotect(reinterpret_cast<void*>(first), last - first, PROT_READ | PROT_WRITE | PROT_EXEC) == 0;
}

// On Linux the signatures are data in the sim's image, not code: the sim maps
// each signature address to the C function behind it. Looked up on every call
// rather than cached, so the layer keeps no state and a process without the
// sim simply finds nothing.
uintptr_t vesk_i_PlatformCallable(uintptr_t found) {
    if (!found) return 0;
    void* symbol = dlsym(RTLD_DEFAULT, "GrixSimResolve");
    if (!symbol) return 0;
    auto resolve = reinterpret_cast<void* (*)(uintptr_t)>(symbol);
    return reinterpret_cast<uintptr_t>(resolve(found));
}

// For the main thread glibc gives the stack's resource limit, bounded by the
// mapping below it.
void vesk_i_PlatformThreadStack(uintptr_t /*here*/, uintptr_t* low, uintptr_t* high) {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
    void* base = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &base, &size) == 0) {
        *low = reinterpret_cast<uintptr_t>(base);
        *high = *low + size;
    }
    pthread_attr_destroy(&attr);
}

bool vesk_i_PlatformKeepMapped(const void* inside) {
    Dl_info info;
    if (!dladdr(inside, &info) || !info.dli_fname) return false;
    return dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

// The timer: a thread of its own that sleeps between the ticks.
namespace {

// On the heap and freed only by a stop: a host that exits without unloading
// the library must not run destructors of a thread that is still running
// (std::thread's ends the process) or of the lock it waits on.
struct Timer {
    unsigned periodMs = 0;
    void (*tick)(unsigned elapsedMs) = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;
};

Timer* gTimer = nullptr;

void run(Timer* timer) {
    std::unique_lock<std::mutex> lock(timer->mutex);
    auto last = std::chrono::steady_clock::now();
    while (!timer->stop) {
        timer->wake.wait_for(lock, std::chrono::milliseconds(timer->periodMs));
        const auto now = std::chrono::steady_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
        last = now;
        if (!timer->stop) timer->tick(static_cast<unsigned>(ms));
    }
}

}  // namespace

bool vesk_i_PlatformTimerStart(unsigned periodMs, void (*tick)(unsigned elapsedMs)) {
    if (gTimer) return true;
    Timer* timer = new (std::nothrow) Timer;
    if (!timer) return false;
    timer->periodMs = periodMs;
    timer->tick = tick;
    try {
        timer->thread = std::thread(run, timer);
    } catch (...) {
        delete timer;
        return false;
    }
    gTimer = timer;
    return true;
}

void vesk_i_PlatformTimerStop() {
    Timer* timer = gTimer;
    if (!timer) return;
    gTimer = nullptr;
    {
        std::lock_guard<std::mutex> lock(timer->mutex);
        timer->stop = true;
    }
    timer->wake.notify_all();
    timer->thread.join();
    delete timer;
}
