// The thin layer over the bound host operations: evaluating TS, finding
// objects, fields and globals, binding globals to native storage, registering
// console functions and making argument texts in host buffers. It keeps no
// state and needs a successful tsf_InitInternal before any use.
#pragma once

#include <stdint.h>

#include "export.h"

// Native console functions, called by the host as (object, argc, argv) with
// the first TS argument in argv[1], in the TSF_CALLBACK convention (export.h).
typedef const char*(TSF_CALLBACK* tsf_StringCallback)(uintptr_t object, int argc, const char* argv[]);
typedef int(TSF_CALLBACK* tsf_IntCallback)(uintptr_t object, int argc, const char* argv[]);
typedef float(TSF_CALLBACK* tsf_FloatCallback)(uintptr_t object, int argc, const char* argv[]);
typedef void(TSF_CALLBACK* tsf_VoidCallback)(uintptr_t object, int argc, const char* argv[]);
typedef bool(TSF_CALLBACK* tsf_BoolCallback)(uintptr_t object, int argc, const char* argv[]);

// Callback kinds of a function entry, and variable types of addVariable.
enum { TSF_KIND_STRING = 1, TSF_KIND_INT = 2, TSF_KIND_FLOAT = 3, TSF_KIND_VOID = 4, TSF_KIND_BOOL = 5 };
enum { TSF_VAR_STRING = 10, TSF_VAR_INT = 4, TSF_VAR_FLOAT = 8, TSF_VAR_BOOL = 6 };

// Argument texts, each in a fresh host argument buffer.
VESK_EXTERN_C VESK_API char* tsf_GetIntArg(int value);
VESK_EXTERN_C VESK_API char* tsf_GetFloatArg(float value);
VESK_EXTERN_C VESK_API char* tsf_GetStringArg(const char* text);
VESK_EXTERN_C VESK_API char* tsf_GetThisArg(uintptr_t object);

VESK_EXTERN_C VESK_API const char* tsf_Eval(const char* code);
VESK_EXTERN_C VESK_API const char* tsf_Evalf(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

VESK_API uintptr_t tsf_FindObject(unsigned int id);
VESK_API uintptr_t tsf_FindObject(const char* text);

VESK_API uintptr_t tsf_LookupNamespace(const char* ns, const char* package);
VESK_API uintptr_t tsf_LookupNamespace(const char* ns);

VESK_EXTERN_C VESK_API const char* tsf_GetDataField(uintptr_t object, const char* field, const char* index);
VESK_EXTERN_C VESK_API void tsf_SetDataField(uintptr_t object, const char* field, const char* index,
                                             const char* value);
VESK_EXTERN_C VESK_API const char* tsf_GetVar(const char* name);

VESK_EXTERN_C VESK_API void tsf_AddVarInternal(const char* name, int type, void* storage);
VESK_API void tsf_AddVar(const char* name, const char** storage);
VESK_API void tsf_AddVar(const char* name, int* storage);
VESK_API void tsf_AddVar(const char* name, float* storage);
VESK_API void tsf_AddVar(const char* name, bool* storage);

// Returns the new function entry (a host address).
VESK_EXTERN_C VESK_API uintptr_t tsf_AddConsoleFuncInternal(const char* package, const char* ns, const char* name,
                                                            int kind, const char* usage, int minArgs, int maxArgs);
VESK_API void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_StringCallback callback,
                                 const char* usage, int minArgs, int maxArgs);
VESK_API void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_IntCallback callback,
                                 const char* usage, int minArgs, int maxArgs);
VESK_API void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_FloatCallback callback,
                                 const char* usage, int minArgs, int maxArgs);
VESK_API void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_VoidCallback callback,
                                 const char* usage, int minArgs, int maxArgs);
VESK_API void tsf_AddConsoleFunc(const char* package, const char* ns, const char* name, tsf_BoolCallback callback,
                                 const char* usage, int minArgs, int maxArgs);
