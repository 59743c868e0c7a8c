// Finding byte signatures in the host's main module.
//
// Host addresses are 32 bits on the real target; they are `uintptr_t` here so
// that the same code scans any buffer on a 64-bit build. `ImageBase` and
// `ImageSize` are 32 bits on both (the Linux host is not position-independent).
#pragma once

#include <stdint.h>

#include "export.h"

VESK_EXTERN_C VESK_API uint32_t ImageBase;
VESK_EXTERN_C VESK_API uint32_t ImageSize;

// Records ImageBase and ImageSize of the process's main module.
VESK_EXTERN_C VESK_API void tsh_i_InitScanner(void);

// Converts signature text ("8B 44 ? 04") into a pattern and a mask of 'x' and
// '?', both NUL-closed and allocated with malloc; the caller frees both.
VESK_EXTERN_C VESK_API void tsh_i_PatternTextToCode(const char* text, unsigned char** pattern, char** mask);

// True when the bytes at data match pattern where mask has 'x'.
VESK_EXTERN_C VESK_API bool tsh_i_CompareData(const unsigned char* data, const unsigned char* pattern,
                                              const char* mask);

// The first of the count candidates start, start + 1, ... at which the
// pattern matches, or 0.
VESK_EXTERN_C VESK_API uintptr_t tsh_i_FindPattern(uintptr_t start, uintptr_t count, const unsigned char* pattern,
                                                   const char* mask);

// The lowest match inside the recorded image (never touching its last byte), or 0.
VESK_EXTERN_C VESK_API uintptr_t tsh_ScanCode(const unsigned char* pattern, const char* mask);
VESK_EXTERN_C VESK_API uintptr_t tsh_ScanText(const char* text);

// results[i] = tsh_ScanText(texts[i]) for every i, found in one pass over the
// image that looks for all rows at once.
VESK_EXTERN_C VESK_API void tsh_i_ScanTextMany(const char* const* texts, uint32_t count, uintptr_t* results);
