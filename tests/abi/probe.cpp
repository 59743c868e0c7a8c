// A plug-in that plays the library's part against the sim's host interface:
// it finds the signatures in the running image, binds every operation, calls
// each with its calling form and checks what comes back. It reaches the sim
// only the way the library does (signatures, GrixSimResolve or the entry
// itself, TS code). It prints one console line per failed check and a
// summary line. The image and the entry point of Windows are in probe_win32.cpp.
#if !defined(_WIN32)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Row order matters: run() binds rows 0 to 14 as operations by index and reads data addresses out
// of the matches of rows 15 to 18.
const char* const kRows[19] = {
    "8D 44 24 08 33 D2 50 FF 74 24 08 33 C9 E8 ? ? ? ? 83 C4 08 C3",
    "83 EC 0C 80 3D ? ? ? ? ?",
    "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 0C 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B DA 8B "
    "D1",
    "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 08 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 89 4D F0",
    "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 51 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B D9 8B 33",
    "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B 75 10",
    "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 55 56 8B B4 24 ? ? ? ? 33 C9",
    "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 56 8B B4 24 ? ? ? ? 33 C9",
    "53 56 8B F1 57 85 F6 0F 84 ? ? ? ?",
    "8B 44 24 04 56 57 8B F9",
    "57 8B F9 8A 17",
    "55 8B EC 83 E4 F8 8B 0D ? ? ? ? A1 ? ? ? ? 56 57 8B 7D 08 8D 14 01 03 D7 3B 15 ? ? ? ? 72 2C 8B 0D",
    "51 53 8B D9 55 56 8B 74 24 14",
    "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 8B 84 24 ? ? ? ? 53 8B D9 89 44 24 04",
    "81 F9 ? ? ? ? 76 2B",
    "FF 05 ? ? ? ? B9 ? ? ? ? 8B F8 E8 ? ? ? ? 8B 44 24 1C 89 47 18 8B 44 24 14",
    "89 35 ? ? ? ? C7 06 ? ? ? ? A1 ? ? ? ? 68 ? ? ? ? C7 40 ? ? ? ? ? E8 ? ? ? ? 83 C4 04 8B 4D F4 64 89 0D ? ? ? ? 59 "
    "5E 8B E5 5D C3",
    "89 15 ? ? ? ? E8 ? ? ? ? 8B F0 89 75 F0",
    "B9 ? ? ? ? E8 ? ? ? ? 68 ? ? ? ? 6A 0A 68 ? ? ? ? B9 ? ? ? ? E8 ? ? ? ? E8 ? ? ? ?",
};
// Offset of the 32-bit address inside the matches of rows 15 to 18. It is where the wildcards
// begin: two bytes in for row 15, one byte in for row 18.
const int kOffsets[4] = {2, 2, 2, 1};

// The call forms of the binding table. On Linux every operation is a plain C
// function (the object of a thiscall first); on Windows each has its row's
// convention, and the calls below compile to exactly that.
#if defined(_WIN32)
#define PROBE_STDCALL __attribute__((stdcall))
#define PROBE_FASTCALL __attribute__((fastcall))
#define PROBE_THISCALL __attribute__((thiscall))
#else
#define PROBE_STDCALL
#define PROBE_FASTCALL
#define PROBE_THISCALL
#endif
using PrintfFn = void (*)(const char*, ...);
using InsertFn = const char*(PROBE_STDCALL*)(const char*, int);
using FindNsFn = void*(PROBE_FASTCALL*)(const char*, const char*);
using CreateEntryFn = void*(PROBE_THISCALL*)(void*, const char*);
using FreeBlocksFn = void(PROBE_THISCALL*)(void*);
using EvaluateFn = const char* (*)(void*, int, const char**);
using ExecutefFn = const char* (*)(int, ...);
using ExecutefObjFn = const char* (*)(void*, int, ...);
using GetVarFn = const char*(PROBE_FASTCALL*)(const char*);
using AddVarFn = void(PROBE_THISCALL*)(void*, const char*, int, void*);
using FindObjFn = void*(PROBE_FASTCALL*)(const char*);
using ArgBufferFn = char*(PROBE_STDCALL*)(uint32_t);
using ReturnBufferFn = char*(PROBE_FASTCALL*)(uint32_t);
using GetFieldFn = const char*(PROBE_THISCALL*)(void*, const char*, const char*);
using SetFieldFn = void(PROBE_THISCALL*)(void*, const char*, const char*, const char*);

