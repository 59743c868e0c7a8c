/*
 * Turns the raw pointers a plug-in passes into calls on the script interpreter and the object
 * registry, and turns their results back into raw pointers. Arguments are checked first; a refused
 * call gives null or an empty text, mostly after a console line. Text results share the ring in
 * keepResult. Argument buffers pile up until releaseArgBuffers, while the return buffer is
 * replaced by the next accepted request.
 */
#include "abi/hostops.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim::abi {

using ts::interp;
using ts::Value;

namespace {

// Result texts handed to a plug-in stay valid for the next this-many results,
// so a caller may read a result after making a few more calls.
constexpr size_t kResultRing = 64;

// Adding at the back and dropping at the front of a deque leaves the other strings where they are,
// so earlier c_str() pointers hold, even for short texts stored inside the string object. The 65th
// result frees the first.
const char* keepResult(std::string s) {
    static std::deque<std::string>* ring = new std::deque<std::string>;
    ring->push_back(std::move(s));
    if (ring->size() > kResultRing) ring->pop_front();
    return ring->back().c_str();
}

// Growth of the vector moves only the owning pointers, so the character blocks already handed out
// keep their addresses.
std::vector<std::unique_ptr<char[]>>& argBuffers() {
    static auto* v = new std::vector<std::unique_ptr<char[]>>;
    return *v;
}

// Null counts as not interned; a caller that allows null must test for it first, as namespaceFind
// does.
bool interned(const char* p) { return p && ts::strings().owns(p); }

SimObject* objectOf(ObjectRec* rec, const char* op) {
    if (!rec) {
        interp().printf("%s: no object given.", op);
        return nullptr;
    }
    // Only records of live objects are accepted: anything else is refused
    // rather than dereferenced blindly.
    SimObject* o = objects().byId(rec->id);
    // A matching id is not enough: a copied record with id 12 would find object 12, but its
    // address differs from that object's own record.
    if (!o || &o->rec != rec) {
        interp().printf("%s: unknown object.", op);
        return nullptr;
    }
    return o;
}

// Null texts become empty ones, keeping later arguments in position. Callers skip the name: argc 3
// with "f", "a", null gives the two arguments "a" and "".
std::vector<Value> textArgs(int count, const char** argv) {
    std::vector<Value> args;
    for (int i = 0; i < count; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return args;
}

}  // namespace

void printLine(const char* fmt, va_list ap) {
    if (!fmt) return;
    va_list copy;
    // The first formatting pass uses up its argument list, so it works on a copy and leaves ap
    // intact for a second pass.
    va_copy(copy, ap);
    char small[1024];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminator: 1023 characters still fit the small buffer, 1024 need the large
    // one.
    if (static_cast<size_t>(n) < sizeof small) {
        interp().print(std::string_view(small, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    // Drops the extra byte that was there only for the terminator.
    big.resize(static_cast<size_t>(n));
    interp().print(big);
}

const char* stringTableInsert(const char* text, bool) { return ts::intern(text ? text : ""); }

ts::Namespace* namespaceFind(const char* name, const char* package) {
    if ((name && !interned(name)) || (package && !interned(package))) {
        interp().print("Namespace::find: name is not interned.");
        return nullptr;
    }
    // With a package, a null name is passed on as it is; only without one does null select the
    // global namespace here.
    if (package) return interp().packageNamespace(name, package);
    return name ? interp().namespaceFor(name) : interp().globalNamespace();
}

FuncEntry* namespaceCreateLocalEntry(ts::Namespace* ns, const char* name) {
    if (!ns || !interned(name)) {
        interp().print("Namespace::createLocalEntry: no namespace or name not interned.");
        return nullptr;
    }
    return interp().createLocalEntry(ns, name);
}

void dataChunkerFreeBlocks(DataChunker* chunker) {
    if (chunker) chunker->freeBlocks();
}

// The object is ignored, and argv[0] is not evaluated, so fewer than two texts yield an empty
// result.
const char* conEvaluate(ObjectRec*, int argc, const char** argv) {
    if (argc < 2 || !argv || !argv[1]) return "";
    return keepResult(interp().eval(argv[1]).str());
}

const char* conExecute(int argc, const char** argv) {
    if (argc < 1 || !argv || !argv[0]) {
        interp().print("Con::executef: no function name.");
        return "";
    }
    return keepResult(interp().call(argv[0], textArgs(argc - 1, argv + 1)).str());
}

const char* conExecuteObject(ObjectRec* obj, int argc, const char** argv) {
    if (argc < 1 || !argv || !argv[0]) {
        interp().print("Con::executef: no method name.");
        return "";
    }
    // Looked up after the name check, so a call lacking both reports only the missing name.
    SimObject* o = objectOf(obj, "Con::executef");
    if (!o) return "";
    return keepResult(interp().callMethod(o, argv[0], textArgs(argc - 1, argv + 1)).str());
}

const char* conGetVariable(const char* name) {
    if (!name) return "";
    return keepResult(interp().getGlobal(name).str());
}

void dictionaryAddVariable(ts::Dictionary* dict, const char* name, int type, void* storage) {
    if (dict != &gGlobalVars || !name || !storage || !(type == 10 || type == 4 || type == 8 || type == 6)) {
        interp().print("Dictionary::addVariable: bad dictionary, name, type or storage.");
        return;
    }
    std::string_view n(name);
    // "$x" and "x" bind the same variable; only one leading "$" is removed.
    if (!n.empty() && n[0] == '$') n.remove_prefix(1);
    ts::Variable* v = interp().variable(ts::intern(n));
    // Value and set flag are taken under the old binding, before type and storage are replaced
    // below.
    Value current = ts::Interp::readVar(*v);
    bool had = v->set;
    v->boundType = type;
    v->storage = storage;
    // A global set before the binding keeps its value, now in the storage.
    if (had) ts::Interp::writeVar(*v, current);
    // A variable not set before counts as set from here on, and its storage keeps what the plug-in
    // had put there.
    v->set = true;
}

// The result points into the object itself, so it is usable only while that object lives.
ObjectRec* simFindObject(const char* text) {
    if (!text) return nullptr;
    SimObject* o = objects().find(text);
    return o ? &o->rec : nullptr;
}

char* getArgBuffer(uint32_t size) {
    if (size > kMaxBufferBytes) {
        interp().printf("StringStack::getArgBuffer: %u bytes is more than the limit of %u.", size, kMaxBufferBytes);
        return nullptr;
    }
    // A request for zero bytes still gets one, which leaves room for the terminator.
    auto buf = std::make_unique<char[]>(size ? size : 1);
    buf[0] = 0;
    // Taken before the move, which leaves buf null.
    char* p = buf.get();
    argBuffers().push_back(std::move(buf));
    return p;
}

void releaseArgBuffers() { argBuffers().clear(); }

const char* getDataField(ObjectRec* obj, const char* field, const char* index) {
    SimObject* o = objectOf(obj, "SimObject::getDataField");
    if (!o) return "";
    if (!interned(field)) {
        interp().print("SimObject::getDataField: field name is not interned.");
        return "";
    }
    ts::Name n = field;
    // Field and index are joined into one name: "slot" with "3" reads "slot3". A null or empty
    // index reads the plain field.
    if (index && *index) n = ts::intern(std::string(field) + index);
    return keepResult(o->getField(n).str());
}

void setDataField(ObjectRec* obj, const char* field, const char* index, const char* value) {
    SimObject* o = objectOf(obj, "SimObject::setDataField");
    if (!o) return;
    if (!interned(field)) {
        interp().print("SimObject::setDataField: field name is not interned.");
        return;
    }
    ts::Name n = field;
    // Joined just as in getDataField, so a value written with an index is read back with the same
    // one.
    if (index && *index) n = ts::intern(std::string(field) + index);
    o->setField(n, Value(value ? value : ""));
}

char* getReturnBuffer(uint32_t size) {
    static std::unique_ptr<char[]>* buf = new std::unique_ptr<char[]>;
    if (size > kMaxBufferBytes) {
        interp().printf("Con::getReturnBuffer: %u bytes is more than the limit of %u.", size, kMaxBufferBytes);
        return nullptr;
    }
    // Frees the previous buffer. A request over the limit has returned by now, leaving that buffer
    // valid.
    buf->reset(new char[size ? size : 1]);
    (*buf)[0] = 0;
    return buf->get();
}

}  // namespace grix::sim::abi
