// The binding table and the access layer against the running grix-sim: a
// plug-in whose attach runs these tests inside the host, printing to the
// console (standard output).
//
// On Windows the plug-in is a DLL whose DllMain runs them on attach, inside
// the loader's notification like the library's own start-up.
//
// VESK_HOST_BROKEN_ROWS names the rows that the sim was told to break
// (--break-signature), comma-separated; then only the binding's failure
// tests run, since the access layer needs a complete binding.
#include <gtest/gtest.h>
#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (g++ ships no header for it).
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

#include "host/access.h"
#include "host/binding.h"
#include "scan/patch.h"
#include "scan/scanner.h"

#if defined(_WIN32)
// After the library's headers: windows.h defines `cdecl` to nothing, which
// would change the callback types that access.h spells with it.
#include <windows.h>
#endif

namespace {

// ------------------------------------------------------------------ fixtures

// The rows of the binding table (host/binding_rows.h), with the messages the
// binding must print for them, spelt out here apart from the binding's own.
struct FunctionRow {
    uintptr_t* variable;
    std::string message;
};

#define HOST_TEST_FUNCTION(name, ...) \
    {&tsf_##name, std::string("OrvelGrixHooks | Cannot find function tsf_") + #name + "!"},
const FunctionRow kFunctionRows[] = {VESK_BINDING_ROWS(VESK_ROW_NONE, HOST_TEST_FUNCTION, VESK_ROW_NONE)};

struct LocationRow {
    uint32_t* variable;
    std::string message;
};

#define HOST_TEST_LOCATION(name, ...) \
    {&tsf_##name, std::string("OrvelGrixHooks | Cannot find tsf_") + #name + "Loc!"},
const LocationRow kLocationRows[] = {VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_ROW_NONE, HOST_TEST_LOCATION)};

constexpr int kLastFunction = kBindingFunctionRows;  // rows 1 to this are functions
constexpr int kFirstLocation = kLastFunction + 1;
constexpr int kLastRow = kBindingRows - 1;

// Every variable, row by row.
std::vector<uint64_t> snapshot() {
    // The position in the vector is the row number: 0 for the printer, 1 to 14 for functions, 15
    // to 18 for locations. Narrower values are widened to 64 bits so that one vector can hold them
    // all.
    std::vector<uint64_t> v{tsh_GrixPrintf};
    for (const auto& r : kFunctionRows) v.push_back(*r.variable);
    for (const auto& r : kLocationRows) v.push_back(*r.variable);
    return v;
}

void setRow(int row, uint64_t value) {
    if (row == 0) tsh_GrixPrintf = uintptr_t(value);
    else if (row <= kLastFunction) *kFunctionRows[row - 1].variable = uintptr_t(value);
    else *kLocationRows[row - kFirstLocation].variable = uint32_t(value);
}

const std::string& message(int row) {
    return row <= kLastFunction ? kFunctionRows[row - 1].message
                                : kLocationRows[row - kFirstLocation].message;
}

// The nineteen variables as runTests() found them before GoogleTest started. Tests compare this
// copy, since an earlier test may already have bound the live variables.
std::vector<uint64_t> gAtAttach;
// Ordered, so that walking it meets the lowest broken row first. Empty means a complete host,
// which also decides which tests runTests() selects.
std::set<int> gBrokenRows;

// A file that is gone once closed. Wine's tmpfile() can give two processes
// that start together the same name, and one of them fails to open it;
// GetTempFileNameA makes its name unique by creating the file.
FILE* scratchFile() {
#if defined(_WIN32)
    // GetTempFileNameA creates the file when its number argument is 0, so the name is already
    // taken when fopen opens it again. A null return tells captureConsole() that it cannot
    // redirect.
    char dir[MAX_PATH], path[MAX_PATH];
    if (!GetTempPathA(sizeof dir, dir) || !GetTempFileNameA(dir, "vht", 0, path)) return nullptr;
    return std::fopen(path, "w+bD");  // D: deleted when closed
#else
    return std::tmpfile();
#endif
}

// What the host prints to its console (standard output) while f runs.
template <typename F>
std::string captureConsole(F f) {
    // Text that is still buffered belongs to the console. Without this flush it would be written
    // after the switch and show up in the captured text.
    std::fflush(stdout);
    int saved = dup(1);
    FILE* sink = scratchFile();
    // f still runs when the redirection fails, because callers do their real work inside it, such
    // as binding the host. The recorded failure keeps the empty result from passing for a quiet
    // console.
    if (saved < 0 || !sink) {
        ADD_FAILURE() << "cannot redirect standard output";
        f();
        return "";
    }
    // Redirects the descriptor and not just the stdout stream, so that output written straight to
    // descriptor 1 is caught as well. GoogleTest's own failure messages from inside f land in the
    // sink too, and so appear in the returned text.
    dup2(fileno(sink), 1);
    f();
    // Must come before descriptor 1 is restored, or the last buffered output of f would reach the
    // real console and be lacking from the result.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string text;
    // The sink shares its file position with the duplicated descriptor, so after f it stands
    // behind the written text. Reading has to start from the beginning again.
    std::rewind(sink);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, sink)) > 0) text.append(chunk, n);
    std::fclose(sink);
    return text;
}

