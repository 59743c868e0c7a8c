// Statements, and the step and call depth limits they enforce.
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interp_impl.h"

namespace grix::ts {

// Anything but Normal skips the rest of the block and is handed up to the loop, switch or call
// that deals with it.
Interp::Flow Interp::execBlock(const std::vector<Stmt*>& body) {
    for (Stmt* s : body) {
        Flow f = exec(s);
        if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
}

Value Interp::callDepthReached(std::string_view where) {
    runtimeError("Call depth limit of " + std::to_string(kMaxCallDepth) + " reached in " + std::string(where) +
                 "; the script is stopped.");
    stopScript();
    return Value();
}

// Both settings go together: the spent budget makes exec() leave at its next statement, and
// aborting_ tells it that the error was already reported. The outermost EntryGuard clears the
// flag, and the next one refills the budget.
void Interp::stopScript() {
    aborting_ = true;
    stepsLeft_ = -1;
}

bool Interp::chargeSteps(uint64_t steps) {
    if (aborting_) return false;
    // The sign is tested before the cast, since a negative rest would turn into a huge unsigned
    // one. With 5 steps left, a charge of 5 passes and leaves 0; a charge of 6 stops the script.
    if (stepsLeft_ >= 0 && steps <= static_cast<uint64_t>(stepsLeft_)) {
        stepsLeft_ -= static_cast<int64_t>(steps);
        return true;
    }
    reportStepLimit();
    return false;
}

void Interp::reportStepLimit() {
    runtimeError("Step limit of " + std::to_string(stepLimit_) + " reached; the script is stopped.");
    stopScript();
}

Interp::Flow Interp::stepLimitReached(const Stmt* s) {
    // Nothing of this statement has run yet, so line_ may still name an earlier one.
    line_ = s->line;
    reportStepLimit();
    return Flow::Return;
}

Interp::Flow Interp::exec(Stmt* s) {
    // A stopped script has an empty budget too, so this one decrement is all
    // that a statement pays for both; no run reaches the count of "unlimited".
    if (--stepsLeft_ < 0) return aborting_ ? Flow::Return : stepLimitReached(s);
    switch (s->kind) {
        case SK::Expr: evalExpr(static_cast<ExprStmt*>(s)->expr); return Flow::Normal;
        case SK::Block: return execBlock(static_cast<BlockStmt*>(s)->body);
        case SK::If: {
            auto* i = static_cast<IfStmt*>(s);
            if (evalExpr(i->cond).truth()) return exec(i->then);
            if (i->otherwise) return exec(i->otherwise);
            return Flow::Normal;
        }
        case SK::While:
        case SK::DoWhile:
        case SK::For: {
            auto* l = static_cast<LoopStmt*>(s);
            if (l->init) evalExpr(l->init);
            // Do-while skips the condition on its first turn only.
            bool first = s->kind == SK::DoWhile;
            for (;;) {
                // Catches a stop raised by the init, condition or step expression, before the
                // condition is evaluated again.
                if (aborting_) return Flow::Return;
                if (!first && l->cond && !evalExpr(l->cond).truth()) break;
                first = false;
                // Continue needs no test of its own: like Normal it falls through to the step
                // expression.
                Flow f = exec(l->body);
                if (f == Flow::Break) break;
                if (f == Flow::Return) return f;
                if (l->step) evalExpr(l->step);
            }
            return Flow::Normal;
        }
        case SK::Break: return Flow::Break;
        case SK::Continue: return Flow::Continue;
        case SK::Return: {
            auto* r = static_cast<ReturnStmt*>(s);
            // The value waits in the frame while Flow::Return unwinds the blocks; runProgram()
            // takes it from there for top-level code.
            frame_->ret = r->value ? evalExpr(r->value) : Value();
            return Flow::Return;
        }
        case SK::Switch: {
            auto* sw = static_cast<SwitchStmt*>(s);
            Value subject = evalExpr(sw->subject);
            const SwitchCase* chosen = nullptr;
            const SwitchCase* fallback = nullptr;
            for (const SwitchCase& c : sw->cases) {
                // A case without values is the default. It is only remembered here, so cases
                // written after it are still tried first.
                if (c.values.empty()) {
                    fallback = &c;
                    continue;
                }
                for (Expr* e : c.values) {
                    // Case values are expressions, evaluated in order until one matches; those
                    // after the match do not run.
                    Value v = evalExpr(e);
                    if (sw->strings ? iequals(subject.str(), v.str()) : subject.num() == v.num()) {
                        chosen = &c;
                        break;
                    }
                }
                if (chosen) break;
            }
            if (!chosen) chosen = fallback;
            Flow f = chosen ? execBlock(chosen->body) : Flow::Normal;
            return f == Flow::Break ? Flow::Normal : f;  // break ends the case; continue goes to the loop
        }
        case SK::Function: defineFunction(static_cast<FunctionStmt*>(s), nullptr); return Flow::Normal;
        case SK::Package: {
            auto* p = static_cast<PackageStmt*>(s);
            // A package may be declared in several statements, whose functions all go into one
            // Package. It is heap-allocated, so the pointer passed on stays valid when the map
            // grows.
            auto& slot = packages_[p->name];
            if (!slot) {
                slot = std::make_unique<Package>();
                slot->name = p->name;
            }
            for (FunctionStmt* f : p->functions) defineFunction(f, slot.get());
            return Flow::Normal;
        }
    }
    return Flow::Normal;
}
}  // namespace grix::ts
