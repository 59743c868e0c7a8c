/*
 * Runs TS programs by walking their syntax trees, and resolves the functions, methods, packages
 * and globals they name. Text enters through eval or exec, is parsed into a Program and run by
 * runProgram in a Frame; statements go through exec, expressions through evalExpr, and calls from
 * scripts and from the host meet in callEntry, which picks the script, engine or plug-in route.
 * frame_, line_ and depth_ are put back after a body ends. aborting_ and stepsLeft_ stop a script
 * without exceptions: each level returns early until the outermost EntryGuard ends. Function
 * lookups are cached per namespace, so changed definitions or packages need invalidateCache.
 */
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/simobject.h"
#include "parser.h"

namespace grix::sim {

// Moved on by invalidateCache. A namespace remembers the value its cache was filled under, and
// lookup compares the two.
uint32_t gCacheSequence = 1;
namespace {
DataChunker gChunker;
}
DataChunker* gCacheAllocator = &gChunker;
// Global variables by interned name, without the $. Each Variable has its own allocation, so the
// pointers kept in VarExpr::cached stay good when the map grows.
ts::Dictionary gGlobalVars;

}  // namespace grix::sim

namespace grix::ts {

namespace {
// Args::operator[] returns a reference to this for a missing argument, so it has to outlive every
// call.
const Value kEmpty;
// A function with up to 8 slots, parameters included, keeps its locals on the C++ stack; with 9
// all of them go to the heap.
constexpr int kInlineSlots = 8;
constexpr int kInlineArgs = 8;
// Sizes the arrays that namespaceChain fills and bounds the walk in lookupChain, which therefore
// ends even if parents formed a ring.
constexpr int kMaxChain = 64;

// Argument vectors: a few inline, more on the heap.
class ArgBuf {
public:
    // Nine arguments use a heap array for all nine, not just for the ninth, so data() is one
    // contiguous run in both cases.
    explicit ArgBuf(size_t n) : n_(n) {
        if (n > kInlineArgs) heap_.reset(new Value[n]);
    }
    Value* data() { return heap_ ? heap_.get() : inline_; }
    size_t size() const { return n_; }

private:
    Value inline_[kInlineArgs];
    std::unique_ptr<Value[]> heap_;
    size_t n_;
};
}  // namespace

// Lets a native function read an optional argument without checking the count first: an index
// outside the range, negative ones included, gives the empty value.
const Value& Args::operator[](int i) const { return i >= 0 && i < n_ ? v_[i] : kEmpty; }

// One running body, either a top-level text or a script function. Frames live on the C++ stack of
// runProgram and callScript and are linked through prev. scope, slots, program and argv point to
// storage those two keep alive; dyn is the one pointer a frame owns.
struct Interp::Frame {
    Frame* prev = nullptr;
    const Scope* scope = nullptr;
    Value* slots = nullptr;
    // Locals whose names are built at run time and match no declared slot. Made on the first write
    // by localRef, so a body without such names pays nothing.
    std::unordered_map<Name, Value>* dyn = nullptr;
    FuncEntry* entry = nullptr;  // nullptr at top level
    const std::shared_ptr<Program>* program = nullptr;
    const Value* argv = nullptr;
    int argc = 0;
    Value ret;
    ~Frame() { delete dyn; }
};

// Marks a call that comes from outside the interpreter (the command line,
// the host interface, an event). When the outermost one returns, an abort
// ends and lazily freed objects go.
struct Interp::EntryGuard {
    Interp& in;
    explicit EntryGuard(Interp& i) : in(i) {
        // Only the outermost entry fills the budget, so nested evals and callbacks spend from the
        // same one. A limit of 0, or one too large for int64_t, becomes INT64_MAX.
        if (in.outer_++ == 0)
            in.stepsLeft_ = in.stepLimit_ == 0 || in.stepLimit_ > static_cast<uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : static_cast<int64_t>(in.stepLimit_);
    }
    ~EntryGuard() {
        if (--in.outer_ == 0) {
            // Cleared here and not in nested entries, so that a stop inside a callback also ends
            // the script that led to it.
            in.aborting_ = false;
            if (in.afterOutermostCall) in.afterOutermostCall();
        }
    }
};

// The global namespace is stored under the null name, so a search for nullptr finds it. The
// default output writes by length, so a zero byte in a line does not cut it short.
Interp::Interp() {
    auto g = std::make_unique<Namespace>();
    global_ = g.get();
    namespaces_.emplace(nullptr, std::move(g));
    output = [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    };
}

Interp::~Interp() = default;

Interp& interp() {
    static Interp* in = new Interp;  // lives until exit; the host keeps pointers into it
    return *in;
}

// ------------------------------------------------------------------ output

void Interp::print(std::string_view line) {
    if (output) output(line);
}

// Prints one formatted line. Texts of up to 1023 bytes are formatted on the stack; longer ones
// take a second pass into a string of the exact size.
void Interp::printf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        print(std::string_view(buf, static_cast<size_t>(n)));
        return;
    }
    // n is the full length without the terminator, so the buffer needs n + 1 bytes. The argument
    // list is started afresh because the first pass has used it up.
    std::string big(static_cast<size_t>(n) + 1, '\0');
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.resize(static_cast<size_t>(n));
    print(big);
}

// The reference points into the running Program, or to noFile_ when nothing runs, so use it before
// that program can go away.
const std::string& Interp::currentFile() const {
    if (frame_ && frame_->program && *frame_->program) return (*frame_->program)->file;
    return noFile_;
}

// Adds file and line when a script is running. line_ is not updated by every statement: code that
// reports from elsewhere than a call sets it first, as setField and binary do.
void Interp::runtimeError(const std::string& message) {
    if (!frame_) {
        print(message);
        return;
    }
    printf("%s (%d): %s", currentFile().c_str(), line_, message.c_str());
}