// Copies the result into a string, so that it stays usable after later host calls. The host's
// return must not be null, since std::string cannot be built from a null pointer.
std::string eval(const std::string& code) { return tsf_Eval(code.c_str()); }

// ------------------------------------------------------------------ binding, complete host

TEST(Binding, FirstLoadBindsEveryRow) {
    ASSERT_EQ(gAtAttach, std::vector<uint64_t>(kBindingRows, 0)) << "every variable is zero before the first binding";
    std::string console = captureConsole([] {
        EXPECT_TRUE(tsh_InitInternal());
        EXPECT_TRUE(tsf_InitInternal());
    });
    EXPECT_EQ(console, "");
    EXPECT_NE(ImageSize, 0u);
    std::set<uint64_t> functions;
    for (int row = 0; row <= kLastFunction; ++row) {
        uint64_t v = snapshot()[row];
        EXPECT_NE(v, 0u) << "row " << row;
        functions.insert(v);
    }
    EXPECT_EQ(functions.size(), size_t(kLastFunction + 1)) << "every row binds its own function";
    for (const auto& r : kLocationRows) {
        ASSERT_GE(*r.variable, ImageBase) << r.message;
        ASSERT_LT(*r.variable, uint64_t(ImageBase) + ImageSize) << r.message;
    }
    // The locations are the host's: its allocator variable is set, its
    // id table holds the objects that TS creates.
    EXPECT_NE(*reinterpret_cast<void* const*>(uintptr_t(tsf_mCacheAllocator)), nullptr);
    unsigned id = unsigned(std::atoi(eval("return new ScriptObject(HostBindingObj);").c_str()));
    auto table = *reinterpret_cast<unsigned char* const* const*>(uintptr_t(tsf_gIdDictionary));
    bool found = false;
    for (unsigned char* o = table[id & 4095]; o; o = *reinterpret_cast<unsigned char**>(o + 16))
        if (reinterpret_cast<uintptr_t>(o) == tsf_FindObject("HostBindingObj")) found = true;
    EXPECT_TRUE(found);
}

TEST(Binding, PrinterWritesOneConsoleLine) {
    ASSERT_TRUE(tsh_InitInternal());
    // The format string has no newline, yet one is expected: the printer ends the line itself. The
    // doubled percent sign checks that the text goes through formatting exactly once.
    EXPECT_EQ(captureConsole([] { HOST_PRINTF("host %s %d%%", "line", 7); }), "host line 7%\n");
}

// The host formats into a small buffer first: lines at and past its size
// keep every byte. The last byte differs from the others, so a lost one shows.
TEST(Binding, PrinterKeepsEveryByteOfALongLine) {
    ASSERT_TRUE(tsh_InitInternal());
    for (size_t length : {1022u, 1023u, 1024u, 1025u, 4096u, 20000u}) {
        std::string line(length - 1, 'x');
        line += 'E';
        EXPECT_EQ(captureConsole([&] { HOST_PRINTF("%s", line.c_str()); }), line + "\n")
            << length << " bytes";
        // Through the format too, not only through an argument.
        EXPECT_EQ(captureConsole([&] { HOST_PRINTF(line.c_str()); }), line + "\n") << length << " bytes";
    }
}

TEST(Binding, SecondInitKeepsEveryVariable) {
    ASSERT_TRUE(tsh_InitInternal());
    ASSERT_TRUE(tsf_InitInternal());
    // Taken after a complete binding, so the comparisons below show both that a repeated init
    // finds the same addresses and that the two deinit calls leave them in place.
    std::vector<uint64_t> before = snapshot();
    std::string console = captureConsole([] {
        EXPECT_TRUE(tsh_InitInternal());
        EXPECT_TRUE(tsf_InitInternal());
    });
    EXPECT_EQ(console, "");
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(tsh_DeinitInternal());
    EXPECT_TRUE(tsf_DeinitInternal());
    EXPECT_EQ(snapshot(), before) << "unloading unbinds nothing";
}

// ------------------------------------------------------------------ binding, broken host

// Rows before the broken one hold host addresses, the broken function row
// holds 0, later rows (and all the locations when one of them is broken)
// keep what they held; the row's message is the one console line.
void expectStateAfterFailure(int broken, const std::vector<uint64_t>& before) {
    std::vector<uint64_t> after = snapshot();
    for (int row = 1; row <= kLastRow; ++row) {
        if (row < broken && !(broken >= kFirstLocation && row >= kFirstLocation)) EXPECT_NE(after[row], 0u) << "row " << row;
        else if (row == broken && broken <= kLastFunction) EXPECT_EQ(after[row], 0u) << "row " << row;
        else EXPECT_EQ(after[row], before[row]) << "row " << row << " left as it was";
    }
}

