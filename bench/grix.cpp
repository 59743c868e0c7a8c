// The grix library inside the sim, in one process: the sim's core is linked
// in and libVesk.so (beside this program) is loaded the way grix-sim loads
// it. Each case runs a loop of kLoop operations in Lua or TS per benchmark
// iteration and is shown next to its baseline:
//
//   lookup    grix[id] that hits the proxy cache     / a plain Lua table index
//   method    o:m(i) on a proxy                      / %o.m(%i) in TS
//   field     o.hp on a proxy                        / %o.hp in TS
//   hooked    a TS function with a Lua "before" hook / the same function unhooked
//   after, instead  the same with an "after" and an "instead" hook
//   command   a server command defined in Lua       / a server command in TS
//   hooked_host, command_host  the host's own share of the two: the same
//             generated TS with the bridge replaced by a console function
//             that returns at once
//   schedule  an event scheduled and fired, Lua     / the same in TS
//             (and the same from an add-on's file, against the same floor)
//
// Scale: grix[id] spread over 10,000 and 100,000 proxies with the memory
// each proxy takes (/ a plain Lua table of the same ids), a schedule fired
// while 10,000 Lua schedules are pending, and 1,000 hooked functions (the
// cost of hooking one, and a call of one of them).
//
// After them the removal report: 100,000 objects deleted from TS, timed on
// the host before the library is loaded, with the library and no proxies,
// with a proxy holding Lua data for each object, and after the unload; and
// the library's own share, vesk_ts_luacall of _vesk_objectDeleted for ids
// without a proxy, called as the host calls it for the removal package (the
// id alone), and padded to sixteen arguments as luacall would pass them.

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "abi/library.h"
#include "abi/plugincalls.h"
#include "abi/signatures.h"
#include "engine/engine.h"
#include "ts/entryrec.h"
#include "ts/interp.h"

namespace {

using grix::ts::Interp;
using grix::ts::Value;

constexpr int kLoop = 10000;
constexpr int kRemovals = 100000;

std::string libraryPath() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string("./bench-grix");
    return exe.substr(0, exe.rfind('/') + 1) + "libVesk.so";
}

const char* kSetup = R"TS(
new ScriptObject(BenchObj) { hp = "7"; };
function ScriptObject::m(%this, %a) { return %a; }
function benchTsMethod(%n) { %o = BenchObj.getId(); for (%i = 0; %i < %n; %i++) %r = %o.m(%i); return %r; }
function benchTsField(%n) { %o = BenchObj.getId(); for (%i = 0; %i < %n; %i++) %r = %o.hp; return %r; }
function benchHooked(%a) { return %a; }
function benchPlain(%a) { return %a; }
function benchCallHooked(%n) { for (%i = 0; %i < %n; %i++) benchHooked(%i); return %i; }
function benchCallPlain(%n) { for (%i = 0; %i < %n; %i++) benchPlain(%i); return %i; }
function benchMake(%n) { for (%i = 0; %i < %n; %i++) $BenchIds[%i] = new ScriptObject(); return %n; }
function benchDelete(%n) { for (%i = 0; %i < %n; %i++) $BenchIds[%i].delete(); return %n; }
function benchAfter(%a) { return %a; }
function benchInstead(%a) { return %a; }
function benchCallAfter(%n) { for (%i = 0; %i < %n; %i++) benchAfter(%i); return %i; }
function benchCallInstead(%n) { for (%i = 0; %i < %n; %i++) benchInstead(%i); return %i; }
function serverCmdBenchTs(%cl, %a) { }
function benchCmdLua(%n) { %c = BenchObj.getId(); for (%i = 0; %i < %n; %i++) serverCmdBenchLua(%c, %i); return %i; }
function benchCmdTs(%n) { %c = BenchObj.getId(); for (%i = 0; %i < %n; %i++) serverCmdBenchTs(%c, %i); return %i; }
function benchHost(%a) { return %a; }
function benchCallHost(%n) { for (%i = 0; %i < %n; %i++) benchHost(%i); return %i; }
function benchCmdHost(%n) { %c = BenchObj.getId(); for (%i = 0; %i < %n; %i++) serverCmdBenchHost(%c, %i); return %i; }
function benchTick() { $BenchTicks++; }
function benchSchedTs(%n) {
    $BenchTicks = 0;
    for (%i = 0; %i < %n; %i++) schedule(0, 0, benchTick);
    simAdvance(1);
    return $BenchTicks;
}
function benchScaleMake(%n) { for (%i = 0; %i < %n; %i++) $BenchScale[%i] = new ScriptObject(); return %n; }
function benchScaleId(%i) { return $BenchScale[%i]; }
function benchScaleFree(%n) { for (%i = 0; %i < %n; %i++) $BenchScale[%i].delete(); return %n; }
function benchManyMake(%n) {
    for (%i = 0; %i < %n; %i++) eval("function benchMany" @ %i @ "(%a) { return %a; }");
    return %n;
}
function benchManyTs(%n) {
    for (%i = 0; %i < %n; %i++)
        eval("package BenchManyTs{function benchManyTs" @ %i @ "(%a,%b,%c,%d,%e,%f,%g,%h){" @
             "benchPlain(%a,%b,%c,%d,%e,%f,%g,%h);}};");
    activatePackage(BenchManyTs);
    return %n;
}
function benchCallMany(%n) { for (%i = 0; %i < %n; %i++) benchMany500(%i); return %i; }
)TS";

