#include "parser.h"

#include "lexer.h"

namespace grix::ts {

namespace {

// Thrown from any depth of the parser and caught only in parse(), so the methods in between need
// no error returns.
struct Fail {
    int line;
    std::string message;
};

class Parser {
public:
    // Keeps a reference to the Program, which must outlive the parser. Locals outside any function
    // get their slots in the Program's own scope.
    Parser(std::vector<Token> toks, Program& prog) : t_(std::move(toks)), prog_(prog) { scope_ = &prog.scope; }

    // An Error token is not End, so it reaches statement() and is reported from there.
    void program() {
        while (cur().kind != Tok::End) prog_.body.push_back(statement());
    }

private:
    std::vector<Token> t_;
    size_t p_ = 0;
    Program& prog_;
    // Where plain local variables get their slots: the Program's scope, or that of the function
    // being parsed.
    Scope* scope_;
    int depth_ = 0;
    int loopDepth_ = 0;
    int switchDepth_ = 0;  // `break` also ends a switch case, as C's does

    // Bounds the recursion so that deeply nested source gives an error instead of overflowing the
    // native stack. The methods through which the grammar recurses hold one, so a new recursive
    // rule needs one as well. A guard that throws never runs its destructor, which does no harm
    // because the parse is over by then.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& pp) : p(pp) {
            if (++p.depth_ > kMaxParseDepth) p.failHere("nesting too deep");
        }
        ~DepthGuard() { --p.depth_; }
    };

    const Token& cur() const { return t_[p_]; }
    const Token& ahead(size_t k) const { return t_[p_ + k < t_.size() ? p_ + k : t_.size() - 1]; }
    bool is(Tok k) const { return cur().kind == k; }
    // Never moves past the last token, so cur() stays valid at the end and keeps returning the End
    // or Error token. Loops that wait for a closing brace rely on this: they end because
    // statement() rejects that token.
    Token take() {
        Token t = t_[p_];
        if (p_ + 1 < t_.size()) ++p_;
        return t;
    }
    bool accept(Tok k) {
        if (!is(k)) return false;
        take();
        return true;
    }

    [[noreturn]] void failHere(const std::string& why) { throw Fail{cur().line, why}; }
    // The general complaint about the current token. A lexical error appears here under its own
    // message, and only once the parser gets to it, so an earlier syntax error is reported first.
    [[noreturn]] void unexpected() {
        const Token& t = cur();
        if (t.kind == Tok::Error) throw Fail{t.line, t.text};
        if (t.kind == Tok::End) throw Fail{t.line, "unexpected end of input"};
        std::string shown;
        // The lexer strips sigils and quotes, so they are put back to show the token much as it
        // was written.
        switch (t.kind) {
            case Tok::LocalVar: shown = "%" + t.text; break;
            case Tok::GlobalVar: shown = "$" + t.text; break;
            case Tok::String: shown = "\"" + t.text + "\""; break;
            default: shown = t.text;
        }
        throw Fail{t.line, "unexpected '" + shown + "'"};
    }
    Token expect(Tok k) {
        if (!is(k)) unexpected();
        return take();
    }

    // Identifiers, and keywords where only a name can stand (fields, methods).
    bool isNameToken() const {
        // The range test needs the keywords to stay contiguous in Tok, from KwIf to KwNl. A
        // keyword added outside that range would stop working as a field or method name.
        Tok k = cur().kind;
        return k == Tok::Ident || (k >= Tok::KwIf && k <= Tok::KwNl);
    }
    Name nameToken() {
        if (!isNameToken()) unexpected();
        return intern(take().text);
    }

    // ---- statements ----

