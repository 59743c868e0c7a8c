// Time of table.tostring and string.split from scripts/std.lua at two sizes
// each, run in a plain state of the library's Lua runtime (LuaJIT for the
// linux preset, PUC Lua 5.1 for linux-lua51) with the standard libraries (all
// that std.lua and vector.lua need). The ratio of the two times shows whether
// the cost grows linearly: 4x the input should take about 4x the time.
//
//   tostring/N       a list of N/10 records of 10 entries each (id, name,
//                    flag, a position vector of 3 and a list of 2 tags, so
//                    5 fields and 5 nested items)
//   split_plain/N    N bytes of "word,word,..." split on "," as plain text
//   split_pattern/N  the same text split on the pattern ",%s*"
//   gmatch/N         the same pieces collected with string.gmatch alone:
//                    what the runtime's own strings and tables cost
//   split_naive/N    a splitter that cuts the rest of the text off after
//                    every piece: the quadratic way, as the contrast (at
//                    16 and 64 KiB only)
//
// Each workload is checked once before timing (piece count, serialised
// length, both runs giving the same text); a failed check is reported as an
// error instead of a time. After the report, a table gives per case the
// times at both sizes and their ratio.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

// The scripts, from the checkout the bench was built in (__FILE__ can be
// relative to the build folder, as ccache's base_dir makes it).
std::string scriptPath(const char* name) { return std::string(VESK_SOURCE_DIR) + "/scripts/" + name; }

