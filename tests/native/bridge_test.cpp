// The Lua bridge against a fake host: what each host entry receives, the
// limits of a Lua-to-TS call, stack balance of every path into Lua, the error
// handler and printing (also with no printer), and the entry rules around
// init and deinit (faked here, so no host is needed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bridge/luacall.h"
#include "bridge/luacore.h"
#include "bridge/tscall.h"
#include "host/binding.h"
#include "module/module.h"

namespace {

// ---- the fake host ----

std::vector<std::string> gLines;  // what the printer printed, one entry per call
std::vector<std::string> gLog;    // host calls, in order

void fakePrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, args);
    std::string line(n > 0 ? size_t(n) : 0, '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, again);
    va_end(again);
    va_end(args);
    gLines.push_back(line);
}

// One call of a host entry as the entry saw it.
struct HostCall {
    void* object = nullptr;
    int count = -1;
    std::string name;
    std::vector<const char*> pointers;
    std::vector<std::string> texts;
};
std::vector<HostCall> gCalls;
const char* gHostResult = "host result";

// Reads exactly the count - 1 strings that the count announces.
void record(void* object, int count, const char* name, va_list args) {
    HostCall c;
    c.object = object;
    c.count = count;
    c.name = name;
    for (int i = 0; i < count - 1; ++i) {
        const char* p = va_arg(args, const char*);
        c.pointers.push_back(p);
        c.texts.emplace_back(p);
    }
    gCalls.push_back(c);
}

const char* nestedCall(const char* arg);

const char* fakeExecutef(int count, const char* name, ...) {
    va_list args;
    va_start(args, name);
    record(nullptr, count, name, args);
    va_end(args);
    gLog.push_back(std::string("exec ") + name);
    if (std::strcmp(name, "nest") == 0) return nestedCall(gCalls.back().texts.at(0).c_str());
    return gHostResult;
}

const char* fakeExecutefObj(void* object, int count, const char* name, ...) {
    va_list args;
    va_start(args, name);
    record(object, count, name, args);
    va_end(args);
    return gHostResult;
}

int gObject;  // the one object the fake host knows, as "obj" or "42"
std::vector<std::string> gLookups;

void* fakeFindObject(const char* text) {
    gLookups.emplace_back(text);
    return std::strcmp(text, "obj") == 0 || std::strcmp(text, "42") == 0 ? &gObject : nullptr;
}

// Exactly the size asked for, so AddressSanitizer sees a copy that overruns it.
std::unique_ptr<char[]> gReturnBuffer;

char* fakeReturnBuffer(uint32_t size) {
    gLog.push_back("buffer " + std::to_string(size));
    gReturnBuffer = std::make_unique<char[]>(size);
    std::memcpy(gReturnBuffer.get(), "stale", 6);
    return gReturnBuffer.get();
}

// TS code calling back into Lua from inside a Lua-to-TS call; the stack the
// outer call sees must be the same after the inner one.
int gNestedTopChange = 99;
std::string gNestedResult;

const char* nestedCall(const char* arg) {
    int top = lua_gettop(gL);
    const char* argv[] = {"", "inner", arg};
    gNestedResult = vesk_ts_luacall(0, 3, argv);
    gNestedTopChange = lua_gettop(gL) - top;
    return gNestedResult.c_str();
}

template <typename F>
uintptr_t address(F* f) {
    return reinterpret_cast<uintptr_t>(f);
}

