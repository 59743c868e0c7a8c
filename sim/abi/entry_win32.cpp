// Windows form of the host interface. Each operation is a
// real function whose first bytes are its signature, written below in
// assembly with the game's calling convention; after the signature it goes on
// into the C++ operation (hostops.h) and undoes what its prologue set up. The
// globals are referenced by instructions of the same kind, whose address
// fields a plug-in reads. A plug-in calls the address it found, directly.
#if defined(_WIN32)

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "abi/hostops.h"
#include "abi/signatures.h"
#include "ts/interp.h"

namespace grix::sim::abi {

namespace {
// Counts above this are refused: a variadic caller cannot pass that many.
constexpr int kMaxVarArgs = 64;
}  // namespace

// What the entries call, always cdecl. An exception must not unwind through
// the assembly frames (they carry no unwind tables), hence noexcept.
extern "C" {

// Data the prologues read: the stack cookie, the string table's ready flag
// (row 1), and the argument stack's start, top and size (row 11).
uint32_t grixw_securityCookie = 0xBB40E64Eu;
// The assembly reaches this byte as _grixw_tableReady, because 32-bit Windows puts an underscore
// before C names; renaming it here breaks the link unless the assembly changes too.
unsigned char grixw_tableReady = 1;
// Row 11 reads these three words at offsets 0, 4 and 8, so their order and size are fixed. With
// the values here, a request of 0x200 gives 0 + 0 + 0x200, which is below 0x10000, and the jb is
// taken; a request of 0x10000 falls through. Both ways end in the same call.
uint32_t grixw_argStack[3] = {0, 0, 0x10000};
// A const array has internal linkage in C++ even inside this block; the extern gives the assembly
// a symbol to link to. Row 8 returns this address for a null name, so it must live as long as the
// program.
extern const char grixw_emptyText[] = "";
// The pointer itself is not const, so it has external linkage without an extern. The start-up
// fragment pushes its address, not its value, as the storage argument of row 9.
const char* grixw_fragmentText = grixw_emptyText;

// The handler of the entries' exception frames: they clean up nothing that
// the system must know of, so every exception goes on to the next frame.
EXCEPTION_DISPOSITION grixw_frameHandler(EXCEPTION_RECORD*, void*, CONTEXT*, void*) noexcept {
    // The prologues push this handler just after try level -1 and just before the previous record,
    // so it lies at ebp-8 and the record at ebp-0xC holds the pair of previous record and handler
    // that Windows walks. The same answer serves the search and the unwind pass.
    return ExceptionContinueSearch;
}

// Rows 2 to 7 and 13 jump to _grixw_cookieSmashed, which calls this, when the stored cookie no
// longer decodes to grixw_securityCookie. The return address and saved registers of such a frame
// cannot be relied on, so this must not return; an int3 follows the call.
[[noreturn]] void grixw_cookieFailed() noexcept {
    std::fputs("grix-sim: the stack cookie of a host entry was overwritten\n", stderr);
    // abort does not promise to flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// On entry to row 0 the return address is at esp, the format at esp+4 and the first value at
// esp+8. That last address can be passed as ap because a va_list on 32-bit x86 Windows is a plain
// pointer into the stack. Once it is pushed, the format is at esp+8.
void grixw_printf(const char* fmt, va_list ap) noexcept { printLine(fmt, ap); }

// Any nonzero flag counts as true. Row 1 drops its two pushes and its 0xC bytes of locals with one
// add of 0x14, then ret 8 removes the caller's two arguments.
const char* grixw_insert(const char* text, int flag) noexcept { return stringTableInsert(text, flag != 0); }

// The name arrives in ecx and the package in edx; row 2 pushes them in reverse for cdecl. The
// result stays in eax, which is why the epilogue does its cookie check and frame removal with ecx
// alone. The same holds for the other rows that return a value under a cookie.
void* grixw_find(const char* name, const char* package) noexcept { return namespaceFind(name, package); }

// The cast checks nothing: ns must really point at a ts::Namespace. Row 3 takes it from ecx and
// the name from ebp+8, and its ret 4 removes only the name.
void* grixw_createLocalEntry(void* ns, const char* name) noexcept {
    return namespaceCreateLocalEntry(static_cast<ts::Namespace*>(ns), name);
}

// A null chunker never gets this far through row 4, since the entry's read of the first word
// faults before the call.
void grixw_freeBlocks(void* chunker) noexcept { dataChunkerFreeBlocks(static_cast<DataChunker*>(chunker)); }

// argv is an array the caller built, not a run of pushed arguments, so the variadic limit of
// countAccepted is not applied and argc goes on unchanged.
const char* grixw_evaluate(void* obj, int argc, const char** argv) noexcept {
    return conEvaluate(static_cast<ObjectRec*>(obj), argc, argv);
}

// argv points at the caller's pushed texts: a cdecl variadic call lays them
// out as an array.
bool countAccepted(int argc) noexcept {
    // Counts 1 to 64 pass; 0, negative counts and 65 are refused. At least one is needed because
    // argv[0] is the name to call. A refusal cannot unbalance the stack, since in cdecl the caller
    // removes its own arguments.
    if (argc >= 1 && argc <= kMaxVarArgs) return true;
    // Both variadic operations come through here, so the message carries the same name for either.
    ts::interp().printf("Con::executef: bad argument count %d.", argc);
    return false;
}

// Row 6 lowers esp by 0x104 and pushes three registers, 0x110 bytes in all, which puts the return
// address at esp+0x110, the count at esp+0x114 and the name at esp+0x118. argv is that last
// address, so it is valid only until the caller takes its arguments back. A refused count gives an
// empty text, not null.
const char* grixw_executef(int argc, const char** argv) noexcept {
    return countAccepted(argc) ? conExecute(argc, argv) : "";
}

// Row 7 pushes two registers, not three, so the return address is at esp+0x10C, the object at
// esp+0x110, the count at esp+0x114 and the name at esp+0x118. The object stands before the count
// and is neither counted in argc nor present in argv.
const char* grixw_executefSimObj(void* obj, int argc, const char** argv) noexcept {
    return countAccepted(argc) ? conExecuteObject(static_cast<ObjectRec*>(obj), argc, argv) : "";
}

// Row 8 answers a null name itself, so a call through the entry brings a name that is not null.
const char* grixw_getVariable(const char* name) noexcept { return conGetVariable(name); }

// Row 9 loads the name before its two pushes, at esp+4, and the others after them, so type moves
// from esp+8 to esp+0x10 and storage from esp+0xC to esp+0x14. A push added there shifts both
// offsets.
void grixw_addVariable(void* dict, const char* name, int type, void* storage) noexcept {
    dictionaryAddVariable(static_cast<ts::Dictionary*>(dict), name, type, storage);
}

// Row 10 reads a character through the pointer first, so a null text faults in the entry and not
// here.
void* grixw_findObject(const char* text) noexcept { return simFindObject(text); }

// Row 11 rounds esp down to a multiple of 8, which may drop it by 4 bytes. Only ebp still knows
// the old value, so the entry must leave by copying ebp back to esp.
char* grixw_getArgBuffer(uint32_t size) noexcept { return getArgBuffer(size); }

// Four pushes in row 12 add 0x10 to each offset: field moves from esp+4 to esp+0x14 and index from
// esp+8 to esp+0x18. The object comes in ecx, so ret 8 removes just these two.
const char* grixw_getDataField(void* obj, const char* field, const char* index) noexcept {
    return getDataField(static_cast<ObjectRec*>(obj), field, index);
}

// Row 13 reads the field at esp+0x108 before it pushes ebx, and index and value after it, at
// esp+0x110 and esp+0x114. Moving the push changes which argument each offset names.
void grixw_setDataField(void* obj, const char* field, const char* index, const char* value) noexcept {
    setDataField(static_cast<ObjectRec*>(obj), field, index, value);
}

char* grixw_getReturnBuffer(uint32_t size) noexcept { return getReturnBuffer(size); }

// Labels of the assembly below, one per row.
#define GRIX_ENTRY_LABEL(variable, ...) extern unsigned char grixw_##variable[];
GRIX_SIGNATURE_ROWS(GRIX_ENTRY_LABEL, GRIX_ENTRY_LABEL)

}  // extern "C"

// The entries. Offsets in the comments are from the entry's stack pointer.
// Where the assembler would pick another encoding than the game's compiler,
// {load} asks for the "register from r/m" form (8B, 33, 03) and a branch that
// must keep a given length is written as bytes; the scan test checks every
// signature against the image.
asm(R"(
    .intel_syntax noprefix
    .text

# Row 0, cdecl printf(format, ...): the values' address is the va_list.
    .p2align 4
    .globl _grixw_tsh_GrixPrintf
_grixw_tsh_GrixPrintf:
    lea eax, [esp+8]
    {load} xor edx, edx
    push eax
    push dword ptr [esp+8]            # the format
    {load} xor ecx, ecx
    call _grixw_printf
    add esp, 8
    ret

# Row 1, stdcall insert(text, flag).
    .p2align 4
    .globl _grixw_tsf_GrixStringTable__insert
_grixw_tsf_GrixStringTable__insert:
    sub esp, 0xC
    cmp byte ptr [_grixw_tableReady], 0
    mov eax, dword ptr [esp+0x14]     # flag
    mov edx, dword ptr [esp+0x10]     # text
    push eax
    push edx
    call _grixw_insert
    add esp, 0x14
    ret 8

# The exception-frame prologue of rows 2 to 5: ebp frame, try level -1, the
# handler, the previous record (fs:[0]) and the record at ebp-0xC made the
# thread's first; the cookie is xored with ebp.
#
# Row 2, fastcall find(name, package).
    .p2align 4
    .globl _grixw_tsf_GrixNamespace__find
_grixw_tsf_GrixNamespace__find:
    push ebp
    {load} mov ebp, esp
    push -1
    push offset _grixw_frameHandler
    mov eax, dword ptr fs:[0]
    push eax
    sub esp, 0xC
    push ebx
    push esi
    push edi
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, ebp
    push eax                          # cookie at ebp-0x28
    lea eax, [ebp-0xC]
    mov dword ptr fs:[0], eax
    {load} mov ebx, edx
    {load} mov edx, ecx
    push ebx
    push edx
    call _grixw_find
    add esp, 8
    mov ecx, dword ptr [ebp-0xC]
    mov dword ptr fs:[0], ecx
    mov ecx, dword ptr [ebp-0x28]
    {load} xor ecx, ebp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    lea esp, [ebp-0x24]
    pop edi
    pop esi
    pop ebx
    {load} mov esp, ebp
    pop ebp
    ret

# Row 3, thiscall createLocalEntry(namespace; name).
    .p2align 4
    .globl _grixw_tsf_GrixNamespace__createLocalEntry
_grixw_tsf_GrixNamespace__createLocalEntry:
    push ebp
    {load} mov ebp, esp
    push -1
    push offset _grixw_frameHandler
    mov eax, dword ptr fs:[0]
    push eax
    sub esp, 8
    push ebx
    push esi
    push edi
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, ebp
    push eax                          # cookie at ebp-0x24
    lea eax, [ebp-0xC]
    mov dword ptr fs:[0], eax
    mov dword ptr [ebp-0x10], ecx
    push dword ptr [ebp+8]
    push dword ptr [ebp-0x10]
    call _grixw_createLocalEntry
    add esp, 8
    mov ecx, dword ptr [ebp-0xC]
    mov dword ptr fs:[0], ecx
    mov ecx, dword ptr [ebp-0x24]
    {load} xor ecx, ebp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    lea esp, [ebp-0x20]
    pop edi
    pop esi
    pop ebx
    {load} mov esp, ebp
    pop ebp
    ret 4

# Row 4, thiscall freeBlocks(allocator). Like the game, it reads the
# allocator's first word before anything else.
    .p2align 4
    .globl _grixw_tsf_GrixDataChunker__freeBlocks
_grixw_tsf_GrixDataChunker__freeBlocks:
    push ebp
    {load} mov ebp, esp
    push -1
    push offset _grixw_frameHandler
    mov eax, dword ptr fs:[0]
    push eax
    push ecx
    push ebx
    push esi
    push edi
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, ebp
    push eax                          # cookie at ebp-0x20
    lea eax, [ebp-0xC]
    mov dword ptr fs:[0], eax
    {load} mov ebx, ecx
    mov esi, dword ptr [ebx]
    push ebx
    call _grixw_freeBlocks
    add esp, 4
    mov ecx, dword ptr [ebp-0xC]
    mov dword ptr fs:[0], ecx
    mov ecx, dword ptr [ebp-0x20]
    {load} xor ecx, ebp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    lea esp, [ebp-0x1C]
    pop edi
    pop esi
    pop ebx
    {load} mov esp, ebp
    pop ebp
    ret

# Row 5, cdecl evaluate(object, count, vector).
    .p2align 4
    .globl _grixw_tsf_GrixCon__evaluate
_grixw_tsf_GrixCon__evaluate:
    push ebp
    {load} mov ebp, esp
    push -1
    push offset _grixw_frameHandler
    mov eax, dword ptr fs:[0]
    push eax
    push esi
    push edi
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, ebp
    push eax                          # cookie at ebp-0x18
    lea eax, [ebp-0xC]
    mov dword ptr fs:[0], eax
    mov esi, dword ptr [ebp+0x10]
    push esi
    push dword ptr [ebp+0xC]
    push dword ptr [ebp+8]
    call _grixw_evaluate
    add esp, 0xC
    mov ecx, dword ptr [ebp-0xC]
    mov dword ptr fs:[0], ecx
    mov ecx, dword ptr [ebp-0x18]
    {load} xor ecx, ebp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    lea esp, [ebp-0x14]
    pop edi
    pop esi
    {load} mov esp, ebp
    pop ebp
    ret

# Rows 6, 7 and 13 keep a 0x100-byte local buffer under an esp-based cookie.
#
# Row 6, cdecl executef(count, name, ...): the texts from the name on are
# the argument vector, in place.
    .p2align 4
    .globl _grixw_tsf_GrixCon__executef
_grixw_tsf_GrixCon__executef:
    sub esp, 0x104
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, esp
    mov dword ptr [esp+0x100], eax
    push ebx
    push ebp
    push esi
    mov esi, dword ptr [esp+0x114]    # count
    {load} xor ecx, ecx
    lea eax, [esp+0x118]              # name, then the arguments
    push eax
    push esi
    call _grixw_executef
    add esp, 8
    pop esi
    pop ebp
    pop ebx
    mov ecx, dword ptr [esp+0x100]
    {load} xor ecx, esp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    add esp, 0x104
    ret

# Row 7, cdecl executefSimObj(object, count, name, ...).
    .p2align 4
    .globl _grixw_tsf_GrixCon__executefSimObj
_grixw_tsf_GrixCon__executefSimObj:
    sub esp, 0x104
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, esp
    mov dword ptr [esp+0x100], eax
    push ebx
    push esi
    mov esi, dword ptr [esp+0x110]    # object
    {load} xor ecx, ecx
    mov ebx, dword ptr [esp+0x114]    # count
    lea eax, [esp+0x118]              # name, then the arguments
    push eax
    push ebx
    push esi
    call _grixw_executefSimObj
    add esp, 0xC
    pop esi
    pop ebx
    mov ecx, dword ptr [esp+0x100]
    {load} xor ecx, esp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    add esp, 0x104
    ret

# Row 8, fastcall getVariable(name); a null name gives "".
    .p2align 4
    .globl _grixw_tsf_GrixCon__getVariable
_grixw_tsf_GrixCon__getVariable:
    push ebx
    push esi
    {load} mov esi, ecx
    push edi
    test esi, esi
    {disp32} jz 1f
    push esi
    call _grixw_getVariable
    add esp, 4
    jmp 2f
1:  mov eax, offset _grixw_emptyText
2:  pop edi
    pop esi
    pop ebx
    ret

# Row 9, thiscall addVariable(dictionary; name, type, storage).
    .p2align 4
    .globl _grixw_tsf_GrixDictionary__addVariable
_grixw_tsf_GrixDictionary__addVariable:
    mov eax, dword ptr [esp+4]        # name
    push esi
    push edi
    {load} mov edi, ecx
    mov esi, dword ptr [esp+0x14]     # storage
    mov ecx, dword ptr [esp+0x10]     # type
    push esi
    push ecx
    push eax
    push edi
    call _grixw_addVariable
    add esp, 0x10
    pop edi
    pop esi
    ret 0xC

# Row 10, fastcall findObject(text). Like the game, it reads the first
# character before anything else.
    .p2align 4
    .globl _grixw_tsf_GrixSim__findObject_name
_grixw_tsf_GrixSim__findObject_name:
    push edi
    {load} mov edi, ecx
    mov dl, byte ptr [edi]
    push edi
    call _grixw_findObject
    add esp, 4
    pop edi
    ret

# Row 11, stdcall getArgBuffer(size), on an 8-aligned frame. The game grows
# its argument stack when start + top + size does not fit; the sim's buffers
# come from the C++ side on both paths. The jb must be the two bytes 72 2C,
# so its target is placed 0x2C bytes on with .org.
    .p2align 4
    .globl _grixw_tsf_GrixStringStack__getArgBuffer
_grixw_tsf_GrixStringStack__getArgBuffer:
    push ebp
    {load} mov ebp, esp
    and esp, -8
    mov ecx, dword ptr [_grixw_argStack]
    mov eax, dword ptr [_grixw_argStack+4]
    push esi
    push edi
    mov edi, dword ptr [ebp+8]        # size
    lea edx, [ecx+eax]
    {load} add edx, edi
    cmp edx, dword ptr [_grixw_argStack+8]
    .byte 0x72, 0x2C                  # jb 3f
4:  mov ecx, dword ptr [_grixw_argStack]
    jmp 3f
    .org 4b + 0x2C, 0xCC
3:  push edi
    call _grixw_getArgBuffer
    add esp, 4
    pop edi
    pop esi
    {load} mov esp, ebp
    pop ebp
    ret 4

# Row 12, thiscall getDataField(object; field, index).
    .p2align 4
    .globl _grixw_tsf_GrixSimObject__getDataField
_grixw_tsf_GrixSimObject__getDataField:
    push ecx
    push ebx
    {load} mov ebx, ecx
    push ebp
    push esi
    mov esi, dword ptr [esp+0x14]     # field
    mov eax, dword ptr [esp+0x18]     # index
    push eax
    push esi
    push ebx
    call _grixw_getDataField
    add esp, 0xC
    pop esi
    pop ebp
    pop ebx
    pop ecx
    ret 8

# Row 13, thiscall setDataField(object; field, index, value).
    .p2align 4
    .globl _grixw_tsf_GrixSimObject__setDataField
_grixw_tsf_GrixSimObject__setDataField:
    sub esp, 0x104
    mov eax, dword ptr [_grixw_securityCookie]
    {load} xor eax, esp
    mov dword ptr [esp+0x100], eax
    mov eax, dword ptr [esp+0x108]    # field
    push ebx
    {load} mov ebx, ecx
    mov dword ptr [esp+4], eax
    mov ecx, dword ptr [esp+0x114]    # value
    mov edx, dword ptr [esp+0x110]    # index
    push ecx
    push edx
    push eax
    push ebx
    call _grixw_setDataField
    add esp, 0x10
    pop ebx
    mov ecx, dword ptr [esp+0x100]
    {load} xor ecx, esp
    cmp ecx, dword ptr [_grixw_securityCookie]
    jne _grixw_cookieSmashed
    add esp, 0x104
    ret 0xC

# Row 14, fastcall getReturnBuffer(size). The game serves small sizes from a
# static buffer (the jbe, two bytes 76 2B); the sim has one buffer for both.
    .p2align 4
    .globl _grixw_tsf_GrixCon__getReturnBuffer
_grixw_tsf_GrixCon__getReturnBuffer:
    cmp ecx, 0x4000
    .byte 0x76, 0x2B                  # jbe 6f
5:  push ecx
    call _grixw_getReturnBuffer
    add esp, 4
    ret
    .org 5b + 0x2B, 0xCC
6:  push ecx
    call _grixw_getReturnBuffer
    add esp, 4
    ret

_grixw_cookieSmashed:
    call _grixw_cookieFailed
    int3

# Code of the game's start-up that uses the four globals: the sim never runs
# it (it would reset them); a plug-in reads the globals' addresses out of its
# instructions. Calls land on a plain ret.
    .p2align 4
_grixw_fragmentTarget:
    ret

    .p2align 4
_grixw_hostGlobalRefs:
    push ebp
    {load} mov ebp, esp
    push -1
    push offset _grixw_frameHandler
    mov eax, dword ptr fs:[0]
    push eax
    push esi
    push ecx
    lea eax, [ebp-0xC]
    mov dword ptr fs:[0], eax
    .globl _grixw_tsf_mCacheSequence
_grixw_tsf_mCacheSequence:  # a new namespace bumps the cache sequence
    inc dword ptr [__ZN4grix3sim14gCacheSequenceE]
    mov ecx, offset _grixw_argStack
    {load} mov edi, eax
    call _grixw_fragmentTarget
    mov eax, dword ptr [esp+0x1C]
    mov dword ptr [edi+0x18], eax
    mov eax, dword ptr [esp+0x14]
    .globl _grixw_tsf_gIdDictionary
_grixw_tsf_gIdDictionary:  # the id dictionary's table is set up
    mov dword ptr [__ZN4grix3sim13gIdDictionaryE], edx
    call _grixw_fragmentTarget
    {load} mov esi, eax
    mov dword ptr [ebp-0x10], esi
    .globl _grixw_tsf_gEvalState_globalVars
_grixw_tsf_gEvalState_globalVars:  # a text global is bound in the global dictionary
    mov ecx, offset __ZN4grix3sim11gGlobalVarsE
    call _grixw_fragmentTarget
    push offset _grixw_fragmentText
    push 10
    push offset _grixw_emptyText
    mov ecx, offset __ZN4grix3sim11gGlobalVarsE
    call _grixw_tsf_GrixDictionary__addVariable
    call _grixw_fragmentTarget
    .globl _grixw_tsf_mCacheAllocator
_grixw_tsf_mCacheAllocator:  # the cache allocator is made; the frame ends
    mov dword ptr [__ZN4grix3sim15gCacheAllocatorE], esi
    mov dword ptr [esi], 0
    mov eax, dword ptr [_grixw_argStack]
    push offset _grixw_emptyText
    mov dword ptr [eax+4], 0
    call _grixw_fragmentTarget
    add esp, 4
    mov ecx, dword ptr [ebp-0xC]
    mov dword ptr fs:[0], ecx
    pop ecx
    pop esi
    {load} mov esp, ebp
    pop ebp
    ret

    .att_syntax prefix
)");

namespace {

#define GRIX_ROW_ADDRESS(variable, ...) grixw_##variable,
unsigned char* const kRowAddress[kSignatureRows] = {GRIX_SIGNATURE_ROWS(GRIX_ROW_ADDRESS, GRIX_ROW_ADDRESS)};

// Guards the choice of the cookie and nothing else: the signatures are part of the program's code,
// so the lookups below work whether or not it is set.
bool gInstalled = false;

}  // namespace

// Nothing has to be laid out here, as the assembler already placed the signature bytes. Call it
// before any entry runs.
void installSignatures() {
    // A second cookie would break live frames: one that stored the first cookie xored with ebp
    // would decode it, compare it with the second and end in grixw_cookieFailed.
    if (gInstalled) return;
    // A cookie of this run, as the game's start-up makes one; no frame is
    // live yet, so none can see it change.
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // Both halves of the counter are folded together, and the thread id is shifted so that it
    // changes the upper half while the process id changes mainly the lower. With counter halves
    // 0x12345678 (low) and 1 (high), process 0x1A2C and thread 0x0B30, the steps give 0x12345679,
    // 0x12344C55 and then 0x19044C55.
    uint32_t cookie = static_cast<uint32_t>(t.QuadPart) ^ static_cast<uint32_t>(t.QuadPart >> 32) ^
                      GetCurrentProcessId() ^ (GetCurrentThreadId() << 16);
    // A zero cookie would store the bare frame or stack pointer, so in that case the initial value
    // stays.
    if (cookie != 0) grixw_securityCookie = cookie;
    gInstalled = true;
}

// Zero means no such row; kSignatureRows itself is already out of range.
uintptr_t signatureAddress(int row) {
    if (row < 0 || row >= kSignatureRows) return 0;
    return reinterpret_cast<uintptr_t>(kRowAddress[row]);
}

// Flips the first byte of a row in the running code, so a scan that compares that byte no longer
// matches there: the push ebp of row 2, 55, becomes AA. A second call flips it back. Between the
// two calls the entry must not be called, as its first instruction is no longer the one written
// above.
void breakSignature(int row) {
    if (row < 0 || row >= kSignatureRows) return;
    unsigned char* at = kRowAddress[row];
    DWORD old = 0;
    // Protection works on whole pages, so the page keeps its execute right while it is writable;
    // other code on it may be running. On failure the byte is left as it was.
    if (!VirtualProtect(at, 1, PAGE_EXECUTE_READWRITE, &old)) {
        std::fprintf(stderr, "grix-sim: cannot break signature row %d (VirtualProtect: %lu)\n", row,
                     GetLastError());
        return;
    }
    *at ^= 0xFF;
    // VirtualProtect fails without a place for the previous protection, so old is passed again;
    // its value has already been handed over as the new protection.
    VirtualProtect(at, 1, old, &old);
    // Windows asks for this after code is changed in memory; without it the processor might still
    // run the old byte.
    FlushInstructionCache(GetCurrentProcess(), at, 1);
}

// The entry itself is the operation: a plug-in calls what it found.
void* operationAt(uintptr_t address) {
    for (int r = 0; r < kFunctionRows; ++r)
        if (address == signatureAddress(r)) return kRowAddress[r];
    return nullptr;
}

}  // namespace grix::sim::abi

#endif