bool runFile(lua_State* L, const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string code = text.str();
    if (luaL_loadbuffer(L, code.data(), code.size(), "input") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        *error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// Workload builders and the timed calls. Each bench_* global takes no
// arguments and returns a number derived from its result, so that the check
// before timing can compare it.
const char* kWorkloads = R"lua(
function make_records(n)
    local t = {}
    for i = 1, n / 10 do
        t[i] = {
            id = i,
            name = "item " .. i,
            flag = i % 2 == 0,
            pos = vector({i, -i, i / 4}),
            tags = {"red", "it's"},
        }
    end
    return t
end

function make_text(bytes)
    local words, n, size = {}, 0, 0
    while size < bytes do
        n = n + 1
        local w = "w" .. n
        words[n] = w
        size = size + #w + 1
    end
    return table.concat(words, ","), n
end

function naive_split(str, sep)
    local out, n = {}, 0
    while true do
        local a = string.find(str, sep, 1, true)
        if not a then
            break
        end
        n = n + 1
        out[n] = string.sub(str, 1, a - 1)
        str = string.sub(str, a + 1)
    end
    out[n + 1] = str
    return out
end

function bench_tostring() return #table.tostring(data) end
function bench_split_plain() return #string.split(data, ",", true) end
function bench_split_pattern() return #string.split(data, ",%s*") end
function bench_split_naive() return #naive_split(data, ",") end
function bench_gmatch()
    local out, n = {}, 0
    for w in string.gmatch(data, "[^,]+") do
        n = n + 1
        out[n] = w
    end
    return n
end
)lua";

struct State {
    lua_State* L = nullptr;
    std::string error;
};

State& luaState() {
    static State s = [] {
        State st;
        st.L = luaL_newstate();
        luaL_openlibs(st.L);
        if (!runFile(st.L, scriptPath("std.lua"), &st.error)) return st;
        if (!runFile(st.L, scriptPath("vector.lua"), &st.error)) return st;
        if (luaL_dostring(st.L, kWorkloads) != 0) {
            st.error = lua_tostring(st.L, -1);
            lua_pop(st.L, 1);
        }
        return st;
    }();
    return s;
}

// Calls a global that takes one number; leaves its results on the stack.
bool callGlobal(lua_State* L, const char* fn, double arg, int results, std::string* error) {
    lua_getglobal(L, fn);
    lua_pushnumber(L, arg);
    if (lua_pcall(L, 1, results, 0) != 0) {
        *error = std::string(fn) + ": " + lua_tostring(L, -1);
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// Runs bench_<name> once; returns its number, or -1 with *error set.
double callBench(lua_State* L, const std::string& name, std::string* error) {
    lua_getglobal(L, ("bench_" + name).c_str());
    if (lua_pcall(L, 0, 1, 0) != 0) {
        *error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return -1;
    }
    double r = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return r;
}

void runCase(benchmark::State& state, std::string name) {
    State& st = luaState();
    lua_State* L = st.L;
    if (!st.error.empty()) {
        state.SkipWithError(st.error.c_str());
        return;
    }
    const long size = state.range(0);
    std::string error;
    double expected = 0;
    if (name == "tostring") {
        if (!callGlobal(L, "make_records", static_cast<double>(size), 1, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        lua_setglobal(L, "data");
        // The serialised text is the same on every call: same length, and
        // one line per entry plus the braces' own lines.
        luaL_dostring(L, "local a = table.tostring(data) local _, lines = a:gsub('\\n', '') "
                         "return #a, lines, a == table.tostring(data)");
        expected = lua_tonumber(L, -3);
        double lines = lua_tonumber(L, -2);
        bool same = lua_toboolean(L, -1) != 0;
        lua_pop(L, 3);
        // Line feeds: per record its "{" line and 5 field lines (the tags and
        // the vector stay on one line each), then the closing "}" of the list.
        double wantLines = static_cast<double>(size) / 10 * 7 + 1;
        if (!same || lines != wantLines) {
            char msg[120];
            std::snprintf(msg, sizeof msg, "tostring: %g lines, expected %g; stable %d", lines, wantLines, same);
            state.SkipWithError(msg);
            return;
        }
    } else {
        if (!callGlobal(L, "make_text", static_cast<double>(size), 2, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        expected = lua_tonumber(L, -1);
        lua_pop(L, 1);
        lua_setglobal(L, "data");
    }
    double got = callBench(L, name, &error);
    if (got != expected) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "%s: result %g, expected %g %s", name.c_str(), got, expected,
                      error.c_str());
        state.SkipWithError(msg);
        return;
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
    for (auto _ : state) benchmark::DoNotOptimize(callBench(L, name, &error));
    state.counters["entries_or_bytes"] = static_cast<double>(size);
    lua_pushnil(L);
    lua_setglobal(L, "data");
    lua_gc(L, LUA_GCCOLLECT, 0);
}

// The console report, then per case the times at both sizes and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if ((r.run_type != Run::RT_Iteration && !median) || r.error_occurred || r.iterations == 0) continue;
            double ms = r.real_accumulated_time * 1e3 / static_cast<double>(r.iterations);
            const std::string& name = r.run_name.function_name;  // "<case>/<size>" or just "<case>"
            std::string args = r.run_name.args;
            auto& row = rows_[name];
            long size = std::stol(args.empty() ? "0" : args);
            row[size] = ms;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %10s %10s %10s %10s %7s\n", "case", "size x", "ms", "size 4x", "ms", "ratio");
        for (const auto& [name, row] : rows_) {
            if (row.size() != 2) continue;
            auto small = row.begin();
            auto large = std::next(small);
            std::printf("%-14s %10ld %10.3f %10ld %10.3f %7.2f\n", name.c_str(), small->first, small->second,
                        large->first, large->second, large->second / small->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::map<long, double>> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    const long kEntries = 10000;
    const long kBytes = 1 << 20;
    benchmark::RegisterBenchmark("tostring", runCase, std::string("tostring"))
        ->Arg(kEntries)
        ->Arg(4 * kEntries)
        ->Unit(benchmark::kMillisecond);
    for (const char* name : {"split_plain", "split_pattern", "gmatch"}) {
        benchmark::RegisterBenchmark(name, runCase, std::string(name))
            ->Arg(kBytes)
            ->Arg(4 * kBytes)
            ->Unit(benchmark::kMillisecond);
    }
    // At 1 MiB the quadratic splitter would copy about 80 GB.
    benchmark::RegisterBenchmark("split_naive", runCase, std::string("split_naive"))
        ->Arg(kBytes / 64)
        ->Arg(kBytes / 16)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (luaState().L) lua_close(luaState().L);
    return 0;
}
