// The host's scheduler: events queued at a virtual time in milliseconds.
// Time moves only when the sim runs events (simAdvance, or the drain after
// the inputs), never by the wall clock, so runs are reproducible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ts/value.h"

namespace grix::sim {

using SimTime = int64_t;

// Longest delay one schedule() or simAdvance() takes; longer ones are cut to
// it so that time arithmetic cannot overflow (about 31 years).
inline constexpr SimTime kMaxDelayMs = 1'000'000'000'000;

struct Event {
    uint64_t id = 0;
    SimTime time = 0;
    uint32_t objectId = 0;  // 0: not tied to an object
    bool method = false;    // call `func` as a method of the object
    std::string func;
    std::vector<ts::Value> args;
};

class Scheduler {
public:
    SimTime now() const { return now_; }

    // Queues an event `delay` ms from now (negative counts as 0) and returns
    // its id. Ids start at 1 and grow by one per event.
    uint64_t schedule(SimTime delay, uint32_t objectId, bool method, std::string func, std::vector<ts::Value> args);

    // True when the event was pending.
    bool cancel(uint64_t id);
    // Queued, not cancelled, and its object (if any) still exists.
    bool pending(uint64_t id) const;
    // Ms until a pending event is due; nullopt when it is not pending.
    std::optional<SimTime> timeLeft(uint64_t id) const;
    // Live events still queued.
    size_t pendingCount() const;

    struct RunResult {
        size_t ran = 0;
        bool limited = false;  // stopped by the limit with events still due
    };
    // Runs the events due within the next `ms` of time, in time order (ties
    // in scheduling order); time jumps to each event and ends at now + ms.
    // Events queued while running take part when due. Stops early, leaving
    // time at the last event run, after `limit` events or when `stop` says so.
    RunResult advance(SimTime ms, size_t limit);
    // Runs every pending event, however far ahead, with the same bounds;
    // time ends at the last event run.
    RunResult runAll(size_t limit);

    // Hooks to the engine; the defaults run nothing and keep every object.
    std::function<void(const Event&)> fire;
    std::function<bool(uint32_t objectId)> objectAlive;
    std::function<bool()> stop;

private:
    using Key = std::pair<SimTime, uint64_t>;  // time, then id: scheduling order breaks ties
    bool alive(const Event& e) const;
    RunResult run(SimTime until, size_t limit, bool endAtUntil);

    SimTime now_ = 0;
    uint64_t nextId_ = 1;
    std::map<Key, Event> queue_;
    std::unordered_map<uint64_t, SimTime> times_;  // id -> time, for queued events
};

// The process's scheduler, used by the TS built-ins and by main().
Scheduler& scheduler();

// Real time in ms since the process started, from a monotonic clock.
int64_t realTimeMs();

}  // namespace grix::sim
