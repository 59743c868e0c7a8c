/*
 * Turns script source into a flat list of tokens in one pass over a borrowed string_view. lex()
 * builds a Lexer, and run() calls next() until it yields End or Error, so the list is never empty
 * and its last token tells whether lexing succeeded. next() skips blanks and comments, then picks
 * a reader from the first character or two. The readers share the position p_ and the line counter
 * line_, and each takes its token's line before it consumes anything. Token text is copied, so the
 * result does not depend on the source staying alive.
 */
#include "lexer.h"

#include <cstdlib>

#include "strtab.h"

namespace grix::ts {

namespace {

// Plain ASCII ranges, with no locale involved. A byte of 0x80 or above is neither letter nor
// digit, so outside strings and comments it ends up in punct() as an error.
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isAlpha(c) || isDigit(c); }
// Gives 0 to 15, or -1 for a character that is no hex digit, so callers need only test the sign.
int hexVal(char c) {
    if (isDigit(c)) return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Keyword {
    const char* text;
    Tok tok;
};
const Keyword kKeywords[] = {
    {"if", Tok::KwIf},         {"else", Tok::KwElse},         {"while", Tok::KwWhile},
    {"do", Tok::KwDo},         {"for", Tok::KwFor},           {"break", Tok::KwBreak},
    {"continue", Tok::KwContinue}, {"return", Tok::KwReturn}, {"switch", Tok::KwSwitch},
    {"case", Tok::KwCase},     {"default", Tok::KwDefault},   {"or", Tok::KwOr},
    {"function", Tok::KwFunction}, {"package", Tok::KwPackage}, {"new", Tok::KwNew},
    {"datablock", Tok::KwDatablock}, {"true", Tok::KwTrue},   {"false", Tok::KwFalse},
    {"SPC", Tok::KwSpc},       {"TAB", Tok::KwTab},           {"NL", Tok::KwNl},
};

// Colour escapes \c0..\c9 and the three lettered ones.
const unsigned char kColour[10] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x0B, 0x0C, 0x0E};

class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        for (;;) {
            Token t = next();
            bool stop = t.kind == Tok::End || t.kind == Tok::Error;
            out.push_back(std::move(t));
            if (stop) break;
        }
        return out;
    }

