// Runs arbitrary bytes as TS in the engine, every built-in within reach.
// Whatever a script does, the host must not crash, hang, leak or corrupt its
// state; a syntax error or a runtime error line is a fine outcome.
//
// Bounds that keep one run short and small: a budget of statements for the
// run, which every call of a native also draws on by its weight, and a text
// limit far below the language's own. Every run starts from
// the same state, so that a crash reproduces from its input alone: after
// each run the functions, packages, globals, events and objects of the
// engine are put back as they were after start-up, and the scratch game
// directory gets its seed files again, and the random seed is 0. What stays
// behind is what the interpreter keeps for good by design (interned names,
// namespaces, global variable entries), which grows only with new names, and
// the scheduler's virtual clock, which has no way back (it saturates instead
// of overflowing).
//
// The script runs on a thread with a large stack, as grix-sim runs it, so
// that the interpreter's nesting limits are reached before the stack ends.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <minizip/zip.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace fs = std::filesystem;

namespace {

using grix::sim::ClassRep;
using grix::sim::FuncEntry;
using grix::sim::SimObject;
using grix::ts::Interp;
using grix::ts::Name;
using grix::ts::Namespace;
using grix::ts::Value;

constexpr uint64_t kStepLimit = 20000;
// Every step may copy a few texts of this size, so that a run's memory and
// copying stay far below the fuzzer's 2 GB and 25 s (under the sanitizers a
// long text costs much more than in a release build).
constexpr size_t kTextLimit = 4 << 10;
constexpr size_t kStackBytes = size_t{256} << 20;

const std::pair<const char*, const char*> kSeedFiles[] = {
    {"main.cs", "echo(\"main ran\");\n"},
    {"data/notes.txt", "one\ntwo\r\nthree"},
    {"config/server/ADD_ON_LIST.cs", "$AddOn__Fuzz_Good = 1;\n$AddOn__Fuzz_Broken = 1;\n"},
    {"Add-Ons/Fuzz_Good/server.cs", "$Fuzz::ServerRan = 1;\nexec(\"./more.cs\");\n"},
    {"Add-Ons/Fuzz_Good/more.cs", "function fuzzGoodHelper(%a) { return %a @ \"!\"; }\n"},
    {"Add-Ons/Fuzz_Good/client.cs", "$Fuzz::ClientRan = 1;\n"},
    {"Add-Ons/Fuzz_Good/description.txt", "Title: good\n"},
    {"Add-Ons/Fuzz_Broken/server.cs", "function (\n"},
    {"Add-Ons/Fuzz_Broken/description.txt", "Title: broken\n"},
    {"Add-Ons/Fuzz_NoDesc/server.cs", "echo(\"no description\");\n"},
};

// ---------------------------------------------------------------- start-up

fs::path gScratch;
std::string gZip;  // bytes of Add-Ons/Fuzz_Zipped.zip

std::string makeZip(const fs::path& at) {
    zipFile zf = zipOpen64(at.string().c_str(), APPEND_STATUS_CREATE);
    if (!zf) std::abort();
    const std::pair<const char*, const char*> entries[] = {
        {"server.cs", "$Fuzz::ZipRan = 1;\n"},
        {"description.txt", "Title: zipped\n"},
        {"data/list.txt", "a\nb\n"},
    };
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zf, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) !=
                ZIP_OK ||
            zipWriteInFileInZip(zf, data, static_cast<unsigned>(std::strlen(data))) != ZIP_OK ||
            zipCloseFileInZip(zf) != ZIP_OK)
            std::abort();
    }
    if (zipClose(zf, nullptr) != ZIP_OK) std::abort();
    std::ifstream in(at, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, std::string_view data) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The scratch game directory as it was at start-up, whatever the last run wrote.
void resetGameDir() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gScratch, ec)) fs::remove_all(entry.path(), ec);
    for (const auto& [rel, data] : kSeedFiles) writeFile(gScratch / rel, data);
    writeFile(gScratch / "Add-Ons/Fuzz_Zipped.zip", gZip);
}

// Built-ins whose effect reaches past one run or past the game directory.
Value noQuit(Interp&, SimObject*, const grix::ts::Args&) { return Value(); }
Value noLibrary(Interp& in, SimObject*, const grix::ts::Args&) {
    in.print("simLoadLibrary is off in the fuzz target.");
    return Value(0);
}

