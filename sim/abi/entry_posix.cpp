// Linux form of the host interface. The signature bytes lie in the image as
// data (one block, laid out at start-up from the signature texts), and the
// exported GrixSimResolve maps each signature's address to the C function
// that implements it, with the ordinary C calling convention of the platform.
#if !defined(_WIN32)

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "abi/hostops.h"
#include "abi/signatures.h"
#include "engine/objectrec.h"
#include "ts/interp.h"

namespace grix::sim::abi {

namespace {

constexpr size_t kImageBytes = 1024;
constexpr unsigned char kWildcardFill = 0xCC;
// Zero bytes between rows: no signature holds a fixed 00, so no match can
// run from one row into the next.
constexpr size_t kGap = 4;

unsigned char gSignatureImage[kImageBytes];
size_t gRowStart[kSignatureRows];
bool gInstalled = false;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes one row's bytes at pos; returns the count.
size_t layRow(const char* text, unsigned char* out) {
    size_t n = 0;
    for (const char* p = text; *p;) {
        while (*p == ' ') ++p;
        if (!*p) break;
        if (*p == '?') {
            out[n++] = kWildcardFill;
            ++p;
        } else {
            out[n++] = static_cast<unsigned char>(hexDigit(p[0]) * 16 + hexDigit(p[1]));
            p += 2;
        }
    }
    return n;
}

void putAddress(unsigned char* at, const void* address) {
    uint32_t a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address));
    std::memcpy(at, &a, 4);  // little-endian host
}

// ---- the C entry points a plug-in calls ----

extern "C" {

void grixsim_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    printLine(fmt, ap);
    va_end(ap);
}

const char* grixsim_stringTableInsert(const char* text, int flag) { return stringTableInsert(text, flag != 0); }

void* grixsim_namespaceFind(const char* name, const char* package) { return namespaceFind(name, package); }

void* grixsim_createLocalEntry(void* ns, const char* name) {
    return namespaceCreateLocalEntry(static_cast<ts::Namespace*>(ns), name);
}

void grixsim_freeBlocks(void* chunker) { dataChunkerFreeBlocks(static_cast<DataChunker*>(chunker)); }

const char* grixsim_evaluate(void* obj, int argc, const char** argv) {
    return conEvaluate(static_cast<ObjectRec*>(obj), argc, argv);
}

// Counts above this are refused: a variadic caller cannot pass that many.
constexpr int kMaxVarArgs = 64;

// Collects the count's texts from a variadic call; false for a bad count.
bool takeTexts(int argc, va_list ap, const char** argv) {
    if (argc < 1 || argc > kMaxVarArgs) {
        ts::interp().printf("Con::executef: bad argument count %d.", argc);
        return false;
    }
    for (int i = 0; i < argc; ++i) argv[i] = va_arg(ap, const char*);
    return true;
}

const char* grixsim_executef(int argc, ...) {
    const char* argv[kMaxVarArgs];
    va_list ap;
    va_start(ap, argc);
    bool ok = takeTexts(argc, ap, argv);
    va_end(ap);
    return ok ? conExecute(argc, argv) : "";
}

const char* grixsim_executefSimObj(void* obj, int argc, ...) {
    const char* argv[kMaxVarArgs];
    va_list ap;
    va_start(ap, argc);
    bool ok = takeTexts(argc, ap, argv);
    va_end(ap);
    return ok ? conExecuteObject(static_cast<ObjectRec*>(obj), argc, argv) : "";
}

const char* grixsim_getVariable(const char* name) { return conGetVariable(name); }

void grixsim_addVariable(void* dict, const char* name, int type, void* storage) {
    dictionaryAddVariable(static_cast<ts::Dictionary*>(dict), name, type, storage);
}

void* grixsim_findObject(const char* text) { return simFindObject(text); }

char* grixsim_getArgBuffer(uint32_t size) { return getArgBuffer(size); }

const char* grixsim_getDataField(void* obj, const char* field, const char* index) {
    return getDataField(static_cast<ObjectRec*>(obj), field, index);
}

void grixsim_setDataField(void* obj, const char* field, const char* index, const char* value) {
    setDataField(static_cast<ObjectRec*>(obj), field, index, value);
}

char* grixsim_getReturnBuffer(uint32_t size) { return getReturnBuffer(size); }

}  // extern "C"

#define GRIX_OPERATION(variable, text, entry) reinterpret_cast<void*>(&entry),
void* const kOperations[kFunctionRows] = {GRIX_SIGNATURE_ROWS(GRIX_OPERATION, GRIX_ROW_NONE)};

// The globals of the rows after the operations, in row order.
#define GRIX_GLOBAL(variable, text, offset, global) &global,
const void* const kGlobals[kSignatureRows - kFunctionRows] = {GRIX_SIGNATURE_ROWS(GRIX_ROW_NONE, GRIX_GLOBAL)};

}  // namespace

void installSignatures() {
    if (gInstalled) return;
    size_t pos = kGap;
    for (int r = 0; r < kSignatureRows; ++r) {
        gRowStart[r] = pos;
        pos += layRow(kSignatures[r].text, gSignatureImage + pos) + kGap;
    }
    for (int r = kFunctionRows; r < kSignatureRows; ++r)
        putAddress(gSignatureImage + gRowStart[r] + kSignatures[r].addressOffset, kGlobals[r - kFunctionRows]);
    gInstalled = true;
}

uintptr_t signatureAddress(int row) {
    if (row < 0 || row >= kSignatureRows) return 0;
    return reinterpret_cast<uintptr_t>(gSignatureImage + gRowStart[row]);
}

void breakSignature(int row) {
    if (row < 0 || row >= kSignatureRows || !gInstalled) return;
    gSignatureImage[gRowStart[row]] ^= 0xFF;
}

void* operationAt(uintptr_t address) {
    if (!gInstalled) return nullptr;
    for (int r = 0; r < kFunctionRows; ++r)
        if (address == signatureAddress(r)) return kOperations[r];
    return nullptr;
}

}  // namespace grix::sim::abi

extern "C" __attribute__((visibility("default"))) void* GrixSimResolve(uintptr_t signatureAddress) {
    return grix::sim::abi::operationAt(signatureAddress);
}

#endif