// Null until run() has resolved every operation, so earlier failures go to stderr instead of the
// host's console.
PrintfFn gPrintf;
int gPassed = 0, gFailed = 0;

void check(bool ok, const char* what) {
    if (ok) {
        ++gPassed;
    } else {
        ++gFailed;
        if (gPrintf) gPrintf("probe FAILED: %s", what);
        else std::fprintf(stderr, "probe FAILED: %s\n", what);
    }
}

// The two members run in parallel, one element per signature byte. The mask tells a wildcard from
// a real zero byte, which bytes alone could not.
struct Pattern {
    std::vector<unsigned char> bytes;
    std::string mask;
};

Pattern toPattern(const char* text) {
    Pattern p;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        if (tok == "?") {
            // The zero is filler that keeps both sequences the same length; matches() ignores it
            // under a '?' mask.
            p.bytes.push_back(0);
            p.mask.push_back('?');
        } else {
            p.bytes.push_back(static_cast<unsigned char>(std::stoul(tok, nullptr, 16)));
            p.mask.push_back('x');
        }
    }
    return p;
}

// Bounds of the main image, with gEnd one past the last byte. They must be set before matches() or
// imageIsContiguous() runs.
uintptr_t gBase = 0, gEnd = 0;

}  // namespace

#if defined(_WIN32)
// probe_win32.cpp
bool probeFindImage(uintptr_t& base, uintptr_t& end);
bool probeImageIsContiguous(uintptr_t base, uintptr_t end);
void* probeResolve(uintptr_t signatureAddress);
#else
namespace {

int findImage(dl_phdr_info* info, size_t, void*) {
    // The first object is the main program.
    uintptr_t lo = UINTPTR_MAX, hi = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD) continue;
        uintptr_t a = info->dlpi_addr + ph.p_vaddr;
        // Rounded down to a 4 KiB page boundary, since a segment's address need not start on one
        // although its mapping does.
        lo = std::min(lo, a & ~uintptr_t(0xFFF));
        // The memory size is used, not the file size, so zero-filled data at the end of a segment
        // is counted too.
        hi = std::max(hi, a + ph.p_memsz);
    }
    gBase = lo;
    gEnd = hi;
    // A nonzero result stops dl_iterate_phdr after this first object and becomes its return value,
    // which probeFindImage tests.
    return 1;
}

// Every page of the image must be mapped, or a byte-by-byte scan would fault.
bool imageIsContiguous() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    // End of the unbroken mapped stretch that starts at gBase. Each range that touches or overlaps
    // it pushes it further; a gap leaves it short of gEnd.
    uintptr_t covered = gBase;
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    while (std::getline(maps, line)) {
        unsigned long a = 0, b = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx", &a, &b) == 2) ranges.emplace_back(a, b);
    }
    for (auto& [a, b] : ranges)
        if (a <= covered && b > covered) covered = b;
    // A second pass picks up a range that was listed ahead of the one connecting it to the
    // stretch.
    for (auto& [a, b] : ranges)
        if (a <= covered && b > covered) covered = b;
    return covered >= gEnd;
}

}  // namespace

bool probeFindImage(uintptr_t& base, uintptr_t& end) {
    // findImage leaves its answer in the globals, which are copied out here. Because run() passes
    // those same globals by reference, the assignments are then harmless self-copies.
    return dl_iterate_phdr(findImage, nullptr) == 1 && (base = gBase) != 0 && (end = gEnd) > base;
}
bool probeImageIsContiguous(uintptr_t, uintptr_t) { return imageIsContiguous(); }
#endif

