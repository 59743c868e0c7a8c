#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ast.h"

namespace grix::ts {

struct ParseError {
    int line = 0;
    std::string message;  // e.g. "unexpected ';'"
};

// Deepest nesting of expressions and statements that the parser accepts;
// deeper text is a syntax error rather than a risk to the stack.
constexpr int kMaxParseDepth = 200;

// Parses a whole text. On failure returns null and fills err; nothing of the
// text is kept.
std::unique_ptr<Program> parse(std::string_view src, std::string_view file, ParseError& err);

}  // namespace grix::ts
