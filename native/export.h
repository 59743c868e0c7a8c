// What the library exports. Everything of the native layer is exported, the
// internals (`i_` names) included, so that other plug-ins in the host process
// share one scanner, one patcher, one binding and one bridge.
//
// Names without overloads have C linkage, so that any plug-in finds them by
// their plain name; the overloaded names of the access layer are C++.
#pragma once

#if defined(_WIN32)
#define VESK_API __declspec(dllexport)
#else
#define VESK_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define VESK_EXTERN_C extern "C"
#else
#define VESK_EXTERN_C
#endif