namespace {

// The scan reads the whole image, redzones of sanitized globals included.
__attribute__((no_sanitize("address"))) std::vector<uintptr_t> matches(const Pattern& p) {
    std::vector<uintptr_t> out;
    size_t n = p.mask.size();
    // Steps by one byte because a signature may start at any alignment.
    for (uintptr_t a = gBase; a + n < gEnd; ++a) {
        const auto* d = reinterpret_cast<const unsigned char*>(a);
        size_t i = 0;
        while (i < n && (p.mask[i] != 'x' || d[i] == p.bytes[i])) ++i;
        // Collects every hit instead of stopping at the first, so that run() can report a
        // signature that is not unique.
        if (i == n) out.push_back(a);
    }
    return out;
}

// The TS-callable function the probe registers: adds its two arguments.
char gResult[32];
const char* probeAdd(void*, int argc, const char** argv) {
    // argc counts the function name in argv[0], so two arguments arrive as 3.
    if (argc != 3 || std::strcmp(argv[0], "probeAdd") != 0) return "bad argv";
    std::snprintf(gResult, sizeof gResult, "%d", std::atoi(argv[1]) + std::atoi(argv[2]));
    // The buffer has static storage because the caller reads the pointer after this function has
    // returned; the next call overwrites the text.
    return gResult;
}

// Runs the checks in dependency order: find the image, match the signatures, resolve the
// operations, then call them. A failed check is counted and the run goes on, except where later
// steps would use a missing pointer; there it returns early.
void run() {
    check(probeFindImage(gBase, gEnd), "main image found");
    // The data addresses read out of the signatures below are 32 bits wide, so they can name only
    // locations under this limit.
    check(gEnd <= 0xFFFFFFFFu, "image lies below 4 GiB");
    check(probeImageIsContiguous(gBase, gEnd), "image is mapped without holes");
#if defined(_WIN32)
    // An entry is its own operation, if it is code.
    auto resolve = &probeResolve;
#else
    // Looked up at run time, so a host that lacks the export gives a failed check here instead of
    // a plug-in that cannot be loaded.
    auto resolve = reinterpret_cast<void* (*)(uintptr_t)>(dlsym(RTLD_DEFAULT, "GrixSimResolve"));
    check(resolve != nullptr, "GrixSimResolve exported");
    if (!resolve) return;
#endif
    uintptr_t at[19] = {};
    void* op[15] = {};
    for (int r = 0; r < 19; ++r) {
        auto m = matches(toPattern(kRows[r]));
        std::string what = "signature row " + std::to_string(r) + " occurs exactly once (" +
                           std::to_string(m.size()) + ")";
        check(m.size() == 1, what.c_str());
        if (m.empty()) return;
        at[r] = m[0];
        // Only the first 15 rows are operations. The remaining four are kept as plain addresses in
        // at[], to be read for the data they refer to.
        if (r < 15) {
            op[r] = resolve(at[r]);
            std::string w2 = "row " + std::to_string(r) + " resolves";
            check(op[r] != nullptr, w2.c_str());
            if (!op[r]) return;
        }
    }
#if !defined(_WIN32)
    // Row 15 is matched but is no operation, and one byte past row 0 is no signature start; both
    // must give null.
    check(resolve(at[15]) == nullptr && resolve(at[0] + 1) == nullptr, "only signature addresses resolve");
#endif
    uint32_t loc[4];
    // memcpy is used because the address sits inside a byte sequence and need not be aligned for a
    // 32-bit read.
    for (int i = 0; i < 4; ++i) std::memcpy(&loc[i], reinterpret_cast<void*>(at[15 + i] + kOffsets[i]), 4);
    auto* cacheSequence = reinterpret_cast<uint32_t*>(uintptr_t(loc[0]));
    // This location and the next hold a pointer that must be loaded first, whereas loc[0] and
    // loc[3] are themselves the addresses of the counter and the variable table.
    void* cacheAllocator = *reinterpret_cast<void**>(uintptr_t(loc[1]));
    auto* idTable = *reinterpret_cast<unsigned char***>(uintptr_t(loc[2]));
    void* globalVars = reinterpret_cast<void*>(uintptr_t(loc[3]));

    // Indexes follow the order of kRows. Each cast must name the form of its own row, or the call
    // would pass arguments by the wrong convention.
    gPrintf = reinterpret_cast<PrintfFn>(op[0]);
    auto insert = reinterpret_cast<InsertFn>(op[1]);
    auto findNs = reinterpret_cast<FindNsFn>(op[2]);
    auto createEntry = reinterpret_cast<CreateEntryFn>(op[3]);
    auto freeBlocks = reinterpret_cast<FreeBlocksFn>(op[4]);
    auto evaluate = reinterpret_cast<EvaluateFn>(op[5]);
    auto executef = reinterpret_cast<ExecutefFn>(op[6]);
    auto executefObj = reinterpret_cast<ExecutefObjFn>(op[7]);
    auto getVar = reinterpret_cast<GetVarFn>(op[8]);
    auto addVar = reinterpret_cast<AddVarFn>(op[9]);
    auto findObj = reinterpret_cast<FindObjFn>(op[10]);
    auto argBuffer = reinterpret_cast<ArgBufferFn>(op[11]);
    auto getField = reinterpret_cast<GetFieldFn>(op[12]);
    auto setField = reinterpret_cast<SetFieldFn>(op[13]);
    auto returnBuffer = reinterpret_cast<ReturnBufferFn>(op[14]);

    gPrintf("probe printf %s %d %%", "text", 42);

    const char* a = insert("ProbeName", 0);
    check(a && a == insert("probename", 0) && std::strcmp(a, "ProbeName") == 0, "interning ignores case, keeps pointer");

    // The code travels in argv[1] with argc 2, and argv[0] stays null. Copying the result into a
    // std::string lets a check use it whatever later calls do with the returned buffer.
    auto eval = [&](const char* code) {
        const char* argv[2] = {nullptr, code};
        return std::string(evaluate(nullptr, 2, argv));
    };
    check(eval("return 6 * 7;") == "42", "evaluate gives the top-level return");
    // The count covers the function name as well as its arguments, so one argument makes it 2.
    check(std::string(executef(2, "strlen", "hello")) == "5", "executef with one argument");
    check(std::string(executef(1, "getNumActivePackages")) == "0", "executef with the name alone");

    // A registration without the cache bump is not seen by a lookup cached before it.
    void* global = findNs(nullptr, nullptr);
    check(global != nullptr, "global namespace");
    eval("probeAdd(1, 2);");  // caches the miss (prints an unknown-command line)
    auto* entry = static_cast<unsigned char*>(createEntry(global, insert("probeAdd", 0)));
    check(entry != nullptr, "entry created");
    if (!entry) return;
    // Static because the entry receives this pointer and stays registered after run() returns.
    static const char kUsage[] = "probeAdd(a, b)";
    // The limits count the name too: probeAdd(1, 2) arrives as 3 and passes, while probeAdd(1)
    // arrives as 2 and is refused.
    int kind = 1, mn = 3, mx = 3;
    const char* usage = kUsage;
    void* cb = reinterpret_cast<void*>(&probeAdd);
    // The entry is filled by byte offset, as no struct describes it here: kind at 12, minimum at
    // 16, maximum at 20, usage at 24 and callback at 40. Pointers are copied at their native size.
    std::memcpy(entry + 24, &usage, sizeof usage);
    std::memcpy(entry + 16, &mn, 4);
    std::memcpy(entry + 20, &mx, 4);
    std::memcpy(entry + 12, &kind, 4);
    std::memcpy(entry + 40, &cb, sizeof cb);
    check(eval("return probeAdd(1, 2);").empty(), "cached lookup misses the new entry");
    // The checks before and after bracket these two steps, so the same call must fail first and
    // succeed afterwards. Moving them above the first check would make that check fail.
    ++*cacheSequence;
    freeBlocks(cacheAllocator);
    check(eval("return probeAdd(1, 2);") == "3", "after the cache bump TS calls the native");
    check(eval("return probeAdd(1);").empty(), "argc below the minimum is refused");

    // Objects and the id dictionary.
    std::string id = eval("return new ScriptObject(ProbeObj) { a = 5; };");
    void* obj = findObj("ProbeObj");
    check(obj != nullptr && findObj(id.c_str()) == obj, "findObject by name and by id text");
    if (!obj) return;
    uint32_t idWord;
    std::memcpy(&idWord, static_cast<unsigned char*>(obj) + 32, 4);
    check(std::to_string(idWord) == id, "id word at offset 32");
    bool inBucket = false;
    // The low 12 bits of the id choose one of 4096 buckets, so id 4097 falls in bucket 1. Objects
    // sharing a bucket are chained through the pointer at offset 16, ending in null.
    for (unsigned char* o = idTable[idWord & 4095]; o; o = *reinterpret_cast<unsigned char**>(o + 16))
        if (o == obj) inBucket = true;
    check(inBucket, "object found in its id dictionary bucket");
    check(std::string(executefObj(obj, 1, "getName")) == "ProbeObj", "executefSimObj with the method alone");
    check(std::string(getField(obj, insert("a", 0), nullptr)) == "5", "getDataField");
    setField(obj, insert("b", 0), nullptr, "7");
    check(eval("return ProbeObj.b;") == "7", "setDataField");

    // Globals.
    eval("$Probe::X = \"hi\";");
    // The host's calls take the variable name without the leading '$' that script code writes.
    check(std::string(getVar("Probe::X")) == "hi", "getVariable");
    // Static so that the address handed to the host stays valid after run() returns.
    static int32_t boundInt = 0;
    addVar(globalVars, "ProbeInt", 4, &boundInt);
    eval("$ProbeInt = 12;");
    check(boundInt == 12, "bound int written by TS");
    // Written directly, without telling the host, so the next read is right only if it goes to the
    // bound address instead of a stored copy.
    boundInt = 99;
    check(eval("return $ProbeInt;") == "99", "bound int read by TS");

    // Buffers.
    char* b = argBuffer(16);
    check(b != nullptr, "argument buffer");
    // The text takes 11 characters and a terminator, 12 of the 16 bytes requested.
    if (b) std::strcpy(b, "-2147483648");
    char* rb = returnBuffer(8192);
    check(rb != nullptr, "return buffer");
    // Touching the last byte requested shows that the full length is writable, not merely that a
    // pointer came back.
    if (rb) rb[8191] = 0;

    // Bad input answers without a crash.
    check(findObj("NoSuchObject") == nullptr, "missing object is null");
    check(std::string(getField(nullptr, insert("a", 0), nullptr)).empty(), "null object field is empty");
    // Same text as the interned field name used above but at a different address, so the lookup
    // has to refuse it by pointer although the field exists.
    char notInterned[] = "a";
    check(std::string(getField(obj, notInterned, nullptr)).empty(), "field that is not interned is refused");
    check(argBuffer(0xFFFFFFFFu) == nullptr, "oversized argument buffer refused");
    check(std::string(executef(0)).empty(), "executef with no name refused");
}

}  // namespace

// The entry of both platforms: 1 attach, 0 detach; zero refuses the load.
int probeEntry(uint32_t reason) {
    // Any reason other than 1 is handled as a detach. gPrintf is still null if the attach was
    // refused or run() stopped before binding it.
    if (reason != 1) {
        if (gPrintf) gPrintf("probe detached");
        return 1;
    }
    // Lets a test see how the host treats a library that refuses to load.
    if (std::getenv("PROBE_REFUSE")) return 0;
    // Failed checks do not refuse the load: the result is 1 either way, and the summary line
    // carries the counts.
    run();
    if (gPrintf) gPrintf("probe: %d checks passed, %d failed", gPassed, gFailed);
    else std::fprintf(stderr, "probe: %d checks passed, %d failed\n", gPassed, gFailed);
    return 1;
}

#if !defined(_WIN32)
// C linkage keeps the name unmangled and default visibility keeps it exported, so the host can
// find the entry by name.
extern "C" __attribute__((visibility("default"))) int GrixPluginMain(void*, uint32_t reason, void*) {
    return probeEntry(reason);
}
#endif
