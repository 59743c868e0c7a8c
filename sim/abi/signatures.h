// The byte signatures by which a plug-in finds the host's functions and
// globals. They are kept as text only: the bytes themselves exist once in the
// image, at the place that implements the operation.
#pragma once

#include <cstdint>

#include "abi/rows.h"

namespace grix::sim::abi {

#define GRIX_COUNT_ROW(...) +1
// Rows 0 to kFunctionRows - 1 are operations, the rest globals.
constexpr int kFunctionRows = 0 GRIX_SIGNATURE_ROWS(GRIX_COUNT_ROW, GRIX_ROW_NONE);
constexpr int kSignatureRows = kFunctionRows GRIX_SIGNATURE_ROWS(GRIX_ROW_NONE, GRIX_COUNT_ROW);
#undef GRIX_COUNT_ROW

struct SignatureRow {
    const char* text;   // tokens of hex bytes and "?"
    int addressOffset;  // a global's row: where its address lies in the match; else -1
};

extern const SignatureRow kSignatures[kSignatureRows];

// Where row's bytes lie in this image (valid after installSignatures()).
uintptr_t signatureAddress(int row);

// Lays the signature bytes into the image (with the four globals' addresses
// at their offsets). Runs once, before a plug-in loads.
void installSignatures();

// Overwrites the first byte of a row's signature, so that a plug-in cannot find it.
void breakSignature(int row);

// The operation behind a signature's address, or nullptr.
void* operationAt(uintptr_t address);

}  // namespace grix::sim::abi