void bindPrinter(bool on) { tsh_GrixPrintf = on ? address(&fakePrintf) : 0; }

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        gLines.clear();
        gLog.clear();
        gCalls.clear();
        gLookups.clear();
        gHostResult = "host result";
        bindPrinter(true);
        tsf_GrixCon__executef = address(&fakeExecutef);
        tsf_GrixCon__executefSimObj = address(&fakeExecutefObj);
        tsf_GrixSim__findObject_name = address(&fakeFindObject);
        tsf_GrixCon__getReturnBuffer = address(&fakeReturnBuffer);
        gL = luaL_newstate();
        ASSERT_NE(gL, nullptr);
        luaL_openlibs(gL);
        llibgrix_init(gL);
        L = gL;
    }
    void TearDown() override {
        lua_close(gL);
        gL = nullptr;
        tsh_GrixPrintf = tsf_GrixCon__executef = tsf_GrixCon__executefSimObj = 0;
        tsf_GrixSim__findObject_name = tsf_GrixCon__getReturnBuffer = 0;
        gReturnBuffer.reset();
    }

    // Runs Lua set-up code outside the bridge.
    void lua(const char* code) {
        ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1);
        lua_settop(L, 0);
    }

    // Calls _vesk_ts.<entry> with the values that `push` pushes; returns the
    // error message, or "ok: <result>".
    std::string callEntry(const char* entry, const std::function<int()>& push) {
        int top = lua_gettop(L);
        lua_getglobal(L, "_vesk_ts");
        lua_getfield(L, -1, entry);
        lua_remove(L, -2);
        int n = push();
        std::string out;
        if (lua_pcall(L, n, 1, 0) != 0) out = lua_tostring(L, -1);
        else out = std::string("ok: ") + (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_settop(L, top);
        return out;
    }

    std::string luacall(std::vector<const char*> argv) {
        argv.insert(argv.begin(), "");
        return vesk_ts_luacall(0, int(argv.size()), argv.data());
    }

    lua_State* L = nullptr;
};

const char* slot(int i) { return vesk_arg_buffer + i * VESK_ARG_SLOT_BYTES; }

// ---- Lua to TS ----

// Every count 0..19 on both entries: the count, the name, the object, and the
// pointers to slots 0..N-1 in order holding the arguments; no slot beyond.
TEST_F(Bridge, EachArgumentCountReachesItsHostEntryWithExactlyItsSlots) {
    for (bool object : {false, true}) {
        for (int n = 0; n <= 19; ++n) {
            SCOPED_TRACE((object ? "callobj, " : "call, ") + std::to_string(n) + " arguments");
            std::vector<std::string> args;
            for (int i = 0; i < n; ++i) args.push_back(std::string(i == 7 ? 8191 : size_t(i) + 1, char('a' + i)));
            if (n > 2) args[2] = "42";  // passed as a Lua number below
            std::memset(vesk_arg_buffer, 'X', sizeof vesk_arg_buffer);
            gCalls.clear();
            std::string got = callEntry(object ? "callobj" : "call", [&] {
                if (object) lua_pushstring(L, "obj");
                lua_pushstring(L, "fn");
                for (int i = 0; i < n; ++i) {
                    if (i == 2) lua_pushnumber(L, 42);
                    else lua_pushlstring(L, args[i].data(), args[i].size());
                }
                return n + (object ? 2 : 1);
            });
            EXPECT_EQ(got, "ok: host result");
            ASSERT_EQ(gCalls.size(), 1u);
            const HostCall& c = gCalls[0];
            EXPECT_EQ(c.object, object ? &gObject : nullptr);
            EXPECT_EQ(c.count, n + 1);
            EXPECT_EQ(c.name, "fn");
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(c.pointers[i], slot(i)) << "argument " << i;
                EXPECT_EQ(c.texts[i], args[i]) << "argument " << i;
                if (args[i].size() + 1 < VESK_ARG_SLOT_BYTES) {
                    EXPECT_EQ(slot(i)[args[i].size() + 1], 'X') << "argument " << i << " copied past its NUL";
                }
            }
            if (n < VESK_ARG_SLOTS) {
                EXPECT_EQ(slot(n)[0], 'X') << "slot " << n << " written";
            }
        }
    }
}

TEST_F(Bridge, HostResultsArePushedAsText) {
    gHostResult = nullptr;
    EXPECT_EQ(callEntry("call", [&] { lua_pushstring(L, "fn"); return 1; }), "ok: ");
    gHostResult = "with\0zero";
    EXPECT_EQ(callEntry("callobj", [&] { lua_pushinteger(L, 42); lua_pushstring(L, "m"); return 2; }), "ok: with");
    EXPECT_EQ(gLookups, std::vector<std::string>{"42"});
}

