/*
 * Orders events by due time and then id, and runs them on a virtual clock. schedule() files an
 * event in queue_ and its time in times_, from which cancel() and timeLeft() rebuild the queue
 * key, so both maps must change together. advance() and runAll() share run(), which takes an event
 * out before passing it to fire.
 */
#include "engine/events.h"

#include <chrono>
#include <limits>

namespace grix::sim {

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();

// Saturates at the largest time instead of overflowing: a start 5 below the end plus a delay of 10
// gives the end.
SimTime later(SimTime from, SimTime delay) {
    if (delay < 0) delay = 0;
    if (delay > kMaxDelayMs) delay = kMaxDelayMs;
    constexpr SimTime kEnd = std::numeric_limits<SimTime>::max();
    return from > kEnd - delay ? kEnd : from + delay;
}

}  // namespace

uint64_t Scheduler::schedule(SimTime delay, uint32_t objectId, bool method, std::string func,
                             std::vector<ts::Value> args) {
    SimTime t = later(now_, delay);
    uint64_t id = nextId_++;
    Event& e = queue_[Key{t, id}];
    e.id = id;
    e.time = t;
    e.objectId = objectId;
    e.method = method;
    e.func = std::move(func);
    e.args = std::move(args);
    times_.emplace(id, t);
    return id;
}

bool Scheduler::alive(const Event& e) const {
    return e.objectId == 0 || !objectAlive || objectAlive(e.objectId);
}

bool Scheduler::cancel(uint64_t id) {
    auto t = times_.find(id);
    if (t == times_.end()) return false;
    auto q = queue_.find(Key{t->second, id});
    // The entry is erased in either case, but an event whose object is gone was no longer pending,
    // so the result is false.
    bool was = q != queue_.end() && alive(q->second);
    if (q != queue_.end()) queue_.erase(q);
    times_.erase(t);
    return was;
}

bool Scheduler::pending(uint64_t id) const { return timeLeft(id).has_value(); }

std::optional<SimTime> Scheduler::timeLeft(uint64_t id) const {
    auto t = times_.find(id);
    if (t == times_.end()) return std::nullopt;
    auto q = queue_.find(Key{t->second, id});
    if (q == queue_.end() || !alive(q->second)) return std::nullopt;
    return t->second - now_;
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const auto& [key, e] : queue_) n += alive(e) ? 1 : 0;
    return n;
}

Scheduler::RunResult Scheduler::run(SimTime until, size_t limit, bool endAtUntil) {
    RunResult r;
    // The queue is read afresh on every step: a fired event may schedule,
    // cancel, or even advance time itself.
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > until) break;
        if (!alive(it->second)) {
            times_.erase(it->second.id);
            queue_.erase(it);
            continue;
        }
        // Tested after dead events are dropped, so limited means a live event is still due.
        if (r.ran >= limit) {
            r.limited = true;
            return r;
        }
        if (stop && stop()) return r;
        // Moved out first because fire may change the queue; its id is no longer pending while it
        // runs.
        Event e = std::move(it->second);
        queue_.erase(it);
        times_.erase(e.id);
        if (e.time > now_) now_ = e.time;
        ++r.ran;
        if (fire) fire(e);
    }
    // A fired event may have advanced time beyond until; the clock must not go back.
    if (endAtUntil && until > now_) now_ = until;
    return r;
}

Scheduler::RunResult Scheduler::advance(SimTime ms, size_t limit) { return run(later(now_, ms), limit, true); }

Scheduler::RunResult Scheduler::runAll(size_t limit) {
    return run(std::numeric_limits<SimTime>::max(), limit, false);
}

Scheduler& scheduler() {
    static Scheduler* s = new Scheduler;
    return *s;
}

int64_t realTimeMs() {
    auto d = std::chrono::steady_clock::now() - kProcessStart;
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

}  // namespace grix::sim
