// Expressions: variables, fields, assignment and the operators.
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interp_impl.h"

namespace grix::ts {

// ------------------------------------------------------------------ variables

Name Interp::buildName(Name base, const std::vector<Expr*>& index) {
    // Index values are evaluated left to right and joined with '_', with none between base and
    // first index: base `x` with indexes 3 and 4 gives `x3_4`. Each index expression runs again on
    // every call, so a caller that needs the name twice has to keep it.
    if (index.empty()) return base;
    std::string s(base);
    for (size_t i = 0; i < index.size(); ++i) {
        if (i) s.push_back('_');
        s += evalExpr(index[i]).str();
    }
    // Names are interned for good, so an over-long one must not get that far.
    if (s.size() > maxString_) {
        // Evaluating the indexes may have moved line_ to another line, so it is set back before
        // the report. The call is made for its error line and for stopping the script; base,
        // already interned, is returned only so that the callers have a name to unwind with.
        line_ = index[0]->line;
        fitsStringLimit(s.size(), "an array name");
        return base;
    }
    // Equal texts intern to one Name, so `x[3,4]` and a plain `x3_4` are the same variable.
    return intern(s);
}

// Finds a local in the frame's fixed slots or, for an indexed name that has no slot, in the
// frame's dynamic map. With create false, a missing local gives nullptr and nothing is allocated.
Value* Interp::localRef(VarExpr* v, bool create) {
    Frame* f = frame_;
    if (v->slot >= 0 && v->index.empty()) return &f->slots[v->slot];
    Name n = buildName(v->name, v->index);
    // An indexed name can spell out one that has a slot: if `%x1` has one, `%x[1]` must land in it
    // too. The slots are therefore asked before the dynamic map.
    int slot = f->scope->slotOf(n);
    if (slot >= 0) return &f->slots[slot];
    if (!f->dyn) {
        if (!create) return nullptr;
        f->dyn = new std::unordered_map<Name, Value>;
    }
    if (!create) {
        auto it = f->dyn->find(n);
        return it == f->dyn->end() ? nullptr : &it->second;
    }
    // Inserts an empty Value when the name is new.
    return &(*f->dyn)[n];
}

// Reading a missing local yields an empty Value and leaves the frame as it was. Reading a missing
// global goes through variable(), which creates an unset entry.
Value Interp::getVar(VarExpr* v) {
    if (v->kind == EK::Local) {
        Value* p = localRef(v, false);
        return p ? *p : Value();
    }
    if (v->index.empty()) {
        // An unindexed global always means the same Variable, and Variables are never freed, so
        // the node keeps the pointer after the first lookup. An indexed name can differ at each
        // evaluation and is looked up afresh.
        if (!v->cached) v->cached = variable(v->name);
        return readVar(*v->cached);
    }
    return readVar(*variable(buildName(v->name, v->index)));
}

void Interp::setVar(VarExpr* v, const Value& val) {
    if (v->kind == EK::Local) {
        *localRef(v, true) = val;
        return;
    }
    if (v->index.empty()) {
        if (!v->cached) v->cached = variable(v->name);
        writeVar(*v->cached, val);
        return;
    }
    writeVar(*variable(buildName(v->name, v->index)), val);
}

Value Interp::getField(FieldExpr* f) {
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    // The index runs even when no object was found, so its side effects do not depend on the
    // object.
    Name n = buildName(f->field, f->index);
    return o ? objects_->getField(o, n) : Value();
}

void Interp::setField(FieldExpr* f, const Value& val) {
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    Name n = buildName(f->field, f->index);
    if (!o) {
        // The object and index expressions may have moved line_, so the statement's own line is
        // restored for the message. A missing object is reported but does not stop the script.
        line_ = f->line;
        runtimeError("Unable to find object: '" + objV.str() + "' attempting to set field '" + n + "'.");
        return;
    }
    objects_->setField(o, n, val);
}

// The pointer stays valid while other expressions run, even if they create globals, because the
// dictionary holds each Variable through its own allocation.
Variable* Interp::globalRef(VarExpr* v) {
    if (!v->index.empty()) return variable(buildName(v->name, v->index));
    if (!v->cached) v->cached = variable(v->name);
    return v->cached;
}

// Reading and then writing a target would build its name (or evaluate its
// object) twice; compound assignment and ++/-- resolve it once, read it, and
// only then run the right side, so that evaluation goes left to right.
Value Interp::assign(AssignExpr* a) {
    // Plain assignment evaluates the value first and the target's object and indexes after it, the
    // reverse of the compound form. With %i at 1, `$a[%i++] = %i` stores 1, while `$a[%i++] += %i`
    // picks the same element but adds 2.
    if (a->op == Op::None) {
        Value v = evalExpr(a->value);
        if (a->target->kind == EK::Field) setField(static_cast<FieldExpr*>(a->target), v);
        else setVar(static_cast<VarExpr*>(a->target), v);
        return v;
    }
    if (a->target->kind == EK::Local) {
        // The slot stays put while the right side runs (a dynamic local lives
        // in a node-based map).
        Value* p = localRef(static_cast<VarExpr*>(a->target), true);
        // A copy, because the right side may change this very variable. With %i at 1, `%i += %i++`
        // keeps 1 here, the right side yields 1 and leaves 2 in the slot, and the sum 2 then
        // overwrites it.
        Value cur = *p;
        Value rhs = evalExpr(a->value);
        *p = binary(a->op, cur, rhs, a->line);
        return *p;
    }
    if (a->target->kind == EK::Global) {
        Variable* var = globalRef(static_cast<VarExpr*>(a->target));
        Value cur = readVar(*var);
        Value v = binary(a->op, cur, evalExpr(a->value), a->line);
        writeVar(*var, v);
        return v;
    }
    auto* f = static_cast<FieldExpr*>(a->target);
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    Name n = buildName(f->field, f->index);
    // Without an object the field counts as empty; the right side still runs and the result is
    // still returned, but nothing is stored.
    Value cur = o ? objects_->getField(o, n) : Value();
    Value v = binary(a->op, cur, evalExpr(a->value), a->line);
    if (o) objects_->setField(o, n, v);
    return v;
}

// The old value is taken as a number, so the postfix form returns that number and not the
// variable's former text. From 5, `%i++` stores 6 and yields 5, while `++%i` stores 6 and yields
// 6.
Value Interp::incdec(IncDecExpr* a) {
    double delta = a->increment ? 1 : -1;
    if (a->target->kind == EK::Local) {
        Value* p = localRef(static_cast<VarExpr*>(a->target), true);
        double old = p->num();
        *p = Value(old + delta);
        return a->prefix ? Value(old + delta) : Value(old);
    }
    if (a->target->kind == EK::Global) {
        Variable* var = globalRef(static_cast<VarExpr*>(a->target));
        double old = readVar(*var).num();
        writeVar(*var, Value(old + delta));
        // The prefix result is the computed sum, not a read back from storage. A variable bound to
        // a native bool that holds true yields 2 here, though reading it afterwards gives 1.
        return a->prefix ? Value(old + delta) : Value(old);
    }
    auto* f = static_cast<FieldExpr*>(a->target);
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    Name n = buildName(f->field, f->index);
    double old = o ? objects_->getField(o, n).num() : 0;
    if (o) objects_->setField(o, n, Value(old + delta));
    return a->prefix ? Value(old + delta) : Value(old);
}

// ------------------------------------------------------------------ expressions

Value Interp::binary(Op op, const Value& a, const Value& b, int line) {
    // Arithmetic and numeric comparison work on doubles; modulo, the bit operators and shifts
    // first reduce both operands to 32-bit integers.
    switch (op) {
        case Op::Add: return Value(a.num() + b.num());
        case Op::Sub: return Value(a.num() - b.num());
        case Op::Mul: return Value(a.num() * b.num());
        case Op::Div: {
            double d = b.num();
            // Division by zero yields 0 instead of infinity or NaN.
            return Value(d == 0 ? 0.0 : a.num() / d);
        }
        case Op::Mod: {
            int32_t x = toInt32(a.num()), y = toInt32(b.num());
            // Both cases are undefined for C++ integer `%` and can trap, so they yield 0.
            // Otherwise the result takes the sign of the left operand: -7 % 3 is -1.
            if (y == 0 || (x == INT32_MIN && y == -1)) return Value(0);
            return Value(static_cast<double>(x % y));
        }
        case Op::BitAnd: return Value(static_cast<double>(toInt32(a.num()) & toInt32(b.num())));
        case Op::BitOr: return Value(static_cast<double>(toInt32(a.num()) | toInt32(b.num())));
        case Op::BitXor: return Value(static_cast<double>(toInt32(a.num()) ^ toInt32(b.num())));
        case Op::Shl: {
            // The shift is done unsigned so that bits can leave at the top without signed
            // overflow. The count is masked to 0..31, since a wider shift is undefined: 1 << 33
            // shifts by 1 and gives 2.
            uint32_t x = static_cast<uint32_t>(toInt32(a.num()));
            return Value(static_cast<double>(static_cast<int32_t>(x << (toInt32(b.num()) & 31))));
        }
        // Shifts the signed value, so the sign is kept: -8 >> 1 is -4.
        case Op::Shr: return Value(static_cast<double>(toInt32(a.num()) >> (toInt32(b.num()) & 31)));
        case Op::Eq: return Value(a.num() == b.num());
        case Op::Ne: return Value(a.num() != b.num());
        case Op::Lt: return Value(a.num() < b.num());
        case Op::Gt: return Value(a.num() > b.num());
        case Op::Le: return Value(a.num() <= b.num());
        case Op::Ge: return Value(a.num() >= b.num());
        case Op::StrEq: return Value(iequals(a.str(), b.str()));
        case Op::StrNe: return Value(!iequals(a.str(), b.str()));
        case Op::Cat:
        case Op::CatSpc:
        case Op::CatTab:
        case Op::CatNl: {
            const std::string& x = a.str();
            const std::string& y = b.str();
            // The comparison adds 1 for the separator of every form but plain Cat: two 5-byte
            // texts joined by a space need 11 bytes. It is checked before the result is allocated.
            if (x.size() + y.size() + (op != Op::Cat) > maxString_) {
                line_ = line;
                fitsStringLimit(x.size() + y.size() + (op != Op::Cat), "a concatenation");
                return Value();
            }
            std::string r;
            r.reserve(x.size() + y.size() + 1);
            r += x;
            if (op == Op::CatSpc) r.push_back(' ');
            else if (op == Op::CatTab) r.push_back('\t');
            else if (op == Op::CatNl) r.push_back('\n');
            r += y;
            return Value(std::move(r));
        }
        default: return Value();
    }
}

// `out` has to belong to this one evaluation: an argument may itself be a call that evaluates its
// own arguments while the loop is still filling the vector.
void Interp::evalArgs(const std::vector<Expr*>& args, std::vector<Value>& out) {
    out.clear();
    out.reserve(args.size());
    for (Expr* e : args) out.push_back(evalExpr(e));
}

Value Interp::evalExpr(Expr* e) {
    // A long chain such as 1+1+...+1 nests as deep as it is long; the
    // limit keeps that (and such chains in deep recursion) off the stack's end.
    struct Nest {
        // The reference lets the destructor undo the increment on every way out, the limit's early
        // return included.
        int& d;
        ~Nest() { --d; }
    } nest{++exprDepth_};
    if (exprDepth_ > kMaxExprDepth) {
        // Once the script is stopping, the enclosing expressions still unwind through here; the
        // test keeps them from printing further error lines.
        if (!aborting_)
            runtimeError("Expression nesting limit of " + std::to_string(kMaxExprDepth) +
                         " reached; the script is stopped.");
        stopScript();
        return Value();
    }
    switch (e->kind) {
        case EK::Const: return static_cast<ConstExpr*>(e)->value;
        case EK::Local: {
            auto* v = static_cast<VarExpr*>(e);
            // The commonest local needs neither a built name nor a map, so it skips getVar and
            // localRef.
            if (v->slot >= 0 && v->index.empty()) return frame_->slots[v->slot];
            return getVar(v);
        }
        case EK::Global: return getVar(static_cast<VarExpr*>(e));
        case EK::Field: return getField(static_cast<FieldExpr*>(e));
        case EK::Unary: {
            auto* u = static_cast<UnaryExpr*>(e);
            Value v = evalExpr(u->operand);
            switch (u->op) {
                case Op::Neg: return Value(-v.num());
                case Op::Not: return Value(!v.truth());
                case Op::BitNot: return Value(static_cast<double>(~toInt32(v.num())));
                default: return Value();
            }
        }
        case EK::Binary: {
            auto* b = static_cast<BinaryExpr*>(e);
            // Constants and locals are read in place: comparisons and arithmetic on
            // them need no copy. A local on the left is read in place only when the
            // right side cannot change it, so that `%i @ %i++` reads left to right.
            auto inPlace = [this](Expr* x) -> const Value* {
                if (x->kind == EK::Const) return &static_cast<ConstExpr*>(x)->value;
                if (x->kind != EK::Local) return nullptr;
                auto* v = static_cast<VarExpr*>(x);
                return v->slot >= 0 && v->index.empty() ? &frame_->slots[v->slot] : nullptr;
            };
            Value lt, rt;
            const Value* r = inPlace(b->rhs);
            const Value* l = r ? inPlace(b->lhs) : nullptr;
            // The left side runs before `r` is read, even when `r` already points at a slot. With
            // %i at 1, `%i++ + %i` takes 1 on the left, then finds 2 through the pointer, giving
            // 3.
            if (!l) lt = evalExpr(b->lhs), l = &lt;
            if (!r) rt = evalExpr(b->rhs), r = &rt;
            return binary(b->op, *l, *r, b->line);
        }
        case EK::And: {
            auto* b = static_cast<BinaryExpr*>(e);
            // The right side runs only if the left is true, and the result is a truth value, not
            // one of the operands.
            return Value(evalExpr(b->lhs).truth() && evalExpr(b->rhs).truth());
        }
        case EK::Or: {
            auto* b = static_cast<BinaryExpr*>(e);
            return Value(evalExpr(b->lhs).truth() || evalExpr(b->rhs).truth());
        }
        case EK::Cond: {
            auto* c = static_cast<CondExpr*>(e);
            return evalExpr(c->cond).truth() ? evalExpr(c->then) : evalExpr(c->otherwise);
        }
        case EK::Assign: return assign(static_cast<AssignExpr*>(e));
        case EK::IncDec: return incdec(static_cast<IncDecExpr*>(e));
        case EK::Call: return doCall(static_cast<CallExpr*>(e));
        case EK::Method: return doMethod(static_cast<MethodExpr*>(e));
        case EK::New: return doNew(static_cast<NewExpr*>(e), nullptr);
    }
    return Value();
}
}  // namespace grix::ts
