#include "engine/events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace grix::sim;

namespace {

// A scheduler whose events record "func@time" and may act through `onFire`.
struct Recorder {
    Scheduler s;
    std::vector<std::string> log;
    std::function<void(const Event&)> onFire;
    std::set<uint32_t> deadObjects;

    Recorder() {
        s.fire = [this](const Event& e) {
            log.push_back(e.func + "@" + std::to_string(s.now()));
            if (onFire) onFire(e);
        };
        s.objectAlive = [this](uint32_t id) { return !deadObjects.count(id); };
    }
    uint64_t at(SimTime delay, const char* name, uint32_t obj = 0) { return s.schedule(delay, obj, false, name, {}); }
};

using Log = std::vector<std::string>;

}  // namespace

// An event that advances time itself runs the later events inside its own
// call; the outer pass goes on from there and time never runs backwards.
TEST(Scheduler, NestedAdvanceKeepsOrderAndTime) {
    Recorder r;
    r.at(10, "outer");
    r.at(20, "inner1");
    r.at(50, "inner2");
    r.at(60, "after");
    r.onFire = [&](const Event& e) {
        if (e.func == "outer") {
            auto nested = r.s.advance(45, 100);  // to 55
            EXPECT_EQ(nested.ran, 2u);
            EXPECT_EQ(r.s.now(), 55);
        }
    };
    auto res = r.s.advance(30, 100);  // the outer span ends at 30, before the nested one
    EXPECT_EQ(res.ran, 1u);           // the nested pass counts its own
    EXPECT_EQ(r.s.now(), 55);
    EXPECT_EQ(r.log, (Log{"outer@10", "inner1@20", "inner2@50"}));
    r.s.runAll(100);
    EXPECT_EQ(r.log.back(), "after@60");
}

// The limit leaves time at the last event run and the rest queued; a later
// pass picks up where it stopped.
TEST(Scheduler, LimitStopsARunawayPass) {
    Recorder r;
    r.onFire = [&](const Event& e) { r.s.schedule(0, 0, false, e.func, {}); };
    r.at(5, "loop");
    r.at(5, "peer");
    auto res = r.s.advance(100, 7);
    EXPECT_TRUE(res.limited);
    EXPECT_EQ(res.ran, 7u);
    EXPECT_EQ(r.s.now(), 5);
    EXPECT_EQ(r.s.pendingCount(), 2u);
    // Ties alternate: each re-queued event goes behind the other one.
    EXPECT_EQ(r.log, (Log{"loop@5", "peer@5", "loop@5", "peer@5", "loop@5", "peer@5", "loop@5"}));
    r.onFire = nullptr;
    res = r.s.runAll(100);
    EXPECT_FALSE(res.limited);
    EXPECT_EQ(res.ran, 2u);
    EXPECT_EQ(r.s.pendingCount(), 0u);
}

// stop() is asked before every event: the event that asks to stop finishes,
// and nothing after it runs, also at the same time.
TEST(Scheduler, StopHookEndsThePass) {
    Recorder r;
    bool stop = false;
    r.s.stop = [&] { return stop; };
    r.onFire = [&](const Event& e) { stop = stop || e.func == "quit"; };
    r.at(1, "a");
    r.at(2, "quit");
    r.at(2, "b");
    auto res = r.s.runAll(100);
    EXPECT_EQ(res.ran, 2u);
    EXPECT_FALSE(res.limited);
    EXPECT_EQ(r.log, (Log{"a@1", "quit@2"}));
    EXPECT_EQ(r.s.now(), 2);
    EXPECT_EQ(r.s.advance(10, 100).ran, 0u);
    EXPECT_EQ(r.s.now(), 2);
}

// Events of dead objects are not pending, cannot be cancelled, do not run,
// and do not move time when the drain meets them.
TEST(Scheduler, EventsOfDeadObjects) {
    Recorder r;
    uint64_t tied = r.at(10, "tied", 77);
    uint64_t late = r.at(500, "late", 77);
    r.at(20, "free");
    EXPECT_TRUE(r.s.pending(tied));
    EXPECT_EQ(r.s.timeLeft(late), 500);
    r.deadObjects.insert(77);
    EXPECT_FALSE(r.s.pending(tied));
    EXPECT_FALSE(r.s.timeLeft(late).has_value());
    EXPECT_FALSE(r.s.cancel(tied));
    EXPECT_EQ(r.s.pendingCount(), 1u);
    r.s.runAll(100);
    EXPECT_EQ(r.log, (Log{"free@20"}));
    EXPECT_EQ(r.s.now(), 20);
}

// Delays and spans are cut to the longest one, so time saturates instead of
// overflowing however often it is pushed.
TEST(Scheduler, HugeDelaysSaturate) {
    Recorder r;
    uint64_t id = r.at(std::numeric_limits<SimTime>::max(), "far");
    EXPECT_EQ(r.s.timeLeft(id), kMaxDelayMs);
    EXPECT_EQ(r.at(-100, "now"), id + 1);
    EXPECT_EQ(r.s.timeLeft(id + 1), 0);
    for (int i = 0; i < 3; ++i) r.s.advance(std::numeric_limits<SimTime>::max(), 100);
    EXPECT_EQ(r.s.now(), 3 * kMaxDelayMs);
    EXPECT_EQ(r.log, (Log{"now@0", "far@" + std::to_string(kMaxDelayMs)}));
}

TEST(Scheduler, RealTimeFollowsTheClock) {
    int64_t before = realTimeMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    int64_t after = realTimeMs();
    EXPECT_GE(before, 0);
    EXPECT_GE(after - before, 30);
    EXPECT_LT(after - before, 10000);
}
