// The head of a namespace function entry, which a plug-in reads and writes
// by byte offset. Its layout is fixed by the host interface, on both the
// 32-bit and the 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>

namespace grix::sim {

struct FuncEntry;

// Callback kinds of a namespace function entry as a plug-in sets them.
enum EntryKind : int32_t {
    kEntryScript = 0,  // defined by TS code
    kEntryString = 1,
    kEntryInt = 2,
    kEntryFloat = 3,
    kEntryVoid = 4,
    kEntryBool = 5,
    kEntryEngine = 100,  // the engine's own native functions
};

// Head of every namespace function entry.
struct EntryRec {
    FuncEntry* owner;
    unsigned char pad0[12 - sizeof(void*)];
    int32_t kind;
    int32_t minArgs;
    int32_t maxArgs;
    const char* usage;
    unsigned char pad1[40 - 24 - sizeof(void*)];
    void* callback;
};
static_assert(offsetof(EntryRec, kind) == 12);
static_assert(offsetof(EntryRec, minArgs) == 16);
static_assert(offsetof(EntryRec, maxArgs) == 20);
static_assert(offsetof(EntryRec, usage) == 24);
static_assert(offsetof(EntryRec, callback) == 40);

}  // namespace grix::sim
