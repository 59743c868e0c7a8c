// The TS interpreter: global variables, namespaces of functions, packages,
// and the tree-walking evaluator, one source file per stage. One interpreter
// runs per process, as in the game; the host interface reaches it through
// the globals declared below, and it reaches objects and plug-in entries
// through the interfaces of host.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ast.h"
#include "entryrec.h"
#include "host.h"
#include "strtab.h"
#include "value.h"

namespace grix::ts {

using sim::FuncEntry;
class Interp;
struct Namespace;

// Deepest nesting of TS function calls; a deeper call stops the whole
// running script with one error line instead of overflowing the stack.
constexpr int kMaxCallDepth = 1000;
// Deepest nesting of expression evaluation, summed over all running calls.
constexpr int kMaxExprDepth = 100000;
// Longest text a script can make (by concatenation, array names or a
// built-in's result) unless the host sets another; a longer one stops the
// script with one error line instead of exhausting memory.
constexpr size_t kMaxStringLength = size_t{16} << 20;

// Arguments of a native function: the TS arguments after the function name
// (and after the object, for a method). Reading past the end gives "".
class Args {
public:
    Args(const Value* v, int n) : v_(v), n_(n) {}
    int size() const { return n_; }
    const Value& operator[](int i) const;
    const Value* data() const { return v_; }

private:
    const Value* v_;
    int n_;
};

using NativeFn = Value (*)(Interp& in, SimObject* self, const Args& args);

// One row of a table of natives registered together.
struct NativeDef {
    const char* name;
    NativeFn fn;
    int minArgs, maxArgs;
    const char* usage;
};

// A global variable. Entries are never freed, so their addresses can be kept.
struct Variable {
    Name name = nullptr;
    Value value;
    bool set = false;
    // Bound to native storage by a plug-in (type codes 10 text, 4 int, 8 float, 6 bool).
    int boundType = 0;
    void* storage = nullptr;
    std::string boundText;  // backing store for a bound text variable
};

struct Dictionary {
    std::unordered_map<Name, std::unique_ptr<Variable>> vars;
};

struct Package {
    Name name = nullptr;
    std::vector<FuncEntry*> defs;
};

}  // namespace grix::ts

namespace grix::sim {

// A namespace function entry. The record comes first so that the entry's
// address is the record's address.
struct FuncEntry {
    EntryRec rec{};
    ts::Namespace* ns = nullptr;
    ts::Name name = nullptr;
    ts::Package* pkg = nullptr;  // nullptr: defined outside any package
    // Script function
    ts::FunctionStmt* fn = nullptr;
    std::shared_ptr<ts::Program> program;
    // Engine native
    ts::NativeFn native = nullptr;
    int minArgs = 0;
    int maxArgs = -1;  // -1: no upper bound
    const char* usage = "";
    // Entries replaced while running are freed once they return.
    int running = 0;
    bool dead = false;
};

// The allocator whose blocks hold cached lookups; freeing them is half of
// what invalidates the cache.
struct DataChunker {
    uint32_t generation = 0;
    void freeBlocks() { ++generation; }
};

// Host globals a plug-in locates by signature. They are plain globals so
// that their addresses are fixed, low addresses of the executable.
extern uint32_t gCacheSequence;
extern DataChunker* gCacheAllocator;
extern ts::Dictionary gGlobalVars;

}  // namespace grix::sim

namespace grix::ts {

struct Namespace {
    Name name = nullptr;  // nullptr: the global namespace
    Namespace* parent = nullptr;
    struct Slot {
        FuncEntry* base = nullptr;
        std::vector<std::pair<Package*, FuncEntry*>> packaged;
    };
    std::unordered_map<Name, Slot> funcs;
    // Lookups cached since the last invalidation; a miss is cached too.
    std::unordered_map<Name, FuncEntry*> cache;
    uint32_t cacheSeq = 0;
    uint32_t cacheGen = 0;
    // Set on the handle that stands for a namespace inside a package: entries
    // created on it are that package's definitions in `target`.
    Package* package = nullptr;
    Namespace* target = nullptr;
    bool hasFunctions() const { return !funcs.empty(); }
};

class Interp {
public:
    Interp();
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // ---- output ----
    // One console line (a line feed is added).
    void print(std::string_view line);
    // printf-style console line.
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    std::function<void(std::string_view)> output;  // default: standard output

