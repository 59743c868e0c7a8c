// The binding rows as the host offers them, in row order: a row's number is
// its place here. The signature block (signatures.cpp), the Linux resolver
// (entry_posix.cpp) and the Windows entries (entry_win32.cpp) are expanded
// from it. The library declares the same rows on its side
// (native/host/binding_rows.h); the ABI probe keeps a copy of its own.
//
//   GRIX_FUNCTION_ROW(variable, signature, entry)
//       an operation: `entry` is the C function behind the signature on
//       Linux; on Windows the signature is the first bytes of the assembly
//       entry grixw_<variable>.
//   GRIX_LOCATION_ROW(variable, signature, offset, global)
//       a global: the 4 bytes at `offset` of the match hold the address of
//       grix::sim::<global>; on Windows the match is the instruction at the
//       assembly label grixw_<variable>.
//
// Signatures are tokens of hex bytes and "?" (any byte); a "?" is laid out as
// 0xCC on Linux.
// clang-format off
#define GRIX_SIGNATURE_ROWS(FUNCTION, LOCATION)                                                                    \
    FUNCTION(tsh_GrixPrintf, "8D 44 24 08 33 D2 50 FF 74 24 08 33 C9 E8 ? ? ? ? 83 C4 08 C3", grixsim_printf)     \
    FUNCTION(tsf_GrixStringTable__insert, "83 EC 0C 80 3D ? ? ? ? ?", grixsim_stringTableInsert)                  \
    FUNCTION(tsf_GrixNamespace__find,                                                                              \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 0C 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? "  \
        "8B DA 8B D1", grixsim_namespaceFind)                                                                       \
    FUNCTION(tsf_GrixNamespace__createLocalEntry,                                                                  \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 08 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? "  \
        "89 4D F0", grixsim_createLocalEntry)                                                                       \
    FUNCTION(tsf_GrixDataChunker__freeBlocks,                                                                      \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 51 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B D9 "  \
        "8B 33", grixsim_freeBlocks)                                                                                \
    FUNCTION(tsf_GrixCon__evaluate,                                                                                \
        "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B 75 10",     \
        grixsim_evaluate)                                                                                           \
    FUNCTION(tsf_GrixCon__executef,                                                                                \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 55 56 8B B4 24 ? ? ? ? 33 C9", grixsim_executef)        \
    FUNCTION(tsf_GrixCon__executefSimObj,                                                                          \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 56 8B B4 24 ? ? ? ? 33 C9", grixsim_executefSimObj)     \
    FUNCTION(tsf_GrixCon__getVariable, "53 56 8B F1 57 85 F6 0F 84 ? ? ? ?", grixsim_getVariable)                 \
    FUNCTION(tsf_GrixDictionary__addVariable, "8B 44 24 04 56 57 8B F9", grixsim_addVariable)                     \
    FUNCTION(tsf_GrixSim__findObject_name, "57 8B F9 8A 17", grixsim_findObject)                                  \
    FUNCTION(tsf_GrixStringStack__getArgBuffer,                                                                    \
        "55 8B EC 83 E4 F8 8B 0D ? ? ? ? A1 ? ? ? ? 56 57 8B 7D 08 8D 14 01 03 D7 3B 15 ? ? ? ? 72 2C 8B 0D",       \
        grixsim_getArgBuffer)                                                                                       \
    FUNCTION(tsf_GrixSimObject__getDataField, "51 53 8B D9 55 56 8B 74 24 14", grixsim_getDataField)              \
    FUNCTION(tsf_GrixSimObject__setDataField,                                                                      \
        "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 8B 84 24 ? ? ? ? 53 8B D9 89 44 24 04",                    \
        grixsim_setDataField)                                                                                       \
    FUNCTION(tsf_GrixCon__getReturnBuffer, "81 F9 ? ? ? ? 76 2B", grixsim_getReturnBuffer)                        \
    LOCATION(tsf_mCacheSequence,                                                                                    \
        "FF 05 ? ? ? ? B9 ? ? ? ? 8B F8 E8 ? ? ? ? 8B 44 24 1C 89 47 18 8B 44 24 14", 2, gCacheSequence)           \
    LOCATION(tsf_mCacheAllocator,                                                                                   \
        "89 35 ? ? ? ? C7 06 ? ? ? ? A1 ? ? ? ? 68 ? ? ? ? C7 40 ? ? ? ? ? E8 ? ? ? ? 83 C4 04 8B 4D F4 64 89 0D "   \
        "? ? ? ? 59 5E 8B E5 5D C3", 2, gCacheAllocator)                                                            \
    LOCATION(tsf_gIdDictionary, "89 15 ? ? ? ? E8 ? ? ? ? 8B F0 89 75 F0", 2, gIdDictionary)                      \
    LOCATION(tsf_gEvalState_globalVars,                                                                             \
        "B9 ? ? ? ? E8 ? ? ? ? 68 ? ? ? ? 6A 0A 68 ? ? ? ? B9 ? ? ? ? E8 ? ? ? ? E8 ? ? ? ?", 1, gGlobalVars)
// clang-format on

#define GRIX_ROW_NONE(...)