TEST(BrokenBinding, StopsAtTheFirstMissingRow) {
    ASSERT_EQ(gAtAttach, std::vector<uint64_t>(kBindingRows, 0));
    bool printer = !gBrokenRows.count(0);
    std::string console = captureConsole([&] { EXPECT_EQ(tsh_InitInternal(), printer); });
    EXPECT_EQ(console, "") << "the printer's absence is not reported";
    EXPECT_NE(ImageSize, 0u);
    if (!printer) {
        EXPECT_EQ(tsh_GrixPrintf, 0u);
    }

    int broken = 0;
    for (int row : gBrokenRows)
        if (row > 0) {
            broken = row;
            break;
        }
    std::string expected = broken && printer ? message(broken) + "\n" : "";

    // A first load: everything after the failing row stays zero.
    console = captureConsole([&] { EXPECT_EQ(tsf_InitInternal(), broken == 0); });
    EXPECT_EQ(console, expected);
    if (!broken) return;
    expectStateAfterFailure(broken, std::vector<uint64_t>(kBindingRows, 0));

    // Again, with every row from the broken one on holding a marker: the
    // broken function row is cleared, the rest is not touched.
    for (int row = broken; row <= kLastRow; ++row) setRow(row, 0x5A000000u + unsigned(row));
    if (broken >= kFirstLocation)
        for (int row = kFirstLocation; row <= kLastRow; ++row) setRow(row, 0x5A000000u + unsigned(row));
    std::vector<uint64_t> before = snapshot();
    console = captureConsole([&] { EXPECT_FALSE(tsf_InitInternal()); });
    EXPECT_EQ(console, expected);
    expectStateAfterFailure(broken, before);
}

// ------------------------------------------------------------------ access layer

class Access : public ::testing::Test {
protected:
    // Binds once for the whole suite, so these tests also work when a filter leaves out the
    // Binding tests. Binding again after those tests changes nothing.
    static void SetUpTestSuite() {
        ASSERT_TRUE(tsh_InitInternal());
        ASSERT_TRUE(tsf_InitInternal());
    }
};

// The exact size of a host allocation, where the allocator can tell.
void expectAllocated(const void* buffer, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    // Compares with the size that was requested, not a rounded one. Builds without
    // AddressSanitizer check only the text in the buffer.
    EXPECT_EQ(__sanitizer_get_allocated_size(buffer), size);
#else
    (void)buffer;
    (void)size;
#endif
}

TEST_F(Access, ArgumentTextsInHostBuffers) {
    struct IntCase {
        int value;
        const char* text;
    };
    // INT_MIN gives the longest text: 11 characters and the terminator take 12 of the 16 bytes.
    for (IntCase c : {IntCase{INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}, {0, "0"}, {-1, "-1"}}) {
        char* b = tsf_GetIntArg(c.value);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b, c.text);
        expectAllocated(b, 16);
    }
    struct FloatCase {
        float value;
        const char* text;
    };
    // The texts have at most six significant digits. 16777217 has no exact float value and becomes
    // 16777216, which then prints as 1.67772e+07.
    for (FloatCase c : {FloatCase{0.5f, "0.5"}, {-0.1f, "-0.1"}, {3.0f, "3"}, {1e20f, "1e+20"},
                        {FLT_MAX, "3.40282e+38"}, {16777217.0f, "1.67772e+07"}}) {
        char* b = tsf_GetFloatArg(c.value);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b, c.text);
        expectAllocated(b, 32);
    }
    // Far longer than the fixed sizes of the number buffers, to show that a string's buffer is
    // sized from its text.
    std::string long_text(10000, 'q');
    for (const char* text : {"", "abc", "two words", long_text.c_str()}) {
        char* b = tsf_GetStringArg(text);
        ASSERT_NE(b, nullptr);
        // The result has to be a copy in a buffer of its own, not the caller's pointer handed
        // back.
        EXPECT_NE(b, text);
        EXPECT_STREQ(b, text);
        // Text length plus the terminator: 1 byte for the empty text, 4 for "abc", 10001 for the
        // long one.
        expectAllocated(b, std::strlen(text) + 1);
    }
    EXPECT_NE(tsf_GetIntArg(1), tsf_GetIntArg(1)) << "each text gets a fresh buffer";
}

TEST_F(Access, ThisArgIsTheObjectId) {
    std::string id = eval("return new ScriptObject(HostThisObj);");
    // Takes the object's address and yields its id as text, the same form in which TS returned it
    // above. Address 0 stands for no object and gives "0".
    char* b = tsf_GetThisArg(tsf_FindObject("HostThisObj"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b), id);
    expectAllocated(b, 16);
    EXPECT_STREQ(tsf_GetThisArg(0), "0");
}

TEST_F(Access, EvalRunsCodeAndGivesItsReturn) {
    EXPECT_STREQ(tsf_Eval("return 6 * 7;"), "42");
    EXPECT_STREQ(tsf_Eval("$HostEval::X = 1;"), "");
    // Covers an integer, a string and a floating-point argument in one format. The TS operator @
    // joins the three into one text.
    EXPECT_STREQ(tsf_Evalf("return %d @ \"%s\" @ %g;", -5, "x", 0.25), "-5x0.25");
}