Interp& host() {
    static Interp* in = [] {
        Interp& i = grix::ts::interp();
        grix::sim::startEngine();
        grix::sim::abi::attach(i);
        grix::sim::abi::installSignatures();
        i.eval(kSetup, "bench");
        return &i;
    }();
    return *in;
}

std::string lua(const std::string& code) {
    return host().call("luaeval", {Value(code)}).str();
}



const char* kLuaSetup = R"LUA(
local g = grix
local obj = g.BenchObj
local id = obj:getId()
local plain = {[id] = obj}
function benchLookup(n) local o for i = 1, n do o = g[id] end return o == obj and n or -1 end
function benchLookupBase(n) local o for i = 1, n do o = plain[id] end return o == obj and n or -1 end
function benchMethod(n) local r for i = 1, n do r = obj:m(i) end return r end
function benchField(n) local r for i = 1, n do r = obj.hp end return r end
-- The generated "before" function is kept for the host's share (hostShareText).
local tsEval, generated = g.eval, {}
rawset(g, "eval", function(code) generated[#generated + 1] = code return tsEval(code) end)
g.hook("BenchHook", "benchHooked", "before", function(args) end)
rawset(g, "eval", tsEval)
benchHookedText = generated[#generated]
g.hook("BenchHook", "benchAfter", "after", function(args) end)
g.hook("BenchHook", "benchInstead", "override", function(args) end)
g.serverCmd("BenchLua", function(client, a) end)
local ticks = 0
local function tick() ticks = ticks + 1 end
function benchSchedLua(n)
    ticks = 0
    for i = 1, n do g.schedule(0, tick) end
    g.call("simAdvance", 1)
    return ticks
end
-- The same made from an add-on's file, as most schedules are: the walk for
-- the owner finds the file at the first frame it looks at.
benchSchedFile = loadstring("local g, tick, reset, count = ...\n" ..
    "return function(n) reset() for i = 1, n do g.schedule(0, tick) end g.call('simAdvance', 1) return count() end",
    "@Add-Ons/Bench_Sched/server.lua")(g, tick, function() ticks = 0 end, function() return ticks end)
local pending = {}
function benchPend(n)
    for i = 1, n do pending[i] = g.schedule(1000000000, tick) end
    return n
end
function benchUnpend()
    for i = 1, #pending do pending[i]:cancel() end
    pending = {}
    return 0
end
-- Scale: every object is made (and its id read) before the memory is
-- counted; proxies hold Lua data, so the cache keeps them.
local scaleIds, scalePlain, scaleMade = {}, {}, 0
function benchScaleMake(total)
    g.call("benchScaleMake", total)
    for i = 1, total do scaleIds[i] = tonumber(g.call("benchScaleId", i - 1)) end
    return total
end
function benchScaleGrow(n)
    if n < scaleMade or n > #scaleIds then return -1 end
    for i = scaleMade + 1, n do g[scaleIds[i]].data = i end
    scaleMade = n
    return n
end
function benchScalePlain()
    for i = 1, scaleMade do scalePlain[scaleIds[i]] = i end
    return scaleMade
end
-- Keys visited in a spread order, so that a bigger cache is felt.
function benchScaleLookup(n)
    local ids, m, o = scaleIds, scaleMade, nil
    for i = 1, n do o = g[ids[(i * 7919) % m + 1]] end
    return o.data and n or -1
end
function benchScaleLookupBase(n)
    local ids, m, plain, o = scaleIds, scaleMade, scalePlain, nil
    for i = 1, n do o = plain[ids[(i * 7919) % m + 1]] end
    return o and n or -1
end
function benchScaleFree()
    if #scaleIds > 0 then g.call("benchScaleFree", #scaleIds) end
    scaleIds, scalePlain, scaleMade = {}, {}, 0
    return 0
end
function benchEmptyDeleted(id) end
local noop = function(args) end
function benchManyHook(n)
    for i = 0, n - 1 do g.hook("BenchMany", "benchMany" .. i, "before", noop) end
    return n
end
function benchProxies(n)
    for i = 0, n - 1 do g[tonumber(g.call("eval", "return $BenchIds" .. i .. ";"))].data = i end
    return n
end
)LUA";

bool ready = false;

// The host's own share of a hooked call and of a command: the TS that the
// library generates, calling benchHostCall, a console function added the way
// the library adds _vesk_luacall, which returns "" at once, instead of the
// bridge. What is left is the generated function, its flag test, the host's
// marshalling of the arguments to a console function and the parent call.
const char* hostCall(void*, int, const char**) { return ""; }

bool addHostShare() {
    using AddFn = uintptr_t (*)(const char*, const char*, const char*, int, const char*, int, int);
    void* handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto add = handle ? reinterpret_cast<AddFn>(dlsym(handle, "tsf_AddConsoleFuncInternal")) : nullptr;
    uintptr_t entry = add ? add(nullptr, nullptr, "benchHostCall", grix::sim::kEntryString, "", 2, 20) : 0;
    if (handle) dlclose(handle);
    if (!entry) {
        std::fprintf(stderr, "bench-grix: could not add benchHostCall\n");
        return false;
    }
    reinterpret_cast<grix::sim::EntryRec*>(entry)->callback = reinterpret_cast<void*>(&hostCall);
    // The hook's text with its package and function renamed; the command's
    // as addCmd writes it (the library evaluates that one directly).
    std::string hooked = lua(R"LUA(
        local text = benchHookedText
        text = text:gsub("^package BenchHook{", "package BenchHost{")
        text = text:gsub("function benchHooked%(", "function benchHost(")
        text = text:gsub("parent::benchHooked%(", "parent::benchHost(")
        return (text:gsub("_vesk_luacall%(", "benchHostCall("))
    )LUA");
    if (hooked.find("benchHostCall(") == std::string::npos || hooked.find("parent::benchHost(") == std::string::npos) {
        std::fprintf(stderr, "bench-grix: the generated hook is not as expected: %s\n", hooked.c_str());
        return false;
    }
    Interp& in = host();
    in.eval(hooked + "activatePackage(BenchHost);", "bench");
    in.eval("function serverCmdBenchHost(%cl,%a,%b,%c,%d,%e,%f,%g,%h){if($_vesk_active)benchHostCall("
            "\"_vesk_process_cmd\",\"serverCmdBenchLua\",%cl,%a,%b,%c,%d,%e,%f,%g,%h);}",
            "bench");
    return true;
}

bool setUp() {
    static bool done = [] {
        host();
        if (!grix::sim::loadLibrary(libraryPath())) {
            std::fprintf(stderr, "bench-grix: could not load %s\n", libraryPath().c_str());
            return false;
        }
        lua(kLuaSetup);
        if (!addHostShare()) return false;
        ready = true;
        return true;
    }();
    return done;
}

void runCall(benchmark::State& st, const char* fn, const char* expected) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    Interp& in = host();
    std::vector<Value> args{Value(kLoop)};
    std::string got = in.call(fn, args).str();
    if (got != expected) {
        st.SkipWithError((std::string(fn) + " returned '" + got + "', expected '" + expected + "'").c_str());
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(in.call(fn, args));
    st.SetItemsProcessed(st.iterations() * kLoop);
}

void runLua(benchmark::State& st, const char* fn, const char* expected) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    Interp& in = host();
    std::vector<Value> args{Value(fn), Value(kLoop)};
    std::string got = in.call("luacall", args).str();
    if (got != expected) {
        st.SkipWithError((std::string(fn) + " returned '" + got + "', expected '" + expected + "'").c_str());
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(in.call("luacall", args));
    st.SetItemsProcessed(st.iterations() * kLoop);
}

const std::string kLoopText = std::to_string(kLoop);
const std::string kLastText = std::to_string(kLoop - 1);

void BM_lookup(benchmark::State& st) { runLua(st, "benchLookup", kLoopText.c_str()); }
void BM_lookup_base(benchmark::State& st) { runLua(st, "benchLookupBase", kLoopText.c_str()); }
void BM_method(benchmark::State& st) { runLua(st, "benchMethod", kLoopText.c_str()); }
void BM_method_base(benchmark::State& st) { runCall(st, "benchTsMethod", kLastText.c_str()); }
void BM_field(benchmark::State& st) { runLua(st, "benchField", "7"); }
void BM_field_base(benchmark::State& st) { runCall(st, "benchTsField", "7"); }
void BM_hooked(benchmark::State& st) { runCall(st, "benchCallHooked", kLoopText.c_str()); }
void BM_hooked_base(benchmark::State& st) { runCall(st, "benchCallPlain", kLoopText.c_str()); }

void BM_after(benchmark::State& st) { runCall(st, "benchCallAfter", kLoopText.c_str()); }
void BM_instead(benchmark::State& st) { runCall(st, "benchCallInstead", kLoopText.c_str()); }
void BM_command(benchmark::State& st) { runCall(st, "benchCmdLua", kLoopText.c_str()); }
void BM_command_base(benchmark::State& st) { runCall(st, "benchCmdTs", kLoopText.c_str()); }
void BM_hooked_host(benchmark::State& st) { runCall(st, "benchCallHost", kLoopText.c_str()); }
void BM_command_host(benchmark::State& st) { runCall(st, "benchCmdHost", kLoopText.c_str()); }
void BM_schedule(benchmark::State& st) { runLua(st, "benchSchedLua", kLoopText.c_str()); }
void BM_schedule_base(benchmark::State& st) { runCall(st, "benchSchedTs", kLoopText.c_str()); }
void BM_schedule_file(benchmark::State& st) { runLua(st, "benchSchedFile", kLoopText.c_str()); }

BENCHMARK(BM_lookup);
BENCHMARK(BM_lookup_base);
BENCHMARK(BM_method);
BENCHMARK(BM_method_base);
BENCHMARK(BM_field);
BENCHMARK(BM_field_base);
BENCHMARK(BM_hooked);
BENCHMARK(BM_hooked_base);
BENCHMARK(BM_after);
BENCHMARK(BM_instead);
BENCHMARK(BM_command);
BENCHMARK(BM_command_base);
BENCHMARK(BM_hooked_host);
BENCHMARK(BM_command_host);
BENCHMARK(BM_schedule);
BENCHMARK(BM_schedule_base);
BENCHMARK(BM_schedule_file);

// Scale ----------------------------------------------------------------------

constexpr int kScaleMax = 100000;
constexpr int kPending = 10000;
constexpr int kManyHooks = 1000;

// The library's Lua state, for its size: the sandbox leaves scripts no
// collectgarbage. Collects fully first; -1 when the state cannot be reached.
double luaKiB() {
    using GcFn = int (*)(void*, int, int);
    void* handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return -1;
    auto state = reinterpret_cast<void**>(dlsym(handle, "gL"));
    auto gc = reinterpret_cast<GcFn>(dlsym(handle, "lua_gc"));
    double kib = -1;
    if (state && *state && gc) {
        gc(*state, 2 /* LUA_GCCOLLECT */, 0);
        kib = gc(*state, 3 /* LUA_GCCOUNT */, 0) + gc(*state, 4 /* LUA_GCCOUNTB */, 0) / 1024.0;
    }
    dlclose(handle);
    return kib;
}

double scaleBaseKiB = -1;

// grix[id] over the first N of kScaleMax objects, each with a proxy; the
// counter is the Lua memory per proxy at that count.
void BM_scale_lookup(benchmark::State& st) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    const int n = static_cast<int>(st.range(0));
    if (scaleBaseKiB < 0) {
        lua("return benchScaleMake(" + std::to_string(kScaleMax) + ")");
        scaleBaseKiB = luaKiB();
    }
    if (lua("return benchScaleGrow(" + std::to_string(n) + ")") != std::to_string(n)) {
        st.SkipWithError("the proxies could not be made (counts must grow)");
        return;
    }
    st.counters["bytes_per_proxy"] = (luaKiB() - scaleBaseKiB) * 1024 / n;
    lua("return benchScalePlain()");
    runLua(st, "benchScaleLookup", kLoopText.c_str());
}
void BM_scale_lookup_base(benchmark::State& st) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    runLua(st, "benchScaleLookupBase", kLoopText.c_str());
}
// The proxies made by BM_scale_lookup are the keys of its baseline, so each
// count's pair runs together.
BENCHMARK(BM_scale_lookup)->Arg(10000);
BENCHMARK(BM_scale_lookup_base)->Arg(10000);
BENCHMARK(BM_scale_lookup)->Arg(kScaleMax);
BENCHMARK(BM_scale_lookup_base)->Arg(kScaleMax);

