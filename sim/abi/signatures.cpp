/*
 * Expands the shared row list into the signature table, keeping texts and offsets and dropping
 * entry and global names.
 */
#include "abi/signatures.h"

namespace grix::sim::abi {

#define GRIX_FUNCTION_SIGNATURE(variable, text, entry) {text, -1},
#define GRIX_LOCATION_SIGNATURE(variable, text, offset, global) {text, offset},
const SignatureRow kSignatures[kSignatureRows] = {
    GRIX_SIGNATURE_ROWS(GRIX_FUNCTION_SIGNATURE, GRIX_LOCATION_SIGNATURE)};

}  // namespace grix::sim::abi
