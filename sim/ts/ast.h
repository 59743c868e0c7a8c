// Syntax tree of a TS text. Nodes live in the Program that parsed them; a
// Program stays alive as long as a function defined in it is reachable.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "strtab.h"
#include "value.h"

namespace grix::ts {

struct Variable;

struct Node {
    int line = 0;
    virtual ~Node() = default;
};

enum class EK : uint8_t {
    Const,     // number or string literal, or a bare identifier
    Local,     // %name, maybe with index
    Global,    // $name, maybe with index
    Field,     // obj.field
    Unary,
    Binary,
    And,
    Or,
    Cond,
    Assign,    // plain or compound
    IncDec,
    Call,      // name(...) or Ns::name(...) or Parent::name(...)
    Method,    // obj.name(...)
    New,
};

enum class Op : uint8_t {
    None, Add, Sub, Mul, Div, Mod, BitAnd, BitOr, BitXor, Shl, Shr,
    Eq, Ne, StrEq, StrNe, Lt, Gt, Le, Ge,
    Cat, CatSpc, CatTab, CatNl,
    Neg, Not, BitNot,
};

struct Expr : Node {
    EK kind;
    explicit Expr(EK k) : kind(k) {}
};

struct ConstExpr : Expr {
    Value value;
    ConstExpr() : Expr(EK::Const) {}
};

// %name / $name, with optional [a, b] suffix that builds the name.
struct VarExpr : Expr {
    Name name = nullptr;      // base name, interned
    int slot = -1;            // local slot when unindexed
    std::vector<Expr*> index;
    Variable* cached = nullptr;  // global entry, resolved on first use
    explicit VarExpr(EK k) : Expr(k) {}
};

struct FieldExpr : Expr {
    Expr* object = nullptr;
    Name field = nullptr;
    std::vector<Expr*> index;
    FieldExpr() : Expr(EK::Field) {}
};

struct UnaryExpr : Expr {
    Op op;
    Expr* operand;
    UnaryExpr(Op o, Expr* e) : Expr(EK::Unary), op(o), operand(e) {}
};

struct BinaryExpr : Expr {
    Op op;
    Expr* lhs;
    Expr* rhs;
    BinaryExpr(EK k, Op o, Expr* l, Expr* r) : Expr(k), op(o), lhs(l), rhs(r) {}
};

struct CondExpr : Expr {
    Expr* cond;
    Expr* then;
    Expr* otherwise;
    CondExpr(Expr* c, Expr* t, Expr* o) : Expr(EK::Cond), cond(c), then(t), otherwise(o) {}
};

// target is a VarExpr or FieldExpr; op None for plain "=".
struct AssignExpr : Expr {
    Op op;
    Expr* target;
    Expr* value;
    AssignExpr(Op o, Expr* t, Expr* v) : Expr(EK::Assign), op(o), target(t), value(v) {}
};

struct IncDecExpr : Expr {
    bool increment;
    bool prefix;
    Expr* target;
    IncDecExpr(bool inc, bool pre, Expr* t) : Expr(EK::IncDec), increment(inc), prefix(pre), target(t) {}
};

struct CallExpr : Expr {
    Name ns = nullptr;  // nullptr: global function
    Name fn = nullptr;
    bool parent = false;  // Parent::fn(...)
    std::vector<Expr*> args;
    CallExpr() : Expr(EK::Call) {}
};

struct MethodExpr : Expr {
    Expr* object = nullptr;
    Name method = nullptr;
    std::vector<Expr*> args;
    MethodExpr() : Expr(EK::Method) {}
};

struct FieldInit {
    Name field = nullptr;
    std::vector<Expr*> index;
    Expr* value = nullptr;
    int line = 0;
};

struct NewExpr : Expr {
    bool datablock = false;
    Expr* className = nullptr;
    Expr* objName = nullptr;   // may be null
    Expr* copyFrom = nullptr;  // may be null
    std::vector<FieldInit> fields;
    std::vector<NewExpr*> children;
    NewExpr() : Expr(EK::New) {}
};

enum class SK : uint8_t { Expr, Block, If, While, DoWhile, For, Break, Continue, Return, Switch, Function, Package };

struct Stmt : Node {
    SK kind;
    explicit Stmt(SK k) : kind(k) {}
};

struct ExprStmt : Stmt {
    Expr* expr;
    explicit ExprStmt(Expr* e) : Stmt(SK::Expr), expr(e) {}
};

struct BlockStmt : Stmt {
    std::vector<Stmt*> body;
    BlockStmt() : Stmt(SK::Block) {}
};

struct IfStmt : Stmt {
    Expr* cond = nullptr;
    Stmt* then = nullptr;
    Stmt* otherwise = nullptr;
    IfStmt() : Stmt(SK::If) {}
};

struct LoopStmt : Stmt {
    Expr* init = nullptr;  // for only
    Expr* cond = nullptr;
    Expr* step = nullptr;  // for only
    Stmt* body = nullptr;
    explicit LoopStmt(SK k) : Stmt(k) {}
};

struct ReturnStmt : Stmt {
    Expr* value = nullptr;
    ReturnStmt() : Stmt(SK::Return) {}
};

struct SwitchCase {
    std::vector<Expr*> values;  // empty: default
    std::vector<Stmt*> body;
};

struct SwitchStmt : Stmt {
    bool strings = false;
    Expr* subject = nullptr;
    std::vector<SwitchCase> cases;
    SwitchStmt() : Stmt(SK::Switch) {}
};

// Local variables of one function body or one top-level text.
struct Scope {
    std::vector<Name> slots;  // interned names; parameters come first
    int slotOf(Name n) const {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == n) return static_cast<int>(i);
        return -1;
    }
};

struct Program;

struct FunctionStmt : Stmt {
    Name ns = nullptr;
    Name name = nullptr;
    int paramCount = 0;
    Scope scope;
    std::vector<Stmt*> body;
    Program* program = nullptr;
    FunctionStmt() : Stmt(SK::Function) {}
};

struct PackageStmt : Stmt {
    Name name = nullptr;
    std::vector<FunctionStmt*> functions;
    PackageStmt() : Stmt(SK::Package) {}
};

struct Program {
    std::string file;  // "eval" or the path
    std::vector<Stmt*> body;
    Scope scope;       // top-level locals
    std::vector<std::unique_ptr<Node>> nodes;

    template <class T, class... A>
    T* make(int line, A&&... a) {
        auto n = std::make_unique<T>(std::forward<A>(a)...);
        n->line = line;
        T* p = n.get();
        nodes.push_back(std::move(n));
        return p;
    }
};

}  // namespace grix::ts