// Numbers cross both ways as the runtime's own tostring writes them, at the
// edges of the digits path (whole, below 1e14, not -0) and past them.
TEST_F(Bridge, NumbersCrossAsTheRuntimeWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    const double numbers[] = {0.0,   -0.0,  7,           -7,           42,   99999999999999.0, -99999999999999.0,
                              1e14,  -1e14, 1e15,        9007199254740993.0, 0.5, -1.25,        1.0 / 3,
                              1e300, inf,   -inf,        std::nan(""), 4294967296.0, -2147483648.0};
    lua("function number() return given end");
    for (double d : numbers) {
        lua_pushnumber(L, d);
        const std::string expected = lua_tostring(L, -1);
        lua_pop(L, 1);
        SCOPED_TRACE(expected);
        gCalls.clear();
        const std::string got = callEntry("call", [&] {
            lua_pushstring(L, "fn");
            lua_pushnumber(L, d);
            return 2;
        });
        EXPECT_EQ(got, "ok: host result");
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].texts[0], expected);
        lua_pushnumber(L, d);
        lua_setglobal(L, "given");
        EXPECT_EQ(luacall({"number"}), expected);
    }
}

// The schedules' call (libgrix.lua): an answer of decimal digits comes as
// their number, any other as its text, so that tonumber of either gives what
// it gives for the text.
TEST_F(Bridge, CallNumberGivesDigitsAsTheirNumberAndTheRestAsText) {
    vesk_i_RegisterRunningAddon(L);
    lua("local call = _vesk_ts_callnumber\n"
        "function answer(text)\n"
        "  local r = call('fn', 1)\n"
        "  local n, t = tonumber(r), tonumber(text)\n"
        "  return type(r) .. ' ' .. tostring(n == t and 1 / n == 1 / t)\n"
        "end");
    const struct {
        const char* text;
        const char* type;
    } cases[] = {
        {"123", "number"},  {"007", "number"}, {"-0", "number"},  {"-42", "number"},
        {"999999999999999", "number"},         {"1234567890123456", "string"},
        {"1e3", "string"},  {" 5", "string"},  {"0x10", "string"}, {"+5", "string"},
    };
    for (const auto& c : cases) {
        gHostResult = c.text;
        lua_getglobal(L, "answer");
        lua_pushstring(L, c.text);
        ASSERT_EQ(lua_pcall(L, 1, 1, 0), 0) << lua_tostring(L, -1);
        EXPECT_EQ(std::string(lua_tostring(L, -1)), std::string(c.type) + " true") << c.text;
        lua_pop(L, 1);
    }
    for (const char* text : {"", "-", "12a", static_cast<const char*>(nullptr)}) {
        gHostResult = text;
        lua("r = _vesk_ts_callnumber('fn')");
        lua_getglobal(L, "r");
        EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);
        EXPECT_EQ(std::string(lua_tostring(L, -1)), text ? text : "");
        lua_pop(L, 1);
    }
}