// A schedule fired while kPending Lua schedules wait far in the future; the
// counter is the Lua memory per pending schedule.
void BM_schedule_pending(benchmark::State& st) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    double before = luaKiB();
    lua("return benchPend(" + std::to_string(kPending) + ")");
    st.counters["bytes_per_schedule"] = (luaKiB() - before) * 1024 / kPending;
    runLua(st, "benchSchedLua", kLoopText.c_str());
    lua("return benchUnpend()");
}
BENCHMARK(BM_schedule_pending);

// kManyHooks TS functions, each hooked from Lua.
bool manyHooked() {
    static bool done = [] {
        Interp& in = host();
        in.call("benchManyMake", {Value(kManyHooks)});
        return in.call("luacall", {Value("benchManyHook"), Value(kManyHooks)}).str() == std::to_string(kManyHooks);
    }();
    return done;
}

// Hooking each of kManyHooks functions in one package (again on later
// iterations: every hook regenerates its function) against the host
// defining as many package functions itself; then a call of one of them.
void BM_many_hook(benchmark::State& st) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    if (!manyHooked()) {
        st.SkipWithError("benchManyHook failed");
        return;
    }
    std::vector<Value> args{Value("benchManyHook"), Value(kManyHooks)};
    Interp& in = host();
    for (auto _ : st) benchmark::DoNotOptimize(in.call("luacall", args));
    st.SetItemsProcessed(st.iterations() * kManyHooks);
}
void BM_many_hook_base(benchmark::State& st) {
    if (!setUp()) {
        st.SkipWithError("library not loaded");
        return;
    }
    Interp& in = host();
    std::vector<Value> args{Value(kManyHooks)};
    if (in.call("benchManyTs", args).str() != std::to_string(kManyHooks)) {
        st.SkipWithError("benchManyTs failed");
        return;
    }
    for (auto _ : st) benchmark::DoNotOptimize(in.call("benchManyTs", args));
    st.SetItemsProcessed(st.iterations() * kManyHooks);
}
void BM_many_call(benchmark::State& st) {
    if (!setUp() || !manyHooked()) {
        st.SkipWithError("benchManyHook failed");
        return;
    }
    runCall(st, "benchCallMany", kLoopText.c_str());
}
BENCHMARK(BM_many_hook);
BENCHMARK(BM_many_hook_base);
BENCHMARK(BM_many_call);

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Best of three: ns per deleted object.
double timeRemovals(bool withProxies) {
    Interp& in = host();
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        in.call("benchMake", {Value(kRemovals)});
        if (withProxies) lua("benchProxies(" + std::to_string(kRemovals) + ")");
        auto t0 = std::chrono::steady_clock::now();
        in.call("benchDelete", {Value(kRemovals)});
        best = std::min(best, seconds(std::chrono::steady_clock::now() - t0) * 1e9 / kRemovals);
    }
    return best;
}

