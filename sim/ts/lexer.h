#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grix::ts {

enum class Tok : uint8_t {
    End,
    Error,
    Ident,
    LocalVar,   // %name, text without the sigil
    GlobalVar,  // $name, text without the sigil
    Number,
    String,
    // punctuation
    LParen, RParen, LBrace, RBrace, LBracket, RBracket,
    Comma, Semi, Colon, ColonColon, Question, Dot,
    Plus, Minus, Star, Slash, Percent, Amp, Pipe, Caret, Tilde, Bang,
    Less, Greater, LessEq, GreaterEq, EqEq, NotEq, StrEq, StrNotEq,
    AndAnd, OrOr, Shl, Shr, PlusPlus, MinusMinus, At,
    Assign, PlusAssign, MinusAssign, StarAssign, SlashAssign, PercentAssign,
    AmpAssign, PipeAssign, CaretAssign, ShlAssign, ShrAssign,
    // keywords
    KwIf, KwElse, KwWhile, KwDo, KwFor, KwBreak, KwContinue, KwReturn,
    KwSwitch, KwSwitchStr, KwCase, KwDefault, KwOr, KwFunction, KwPackage,
    KwNew, KwDatablock, KwTrue, KwFalse, KwSpc, KwTab, KwNl,
};

struct Token {
    Tok kind = Tok::End;
    int line = 1;
    std::string text;   // identifier or variable name, string contents (escapes resolved), number source
    double number = 0;  // for Number
};

// Splits the whole source at once; a lexical error yields a single Error token
// at its line (text holds the reason) as the last token.
std::vector<Token> lex(std::string_view src);

const char* tokName(Tok t);

}  // namespace grix::ts
