#include "host/binding.h"

#include "platform/platform.h"
#include "scan/scanner.h"

#define VESK_DEFINE_PRINTER(name, ...) uintptr_t tsh_##name = 0;
#define VESK_DEFINE_FUNCTION(name, ...) uintptr_t tsf_##name = 0;
#define VESK_DEFINE_LOCATION(name, ...) uint32_t tsf_##name = 0;
VESK_BINDING_ROWS(VESK_DEFINE_PRINTER, VESK_DEFINE_FUNCTION, VESK_DEFINE_LOCATION)

namespace {

struct FunctionRow {
    uintptr_t* variable;
    const char* message;
};

struct LocationRow {
    uint32_t* variable;
    uint32_t offset;
    const char* message;
};

#define VESK_FUNCTION_ENTRY(name, ...) {&tsf_##name, "OrvelGrixHooks | Cannot find function tsf_" #name "!"},
#define VESK_LOCATION_ENTRY(name, signature, offset) {&tsf_##name, offset, "OrvelGrixHooks | Cannot find tsf_" #name "Loc!"},
const FunctionRow kFunctions[] = {VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_FUNCTION_ENTRY, VESK_ROW_NONE)};
// Each match is an instruction whose operand at `offset` is the global's
// absolute address.
const LocationRow kLocations[] = {VESK_BINDING_ROWS(VESK_ROW_NONE, VESK_ROW_NONE, VESK_LOCATION_ENTRY)};

constexpr int kFunctionRows = kBindingFunctionRows;
constexpr int kLocationRows = kBindingLocationRows;

#define VESK_FUNCTION_SIGNATURE(name, convention, result, parameters, signature) signature,
#define VESK_LOCATION_SIGNATURE(name, signature, offset) signature,
const char* const kSignatureTexts[kBindingRows] = {
    VESK_BINDING_ROWS(VESK_FUNCTION_SIGNATURE, VESK_FUNCTION_SIGNATURE, VESK_LOCATION_SIGNATURE)};

void report(const char* message) {
    if (tsh_GrixPrintf) HOST_PRINTF("%s", message);
}

// The operand of a location row's match. The four bytes must lie inside the
// image; a match too close to its end counts as missing. (With the table's
// signatures this cannot happen: the operand is part of the pattern, and a
// match never reaches the image's last byte.) Image bytes may sit in a
// sanitizer's redzones, hence a plain uninstrumented byte loop.
__attribute__((no_sanitize("address"))) bool readOperand(uintptr_t match, uint32_t offset, uint32_t* value) {
    if (!match) return false;
    uint64_t end = uint64_t(ImageBase) + ImageSize;
    uint64_t at = uint64_t(match) + offset;
    if (uint64_t(match) < ImageBase || at + 4 > end) return false;
    const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(uintptr_t(at));
    *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

}  // namespace

bool tsh_InitInternal(void) {
    tsh_i_InitScanner();
    tsh_GrixPrintf = vesk_i_PlatformCallable(tsh_ScanText(kSignatureTexts[0]));
    return tsh_GrixPrintf != 0;
}

const char* const* tsf_i_SignatureTexts(void) { return kSignatureTexts; }

bool tsf_InitInternal(void) {
    // All rows after the printer are searched in one pass over the image; the results
    // are then applied row by row, so what gets written and printed is as if
    // each row had been scanned in turn and the first miss had stopped it.
    uintptr_t found[kFunctionRows + kLocationRows] = {};
    tsh_i_ScanTextMany(kSignatureTexts + 1, kFunctionRows + kLocationRows, found);

    // A match that the platform cannot turn into a callable address (on
    // Linux: one the sim does not resolve) counts as missing.
    for (int i = 0; i < kFunctionRows; ++i) {
        uintptr_t callable = vesk_i_PlatformCallable(found[i]);
        *kFunctions[i].variable = callable;
        if (!callable) {
            report(kFunctions[i].message);
            return false;
        }
    }

    // All or nothing: no location is written unless all of them are there.
    uint32_t values[kLocationRows];
    for (int i = 0; i < kLocationRows; ++i) {
        if (!readOperand(found[kFunctionRows + i], kLocations[i].offset, &values[i])) {
            report(kLocations[i].message);
            return false;
        }
    }
    for (int i = 0; i < kLocationRows; ++i) *kLocations[i].variable = values[i];
    return true;
}

bool tsh_DeinitInternal(void) { return true; }

bool tsf_DeinitInternal(void) { return true; }