// The order of the checks: more than 20, conversion in order, exactly 20,
// then the object, looked up last so that no Lua code (a finaliser run by a
// conversion) can delete it before the call. Nothing but the lookup reaches
// the host in any of these.
TEST_F(Bridge, LimitsAndRefusalsComeInOrderAndNeverReachTheHost) {
    enum Bad { kNone, kNil, kLong };
    struct Case {
        const char* object;  // null: call
        int argc;
        int badAt;
        Bad bad;
        const char* error;
        int lastWritten;  // the highest slot that holds its argument, -1: none
    };
    const char* tooMany = "Lua->TS call: Too many arguments (Max is 19)";
    const Case cases[] = {
        {nullptr, 20, -1, kNone, tooMany, 19},
        {"obj", 20, -1, kNone, "Lua->TS object call: Too many arguments (Max is 19)", 19},
        {nullptr, 20, 19, kNil, "argument to TS must be a string", 18},
        {"obj", 20, 0, kLong, "argument to TS is too long - max length is 8192", -1},
        {nullptr, 10, 5, kNil, "argument to TS must be a string", 4},
        {"obj", 3, 1, kLong, "argument to TS is too long - max length is 8192", 0},
        {nullptr, 21, 0, kNil, tooMany, -1},
        {"obj", 21, 0, kNil, tooMany, -1},
        {"missing", 21, 0, kNil, tooMany, -1},
        {"missing", 1, 0, kNil, "argument to TS must be a string", -1},
        {"missing", 2, -1, kNone, "Lua->TS call: Object not found", 1},
    };
    const std::string tooLong(8192, 'L');
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.object ? k.object : "call") + ", " + std::to_string(k.argc) + " arguments");
        std::memset(vesk_arg_buffer, 'X', sizeof vesk_arg_buffer);
        gCalls.clear();
        gLookups.clear();
        std::string got = callEntry(k.object ? "callobj" : "call", [&] {
            if (k.object) lua_pushstring(L, k.object);
            lua_pushstring(L, "fn");
            for (int i = 0; i < k.argc; ++i) {
                if (i == k.badAt && k.bad == kNil) lua_pushnil(L);
                else if (i == k.badAt && k.bad == kLong) lua_pushlstring(L, tooLong.data(), tooLong.size());
                else lua_pushfstring(L, "v%d", i);
            }
            return k.argc + (k.object ? 2 : 1);
        });
        EXPECT_EQ(got, k.error);
        EXPECT_TRUE(gCalls.empty());
        EXPECT_EQ(gLookups.size(), std::string(k.error) == "Lua->TS call: Object not found" ? 1u : 0u);
        for (int i = 0; i < VESK_ARG_SLOTS; ++i) {
            if (i <= k.lastWritten) {
                EXPECT_EQ(std::string(slot(i)), "v" + std::to_string(i)) << "slot " << i;
            } else {
                EXPECT_EQ(slot(i)[0], 'X') << "slot " << i;
            }
        }
    }
}

// ---- stack balance ----

// Every path into Lua leaves the values below the called function as it found
// them, and adds exactly what it promises.
TEST_F(Bridge, EveryPathIntoLuaKeepsTheStackBelowTheFunction) {
    lua("function two(a, b) return a .. b, 'second' end\n"
        "function raise() error('boom') end");
    auto fn = [&](const char* name) { lua_getglobal(L, name); };
    struct Case {
        const char* name;
        std::function<bool()> run;
        bool ok;
        int added;
    };
    const Case cases[] = {
        {"pcall, one result", [&] { fn("two"); lua_pushstring(L, "a"); lua_pushstring(L, "b");
                                    return vesk_pcall(L, 2, 1) == 0; }, true, 1},
        {"pcall, all results", [&] { fn("two"); lua_pushstring(L, "a"); lua_pushstring(L, "b");
                                     return vesk_pcall(L, 2, LUA_MULTRET) == 0; }, true, 2},
        {"pcall, raises", [&] { fn("raise"); lua_pushstring(L, "a"); return vesk_pcall(L, 1, 3) == 0; }, false, 1},
        {"pcall, no function", [&] { lua_pushnil(L); return vesk_pcall(L, 0, 0) == 0; }, false, 1},
        {"eval", [&] { return vesk_LuaEval(L, "return 1, 2"); }, true, 1},
        {"eval, syntax error", [&] { return vesk_LuaEval(L, "return +"); }, false, 0},
        {"eval, raises", [&] { return vesk_LuaEval(L, "raise()"); }, false, 0},
        {"LuaCall", [&] { const char* a[] = {"x", "y"}; return vesk_LuaCall("two", 2, a); }, true, 1},
        {"LuaCall, raises", [&] { return vesk_LuaCall("raise", 0, nullptr); }, false, 0},
        {"LuaCall, no such function", [&] { return vesk_LuaCall("nosuch", 0, nullptr); }, false, 0},
        {"ts_luacall", [&] { return luacall({"two", "x", "y"}) == "xy"; }, true, 0},
        {"ts_luacall, raises", [&] { return !luacall({"raise"}).empty(); }, false, 0},
        {"ts_luacall, no name", [&] { return !luacall({}).empty(); }, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        lua_settop(L, 0);
        lua_pushstring(L, "below");
        lua_pushinteger(L, 7);
        EXPECT_EQ(k.run(), k.ok);
        EXPECT_EQ(lua_gettop(L), 2 + k.added);
        EXPECT_STREQ(lua_tostring(L, 1), "below");
        EXPECT_EQ(lua_tointeger(L, 2), 7);
    }
    const char* a[] = {"x", "y"};
    ASSERT_TRUE(vesk_LuaCall("two", 2, a));
    EXPECT_STREQ(lua_tostring(L, -1), "xy") << "the first result is on top";
}

// TS -> Lua -> TS -> Lua: the inner call keeps the outer call's stack, and
// each level asks for the host's return buffer only once its Lua call is done.
TEST_F(Bridge, NestedCallsAskForTheReturnBufferAfterTheirOwnLuaCall) {
    lua("function inner(x) return 'inner:' .. x end\n"
        "function outer(a) local r = _vesk_ts.call('nest', a) return 'outer:' .. r end");
    EXPECT_EQ(luacall({"outer", "A"}), "outer:inner:A");
    EXPECT_EQ(gNestedResult, "inner:A");
    EXPECT_EQ(gNestedTopChange, 0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"exec nest", "buffer 8192", "buffer 8192"}));
    EXPECT_EQ(lua_gettop(L), 0);
}