TEST_F(Access, EvalfKeepsExactly4095Characters) {
    // The cut falls right after a complete statement: one character more
    // would leave a stray "$", one less a statement without its ";", and
    // either is a syntax error that runs nothing.
    std::string head = "$HostCut::B = 1;";
    std::string prefix = "$HostCut::A = strlen(\"";
    std::string suffix = "\");";
    // Fills the code up to exactly 4095 characters: 4095 - 22 - 3 - 16 = 4054 letters. Despite its
    // name, head is the last statement before the cut.
    size_t literal = 4095 - prefix.size() - suffix.size() - head.size();
    std::string code = prefix + std::string(literal, 'a') + suffix + head;
    ASSERT_EQ(code.size(), 4095u);
    // Starts at character 4096, so none of it may run. The 2000 spaces push the whole text well
    // past the limit.
    std::string tail = "$HostCut::C = 1;" + std::string(2000, ' ');
    tsf_Evalf("%s%s", code.c_str(), tail.c_str());
    // The length that TS reports, 4054, proves that the long literal arrived whole. B shows that
    // the last statement before the cut ran, and C that nothing after it did.
    EXPECT_EQ(std::string(tsf_GetVar("HostCut::A")), std::to_string(literal));
    EXPECT_STREQ(tsf_GetVar("HostCut::B"), "1");
    EXPECT_STREQ(tsf_GetVar("HostCut::C"), "");

    // A whole text that fits is run whole.
    std::string shortLiteral(4000, 'b');
    // 15 characters before the literal, 4000 in it and 3 after it make 4018, which is below the
    // limit.
    EXPECT_STREQ(tsf_Evalf("return strlen(\"%s\");", shortLiteral.c_str()), "4000");
}

TEST_F(Access, FindObjectByIdWalksItsBucket) {
    // Two live objects 4096 ids apart share a bucket.
    std::string first = eval("return new ScriptObject(HostBucketLow);");
    // Creates objects until one has the id first + 4096. This works only while ids rise by one;
    // with gaps the loop would overshoot, which the assertion on the second id would catch.
    std::string second = eval(
        "%id = " + first + "; while (%id < " + first + " + 4096) %id = new ScriptObject(); "
        "%id.setName(HostBucketHigh); return %id;");
    unsigned low = unsigned(std::stoul(first));
    ASSERT_EQ(std::stoul(second), low + 4096) << "ids are handed out one by one";
    uintptr_t lowObj = tsf_FindObject("HostBucketLow");
    uintptr_t highObj = tsf_FindObject("HostBucketHigh");
    ASSERT_NE(lowObj, 0u);
    ASSERT_NE(highObj, 0u);
    EXPECT_EQ(tsf_FindObject(low), lowObj);
    EXPECT_EQ(tsf_FindObject(low + 4096), highObj);
    // The id selects the bucket of both objects but equals neither, so the walk has to compare ids
    // and stop at the end of the chain.
    EXPECT_EQ(tsf_FindObject(low + 8192), 0u) << "same bucket, no such id";
    // The loop above created 4096 consecutive ids, so this id's bucket holds an object as well.
    // The lookup must reject it by its id.
    EXPECT_EQ(tsf_FindObject(999u), 0u) << "ids start at 1000";

    // Removing one object must leave the other reachable, wherever in the shared chain each of
    // them stood.
    eval("HostBucketLow.delete();");
    EXPECT_EQ(tsf_FindObject(low), 0u);
    EXPECT_EQ(tsf_FindObject(low + 4096), highObj);
}

TEST_F(Access, FindObjectByIdReadsTheTableAfresh) {
    // A table of our own put into the host's variable for one moment: bucket
    // 5 chains ids 4101 -> 5 -> 8197, bucket 6 is empty.
    struct alignas(8) FakeObject {
        // Large enough for the two fields that a lookup reads: the next pointer at byte 16 and the
        // id at byte 32.
        unsigned char bytes[48];
    };
    static FakeObject objects[3];
    // Static storage starts out zeroed, so each bucket other than 5 is an empty chain.
    static uintptr_t table[4096];
    const unsigned ids[3] = {4101, 5, 8197};
    for (int i = 0; i < 3; ++i) {
        // Fills the unused bytes with a non-zero pattern, so a lookup that reads at a wrong offset
        // does not find a plausible zero or id there.
        std::memset(objects[i].bytes, 0xEE, sizeof objects[i].bytes);
        std::memcpy(objects[i].bytes + 32, &ids[i], 4);
        uintptr_t next = i < 2 ? reinterpret_cast<uintptr_t>(&objects[i + 1]) : 0;
        std::memcpy(objects[i].bytes + 16, &next, sizeof next);
    }
    table[5] = reinterpret_cast<uintptr_t>(&objects[0]);

    auto* hostVariable = reinterpret_cast<uintptr_t*>(uintptr_t(tsf_gIdDictionary));
    uintptr_t hostTable = *hostVariable;
    *hostVariable = reinterpret_cast<uintptr_t>(table);
    // The lookups are collected while the table is swapped and checked after it is restored, so no
    // assertion runs in between. 12293 is 3 * 4096 + 5: it walks all of bucket 5 without a match.
    // 6 and 4102 both meet the empty bucket 6.
    uintptr_t found[6] = {tsf_FindObject(5u),     tsf_FindObject(4101u), tsf_FindObject(8197u),
                          tsf_FindObject(12293u), tsf_FindObject(6u),    tsf_FindObject(4096u + 6)};
    *hostVariable = hostTable;

    EXPECT_EQ(found[0], reinterpret_cast<uintptr_t>(&objects[1]));
    EXPECT_EQ(found[1], reinterpret_cast<uintptr_t>(&objects[0]));
    EXPECT_EQ(found[2], reinterpret_cast<uintptr_t>(&objects[2]));
    EXPECT_EQ(found[3], 0u);
    EXPECT_EQ(found[4], 0u);
    EXPECT_EQ(found[5], 0u);
}

