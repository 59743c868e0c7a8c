// dumpConsoleClasses() and dumpConsoleFunctions(): the engine's classes and
// functions as console lines that a generator can read back. The record
// format is documented in docs/sim/README.md ("Introspection"); keep the two
// in step.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/simobject.h"
#include "engine/textutil.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;
using ts::Namespace;

bool lessNoCase(std::string_view a, std::string_view b) { return ts::lowerCopy(a) < ts::lowerCopy(b); }

std::string quoted(std::string_view s) { return "\"" + text::expandEscape(s) + "\""; }

// The attributes of one function entry, after its name.
std::string entryAttrs(const FuncEntry* e) {
    switch (e->rec.kind) {
        case kEntryScript:
            return "kind=script params=" + std::to_string(e->fn ? e->fn->paramCount : 0);
        case kEntryEngine:
            return "kind=engine min=" + std::to_string(e->minArgs) + " max=" + std::to_string(e->maxArgs) +
                   " usage=" + quoted(e->usage ? e->usage : "");
        default: {
            static const char* const kReturns[] = {"", "string", "int", "float", "void", "bool"};
            int k = e->rec.kind;
            const char* ret = k >= 1 && k <= 5 ? kReturns[k] : "unknown";
            return std::string("kind=plugin returns=") + ret + " min=" + std::to_string(e->rec.minArgs) +
                   " max=" + std::to_string(e->rec.maxArgs) + " usage=" + quoted(e->rec.usage ? e->rec.usage : "");
        }
    }
}

// Functions that take effect in this namespace alone (packages applied),
// sorted by name.
std::vector<std::pair<std::string, FuncEntry*>> effectiveEntries(Interp& in, Namespace* ns) {
    std::vector<std::pair<std::string, FuncEntry*>> out;
    for (auto& [name, slot] : ns->funcs)
        if (FuncEntry* e = in.lookup(ns, name)) out.emplace_back(name, e);
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return lessNoCase(x.first, y.first); });
    return out;
}

void printMethods(Interp& in, Namespace* ns) {
    if (!ns) return;
    for (auto& [name, e] : effectiveEntries(in, ns)) in.print("  method " + name + " " + entryAttrs(e));
}

// Engine fields come from a throw-away instance that is never registered,
// so it runs no script callbacks and takes no id.
std::vector<std::string> engineFields(ClassRep* c) {
    std::vector<std::string> out;
    if (!c->create) return out;
    std::unique_ptr<SimObject> probe(c->create(c));
    if (!probe) return out;
    probe->engineFieldNames(out);
    std::sort(out.begin(), out.end(), lessNoCase);
    out.erase(std::unique(out.begin(), out.end(), [](auto& x, auto& y) { return ts::iequals(x, y); }), out.end());
    return out;
}

Value fnDumpConsoleClasses(Interp& in, SimObject*, const Args&) {
    std::vector<ClassRep*> classes = allClasses();
    std::sort(classes.begin(), classes.end(), [](ClassRep* x, ClassRep* y) { return lessNoCase(x->name, y->name); });
    in.print("begin classes");
    for (ClassRep* c : classes) {
        in.print(std::string("class ") + c->name + (c->parent ? std::string(" parent=") + c->parent->name : ""));
        for (const std::string& f : engineFields(c)) in.print("  field " + f);
        printMethods(in, c->ns);
    }
    in.print("end classes");
    return Value();
}

Value fnDumpConsoleFunctions(Interp& in, SimObject*, const Args&) {
    in.print("begin functions");
    for (auto& [name, e] : effectiveEntries(in, in.globalNamespace())) in.print("function " + name + " " + entryAttrs(e));
    // Namespaces that are no engine class: object names and script classes.
    std::vector<Namespace*> others;
    for (Namespace* ns : in.allNamespaces()) {
        if (!ns->name || findClass(ns->name)) continue;
        if (!effectiveEntries(in, ns).empty()) others.push_back(ns);
    }
    std::sort(others.begin(), others.end(), [](Namespace* x, Namespace* y) { return lessNoCase(x->name, y->name); });
    for (Namespace* ns : others) {
        in.print(std::string("namespace ") + ns->name);
        printMethods(in, ns);
    }
    in.print("end functions");
    return Value();
}

}  // namespace

void registerIntrospectionBuiltins(Interp& in) {
    in.defineNative("", "dumpConsoleClasses", fnDumpConsoleClasses, 0, 0, "dumpConsoleClasses()");
    in.defineNative("", "dumpConsoleFunctions", fnDumpConsoleFunctions, 0, 0, "dumpConsoleFunctions()");
}

}  // namespace grix::sim
