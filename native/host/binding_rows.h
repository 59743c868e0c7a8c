// The host's functions and globals that the library binds, one row each, in
// binding order: a row's number is its place here. Every list of the rows is
// expanded from this one: the variables and call forms (binding.h), the search
// and its messages (binding.cpp), the test build's null operations
// (module/test_hooks.cpp) and the host tests. The sim declares the same rows
// on its side (sim/abi/rows.h); the ABI probe keeps a copy of its own, so that
// the two sides are checked against a third.
//
//   VESK_PRINTER_ROW(name, convention, result, parameters, signature)
//       row 0, the console printer: tsh_<name>, found by tsh_InitInternal.
//   VESK_FUNCTION_ROW(name, convention, result, parameters, signature)
//       a host function: tsf_<name>, callable as HOST_CALL(name); missing,
//       "OrvelGrixHooks | Cannot find function tsf_<name>!".
//   VESK_LOCATION_ROW(name, signature, offset)
//       a host global: tsf_<name> is its 32-bit address, the operand at
//       `offset` in the match; missing, "OrvelGrixHooks | Cannot find tsf_<name>Loc!".
//
// Signatures are tokens of hex bytes and "?" (any byte).
// clang-format off
#define VESK_BINDING_ROWS(PRINTER, FUNCTION, LOCATION)                                                              \
    PRINTER(GrixPrintf, HOST_CDECL, void, (const char* format, ...),                                               \
        "8D 44 24 08 33 D2 50 FF 74 24 08 33 C9 E8 ? ? ? ? 83 C4 08 C3")                                            \
    FUNCTION(GrixStringTable__insert, HOST_STDCALL, const char*, (const char* text, int flag),                      \
        "83 EC 0C 80 3D ? ? ? ? ?")                                                                                 \
    FUNCTION(GrixNamespace__find, HOST_FASTCALL, void*, (const char* name, const char* package),                   \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 0C 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? "  \
        "8B DA 8B D1")                                                                                              \
    FUNCTION(GrixNamespace__createLocalEntry, HOST_THISCALL, void*, (void* ns, const char* name),                  \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 08 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? "  \
        "89 4D F0")                                                                                                 \
    FUNCTION(GrixDataChunker__freeBlocks, HOST_THISCALL, void, (void* allocator),                                  \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 51 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B D9 "  \
        "8B 33")                                                                                                    \
    FUNCTION(GrixCon__evaluate, HOST_CDECL, const char*, (void* object, int count, const char** vector),           \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B 75 10")     \
    FUNCTION(GrixCon__executef, HOST_CDECL, const char*, (int count, const char* name, ...),                       \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 55 56 8B B4 24 ? ? ? ? 33 C9")                          \
    FUNCTION(GrixCon__executefSimObj, HOST_CDECL, const char*, (void* object, int count, const char* name, ...),   \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 56 8B B4 24 ? ? ? ? 33 C9")                             \
    FUNCTION(GrixCon__getVariable, HOST_FASTCALL, const char*, (const char* name),                                 \
        "53 56 8B F1 57 85 F6 0F 84 ? ? ? ?")                                                                       \
    FUNCTION(GrixDictionary__addVariable, HOST_THISCALL, void,                                                     \
        (void* dictionary, const char* name, int type, void* storage),                                             \
        "8B 44 24 04 56 57 8B F9")                                                                                  \
    FUNCTION(GrixSim__findObject_name, HOST_FASTCALL, void*, (const char* text),                                   \
        "57 8B F9 8A 17")                                                                                           \
    FUNCTION(GrixStringStack__getArgBuffer, HOST_STDCALL, char*, (uint32_t size),                                  \
        "55 8B EC 83 E4 F8 8B 0D ? ? ? ? A1 ? ? ? ? 56 57 8B 7D 08 8D 14 01 03 D7 3B 15 ? ? ? ? 72 2C 8B 0D")       \
    FUNCTION(GrixSimObject__getDataField, HOST_THISCALL, const char*,                                              \
        (void* object, const char* field, const char* index),                                                      \
        "51 53 8B D9 55 56 8B 74 24 14")                                                                            \
    FUNCTION(GrixSimObject__setDataField, HOST_THISCALL, void,                                                     \
        (void* object, const char* field, const char* index, const char* value),                                   \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 8B 84 24 ? ? ? ? 53 8B D9 89 44 24 04")                    \
    FUNCTION(GrixCon__getReturnBuffer, HOST_FASTCALL, char*, (uint32_t size),                                      \
        "81 F9 ? ? ? ? 76 2B")                                                                                      \
    /* The counter that invalidates the host's cached function lookups. */                                        \
    LOCATION(mCacheSequence,                                                                                        \
        "FF 05 ? ? ? ? B9 ? ? ? ? 8B F8 E8 ? ? ? ? 8B 44 24 1C 89 47 18 8B 44 24 14", 2)                           \
    /* The variable holding the cache allocator. */                                                                \
    LOCATION(mCacheAllocator,                                                                                       \
        "89 35 ? ? ? ? C7 06 ? ? ? ? A1 ? ? ? ? 68 ? ? ? ? C7 40 ? ? ? ? ? E8 ? ? ? ? 83 C4 04 8B 4D F4 64 89 0D "   \
        "? ? ? ? 59 5E 8B E5 5D C3", 2)                                                                             \
    /* The variable holding the id dictionary's table. */                                                          \
    LOCATION(gIdDictionary,                                                                                         \
        "89 15 ? ? ? ? E8 ? ? ? ? 8B F0 89 75 F0", 2)                                                               \
    /* The global-variable dictionary itself. */                                                                   \
    LOCATION(gEvalState_globalVars,                                                                                 \
        "B9 ? ? ? ? E8 ? ? ? ? 68 ? ? ? ? 6A 0A 68 ? ? ? ? B9 ? ? ? ? E8 ? ? ? ? E8 ? ? ? ?", 1)
// clang-format on

// Expansions that take nothing from a row.
#define VESK_ROW_NONE(...)