TEST_F(Access, FindObjectByText) {
    std::string id = eval("return new ScriptObject(HostNamedObj);");
    uintptr_t obj = tsf_FindObject("HostNamedObj");
    ASSERT_NE(obj, 0u);
    // Names match without regard to case, and a text of digits is taken as an id. An unknown name
    // and the empty text both give 0.
    EXPECT_EQ(tsf_FindObject("hostnamedobj"), obj);
    EXPECT_EQ(tsf_FindObject(id.c_str()), obj);
    EXPECT_EQ(tsf_FindObject(unsigned(std::stoul(id))), obj);
    EXPECT_EQ(tsf_FindObject("HostNoSuchObj"), 0u);
    EXPECT_EQ(tsf_FindObject(""), 0u);
}

TEST_F(Access, LookupNamespace) {
    uintptr_t global = tsf_LookupNamespace(nullptr, nullptr);
    EXPECT_NE(global, 0u);
    // Calls the bound host function directly as a reference, so the wrapper must give the very
    // same global namespace.
    EXPECT_EQ(global, reinterpret_cast<uintptr_t>(HOST_CALL(GrixNamespace__find)(nullptr, nullptr)));
    EXPECT_EQ(tsf_LookupNamespace(nullptr), global);

    uintptr_t ns = tsf_LookupNamespace("HostLookupNs");
    EXPECT_NE(ns, 0u);
    EXPECT_NE(ns, global);
    EXPECT_EQ(tsf_LookupNamespace("HOSTLOOKUPNS", nullptr), ns) << "the texts are interned before the lookup";
    // The package is part of a namespace's identity: the same name with a package is a separate
    // entry, and asking again in another case finds that same entry.
    uintptr_t packaged = tsf_LookupNamespace("HostLookupNs", "HostLookupPkg");
    EXPECT_NE(packaged, 0u);
    EXPECT_NE(packaged, ns);
    EXPECT_EQ(tsf_LookupNamespace("hostlookupns", "hostlookuppkg"), packaged);
}

TEST_F(Access, FieldsAndGlobals) {
    eval("new ScriptObject(HostFieldObj) { a = 5; list[3] = \"x\"; };");
    uintptr_t obj = tsf_FindObject("HostFieldObj");
    ASSERT_NE(obj, 0u);
    // A null index and an empty one both mean a plain field, and field names ignore case. An array
    // element is addressed by its name and the index as text.
    EXPECT_STREQ(tsf_GetDataField(obj, "a", nullptr), "5");
    EXPECT_STREQ(tsf_GetDataField(obj, "A", ""), "5");
    EXPECT_STREQ(tsf_GetDataField(obj, "list", "3"), "x");
    // An unset field reads as an empty text, not as a null pointer.
    EXPECT_STREQ(tsf_GetDataField(obj, "missing", nullptr), "");

    tsf_SetDataField(obj, "b", nullptr, "seven");
    tsf_SetDataField(obj, "list", "4", "y");
    EXPECT_EQ(eval("return HostFieldObj.b @ HostFieldObj.list[4];"), "seveny");

    eval("$HostGlobal::Text = \"hi there\";");
    EXPECT_STREQ(tsf_GetVar("HostGlobal::Text"), "hi there");
    EXPECT_STREQ(tsf_GetVar("HostGlobal::Unset"), "");
}

