/*
 * Runs TS code and calls for the rest of the program, prints its output and errors, and keeps the
 * state that running code shares. Text is parsed to a Program and run by runProgram() in a frame
 * of its own; calls by name or on an object find an entry and go to callEntry(). Each of these
 * entry points holds an EntryGuard, whose outermost instance sets the step budget and, on leaving,
 * ends an abort and tells the hosts. Frames form a linked list from frame_, from which error
 * positions and the call stack are read.
 */
#include "interp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "interp_impl.h"
#include "parser.h"

namespace grix::ts {

namespace {
// Args::operator[] returns a reference, so an index out of range needs a Value that outlives the
// call.
const Value kEmpty;
}  // namespace

const Value& Args::operator[](int i) const { return i >= 0 && i < n_ ? v_[i] : kEmpty; }

// Marks a call that comes from outside the interpreter (the command line,
// the host interface, an event). When the outermost one returns, an abort
// ends and lazily freed objects go.
struct Interp::EntryGuard {
    Interp& in;
    explicit EntryGuard(Interp& i) : in(i) {
        // Only the outermost entry fills the budget; nested calls and evals draw on what is left.
        // A limit of 0, or one too large for the signed counter, becomes INT64_MAX.
        if (in.outer_++ == 0)
            in.stepsLeft_ = in.stepLimit_ == 0 || in.stepLimit_ > static_cast<uint64_t>(INT64_MAX)
                                ? INT64_MAX
                                : static_cast<int64_t>(in.stepLimit_);
    }
    ~EntryGuard() {
        // The count is already 0 and the abort cleared when the hosts are told, so a call they
        // make back into the interpreter counts as a new outermost one.
        if (--in.outer_ == 0) {
            in.aborting_ = false;
            if (in.objects_) in.objects_->outermostCallReturned();
            if (in.plugins_) in.plugins_->outermostCallReturned();
        }
    }
};

Interp::Interp() {
    auto g = std::make_unique<Namespace>();
    global_ = g.get();
    // The global namespace is stored under the null name; global_ is a borrowed pointer to it.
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

void Interp::printf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    // `n` leaves out the terminator, so 1023 characters still fit the buffer and 1024 take the
    // second pass.
    if (static_cast<size_t>(n) < sizeof buf) {
        print(std::string_view(buf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf used up the argument list, so it has to be started again.
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.resize(static_cast<size_t>(n));
    print(big);
}

std::vector<Interp::StackFrame> Interp::callStack() const {
    std::vector<StackFrame> out;
    int line = line_;
    for (const Frame* f = frame_; f; f = f->prev) {
        out.push_back({f->program && *f->program ? (*f->program)->file : noFile_, line, f->entry == nullptr});
        line = f->callerLine;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

const std::string& Interp::currentFile() const {
    if (frame_ && frame_->program && *frame_->program) return (*frame_->program)->file;
    return noFile_;
}

void Interp::runtimeError(const std::string& message) {
    if (!frame_) {
        print(message);
        return;
    }
    // The message goes in as an argument, so a percent sign in script text is not taken as a
    // format.
    printf("%s (%d): %s", currentFile().c_str(), line_, message.c_str());
}

bool Interp::fitsStringLimit(size_t bytes, std::string_view where) {
    // A text of exactly the limit still fits.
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
    // Runs one past the end so that a last line without a line feed is found too.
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
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    printf("Syntax error in %.*s, line %d: %s.", static_cast<int>(file.size()), file.data(), line, msg.c_str());
    printf(">>> %.*s", static_cast<int>(text.size()), text.data());
}

// ------------------------------------------------------------------ running

bool Interp::compiles(std::string_view code, std::string_view file, bool quiet) {
    ParseError err;
    auto prog = parse(code, file, err);
    if (!prog && !quiet) reportSyntaxError(code, file, err.line, err.message);
    return prog != nullptr;
}

Value Interp::eval(std::string_view code, std::string_view file) {
    ParseError err;
    std::unique_ptr<Program> prog = parse(code, file, err);
    if (!prog) {
        reportSyntaxError(code, file, err.line, err.message);
        return Value();
    }
    return runProgram(std::shared_ptr<Program>(std::move(prog)));
}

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
    // The former value is put back after the run, so a file that execs another sees its own path
    // again afterwards. The result is true once the file has parsed, even if a limit stopped it
    // midway.
    Value saved = readVar(*cf);
    writeVar(*cf, Value(p));
    runProgram(std::shared_ptr<Program>(std::move(prog)));
    writeVar(*cf, saved);
    return true;
}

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
    // The frame points at this function's own shared_ptr, which keeps the syntax tree alive for
    // the whole run.
    f.program = &prog;
    // The caller's line is restored at the end, so that a later error in the calling code does not
    // report a line of this text.
    int savedLine = line_;
    f.callerLine = line_;
    ++depth_;
    frame_ = &f;
    execBlock(prog->body);
    frame_ = f.prev;
    --depth_;
    line_ = savedLine;
    return std::move(f.ret);
}

Value Interp::call(std::string_view name, const std::vector<Value>& args) {
    EntryGuard guard(*this);
    Namespace* ns = global_;
    std::string_view fn = name;
    // Splits at the first "::": `A::b::c` means function `b::c` in namespace `A`. Names are looked
    // up, not interned, as a name never interned cannot belong to a function.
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
    // An engine native outside the global namespace is a method, so its first argument must name
    // an object that has that namespace in its chain. argv still starts with that object when
    // callEntry() gets it.
    if (e->rec.kind == sim::kEntryEngine && e->ns != global_) {
        self = argc > 0 ? findObject(argv[0]) : nullptr;
        if (!self) {
            runtimeError(std::string(name) + ": object not found.");
            return Value();
        }
        if (!hasNamespace(self, e->ns)) {
            runtimeError(std::string(name) + ": object " + std::to_string(objects_->id(self)) + " (" +
                         objects_->className(self) +
                         ") is not a " + e->ns->name + ".");
            return Value();
        }
    }
    return callEntry(e, self, argv, argc, fnName);
}

Value Interp::callMethod(SimObject* obj, std::string_view method, const std::vector<Value>& args) {
    bool found = false;
    Value r = callback(obj, method, args, &found);
    // `found` tells a missing method from one that returned empty text. A null object yields an
    // empty Value without a message.
    if (!found && obj)
        runtimeError("Unknown command " + std::string(method) + " on object " + std::to_string(objects_->id(obj)) +
                     " (" + objects_->className(obj) + ").");
    return r;
}

Value Interp::callback(SimObject* obj, std::string_view method, const std::vector<Value>& args, bool* found) {
    if (found) *found = false;
    if (!obj) return Value();
    EntryGuard guard(*this);
    Name m = strings().lookup(method);
    FuncEntry* e = m ? findMethod(obj, m) : nullptr;
    if (!e) return Value();
    if (found) *found = true;
    // One place more than the arguments, for the object's id in front: two arguments give argv of
    // id, first, second and an argc of 3.
    ArgBuf buf(args.size() + 1);
    Value* argv = buf.data();
    argv[0] = Value(static_cast<double>(objects_->id(obj)));
    for (size_t i = 0; i < args.size(); ++i) argv[i + 1] = args[i];
    return callEntry(e, obj, argv, static_cast<int>(args.size() + 1), m);
}

SimObject* Interp::findObject(const Value& v) const { return objects_ ? objects_->find(v) : nullptr; }

}  // namespace grix::ts