    Stmt* statement() {
        // One guard per statement also covers nested blocks, ifs and loops, since their bodies
        // come back through here.
        DepthGuard g(*this);
        int line = cur().line;
        switch (cur().kind) {
            case Tok::LBrace: {
                take();
                // A block opens no scope: a local first used inside the braces shares its slot
                // with the rest of the function.
                auto* b = prog_.make<BlockStmt>(line);
                while (!accept(Tok::RBrace)) b->body.push_back(statement());
                return b;
            }
            // A lone semicolon becomes an empty block, which is also why one may follow a
            // function's closing brace.
            case Tok::Semi: take(); return prog_.make<BlockStmt>(line);
            case Tok::KwIf: {
                take();
                auto* s = prog_.make<IfStmt>(line);
                expect(Tok::LParen);
                s->cond = expression();
                expect(Tok::RParen);
                s->then = statement();
                // Taken right after the inner statement, so an else belongs to the nearest if
                // still open.
                if (accept(Tok::KwElse)) s->otherwise = statement();
                return s;
            }
            case Tok::KwWhile: {
                take();
                auto* s = prog_.make<LoopStmt>(line, SK::While);
                expect(Tok::LParen);
                s->cond = expression();
                expect(Tok::RParen);
                s->body = loopBody();
                return s;
            }
            case Tok::KwDo: {
                take();
                auto* s = prog_.make<LoopStmt>(line, SK::DoWhile);
                s->body = loopBody();
                expect(Tok::KwWhile);
                expect(Tok::LParen);
                s->cond = expression();
                expect(Tok::RParen);
                expect(Tok::Semi);
                return s;
            }
            case Tok::KwFor: {
                take();
                auto* s = prog_.make<LoopStmt>(line, SK::For);
                expect(Tok::LParen);
                // Each of the three header parts may be missing, and then its field keeps its
                // default. "for (;;)" sets none of them.
                if (!is(Tok::Semi)) s->init = expression();
                expect(Tok::Semi);
                if (!is(Tok::Semi)) s->cond = expression();
                expect(Tok::Semi);
                if (!is(Tok::RParen)) s->step = expression();
                expect(Tok::RParen);
                s->body = loopBody();
                return s;
            }
            case Tok::KwBreak:
            case Tok::KwContinue: {
                bool brk = is(Tok::KwBreak);
                // Checked before the keyword is consumed, so that the error carries its line. A
                // continue inside a switch is fine as long as a loop surrounds the switch.
                if (brk && loopDepth_ == 0 && switchDepth_ == 0) failHere("break outside a loop or switch");
                if (!brk && loopDepth_ == 0) failHere("continue outside a loop");
                take();
                expect(Tok::Semi);
                return prog_.make<Stmt>(line, brk ? SK::Break : SK::Continue);
            }
            case Tok::KwReturn: {
                take();
                auto* s = prog_.make<ReturnStmt>(line);
                if (!is(Tok::Semi)) s->value = expression();
                expect(Tok::Semi);
                return s;
            }
            case Tok::KwSwitch:
            case Tok::KwSwitchStr: return switchStatement();
            case Tok::KwFunction: return function();
            case Tok::KwPackage: return package();
            default: {
                // An assignment or a call used as a statement lands here, as does any token that
                // cannot start a statement; primary() rejects the latter.
                Expr* e = expression();
                expect(Tok::Semi);
                return prog_.make<ExprStmt>(line, e);
            }
        }
    }

    // Counts the loop only while its body is parsed, so a break after the loop is judged by what
    // surrounds it.
    Stmt* loopBody() {
        ++loopDepth_;
        Stmt* s = statement();
        --loopDepth_;
        return s;
    }

