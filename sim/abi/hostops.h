// The fifteen operations a plug-in binds to, as plain C++ functions. How a
// plug-in reaches them (signature bytes and an address map on Linux, real
// entry points with the game's calling conventions on Windows) lives in the
// per-platform entry files; these know nothing of that.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "engine/objectrec.h"

namespace grix::ts {
struct Namespace;
struct Dictionary;
}  // namespace grix::ts

namespace grix::sim {
struct FuncEntry;
struct DataChunker;
}  // namespace grix::sim

namespace grix::sim::abi {

// Row 0: a formatted console line.
void printLine(const char* fmt, va_list ap);
// Row 1: case-insensitive interning; the flag asks for case-sensitivity and is ignored.
const char* stringTableInsert(const char* text, bool caseSensitive);
// Row 2: namespace by interned name (null: global), optionally in a package.
ts::Namespace* namespaceFind(const char* name, const char* package);
// Row 3: a new, empty function entry; the cache is not invalidated.
FuncEntry* namespaceCreateLocalEntry(ts::Namespace* ns, const char* name);
// Row 4
void dataChunkerFreeBlocks(DataChunker* chunker);
// Row 5: argv[1] is the code; the result is its top-level return value.
const char* conEvaluate(ObjectRec* obj, int argc, const char** argv);
// Rows 6 and 7: argc counts the texts from the name on.
const char* conExecute(int argc, const char** argv);
const char* conExecuteObject(ObjectRec* obj, int argc, const char** argv);
// Row 8: a global's value; the name has no "$".
const char* conGetVariable(const char* name);
// Row 9
void dictionaryAddVariable(ts::Dictionary* dict, const char* name, int type, void* storage);
// Row 10: by name or decimal id.
ObjectRec* simFindObject(const char* text);
// Row 11: valid until the outermost running script call returns.
char* getArgBuffer(uint32_t size);
// Rows 12 and 13: the field must be interned.
const char* getDataField(ObjectRec* obj, const char* field, const char* index);
void setDataField(ObjectRec* obj, const char* field, const char* index, const char* value);
// Row 14: valid until the next request.
char* getReturnBuffer(uint32_t size);

// Frees the argument buffers handed out so far (the outermost call returned).
void releaseArgBuffers();

// Largest buffer the two buffer operations hand out.
constexpr uint32_t kMaxBufferBytes = 16u << 20;

}  // namespace grix::sim::abi
