// Lexes and parses arbitrary bytes as TS text. Nothing is run: a text that
// parses may loop forever. Failing to parse is fine; crashing, hanging or
// leaking is not.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ts/lexer.h"
#include "ts/parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view src(reinterpret_cast<const char*>(data), size);
    // The token list's shape is checked here because the parser relies on it.
    std::vector<grix::ts::Token> toks = grix::ts::lex(src);
    // It ends with exactly one End or Error token, and only there.
    if (toks.empty()) __builtin_trap();
    for (size_t i = 0; i < toks.size(); ++i) {
        bool last = toks[i].kind == grix::ts::Tok::End || toks[i].kind == grix::ts::Tok::Error;
        if (last != (i + 1 == toks.size())) __builtin_trap();
    }
    grix::ts::ParseError err;
    auto prog = grix::ts::parse(src, "fuzz", err);
    // A failure must say where and why.
    if (!prog && (err.message.empty() || err.line < 1)) __builtin_trap();
    return 0;
}