// Each storage type: a value TS set before the binding moves into the
// storage (so the type passed must match it), then each side sees the
// other's writes.
TEST_F(Access, GlobalsBoundToNativeStorage) {
    // Static, because the variable stays bound after the test ends and the host keeps using this
    // address. A local would leave it pointing into a dead stack frame.
    static int boundInt = 0;
    eval("$HostBound::Int = 7;");
    tsf_AddVar("HostBound::Int", &boundInt);
    EXPECT_EQ(boundInt, 7);
    eval("$HostBound::Int = -12;");
    EXPECT_EQ(boundInt, -12);
    boundInt = 99;
    EXPECT_EQ(eval("return $HostBound::Int + 1;"), "100");

    // The values used here, 2.5, 0.25 and -1.5, are exact in binary, so they can be compared for
    // equality.
    static float boundFloat = 0;
    eval("$HostBound::Float = 2.5;");
    tsf_AddVar("HostBound::Float", &boundFloat);
    EXPECT_EQ(boundFloat, 2.5f);
    eval("$HostBound::Float = 0.25;");
    EXPECT_EQ(boundFloat, 0.25f);
    boundFloat = -1.5f;
    EXPECT_EQ(eval("return $HostBound::Float;"), "-1.5");

    static bool boundBool = false;
    eval("$HostBound::Bool = 1;");
    tsf_AddVar("HostBound::Bool", &boundBool);
    EXPECT_TRUE(boundBool);
    eval("$HostBound::Bool = 0;");
    EXPECT_FALSE(boundBool);
    boundBool = true;
    EXPECT_EQ(eval("return $HostBound::Bool;"), "1");

    // The storage is the pointer itself: a TS assignment makes it point to other text, and native
    // code may point it at its own. Such text must live as long as the variable can be read, hence
    // the static array below.
    static const char* boundText = nullptr;
    eval("$HostBound::Text = \"before\";");
    tsf_AddVar("HostBound::Text", &boundText);
    ASSERT_NE(boundText, nullptr);
    EXPECT_STREQ(boundText, "before");
    eval("$HostBound::Text = \"from ts\";");
    EXPECT_STREQ(boundText, "from ts");
    static const char kNative[] = "from native";
    boundText = kNative;
    EXPECT_EQ(eval("return $HostBound::Text;"), "from native");

    // The internal form with a type of its own choosing.
    static int raw = 3;
    // TS has set no value for this name, so the storage keeps its 3 and TS reads 3 * 2 = 6.
    tsf_AddVarInternal("HostBound::Raw", TSF_VAR_INT, &raw);
    EXPECT_EQ(eval("return $HostBound::Raw * 2;"), "6");
}

// ---- console functions

struct Call {
    // Counts calls since the last reset. Tests assign an empty Call before evaluating, so that a
    // callback that did not run cannot pass on old data.
    int count = 0;
    uintptr_t object = 0;
    std::vector<std::string> argv;
};
Call gCall;

// Copies the arguments into strings, because the tests look at them only after the call has
// returned.
void record(uintptr_t object, int argc, const char* argv[]) {
    ++gCall.count;
    gCall.object = object;
    gCall.argv.assign(argv, argv + argc);
}

const char* textCallback(uintptr_t object, int argc, const char* argv[]) {
    record(object, argc, argv);
    // Static, so that the returned pointer outlives the call. The next call overwrites it.
    static std::string result;
    result = std::to_string(argc);
    // Starts at 1 to skip the function's name. A call with "a b" and 2 has argc 3 and gives "3:a
    // b:2".
    for (int i = 1; i < argc; ++i) result += std::string(":") + argv[i];
    return result.c_str();
}
// Reads argv[1] without a check, so it must be registered with a minimum of 2. atoi stops at the
// decimal point: "-3.7" becomes -3 and the result is -6.
int intCallback(uintptr_t object, int argc, const char* argv[]) {
    record(object, argc, argv);
    return std::atoi(argv[1]) * 2;
}
float floatCallback(uintptr_t object, int argc, const char* argv[]) {
    record(object, argc, argv);
    return float(std::atof(argv[1])) / 4;
}
void voidCallback(uintptr_t object, int argc, const char* argv[]) { record(object, argc, argv); }
bool boolCallback(uintptr_t object, int argc, const char* argv[]) {
    record(object, argc, argv);
    return std::strcmp(argv[1], "yes") == 0;
}
const char* packageCallback(uintptr_t object, int argc, const char* argv[]) {
    record(object, argc, argv);
    return "packaged";
}

TEST_F(Access, ConsoleFunctionOfEachKind) {
    static const char kUsage[] = "hostFn(value)";
    // The bounds count the function's name, so 1 allows a call without arguments. A maximum of 0
    // sets no upper limit: the three-entry call below gets through. The callback's type selects
    // the kind of function that is registered.
    tsf_AddConsoleFunc(nullptr, nullptr, "hostTextFn", &textCallback, kUsage, 1, 0);
    tsf_AddConsoleFunc(nullptr, nullptr, "hostIntFn", &intCallback, kUsage, 2, 2);
    tsf_AddConsoleFunc(nullptr, nullptr, "hostFloatFn", &floatCallback, kUsage, 2, 2);
    tsf_AddConsoleFunc(nullptr, nullptr, "hostVoidFn", &voidCallback, kUsage, 2, 2);
    tsf_AddConsoleFunc(nullptr, nullptr, "hostBoolFn", &boolCallback, kUsage, 2, 2);
    struct Case {
        const char* code;
        const char* result;
        int argc;
    };
    const Case cases[] = {
        {"return hostTextFn(\"a b\", 2);", "3:a b:2", 3},
        {"return hostTextFn();", "1", 1},
        {"return hostIntFn(21);", "42", 2},
        {"return hostIntFn(-3.7);", "-6", 2},
        {"return hostFloatFn(1);", "0.25", 2},
        {"return hostFloatFn(-10);", "-2.5", 2},
        {"return hostVoidFn(5);", "", 2},
        {"return hostBoolFn(yes);", "1", 2},
        {"return hostBoolFn(no);", "0", 2},
    };
    for (const Case& c : cases) {
        gCall = {};
        EXPECT_EQ(eval(c.code), c.result) << c.code;
        EXPECT_EQ(gCall.count, 1) << c.code;
        ASSERT_EQ(int(gCall.argv.size()), c.argc) << c.code;
        // A plain function has no object, so the callback receives 0 in its place.
        EXPECT_EQ(gCall.object, 0u) << c.code;
    }
    EXPECT_EQ(gCall.argv[0], "hostBoolFn") << "argv[0] is the function's name";
}