using LuaCallFn = const char* (*)(void*, int, const char**);

// vesk_ts_luacall as the host calls it for luacall("_vesk_objectDeleted", %obj):
// the name, the function and sixteen arguments; ids that have no proxy. The
// same call of an empty Lua function is the bridge's floor for it, and one
// id over and over (a string Lua already holds) shows what making a new
// string for each id costs.
double timeLibraryShare(int argc, const char* function = "_vesk_objectDeleted", bool sameId = false) {
    void* handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto fn = handle ? reinterpret_cast<LuaCallFn>(dlsym(handle, "vesk_ts_luacall")) : nullptr;
    if (!fn) return -1;
    std::vector<std::string> ids(kRemovals);
    for (int i = 0; i < kRemovals; ++i) ids[static_cast<size_t>(i)] = std::to_string(900000000 + i);
    const char* argv[18] = {"_vesk_luacall", function};
    for (int i = 3; i < 18; ++i) argv[i] = "";
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kRemovals; ++i) {
            argv[2] = ids[sameId ? 0 : static_cast<size_t>(i)].c_str();
            benchmark::DoNotOptimize(fn(nullptr, argc, argv));
        }
        best = std::min(best, seconds(std::chrono::steady_clock::now() - t0) * 1e9 / kRemovals);
    }
    dlclose(handle);
    return best;
}

