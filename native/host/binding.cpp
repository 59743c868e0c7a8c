#include "host/binding.h"

#include "host/platform.h"
#include "scan/scanner.h"

uintptr_t tsh_GrixPrintf = 0;
uintptr_t tsf_GrixStringTable__insert = 0;
uintptr_t tsf_GrixNamespace__find = 0;
uintptr_t tsf_GrixNamespace__createLocalEntry = 0;
uintptr_t tsf_GrixDataChunker__freeBlocks = 0;
uintptr_t tsf_GrixCon__evaluate = 0;
uintptr_t tsf_GrixCon__executef = 0;
uintptr_t tsf_GrixCon__executefSimObj = 0;
uintptr_t tsf_GrixCon__getVariable = 0;
uintptr_t tsf_GrixDictionary__addVariable = 0;
uintptr_t tsf_GrixSim__findObject_name = 0;
uintptr_t tsf_GrixStringStack__getArgBuffer = 0;
uintptr_t tsf_GrixSimObject__getDataField = 0;
uintptr_t tsf_GrixSimObject__setDataField = 0;
uintptr_t tsf_GrixCon__getReturnBuffer = 0;
uint32_t tsf_mCacheSequence = 0;
uint32_t tsf_mCacheAllocator = 0;
uint32_t tsf_gIdDictionary = 0;
uint32_t tsf_gEvalState_globalVars = 0;

