/*
 * Feeds script text to parse() and compares the outcome with string tables or with fields of the
 * resulting tree. For expressions the path is text, tree(), parse(), show(), and the s-expression
 * that comes out is matched as a whole, so one string pins grouping, operand order and constants.
 * Malformed text is checked through ParseError, by line and exact message. The remaining tests
 * read scopes, functions, packages and switch cases straight from the nodes. Node casts are static
 * and check nothing, so each relies on the node's kind being the one the code expects.
 */
#include "ts/parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ts/ast.h"

using namespace grix::ts;

namespace {

// Gives the head that show() prints for an operator. The switch has no default, so a compiler that
// checks enum switches can report an operator missing here; the "?" after it is for a value
// outside the listed ones.
const char* opText(Op op) {
    switch (op) {
        case Op::Add: return "+";
        case Op::Sub: return "-";
        case Op::Mul: return "*";
        case Op::Div: return "/";
        case Op::Mod: return "%";
        case Op::BitAnd: return "&";
        case Op::BitOr: return "|";
        case Op::BitXor: return "^";
        case Op::Shl: return "<<";
        case Op::Shr: return ">>";
        case Op::Eq: return "==";
        case Op::Ne: return "!=";
        case Op::StrEq: return "$=";
        case Op::StrNe: return "!$=";
        case Op::Lt: return "<";
        case Op::Gt: return ">";
        case Op::Le: return "<=";
        case Op::Ge: return ">=";
        case Op::Cat: return "@";
        case Op::CatSpc: return "SPC";
        case Op::CatTab: return "TAB";
        case Op::CatNl: return "NL";
        case Op::Neg: return "neg";
        case Op::Not: return "!";
        case Op::BitNot: return "~";
        // Assignment appends "=" to this text, so the empty string makes a plain assignment print
        // as (= %a 1) where Op::Add gives (+= %a 1).
        case Op::None: return "";
    }
    return "?";
}

// Declared ahead because showList() and show() call each other.
std::string show(const Expr* e);

// Puts the space before each element, so an empty list adds nothing and callers can append the
// result directly: (call Ns::fn) without arguments, (call f 'bareWord' 1) with two.
std::string showList(const std::vector<Expr*>& v) {
    std::string s;
    for (const Expr* x : v) s += " " + show(x);
    return s;
}

// The tree as an s-expression, so that a test states the grouping it expects.
std::string show(const Expr* e) {
    switch (e->kind) {
        case EK::Const: {
            auto* c = static_cast<const ConstExpr*>(e);
            // Numbers print bare and other constants in single quotes, which keeps the number 1
            // apart from the text '1'. Bare words and string literals look the same here. The
            // value is printed, not the spelling, so 0x10 shows as 16.
            return c->value.isPureNumber() ? c->value.str() : "'" + c->value.str() + "'";
        }
        case EK::Local:
        case EK::Global: {
            auto* v = static_cast<const VarExpr*>(e);
            // The stored name has no sigil; the node's kind decides which one to put back.
            std::string s = (e->kind == EK::Local ? "%" : "$") + std::string(v->name);
            // The index list follows an empty pair of brackets, with no closing mark but the outer
            // parenthesis: $a[%i, %j] becomes ($a[] %i %j).
            return v->index.empty() ? s : "(" + s + "[]" + showList(v->index) + ")";
        }
        case EK::Field: {
            auto* f = static_cast<const FieldExpr*>(e);
            // Interned names keep the first spelling the process met, so the
            // tree shows them lower-cased whatever ran before.
            std::string s = "(." + lowerCopy(f->field) + " " + show(f->object);
            // The object comes before the index, so %o.item[1, %j] shows as (.item %o [] 1 %j) and
            // the index visibly belongs to the field, not to %o.
            return s + (f->index.empty() ? "" : " []" + showList(f->index)) + ")";
        }
        case EK::Unary: {
            auto* u = static_cast<const UnaryExpr*>(e);
            return "(" + std::string(opText(u->op)) + " " + show(u->operand) + ")";
        }
        case EK::Binary:
        case EK::And:
        case EK::Or: {
            auto* b = static_cast<const BinaryExpr*>(e);
            // And and Or are kinds of their own that share BinaryExpr, so their text comes from
            // the kind; b->op is read just for EK::Binary.
            const char* op = e->kind == EK::And ? "&&" : e->kind == EK::Or ? "||" : opText(b->op);
            return "(" + std::string(op) + " " + show(b->lhs) + " " + show(b->rhs) + ")";
        }
        case EK::Cond: {
            auto* c = static_cast<const CondExpr*>(e);
            return "(? " + show(c->cond) + " " + show(c->then) + " " + show(c->otherwise) + ")";
        }
        case EK::Assign: {
            auto* a = static_cast<const AssignExpr*>(e);
            return "(" + std::string(opText(a->op)) + "= " + show(a->target) + " " + show(a->value) + ")";
        }
        case EK::IncDec: {
            auto* i = static_cast<const IncDecExpr*>(e);
            std::string op = i->increment ? "++" : "--";
            // The position of the word tells the form: %a++ gives (post++ %a) and ++%b gives
            // (++pre %b).
            return "(" + (i->prefix ? op + "pre" : "post" + op) + " " + show(i->target) + ")";
        }
        case EK::Call: {
            auto* c = static_cast<const CallExpr*>(e);
            // The parent flag is tested before the namespace, so a parent call prints as Parent::
            // however the script spelled it, as PARENT::fn() shows. A null ns means a plain call
            // and adds no prefix.
            std::string n = c->parent ? "Parent::" : c->ns ? std::string(c->ns) + "::" : "";
            return "(call " + n + c->fn + showList(c->args) + ")";
        }
        case EK::Method: {
            auto* m = static_cast<const MethodExpr*>(e);
            return "(method " + std::string(m->method) + " " + show(m->object) + showList(m->args) + ")";
        }
        case EK::New: {
            auto* n = static_cast<const NewExpr*>(e);
            // The class name is itself an expression: a literal name shows quoted, as
            // 'ScriptObject', while new (%cls)(%n) shows %cls.
            std::string s = std::string(n->datablock ? "(datablock " : "(new ") + show(n->className);
            // A dash stands for a null name or copy source, so a missing part stays distinct from
            // one that is an empty string, which would show as ''.
            s += " name:" + (n->objName ? show(n->objName) : "-");
            s += " from:" + (n->copyFrom ? show(n->copyFrom) : "-");
            // Fields print before children because the node keeps them in two lists; how the two
            // were interleaved in the source can't be seen in the output. An indexed field such as
            // b[1, 2] = %x + 1 reads b[] 1 2=(+ %x 1).
            for (const FieldInit& f : n->fields)
                s += " " + std::string(f.field) + (f.index.empty() ? "" : "[]" + showList(f.index)) + "=" + show(f.value);
            for (const NewExpr* c : n->children) s += " " + show(c);
            return s + ")";
        }
    }
    return "?";
}

// Parses one expression statement and shows it.
std::string tree(const std::string& expr) {
    // A parse failure comes back as text rather than a null tree, so a wrong case fails its
    // comparison with the parser's own line and message in view, and the table goes on to its next
    // row.
    ParseError err;
    auto prog = parse(expr + ";", "test", err);
    if (!prog) return "error line " + std::to_string(err.line) + ": " + err.message;
    // Guards the cast below: the text must have made one statement, and that one an expression. A
    // row whose text contained a stray ";" would be caught here too.
    if (prog->body.size() != 1 || prog->body[0]->kind != SK::Expr) return "not one expression";
    return show(static_cast<ExprStmt*>(prog->body[0])->expr);
}

// One row: expression text without its closing semicolon, which tree() adds, and the s-expression
// expected for it.
struct TreeCase {
    const char* expr;
    const char* tree;
};

// Rows run from the loosest binding to the tightest: assignment, ?:, ||, &&, |, ^, &, equality,
// relation, the joins @ SPC TAB NL, shifts, sums, products, unary, postfix. Joins bind tighter
// than < but looser than <<, so 1 @ 2 << 3 is (@ 1 (<< 2 3)). Assignment and ?: group to the
// right, the other binary levels with a same-level row to the left: 1 - 2 + 3 is (+ (- 1 2) 3),
// not 1 - 5.
TEST(Parser, PrecedenceTable) {
    const TreeCase cases[] = {
        {"1 + 2 @ 3 * 4", "(@ (+ 1 2) (* 3 4))"},
        {"%a = %b = 1", "(= %a (= %b 1))"},
        {"%a += %b -= 1", "(+= %a (-= %b 1))"},
        {"%a = 1 ? 2 : 3", "(= %a (? 1 2 3))"},
        {"1 ? 2 : 3 ? 4 : 5", "(? 1 2 (? 3 4 5))"},
        {"1 ? %a = 2 : %b = 3", "(? 1 (= %a 2) (= %b 3))"},
        {"1 || 2 ? 3 : 4", "(? (|| 1 2) 3 4)"},
        {"1 || 2 && 3", "(|| 1 (&& 2 3))"},
        {"1 && 2 | 3", "(&& 1 (| 2 3))"},
        {"1 | 2 ^ 3", "(| 1 (^ 2 3))"},
        {"1 ^ 2 & 3", "(^ 1 (& 2 3))"},
        {"1 & 2 == 3", "(& 1 (== 2 3))"},
        {"1 == 2 $= 3 != 4 !$= 5", "(!$= (!= ($= (== 1 2) 3) 4) 5)"},
        {"1 == 2 < 3", "(== 1 (< 2 3))"},
        {"1 < 2 <= 3 > 4 >= 5", "(>= (> (<= (< 1 2) 3) 4) 5)"},
        {"1 < 2 @ 3", "(< 1 (@ 2 3))"},
        {"1 @ 2 SPC 3 TAB 4 NL 5", "(NL (TAB (SPC (@ 1 2) 3) 4) 5)"},
        {"1 @ 2 << 3", "(@ 1 (<< 2 3))"},
        {"1 << 2 >> 3", "(>> (<< 1 2) 3)"},
        {"1 << 2 + 3", "(<< 1 (+ 2 3))"},
        {"1 - 2 + 3", "(+ (- 1 2) 3)"},
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"1 / 2 % 3 * 4", "(* (% (/ 1 2) 3) 4)"},
        {"-1 * !2", "(* (neg 1) (! 2))"},
        {"- -~!%a", "(neg (neg (~ (! %a))))"},
        {"-%a.b", "(neg (.b %a))"},
        {"!%a.b()", "(! (method b %a))"},
        {"%a++ + ++%b", "(+ (post++ %a) (++pre %b))"},
        {"--%a.f", "(--pre (.f %a))"},
        {"%a.f--", "(post-- (.f %a))"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
    };
    for (const TreeCase& c : cases) EXPECT_EQ(tree(c.expr), c.tree) << c.expr;
}

TEST(Parser, OperandsAndPostfixForms) {
    const TreeCase cases[] = {
        {"1234.getName()", "(method getName 1234)"},
        {"1234.f", "(.f 1234)"},
        {"Obj.f.g", "(.g (.f 'Obj'))"},
        {"Obj.m(1, 2).n()", "(method n (method m 'Obj' 1 2))"},
        {"(%a @ \"x\").f", "(.f (@ %a 'x'))"},
        {"\"name\".getId()", "(method getId 'name')"},
        {"%o.item[2]", "(.item %o [] 2)"},
        {"%o.item[1, %j]", "(.item %o [] 1 %j)"},
        {"$a[%i, %j]", "($a[] %i %j)"},
        {"%a::b[1]", "(%a::b[] 1)"},
        {"$Server::Port", "$Server::Port"},
        {"bareWord", "'bareWord'"},
        {"f(bareWord, 1)", "(call f 'bareWord' 1)"},
        {"Ns::fn()", "(call Ns::fn)"},
        {"Parent::fn(%this, 1)", "(call Parent::fn %this 1)"},
        {"PARENT::fn()", "(call Parent::fn)"},
        {"true + false", "(+ 1 0)"},
        {"true + FALSE", "(+ 1 'FALSE')"},  // keywords are lower case as written
        {"0x10 + .5", "(+ 16 0.5)"},
        {"'single'", "'single'"},
        // Keywords may name fields and methods.
        {"%o.new.case()", "(method case (.new %o))"},
        {"%o.if = 1", "(= (.if %o) 1)"},
    };
    for (const TreeCase& c : cases) EXPECT_EQ(tree(c.expr), c.tree) << c.expr;
}

// The parenthesised part has two optional halves, name before the colon and copy source after it,
// and each may be left out on its own. Both take full expressions, as in "a" @ %i. The finished
// object is an operand, so .getId() may follow it directly.
TEST(Parser, NewAndDatablock) {
    const TreeCase cases[] = {
        {"new ScriptObject()", "(new 'ScriptObject' name:- from:-)"},
        {"new ScriptObject(Foo)", "(new 'ScriptObject' name:'Foo' from:-)"},
        {"new ScriptObject(Foo : Bar)", "(new 'ScriptObject' name:'Foo' from:'Bar')"},
        {"new ScriptObject(: %src)", "(new 'ScriptObject' name:- from:%src)"},
        {"new ScriptObject(\"a\" @ %i)", "(new 'ScriptObject' name:(@ 'a' %i) from:-)"},
        {"new (%cls)(%n)", "(new %cls name:%n from:-)"},
        {"new SimGroup(G) { a = 1; b[1, 2] = %x + 1; new ScriptObject(C) { c = 2; }; }",
         "(new 'SimGroup' name:'G' from:- a=1 b[] 1 2=(+ %x 1) (new 'ScriptObject' name:'C' from:- c=2))"},
        {"datablock ItemData(D : P) { k = \"v\"; }", "(datablock 'ItemData' name:'D' from:'P' k='v')"},
        {"new ScriptObject().getId()", "(method getId (new 'ScriptObject' name:- from:-))"},
        {"%x = new SimSet() {}", "(= %x (new 'SimSet' name:- from:-))"},
    };
    for (const TreeCase& c : cases) EXPECT_EQ(tree(c.expr), c.tree) << c.expr;
}

// One row of source text with its expected outcome; for a row that must parse, the message is not
// compared.
struct ErrorCase {
    const char* src;
    int line;  // 0: parses
    const char* message;
};

TEST(Parser, WhatParsesAndWhatIsASyntaxError) {
    const ErrorCase cases[] = {
        {"", 0, ""},
        {"// only a comment\n/* and another */", 0, ""},
        {";;{};{{}}", 0, ""},
        {"if (1) ; else ;", 0, ""},
        {"for (;;) break;", 0, ""},
        {"while (0) { if (1) continue; else break; }", 0, ""},
        {"do ; while (0);", 0, ""},
        {"switch (1) { case 1: break; }", 0, ""},
        {"switch$ (%a) { case \"x\" or \"y\": ; default: ; }", 0, ""},
        {"switch (1) { }", 0, ""},
        {"for (;;) switch (1) { case 1: continue; }", 0, ""},
        {"function f() {} function Ns::g(%this, %a) { return; }", 0, ""},
        {"package P { function f() {} function Ns::g() {} };", 0, ""},
        {"return;", 0, ""},
        {"return 1 + 2;", 0, ""},
        {"function f() { while (1) { function g() { return; } break; } }", 0, ""},

        {"echo(1)\necho(2);", 2, "unexpected 'echo'"},
        {"echo(1)", 1, "unexpected end of input"},
        {"{\n\n", 3, "unexpected end of input"},
        {"}", 1, "unexpected '}'"},
        {"else;", 1, "unexpected 'else'"},
        {"if 1;", 1, "unexpected '1'"},
        {"1 +;", 1, "unexpected ';'"},
        {"f(1,);", 1, "unexpected ')'"},
        {"f(,1);", 1, "unexpected ','"},
        {"%a[];", 1, "unexpected ']'"},
        {"%a = \"x\" \"y\";", 1, "unexpected '\"y\"'"},
        {"$a $b;", 1, "unexpected '$b'"},
        {"Ns::;", 1, "unexpected ';'"},
        {"Ns::name;", 1, "unexpected ';'"},
        {"%a.;", 1, "unexpected ';'"},
        {"%a.1;", 1, "unexpected '.1'"},
        {"1 ? 2;", 1, "unexpected ';'"},
        {"1 = 2;", 1, "cannot assign to this expression"},
        {"(%a) = 2;", 0, ""},
        {"f() = 1;", 1, "cannot assign to this expression"},
        {"%a + %b = 1;", 1, "cannot assign to this expression"},
        {"++1;", 1, "cannot increment this expression"},
        {"1++;", 1, "unexpected '++'"},
        {"break;", 1, "break outside a loop or switch"},
        {"continue;", 1, "continue outside a loop"},
        {"switch (1) { case 1: continue; }", 1, "continue outside a loop"},
        {"while (1) { function f() {\n break; } }", 2, "break outside a loop or switch"},
        {"switch (1) { default: default: }", 1, "second default in switch"},
        {"switch (1) { echo(1); }", 1, "unexpected 'echo'"},
        {"switch (1) { case 1 echo(); }", 1, "unexpected 'echo'"},
        {"do ; while (0)", 1, "unexpected end of input"},
        {"function f(%a, %A) {}", 1, "parameter %A given twice"},
        {"function f(a) {}", 1, "unexpected 'a'"},
        {"function f(%a,) {}", 1, "unexpected ')'"},
        {"function (%a) {}", 1, "unexpected '('"},
        {"function f() echo();", 1, "unexpected 'echo'"},
        {"function A::B::c() {}", 1, "unexpected '::'"},
        {"package P { function f() {} }", 1, "unexpected end of input"},
        {"package P { %x = 1; };", 1, "only functions may stand in a package"},
        {"package { };", 1, "unexpected '{'"},
        {"new ScriptObject;", 1, "unexpected ';'"},
        {"new ScriptObject() { x = 1 };", 1, "unexpected '}'"},
        {"new ScriptObject() { x; };", 1, "unexpected ';'"},
        {"new ScriptObject() { %x = 1; };", 1, "unexpected '%x'"},
        {"new ScriptObject(a : b : c);", 1, "unexpected ':'"},
        {"%x = 1;\n\n  \"open", 3, "unterminated string"},
        {"a;\n/* open\n", 2, "unterminated comment"},
        {"%x = #;", 1, "unexpected character '#'"},
        {"x;\r\ny(;", 2, "unexpected ';'"},
    };
    for (const ErrorCase& c : cases) {
        ParseError err;
        auto prog = parse(c.src, "test", err);
        if (c.line == 0) {
            EXPECT_TRUE(prog) << c.src << "\n  error line " << err.line << ": " << err.message;
            // A parsed row has no error to compare, and the checks below would read the fields of
            // an ParseError that describes no failure.
            continue;
        }
        EXPECT_FALSE(prog) << c.src;
        EXPECT_EQ(err.line, c.line) << c.src;
        EXPECT_EQ(err.message, c.message) << c.src;
    }
}

// Builds deep or long source text; an n of zero or less gives the empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The limit applies to how deeply constructs enclose each other, not to length. For parentheses it
// lies somewhere from 50 up to 300, as 50 must pass and 300 must fail. Too deep a text has to end
// in an ordinary ParseError rather than exhaust the stack.
TEST(Parser, NestingHasALimitButChainsDoNot) {
    ParseError err;
    // Parentheses, unary operators, blocks and nested new all count as nesting.
    for (const std::string& src :
         {"%x = " + repeat("(", 300) + "1" + repeat(")", 300) + ";", "%x = " + repeat("!", 300) + "1;",
          repeat("{", 300) + repeat("}", 300), repeat("if (1) ", 300) + ";",
          "%x = " + repeat("%a = ", 300) + "1;", "%x = " + repeat("f(", 300) + repeat(")", 300) + ";"}) {
        // The texts run to hundreds of characters, so the first 40 identify the failing one. The
        // same err serves each round, so the message checked is overwritten by each failed parse.
        EXPECT_FALSE(parse(src, "test", err)) << src.substr(0, 40);
        EXPECT_EQ(err.message, "nesting too deep") << src.substr(0, 40);
    }
    EXPECT_TRUE(parse("%x = " + repeat("(", 50) + "1" + repeat(")", 50) + ";", "test", err)) << err.message;
    // Long flat chains and long texts are fine.
    EXPECT_TRUE(parse("%x = 1" + repeat(" + 1", 20000) + ";", "test", err)) << err.message;
    // Each .f wraps the previous access, as Obj.f.g gives (.g (.f 'Obj')), so the tree becomes
    // 5000 levels deep although the source nests nothing.
    EXPECT_TRUE(parse("%x = %o" + repeat(".f", 5000) + ";", "test", err)) << err.message;
    EXPECT_TRUE(parse(repeat("echo(1);\n", 20000), "test", err)) << err.message;
}

TEST(Parser, FunctionsPackagesAndLocals) {
    ParseError err;
    // Makes four statements: the two assignments, the function and the package. The semicolon
    // closing the package belongs to it, since an empty statement of its own would make five.
    auto prog = parse(
        "%top = 1;\n"
        "function Ns::f(%this, %a) { %local = %a; %a[1] = 2; return %local; }\n"
        "package P { function g() {} function Ns::h(%x) {} };\n"
        "%top2 = %top;",
        "file.cs", err);
    ASSERT_TRUE(prog) << err.message;
    EXPECT_EQ(prog->file, "file.cs");
    ASSERT_EQ(prog->body.size(), 4u);
    // Top-level locals are the text's own; a function's locals are its own,
    // parameters first. An indexed local takes no slot: its name is built at run time.
    ASSERT_EQ(prog->scope.slots.size(), 2u);
    // Slot names are stored without the % sign and in order of first appearance, which for %top
    // and %top2 is source order.
    EXPECT_STREQ(prog->scope.slots[0], "top");
    EXPECT_STREQ(prog->scope.slots[1], "top2");
    // ASSERT rather than EXPECT, because the static cast that follows would misread a node of
    // another kind.
    ASSERT_EQ(prog->body[1]->kind, SK::Function);
    auto* f = static_cast<FunctionStmt*>(prog->body[1]);
    EXPECT_STREQ(f->ns, "Ns");
    EXPECT_STREQ(f->name, "f");
    EXPECT_EQ(f->paramCount, 2);
    // Three slots: %this and %a from the parameters, then %local. The assignment to %a[1] adds
    // none, which is what keeps the count from being four.
    ASSERT_EQ(f->scope.slots.size(), 3u);
    EXPECT_STREQ(f->scope.slots[2], "local");
    EXPECT_EQ(f->body.size(), 3u);
    ASSERT_EQ(prog->body[2]->kind, SK::Package);
    auto* p = static_cast<PackageStmt*>(prog->body[2]);
    EXPECT_STREQ(p->name, "P");
    ASSERT_EQ(p->functions.size(), 2u);
    // A function without a namespace has a null ns, not an empty string, so code reading it must
    // test the pointer first.
    EXPECT_EQ(p->functions[0]->ns, nullptr);
    EXPECT_STREQ(p->functions[1]->ns, "Ns");
    EXPECT_EQ(p->functions[1]->paramCount, 1);
    // Locals ignore case: %A and %a share a slot.
    auto g = parse("function k(%A) { return %a; }", "t", err);
    ASSERT_TRUE(g);
    EXPECT_EQ(static_cast<FunctionStmt*>(g->body[0])->scope.slots.size(), 1u);
}

// Covers the shape of SwitchStmt: the cases stay in source order, with default as an ordinary
// entry that keeps its place.
TEST(Parser, SwitchCasesKeepTheirValuesInOrder) {
    ParseError err;
    // The last label is the delicate one: in case %y ? 1 : 2: the first colon belongs to the
    // conditional and the second ends the label.
    auto prog = parse("switch$ (%x) { case \"a\" or \"b\" or 1 + 1: ; ; default: ; case %y ? 1 : 2: }", "t", err);
    ASSERT_TRUE(prog) << err.message;
    auto* s = static_cast<SwitchStmt*>(prog->body[0]);
    EXPECT_TRUE(s->strings);
    ASSERT_EQ(s->cases.size(), 3u);
    ASSERT_EQ(s->cases[0].values.size(), 3u);
    EXPECT_EQ(show(s->cases[0].values[2]), "(+ 1 1)");
    // The body of the first case is two bare semicolons, and each counts as a statement.
    EXPECT_EQ(s->cases[0].body.size(), 2u);
    // An empty value list is what marks the default case, here in the middle.
    EXPECT_TRUE(s->cases[1].values.empty());
    ASSERT_EQ(s->cases[2].values.size(), 1u);
    EXPECT_EQ(show(s->cases[2].values[0]), "(? %y 1 2)");
}

}  // namespace
