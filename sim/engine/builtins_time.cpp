// TS time built-ins over the scheduler: schedule, cancel, the clocks, and
// the sim's own simAdvance. Events run as host-level calls, so an error in
// one prints its line and the next event still runs.
#include <cmath>
#include <cstdio>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Value;

// Bound on the events of one pass, so that an event that reschedules itself
// for ever ends the run instead of hanging it.
constexpr size_t kEventsPerRun = 1'000'000;

SimTime toDelay(const Value& v) {
    double d = v.num();
    if (!(d > 0)) return 0;  // negative and NaN included
    if (d >= static_cast<double>(kMaxDelayMs)) return kMaxDelayMs;
    return static_cast<SimTime>(d);
}

// Event ids are positive integers; anything else names no event.
uint64_t toEventId(const Value& v) {
    double d = v.num();
    if (!(d >= 1) || d > 9007199254740992.0 || d != std::floor(d)) return 0;
    return static_cast<uint64_t>(d);
}

// "0", "00", "0.0", "-0": the caller means "no object" rather than naming one.
bool isZeroText(const std::string& s) {
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    bool zero = false, dot = false;
    for (; i < s.size(); ++i) {
        if (s[i] == '0') zero = true;
        else if (s[i] == '.' && !dot) dot = true;
        else return false;
    }
    return zero;
}

std::vector<Value> rest(const Args& a, int from) {
    std::vector<Value> out;
    for (int i = from; i < a.size(); ++i) out.push_back(a[i]);
    return out;
}

void fireEvent(const Event& e) {
    Interp& in = ts::interp();
    if (!e.method) {
        in.call(e.func, e.args);
        return;
    }
    if (SimObject* o = objects().byId(e.objectId)) in.callMethod(o, e.func, e.args);
}

Value fnSchedule(Interp& in, SimObject*, const Args& a) {
    uint32_t objectId = 0;
    if (!a[1].empty()) {
        SimObject* o = in.findObject(a[1]);
        if (o) {
            objectId = o->id();
        } else if (!isZeroText(a[1].str())) {
            in.runtimeError("schedule: object '" + a[1].str() + "' does not exist.");
            return Value(0);
        }
    }
    uint64_t id = scheduler().schedule(toDelay(a[0]), objectId, false, a[2].str(), rest(a, 3));
    return Value(static_cast<double>(id));
}

Value mSchedule(Interp&, SimObject* o, const Args& a) {
    uint64_t id = scheduler().schedule(toDelay(a[0]), o->id(), true, a[1].str(), rest(a, 2));
    return Value(static_cast<double>(id));
}

Value fnCancel(Interp&, SimObject*, const Args& a) {
    if (uint64_t id = toEventId(a[0])) scheduler().cancel(id);
    return Value();
}

Value fnIsEventPending(Interp&, SimObject*, const Args& a) {
    uint64_t id = toEventId(a[0]);
    return Value(id && scheduler().pending(id));
}

Value fnEventTimeLeft(Interp&, SimObject*, const Args& a) {
    uint64_t id = toEventId(a[0]);
    std::optional<SimTime> left = id ? scheduler().timeLeft(id) : std::nullopt;
    return Value(static_cast<double>(left.value_or(0)));
}

Value fnGetSimTime(Interp&, SimObject*, const Args&) { return Value(static_cast<double>(scheduler().now())); }

Value fnGetRealTime(Interp&, SimObject*, const Args&) { return Value(static_cast<double>(realTimeMs())); }

Value fnSimAdvance(Interp& in, SimObject*, const Args& a) {
    Scheduler::RunResult r = scheduler().advance(toDelay(a[0]), kEventsPerRun);
    if (r.limited)
        in.runtimeError("simAdvance: stopped after " + std::to_string(r.ran) + " events at time " +
                        std::to_string(scheduler().now()) + "; events are still due.");
    return Value(static_cast<double>(r.ran));
}

}  // namespace

void registerTimeBuiltins(Interp& in) {
    Scheduler& s = scheduler();
    s.fire = fireEvent;
    s.objectAlive = [](uint32_t id) { return objects().byId(id) != nullptr; };
    // A script stopped by an over-deep call stops the pass it is running in
    // too; the events left stay queued for a later pass.
    s.stop = [] { return quitRequested() || ts::interp().aborting(); };
    in.defineNative("", "schedule", fnSchedule, 3, -1, "schedule(ms, object, function, args...)");
    in.defineNative("SimObject", "schedule", mSchedule, 2, -1, "obj.schedule(ms, method, args...)");
    in.defineNative("", "cancel", fnCancel, 1, 1, "cancel(eventId)");
    in.defineNative("", "isEventPending", fnIsEventPending, 1, 1, "isEventPending(eventId)");
    in.defineNative("", "getEventTimeLeft", fnEventTimeLeft, 1, 1, "getEventTimeLeft(eventId)");
    in.defineNative("", "getTimeRemaining", fnEventTimeLeft, 1, 1, "getTimeRemaining(eventId)");
    in.defineNative("", "getSimTime", fnGetSimTime, 0, 0, "getSimTime()");
    in.defineNative("", "getRealTime", fnGetRealTime, 0, 0, "getRealTime()");
    in.defineNative("", "simAdvance", fnSimAdvance, 1, 1, "simAdvance(ms)");
}

bool runRemainingEvents() {
    Scheduler& s = scheduler();
    if (quitRequested()) return false;
    Scheduler::RunResult r = s.runAll(kEventsPerRun);
    if (r.limited)
        std::fprintf(stderr,
                     "grix-sim: stopped running events after %zu at time %lld ms; %zu still pending "
                     "(an event that schedules itself again?)\n",
                     r.ran, static_cast<long long>(s.now()), s.pendingCount());
    return r.limited;
}

}  // namespace grix::sim