    Stmt* switchStatement() {
        auto* s = prog_.make<SwitchStmt>(cur().line);
        // "switch$" and "switch" give the same node; this flag is the only difference between
        // them.
        s->strings = take().kind == Tok::KwSwitchStr;
        expect(Tok::LParen);
        s->subject = expression();
        expect(Tok::RParen);
        expect(Tok::LBrace);
        bool sawDefault = false;
        while (!accept(Tok::RBrace)) {
            // A default case is one whose values list stays empty. It may stand at any position
            // among the cases, but only once.
            SwitchCase c;
            if (accept(Tok::KwDefault)) {
                if (sawDefault) failHere("second default in switch");
                sawDefault = true;
            } else {
                expect(Tok::KwCase);
                // Values start at ternary(), so an unparenthesised assignment cannot be one. "case
                // 1 or 2:" gives a single case with two values and one body.
                c.values.push_back(ternary());
                while (accept(Tok::KwOr)) c.values.push_back(ternary());
            }
            expect(Tok::Colon);
            ++switchDepth_;
            while (!is(Tok::KwCase) && !is(Tok::KwDefault) && !is(Tok::RBrace)) c.body.push_back(statement());
            --switchDepth_;
            s->cases.push_back(std::move(c));
        }
        return s;
    }

    // Reached from any place a statement may stand and from package(). "A::b" fills both ns and
    // name, while a plain name leaves ns at its default.
    FunctionStmt* function() {
        int line = take().line;
        auto* f = prog_.make<FunctionStmt>(line);
        f->program = &prog_;
        Name first = nameToken();
        if (accept(Tok::ColonColon)) {
            f->ns = first;
            f->name = nameToken();
        } else {
            f->name = first;
        }
        // The surrounding scope and counters are put aside and restored at the end. Without the
        // reset, a break in a function written inside a loop would be accepted as if it belonged
        // to that loop.
        Scope* outer = scope_;
        int outerLoops = loopDepth_, outerSwitches = switchDepth_;
        scope_ = &f->scope;
        loopDepth_ = 0;
        switchDepth_ = 0;
        expect(Tok::LParen);
        if (!is(Tok::RParen)) {
            do {
                Token v = expect(Tok::LocalVar);
                Name n = intern(v.text);
                // Reported at the second parameter's own line, since cur() has already moved on to
                // the token after it.
                if (f->scope.slotOf(n) >= 0) throw Fail{v.line, "parameter %" + v.text + " given twice"};
                f->scope.slots.push_back(n);
            } while (accept(Tok::Comma));
        }
        expect(Tok::RParen);
        // Must be read before the body is parsed, because locals in the body extend the same list.
        // For "function f(%a, %b) { %c = 1; }" the slots are a = 0, b = 1, c = 2, and paramCount
        // is 2.
        f->paramCount = static_cast<int>(f->scope.slots.size());
        expect(Tok::LBrace);
        while (!accept(Tok::RBrace)) f->body.push_back(statement());
        scope_ = outer;
        loopDepth_ = outerLoops;
        switchDepth_ = outerSwitches;
        return f;
    }

    Stmt* package() {
        int line = take().line;
        auto* p = prog_.make<PackageStmt>(line);
        p->name = nameToken();
        expect(Tok::LBrace);
        while (!accept(Tok::RBrace)) {
            if (!is(Tok::KwFunction)) failHere("only functions may stand in a package");
            p->functions.push_back(function());
        }
        // Unlike a function, a package must end with a semicolon after its closing brace.
        expect(Tok::Semi);
        return p;
    }

    // ---- expressions ----

    Expr* expression() { return assignment(); }

    // Parentheses leave no node behind, so "(%a) = 1" passes as well.
    static bool isAssignable(Expr* e) {
        return e->kind == EK::Local || e->kind == EK::Global || e->kind == EK::Field;
    }

    // The left side is parsed as an ordinary expression first and checked once an assignment
    // operator turns up. Op::None stands for plain "="; the compound forms carry the operator to
    // apply.
    Expr* assignment() {
        DepthGuard g(*this);
        Expr* lhs = ternary();
        Op op;
        switch (cur().kind) {
            case Tok::Assign: op = Op::None; break;
            case Tok::PlusAssign: op = Op::Add; break;
            case Tok::MinusAssign: op = Op::Sub; break;
            case Tok::StarAssign: op = Op::Mul; break;
            case Tok::SlashAssign: op = Op::Div; break;
            case Tok::PercentAssign: op = Op::Mod; break;
            case Tok::AmpAssign: op = Op::BitAnd; break;
            case Tok::PipeAssign: op = Op::BitOr; break;
            case Tok::CaretAssign: op = Op::BitXor; break;
            case Tok::ShlAssign: op = Op::Shl; break;
            case Tok::ShrAssign: op = Op::Shr; break;
            default: return lhs;
        }
        if (!isAssignable(lhs)) failHere("cannot assign to this expression");
        int line = take().line;
        // Recursing here makes assignment group to the right: "%a = %b = 3" is "%a = (%b = 3)".
        Expr* rhs = assignment();
        return prog_.make<AssignExpr>(line, op, lhs, rhs);
    }

