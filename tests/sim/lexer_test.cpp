/*
 * Checks the script lexer by turning its tokens into short readable words and comparing them with
 * tables. Each source string goes through lex, describe names every token, and lexed joins the
 * names with spaces, so a table row shows both the token kinds and where the source was cut. Line
 * numbers and the source text of numbers do not appear in those words, so the last two tests look
 * at the tokens directly.
 */
#include "ts/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ts/strtab.h"
#include "ts/value.h"

using namespace grix::ts;

namespace {

// One token as a short word: "id:x", "%a", "$b", "n:12", "s:text", "kw:if",
// "err:why", or the punctuation itself. Control bytes in strings as \xHH.
std::string describe(const Token& t) {
    // Kinds whose text needs a prefix or a conversion are handled here; keywords and punctuation
    // fall through to the code below the switch.
    switch (t.kind) {
        case Tok::Ident: return "id:" + t.text;
        case Tok::LocalVar: return "%" + t.text;
        case Tok::GlobalVar: return "$" + t.text;
        // Numbers are shown by value, not as written, which is why 0xFFFFFFFF appears as
        // 4.29497e+09 and 007 as 7.
        case Tok::Number: return "n:" + formatNumber(t.number);
        case Tok::String: {
            std::string s = "s:";
            // The byte must be unsigned: with a signed char, 0xFF would be negative, and c >> 4
            // would index before the start of the hex digits.
            for (unsigned char c : t.text) {
                if (c < 0x20 || c >= 0x7F) {
                    static const char* hex = "0123456789ABCDEF";
                    s += "\\x";
                    s += hex[c >> 4];
                    s += hex[c & 15];
                } else {
                    s += static_cast<char>(c);
                }
            }
            return s;
        }
        case Tok::Error: return "err:" + t.text;
        case Tok::End: return "";
        default: break;
    }
    // This relies on the order of the Tok enumeration: keywords start at KwIf, and no punctuation
    // kind may come after it. Only keywords are lowercased, so SPC prints as kw:spc while an
    // identifier keeps its case.
    if (t.kind >= Tok::KwIf) return "kw:" + lowerCopy(t.text) + (t.kind == Tok::KwSwitchStr ? "$" : "");
    return t.text;
}

std::string lexed(const std::string& src) {
    std::string out;
    for (const Token& t : lex(src)) {
        std::string d = describe(t);
        // The End token describes as an empty string and is dropped. An empty string literal still
        // shows, as "s:".
        if (d.empty()) continue;
        if (!out.empty()) out += ' ';
        out += d;
    }
    return out;
}

struct LexCase {
    const char* src;
    const char* tokens;
};

void runTable(const std::vector<LexCase>& cases) {
    for (const LexCase& c : cases) EXPECT_EQ(lexed(c.src), c.tokens) << "source: " << c.src;
}

TEST(Lexer, NumbersAndTheDotAfterThem) {
    // A dot belongs to the number before a digit, a blank or a semicolon, but not before a letter
    // or another dot. So 1..2 is 1, a dot and 0.2. An exponent or 0x prefix without digits is
    // given back: 1e+ becomes 1, the identifier e and a plus.
    runTable({
        {"1234.getName()", "n:1234 . id:getName ( )"},
        {"1234.5", "n:1234.5"},
        {"1.5.x", "n:1.5 . id:x"},
        {"5. 5.;", "n:5 n:5 ;"},  // a trailing dot is the number's
        {"1..2", "n:1 . n:0.2"},
        {".5 .25e1", "n:0.5 n:2.5"},
        {"%a.5", "%a n:0.5"},  // a dot and a digit start a number, even after a variable
        {"1e3 1E-2 2e+1", "n:1000 n:0.01 n:20"},
        {"1e", "n:1 id:e"},
        {"1e+", "n:1 id:e +"},
        {"1.e5", "n:1 . id:e5"},
        {"0x1F 0XfF 0x00000010", "n:31 n:255 n:16"},
        {"0x", "n:0 id:x"},
        {"0x1g", "n:1 id:g"},
        {"0xFFFFFFFF", "n:4.29497e+09"},
        {"007", "n:7"},
        {"-1", "- n:1"},  // the sign is an operator
    });
}

TEST(Lexer, VariablesAndTheirSigils) {
    // Double colons join a name only when more name follows, and a digit will do: $a::1b is one
    // variable, but %a:: is %a and a separate ::. A $ that starts neither a name nor $= is an
    // error, whereas a lone % is the remainder operator.
    runTable({
        {"%a::b", "%a::b"},
        {"$Server::Dedicated::Port", "$Server::Dedicated::Port"},
        {"%a::", "%a ::"},
        {"$a::1b", "$a::1b"},
        {"%_x1 $_", "%_x1 $_"},
        {"$x $= $y", "$x $= $y"},
        {"%x$=%y", "%x $= %y"},
        {"%x!$=%y", "%x !$= %y"},
        {"$=", "$="},
        {"$ x", "err:unexpected character '$'"},
        {"$1", "err:unexpected character '$'"},
        {"%5", "% n:5"},
        {"a%b", "id:a %b"},  // %b is a local, so a remainder wants a space or a number
        {"a % b", "id:a % id:b"},
        {"%x%%y", "%x % %y"},
        {"Ns::fn", "id:Ns :: id:fn"},
    });
}

TEST(Lexer, KeywordsMatchExactly) {
    // Case matters: IF or Tab is an ordinary identifier. The $ of switch$ must touch the word,
    // otherwise it begins a variable, as in switch $x.
    runTable({
        {"if else while do for break continue return", "kw:if kw:else kw:while kw:do kw:for kw:break kw:continue kw:return"},
        {"IF Else wHiLe FOR Continue RETURN", "id:IF id:Else id:wHiLe id:FOR id:Continue id:RETURN"},
        {"switch$ SWITCH Switch", "kw:switch$ id:SWITCH id:Switch"},
        {"switch $x", "kw:switch $x"},
        {"case or default function package new datablock", "kw:case kw:or kw:default kw:function kw:package kw:new kw:datablock"},
        {"OR Function PACKAGE DataBlock", "id:OR id:Function id:PACKAGE id:DataBlock"},
        {"true false SPC TAB NL", "kw:true kw:false kw:spc kw:tab kw:nl"},
        {"TRUE spc tab nl Tab", "id:TRUE id:spc id:tab id:nl id:Tab"},
        {"ifx spcs _if new2", "id:ifx id:spcs id:_if id:new2"},
    });
}

TEST(Lexer, PunctuationTakesTheLongestMatch) {
    // Cutting is greedy from the left with no regard to grammar, so a+++b is a, ++, +, b and a:::b
    // is a, ::, :, b.
    runTable({
        {"<<= >>= << >> <= >= < >", "<<= >>= << >> <= >= < >"},
        {"a+++b", "id:a ++ + id:b"},
        {"a---b", "id:a -- - id:b"},
        {"+= -= *= /= %= &= |= ^=", "+= -= *= /= %= &= |= ^="},
        {"== != = ! !$= $=", "== != = ! !$= $="},
        {"&& & || | ^ ~ @ ? : :: ; , . ( ) [ ] { }", "&& & || | ^ ~ @ ? : :: ; , . ( ) [ ] { }"},
        {"a:::b", "id:a :: : id:b"},
        {"1<<=2", "n:1 <<= n:2"},
    });
}

TEST(Lexer, StringEscapes) {
    // Sources and results are raw literals, so \x09 on the right is the four characters describe
    // writes. The digits of \c skip the bytes for tab, line feed and carriage return: \c6 is 0x08,
    // but \c7 is 0x0B and \c9 is 0x0E. Both quote styles understand the same escapes.
    runTable({
        {R"("a\tb\nc\rd")", R"(s:a\x09b\x0Ac\x0Dd)"},
        {R"("q\"q\'q\\q")", R"(s:q"q'q\q)"},
        {R"("\x41\x4a\x7E\xff\x00")", R"(s:AJ~\xFF\x00)"},
        {R"("\c0\c1\c2\c3\c4\c5\c6\c7\c8\c9")", R"(s:\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E)"},
        {R"("\cr\cp\co\cR\cP\cO")", R"(s:\x0F\x10\x11\x0F\x10\x11)"},
        {R"('single "inner"' "double 'inner'")", R"(s:single "inner" s:double 'inner')"},
        {R"('\x41\c0')", R"(s:A\x02)"},
        {R"("" '')", "s: s:"},
        {R"("tab	kept")", R"(s:tab\x09kept)"},  // a raw tab byte stays
        {R"("\q\*\%\{")", "s:q*%{"},            // other escapes keep the character
        {R"("// no comment /* here */")", "s:// no comment /* here */"},
    });
}

TEST(Lexer, ErrorsStopTheTokensWithAReason) {
    // Tokens before the fault are kept and the error comes last. Printable characters are quoted
    // in the message, while other bytes are given in hex.
    runTable({
        {R"(a "open)", "id:a err:unterminated string"},
        {"\"line\nbreak\"", "err:unterminated string"},
        {R"("\x4")", R"(err:bad \x escape)"},
        {R"("\xG0")", R"(err:bad \x escape)"},
        {R"("\c")", R"(err:bad \c escape)"},
        {R"("\cx")", R"(err:bad \c escape)"},
        {"\"end\\", "err:unterminated string"},
        {"a /* never closed", "id:a err:unterminated comment"},
        {"# 1", "err:unexpected character '#'"},
        {"a \x01 b", "id:a err:unexpected byte 0x01"},
        {"\x80", "err:unexpected byte 0x80"},
        {"`", "err:unexpected character '`'"},
    });
}

TEST(Lexer, CommentsAndLineNumbers) {
    std::vector<Token> t = lex("a // comment\n/* one\ntwo */ b\r\n\n  c /**/ d");
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "a");
    EXPECT_EQ(t[0].line, 1);
    EXPECT_EQ(t[1].text, "b");
    EXPECT_EQ(t[1].line, 3);
    EXPECT_EQ(t[2].text, "c");
    EXPECT_EQ(t[2].line, 5);
    EXPECT_EQ(t[3].text, "d");
    EXPECT_EQ(t[3].line, 5);
    EXPECT_EQ(t[4].kind, Tok::End);
    EXPECT_EQ(t[4].line, 5);
    // An unterminated comment is reported where it began.
    std::vector<Token> e = lex("a\n/* x\n\ny");
    ASSERT_EQ(e.back().kind, Tok::Error);
    EXPECT_EQ(e.back().line, 2);
    // An error token is the last one.
    std::vector<Token> s = lex("x \"open\ny z");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].kind, Tok::Error);
    EXPECT_EQ(s[1].line, 1);
}

TEST(Lexer, NumberTokensKeepTheirSource) {
    // The text keeps what the value loses, such as the trailing zero of 1.50 or the hex form of
    // 31.
    std::vector<Token> t = lex("1.50 0x1f 1e3");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].text, "1.50");
    EXPECT_EQ(t[0].number, 1.5);
    EXPECT_EQ(t[1].text, "0x1f");
    EXPECT_EQ(t[1].number, 31);
    EXPECT_EQ(t[2].text, "1e3");
    EXPECT_EQ(t[2].number, 1000);
}

}  // namespace