// A length equal to the limit still fits. Past it the script is stopped and the caller has to
// return without using the text. While a stop is already under way no second message is printed.
bool Interp::fitsStringLimit(size_t bytes, std::string_view where) {
    if (bytes <= maxString_) return true;
    if (!aborting_)
        runtimeError("String length limit of " + std::to_string(maxString_) + " bytes reached in " +
                     std::string(where) + "; the script is stopped.");
    stopScript();
    return false;
}

void Interp::reportSyntaxError(std::string_view code, std::string_view file, int line, const std::string& msg) {
    // Show the offending line so the author need not count.
    std::string_view text;
    int l = 1;
    size_t b = 0;
    // The loop goes one past the last byte so that a final line without a line feed is found too.
    // If the line does not exist, the text stays empty and the message is still printed.
    for (size_t i = 0; i <= code.size(); ++i) {
        if (i == code.size() || code[i] == '\n') {
            if (l == line) {
                text = code.substr(b, i - b);
                break;
            }
            ++l;
            b = i + 1;
        }
    }
    // Files with CR LF line ends would otherwise put a carriage return at the end of the echoed
    // line.
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    printf("Syntax error in %.*s, line %d: %s.", static_cast<int>(file.size()), file.data(), line, msg.c_str());
    printf(">>> %.*s", static_cast<int>(text.size()), text.data());
}

// ------------------------------------------------------------------ running

bool Interp::compiles(std::string_view code, std::string_view file, bool quiet) {
    ParseError err;
    // The tree is dropped on return, so nothing in it runs and no function gets defined; quiet
    // suppresses the message, not the check.
    auto prog = parse(code, file, err);
    if (!prog && !quiet) reportSyntaxError(code, file, err.line, err.message);
    return prog != nullptr;
}

// Returns what a top-level return gives, or the empty value when the text does not parse; in that
// case none of it has run.
Value Interp::eval(std::string_view code, std::string_view file) {
    ParseError err;
    std::unique_ptr<Program> prog = parse(code, file, err);
    if (!prog) {
        reportSyntaxError(code, file, err.line, err.message);
        return Value();
    }
    return runProgram(std::shared_ptr<Program>(std::move(prog)));
}

// True means that the text was found, parsed and started; a runtime error or a stop inside it
// still gives true. With no readFile hook set, each path counts as not found.
bool Interp::exec(std::string_view path) {
    std::optional<std::string> text = readFile ? readFile(path) : std::nullopt;
    std::string p(path);
    if (!text) {
        runtimeError("exec: file not found: " + p);
        return false;
    }
    ParseError err;
    std::unique_ptr<Program> prog = parse(*text, path, err);
    if (!prog) {
        reportSyntaxError(*text, path, err.line, err.message);
        return false;
    }
    printf("Executing %s.", p.c_str());
    static Name kConFile = intern("Con::File");
    Variable* cf = variable(kConFile);
    Value saved = readVar(*cf);
    writeVar(*cf, Value(p));
    runProgram(std::shared_ptr<Program>(std::move(prog)));
    writeVar(*cf, saved);
    return true;
}

// Runs the statements in a frame of their own, so locals of the calling text are not visible to an
// eval. The parameter holds a share of the program, which keeps the tree alive during the run even
// if no function from it was defined.
Value Interp::runProgram(std::shared_ptr<Program> prog) {
    EntryGuard guard(*this);
    // A text that evals or execs itself nests like a call and is bounded the same way.
    if (depth_ >= kMaxCallDepth) return callDepthReached(prog->file);
    size_t n = prog->scope.slots.size();
    std::unique_ptr<Value[]> slots(new Value[n ? n : 1]);
    Frame f;
    f.prev = frame_;
    f.scope = &prog->scope;
    f.slots = slots.get();
    f.program = &prog;
    int savedLine = line_;
    ++depth_;
    frame_ = &f;
    execBlock(prog->body);
    frame_ = f.prev;
    --depth_;
    // Without this, a later error in the calling text would be reported with a line number of this
    // one.
    line_ = savedLine;
    return std::move(f.ret);
}

// Host-side call by name, either "fn" or "Ns::fn", split at the first "::". Names are looked up
// and not interned, so a call to something unknown does not grow the string table.
Value Interp::call(std::string_view name, const std::vector<Value>& args) {
    EntryGuard guard(*this);
    Namespace* ns = global_;
    std::string_view fn = name;
    size_t sep = name.find("::");
    if (sep != std::string_view::npos) {
        Name nsName = strings().lookup(name.substr(0, sep));
        ns = nsName ? findNamespace(nsName) : nullptr;
        fn = name.substr(sep + 2);
    }
    Name fnName = strings().lookup(fn);
    FuncEntry* e = (ns && fnName) ? lookupChain(ns, fnName) : nullptr;
    if (!e) {
        runtimeError("Unknown command " + std::string(name) + ".");
        return Value();
    }
    SimObject* self = nullptr;
    const Value* argv = args.data();
    int argc = static_cast<int>(args.size());
    // A native method works on the C++ object named by its first argument, so that object must
    // exist and have the method's namespace in its chain. Script functions and global natives take
    // any first argument.
    if (e->rec.kind == sim::kEntryEngine && e->ns != global_) {
        self = argc > 0 ? findObject(argv[0]) : nullptr;
        if (!self) {
            runtimeError(std::string(name) + ": object not found.");
            return Value();
        }
        if (!hasNamespace(self, e->ns)) {
            runtimeError(std::string(name) + ": object " + std::to_string(self->id()) + " (" + self->className() +
                         ") is not a " + e->ns->name + ".");
            return Value();
        }
    }
    return callEntry(e, self, argv, argc, fnName);
}

// Same as callback, except that an unknown method is reported. A null object gives the empty value
// without a message.
Value Interp::callMethod(SimObject* obj, std::string_view method, const std::vector<Value>& args) {
    bool found = false;
    Value r = callback(obj, method, args, &found);
    if (!found && obj)
        runtimeError("Unknown command " + std::string(method) + " on object " + std::to_string(obj->id()) + " (" +
                     obj->className() + ").");
    return r;
}

