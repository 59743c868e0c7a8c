// Cost of single TS operations in grix-sim's interpreter, with PUC Lua 5.1
// running the same loops in the same process as the yardstick.
//
// Every case is one function, in TS and in Lua, that runs a loop of N
// iterations and returns something derived from the loop so that the result
// can be checked before timing. One benchmark iteration is one call of that
// function; the figure reported is the time of the call divided by N, so it
// is the cost of one loop iteration including the loop's own compare and
// step (the "empty" case shows that part alone; nothing is subtracted).
//
// Loop bodies (the TS loop is `for (%i = 0; %i < %n; %i++)`, the Lua one the
// same steps spelled `local i = 0 while i < n do ... i = i + 1 end`):
//   empty    nothing
//   incr     a local increment: %x++ / x = x + 1
//   global   a global read into a local: %x = $BenchG / x = BenchG
//   concat   a fresh short string: %s = "x" @ %i / s = "x" .. i
//   call3    a call of a global function with three arguments that returns
//            its first: %r = benchF3(%i, 2, 3) / r = benchF3(i, 2, 3)
//   method   a method call with one argument on an object held in a local:
//            %r = %o.m(%i) on a ScriptObject whose class namespace defines m /
//            r = o:m(i) on a table that holds m itself
//
// After the runs a table gives ns per operation in both and the ratio TS/Lua.

#include <benchmark/benchmark.h>

#include <lua5.1/lua.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "ts/interp.h"