// --count FUNCTION N [proxied]: N calls of the library's share outside the
// framework, for callgrind (--toggle-collect='*countShare*'); "proxied"
// first deletes 100,000 objects that had proxies, as the report does.
[[gnu::noinline]] void countShare(LuaCallFn fn, const char* function, int n, const std::vector<std::string>& ids) {
    const char* argv[3] = {"_vesk_luacall", function, nullptr};
    for (int i = 0; i < n; ++i) {
        argv[2] = ids[static_cast<size_t>(i) % ids.size()].c_str();
        benchmark::DoNotOptimize(fn(nullptr, 3, argv));
    }
}

int countMode(int argc, char** argv) {
    if (argc < 4 || !setUp()) return 2;
    if (argc > 4 && std::string(argv[4]) == "proxied") timeRemovals(true);
    void* handle = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto fn = handle ? reinterpret_cast<LuaCallFn>(dlsym(handle, "vesk_ts_luacall")) : nullptr;
    if (!fn) return 1;
    const int n = std::atoi(argv[3]);
    std::vector<std::string> ids(static_cast<size_t>(std::max(n, 1)));
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = std::to_string(900000000 + i);
    countShare(fn, argv[2], n, ids);
    dlclose(handle);
    return 0;
}

// --count-case CASE N [ROUNDS [removals]]: one loop of N operations of a case
// (its name without BM_) outside the framework, for callgrind
// (--toggle-collect='*countCase(*'); the per-operation count is the collected
// total over N.
struct CountedCase {
    const char* name;
    const char* fn;
    bool inLua;
};
const CountedCase kCountedCases[] = {
    {"lookup", "benchLookup", true},        {"lookup_base", "benchLookupBase", true},
    {"method", "benchMethod", true},        {"method_base", "benchTsMethod", false},
    {"field", "benchField", true},          {"field_base", "benchTsField", false},
    {"hooked", "benchCallHooked", false},   {"hooked_base", "benchCallPlain", false},
    {"after", "benchCallAfter", false},     {"instead", "benchCallInstead", false},
    {"command", "benchCmdLua", false},      {"command_base", "benchCmdTs", false},
    {"hooked_host", "benchCallHost", false}, {"command_host", "benchCmdHost", false},
    {"schedule", "benchSchedLua", true},    {"schedule_base", "benchSchedTs", false},
    {"schedule_file", "benchSchedFile", true},
};