// ---------------------------------------------------------------- natives

// Statements alone do not bound a run: one statement may call a native many
// times, and under the sanitizers a dump or a search of the game directory
// costs milliseconds. So every native is wrapped to draw on the step budget,
// one step for a cheap call, more for those that walk files or print the
// engine, in rough proportion to their cost here.
constexpr size_t kMaxNatives = 512;

struct Charged {
    grix::ts::NativeFn fn = nullptr;
    uint64_t weight = 1;
};
Charged gCharged[kMaxNatives];

template <size_t I>
Value charged(Interp& in, SimObject* self, const grix::ts::Args& a) {
    if (!in.chargeSteps(gCharged[I].weight)) return Value();
    return gCharged[I].fn(in, self, a);
}

template <size_t... I>
constexpr std::array<grix::ts::NativeFn, sizeof...(I)> chargedTable(std::index_sequence<I...>) {
    return {&charged<I>...};
}
constexpr auto kChargedFns = chargedTable(std::make_index_sequence<kMaxNatives>{});

uint64_t weightOf(std::string_view name) {
    static const std::pair<const char*, uint64_t> kHeavy[] = {
        {"dumpConsoleClasses", 400}, {"dumpConsoleFunctions", 400}, {"getFileCount", 50}, {"findFirstFile", 50},
        {"VerifyAddOnScripts", 50},  {"ClientVerifyAddOnScripts", 50}, {"export", 50},   {"dump", 20},
        {"deleteVariables", 20},     {"exec", 10},                  {"getFileCRC", 10}, {"isValidAddOn", 10},
        {"clientIsValidAddOn", 10},  {"isFile", 5},                 {"openForRead", 10}, {"openForWrite", 10},
        {"openForAppend", 10},       {"writeLine", 5},
    };
    for (const auto& [n, w] : kHeavy)
        if (grix::ts::iequals(n, name)) return w;
    return 1;
}

void chargeNatives() {
    size_t next = 0;
    for (Namespace* ns : grix::ts::interp().allNamespaces()) {
        for (auto& [name, slot] : ns->funcs) {
            FuncEntry* e = slot.base;
            if (!e || e->rec.kind != grix::sim::kEntryEngine || !e->native) continue;
            if (next == kMaxNatives) std::abort();  // raise kMaxNatives
            gCharged[next] = {e->native, weightOf(name)};
            e->native = kChargedFns[next++];
        }
    }
}

// What a run may change, as it was after start-up.
struct Baseline {
    std::unordered_map<Namespace*, std::unordered_map<Name, FuncEntry*>> funcs;
    std::unordered_set<FuncEntry*> entries;
    std::unordered_map<grix::ts::Variable*, std::pair<bool, Value>> globals;
    struct Object {
        uint32_t id;
        ClassRep* cls;
        std::string name;
        std::vector<std::pair<Name, Value>> fields;
        int group;  // index into objects, -1 for none
    };
    std::vector<Object> objects;
};
Baseline gBase;

void takeBaseline() {
    Interp& in = grix::ts::interp();
    for (Namespace* ns : in.allNamespaces()) {
        for (auto& [name, slot] : ns->funcs) {
            if (!slot.packaged.empty()) std::abort();  // start-up defines no packages
            gBase.funcs[ns][name] = slot.base;
            if (slot.base) {
                gBase.entries.insert(slot.base);
                // Pinned as running: a script that redefines it then only
                // marks it dead, and it can be put back after the run.
                ++slot.base->running;
            }
        }
    }
    for (auto& [name, v] : grix::sim::gGlobalVars.vars) gBase.globals[v.get()] = {v->set, v->value};
    std::vector<SimObject*> live = grix::sim::objects().liveObjects();
    for (SimObject* o : live) {
        Baseline::Object b{o->id(), o->cls(), o->nameText(), {}, -1};
        for (auto& [k, v] : o->dynamicFields()) b.fields.emplace_back(k, v);
        gBase.objects.push_back(std::move(b));
    }
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = 0; j < live.size(); ++j)
            if (live[i]->group() == live[j]) gBase.objects[i].group = static_cast<int>(j);
}

