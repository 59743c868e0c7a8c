// The byte signatures by which a plug-in finds the host's functions and
// globals. They are kept as text only: the bytes themselves exist once in the
// image, at the place that implements the operation.
#pragma once

#include <cstdint>

namespace grix::sim::abi {

constexpr int kSignatureRows = 19;

struct SignatureRow {
    const char* variable;  // the binding variable a plug-in fills
    const char* text;      // tokens of hex bytes and "?"
    int addressOffset;     // rows 15 to 18: where the global's address lies in the match; else -1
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
