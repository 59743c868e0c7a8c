// The two crossings of the bridge against their floors, on the Lua runtime
// the library is built with (bench-bridge of the linux preset: LuaJIT; of
// linux-lua51: PUC Lua 5.1). The host is a stand-in that answers at once, so
// what is measured is the bridge's own work.
//
//   (a) _vesk_ts.call from a Lua loop with 0, 3 and 19 arguments, against a
//       plain lua_CFunction that copies the same arguments into static slots
//       and pushes the same result;
//   (b) vesk_ts_luacall of a global Lua function with 3 arguments, against a
//       plain C caller that keeps its message handler in a stack slot, looks
//       the global up, pushes the arguments with their lengths and copies the
//       result out.
//
// The ratios (best CPU time of ten repetitions each) are printed after the
// table; the goal is at most 1.10 each.

#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bridge/luacall.h"
#include "bridge/luacore.h"
#include "bridge/tscall.h"
#include "host/binding.h"

namespace {

constexpr int kLoop = 1000;  // crossings per benchmark iteration

// ---- the stand-in host ----
const char kResult[] = "r";
char gReturnBuffer[8192];

const char* hostExecutef(int, const char*, ...) { return kResult; }
char* hostReturnBuffer(uint32_t) { return gReturnBuffer; }

// ---- the floors ----
char gFloorSlots[20][8192];

int floorCall(lua_State* L) {
    int n = lua_gettop(L);
    const char* name = luaL_checkstring(L, 1);
    benchmark::DoNotOptimize(name);
    for (int i = 2; i <= n; ++i) {
        size_t len = 0;
        const char* s = lua_tolstring(L, i, &len);
        if (!s || len >= 8192) return luaL_error(L, "bad argument");
        std::memcpy(gFloorSlots[i - 2], s, len + 1);
    }
    lua_pushstring(L, kResult);
    return 1;
}

// The handler lies in slot 1 of the state for the whole run.
const char* floorLuaCall(lua_State* L, const char* name, const char* const* args, const size_t* lens) {
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    for (int i = 0; i < 3; ++i) lua_pushlstring(L, args[i], lens[i]);
    if (lua_pcall(L, 3, 1, 1) != 0) {
        lua_pop(L, 1);
        return "";
    }
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    if (s && len < sizeof gReturnBuffer) std::memcpy(gReturnBuffer, s, len + 1);
    else gReturnBuffer[0] = 0;
    lua_pop(L, 1);
    return gReturnBuffer;
}

int floorHandler(lua_State*) { return 1; }

// ---- set-up ----
struct Bench {
    Bench() {
        tsf_GrixCon__executef = reinterpret_cast<uintptr_t>(&hostExecutef);
        tsf_GrixCon__getReturnBuffer = reinterpret_cast<uintptr_t>(&hostReturnBuffer);
        gL = luaL_newstate();
        luaL_openlibs(gL);
        llibgrix_init(gL);
        lua_pushcfunction(gL, floorHandler);  // slot 1, for the floor of (b)
        lua_register(gL, "floor_call", floorCall);
        const char* setup =
            "function f3(a, b, c) return a end\n"
            "local args = {}\n"
            "for i = 1, 19 do args[i] = 'argument ' .. i end\n"
            "function loop(fn, n, count)\n"
            "  local a = args\n"
            "  if count == 0 then for i = 1, n do fn('fn') end\n"
            "  elseif count == 3 then for i = 1, n do fn('fn', a[1], a[2], a[3]) end\n"
            "  else for i = 1, n do fn('fn', a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],\n"
            "                         a[11], a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19]) end end\n"
            "end\n";
        if (luaL_dostring(gL, setup) != 0) std::fprintf(stderr, "setup: %s\n", lua_tostring(gL, -1));
    }
};

lua_State* state() {
    static Bench b;
    return gL;
}

void runLoop(benchmark::State& st, const char* table, const char* entry) {
    lua_State* L = state();
    const int count = static_cast<int>(st.range(0));
    int top = lua_gettop(L);
    for (auto _ : st) {
        lua_getglobal(L, "loop");
        lua_getglobal(L, table);
        if (entry) {
            lua_getfield(L, -1, entry);
            lua_remove(L, -2);
        }
        lua_pushinteger(L, kLoop);
        lua_pushinteger(L, count);
        if (lua_pcall(L, 3, 0, 0) != 0) {
            st.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    lua_settop(L, top);
    st.SetItemsProcessed(st.iterations() * kLoop);
}

void BM_a_TsCall(benchmark::State& st) { runLoop(st, "_vesk_ts", "call"); }
void BM_a_Floor(benchmark::State& st) { runLoop(st, "floor_call", nullptr); }
BENCHMARK(BM_a_TsCall)->Arg(0)->Arg(3)->Arg(19);
BENCHMARK(BM_a_Floor)->Arg(0)->Arg(3)->Arg(19);

const char* gArgv[] = {"_vesk_luacall", "f3", "first argument", "second", "third"};

void BM_b_LuaCall(benchmark::State& st) {
    state();
    for (auto _ : st) {
        for (int i = 0; i < kLoop; ++i) benchmark::DoNotOptimize(vesk_ts_luacall(0, 5, gArgv));
    }
    st.SetItemsProcessed(st.iterations() * kLoop);
}

void BM_b_Floor(benchmark::State& st) {
    lua_State* L = state();
    size_t lens[3];
    for (int i = 0; i < 3; ++i) lens[i] = std::strlen(gArgv[2 + i]);
    for (auto _ : st) {
        for (int i = 0; i < kLoop; ++i) benchmark::DoNotOptimize(floorLuaCall(L, gArgv[1], gArgv + 2, lens));
    }
    st.SetItemsProcessed(st.iterations() * kLoop);
}
BENCHMARK(BM_b_LuaCall);
BENCHMARK(BM_b_Floor);

// Prints each measured case over its floor once the table is done.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            // The best of the repetitions: other work on the machine only ever adds time.
            auto [it, fresh] = times_.emplace(r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args),
                                              r.GetAdjustedCPUTime());
            if (!fresh && r.GetAdjustedCPUTime() < it->second) it->second = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nratio to floor, best CPU time of the repetitions (goal <= 1.10):\n");
        for (const char* arg : {"0", "3", "19"}) {
            ratio(std::string("BM_a_TsCall/") + arg, std::string("BM_a_Floor/") + arg);
        }
        ratio("BM_b_LuaCall", "BM_b_Floor");
    }

private:
    void ratio(const std::string& a, const std::string& floor) {
        auto x = times_.find(a), y = times_.find(floor);
        if (x == times_.end() || y == times_.end() || y->second <= 0) return;
        std::printf("  %-20s %.3f\n", a.c_str(), x->second / y->second);
    }
    std::map<std::string, double> times_;
};