    // Both branches are full assignments, so "%c ? %x : %y = 2" assigns to %y inside the last
    // branch. Chained conditionals group to the right.
    Expr* ternary() {
        Expr* c = logicalOr();
        if (!is(Tok::Question)) return c;
        // Taken only once a '?' is seen, so that plain expressions do not use up nesting depth.
        DepthGuard g(*this);
        int line = take().line;
        Expr* a = assignment();
        expect(Tok::Colon);
        Expr* b = assignment();
        return prog_.make<CondExpr>(line, c, a, b);
    }

    // The logical operators are told apart by node kind, Or and And, and their Op stays None; the
    // other binary operators share one kind and differ in Op.
    Expr* logicalOr() {
        Expr* l = logicalAnd();
        while (is(Tok::OrOr)) {
            int line = take().line;
            l = prog_.make<BinaryExpr>(line, EK::Or, Op::None, l, logicalAnd());
        }
        return l;
    }

    Expr* logicalAnd() {
        Expr* l = bitOr();
        while (is(Tok::AndAnd)) {
            int line = take().line;
            l = prog_.make<BinaryExpr>(line, EK::And, Op::None, l, bitOr());
        }
        return l;
    }

    // Shared by the left-associative levels: next parses an operand of the tighter level, and the
    // loop folds operators as they come, so "10 - 4 - 3" becomes "(10 - 4) - 3". A long chain
    // loops here instead of recursing and so does not add to depth_, though the tree gets one
    // level deeper per operator.
    template <class Next>
    Expr* binaryLevel(Next next, std::initializer_list<std::pair<Tok, Op>> ops) {
        Expr* l = (this->*next)();
        for (;;) {
            Op op = Op::None;
            for (auto& [tk, o] : ops)
                if (is(tk)) op = o;
            if (op == Op::None) return l;
            int line = take().line;
            l = prog_.make<BinaryExpr>(line, EK::Binary, op, l, (this->*next)());
        }
    }

    // From here down each level binds tighter than the one before. As in C, "%a & %b == %c" groups
    // as "%a & (%b == %c)".
    Expr* bitOr() { return binaryLevel(&Parser::bitXor, {{Tok::Pipe, Op::BitOr}}); }
    Expr* bitXor() { return binaryLevel(&Parser::bitAnd, {{Tok::Caret, Op::BitXor}}); }
    Expr* bitAnd() { return binaryLevel(&Parser::equality, {{Tok::Amp, Op::BitAnd}}); }
    Expr* equality() {
        return binaryLevel(&Parser::relational, {{Tok::EqEq, Op::Eq},
                                                 {Tok::NotEq, Op::Ne},
                                                 {Tok::StrEq, Op::StrEq},
                                                 {Tok::StrNotEq, Op::StrNe}});
    }
    Expr* relational() {
        return binaryLevel(&Parser::concat, {{Tok::Less, Op::Lt},
                                             {Tok::Greater, Op::Gt},
                                             {Tok::LessEq, Op::Le},
                                             {Tok::GreaterEq, Op::Ge}});
    }
    // Concatenation is looser than shifts and arithmetic but tighter than comparison: "x" @ 1 + 2
    // joins "x" with the sum, and %a @ %b $= "ab" compares the joined text.
    Expr* concat() {
        return binaryLevel(&Parser::shift, {{Tok::At, Op::Cat},
                                            {Tok::KwSpc, Op::CatSpc},
                                            {Tok::KwTab, Op::CatTab},
                                            {Tok::KwNl, Op::CatNl}});
    }
    Expr* shift() { return binaryLevel(&Parser::additive, {{Tok::Shl, Op::Shl}, {Tok::Shr, Op::Shr}}); }
    Expr* additive() { return binaryLevel(&Parser::multiplicative, {{Tok::Plus, Op::Add}, {Tok::Minus, Op::Sub}}); }
    Expr* multiplicative() {
        return binaryLevel(&Parser::unary, {{Tok::Star, Op::Mul}, {Tok::Slash, Op::Div}, {Tok::Percent, Op::Mod}});
    }

