/*
 * Holds the constant table that pairs a plug-in's binding variables with the signature texts used
 * to find their targets. Row order matters: rows 0 to 14 follow the operation numbers in
 * hostops.h, and rows 15 to 18 stand for globals.
 */
#include "abi/signatures.h"

namespace grix::sim::abi {

// A long text is split into adjacent literals, which the language joins without a separator, so
// the space before the closing quote keeps two tokens apart. The offset counts bytes, not
// characters: 2 in row 15 skips "FF 05" and lands on the first of four "?", while row 18 has a
// single byte ahead of them and uses 1. A row added or removed needs kSignatureRows changed too;
// with too few rows the rest would hold null texts.
const SignatureRow kSignatures[kSignatureRows] = {
    {"tsh_GrixPrintf", "8D 44 24 08 33 D2 50 FF 74 24 08 33 C9 E8 ? ? ? ? 83 C4 08 C3", -1},
    {"tsf_GrixStringTable__insert", "83 EC 0C 80 3D ? ? ? ? ?", -1},
    {"tsf_GrixNamespace__find",
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 0C 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B DA "
     "8B D1",
     -1},
    {"tsf_GrixNamespace__createLocalEntry",
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 83 EC 08 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 89 4D "
     "F0",
     -1},
    {"tsf_GrixDataChunker__freeBlocks",
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 51 53 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B D9 8B 33",
     -1},
    {"tsf_GrixCon__evaluate",
     "55 8B EC 6A FF 68 ? ? ? ? 64 A1 ? ? ? ? 50 56 57 A1 ? ? ? ? 33 C5 50 8D 45 F4 64 A3 ? ? ? ? 8B 75 10", -1},
    {"tsf_GrixCon__executef", "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 55 56 8B B4 24 ? ? ? ? 33 C9", -1},
    {"tsf_GrixCon__executefSimObj", "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 53 56 8B B4 24 ? ? ? ? 33 C9",
     -1},
    {"tsf_GrixCon__getVariable", "53 56 8B F1 57 85 F6 0F 84 ? ? ? ?", -1},
    {"tsf_GrixDictionary__addVariable", "8B 44 24 04 56 57 8B F9", -1},
    {"tsf_GrixSim__findObject_name", "57 8B F9 8A 17", -1},
    {"tsf_GrixStringStack__getArgBuffer",
     "55 8B EC 83 E4 F8 8B 0D ? ? ? ? A1 ? ? ? ? 56 57 8B 7D 08 8D 14 01 03 D7 3B 15 ? ? ? ? 72 2C 8B 0D", -1},
    {"tsf_GrixSimObject__getDataField", "51 53 8B D9 55 56 8B 74 24 14", -1},
    {"tsf_GrixSimObject__setDataField",
     "81 EC ? ? ? ? A1 ? ? ? ? 33 C4 89 84 24 ? ? ? ? 8B 84 24 ? ? ? ? 53 8B D9 89 44 24 04", -1},
    {"tsf_GrixCon__getReturnBuffer", "81 F9 ? ? ? ? 76 2B", -1},
    {"tsf_mCacheSequence", "FF 05 ? ? ? ? B9 ? ? ? ? 8B F8 E8 ? ? ? ? 8B 44 24 1C 89 47 18 8B 44 24 14", 2},
    {"tsf_mCacheAllocator",
     "89 35 ? ? ? ? C7 06 ? ? ? ? A1 ? ? ? ? 68 ? ? ? ? C7 40 ? ? ? ? ? E8 ? ? ? ? 83 C4 04 8B 4D F4 64 89 0D ? ? ? ? "
     "59 5E 8B E5 5D C3",
     2},
    {"tsf_gIdDictionary", "89 15 ? ? ? ? E8 ? ? ? ? 8B F0 89 75 F0", 2},
    {"tsf_gEvalState_globalVars",
     "B9 ? ? ? ? E8 ? ? ? ? 68 ? ? ? ? 6A 0A 68 ? ? ? ? B9 ? ? ? ? E8 ? ? ? ? E8 ? ? ? ?", 1},
};

}  // namespace grix::sim::abi