// A crash ends the fuzzer with _Exit, so no exit handler removes its
// scratch directory: each fuzzer removes those of fuzzers that are gone.
constexpr std::string_view kScratchPrefix = "fuzz_ts_run-";

void removeStaleScratchDirs(const fs::path& base) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, kScratchPrefix.size(), kScratchPrefix) != 0) continue;
        char* end = nullptr;
        long pid = std::strtol(name.c_str() + kScratchPrefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
}

void startOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    removeStaleScratchDirs(base);
    gScratch = base / (std::string(kScratchPrefix) + std::to_string(getpid()));
    fs::remove_all(gScratch, ec);
    if (!fs::create_directory(gScratch, ec)) std::abort();
    gZip = makeZip(gScratch / "zip.tmp");
    resetGameDir();
    fs::path home = fs::current_path();
    fs::current_path(gScratch);
    grix::sim::startEngine();
    fs::current_path(home);
    Interp& in = grix::ts::interp();
    in.defineNative("", "quit", noQuit, 0, 0, "quit()");
    in.defineNative("", "simLoadLibrary", noLibrary, 1, 1, "simLoadLibrary(path)");
    in.defineNative("", "simUnloadLibrary", noQuit, 0, 0, "simUnloadLibrary()");
    chargeNatives();
    in.setStepLimit(kStepLimit);
    in.setMaxStringLength(kTextLimit);
    in.output = [](std::string_view) {};
    takeBaseline();
    std::atexit([] {
        std::error_code e;
        fs::remove_all(gScratch, e);
    });
}

// ---------------------------------------------------------------- after a run

void restoreFunctions() {
    Interp& in = grix::ts::interp();
    while (in.numActivePackages() > 0) in.deactivatePackage(in.activePackage(0));
    for (Namespace* ns : in.allNamespaces()) {
        auto baseNs = gBase.funcs.find(ns);
        for (auto it = ns->funcs.begin(); it != ns->funcs.end();) {
            Namespace::Slot& s = it->second;
            FuncEntry* was = nullptr;
            if (baseNs != gBase.funcs.end()) {
                auto b = baseNs->second.find(it->first);
                if (b != baseNs->second.end()) was = b->second;
            }
            // Entries the run made are referenced from their slot alone.
            for (auto& [pkg, e] : s.packaged) delete e;
            s.packaged.clear();
            if (s.base != was) {
                if (s.base && !gBase.entries.count(s.base)) delete s.base;
                s.base = was;
            }
            if (was) {
                was->dead = false;
                ++it;
            } else {
                it = ns->funcs.erase(it);
            }
        }
    }
    in.invalidateCache();
}

void cancelEvents(uint64_t after, uint64_t upTo) {
    for (uint64_t id = after + 1; id <= upTo; ++id) grix::sim::scheduler().cancel(id);
}

void checkObjects() {
    auto& om = grix::sim::objects();
    for (SimObject* o : om.liveObjects()) {
        if (om.byId(o->id()) != o || o->deleted()) __builtin_trap();
        if (o->group() && !o->group()->contains(o)) __builtin_trap();
        if (auto* s = o->asSet())
            for (SimObject* m : s->members())
                if (m->deleted() || om.byId(m->id()) != m) __builtin_trap();
    }
}

void restoreObjects() {
    auto& om = grix::sim::objects();
    auto& bo = gBase.objects;
    // Start-up objects back in their groups first, so that deleting a group
    // the run made does not take one of them along.
    for (auto& b : bo) {
        SimObject* o = om.byId(b.id);
        if (!o) continue;
        SimObject* g = b.group >= 0 ? om.byId(bo[static_cast<size_t>(b.group)].id) : nullptr;
        if (o->group() == g) continue;
        if (g && g->asSet()) g->asSet()->add(o);
        else if (o->group()) o->group()->remove(o);
    }
    std::unordered_set<uint32_t> keep;
    for (auto& b : bo) keep.insert(b.id);
    // By id: a deletion runs a callback, after which the engine frees what
    // was deleted, a group's members included.
    std::vector<uint32_t> ids;
    for (SimObject* o : om.liveObjects())
        if (!keep.count(o->id())) ids.push_back(o->id());
    for (uint32_t id : ids)
        if (SimObject* o = om.byId(id)) om.deleteObject(o);
    // Start-up objects the run deleted come back under their names.
    for (auto& b : bo) {
        if (om.byId(b.id)) continue;
        SimObject* o = grix::sim::instantiate(b.cls->name);
        if (!o) __builtin_trap();
        if (!b.name.empty()) o->setName(b.name);
        om.registerObject(o);
        b.id = o->id();
    }
    for (auto& b : bo) {
        SimObject* o = om.byId(b.id);
        if (o->nameText() != b.name) o->setName(b.name);
        std::vector<Name> extra;
        for (auto& [k, v] : o->dynamicFields()) extra.push_back(k);
        for (Name k : extra) o->setField(k, Value());
        for (auto& [k, v] : b.fields) o->setField(k, v);
        SimObject* g = b.group >= 0 ? om.byId(bo[static_cast<size_t>(b.group)].id) : nullptr;
        if (g && g->asSet() && o->group() != g) g->asSet()->add(o);
    }
    om.collect();
}

