// The host's functions and globals, found by signature at start-up.
//
// Every host call of the library goes through these variables. A function
// variable holds an address that can be called with the row's call form: on
// Windows the found address itself; on Linux the C function that the sim maps
// the found address to (platform_posix.cpp). The four location variables hold
// 32-bit host addresses on both builds.
#pragma once

#include <stdint.h>

#include "export.h"

// The host's calling conventions. On x86-64 they all collapse into the one C
// convention, with the object of a thiscall as the first argument.
#if defined(_WIN32) && defined(__i386__)
#define HOST_CDECL __attribute__((__cdecl__))
#define HOST_STDCALL __attribute__((__stdcall__))
#define HOST_FASTCALL __attribute__((__fastcall__))
#define HOST_THISCALL __attribute__((__thiscall__))
#else
#define HOST_CDECL
#define HOST_STDCALL
#define HOST_FASTCALL
#define HOST_THISCALL
#endif

typedef void(HOST_CDECL* tsh_GrixPrintf_t)(const char* format, ...);
typedef const char*(HOST_STDCALL* tsf_GrixStringTable__insert_t)(const char* text, int flag);
typedef void*(HOST_FASTCALL* tsf_GrixNamespace__find_t)(const char* name, const char* package);
typedef void*(HOST_THISCALL* tsf_GrixNamespace__createLocalEntry_t)(void* ns, const char* name);
typedef void(HOST_THISCALL* tsf_GrixDataChunker__freeBlocks_t)(void* allocator);
typedef const char*(HOST_CDECL* tsf_GrixCon__evaluate_t)(void* object, int count, const char** vector);
typedef const char*(HOST_CDECL* tsf_GrixCon__executef_t)(int count, const char* name, ...);
typedef const char*(HOST_CDECL* tsf_GrixCon__executefSimObj_t)(void* object, int count, const char* name, ...);
typedef const char*(HOST_FASTCALL* tsf_GrixCon__getVariable_t)(const char* name);
typedef void(HOST_THISCALL* tsf_GrixDictionary__addVariable_t)(void* dictionary, const char* name, int type,
                                                               void* storage);
typedef void*(HOST_FASTCALL* tsf_GrixSim__findObject_name_t)(const char* text);
typedef char*(HOST_STDCALL* tsf_GrixStringStack__getArgBuffer_t)(uint32_t size);
typedef const char*(HOST_THISCALL* tsf_GrixSimObject__getDataField_t)(void* object, const char* field,
                                                                      const char* index);
typedef void(HOST_THISCALL* tsf_GrixSimObject__setDataField_t)(void* object, const char* field, const char* index,
                                                               const char* value);
typedef char*(HOST_FASTCALL* tsf_GrixCon__getReturnBuffer_t)(uint32_t size);

// Row 0.
VESK_EXTERN_C VESK_API uintptr_t tsh_GrixPrintf;
// Rows 1 to 14.
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixStringTable__insert;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixNamespace__find;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixNamespace__createLocalEntry;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixDataChunker__freeBlocks;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixCon__evaluate;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixCon__executef;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixCon__executefSimObj;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixCon__getVariable;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixDictionary__addVariable;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixSim__findObject_name;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixStringStack__getArgBuffer;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixSimObject__getDataField;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixSimObject__setDataField;
VESK_EXTERN_C VESK_API uintptr_t tsf_GrixCon__getReturnBuffer;
// Rows 15 to 18: host addresses of the counter, of the variables holding the
// cache allocator and the id dictionary's table, and of the global-variable
// dictionary itself.
VESK_EXTERN_C VESK_API uint32_t tsf_mCacheSequence;
VESK_EXTERN_C VESK_API uint32_t tsf_mCacheAllocator;
VESK_EXTERN_C VESK_API uint32_t tsf_gIdDictionary;
VESK_EXTERN_C VESK_API uint32_t tsf_gEvalState_globalVars;

// The signature texts of rows 0 to 18, in binding order.
VESK_EXTERN_C VESK_API const char* const* tsf_i_SignatureTexts(void);

VESK_EXTERN_C VESK_API bool tsh_InitInternal(void);
VESK_EXTERN_C VESK_API bool tsf_InitInternal(void);
VESK_EXTERN_C VESK_API bool tsh_DeinitInternal(void);
VESK_EXTERN_C VESK_API bool tsf_DeinitInternal(void);

// A bound host function in its call form: HOST_CALL(GrixCon__executef)(2, "echo", "hi").
#define HOST_CALL(op) (reinterpret_cast<tsf_##op##_t>(tsf_##op))
#define HOST_PRINTF (reinterpret_cast<tsh_GrixPrintf_t>(tsh_GrixPrintf))