// Calls a method if the object has one and is silent if not, which suits optional event handlers;
// found tells a missing method from one that returned nothing.
Value Interp::callback(SimObject* obj, std::string_view method, const std::vector<Value>& args, bool* found) {
    if (found) *found = false;
    if (!obj) return Value();
    EntryGuard guard(*this);
    Name m = strings().lookup(method);
    FuncEntry* e = m ? findMethod(obj, m) : nullptr;
    if (!e) return Value();
    if (found) *found = true;
    ArgBuf buf(args.size() + 1);
    Value* argv = buf.data();
    // The object's id goes in front, so two arguments arrive as three, with the caller's first one
    // at index 1.
    argv[0] = Value(static_cast<double>(obj->id()));
    for (size_t i = 0; i < args.size(); ++i) argv[i + 1] = args[i];
    return callEntry(e, obj, argv, static_cast<int>(args.size() + 1), m);
}

// ------------------------------------------------------------------ functions

Namespace* Interp::findNamespace(Name name) const {
    auto it = namespaces_.find(name);
    return it == namespaces_.end() ? nullptr : it->second.get();
}

// Includes the global namespace but not the handles made by packageNamespace, which are kept in a
// list of their own.
std::vector<Namespace*> Interp::allNamespaces() const {
    std::vector<Namespace*> out;
    out.reserve(namespaces_.size());
    for (auto& [name, ns] : namespaces_) out.push_back(ns.get());
    return out;
}

// Finds the namespace or creates it. The name must be interned, because names are compared as
// pointers.
Namespace* Interp::namespaceFor(Name name) {
    auto it = namespaces_.find(name);
    if (it != namespaces_.end()) return it->second.get();
    auto ns = std::make_unique<Namespace>();
    ns->name = name;
    Namespace* p = ns.get();
    namespaces_.emplace(name, std::move(ns));
    return p;
}

// Nothing is emptied here: lookup compares a namespace's stamps with these on its next use and
// clears that cache then.
void Interp::invalidateCache() {
    ++sim::gCacheSequence;
    sim::gCacheAllocator->freeBlocks();
}

// The most recently activated package that defines the function wins, then the base definition.
// With A and then B active and both defining it, B's is returned. Null when only inactive packages
// define it.
FuncEntry* Interp::effective(Namespace::Slot& s) const {
    if (!s.packaged.empty()) {
        for (auto it = active_.rbegin(); it != active_.rend(); ++it)
            for (auto& [pkg, e] : s.packaged)
                if (pkg == *it) return e;
    }
    return s.base;
}

FuncEntry* Interp::lookup(Namespace* ns, Name fn) {
    if (ns->cacheSeq != sim::gCacheSequence && ns->cacheGen != sim::gCacheAllocator->generation) {
        ns->cache.clear();
        ns->cacheSeq = sim::gCacheSequence;
        ns->cacheGen = sim::gCacheAllocator->generation;
    }
    auto it = ns->cache.find(fn);
    if (it != ns->cache.end()) return it->second;
    auto f = ns->funcs.find(fn);
    FuncEntry* e = f == ns->funcs.end() ? nullptr : effective(f->second);
    // Misses are cached as null as well, so a function defined later stays invisible until
    // invalidateCache has run.
    ns->cache.emplace(fn, e);
    return e;
}

// Walks the parent links, nearest namespace first, so a definition hides those of its ancestors.
FuncEntry* Interp::lookupChain(Namespace* ns, Name fn) {
    int guard = 0;
    for (Namespace* p = ns; p && guard < kMaxChain; p = p->parent, ++guard)
        if (FuncEntry* e = lookup(p, fn)) return e;
    return nullptr;
}