TEST_F(Access, ConsoleFunctionArgcBounds) {
    static const char kUsage[] = "hostBoundedFn(a [, b])";
    // With the name counted, 2 to 3 entries mean one or two arguments. Calls with none or with
    // three must be turned away before the callback runs.
    tsf_AddConsoleFunc(nullptr, nullptr, "hostBoundedFn", &textCallback, kUsage, 2, 3);
    struct Case {
        const char* code;
        bool called;
    };
    for (Case c : {Case{"return hostBoundedFn();", false}, {"return hostBoundedFn(1);", true},
                   {"return hostBoundedFn(1, 2);", true}, {"return hostBoundedFn(1, 2, 3);", false}}) {
        gCall = {};
        std::string result;
        std::string console = captureConsole([&] { result = eval(c.code); });
        EXPECT_EQ(gCall.count, c.called ? 1 : 0) << c.code;
        if (!c.called) {
            EXPECT_EQ(result, "") << c.code;
            EXPECT_NE(console.find(kUsage), std::string::npos) << "the usage text is shown: " << console;
        }
    }
}

TEST_F(Access, ConsoleFunctionEntryFields) {
    static const char kUsage[] = "hostEntryFn()";
    // The bound location is the address of the host's counter, so the counter is read live through
    // it. Each registration must raise it by one.
    auto* counter = reinterpret_cast<uint32_t*>(uintptr_t(tsf_mCacheSequence));
    uint32_t sequence = *counter;
    // Registers the entry without any callback, so only its fields may be inspected until the
    // second registration below supplies one.
    uintptr_t entry = tsf_AddConsoleFuncInternal(nullptr, nullptr, "hostEntryFn", TSF_KIND_INT, kUsage, 1, 4);
    ASSERT_NE(entry, 0u);
    EXPECT_EQ(*counter, sequence + 1);
    auto* bytes = reinterpret_cast<const unsigned char*>(entry);
    int32_t kind, mn, mx;
    const char* usage;
    // The fields are copied out by byte offset: kind at 12, minimum at 16, maximum at 20 and usage
    // pointer at 24. These offsets depend on the host's entry layout.
    std::memcpy(&kind, bytes + 12, 4);
    std::memcpy(&mn, bytes + 16, 4);
    std::memcpy(&mx, bytes + 20, 4);
    std::memcpy(&usage, bytes + 24, sizeof usage);
    EXPECT_EQ(kind, TSF_KIND_INT);
    EXPECT_EQ(mn, 1);
    EXPECT_EQ(mx, 4);
    EXPECT_EQ(usage, kUsage) << "the usage text is kept by address";

    // Registers the same name again with other bounds and a real callback. The new entry must take
    // over, and the counter must rise a second time.
    tsf_AddConsoleFunc(nullptr, nullptr, "hostEntryFn", &intCallback, kUsage, 2, 2);
    EXPECT_EQ(*counter, sequence + 2);
    EXPECT_EQ(eval("return hostEntryFn(4);"), "8");
}

TEST_F(Access, ConsoleMethodOnANamespace) {
    // A method's argv holds its name, the object's id and then the arguments, so one argument
    // means bounds of 3. The object's address also arrives separately, as the callback's first
    // parameter.
    tsf_AddConsoleFunc(nullptr, "HostTestClass", "describe", &textCallback, "obj.describe(x)", 3, 3);
    std::string id = eval("return new ScriptObject(HostMethodObj) { class = HostTestClass; };");
    uintptr_t obj = tsf_FindObject("HostMethodObj");
    ASSERT_NE(obj, 0u);
    gCall = {};
    EXPECT_EQ(eval("return HostMethodObj.describe(\"x\");"), "3:" + id + ":x");
    EXPECT_EQ(gCall.object, obj);
    EXPECT_EQ(eval("return isFunction(describe);"), "0") << "a method is no global function";
}

TEST_F(Access, ConsoleFunctionInAPackage) {
    eval("function hostPkgFn() { return \"base\"; }");
    // The native version belongs to the package, so it stays hidden behind the TS function until
    // the package is activated and disappears again when it is deactivated.
    tsf_AddConsoleFunc("HostPkg", nullptr, "hostPkgFn", &packageCallback, "hostPkgFn()", 1, 1);
    EXPECT_EQ(eval("return hostPkgFn();"), "base");
    EXPECT_EQ(eval("activatePackage(HostPkg); return hostPkgFn();"), "packaged");
    EXPECT_EQ(eval("deactivatePackage(HostPkg); return hostPkgFn();"), "base");
}