    // ---- running code ----
    // Runs a text at top level; the result is what its top-level return gave.
    // A syntax error prints the file, line and text and runs nothing.
    Value eval(std::string_view code, std::string_view file = "eval");
    // exec(): prints "Executing <path>.", sets $Con::File while it runs.
    bool exec(std::string_view path);
    // True when the text parses; prints the syntax error unless quiet.
    bool compiles(std::string_view code, std::string_view file, bool quiet);
    std::function<std::optional<std::string>(std::string_view)> readFile;  // used by exec

    // Calls a function by name (global or "Ns::name"); a missing one prints
    // an error line and yields "".
    Value call(std::string_view name, const std::vector<Value>& args);
    // Calls a method along the object's namespace chain.
    Value callMethod(SimObject* obj, std::string_view method, const std::vector<Value>& args);
    // Like callMethod, but a missing method is silently "" (engine callbacks such as onRemove).
    Value callback(SimObject* obj, std::string_view method, const std::vector<Value>& args, bool* found = nullptr);

    // ---- functions ----
    Namespace* globalNamespace() { return global_; }
    Namespace* findNamespace(Name name) const;  // nullptr for none
    Namespace* namespaceFor(Name name);         // creates; nullptr name: global
    std::vector<Namespace*> allNamespaces() const;  // the global one included, in no order
    // Registers an engine native. Counts are TS arguments (not the name, not the object).
    void defineNative(std::string_view ns, std::string_view name, NativeFn fn, int minArgs, int maxArgs,
                      const char* usage);
    template <size_t N>
    void defineNatives(std::string_view ns, const NativeDef (&defs)[N]) {
        for (const NativeDef& d : defs) defineNative(ns, d.name, d.fn, d.minArgs, d.maxArgs, d.usage);
    }
    // Entry a plug-in creates; the caller fills the record. Does not invalidate the cache.
    FuncEntry* createLocalEntry(Namespace* ns, Name name);
    // Handle for a namespace (nullptr: global) inside a package; both are made when missing.
    Namespace* packageNamespace(Name ns, Name package);
    FuncEntry* lookup(Namespace* ns, Name fn);  // effective entry in that namespace only, cached
    FuncEntry* lookupChain(Namespace* ns, Name fn);  // then its parents
    FuncEntry* findMethod(SimObject* obj, Name fn);
    bool hasNamespace(SimObject* obj, Namespace* ns);
    bool isFunction(std::string_view name) const;
    bool isMethod(std::string_view ns, std::string_view name) const;
    void invalidateCache();

    // ---- packages ----
    bool isPackage(std::string_view name) const;
    void activatePackage(std::string_view name);
    void deactivatePackage(std::string_view name);
    int numActivePackages() const { return static_cast<int>(active_.size()); }
    std::string activePackage(int index) const;

    // ---- globals ----
    Variable* variable(Name name);  // creates the entry
    Value getGlobal(std::string_view name);
    void setGlobal(std::string_view name, const Value& v);
    static Value readVar(const Variable& v);
    static void writeVar(Variable& v, const Value& val);

    // ---- objects ----
    // Object by id text, by number or by name; nullptr when none.
    SimObject* findObject(const Value& v) const;

    // ---- state for natives ----
    const std::string& currentFile() const;
    int currentLine() const { return line_; }
    // The file and line of each running frame, the outermost first; topLevel
    // for a file's or an eval's own code, not a function's.
    struct StackFrame {
        std::string file;
        int line;
        bool topLevel;
    };
    std::vector<StackFrame> callStack() const;
    // Prints "<file> (<line>): <message>".
    void runtimeError(const std::string& message);
    int callDepth() const { return depth_; }
    bool aborting() const { return aborting_; }