namespace {

using grix::ts::Interp;
using grix::ts::Value;

// Long enough that the call around the loop is noise, short enough that a
// benchmark repeats the call many times.
constexpr int kLoop = 20000;

struct Case {
    const char* name;
    const char* ts;        // defines benchTs_<name>(%n)
    const char* lua;       // defines benchLua_<name>(n)
    const char* expected;  // what both return for n = kLoop
};

// `%i < %n` as the loop test in every TS case, so the loops differ only in their bodies.
const Case kCases[] = {
    {"empty",
     "function benchTs_empty(%n) { for (%i = 0; %i < %n; %i++) { } return %i; }",
     "function benchLua_empty(n) local i = 0 while i < n do i = i + 1 end return i end",
     "20000"},
    {"incr",
     "function benchTs_incr(%n) { %x = 0; for (%i = 0; %i < %n; %i++) { %x++; } return %x; }",
     "function benchLua_incr(n) local x = 0 local i = 0 while i < n do x = x + 1 i = i + 1 end return x end",
     "20000"},
    {"global",
     "$BenchG = 7; function benchTs_global(%n) { for (%i = 0; %i < %n; %i++) { %x = $BenchG; } return %x; }",
     "BenchG = 7 function benchLua_global(n) local x local i = 0 while i < n do x = BenchG i = i + 1 end return x end",
     "7"},
    {"concat",
     "function benchTs_concat(%n) { for (%i = 0; %i < %n; %i++) { %s = \"x\" @ %i; } return %s; }",
     "function benchLua_concat(n) local s local i = 0 while i < n do s = \"x\" .. i i = i + 1 end return s end",
     "x19999"},
    {"call3",
     "function benchF3(%a, %b, %c) { return %a; }"
     "function benchTs_call3(%n) { for (%i = 0; %i < %n; %i++) { %r = benchF3(%i, 2, 3); } return %r; }",
     "function benchF3(a, b, c) return a end "
     "function benchLua_call3(n) local r local i = 0 while i < n do r = benchF3(i, 2, 3) i = i + 1 end return r end",
     "19999"},
    {"method",
     "new ScriptObject(BenchObj) { class = \"BenchClass\"; };"
     "function BenchClass::m(%this, %a) { return %a; }"
     "function benchTs_method(%n) { %o = BenchObj.getId(); for (%i = 0; %i < %n; %i++) { %r = %o.m(%i); } "
     "return %r; }",
     "BenchObj = { m = function(self, a) return a end } "
     "function benchLua_method(n) local o = BenchObj local r local i = 0 while i < n do r = o:m(i) i = i + 1 end "
     "return r end",
     "19999"},
};

// ------------------------------------------------------------------ TS

Interp& tsInterp() {
    static Interp* in = [] {
        Interp& i = grix::ts::interp();
        grix::sim::startEngine();
        for (const Case& c : kCases) i.eval(c.ts, "bench");
        return &i;
    }();
    return *in;
}

void runTs(benchmark::State& state, const Case& c) {
    Interp& in = tsInterp();
    std::string fn = std::string("benchTs_") + c.name;
    std::vector<Value> args{Value(kLoop)};
    std::string got = in.call(fn, args).str();
    if (got != c.expected) {
        state.SkipWithError(("TS returned '" + got + "', expected '" + c.expected + "'").c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(in.call(fn, args));
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// ------------------------------------------------------------------ Lua

lua_State* luaState() {
    static lua_State* L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        for (const Case& c : kCases) {
            if (luaL_dostring(s, c.lua) != 0) {
                std::fprintf(stderr, "lua: %s\n", lua_tostring(s, -1));
                lua_pop(s, 1);
            }
        }
        return s;
    }();
    return L;
}

// Calls benchLua_<name>(kLoop) and leaves nothing on the stack; returns its
// result as text, or the error.
std::string callLua(lua_State* L, const std::string& fn, bool wantResult) {
    lua_getglobal(L, fn.c_str());
    lua_pushinteger(L, kLoop);
    if (lua_pcall(L, 1, 1, 0) != 0) {
        std::string err = std::string("error: ") + lua_tostring(L, -1);
        lua_pop(L, 1);
        return err;
    }
    std::string r;
    if (wantResult) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        r.assign(s ? s : "nil", s ? len : 3);
    }
    lua_pop(L, 1);
    return r;
}

void runLua(benchmark::State& state, const Case& c) {
    lua_State* L = luaState();
    std::string fn = std::string("benchLua_") + c.name;
    std::string got = callLua(L, fn, true);
    if (got != c.expected) {
        state.SkipWithError(("Lua returned '" + got + "', expected '" + c.expected + "'").c_str());
        return;
    }
    for (auto _ : state) callLua(L, fn, false);
    state.SetItemsProcessed(state.iterations() * kLoop);
}

// ------------------------------------------------------------------ report

// The console report, then per case ns per loop iteration and TS/Lua.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that a saved report stays plain text.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With --benchmark_repetitions the median stands for the case;
            // its accumulated time is the median of the repetitions' times.
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred || r.iterations == 0) continue;
            double ns = r.real_accumulated_time * 1e9 / static_cast<double>(r.iterations) / kLoop;
            const std::string& name = r.run_name.function_name;  // "ts/<case>" or "lua/<case>"
            size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            auto& row = rows_[name.substr(slash + 1)];
            (name.compare(0, slash, "ts") == 0 ? row.ts : row.lua) = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-8s %12s %12s %8s\n", "op", "TS ns/op", "Lua ns/op", "TS/Lua");
        for (const Case& c : kCases) {
            auto it = rows_.find(c.name);
            if (it == rows_.end()) continue;
            const Row& row = it->second;
            if (row.ts > 0 && row.lua > 0)
                std::printf("%-8s %12.2f %12.2f %8.2f\n", c.name, row.ts, row.lua, row.ts / row.lua);
            else
                std::printf("%-8s %12.2f %12.2f %8s\n", c.name, row.ts, row.lua, "-");
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        double ts = 0;
        double lua = 0;
    };
    std::map<std::string, Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        benchmark::RegisterBenchmark((std::string("ts/") + c.name).c_str(), runTs, c);
        benchmark::RegisterBenchmark((std::string("lua/") + c.name).c_str(), runLua, c);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    lua_close(luaState());
    return 0;
}
