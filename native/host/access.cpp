/*
 * Calls the host through the addresses bound at start-up and reads or writes its records at fixed
 * byte offsets. Most functions turn their arguments into the form a host call takes, make that
 * call and hand its result back unchanged; finding an object by id instead walks the host's own
 * table directly. Registering a console function runs in stages: the typed overload picks the
 * kind, the internal step creates the entry, drops cached lookups and fills the entry in, and the
 * callback goes in last. A zero address or null pointer from the host is passed on as the result.
 */
#include "host/access.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "host/binding.h"

namespace {

// Host record layouts the layer reads and writes.
constexpr uintptr_t kObjectId = 32;
constexpr uintptr_t kObjectNext = 16;
// Must stay a power of two, because the lookup masks the id with this value minus one.
constexpr uint32_t kIdBuckets = 4096;
constexpr uintptr_t kEntryKind = 12;
constexpr uintptr_t kEntryMin = 16;
constexpr uintptr_t kEntryMax = 20;
// Usage and callback are pointers, so their writes are as wide as a pointer in the build; kind,
// min and max are four bytes each.
constexpr uintptr_t kEntryUsage = 24;
constexpr uintptr_t kEntryCallback = 40;

constexpr size_t kEvalfBuffer = 4096;

// Copies bytes instead of dereferencing a cast pointer, so neither alignment nor aliasing rules
// matter. The address itself is not checked.
template <typename T>
T readHost(uintptr_t address) {
    T value;
    memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

template <typename T>
void writeHost(uintptr_t address, T value) {
    memcpy(reinterpret_cast<void*>(address), &value, sizeof value);
}

// A null stays null and never reaches the string table, which lets callers pass "no package" or
// "no namespace" through.
const char* intern(const char* text) { return text ? HOST_CALL(GrixStringTable__insert)(text, 0) : nullptr; }

// The host refuses oversized buffers with a null result; the formatters then
// hand the null on instead of writing through it.
char* argBuffer(uint32_t size) { return HOST_CALL(GrixStringStack__getArgBuffer)(size); }

template <typename Callback>
void addConsoleFunc(const char* package, const char* ns, const char* name, int kind, Callback callback,
                    const char* usage, int minArgs, int maxArgs) {
    uintptr_t entry = tsf_AddConsoleFuncInternal(package, ns, name, kind, usage, minArgs, maxArgs);
    // The internal step does not know the callback's type and leaves this field alone, so it is
    // filled here, and only when there is an entry.
    if (entry) writeHost(entry + kEntryCallback, callback);
}

}  // namespace

char* tsf_GetIntArg(int value) {
    char* buffer = argBuffer(16);
    // The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes suffice.
    if (buffer) snprintf(buffer, 16, "%d", value);
    return buffer;
}

char* tsf_GetFloatArg(float value) {
    char* buffer = argBuffer(32);
    // %g keeps six significant digits: 1234567 becomes 1.23457e+06, so large or precise values
    // arrive rounded.
    if (buffer) snprintf(buffer, 32, "%g", static_cast<double>(value));
    return buffer;
}

// A null text is copied as the empty one.
char* tsf_GetStringArg(const char* text) {
    if (!text) text = "";
    size_t length = strlen(text);
    // The buffer size is 32 bits wide: a length of 4294967295 plus the terminator would wrap to a
    // request for 0 bytes.
    if (length >= UINT32_MAX) return nullptr;
    char* buffer = argBuffer(static_cast<uint32_t>(length + 1));
    if (buffer) memcpy(buffer, text, length + 1);
    return buffer;
}

// No object formats as "0", the id that TS reads as none.
char* tsf_GetThisArg(uintptr_t object) {
    char* buffer = argBuffer(16);
    if (buffer) {
        uint32_t id = object ? readHost<uint32_t>(object + kObjectId) : 0;
        snprintf(buffer, 16, "%d", static_cast<int>(id));
    }
    return buffer;
}

const char* tsf_Eval(const char* code) {
    // The code goes in slot 1 and slot 0 stays null, so the count is 2 for a single text.
    const char* vector[2] = {nullptr, code};
    return HOST_CALL(GrixCon__evaluate)(nullptr, 2, vector);
}

const char* tsf_Evalf(const char* format, ...) {
    char code[kEvalfBuffer];
    va_list args;
    va_start(args, format);
    int written = vsnprintf(code, sizeof code, format, args);
    va_end(args);
    // After a failed format the buffer's content cannot be relied on, so it is cut to an empty
    // text before evaluation.
    if (written < 0) code[0] = 0;
    return tsf_Eval(code);
}

uintptr_t tsf_FindObject(unsigned int id) {
    // The table is read through the host's own variable every time: the host
    // may replace it at any moment.
    uintptr_t table = readHost<uintptr_t>(uintptr_t(tsf_gIdDictionary));
    // The low 12 bits of the id choose the bucket: id 5000 gives 904, which is byte offset 7232
    // with 8-byte pointers. Ids 904 and 5000 share that chain, hence the full comparison below.
    uintptr_t object = readHost<uintptr_t>(table + (id & (kIdBuckets - 1)) * sizeof(uintptr_t));
    while (object) {
        if (readHost<uint32_t>(object + kObjectId) == id) return object;
        object = readHost<uintptr_t>(object + kObjectNext);
    }
    return 0;
}

uintptr_t tsf_FindObject(const char* text) {
    return reinterpret_cast<uintptr_t>(HOST_CALL(GrixSim__findObject_name)(text));
}

uintptr_t tsf_LookupNamespace(const char* ns, const char* package) {
    const char* internedPackage = intern(package);
    const char* internedNs = intern(ns);
    // The host takes the namespace first and the package second, both already interned.
    return reinterpret_cast<uintptr_t>(HOST_CALL(GrixNamespace__find)(internedNs, internedPackage));
}

uintptr_t tsf_LookupNamespace(const char* ns) { return tsf_LookupNamespace(ns, nullptr); }

// Only the field name is interned; the index goes to the host as given.
const char* tsf_GetDataField(uintptr_t object, const char* field, const char* index) {
    return HOST_CALL(GrixSimObject__getDataField)(reinterpret_cast<void*>(object), intern(field), index);
}

void tsf_SetDataField(uintptr_t object, const char* field, const char* index, const char* value) {
    HOST_CALL(GrixSimObject__setDataField)(reinterpret_cast<void*>(object), intern(field), index, value);
}

const char* tsf_GetVar(const char* name) { return HOST_CALL(GrixCon__getVariable)(name); }

void tsf_AddVarInternal(const char* name, int type, void* storage) {
    // The bound address is the dictionary itself, so it is passed without a read, unlike the id
    // table and the cache allocator, which sit behind a variable.
    HOST_CALL(GrixDictionary__addVariable)(reinterpret_cast<void*>(uintptr_t(tsf_gEvalState_globalVars)), name, type,
                                           storage);
}

// The type code must match what storage points at; choosing it by overload keeps the two in step.
void tsf_AddVar(const char* name, const char** storage) { tsf_AddVarInternal(name, TSF_VAR_STRING, storage); }
void tsf_AddVar(const char* name, int* storage) { tsf_AddVarInternal(name, TSF_VAR_INT, storage); }
void tsf_AddVar(const char* name, float* storage) { tsf_AddVarInternal(name, TSF_VAR_FLOAT, storage); }
void tsf_AddVar(const char* name, bool* storage) { tsf_AddVarInternal(name, TSF_VAR_BOOL, storage); }

uintptr_t tsf_AddConsoleFuncInternal(const char* package, const char* ns, const char* name, int kind,
                                     const char* usage, int minArgs, int maxArgs) {
    const char* internedName = intern(name);
    uintptr_t nsAddress = tsf_LookupNamespace(ns, package);
    uintptr_t entry = reinterpret_cast<uintptr_t>(
        HOST_CALL(GrixNamespace__createLocalEntry)(reinterpret_cast<void*>(nsAddress), internedName));

    // Invalidates the host's cached function lookups, so that a call by name
    // finds the new entry even where a lookup was cached before.
    uintptr_t sequence = uintptr_t(tsf_mCacheSequence);
    writeHost<uint32_t>(sequence, readHost<uint32_t>(sequence) + 1);
    // The bound address is that of a variable holding the allocator, so one read yields the object
    // to call on. This runs even when no entry was created.
    HOST_CALL(GrixDataChunker__freeBlocks)(reinterpret_cast<void*>(readHost<uintptr_t>(uintptr_t(tsf_mCacheAllocator))));

    // The host refuses a namespace or name it does not know with a null entry.
    if (entry) {
        // Stores the pointer, not a copy, so the usage text must outlive the entry.
        writeHost(entry + kEntryUsage, usage);
        // The limits count argv[0] too: a minimum of 2 means at least one TS argument.
        writeHost<int32_t>(entry + kEntryMin, minArgs);
        writeHost<int32_t>(entry + kEntryMax, maxArgs);
        writeHost<int32_t>(entry + kEntryKind, kind);
    }
    return entry;
}

// The overloads differ only in the callback's return type and the matching kind, which must agree
// because the entry stores the callback as a bare address.
void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_StringCallback callback,
                        const char* usage, int minArgs, int maxArgs) {
    addConsoleFunc(package, ns, name, TSF_KIND_STRING, callback, usage, minArgs, maxArgs);
}

void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_IntCallback callback,
                        const char* usage, int minArgs, int maxArgs) {
    addConsoleFunc(package, ns, name, TSF_KIND_INT, callback, usage, minArgs, maxArgs);
}

void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_FloatCallback callback,
                        const char* usage, int minArgs, int maxArgs) {
    addConsoleFunc(package, ns, name, TSF_KIND_FLOAT, callback, usage, minArgs, maxArgs);
}

void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_VoidCallback callback,
                        const char* usage, int minArgs, int maxArgs) {
    addConsoleFunc(package, ns, name, TSF_KIND_VOID, callback, usage, minArgs, maxArgs);
}

void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_BoolCallback callback,
                        const char* usage, int minArgs, int maxArgs) {
    addConsoleFunc(package, ns, name, TSF_KIND_BOOL, callback, usage, minArgs, maxArgs);
}