// The result as it lands in a buffer of exactly 8192 bytes.
TEST_F(Bridge, ResultTextsFillTheReturnBufferWithinItsSize) {
    lua("local s = string.rep('r', 8191)\n"
        "function fits() return s end\n"
        "function over() return s .. 'r' end\n"
        "function zero() return 'ab\\0cd' end\n"
        "function none() end");
    EXPECT_EQ(luacall({"fits"}).size(), 8191u);
    EXPECT_EQ(luacall({"over"}), "");
    EXPECT_EQ(luacall({"zero"}), "ab");
    EXPECT_EQ(luacall({"none"}), "") << "the buffer's earlier content shows through";
}

// ---- the error handler and the printed lines ----

TEST_F(Bridge, ErrorHandlerFormatsWithWhatTheFormatterDoes) {
    const std::string notDefined = "  Lua error handler: _vesk_on_error not defined.";
    struct Case {
        const char* formatter;  // Lua code that sets _vesk_on_error, or null
        const char* chunk;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {nullptr, "error('boom', 0)", {notDefined, "\x03Lua error: boom", "\x03  (eval: error('boom', 0))"}},
        {nullptr, "error(7, 0)", {notDefined, "\x03Lua error: 7", "\x03  (eval: error(7, 0))"}},
        {nullptr, "error({})", {notDefined, "\x03Lua error: (error object is a table value)", "\x03  (eval: error({}))"}},
        {"_vesk_on_error = 'not a function'", "error('s', 0)", {notDefined, "\x03Lua error: s", "\x03  (eval: error('s', 0))"}},
        {"function _vesk_on_error(e) return 'got ' .. type(e) .. ' ' .. tostring(e) end", "error(5, 0)",
         {"\x03Lua error: got number 5", "\x03  (eval: error(5, 0))"}},
        {"function _vesk_on_error(e) error('broken on ' .. e, 0) end", "error('x', 0)",
         {"\x03Lua error: broken on x", "\x03  (eval: error('x', 0))"}},
        {"function _vesk_on_error(e) return 42 end", "error('x')", {"\x03Lua error: 42", "\x03  (eval: error('x'))"}},
        {"function _vesk_on_error(e) end", "error('x')",
         {"\x03Lua error: (error object is a nil value)", "\x03  (eval: error('x'))"}},
        {nullptr, "error('100%s %d', 0)", {notDefined, "\x03Lua error: 100%s %d", "\x03  (eval: error('100%s %d', 0))"}},
        {nullptr, "local a = 1\nerror('two lines', 0)",
         {notDefined, "\x03Lua error: two lines", "\x03  (eval: local a = 1\nerror('two lines', 0))"}},
        {nullptr, "", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.formatter ? k.formatter : "no formatter") + " / " + k.chunk);
        lua("_vesk_on_error = nil");
        if (k.formatter) lua(k.formatter);
        gLines.clear();
        EXPECT_EQ(vesk_LuaEval(L, k.chunk), k.lines.empty());
        EXPECT_EQ(gLines, k.lines);
    }
}