// One side of one case, `count` times, outside the framework: a run under
// callgrind with --toggle-collect=runCounted counts only these crossings.
// Each side is counted in its own run, so the ratio of two runs' instruction
// counts is the ratio of the crossings' costs.
__attribute__((noinline)) bool runCounted(const std::string& side, long count) {
    lua_State* L = state();
    if (side == "b") {
        for (long i = 0; i < count; ++i) benchmark::DoNotOptimize(vesk_ts_luacall(0, 5, gArgv));
        return true;
    }
    if (side == "b-floor") {
        size_t lens[3];
        for (int i = 0; i < 3; ++i) lens[i] = std::strlen(gArgv[2 + i]);
        for (long i = 0; i < count; ++i) benchmark::DoNotOptimize(floorLuaCall(L, gArgv[1], gArgv + 2, lens));
        return true;
    }
    // a0, a3, a19 and their floors a0-floor, a3-floor, a19-floor.
    for (const char* n : {"0", "3", "19"}) {
        const std::string a = std::string("a") + n;
        if (side != a && side != a + "-floor") continue;
        int top = lua_gettop(L);
        lua_getglobal(L, "loop");
        if (side == a) {
            lua_getglobal(L, "_vesk_ts");
            lua_getfield(L, -1, "call");
            lua_remove(L, -2);
        } else {
            lua_getglobal(L, "floor_call");
        }
        lua_pushinteger(L, static_cast<lua_Integer>(count));
        lua_pushinteger(L, std::atoi(n));
        bool ok = lua_pcall(L, 3, 0, 0) == 0;
        if (!ok) std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        lua_settop(L, top);
        return ok;
    }
    std::fprintf(stderr, "unknown side %s (b, b-floor, a0, a0-floor, a3, a3-floor, a19, a19-floor)\n", side.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // bench-bridge --count SIDE [N]: N crossings of one side (default 100000), for callgrind.
    if (argc >= 3 && std::strcmp(argv[1], "--count") == 0) {
        state();
        return runCounted(argv[2], argc >= 4 ? std::atol(argv[3]) : 100000) ? 0 : 1;
    }
    // Ten repetitions unless asked otherwise; the ratios use the best of each.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=10";
    bool given = false;
    for (int i = 1; i < argc; ++i) given = given || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    if (!given) args.push_back(reps.data());
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