// An engine method called as Ns::name(%obj) runs on %obj's C++ object, so
// the object must be of the class that defines it.
bool Interp::hasNamespace(SimObject* obj, Namespace* ns) {
    // Asks for the object's own chain instead of following parent links, as findMethod does, so
    // both agree on what the object can run.
    Namespace* chain[kMaxChain];
    int n = obj->namespaceChain(*this, chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        if (chain[i] == ns) return true;
    return false;
}

// The first hit wins, so the order in which namespaceChain lists the namespaces decides which
// method overrides which.
FuncEntry* Interp::findMethod(SimObject* obj, Name fn) {
    Namespace* chain[kMaxChain];
    int n = obj->namespaceChain(*this, chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        if (FuncEntry* e = lookup(chain[i], fn)) return e;
    return nullptr;
}

// Looks past the cache and tells the present state: a function defined only by inactive packages
// does not count.
bool Interp::isFunction(std::string_view name) const {
    Name n = strings().lookup(name);
    if (!n) return false;
    auto f = global_->funcs.find(n);
    return f != global_->funcs.end() && effective(f->second) != nullptr;
}

// Follows the class tree from the named namespace, so inherited methods count; no object is
// involved.
bool Interp::isMethod(std::string_view ns, std::string_view name) const {
    Name nsName = strings().lookup(ns);
    Name n = strings().lookup(name);
    if (!nsName || !n) return false;
    for (Namespace* p = findNamespace(nsName); p; p = p->parent) {
        auto f = p->funcs.find(n);
        if (f != p->funcs.end() && effective(f->second)) return true;
    }
    return false;
}

// Defines or replaces the base function; package versions in the same slot stay and still win
// while active. An empty ns means global. The argument limits do not count the object of a method,
// and a negative maxArgs means no upper limit.
void Interp::defineNative(std::string_view ns, std::string_view name, NativeFn fn, int minArgs, int maxArgs,
                          const char* usage) {
    Namespace* n = ns.empty() ? global_ : namespaceFor(intern(ns));
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryEngine;
    e->rec.usage = usage;
    e->ns = n;
    e->name = intern(name);
    e->native = fn;
    e->minArgs = minArgs;
    e->maxArgs = maxArgs;
    e->usage = usage;
    Namespace::Slot& s = n->funcs[e->name];
    if (s.base) releaseEntry(s.base);
    s.base = e;
    invalidateCache();
}

// Makes an entry of kind void for the host to use. ns may be null for global, or a handle from
// packageNamespace, in which case the entry goes into the target namespace under that package. It
// does not drop the lookup caches itself, unlike defineNative and defineFunction.
FuncEntry* Interp::createLocalEntry(Namespace* ns, Name name) {
    if (!ns) ns = global_;
    Package* pkg = ns->package;
    if (ns->target) ns = ns->target;
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryVoid;
    e->rec.usage = "";
    e->ns = ns;
    e->name = name;
    e->pkg = pkg;
    Namespace::Slot& s = ns->funcs[name];
    if (pkg) {
        for (auto& [p, old] : s.packaged) {
            if (p != pkg) continue;
            // The new entry takes the old one's place in the package's list before the old one is
            // released, so the list never holds a freed pointer.
            auto d = std::find(pkg->defs.begin(), pkg->defs.end(), old);
            if (d != pkg->defs.end()) *d = e;
            releaseEntry(old);
            old = e;
            return e;
        }
        s.packaged.emplace_back(pkg, e);
        pkg->defs.push_back(e);
        return e;
    }
    if (s.base) releaseEntry(s.base);
    s.base = e;
    return e;
}

// Gives a handle that stands for one namespace and package pair, so that createLocalEntry can be
// told both through a single pointer. The same pair yields the same handle. The package is created
// if needed but not activated.
Namespace* Interp::packageNamespace(Name ns, Name package) {
    Namespace* target = namespaceFor(ns);
    auto& slot = packages_[package];
    if (!slot) {
        slot = std::make_unique<Package>();
        slot->name = package;
    }
    for (auto& h : packageHandles_)
        if (h->target == target && h->package == slot.get()) return h.get();
    auto h = std::make_unique<Namespace>();
    h->name = ns;
    h->package = slot.get();
    h->target = target;
    packageHandles_.push_back(std::move(h));
    return packageHandles_.back().get();
}

// A function may redefine itself while it runs, and callScript still needs its body. Such an entry
// is only marked, and the last call to return deletes it.
void Interp::releaseEntry(FuncEntry* e) {
    if (e->running > 0) e->dead = true;
    else delete e;
}

// Installs a script function as the base definition or, with pkg set, as that package's version,
// leaving the base alone. It takes its program from frame_, so it has to be called while a text is
// running.
void Interp::defineFunction(FunctionStmt* f, Package* pkg) {
    Namespace* ns = f->ns ? namespaceFor(f->ns) : global_;
    auto* e = new FuncEntry;
    e->rec.owner = e;
    e->rec.kind = sim::kEntryScript;
    e->rec.usage = "";
    e->ns = ns;
    e->name = f->name;
    e->pkg = pkg;
    e->fn = f;
    // This share keeps the syntax tree alive after the text that defined the function has ended.
    e->program = *frame_->program;
    Namespace::Slot& s = ns->funcs[f->name];
    if (pkg) {
        bool replaced = false;
        for (auto& [p, old] : s.packaged) {
            if (p == pkg) {
                auto d = std::find(pkg->defs.begin(), pkg->defs.end(), old);
                if (d != pkg->defs.end()) *d = e;
                releaseEntry(old);
                old = e;
                replaced = true;
            }
        }
        if (!replaced) {
            s.packaged.emplace_back(pkg, e);
            pkg->defs.push_back(e);
        }
    } else {
        if (s.base) releaseEntry(s.base);
        s.base = e;
    }
    invalidateCache();
}

// ------------------------------------------------------------------ packages

bool Interp::isPackage(std::string_view name) const {
    Name n = strings().lookup(name);
    return n && packages_.count(n);
}

// An already active package keeps its place and does not move to the top, so activating it twice
// does not change which definition wins.
void Interp::activatePackage(std::string_view name) {
    Name n = strings().lookup(name);
    auto it = n ? packages_.find(n) : packages_.end();
    if (it == packages_.end()) return;
    Package* p = it->second.get();
    if (std::find(active_.begin(), active_.end(), p) != active_.end()) return;
    active_.push_back(p);
    invalidateCache();
}

// With A, B and C activated in that order, deactivating B leaves only A. An unknown or inactive
// name changes nothing and keeps the caches.
void Interp::deactivatePackage(std::string_view name) {
    Name n = strings().lookup(name);
    auto it = n ? packages_.find(n) : packages_.end();
    if (it == packages_.end()) return;
    auto pos = std::find(active_.begin(), active_.end(), it->second.get());
    if (pos == active_.end()) return;
    // The package and every one activated after it go, newest first.
    while (active_.end() != pos) active_.pop_back();
    invalidateCache();
}

std::string Interp::activePackage(int index) const {
    if (index < 0 || index >= numActivePackages()) return "";
    return active_[static_cast<size_t>(index)]->name;
}

// ------------------------------------------------------------------ globals

Variable* Interp::variable(Name name) {
    auto& vars = sim::gGlobalVars.vars;
    // Creates a missing entry, so even a script's read of an unknown global leaves one behind;
    // getGlobal searches without creating.
    auto it = vars.find(name);
    if (it != vars.end()) return it->second.get();
    auto v = std::make_unique<Variable>();
    v->name = name;
    Variable* p = v.get();
    vars.emplace(name, std::move(v));
    return p;
}

static std::string_view stripSigil(std::string_view n) {
    if (!n.empty() && n[0] == '$') n.remove_prefix(1);
    return n;
}

Value Interp::getGlobal(std::string_view name) {
    Name n = strings().lookup(stripSigil(name));
    if (!n) return Value();
    auto it = sim::gGlobalVars.vars.find(n);
    return it == sim::gGlobalVars.vars.end() ? Value() : readVar(*it->second);
}

void Interp::setGlobal(std::string_view name, const Value& v) { writeVar(*variable(intern(stripSigil(name))), v); }

// A bound variable is read from the host's storage each time, so changes made by the host are seen
// at once. The boundType cases must match those in writeVar. A null text pointer reads as "".
Value Interp::readVar(const Variable& v) {
    switch (v.boundType) {
        case 10: {
            const char* const* p = static_cast<const char* const*>(v.storage);
            return Value(*p ? *p : "");
        }
        case 4: return Value(static_cast<double>(*static_cast<const int32_t*>(v.storage)));
        case 8: return Value(static_cast<double>(*static_cast<const float*>(v.storage)));
        case 6: return Value(*static_cast<const bool*>(v.storage) ? 1 : 0);
        default: return v.set ? v.value : Value();
    }
}

void Interp::writeVar(Variable& v, const Value& val) {
    switch (v.boundType) {
        case 10:
            // The host receives a pointer into boundText, so the text has to live in the Variable;
            // the pointer is good until the next write to it.
            v.boundText = val.str();
            *static_cast<const char**>(v.storage) = v.boundText.c_str();
            break;
        case 4: *static_cast<int32_t*>(v.storage) = toInt32(val.num()); break;
        case 8: *static_cast<float*>(v.storage) = static_cast<float>(val.num()); break;
        case 6: *static_cast<bool*>(v.storage) = val.truth(); break;
        default: break;
    }
    // Kept for bound variables too, although readVar goes to the storage for those.
    v.value = val;
    v.set = true;
}

SimObject* Interp::findObject(const Value& v) const {
    if (v.isPureNumber()) {
        double d = v.num();
        // An id is a whole number from 1 to 4294967295, so 0, -1, 2.5 and NaN find nothing. The
        // range is tested before the cast because converting a double outside it is undefined.
        if (d < 1 || d > 4294967295.0 || d != std::floor(d)) return nullptr;
        return sim::objects().byId(static_cast<uint32_t>(d));
    }
    // Values that are not pure numbers are searched for as text.
    return sim::objects().find(v.str());
}

// ------------------------------------------------------------------ statements

Interp::Flow Interp::execBlock(const std::vector<Stmt*>& body) {
    for (Stmt* s : body) {
        Flow f = exec(s);
        // Break, Continue and Return leave the block at once and travel up to the loop, switch or
        // function that handles them.
        if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
}

// Shared by runProgram and callScript. It ends the whole script, not just the call that went too
// deep.
Value Interp::callDepthReached(std::string_view where) {
    runtimeError("Call depth limit of " + std::to_string(kMaxCallDepth) + " reached in " + std::string(where) +
                 "; the script is stopped.");
    stopScript();
    return Value();
}

// Sets both marks because they are tested in different places: exec looks at the budget, while
// loops, calls and new look at the flag.
void Interp::stopScript() {
    aborting_ = true;
    stepsLeft_ = -1;
}

// Charges work that costs more than one statement. With 10 steps left a charge of 10 passes and
// leaves 0, and the next statement stops the script; a charge of 11 is refused and stops it now.
bool Interp::chargeSteps(uint64_t steps) {
    if (aborting_) return false;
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

// Called for the statement that found the budget empty; the line is set first so that the message
// points at it.
Interp::Flow Interp::stepLimitReached(const Stmt* s) {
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
            // do-while differs from the others only in skipping the first test; a missing
            // condition, as in for(;;), counts as true.
            bool first = s->kind == SK::DoWhile;
            for (;;) {
                // The condition or the step may have stopped the script as well; this keeps the
                // loop from evaluating them again.
                if (aborting_) return Flow::Return;
                if (!first && l->cond && !evalExpr(l->cond).truth()) break;
                first = false;
                Flow f = exec(l->body);
                if (f == Flow::Break) break;
                if (f == Flow::Return) return f;
                // Continue falls through to here, so a for loop still advances.
                if (l->step) evalExpr(l->step);
            }
            return Flow::Normal;
        }
        case SK::Break: return Flow::Break;
        case SK::Continue: return Flow::Continue;
        case SK::Return: {
            auto* r = static_cast<ReturnStmt*>(s);
            frame_->ret = r->value ? evalExpr(r->value) : Value();
            return Flow::Return;
        }
        case SK::Switch: {
            auto* sw = static_cast<SwitchStmt*>(s);
            Value subject = evalExpr(sw->subject);
            const SwitchCase* chosen = nullptr;
            const SwitchCase* fallback = nullptr;
            // Case values are evaluated in order until one matches. The default is only
            // remembered, so it may stand before other cases without hiding them.
            for (const SwitchCase& c : sw->cases) {
                if (c.values.empty()) {
                    fallback = &c;
                    continue;
                }
                for (Expr* e : c.values) {
                    Value v = evalExpr(e);
                    // String switches ignore case; the others compare as numbers.
                    if (sw->strings ? iequals(subject.str(), v.str()) : subject.num() == v.num()) {
                        chosen = &c;
                        break;
                    }
                }
                if (chosen) break;
            }
            if (!chosen) chosen = fallback;
            // Only the chosen body runs; control does not fall into the next case.
            Flow f = chosen ? execBlock(chosen->body) : Flow::Normal;
            return f == Flow::Break ? Flow::Normal : f;  // break ends the case; continue goes to the loop
        }
        // A function exists from the moment its statement runs, not from parsing, and replaces an
        // earlier base definition.
        case SK::Function: defineFunction(static_cast<FunctionStmt*>(s), nullptr); return Flow::Normal;
        case SK::Package: {
            auto* p = static_cast<PackageStmt*>(s);
            // A second package statement with the same name adds to the existing package; if that
            // one is active, the new functions take effect at once.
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

// ------------------------------------------------------------------ variables

Name Interp::buildName(Name base, const std::vector<Expr*>& index) {
    // Appends the index values with "_" between them: base a with [1, 2] gives a1_2, while [12]
    // gives a12. The values are evaluated left to right.
    if (index.empty()) return base;
    std::string s(base);
    for (size_t i = 0; i < index.size(); ++i) {
        if (i) s.push_back('_');
        s += evalExpr(index[i]).str();
    }
    // Names are interned for good, so an over-long one must not get that far.
    if (s.size() > maxString_) {
        line_ = index[0]->line;
        fitsStringLimit(s.size(), "an array name");
        return base;
    }
    return intern(s);
}

// Finds a local in three steps: by its slot number, by a built name that equals a declared local
// (so a[1] and a1 are one variable), then in dyn. Returns null only when create is false and the
// name does not exist yet.
Value* Interp::localRef(VarExpr* v, bool create) {
    Frame* f = frame_;
    if (v->slot >= 0 && v->index.empty()) return &f->slots[v->slot];
    Name n = buildName(v->name, v->index);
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
    return &(*f->dyn)[n];
}

Value Interp::getVar(VarExpr* v) {
    if (v->kind == EK::Local) {
        Value* p = localRef(v, false);
        return p ? *p : Value();
    }
    if (v->index.empty()) {
        // The entry is remembered in the tree node, so later uses of this node skip the map.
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
    // Built even when there is no object, so side effects in the index still happen. A missing
    // object reads as empty without a message, whereas setField reports it.
    Name n = buildName(f->field, f->index);
    return o ? o->getField(n) : Value();
}

void Interp::setField(FieldExpr* f, const Value& val) {
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    Name n = buildName(f->field, f->index);
    if (!o) {
        // Sets the line itself because the last recorded one belongs to an earlier call.
        line_ = f->line;
        runtimeError("Unable to find object: '" + objV.str() + "' attempting to set field '" + n + "'.");
        return;
    }
    o->setField(n, val);
}

// Resolves the name once, index included, so that assign and incdec can read and write through one
// pointer.
Variable* Interp::globalRef(VarExpr* v) {
    if (!v->index.empty()) return variable(buildName(v->name, v->index));
    if (!v->cached) v->cached = variable(v->name);
    return v->cached;
}

// Reading and then writing a target would build its name (or evaluate its
// object) twice; compound assignment and ++/-- resolve it once, read it, and
// only then run the right side, so that evaluation goes left to right.
Value Interp::assign(AssignExpr* a) {
    // The value is evaluated before the target's object and index. The result is that value, not
    // what the target reads back, which can differ for a variable bound to host storage.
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
        // Copied before the right side runs: if the local is 5 and the right side sets it to 100
        // and returns 1, += stores 6.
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
    // With no object the right side still runs and the result is computed from the empty value,
    // but nothing is stored.
    Value cur = o ? o->getField(n) : Value();
    Value v = binary(a->op, cur, evalExpr(a->value), a->line);
    if (o) o->setField(n, v);
    return v;
}

// Works on the numeric value, so a text is replaced by a number. From 4, both forms of ++ leave 5;
// prefix returns 5 and postfix returns 4.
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
        return a->prefix ? Value(old + delta) : Value(old);
    }
    auto* f = static_cast<FieldExpr*>(a->target);
    Value objV = evalExpr(f->object);
    SimObject* o = findObject(objV);
    Name n = buildName(f->field, f->index);
    // A missing object counts as 0 and nothing is stored, without a message.
    double old = o ? o->getField(n).num() : 0;
    if (o) o->setField(n, Value(old + delta));
    return a->prefix ? Value(old + delta) : Value(old);
}

// ------------------------------------------------------------------ expressions

Value Interp::binary(Op op, const Value& a, const Value& b, int line) {
    switch (op) {
        case Op::Add: return Value(a.num() + b.num());
        case Op::Sub: return Value(a.num() - b.num());
        case Op::Mul: return Value(a.num() * b.num());
        case Op::Div: {
            double d = b.num();
            // Division by zero gives 0 in TS instead of inf or nan.
            return Value(d == 0 ? 0.0 : a.num() / d);
        }
        case Op::Mod: {
            int32_t x = toInt32(a.num()), y = toInt32(b.num());
            // Both cases are undefined in C++, the second because the quotient overflows.
            // Otherwise the sign follows the left side: -7 % 3 is -1.
            if (y == 0 || (x == INT32_MIN && y == -1)) return Value(0);
            return Value(static_cast<double>(x % y));
        }
        case Op::BitAnd: return Value(static_cast<double>(toInt32(a.num()) & toInt32(b.num())));
        case Op::BitOr: return Value(static_cast<double>(toInt32(a.num()) | toInt32(b.num())));
        case Op::BitXor: return Value(static_cast<double>(toInt32(a.num()) ^ toInt32(b.num())));
        case Op::Shl: {
            // Shifted as unsigned so that bits may pass through the sign. The count is taken
            // modulo 32 by the mask: 1 << 33 is 2.
            uint32_t x = static_cast<uint32_t>(toInt32(a.num()));
            return Value(static_cast<double>(static_cast<int32_t>(x << (toInt32(b.num()) & 31))));
        }
        case Op::Shr: return Value(static_cast<double>(toInt32(a.num()) >> (toInt32(b.num()) & 31)));
        case Op::Eq: return Value(a.num() == b.num());
        case Op::Ne: return Value(a.num() != b.num());
        case Op::Lt: return Value(a.num() < b.num());
        case Op::Gt: return Value(a.num() > b.num());
        case Op::Le: return Value(a.num() <= b.num());
        case Op::Ge: return Value(a.num() >= b.num());
        // String equality ignores ASCII or other case differences just as far as iequals does, the
        // same test that string switches use.
        case Op::StrEq: return Value(iequals(a.str(), b.str()));
        case Op::StrNe: return Value(!iequals(a.str(), b.str()));
        case Op::Cat:
        case Op::CatSpc:
        case Op::CatTab:
        case Op::CatNl: {
            const std::string& x = a.str();
            const std::string& y = b.str();
            // Measured before anything is built, so an over-long text is never allocated. The
            // comparison adds 1 for the separator: "ab" SPC "cd" needs 5 bytes.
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

void Interp::evalArgs(const std::vector<Expr*>& args, std::vector<Value>& out) {
    out.clear();
    out.reserve(args.size());
    for (Expr* e : args) out.push_back(evalExpr(e));
}

Value Interp::evalExpr(Expr* e) {
    // A long chain such as 1+1+...+1 nests as deep as it is long; the
    // limit keeps that (and such chains in deep recursion) off the stack's end.
    struct Nest {
        // Counts down on each way out of evalExpr, so the early returns below need no bookkeeping.
        int& d;
        ~Nest() { --d; }
    } nest{++exprDepth_};
    if (exprDepth_ > kMaxExprDepth) {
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
            // The right side is examined first: if it has to run, the left is copied before that.
            // With %i at 1, %i @ %i++ gives "11"; a left side read in place would show the changed
            // slot and give "21".
            const Value* r = inPlace(b->rhs);
            const Value* l = r ? inPlace(b->lhs) : nullptr;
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
        // An object made inside an expression gets no parent group here; children written in its
        // body get theirs from doNew.
        case EK::New: return doNew(static_cast<NewExpr*>(e), nullptr);
    }
    return Value();
}

// ------------------------------------------------------------------ calls

Value Interp::doCall(CallExpr* c) {
    if (aborting_) return Value();
    ArgBuf buf(c->args.size());
    Value* argv = buf.data();
    for (size_t i = 0; i < c->args.size(); ++i) argv[i] = evalExpr(c->args[i]);
    // An argument that hit a limit stopped the script: the call is not made.
    if (aborting_) return Value();
    int argc = static_cast<int>(c->args.size());
    line_ = c->line;
    // Resolved after the arguments have run, since an argument may define or replace the very
    // function being called.
    FuncEntry* e = nullptr;
    std::string shown;
    if (c->parent) {
        FuncEntry* cur = frame_ ? frame_->entry : nullptr;
        // Parent:: works only from within the function of the same name; at top level there is no
        // entry, and the error below follows.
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
    if (e->rec.kind == sim::kEntryEngine && e->ns != global_) {
        self = argc > 0 ? findObject(argv[0]) : nullptr;
        if (!self) {
            // Names the namespace that defines the method, which may be an ancestor of the one
            // written in the script.
            runtimeError(std::string(e->ns->name) + "::" + c->fn + ": object not found.");
            return Value();
        }
        if (!hasNamespace(self, e->ns)) {
            runtimeError(std::string(e->ns->name) + "::" + c->fn + ": object " + std::to_string(self->id()) + " (" +
                         self->className() + ") is not a " + e->ns->name + ".");
            return Value();
        }
    }
    return callEntry(e, self, argv, argc, c->fn);
}

Value Interp::doMethod(MethodExpr* m) {
    if (aborting_) return Value();
    Value objV = evalExpr(m->object);
    ArgBuf buf(m->args.size() + 1);
    Value* argv = buf.data();
    // Index 0 is left free for the object's id, which is filled in once the object is found.
    for (size_t i = 0; i < m->args.size(); ++i) argv[i + 1] = evalExpr(m->args[i]);
    if (aborting_) return Value();
    line_ = m->line;
    // The object expression was evaluated first but is resolved only now, so an object that an
    // argument deleted or renamed is not used by a stale pointer.
    SimObject* o = findObject(objV);
    if (!o) {
        runtimeError("Unable to find object: '" + objV.str() + "' attempting to call function '" + m->method + "'.");
        return Value();
    }
    argv[0] = Value(static_cast<double>(o->id()));
    FuncEntry* e = findMethod(o, m->method);
    if (!e) {
        runtimeError(std::string("Unknown command ") + m->method + " on object " + std::to_string(o->id()) + " (" +
                     o->className() + ").");
        return Value();
    }
    return callEntry(e, o, argv, static_cast<int>(m->args.size() + 1), m->method);
}

// Finds what e overrides: first the packages activated before e's own, then the base function,
// then the namespaces further along. With P1 and then P2 active and both defining f, P2's f leads
// to P1's, and P1's leads to the base.
FuncEntry* Interp::parentOf(FuncEntry* e, const Value* argv, int argc) {
    Namespace* ns = e->ns;
    auto it = ns->funcs.find(e->name);
    if (it != ns->funcs.end()) {
        Namespace::Slot& s = it->second;
        if (e->pkg) {
            auto pos = std::find(active_.begin(), active_.end(), e->pkg);
            if (pos != active_.end()) {
                while (pos != active_.begin()) {
                    --pos;
                    for (auto& [pkg, def] : s.packaged)
                        if (pkg == *pos) return def;
                }
            }
            if (s.base && s.base != e) return s.base;
        }
    }
    // Global functions have no ancestors to go on to.
    if (ns == global_) return nullptr;
    // Past this namespace: along the object's chain when the first argument
    // is an object that has it, else along the class tree.
    SimObject* obj = argc > 0 ? findObject(argv[0]) : nullptr;
    if (obj) {
        Namespace* chain[kMaxChain];
        int n = obj->namespaceChain(*this, chain, kMaxChain);
        for (int i = 0; i < n; ++i) {
            if (chain[i] != ns) continue;
            for (int j = i + 1; j < n; ++j)
                if (FuncEntry* p = lookup(chain[j], e->name)) return p;
            // The object's chain is decisive once it contains ns; the class tree is not tried
            // after it.
            return nullptr;
        }
    }
    return ns->parent ? lookupChain(ns->parent, e->name) : nullptr;
}

// All calls end here, with the entry already resolved. The kind picks the route; kinds other than
// script and engine are left to callPluginEntry.
Value Interp::callEntry(FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName) {
    switch (e->rec.kind) {
        case sim::kEntryScript: return callScript(e, argv, argc);
        case sim::kEntryEngine: {
            const Value* a = argv;
            int n = argc;
            // With an object and two arguments, argc is 3 and the native function sees 2.
            if (self && e->ns != global_) ++a, --n;  // the object is not an argument of an engine method
            if (n < e->minArgs || (e->maxArgs >= 0 && n > e->maxArgs)) {
                runtimeError(std::string(fnName) + ": wrong number of arguments. Usage: " + e->usage);
                return Value();
            }
            // Guards the entry against releaseEntry in case the native code leads to its own
            // redefinition.
            ++e->running;
            Value r = e->native(*this, self, Args(a, n));
            if (--e->running == 0 && e->dead) delete e;
            // Native results can be long texts too. Numbers are let through first, which avoids
            // turning them into text just to measure it.
            if (!r.isPureNumber() && !fitsStringLimit(r.str().size(), fnName)) return Value();
            return r;
        }
        default: return callPluginEntry(e, self, argv, argc, fnName);
    }
}

Value Interp::callScript(FuncEntry* e, const Value* argv, int argc) {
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
    // Arguments beyond the parameters get no slot, and parameters without an argument stay empty.
    int np = std::min(argc, f->paramCount);
    for (int i = 0; i < np; ++i) slots[i] = argv[i];
    Frame fr;
    fr.prev = frame_;
    fr.scope = &f->scope;
    fr.slots = slots;
    fr.entry = e;
    // Points to the share held by the entry, so the entry must survive until the frame is gone;
    // the count in running sees to that.
    fr.program = &e->program;
    fr.argv = argv;
    fr.argc = argc;
    int savedLine = line_;
    ++depth_;
    ++e->running;
    frame_ = &fr;
    execBlock(f->body);
    frame_ = fr.prev;
    --depth_;
    line_ = savedLine;
    // Taken out of the frame before the entry may be deleted.
    Value r = std::move(fr.ret);
    if (--e->running == 0 && e->dead) delete e;
    return r;
}

Value Interp::callPluginEntry(FuncEntry* e, SimObject* self, const Value* argv, int argc, Name fnName) {
    // Plug-in callbacks see argv[0] as the function name, then the
    // arguments (for a method, the object's id first), as texts.
    int total = argc + 1;
    // The limits here count the function name as well, so a minArgs of 2 asks for one real
    // argument. A maxArgs of 0 means no upper limit, unlike for native functions, where a negative
    // value does.
    if (total < e->rec.minArgs || (e->rec.maxArgs > 0 && total > e->rec.maxArgs)) {
        runtimeError(std::string(fnName) + ": wrong number of arguments. Usage: " +
                     (e->rec.usage ? e->rec.usage : ""));
        return Value();
    }
    if (!e->rec.callback) return Value();
    // One element more than total, so the list ends with a null pointer.
    std::vector<const char*> av(static_cast<size_t>(total) + 1, nullptr);
    av[0] = fnName;
    // These pointers borrow the text of argv, which has to stay unchanged until the callback
    // returns.
    for (int i = 0; i < argc; ++i) av[static_cast<size_t>(i) + 1] = argv[i].c_str();
    // The callback is handed the object's rec and not the C++ object itself; null when the call
    // carries no resolved object.
    void* obj = self ? static_cast<void*>(&self->rec) : nullptr;
    ++e->running;
    Value r;
    switch (e->rec.kind) {
        case sim::kEntryString: {
            auto cb = reinterpret_cast<const char* (*)(void*, int, const char**)>(e->rec.callback);
            // A null result is taken as the empty string.
            const char* s = cb(obj, total, av.data());
            r = Value(s ? s : "");
            break;
        }
        case sim::kEntryInt: {
            auto cb = reinterpret_cast<int32_t (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(static_cast<double>(cb(obj, total, av.data())));
            break;
        }
        case sim::kEntryFloat: {
            auto cb = reinterpret_cast<float (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(static_cast<double>(cb(obj, total, av.data())));
            break;
        }
        case sim::kEntryBool: {
            auto cb = reinterpret_cast<bool (*)(void*, int, const char**)>(e->rec.callback);
            r = Value(cb(obj, total, av.data()));
            break;
        }
        case sim::kEntryVoid: {
            auto cb = reinterpret_cast<void (*)(void*, int, const char**)>(e->rec.callback);
            cb(obj, total, av.data());
            break;
        }
        default: runtimeError(std::string(fnName) + ": function entry of unknown kind."); break;
    }
    if (--e->running == 0 && e->dead) delete e;
    return r;
}

// Creates an object in a fixed order: class, name and copy source are evaluated, then the fields
// set, the object registered and put into groups, onAdd run and the children made. Returns the id,
// or 0 when creation fails.
Value Interp::doNew(NewExpr* n, SimObject* parentGroup) {
    if (aborting_) return Value();
    std::string cls = evalExpr(n->className).str();
    Value nameV = n->objName ? evalExpr(n->objName) : Value();
    Value copyV = n->copyFrom ? evalExpr(n->copyFrom) : Value();
    if (aborting_) return Value(0);
    line_ = n->line;
    SimObject* o = sim::instantiate(cls);
    if (!o) {
        runtimeError("Unable to instantiate non-object class " + cls + ".");
        return Value(0);
    }
    // Tested before registration, so deleting the object is all the undoing that is needed.
    if (n->datablock && !o->isDatablock()) {
        runtimeError(cls + " is not a datablock class.");
        delete o;
        return Value(0);
    }
    // Copied before the written fields, so that those override the copied values. Only dynamic
    // fields are taken. A missing source is reported, but the object is still made.
    if (n->copyFrom) {
        SimObject* src = findObject(copyV);
        if (src) {
            for (auto& [k, v] : src->dynamicFields()) o->setField(k, v);
        } else {
            runtimeError("Unable to find object to copy from: '" + copyV.str() + "'.");
        }
    }
    if (!nameV.empty()) o->setName(nameV.str());
    for (const FieldInit& f : n->fields) {
        Name fieldName = buildName(f.field, f.index);
        o->setField(fieldName, evalExpr(f.value));
    }
    // Name and fields are in place by now, so whoever finds the object from here on, onAdd
    // included, sees them set.
    sim::objects().registerObject(o);
    if (o->isDatablock()) {
        // Datablocks join this group if it exists; without it they are merely registered.
        if (SimObject* g = sim::objects().byName("DataBlockGroup"); g && g->asSet()) g->asSet()->add(o);
    }
    if (parentGroup && parentGroup->asSet()) parentGroup->asSet()->add(o);
    // Runs before the children exist, so an onAdd script finds the group still without them.
    if (o->cls()->isA("ScriptObject") || o->cls()->isA("ScriptGroup")) callback(o, "onAdd", {});
    // Children of an object that is not a set are created all the same, just without a group.
    for (NewExpr* child : n->children) doNew(child, o->asSet() ? o : nullptr);
    return Value(static_cast<double>(o->id()));
}

}  // namespace grix::ts
