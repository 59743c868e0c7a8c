// The host's functions and globals, found by signature at start-up.
//
// Every host call of the library goes through these variables. A function
// variable holds an address that can be called with the row's call form: on
// Windows the found address itself; on Linux the C function that the sim maps
// the found address to (platform/platform_posix.cpp). The location variables hold
// 32-bit host addresses on both builds.
#pragma once

#include <stdint.h>

#include "export.h"
#include "host/binding_rows.h"

// The variables and call forms of the rows (binding_rows.h, with the host's
// calling conventions of export.h): a function row's
// variable holds the address of the host function, a location row's the
// host address of the global.
#define VESK_DECLARE_PRINTER(name, convention, result, parameters, signature) \
    typedef result(convention* tsh_##name##_t) parameters;                 \
    VESK_EXTERN_C VESK_API uintptr_t tsh_##name;
#define VESK_DECLARE_FUNCTION(name, convention, result, parameters, signature) \
    typedef result(convention* tsf_##name##_t) parameters;                  \
    VESK_EXTERN_C VESK_API uintptr_t tsf_##name;
#define VESK_DECLARE_LOCATION(name, signature, offset) VESK_EXTERN_C VESK_API uint32_t tsf_##name;
VESK_BINDING_ROWS(VESK_DECLARE_PRINTER, VESK_DECLARE_FUNCTION, VESK_DECLARE_LOCATION)
#undef VESK_DECLARE_PRINTER
#undef VESK_DECLARE_FUNCTION
#undef VESK_DECLARE_LOCATION

#define VESK_COUNT_ROW(...) +1
// Rows 1 to kBindingFunctionRows are functions, the rest up to kBindingRows - 1 locations.
constexpr int kBindingFunctionRows = 0 VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_COUNT_ROW, VESK_ROW_NONE);
constexpr int kBindingLocationRows = 0 VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_ROW_NONE, VESK_COUNT_ROW);
constexpr int kBindingRows = 1 + kBindingFunctionRows + kBindingLocationRows;
#undef VESK_COUNT_ROW

// The signature texts of all rows, in binding order.
VESK_EXTERN_C VESK_API const char* const* tsf_i_SignatureTexts(void);

VESK_EXTERN_C VESK_API bool tsh_InitInternal(void);
VESK_EXTERN_C VESK_API bool tsf_InitInternal(void);
VESK_EXTERN_C VESK_API bool tsh_DeinitInternal(void);
VESK_EXTERN_C VESK_API bool tsf_DeinitInternal(void);

// A bound host function in its call form: HOST_CALL(GrixCon__executef)(2, "echo", "hi").
#define HOST_CALL(op) (reinterpret_cast<tsf_##op##_t>(tsf_##op))
#define HOST_PRINTF (reinterpret_cast<tsh_GrixPrintf_t>(tsh_GrixPrintf))
