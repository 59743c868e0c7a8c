// Changing the host's code in memory: protections, bytes, call targets and
// function hooks. The library never calls these; other plug-ins do.
#pragma once

#include <stdint.h>

#include "export.h"

// Note the order: length before address.
VESK_EXTERN_C VESK_API void tsh_DeprotectAddress(uint32_t length, uintptr_t address);
VESK_EXTERN_C VESK_API void tsh_PatchBytes(uint32_t length, uintptr_t address, const unsigned char* bytes);
VESK_EXTERN_C VESK_API void tsh_PatchByte(uintptr_t address, unsigned char value);
VESK_EXTERN_C VESK_API void tsh_ReplaceInt(uintptr_t address, int value);

VESK_EXTERN_C VESK_API int tsh_i_CallOffset(uintptr_t site, uintptr_t target);
VESK_EXTERN_C VESK_API void tsh_i_ReplaceCall(uintptr_t site, uintptr_t target);
VESK_EXTERN_C VESK_API void tsh_i_PatchCopy(uintptr_t address, uintptr_t source, uint32_t length);

// saved receives (and later gives back) the six bytes the hook overwrites.
VESK_EXTERN_C VESK_API void tsh_HookFunction(uintptr_t function, uintptr_t target, unsigned char* saved);
VESK_EXTERN_C VESK_API void tsh_UnhookFunction(uintptr_t function, const unsigned char* saved);

VESK_EXTERN_C VESK_API uint32_t tsh_PatchAllMatchesCode(uint32_t length, const unsigned char* pattern, const char* mask,
                                                        const unsigned char* replacement, bool log);
VESK_EXTERN_C VESK_API uint32_t tsh_PatchAllMatchesHex(uint32_t length, const char* text,
                                                       const unsigned char* replacement, bool log);