void restoreGlobals() {
    for (auto& [name, v] : grix::sim::gGlobalVars.vars) {
        auto b = gBase.globals.find(v.get());
        if (b == gBase.globals.end()) {
            v->set = false;
            v->value = Value();
        } else {
            v->set = b->second.first;
            v->value = b->second.second;
        }
    }
}

// ---------------------------------------------------------------- one run

void runOne(std::string_view text) {
    Interp& in = grix::ts::interp();
    resetGameDir();
    fs::path home = fs::current_path();
    fs::current_path(gScratch);
    in.call("setRandomSeed", {Value(0)});
    // Event ids are handed out in order; the run's are the ones between these two.
    uint64_t before = grix::sim::scheduler().schedule(0, 0, false, "", {});
    grix::sim::scheduler().cancel(before);

    in.eval(text, "fuzz");
    if (in.callDepth() != 0 || in.aborting()) __builtin_trap();
    checkObjects();

    uint64_t after = grix::sim::scheduler().schedule(0, 0, false, "", {});
    cancelEvents(before, after);
    restoreFunctions();
    restoreObjects();
    restoreGlobals();
    fs::current_path(home);
}

// The worker with the large stack; one input at a time.
struct Worker {
    pthread_mutex_t mu = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t cv = PTHREAD_COND_INITIALIZER;
    std::string_view job;
    bool pending = false;
    bool done = false;

    static void* loop(void* p) {
        auto* w = static_cast<Worker*>(p);
        pthread_mutex_lock(&w->mu);
        for (;;) {
            while (!w->pending) pthread_cond_wait(&w->cv, &w->mu);
            pthread_mutex_unlock(&w->mu);
            startOnce();
            runOne(w->job);
            pthread_mutex_lock(&w->mu);
            w->pending = false;
            w->done = true;
            pthread_cond_broadcast(&w->cv);
        }
        return nullptr;
    }

    void run(std::string_view text) {
        pthread_mutex_lock(&mu);
        job = text;
        pending = true;
        done = false;
        pthread_cond_broadcast(&cv);
        while (!done) pthread_cond_wait(&cv, &mu);
        pthread_mutex_unlock(&mu);
    }
};

Worker& worker() {
    static Worker* w = [] {
        auto* wk = new Worker;
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, kStackBytes);
        pthread_t t;
        if (pthread_create(&t, &attr, Worker::loop, wk) != 0) std::abort();
        pthread_attr_destroy(&attr);
        pthread_detach(t);
        return wk;
    }();
    return *w;
}

}  // namespace

// A crash writes its input with the artifact prefix while the run is inside
// the scratch directory, so a relative prefix is made absolute here, before
// libFuzzer reads its flags; without one, artifacts go to the directory the
// fuzzer was started in, as usual.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<std::string> args;
    static std::vector<char*> ptrs;
    std::string cwd = fs::current_path().string() + "/";
    bool prefixed = false;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            size_t n = std::strlen(flag);
            if (a.compare(0, n, flag) == 0) {
                if (a[n] != '/') a = flag + cwd + a.substr(n);
                prefixed = prefixed || flag[1] == 'a';
            }
        }
        args.push_back(a);
    }
    if (!prefixed) args.push_back("-artifact_prefix=" + cwd);
    for (std::string& a : args) ptrs.push_back(a.data());
    ptrs.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = ptrs.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    worker().run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