    // Prefix operators bind looser than postfix ones, so "-%a.size" negates the field.
    Expr* unary() {
        DepthGuard g(*this);
        int line = cur().line;
        switch (cur().kind) {
            case Tok::Bang: take(); return prog_.make<UnaryExpr>(line, Op::Not, unary());
            case Tok::Minus: take(); return prog_.make<UnaryExpr>(line, Op::Neg, unary());
            case Tok::Tilde: take(); return prog_.make<UnaryExpr>(line, Op::BitNot, unary());
            case Tok::PlusPlus:
            case Tok::MinusMinus: {
                bool inc = take().kind == Tok::PlusPlus;
                Expr* t = unary();
                // Uses the saved line because the operand has been consumed by now and cur() may
                // be on a later line.
                if (!isAssignable(t)) throw Fail{line, "cannot increment this expression"};
                return prog_.make<IncDecExpr>(line, inc, true, t);
            }
            default: return postfix();
        }
    }

    // Needs at least one index, since an empty "[]" fails in expression(); argList() does accept
    // an empty list.
    std::vector<Expr*> indexList() {
        std::vector<Expr*> idx;
        expect(Tok::LBracket);
        do idx.push_back(expression());
        while (accept(Tok::Comma));
        expect(Tok::RBracket);
        return idx;
    }

    std::vector<Expr*> argList() {
        std::vector<Expr*> args;
        expect(Tok::LParen);
        if (!is(Tok::RParen)) {
            do args.push_back(expression());
            while (accept(Tok::Comma));
        }
        expect(Tok::RParen);
        return args;
    }

    // Each turn wraps what has been built so far, so "a.b().c[1]" becomes field c of the result of
    // method b called on a.
    Expr* postfix() {
        Expr* e = primary();
        for (;;) {
            int line = cur().line;
            if (accept(Tok::Dot)) {
                // Keywords are allowed after the dot, where only a name can stand.
                Name n = nameToken();
                if (is(Tok::LParen)) {
                    auto* m = prog_.make<MethodExpr>(line);
                    m->object = e;
                    m->method = n;
                    m->args = argList();
                    e = m;
                } else {
                    auto* f = prog_.make<FieldExpr>(line);
                    f->object = e;
                    f->field = n;
                    if (is(Tok::LBracket)) f->index = indexList();
                    e = f;
                }
            } else if (is(Tok::PlusPlus) || is(Tok::MinusMinus)) {
                // Leaves the "++" in place for the caller, which then rejects it as unexpected.
                // "%a++ ++" ends up here as well, since the result of the first increment is not
                // assignable.
                if (!isAssignable(e)) return e;
                bool inc = take().kind == Tok::PlusPlus;
                e = prog_.make<IncDecExpr>(line, inc, false, e);
            } else {
                return e;
            }
        }
    }

    Expr* constant(int line, Value v) {
        auto* c = prog_.make<ConstExpr>(line);
        c->value = std::move(v);
        return c;
    }

