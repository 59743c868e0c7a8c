// Every built-in function and engine method, called through TS with argument
// counts around its bounds and values that break careless natives. The host
// must survive all of it: no crash, leak or undefined behaviour (the
// linux-asan build judges those), no call left half-way, no object graph
// left inconsistent, and a wrong argument count always answered with its
// usage line. The argument lists are sampled with a fixed seed, so every run
// makes the same calls.
//
// SWEEP_TRACE=1 in the environment prints each generated call to standard
// error before it runs, which names the call that brings the process down.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "abi/plugincalls.h"
#include "engine/engine.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace fs = std::filesystem;

namespace {

using grix::sim::ClassRep;
using grix::sim::FuncEntry;
using grix::sim::SimObject;
using grix::ts::Interp;
using grix::ts::Namespace;

// Functions the sweep must not call, each with why.
const std::map<std::string, std::string> kSkipped = {
    {"quit", "sets the flag that ends the run: every later input and event of the process would be skipped"},
};

// A callable as the sweep sees it: its bounds in TS arguments (the object
// of a method not counted); max -1 is unbounded.
struct Callable {
    std::string ns;  // "" for a global function
    std::string name;
    bool engine = false;
    int min = 0;
    int max = -1;
    ClassRep* cls = nullptr;  // the class whose namespace holds it, if any
};

class BuiltinSweep : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        for (int tries = 0; tries < 100 && root_.empty(); ++tries) {
            fs::path p = fs::temp_directory_path() / ("sweep-" + std::to_string(rd()));
            if (fs::create_directory(p)) root_ = p;
        }
        ASSERT_FALSE(root_.empty());
        put("main.cs", "echo(\"main ran\");\n");
        put("notes.txt", "one\ntwo\r\nthree");
        put("Add-Ons/Sweep_One/server.cs", "$Sweep::AddOnRan = 1;\n");
        put("Add-Ons/Sweep_One/client.cs", "$Sweep::ClientRan = 1;\n");
        put("Add-Ons/Sweep_One/description.txt", "Title: sweep\n");
        put("Add-Ons/Sweep_Broken/server.cs", "function (\n");
        put("Add-Ons/Sweep_Broken/description.txt", "Title: broken\n");
        home_ = fs::current_path();
        fs::current_path(root_);
        // One engine per process, whoever starts it.
        if (!grix::sim::findClass("SimObject")) {
            grix::sim::startEngine();
            grix::sim::abi::attach(grix::ts::interp());
        }
        Interp& in = grix::ts::interp();
        savedOutput_ = in.output;
        in.output = [this](std::string_view line) {
            ++lineCount_;
            lastLine_.assign(line.substr(0, 300));
        };
        trace_ = std::getenv("SWEEP_TRACE") != nullptr;
    }

    void TearDown() override {
        grix::ts::interp().output = savedOutput_;
        fs::current_path(home_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    void put(const std::string& rel, const std::string& data) {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << data;
    }

    // ---- the table of values, held in globals $Sweep::V<i> ----

    void makeValues() {
        Interp& in = grix::ts::interp();
        std::string big;
        while (big.size() < 100 * 1024) big += "word\tfield \nrecord% $x \"q\" \\ ";
        big.resize(100 * 1024);
        base_ = {"",         "0",   "-1", "1e300", "-2147483649", "4294967296", "nan", "abc", big,
                 "\x01\x02\x03", "../../etc/passwd", "/abs/path", "Add-Ons/*", "*", "?", "", "1 2 3",
                 "1 2 3 4 5 6"};
        deletedSlot_ = 15;
        base_[deletedSlot_] = in.eval("%o = new ScriptObject(); %id = %o.getId(); %o.delete(); return %id;").str();
        ASSERT_FALSE(in.findObject(base_[deletedSlot_]));
        classes_ = grix::sim::allClasses();
        objectIds_.assign(classes_.size(), "");
        refreshObjects();
    }

    bool isDatablockClass(ClassRep* c) {
        if (!c->create) return false;
        std::unique_ptr<SimObject> probe(c->create(c));
        return probe && probe->isDatablock();
    }

    std::string creation(ClassRep* c) {
        return std::string(isDatablockClass(c) ? "datablock " : "new ") + c->name + "()";
    }

    // An object of each class stands in the table; one that a call deleted
    // (a group takes its members along) is made again.
    void refreshObjects() {
        Interp& in = grix::ts::interp();
        for (size_t i = 0; i < classes_.size(); ++i) {
            if (!objectIds_[i].empty() && in.findObject(objectIds_[i])) continue;
            objectIds_[i] = in.eval("return " + creation(classes_[i]) + ";", "sweep").str();
            ASSERT_TRUE(in.findObject(objectIds_[i])) << classes_[i]->name;
        }
        setValues();
    }

    size_t valueCount() const { return base_.size() + objectIds_.size(); }

    void setValues() {
        Interp& in = grix::ts::interp();
        for (size_t i = 0; i < valueCount(); ++i) in.setGlobal("Sweep::V" + std::to_string(i), value(i));
        in.setGlobal("Sweep::Alive", "1");
    }

    std::string value(size_t i) const { return i < base_.size() ? base_[i] : objectIds_[i - base_.size()]; }

    // Mostly the nasty texts, now and then an object.
    size_t pickValue() {
        if (rng_() % 10 < 7) return rng_() % base_.size();
        return base_.size() + rng_() % objectIds_.size();
    }

    // Argument lists of `argc` values: `samples` drawn from the whole table,
    // or with `every` and one argument, every text of it and a few objects.
    std::vector<std::vector<size_t>> argLists(int argc, int samples, bool every = false) {
        std::vector<std::vector<size_t>> out;
        if (argc == 0) return {{}};
        if (argc == 1 && every) {
            for (size_t i = 0; i < base_.size(); ++i) out.push_back({i});
            for (int k = 0; k < 4; ++k) out.push_back({base_.size() + rng_() % objectIds_.size()});
            return out;
        }
        for (int s = 0; s < std::max(samples, 1); ++s) {
            std::vector<size_t> a;
            for (int i = 0; i < argc; ++i) a.push_back(pickValue());
            out.push_back(a);
        }
        return out;
    }

    static std::string argText(const std::vector<size_t>& args, bool leadingComma) {
        std::string s;
        for (size_t i = 0; i < args.size(); ++i) {
            if (i || leadingComma) s += ", ";
            s += "$Sweep::V" + std::to_string(args[i]);
        }
        return s;
    }

    // The counts to try: 0 to 3, and one past the maximum (9 for an
    // unbounded function, past the interpreter's inline argument slots).
    static std::vector<int> counts(const Callable& c) {
        std::vector<int> n = {0, 1, 2, 3};
        n.push_back(c.max >= 0 ? c.max + 1 : 9);
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
        return n;
    }

    // ---- running one generated call ----

    // Runs the code; `argc` is what the callable receives, checked against
    // its bounds when it is an engine function.
    void run(const Callable& c, int argc, const std::string& code) {
        Interp& in = grix::ts::interp();
        if (trace_) std::fprintf(stderr, "sweep: %s\n", code.substr(0, 400).c_str());
        lineCount_ = 0;
        auto t0 = std::chrono::steady_clock::now();
        in.eval(code, "sweep");
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++calls_;
        if (secs > slowest_) {
            slowest_ = secs;
            slowestCode_ = code.substr(0, 200);
        }
        EXPECT_EQ(in.callDepth(), 0) << code;
        bool outOfRange = argc < c.min || (c.max >= 0 && argc > c.max);
        if (c.engine && outOfRange) {
            EXPECT_EQ(lineCount_, 1) << code;
            EXPECT_NE(lastLine_.find(c.name + ": wrong number of arguments. Usage: "), std::string::npos)
                << code << "\n  printed: " << lastLine_;
        }
        // deleteVariables("*") is a fair call; the table comes back for the next one.
        if (in.getGlobal("Sweep::Alive").str() != "1") setValues();
    }

    // ---- the engine state afterwards ----

    // Every live object is found by its id, is in the group that it names,
    // and every member of every set is a live object.
    void checkObjects(const std::string& after) {
        auto& om = grix::sim::objects();
        for (SimObject* o : om.liveObjects()) {
            ASSERT_EQ(om.byId(o->id()), o) << after;
            ASSERT_FALSE(o->deleted()) << after;
            if (o->group()) {
                ASSERT_TRUE(o->group()->contains(o)) << after << ": object " << o->id();
            }
            if (auto* s = o->asSet()) {
                for (SimObject* m : s->members()) {
                    ASSERT_FALSE(m->deleted()) << after << ": set " << o->id() << " holds a deleted object";
                    ASSERT_EQ(om.byId(m->id()), m) << after;
                }
            }
            if (!o->nameText().empty()) {
                ASSERT_NE(om.byName(o->nameText()), nullptr) << after;
            }
        }
    }

    fs::path root_, home_;
    std::function<void(std::string_view)> savedOutput_;
    int lineCount_ = 0;
    std::string lastLine_;
    bool trace_ = false;
    std::vector<std::string> base_;
    size_t deletedSlot_ = 0;
    std::vector<ClassRep*> classes_;
    std::vector<std::string> objectIds_;
    std::mt19937 rng_{20261222};
    size_t calls_ = 0;
    double slowest_ = 0;
    std::string slowestCode_;
};

// Each callable of every namespace, packages applied, in a fixed order.
std::vector<Callable> allCallables() {
    Interp& in = grix::ts::interp();
    std::vector<Callable> out;
    for (Namespace* ns : in.allNamespaces()) {
        for (auto& [name, slot] : ns->funcs) {
            FuncEntry* e = in.lookup(ns, name);
            if (!e) continue;
            Callable c;
            c.ns = ns->name ? ns->name : "";
            c.name = name;
            c.cls = ns->name ? grix::sim::findClass(ns->name) : nullptr;
            if (e->rec.kind == grix::sim::kEntryEngine) {
                c.engine = true;
                c.min = e->minArgs;
                c.max = e->maxArgs;
            } else {
                // A script method takes the object as its first parameter.
                int params = e->fn ? e->fn->paramCount : 0;
                c.max = c.cls ? std::max(params - 1, 0) : params;
            }
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(), [](const Callable& a, const Callable& b) {
        return grix::ts::lowerCopy(a.ns + "::" + a.name) < grix::ts::lowerCopy(b.ns + "::" + b.name);
    });
    return out;
}

TEST_F(BuiltinSweep, EveryFunctionAndMethodSurvivesNastyArguments) {
    makeValues();
    Interp& in = grix::ts::interp();
    std::vector<Callable> all = allCallables();
    std::set<std::string> skippedSeen;
    size_t globals = 0, methods = 0;

    for (const Callable& c : all) {
        std::string label = c.ns.empty() ? c.name : c.ns + "::" + c.name;
        if (c.ns.empty() && kSkipped.count(c.name)) {
            skippedSeen.insert(c.name);
            continue;
        }
        refreshObjects();
        if (!c.cls) {
            // A global function, or one of a namespace that is no class (an
            // object's name): called directly.
            ++globals;
            std::string callee = c.ns.empty() ? c.name : c.ns + "::" + c.name;
            for (int argc : counts(c))
                for (auto& args : argLists(argc, 8, true)) run(c, argc, callee + "(" + argText(args, false) + ");");
        } else {
            ++methods;
            // On a fresh object of every class that has it: the class of the
            // namespace is tried hard, the classes below it more lightly.
            for (ClassRep* k : classes_) {
                if (!k->isA(c.cls)) continue;
                bool home = k == c.cls;
                for (int argc : counts(c)) {
                    for (auto& args : argLists(argc, home ? 6 : 1, home)) {
                        run(c, argc,
                            "%o = " + creation(k) + "; %o." + c.name + "(" + argText(args, false) +
                                "); if (isObject(%o)) %o.delete();");
                    }
                }
            }
            // Called as Ns::method on an object of every class, its own or not.
            for (ClassRep* k : classes_) {
                int argc = std::max(c.min, 0);
                for (auto& args : argLists(argc, 1))
                    run(c, argc,
                        "%o = " + creation(k) + "; " + c.ns + "::" + c.name + "(%o" + argText(args, true) +
                            "); if (isObject(%o)) %o.delete();");
            }
        }
        checkObjects("after " + label);
        if (HasFatalFailure()) return;
    }

    for (auto& [name, why] : kSkipped) EXPECT_TRUE(skippedSeen.count(name)) << name << " is no longer a built-in";
    EXPECT_GT(globals, 100u);
    EXPECT_GT(methods, 30u);
    // The sweep must not have turned off the host objects or the console.
    for (const char* host : {"ConsoleEntry", "Canvas", "DataBlockGroup"})
        EXPECT_NE(grix::sim::objects().byName(host), nullptr) << host;
    lineCount_ = 0;
    EXPECT_EQ(in.eval("echo(\"still\" SPC \"here\"); return 6 * 7;", "sweep").str(), "42");
    EXPECT_EQ(lineCount_, 1);
    EXPECT_EQ(lastLine_, "still here");
    // Nothing hangs: the slowest single call stays far below a hang.
    EXPECT_LT(slowest_, 5.0) << slowestCode_;
    std::printf("sweep: %zu calls of %zu functions and %zu methods; slowest %.3f s: %s\n", calls_, globals,
                methods, slowest_, slowestCode_.c_str());
}

}  // namespace
