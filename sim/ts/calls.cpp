// Calls of functions and methods, their arguments and frames, and `new`.
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "interp_impl.h"

namespace grix::ts {

namespace {
// Scripts with up to this many locals, parameters included, keep them in callScript's own stack
// frame; a ninth moves them all to the heap.
constexpr int kInlineSlots = 8;
}  // namespace

// Evaluates the arguments from left to right before it looks the function up, so they take effect
// even when the name turns out to be unknown.
Value Interp::doCall(CallExpr* c) {
    if (aborting_) return Value();
    ArgBuf buf(c->args.size());
    Value* argv = buf.data();
    for (size_t i = 0; i < c->args.size(); ++i) argv[i] = evalExpr(c->args[i]);
    // An argument that hit a limit stopped the script: the call is not made.
    if (aborting_) return Value();
    int argc = static_cast<int>(c->args.size());
    // Set after the arguments, whose evaluation may have moved line_, so that errors below name
    // the line of this call.
    line_ = c->line;
    FuncEntry* e = nullptr;
    std::string shown;
    if (c->parent) {
        FuncEntry* cur = frame_ ? frame_->entry : nullptr;
        // Parent:: works only from inside a function of the same name, since the search starts at
        // the entry of the running frame.
        if (cur && cur->name == c->fn) e = parentOf(cur, argv, argc);
        if (!e) {
            runtimeError(std::string("Parent::") + c->fn + ": no parent function.");
            return Value();
        }
    } else {
        Namespace* ns = c->ns ? findNamespace(c->ns) : global_;
        e = ns ? lookupChain(ns, c->fn) : nullptr;
        if (!e) {
            runtimeError(std::string("Unknown command ") + (c->ns ? std::string(c->ns) + "::" : "") + c->fn + ".");
            return Value();
        }
    }
    SimObject* self = nullptr;
    // An engine method called as Ns::name(...) takes its object from the first argument. The
    // native code receives self directly, so the object must exist and have the namespace where
    // the entry was found, which may be an ancestor of the one written. Script functions get no
    // such check.
    if (e->rec.kind == sim::kEntryEngine && e->ns != global_) {
        self = argc > 0 ? findObject(argv[0]) : nullptr;
        if (!self) {
            runtimeError(std::string(e->ns->name) + "::" + c->fn + ": object not found.");
            return Value();
        }
        if (!hasNamespace(self, e->ns)) {
            runtimeError(std::string(e->ns->name) + "::" + c->fn + ": object " + std::to_string(objects_->id(self)) +
                         " (" + objects_->className(self) + ") is not a " + e->ns->name + ".");
            return Value();
        }
    }
    return callEntry(e, self, argv, argc, c->fn);
}

Value Interp::doMethod(MethodExpr* m) {
    if (aborting_) return Value();
    Value objV = evalExpr(m->object);
    // One slot more than the written arguments: slot 0 is for the object, so obj.f(1, 2) passes
    // three values.
    ArgBuf buf(m->args.size() + 1);
    Value* argv = buf.data();
    for (size_t i = 0; i < m->args.size(); ++i) argv[i + 1] = evalExpr(m->args[i]);
    if (aborting_) return Value();
    line_ = m->line;
    // Looked up only after the arguments have run, because one of them may have deleted or created
    // the object.
    SimObject* o = findObject(objV);
    if (!o) {
        runtimeError("Unable to find object: '" + objV.str() + "' attempting to call function '" + m->method + "'.");
        return Value();
    }
    // The callee gets the numeric id, whatever form the object expression had.
    argv[0] = Value(static_cast<double>(objects_->id(o)));
    FuncEntry* e = findMethod(o, m->method);
    if (!e) {
        runtimeError(std::string("Unknown command ") + m->method + " on object " + std::to_string(objects_->id(o)) +
                     " (" + objects_->className(o) + ").");
        return Value();
    }
    return callEntry(e, o, argv, static_cast<int>(m->args.size() + 1), m->method);
}

// Finds what Parent:: means for e in two stages: first the older definitions in e's own namespace,
// then the namespaces behind it. Null means there is no parent.
FuncEntry* Interp::parentOf(FuncEntry* e, const Value* argv, int argc) {
    Namespace* ns = e->ns;
    auto it = ns->funcs.find(e->name);
    if (it != ns->funcs.end()) {
        Namespace::Slot& s = it->second;
        if (e->pkg) {
            auto pos = std::find(active_.begin(), active_.end(), e->pkg);
            if (pos != active_.end()) {
                // Walks from e's package towards the start of active_, skipping packages that do
                // not define the function. With active_ A, B, C and e from C, it tries B, then A,
                // then the unpackaged base. If e's package is no longer active, only the base is
                // tried.
                while (pos != active_.begin()) {
                    --pos;
                    for (auto& [pkg, def] : s.packaged)
                        if (pkg == *pos) return def;
                }
            }
            if (s.base && s.base != e) return s.base;
        }
    }
    if (ns == global_) return nullptr;
    // Past this namespace: along the object's chain when the first argument
    // is an object that has it, else along the class tree.
    SimObject* obj = argc > 0 ? findObject(argv[0]) : nullptr;
    if (obj) {
        Namespace* chain[kMaxChain];
        int n = objects_->namespaceChain(*this, obj, chain, kMaxChain);
        // Once e's namespace is found in the object's chain, only the links after it count; if
        // none has the function, the class tree is not tried. An object without that namespace
        // falls through to the class tree.
        for (int i = 0; i < n; ++i) {
            if (chain[i] != ns) continue;
            for (int j = i + 1; j < n; ++j)
                if (FuncEntry* p = lookup(chain[j], e->name)) return p;
            return nullptr;
        }
    }
    return ns->parent ? lookupChain(ns->parent, e->name) : nullptr;
}

Value Interp::callEntry(FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName) {
    switch (e->rec.kind) {
        case sim::kEntryScript: return callScript(e, argv, argc);
        case sim::kEntryEngine: {
            const Value* a = argv;
            int n = argc;
            // Leaves the object out of the count, so minArgs and maxArgs cover only what follows
            // it: argc 3 is checked as 2. A negative maxArgs means no upper limit.
            if (self && e->ns != global_) ++a, --n;  // the object is not an argument of an engine method
            if (n < e->minArgs || (e->maxArgs >= 0 && n > e->maxArgs)) {
                runtimeError(std::string(fnName) + ": wrong number of arguments. Usage: " + e->usage);
                return Value();
            }
            ++e->running;
            Value r = e->native(*this, self, Args(a, n));
            // The running count keeps e alive if it is marked dead during its own call. Under
            // recursion the inner return takes it from 2 to 1 and the outer one to 0, which
            // deletes it. After this line e must not be touched, hence fnName below.
            if (--e->running == 0 && e->dead) delete e;
            if (!r.isPureNumber() && !fitsStringLimit(r.str().size(), fnName)) return Value();
            return r;
        }
        default: {
            if (!plugins_) return Value();
            ++e->running;
            Value r = plugins_->call(*this, e, self, argv, argc, fnName);
            if (--e->running == 0 && e->dead) delete e;
            return r;
        }
    }
}

Value Interp::callScript(FuncEntry* e, const Value* argv, int argc) {
    // Checked before depth_, running or frame_ change, so this return has nothing to undo.
    if (depth_ >= kMaxCallDepth) return callDepthReached(e->name);
    FunctionStmt* f = e->fn;
    size_t n = f->scope.slots.size();
    Value inlineSlots[kInlineSlots];
    std::unique_ptr<Value[]> heap;
    Value* slots = inlineSlots;
    if (n > kInlineSlots) {
        heap.reset(new Value[n]);
        slots = heap.get();
    }
    // Parameters occupy the first slots. Surplus arguments get no slot but stay reachable through
    // the frame's argv and argc; missing ones leave their slots as default values.
    int np = std::min(argc, f->paramCount);
    for (int i = 0; i < np; ++i) slots[i] = argv[i];
    Frame fr;
    fr.prev = frame_;
    fr.scope = &f->scope;
    fr.slots = slots;
    fr.entry = e;
    fr.program = &e->program;
    fr.argv = argv;
    fr.argc = argc;
    int savedLine = line_;
    fr.callerLine = line_;
    ++depth_;
    ++e->running;
    frame_ = &fr;
    execBlock(f->body);
    // fr is a local of this call, so frame_ must stop pointing at it before the return.
    frame_ = fr.prev;
    --depth_;
    line_ = savedLine;
    Value r = std::move(fr.ret);
    if (--e->running == 0 && e->dead) delete e;
    return r;
}

// Builds the object in a fixed order: create, copy, name, fields, add, then children. Failure to
// create it gives 0 instead of an id.
Value Interp::doNew(NewExpr* n, SimObject* parentGroup) {
    if (aborting_) return Value();
    std::string cls = evalExpr(n->className).str();
    Value nameV = n->objName ? evalExpr(n->objName) : Value();
    Value copyV = n->copyFrom ? evalExpr(n->copyFrom) : Value();
    if (aborting_) return Value(0);
    line_ = n->line;
    SimObject* o = objects_ ? objects_->create(cls) : nullptr;
    if (!o) {
        runtimeError("Unable to instantiate non-object class " + cls + ".");
        return Value(0);
    }
    if (n->datablock && !objects_->isDatablock(o)) {
        runtimeError(cls + " is not a datablock class.");
        // The object has not been added yet, so it is discarded here and no id is handed out.
        objects_->discard(o);
        return Value(0);
    }
    // Copied before the written fields are set, so those override the copied values. A missing
    // source is reported, but the object is still made.
    if (n->copyFrom) {
        SimObject* src = findObject(copyV);
        if (src) {
            objects_->copyFields(o, src);
        } else {
            runtimeError("Unable to find object to copy from: '" + copyV.str() + "'.");
        }
    }
    if (!nameV.empty()) objects_->setName(o, nameV.str());
    for (const FieldInit& f : n->fields) {
        Name fieldName = buildName(f.field, f.index);
        objects_->setField(o, fieldName, evalExpr(f.value));
    }
    objects_->add(*this, o, parentGroup);
    // Children come after the add, with this object as their group. Their results are ignored, so
    // a child that fails does not undo its parent.
    for (NewExpr* child : n->children) doNew(child, o);
    return Value(static_cast<double>(objects_->id(o)));
}

}  // namespace grix::ts