TEST_F(Access, RegistrationDefeatsACachedLookup) {
    // The failed call comes first on purpose: it gives the host a chance to remember that the name
    // is unknown. The same name must work right after registration.
    std::string console = captureConsole([] { EXPECT_EQ(eval("return hostLateFn(1);"), ""); });
    EXPECT_NE(console, "") << "the unknown function is reported";
    tsf_AddConsoleFunc(nullptr, nullptr, "hostLateFn", &intCallback, "hostLateFn(x)", 2, 2);
    EXPECT_EQ(eval("return hostLateFn(6);"), "12");

    // The same for a method, whose lookup runs along the object's namespaces.
    std::string id = eval("return new ScriptObject(HostLateObj) { class = HostLateClass; };");
    // Captured only to keep the expected error off the console; the text is not checked. The call
    // exists to make the method lookup fail once.
    captureConsole([] { eval("HostLateObj.late();"); });
    tsf_AddConsoleFunc(nullptr, "HostLateClass", "late", &textCallback, "obj.late()", 2, 2);
    EXPECT_EQ(eval("return HostLateObj.late();"), "2:" + id);
}

#if defined(_WIN32)
// ---- patching the host's code

// Row 8's call form, so that a call through the hooked entry lands here intact.
const char* HOST_FASTCALL hookedGetVariable(const char* name) {
    static std::string answer;
    answer = std::string("hooked ") + name;
    return answer.c_str();
}

// A function of the host image itself (its entries are real code only on
// Windows): hooked, called through the binding, then given its bytes back.
TEST_F(Access, HookOnAHostFunctionUntilUnhooked) {
    eval("$HostHook::Value = \"real\";");
    const uintptr_t entry = tsf_GrixCon__getVariable;
    ASSERT_GE(entry, ImageBase);
    ASSERT_LT(entry, uintptr_t(ImageBase) + ImageSize);
    unsigned char before[6];
    // Keeps the original six bytes, apart from the copy that the hook makes, so both the saved
    // bytes and the restored code can be checked against them.
    std::memcpy(before, reinterpret_cast<const void*>(entry), 6);

    // Has to come before the hook, because code pages are normally not writable and the patch
    // would fault.
    tsh_DeprotectAddress(6, entry);
    unsigned char saved[6] = {};
    tsh_HookFunction(entry, reinterpret_cast<uintptr_t>(&hookedGetVariable), saved);
    // Copied into a string at once, and the hook is removed before any expectation is checked, so
    // the host function is back in place whatever the checks find.
    const std::string hooked = tsf_GetVar("HostHook::Value");
    tsh_UnhookFunction(entry, saved);

    EXPECT_EQ(std::memcmp(saved, before, 6), 0);
    EXPECT_EQ(hooked, "hooked HostHook::Value");
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(entry), before, 6), 0);
    EXPECT_STREQ(tsf_GetVar("HostHook::Value"), "real");
}
#endif

// ------------------------------------------------------------------ entry

std::set<int> brokenRows() {
    std::set<int> rows;
    const char* env = std::getenv("VESK_HOST_BROKEN_ROWS");
    // An unset variable means a complete host and selects the full set of tests.
    if (!env) return rows;
    std::stringstream in(env);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) rows.insert(std::atoi(item.c_str()));
    return rows;
}

// Runs on attach and accepts every notification.
int runTests(uint32_t reason) {
    // Reason 1 is attach; for other notifications there is nothing to do but accept.
    if (reason != 1) return 1;
    // Must happen before any test runs, since the tests bind the variables and the first-load
    // checks need the earlier values.
    gAtAttach = snapshot();
    gBrokenRows = brokenRows();
    static char name[] = "host-test";
    // The leading minus excludes the suite, so a complete host runs everything else. The arrays
    // are writable because GoogleTest takes its arguments as plain char pointers.
    static char complete[] = "--gtest_filter=-BrokenBinding.*";
    static char broken[] = "--gtest_filter=BrokenBinding.*";
    char* argv[] = {name, gBrokenRows.empty() ? complete : broken, nullptr};
    int argc = 2;
    testing::InitGoogleTest(&argc, argv);
    int failed = RUN_ALL_TESTS();
    // Judged by the summary line on the console.
    std::fflush(stdout);
#if defined(_WIN32)
    // A failure makes GoogleTest start a thread that watches this one; it
    // would wake in unloaded code at exit, so the plug-in stays loaded then.
    HMODULE self;
    if (failed)
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&runTests), &self);
#else
    (void)failed;
#endif
    // Returned even after failed tests, since 0 from DllMain on attach would make Windows refuse
    // the plug-in. The test result is read from the console instead.
    return 1;
}

}  // namespace

#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) { return runTests(reason); }
#else
// Default visibility keeps the entry point exported, so the host can look it up by name even when
// the build hides other symbols.
extern "C" __attribute__((visibility("default"))) int GrixPluginMain(void*, uint32_t reason, void*) {
    return runTests(reason);
}
#endif