[[gnu::noinline]] void countCase(Interp& in, const CountedCase& c, int n) {
    if (c.inLua) benchmark::DoNotOptimize(in.call("luacall", {Value(c.fn), Value(n)}));
    else benchmark::DoNotOptimize(in.call(c.fn, {Value(n)}));
}

// With ROUNDS, the loop runs that many times and the time per operation is
// printed; "removals" first runs the host's removal timing before the library
// loads, as the framework's run does.
int countCaseMode(int argc, char** argv) {
    if (argc > 5 && std::string(argv[5]) == "removals") {
        host();
        timeRemovals(false);
    }
    if (argc < 4 || !setUp()) return 2;
    for (const CountedCase& c : kCountedCases) {
        if (std::string(argv[2]) != c.name) continue;
        const int n = std::atoi(argv[3]);
        if (argc < 5) {
            countCase(host(), c, n);
            return 0;
        }
        const int rounds = std::max(std::atoi(argv[4]), 1);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) countCase(host(), c, n);
        std::printf("%s: %.1f ns per operation\n", c.name,
                    seconds(std::chrono::steady_clock::now() - t0) * 1e9 / rounds / std::max(n, 1));
        return 0;
    }
    std::fprintf(stderr, "bench-grix: no case named %s\n", argv[2]);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--count") return countMode(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--count-case") return countCaseMode(argc, argv);
    host();
    // The host alone, before anything of the library exists.
    double bare = timeRemovals(false);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (!setUp()) return 1;
    // The scale objects would slow the host's own removals that follow.
    lua("return benchScaleFree()");

    double loaded = timeRemovals(false);
    double proxies = timeRemovals(true);
    double share = timeLibraryShare(3);
    double share16 = timeLibraryShare(18);
    double empty = timeLibraryShare(3, "benchEmptyDeleted");
    double sameId = timeLibraryShare(3, "_vesk_objectDeleted", true);
    grix::sim::unloadLibrary();
    double unloaded = timeRemovals(false);

    std::printf("\nremoval report, ns per deleted object (best of 3, %d objects):\n", kRemovals);
    std::printf("  host before the library is loaded   %8.1f\n", bare);
    std::printf("  library loaded, no proxies          %8.1f  (+%.1f)\n", loaded, loaded - bare);
    std::printf("  library loaded, a proxy each        %8.1f  (+%.1f)\n", proxies, proxies - bare);
    std::printf("  library unloaded again              %8.1f  (+%.1f)\n", unloaded, unloaded - bare);
    std::printf("  library's share (vesk_ts_luacall)   %8.1f  (goal: under 500)\n", share);
    std::printf("  the same, padded to 16 arguments    %8.1f\n", share16);
    std::printf("  the same, an empty Lua function     %8.1f\n", empty);
    std::printf("  the same, one id every time         %8.1f\n", sameId);
    std::printf("  host TS's share of the added cost   %8.1f\n", loaded - bare - share);
    benchmark::Shutdown();
    return 0;
}