namespace {

const char kPrinterSignature[] = "8D 44 24 08 33 D2 50 FF 74 24 08 33 C9 E8 ? ? ? ? 83 C4 08 C3";

struct FunctionRow {
    uintptr_t* variable;
    const char* signature;
    const char* message;
};

struct LocationRow {
    uint32_t* variable;
    const char* signature;
    uint32_t offset;
    const char* message;
};

constexpr int kFunctionRows = 14;
constexpr int kLocationRows = 4;

// Rows 1 to 14, in binding order.
const FunctionRow kFunctions[kFunctionRows] = {
    {&tsf_GrixStringTable__insert, "83 EC 0C 80 3D ? ? ? ? ?",
     "OrvelGrixHooks | Cannot find function tsf_GrixStringTable__insert!"},
    {&tsf_GrixNamespace__find,
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 0C 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B DA "
     "8B D1",
     "OrvelGrixHooks | Cannot find function tsf_GrixNamespace__find!"},
    {&tsf_GrixNamespace__createLocalEntry,
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 08 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 89 4D "
     "F0",
     "OrvelGrixHooks | Cannot find function tsf_GrixNamespace__createLocalEntry!"},
    {&tsf_GrixDataChunker__freeBlocks,
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 51 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B D9 8B 33",
     "OrvelGrixHooks | Cannot find function tsf_GrixDataChunker__freeBlocks!"},
    {&tsf_GrixCon__evaluate,
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B 75 10",
     "OrvelGrixHooks | Cannot find function tsf_GrixCon__evaluate!"},
    {&tsf_GrixCon__executef, "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 55 56 8B B4 24 ? ? ? ? 33 C9",
     "OrvelGrixHooks | Cannot find function tsf_GrixCon__executef!"},
    {&tsf_GrixCon__executefSimObj, "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 56 8B B4 24 ? ? ? ? 33 C9",
     "OrvelGrixHooks | Cannot find function tsf_GrixCon__executefSimObj!"},
    {&tsf_GrixCon__getVariable, "53 56 8B F1 57 85 F6 0F 84 ? ? ? ?",
     "OrvelGrixHooks | Cannot find function tsf_GrixCon__getVariable!"},
    {&tsf_GrixDictionary__addVariable, "8B 44 24 04 56 57 8B F9",
     "OrvelGrixHooks | Cannot find function tsf_GrixDictionary__addVariable!"},
    {&tsf_GrixSim__findObject_name, "57 8B F9 8A 17",
     "OrvelGrixHooks | Cannot find function tsf_GrixSim__findObject_name!"},
    {&tsf_GrixStringStack__getArgBuffer,
     "55 8B EC 83 E4 F8 8B 0D ? ? ? ? A1 ? ? ? ? 56 57 8B 7D 08 8D 14 01 03 D7 3B 15 ? ? ? ? 72 2C 8B 0D",
     "OrvelGrixHooks | Cannot find function tsf_GrixStringStack__getArgBuffer!"},
    {&tsf_GrixSimObject__getDataField, "51 53 8B D9 55 56 8B 74 24 14",
     "OrvelGrixHooks | Cannot find function tsf_GrixSimObject__getDataField!"},
    {&tsf_GrixSimObject__setDataField,
     "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 8B 84 24 ? ? ? ? 53 8B D9 89 44 24 04",
     "OrvelGrixHooks | Cannot find function tsf_GrixSimObject__setDataField!"},
    {&tsf_GrixCon__getReturnBuffer, "81 F9 ? ? ? ? 76 2B",
     "OrvelGrixHooks | Cannot find function tsf_GrixCon__getReturnBuffer!"},
};

// Rows 15 to 18: each match is an instruction whose operand at `offset` is
// the global's absolute address.
const LocationRow kLocations[kLocationRows] = {
    {&tsf_mCacheSequence,
     "FF 05 ? ? ? ? B9 ? ? ? ? 8B F8 E8 ? ? ? ? 8B 44 24 1C 89 47 18 8B 44 24 14", 2,
     "OrvelGrixHooks | Cannot find tsf_mCacheSequenceLoc!"},
    {&tsf_mCacheAllocator,
     "89 35 ? ? ? ? C7 06 ? ? ? ? A1 ? ? ? ? 68 ? ? ? ? C7 40 ? ? ? ? ? E8 ? ? ? ? 83 C4 04 8B 4D F4 64 89 0D ? ? ? "
     "? 59 5E 8B E5 5D C3",
     2, "OrvelGrixHooks | Cannot find tsf_mCacheAllocatorLoc!"},
    {&tsf_gIdDictionary, "89 15 ? ? ? ? E8 ? ? ? ? 8B F0 89 75 F0", 2,
     "OrvelGrixHooks | Cannot find tsf_gIdDictionaryLoc!"},
    {&tsf_gEvalState_globalVars,
     "B9 ? ? ? ? E8 ? ? ? ? 68 ? ? ? ? 6A 0A 68 ? ? ? ? B9 ? ? ? ? E8 ? ? ? ? E8 ? ? ? ?", 1,
     "OrvelGrixHooks | Cannot find tsf_gEvalState_globalVarsLoc!"},
};

void report(const char* message) {
    if (tsh_GrixPrintf) HOST_PRINTF("%s", message);
}

// The operand of a location row's match. The four bytes must lie inside the
// image; a match too close to its end counts as missing. (With the table's
// signatures this cannot happen: the operand is part of the pattern, and a
// match never reaches the image's last byte.) Image bytes may sit in a
// sanitizer's redzones, hence a plain uninstrumented byte loop.
__attribute__((no_sanitize("address"))) bool readOperand(uintptr_t match, uint32_t offset, uint32_t* value) {
    if (!match) return false;
    uint64_t end = uint64_t(ImageBase) + ImageSize;
    uint64_t at = uint64_t(match) + offset;
    if (uint64_t(match) < ImageBase || at + 4 > end) return false;
    const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(uintptr_t(at));
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

}  // namespace

bool tsh_InitInternal(void) {
    tsh_i_InitScanner();
    tsh_GrixPrintf = tsf_i_PlatformCallable(tsh_ScanText(kPrinterSignature));
    return tsh_GrixPrintf != 0;
}

const char* const* tsf_i_SignatureTexts(void) {
    static const char* texts[1 + kFunctionRows + kLocationRows];
    if (!texts[0]) {
        for (int i = 0; i < kFunctionRows; ++i) texts[1 + i] = kFunctions[i].signature;
        for (int i = 0; i < kLocationRows; ++i) texts[1 + kFunctionRows + i] = kLocations[i].signature;
        texts[0] = kPrinterSignature;
    }
    return texts;
}

bool tsf_InitInternal(void) {
    // All eighteen rows are searched in one pass over the image; the results
    // are then applied row by row, so what gets written and printed is as if
    // each row had been scanned in turn and the first miss had stopped it.
    uintptr_t found[kFunctionRows + kLocationRows] = {};
    tsh_i_ScanTextMany(tsf_i_SignatureTexts() + 1, kFunctionRows + kLocationRows, found);

    // A match that the platform cannot turn into a callable address (on
    // Linux: one the sim does not resolve) counts as missing.
    for (int i = 0; i < kFunctionRows; ++i) {
        uintptr_t callable = tsf_i_PlatformCallable(found[i]);
        *kFunctions[i].variable = callable;
        if (!callable) {
            report(kFunctions[i].message);
            return false;
        }
    }

    // All or nothing: no location is written unless all four are there.
    uint32_t values[kLocationRows];
    for (int i = 0; i < kLocationRows; ++i) {
        if (!readOperand(found[kFunctionRows + i], kLocations[i].offset, &values[i])) {
            report(kLocations[i].message);
            return false;
        }
    }
    for (int i = 0; i < kLocationRows; ++i) *kLocations[i].variable = values[i];
    return true;
}

bool tsh_DeinitInternal(void) { return true; }

bool tsf_DeinitInternal(void) { return true; }