    // ---- limits ----
    // Statements (a loop's every turn runs one) that one host-level entry may
    // run, nested calls, evals and events included; the one past the limit
    // stops the script with one error line. 0, the default, is no limit.
    void setStepLimit(uint64_t steps) { stepLimit_ = steps; }
    uint64_t stepLimit() const { return stepLimit_; }
    // For natives whose work is worth many statements: draws `steps` from
    // the budget; false, with the error line, when that runs it out.
    // (This and the other limit checks stay out of line, so that the
    // evaluator's hot paths are compiled as compactly as without them.)
    [[gnu::noinline]] bool chargeSteps(uint64_t steps);
    void setMaxStringLength(size_t bytes) { maxString_ = bytes; }
    size_t maxStringLength() const { return maxString_; }
    // For natives that would build a long text: true when `bytes` fit the
    // limit, else prints the error line naming `where` and stops the script.
    [[gnu::noinline]] bool fitsStringLimit(size_t bytes, std::string_view where);

    // ---- the program around it ----
    // Until one is set, there are no objects.
    void setObjectHost(ObjectHost* host) { objects_ = host; }
    // Until one is set, entries of a plug-in's kinds return "" uncalled.
    void setPluginCalls(PluginCalls* calls) { plugins_ = calls; }

private:
    struct Frame;
    enum class Flow : uint8_t { Normal, Break, Continue, Return };

    Namespace* global_;
    std::unordered_map<Name, std::unique_ptr<Namespace>> namespaces_;
    std::unordered_map<Name, std::unique_ptr<Package>> packages_;
    std::vector<std::unique_ptr<Namespace>> packageHandles_;
    std::vector<Package*> active_;
    Frame* frame_ = nullptr;
    int depth_ = 0;
    int exprDepth_ = 0;
    int line_ = 0;
    int outer_ = 0;  // nesting of host-level entries
    bool aborting_ = false;
    ObjectHost* objects_ = nullptr;
    PluginCalls* plugins_ = nullptr;
    uint64_t stepLimit_ = 0;
    int64_t stepsLeft_ = INT64_MAX;  // of the running host-level entry
    size_t maxString_ = kMaxStringLength;
    std::string noFile_ = "";

    struct EntryGuard;

    Value runProgram(std::shared_ptr<Program> prog);
    void reportSyntaxError(std::string_view code, std::string_view file, int line, const std::string& msg);

    Flow execBlock(const std::vector<Stmt*>& body);
    Flow exec(Stmt* s);
    [[gnu::noinline, gnu::cold]] void reportStepLimit();
    [[gnu::noinline, gnu::cold]] Value callDepthReached(std::string_view where);
    [[gnu::noinline, gnu::cold]] Flow stepLimitReached(const Stmt* s);
    void stopScript();  // sets aborting_ and empties the step budget
    Value evalExpr(Expr* e);
    void evalArgs(const std::vector<Expr*>& args, std::vector<Value>& out);

    Value callEntry(FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName);
    Value callScript(FuncEntry* e, const Value* argv, int argc);
    Value doCall(CallExpr* c);
    Value doMethod(MethodExpr* m);
    Value doNew(NewExpr* n, SimObject* parentGroup);
    FuncEntry* parentOf(FuncEntry* e, const Value* argv, int argc);
    FuncEntry* effective(Namespace::Slot& s) const;
    void defineFunction(FunctionStmt* f, Package* pkg);
    void releaseEntry(FuncEntry* e);

    Name buildName(Name base, const std::vector<Expr*>& index);
    Value* localRef(VarExpr* v, bool create);
    Variable* globalRef(VarExpr* v);  // builds an indexed name once
    Value getVar(VarExpr* v);
    void setVar(VarExpr* v, const Value& val);
    Value getField(FieldExpr* f);
    void setField(FieldExpr* f, const Value& val);
    Value assign(AssignExpr* a);
    Value incdec(IncDecExpr* a);
    Value binary(Op op, const Value& a, const Value& b, int line);  // line: for a length error
};

// The one interpreter of the process.
Interp& interp();

}  // namespace grix::ts