    Expr* primary() {
        int line = cur().line;
        switch (cur().kind) {
            case Tok::Number: {
                Token t = take();
                return constant(line, Value(t.number));
            }
            case Tok::String: return constant(line, Value(take().text));
            case Tok::KwTrue: take(); return constant(line, Value(1));
            case Tok::KwFalse: take(); return constant(line, Value(0));
            case Tok::LocalVar:
            case Tok::GlobalVar: {
                Token t = take();
                auto* v = prog_.make<VarExpr>(line, t.kind == Tok::LocalVar ? EK::Local : EK::Global);
                v->name = intern(t.text);
                // An indexed variable, local or global, gets no slot, because its full name
                // depends on index values known only at run time.
                if (is(Tok::LBracket)) {
                    v->index = indexList();
                } else if (v->kind == EK::Local) {
                    // The first mention in the scope, even a read, reserves the next slot; later
                    // mentions find the same one.
                    v->slot = scope_->slotOf(v->name);
                    if (v->slot < 0) {
                        v->slot = static_cast<int>(scope_->slots.size());
                        scope_->slots.push_back(v->name);
                    }
                }
                return v;
            }
            case Tok::LParen: {
                take();
                Expr* e = expression();
                expect(Tok::RParen);
                return e;
            }
            case Tok::KwNew:
            case Tok::KwDatablock: return newExpr();
            case Tok::Ident: {
                Token t = take();
                if (is(Tok::LParen)) {
                    auto* c = prog_.make<CallExpr>(line);
                    c->fn = intern(t.text);
                    c->args = argList();
                    return c;
                }
                if (accept(Tok::ColonColon)) {
                    auto* c = prog_.make<CallExpr>(line);
                    Name fn = nameToken();
                    // Parent is matched without regard to case and sets a flag in place of ns, so
                    // a namespace of that name cannot be called through this syntax.
                    if (iequals(t.text, "Parent")) c->parent = true;
                    else c->ns = intern(t.text);
                    c->fn = fn;
                    if (!is(Tok::LParen)) unexpected();
                    c->args = argList();
                    return c;
                }
                // A bare word is a string constant holding its own spelling, which is how
                // "Foo.bar()" names its object without quotes.
                return constant(line, Value(t.text));
            }
            default: unexpected();
        }
    }

    NewExpr* newExpr() {
        DepthGuard g(*this);
        auto* n = prog_.make<NewExpr>(cur().line);
        n->datablock = take().kind == Tok::KwDatablock;
        if (is(Tok::LParen)) {
            take();
            n->className = expression();
            expect(Tok::RParen);
        } else {
            int line = cur().line;
            n->className = constant(line, Value(std::string(nameToken())));
        }
        expect(Tok::LParen);
        if (!is(Tok::RParen) && !is(Tok::Colon)) n->objName = ternary();
        if (accept(Tok::Colon)) n->copyFrom = ternary();
        expect(Tok::RParen);
        if (accept(Tok::LBrace)) {
            while (!accept(Tok::RBrace)) {
                // `datablock = X;` is the field that gives an object its datablock.
                if (is(Tok::KwNew) || (is(Tok::KwDatablock) && ahead(1).kind != Tok::Assign &&
                                       ahead(1).kind != Tok::LBracket)) {
                    n->children.push_back(newExpr());
                    expect(Tok::Semi);
                    continue;
                }
                FieldInit f;
                f.line = cur().line;
                f.field = nameToken();
                if (is(Tok::LBracket)) f.index = indexList();
                expect(Tok::Assign);
                f.value = expression();
                expect(Tok::Semi);
                n->fields.push_back(std::move(f));
            }
        }
        return n;
    }
};

}  // namespace

// Returns nullptr on failure, with err filled in; on success err is left untouched. The Program
// sits on the heap, so the pointers to it stored in its functions stay valid when the returned
// pointer is moved.
std::unique_ptr<Program> parse(std::string_view src, std::string_view file, ParseError& err) {
    auto prog = std::make_unique<Program>();
    prog->file.assign(file);
    try {
        Parser p(lex(src), *prog);
        p.program();
    } catch (const Fail& f) {
        err.line = f.line;
        err.message = f.message;
        return nullptr;
    }
    return prog;
}

}  // namespace grix::ts
