// What the library exports, and how its declarations are spelt on each
// platform: outside platform/, the one file that tests the system built for.
// Everything of the native layer is exported, the internals (`i_` names)
// included, so that other plug-ins in the host process share one scanner, one
// patcher, one binding and one bridge.
//
// Names without overloads have C linkage, so that any plug-in finds them by
// their plain name; the overloaded names of the access layer are C++.
#pragma once

#if defined(_WIN32)
#define VESK_API __declspec(dllexport)
#else
#define VESK_API __attribute__((visibility("default")))
#endif

// The host's calling conventions, and that of the console functions it calls
// (TSF_CALLBACK). On x86-64 they all collapse into the one C convention, with
// the object of a thiscall as the first argument.
#if defined(_WIN32) && defined(__i386__)
#define HOST_CDECL __attribute__((__cdecl__))
#define HOST_STDCALL __attribute__((__stdcall__))
#define HOST_FASTCALL __attribute__((__fastcall__))
#define HOST_THISCALL __attribute__((__thiscall__))
#define TSF_CALLBACK __attribute__((__cdecl__))
#else
#define HOST_CDECL
#define HOST_STDCALL
#define HOST_FASTCALL
#define HOST_THISCALL
#define TSF_CALLBACK
#endif

#ifdef __cplusplus
#define VESK_EXTERN_C extern "C"
#else
#define VESK_EXTERN_C
#endif