private:
    std::string_view s_;
    size_t p_ = 0;
    int line_ = 1;

    // Looking past the end gives '\0' instead of reading out of bounds, so lookahead needs no
    // length checks. A real zero byte in the source looks the same here, which is why the end of
    // input is decided by more().
    char peek(size_t k = 0) const { return p_ + k < s_.size() ? s_[p_ + k] : '\0'; }
    bool more() const { return p_ < s_.size(); }

    Token make(Tok k) {
        Token t;
        t.kind = k;
        t.line = line_;
        return t;
    }
    // Carries the current line_, so a caller that wants another line must change line_ first, as
    // the comment skipper does.
    Token error(std::string why) {
        Token t = make(Tok::Error);
        t.text = std::move(why);
        return t;
    }

    // Returns false only for a block comment that is never closed; true means p_ is at a token or
    // at the end.
    bool skipSpaceAndComments() {
        while (more()) {
            char c = peek();
            if (c == '\n') {
                ++line_;
                ++p_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++p_;
            } else if (c == '/' && peek(1) == '/') {
                while (more() && peek() != '\n') ++p_;
            } else if (c == '/' && peek(1) == '*') {
                int opened = line_;
                p_ += 2;
                for (;;) {
                    if (!more()) {
                        line_ = opened;  // the error points at where the comment began
                        return false;
                    }
                    if (peek() == '*' && peek(1) == '/') {
                        p_ += 2;
                        break;
                    }
                    if (peek() == '\n') ++line_;
                    ++p_;
                }
            } else {
                break;
            }
        }
        return true;
    }

    Token next() {
        if (!skipSpaceAndComments()) return error("unterminated comment");
        if (!more()) return make(Tok::End);
        char c = peek();
        if (isAlpha(c)) return ident();
        // The digit test after the dot separates `.5`, a number, from a lone dot, which punct()
        // returns.
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) return number();
        if (c == '"' || c == '\'') return string(c);
        // A letter or underscore directly after the sigil makes a variable, so `5 %x` gives a
        // number and a local variable, while `5 % x` gives Percent. `$=` has no letter after the
        // sigil and goes on to punct().
        if ((c == '%' || c == '$') && isAlpha(peek(1))) return variable(c == '%' ? Tok::LocalVar : Tok::GlobalVar);
        return punct();
    }

    Token ident() {
        Token t = make(Tok::Ident);
        size_t b = p_;
        while (more() && isAlnum(peek())) ++p_;
        t.text.assign(s_.substr(b, p_ - b));
        for (const Keyword& k : kKeywords) {
            // Exactly as written: a bare `tab` is a string constant, not the operator.
            if (t.text == k.text) {
                t.kind = k.tok;
                // Only a `$` touching the keyword counts: `switch$` is one token, and its text
                // stays `switch`.
                if (k.tok == Tok::KwSwitch && peek() == '$') {
                    ++p_;
                    t.kind = Tok::KwSwitchStr;
                }
                break;
            }
        }
        return t;
    }

    Token variable(Tok kind) {
        Token t = make(kind);
        ++p_;  // sigil
        size_t b = p_;
        while (more() && isAlnum(peek())) ++p_;
        // Names may hold "::" parts ($Server::Dedicated).
        while (peek() == ':' && peek(1) == ':' && isAlnum(peek(2))) {
            // The loop's test on the third character leaves a trailing `::` alone: `$a::b` is one
            // name, but `$a::(` gives `a` and then ColonColon.
            p_ += 2;
            while (more() && isAlnum(peek())) ++p_;
        }
        t.text.assign(s_.substr(b, p_ - b));
        return t;
    }

    Token number() {
        Token t = make(Tok::Number);
        size_t b = p_;
        // At least one hex digit must follow the x; otherwise `0x` reads as the number 0 followed
        // by a name.
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X') && hexVal(peek(2)) >= 0) {
            p_ += 2;
            // Summed in a double, so long literals lose precision rather than wrap. `0x1F` goes to
            // 1, then 1 * 16 + 15 = 31.
            double v = 0;
            while (more() && hexVal(peek()) >= 0) v = v * 16 + hexVal(s_[p_++]);
            t.number = v;
            t.text.assign(s_.substr(b, p_ - b));
            return t;
        }
        while (more() && isDigit(peek())) ++p_;
        // A dot belongs to the number unless a name follows it, so both `1.` and
        // 1234.getName() read as scripts mean them.
        if (peek() == '.' && !isAlpha(peek(1)) && peek(1) != '.') {
            ++p_;
            while (more() && isDigit(peek())) ++p_;
        }
        // An exponent is taken only when a digit follows, possibly after a sign, so `2e` is the
        // number 2 and the name `e`.
        if ((peek() == 'e' || peek() == 'E') &&
            (isDigit(peek(1)) || ((peek(1) == '+' || peek(1) == '-') && isDigit(peek(2))))) {
            // Passes the `e` and the sign or first digit; the loop takes what is left, which may
            // be nothing, as in `1e5`.
            p_ += 2;
            while (more() && isDigit(peek())) ++p_;
        }
        t.text.assign(s_.substr(b, p_ - b));
        // strtod needs a terminated string, which the view into the source does not offer; the
        // copy in t.text does.
        t.number = std::strtod(t.text.c_str(), nullptr);
        return t;
    }

    // Both quote characters give Tok::String, and the other kind may stand unescaped inside. The
    // text holds the contents without the surrounding quotes.
    Token string(char quote) {
        Token t = make(Tok::String);
        ++p_;
        for (;;) {
            if (!more()) return error("unterminated string");
            char c = s_[p_++];
            if (c == quote) break;
            // A bare newline may not appear in a string. line_ has not moved since the opening
            // quote, so the error names the line where the string began.
            if (c == '\n') return error("unterminated string");
            if (c != '\\') {
                t.text.push_back(c);
                continue;
            }
            if (!more()) return error("unterminated string");
            char e = s_[p_++];
            switch (e) {
                case 'n': t.text.push_back('\n'); break;
                case 'r': t.text.push_back('\r'); break;
                case 't': t.text.push_back('\t'); break;
                case '\\': t.text.push_back('\\'); break;
                case '"': t.text.push_back('"'); break;
                case '\'': t.text.push_back('\''); break;
                case 'x': {
                    // The second digit is examined only if the first is valid, and exactly two are
                    // taken: `\x41B` gives 4 * 16 + 1 = 65, then a plain `B`.
                    int h1 = hexVal(peek()), h2 = h1 >= 0 ? hexVal(peek(1)) : -1;
                    if (h1 < 0 || h2 < 0) return error("bad \\x escape");
                    p_ += 2;
                    t.text.push_back(static_cast<char>(h1 * 16 + h2));
                    break;
                }
                case 'c': {
                    // A digit indexes kColour, so `\c7` adds the byte 0x0B; the letters are
                    // accepted in either case.
                    char d = lowerAscii(peek());
                    if (isDigit(d)) t.text.push_back(static_cast<char>(kColour[d - '0']));
                    else if (d == 'r') t.text.push_back('\x0F');
                    else if (d == 'p') t.text.push_back('\x10');
                    else if (d == 'o') t.text.push_back('\x11');
                    else return error("bad \\c escape");
                    ++p_;
                    break;
                }
                // Any other escaped character stands for itself ("\\*" is "*").
                default: t.text.push_back(e);
            }
        }
        return t;
    }

    Token punct() {
        struct P {
            const char* text;
            Tok tok;
        };
        // Longest first.
        static const P kPuncts[] = {
            {"!$=", Tok::StrNotEq}, {"<<=", Tok::ShlAssign}, {">>=", Tok::ShrAssign},
            {"::", Tok::ColonColon}, {"==", Tok::EqEq}, {"!=", Tok::NotEq}, {"$=", Tok::StrEq},
            {"<=", Tok::LessEq}, {">=", Tok::GreaterEq}, {"&&", Tok::AndAnd}, {"||", Tok::OrOr},
            {"<<", Tok::Shl}, {">>", Tok::Shr}, {"++", Tok::PlusPlus}, {"--", Tok::MinusMinus},
            {"+=", Tok::PlusAssign}, {"-=", Tok::MinusAssign}, {"*=", Tok::StarAssign},
            {"/=", Tok::SlashAssign}, {"%=", Tok::PercentAssign}, {"&=", Tok::AmpAssign},
            {"|=", Tok::PipeAssign}, {"^=", Tok::CaretAssign},
            {"(", Tok::LParen}, {")", Tok::RParen}, {"{", Tok::LBrace}, {"}", Tok::RBrace},
            {"[", Tok::LBracket}, {"]", Tok::RBracket}, {",", Tok::Comma}, {";", Tok::Semi},
            {":", Tok::Colon}, {"?", Tok::Question}, {".", Tok::Dot}, {"+", Tok::Plus},
            {"-", Tok::Minus}, {"*", Tok::Star}, {"/", Tok::Slash}, {"%", Tok::Percent},
            {"&", Tok::Amp}, {"|", Tok::Pipe}, {"^", Tok::Caret}, {"~", Tok::Tilde},
            {"!", Tok::Bang}, {"<", Tok::Less}, {">", Tok::Greater}, {"=", Tok::Assign},
            {"@", Tok::At},
        };
        // p_ is before the end here, since next() has checked more(). Near the end rest.substr()
        // yields fewer characters, so a longer symbol simply fails to match.
        std::string_view rest = s_.substr(p_);
        // The first match wins, which is why the table's order matters: `<<=` would be cut after
        // its first character if `<` stood before it.
        for (const P& pc : kPuncts) {
            std::string_view pt(pc.text);
            if (rest.substr(0, pt.size()) == pt) {
                Token t = make(pc.tok);
                t.text.assign(pt);
                p_ += pt.size();
                return t;
            }
        }
        // Unsigned, so that a byte such as 0xE9 indexes the hex digits with 14 and 9 rather than
        // with a negative number.
        unsigned char bad = static_cast<unsigned char>(peek());
        char buf[32];
        // Printable characters such as `#` are quoted as they are; others, a zero byte included,
        // are shown in hex to keep control bytes out of the message.
        if (bad >= 0x20 && bad < 0x7F) {
            buf[0] = static_cast<char>(bad);
            buf[1] = 0;
            return error(std::string("unexpected character '") + buf + "'");
        }
        static const char* hex = "0123456789ABCDEF";
        std::string why = "unexpected byte 0x";
        why.push_back(hex[bad >> 4]);
        why.push_back(hex[bad & 15]);
        return error(why);
    }
};

}  // namespace

std::vector<Token> lex(std::string_view src) { return Lexer(src).run(); }

// Punctuation and keywords share the answer "symbol", so a message that needs the exact one must
// use the token's text.
const char* tokName(Tok t) {
    switch (t) {
        case Tok::End: return "end of input";
        case Tok::Error: return "error";
        case Tok::Ident: return "identifier";
        case Tok::LocalVar: return "local variable";
        case Tok::GlobalVar: return "global variable";
        case Tok::Number: return "number";
        case Tok::String: return "string";
        default: return "symbol";
    }
}

}  // namespace grix::ts