// A syntax error is the compiler's message; the formatter is not asked.
TEST_F(Bridge, SyntaxErrorsBypassTheFormatter) {
    lua("function _vesk_on_error(e) return 'formatted' end");
    EXPECT_FALSE(vesk_LuaEval(L, "x = = 1"));
    ASSERT_EQ(gLines.size(), 2u);
    EXPECT_EQ(gLines[0].rfind("\x03Lua error: [string \"input\"]:1:", 0), 0u) << gLines[0];
    EXPECT_EQ(gLines[1], "\x03  (eval: x = = 1)");
}

// Without a printer nothing is printed (and nothing calls a null printer);
// every result and stack effect is the one it has with a printer.
TEST_F(Bridge, WithoutPrinterResultsAreTheSameAndNothingIsPrinted) {
    lua("function raise() error('boom') end\nfunction echo3() _vesk_ts.echo('100%s') return 'e' end");
    struct Case {
        const char* name;
        std::function<std::string()> run;
    };
    const Case cases[] = {
        {"printError", [&] { lua_pushstring(L, "err %s"); vesk_printError(L, "call", "f"); return std::string(); }},
        {"printError, table", [&] { lua_newtable(L); vesk_printError(L, "call", "f"); return std::string(); }},
        {"eval, syntax", [&] { return std::to_string(vesk_LuaEval(L, "return +")); }},
        {"eval, no formatter", [&] { return std::to_string(vesk_LuaEval(L, "raise()")); }},
        {"ts_luacall, raises", [&] { return luacall({"raise"}); }},
        {"ts_luacall, echo", [&] { return luacall({"echo3"}); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string results[2];
        int tops[2];
        size_t printed[2];
        for (int printer = 1; printer >= 0; --printer) {
            bindPrinter(printer);
            lua_settop(L, 0);
            lua_pushstring(L, "below");
            gLines.clear();
            results[printer] = k.run();
            tops[printer] = lua_gettop(L);
            printed[printer] = gLines.size();
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(tops[0], tops[1]);
        EXPECT_EQ(tops[0], 1);
        EXPECT_GT(printed[1], 0u);
        EXPECT_EQ(printed[0], 0u);
    }
    bindPrinter(true);
    gLines.clear();
    luacall({"echo3"});
    EXPECT_EQ(gLines, std::vector<std::string>{"100%s"});
}

}  // namespace

// ---- the entry rules, around a fake init and deinit ----

namespace {
int gInits, gDeinits;
bool gInitResult, gDeinitResult;
}  // namespace

bool init(void) {
    ++gInits;
    return gInitResult;
}

bool deinit(void) {
    ++gDeinits;
    return gDeinitResult;
}

VESK_EXTERN_C int GrixPluginMain(void* module, uint32_t reason, void* reserved);

namespace {

TEST(EntryRules, DeinitRunsOncePerLoadAndThreadNotificationsDoNothing) {
    struct Step {
        uint32_t reason;
        int returns;
        int inits, deinits;  // counted from the start of the scenario
    };
    struct Scenario {
        const char* name;
        bool initResult, deinitResult;
        std::vector<Step> steps;
    };
    const Scenario scenarios[] = {
        {"load and unload", true, true, {{1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {0, 1, 1, 1}}},
        {"refused attach", false, true, {{1, 0, 1, 1}, {3, 1, 1, 1}, {0, 1, 1, 1}, {0, 1, 1, 1}}},
        {"failing unload", true, false, {{1, 1, 1, 0}, {0, 0, 1, 1}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        gInits = gDeinits = 0;
        gInitResult = s.initResult;
        gDeinitResult = s.deinitResult;
        for (size_t i = 0; i < s.steps.size(); ++i) {
            const Step& st = s.steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ", reason " + std::to_string(st.reason));
            EXPECT_EQ(GrixPluginMain(nullptr, st.reason, nullptr), st.returns);
            EXPECT_EQ(gInits, st.inits);
            EXPECT_EQ(gDeinits, st.deinits);
        }
    }
    // After a refused load, the next load's detach is passed on again.
    gInits = gDeinits = 0;
    gInitResult = gDeinitResult = true;
    EXPECT_EQ(GrixPluginMain(nullptr, 1, nullptr), 1);
    EXPECT_EQ(GrixPluginMain(nullptr, 0, nullptr), 1);
    EXPECT_EQ(gDeinits, 1);
}

}  // namespace
