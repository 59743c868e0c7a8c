/*
 * Connects script code to the engine's objects and brings the simulated engine up. The native
 * functions take script values, find the objects they name through the interpreter, act on them
 * and return a script value; bad input mostly gives a printed error and a fallback value rather
 * than a stop. startEngine has to run first: it declares the classes, registers the built-ins,
 * hooks up file reading, creates the datablock group and then runs the host scripts. After that,
 * consoleLine feeds in typed lines. The shared state is the quit flag and the game file view,
 * which is rebuilt when the current directory changes.
 */
#include "engine/engine.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/builtins.h"
#include "engine/gamefs.h"
#include "engine/objecthost.h"
#include "engine/sceneobjects.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

using ts::Args;
using ts::Interp;

namespace {

// Raised by quit() and not lowered again here. fnQuit returns normally, so stopping is up to the
// code that polls quitRequested, such as the scheduler's stop hook.
bool gQuit = false;

// Joins without a separator: echo("a", "b") prints "ab". No arguments give an empty text.
std::string joinArgs(const Args& a) {
    std::string s;
    for (int i = 0; i < a.size(); ++i) s += a[i].str();
    return s;
}

Value num(double d) { return Value(d); }
// Null becomes 0. Functions that report a missing object as -1, such as nameToID and getGroup,
// test for it themselves.
Value idOf(SimObject* o) { return o ? num(o->id()) : num(0); }

// ---------------------------------------------------------------- console

Value fnEcho(Interp& in, SimObject*, const Args& a) {
    // echo, warn and error are all registered to this function, so their output looks the same.
    in.print(joinArgs(a));
    return Value();
}

Value fnEval(Interp& in, SimObject*, const Args& a) { return in.eval(a[0].str()); }

// "./x.cs" names a file beside the script that is running, as add-ons write it.
std::string besideRunningScript(Interp& in, const std::string& p) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Other paths pass through unchanged.
    if (p.rfind("./", 0) != 0) return p;
    std::string base = in.getGlobal("Con::File").str();
    size_t slash = base.rfind('/');
    // With Con::File at "Add-Ons/A/server.cs" the last slash is at 9, so the first ten characters,
    // "Add-Ons/A/", are kept and "./x.cs" becomes "Add-Ons/A/x.cs". When Con::File has no slash,
    // the result is "x.cs", relative to the game directory.
    return slash == std::string::npos ? p.substr(2) : base.substr(0, slash + 1) + p.substr(2);
}

Value fnExec(Interp& in, SimObject*, const Args& a) {
    const std::string& given = a[0].str();
    // The expansion must come before the check below, since validPath refuses a "." component and
    // would turn down "./x.cs" as written. The error still quotes the path the script gave.
    std::string p = besideRunningScript(in, given);
    if (!GameFs::validPath(p)) {
        in.runtimeError("exec: invalid path '" + given + "'.");
        return num(0);
    }
    return num(in.exec(p) ? 1 : 0);
}

Value fnQuit(Interp&, SimObject*, const Args&) {
    gQuit = true;
    return Value();
}

// ---------------------------------------------------------------- functions and packages

Value fnIsObject(Interp& in, SimObject*, const Args& a) { return num(in.findObject(a[0]) ? 1 : 0); }

Value fnIsFunction(Interp& in, SimObject*, const Args& a) {
    // Two arguments ask for a method in a namespace, one asks for a plain function.
    if (a.size() == 2) return num(in.isMethod(a[0].str(), a[1].str()) ? 1 : 0);
    return num(in.isFunction(a[0].str()) ? 1 : 0);
}

Value fnIsPackage(Interp& in, SimObject*, const Args& a) { return num(in.isPackage(a[0].str()) ? 1 : 0); }

Value fnActivatePackage(Interp& in, SimObject*, const Args& a) {
    in.activatePackage(a[0].str());
    return Value();
}

Value fnDeactivatePackage(Interp& in, SimObject*, const Args& a) {
    in.deactivatePackage(a[0].str());
    return Value();
}

Value fnNumActivePackages(Interp& in, SimObject*, const Args&) { return num(in.numActivePackages()); }

Value fnActivePackage(Interp& in, SimObject*, const Args& a) {
    return Value(in.activePackage(ts::toInt32(a[0].num())));
}

Value fnNameToId(Interp& in, SimObject*, const Args& a) {
    SimObject* o = in.findObject(a[0]);
    return o ? num(o->id()) : num(-1);
}

// ---------------------------------------------------------------- SimObject

Value mGetId(Interp&, SimObject* o, const Args&) { return idOf(o); }
Value mGetName(Interp&, SimObject* o, const Args&) { return Value(o->nameText()); }
Value mSetName(Interp&, SimObject* o, const Args& a) {
    o->setName(a[0].str());
    return Value();
}
Value mGetClassName(Interp&, SimObject* o, const Args&) { return Value(o->className()); }
Value mGetType(Interp&, SimObject* o, const Args&) {
    // Goes through a signed 32-bit number, so a mask with its top bit set reaches the script as a
    // negative value: 0x80000000 becomes -2147483648.
    return num(static_cast<double>(static_cast<int32_t>(o->typeMask())));
}
Value mGetGroup(Interp&, SimObject* o, const Args&) { return o->group() ? idOf(o->group()) : num(-1); }
Value mDelete(Interp&, SimObject* o, const Args&) {
    objects().deleteObject(o);
    return Value();
}
Value mIsMethod(Interp& in, SimObject* o, const Args& a) {
    // A name that is not in the string table cannot be a method name, so a null result answers 0
    // without searching the object's namespaces.
    Name m = ts::strings().lookup(a[0].str());
    return num(m && in.findMethod(o, m) ? 1 : 0);
}
Value mGetFieldValue(Interp&, SimObject* o, const Args& a) { return o->getField(ts::intern(a[0].str())); }
Value mSetFieldValue(Interp&, SimObject* o, const Args& a) {
    o->setField(ts::intern(a[0].str()), a[1]);
    // Reports 1 whatever setField did with the value; it does not confirm that the field accepted
    // it.
    return num(1);
}

// Prints the object's engine fields, dynamic fields and methods. The first heading is left out
// when there are no engine fields; the other two are printed even over an empty list.
Value mDump(Interp& in, SimObject* o, const Args&) {
    in.printf("Object %u (%s), class %s", o->id(), o->nameText().c_str(), o->className());
    std::vector<std::string> engine;
    o->engineFieldNames(engine);
    if (!engine.empty()) {
        in.print("Member fields:");
        std::sort(engine.begin(), engine.end());
        for (const std::string& f : engine)
            in.printf("  %s = \"%s\"", f.c_str(), o->getField(ts::intern(f)).c_str());
    }
    std::vector<std::pair<std::string, std::string>> dyn;
    // Copied into a vector of strings so that they can be sorted for printing without touching the
    // object's own fields.
    for (auto& [k, v] : o->dynamicFields()) dyn.emplace_back(k, v.str());
    std::sort(dyn.begin(), dyn.end(), [](auto& x, auto& y) { return ts::lowerCopy(x.first) < ts::lowerCopy(y.first); });
    in.print("Dynamic fields:");
    for (auto& [k, v] : dyn) in.printf("  %s = \"%s\"", k.c_str(), v.c_str());
    // Room for 64 namespaces; n tells how many were filled in, and the loops below must not read
    // past it.
    ts::Namespace* chain[64];
    int n = o->namespaceChain(in, chain, 64);
    // Sorted without regard to case, each name once, as first spelled.
    std::map<std::string, std::string> methods;
    // emplace keeps the first entry for a key, so the earlier namespace in the chain decides the
    // spelling: "onAdd" followed by "OnAdd" share the key "onadd" and print once, as "onAdd".
    // Names whose lookup finds no function are left out.
    for (int i = 0; i < n; ++i)
        for (auto& [name, slot] : chain[i]->funcs)
            if (in.lookup(chain[i], name)) methods.emplace(ts::lowerCopy(name), name);
    in.print("Methods:");
    for (auto& [key, m] : methods) in.printf("  %s", m.c_str());
    return Value();
}

// ---------------------------------------------------------------- SimSet

// `SimSet::add(%obj, ...)` reaches these with any object, not only a set.
SimSet* setSelf(Interp& in, SimObject* o, const char* method) {
    // Prints the error itself and returns null, so a caller must check the result and need only
    // choose its fallback: 0 for getCount and isMember, -1 for getObject.
    SimSet* s = o->asSet();
    if (!s) in.runtimeError(std::string(method) + ": object " + std::to_string(o->id()) + " is not a set.");
    return s;
}

Value sAdd(Interp& in, SimObject* o, const Args& a) {
    SimSet* s = setSelf(in, o, "add");
    if (!s) return Value();
    // A missing object is reported and skipped while the rest are still added: add(%a, missing,
    // %b) adds both %a and %b.
    for (int i = 0; i < a.size(); ++i) {
        SimObject* m = in.findObject(a[i]);
        if (m) s->add(m);
        else in.runtimeError("add: object '" + a[i].str() + "' does not exist.");
    }
    return Value();
}
Value sRemove(Interp& in, SimObject* o, const Args& a) {
    SimSet* s = setSelf(in, o, "remove");
    if (!s) return Value();
    for (int i = 0; i < a.size(); ++i) {
        SimObject* m = in.findObject(a[i]);
        if (m) s->remove(m);
        else in.runtimeError("remove: object '" + a[i].str() + "' does not exist.");
    }
    return Value();
}
Value sGetCount(Interp& in, SimObject* o, const Args&) {
    SimSet* s = setSelf(in, o, "getCount");
    return num(s ? s->count() : 0);
}
Value sGetObject(Interp& in, SimObject* o, const Args& a) {
    SimSet* s = setSelf(in, o, "getObject");
    if (!s) return num(-1);
    // The range check is left to at(), whose null result is turned into an error and -1 here.
    SimObject* m = s->at(ts::toInt32(a[0].num()));
    if (!m) {
        in.runtimeError("getObject: index " + a[0].str() + " is out of range.");
        return num(-1);
    }
    return idOf(m);
}
Value sIsMember(Interp& in, SimObject* o, const Args& a) {
    SimSet* s = setSelf(in, o, "isMember");
    // If this is not a set, the member is not looked up at all. An object that does not exist
    // gives 0 without an error, unlike in add and remove.
    SimObject* m = s ? in.findObject(a[0]) : nullptr;
    return num(m && s->contains(m) ? 1 : 0);
}
Value sClear(Interp& in, SimObject* o, const Args&) {
    if (SimSet* s = setSelf(in, o, "clear")) s->clear();
    return Value();
}

// ---------------------------------------------------------------- GuiControl

Value gGetValue(Interp&, SimObject* o, const Args&) { return o->getField(ts::intern("value")); }
Value gSetValue(Interp&, SimObject* o, const Args& a) {
    // Written to the same "value" field that getValue reads, so the two methods share their state
    // with direct access to that field.
    o->setField(ts::intern("value"), a[0]);
    return Value();
}

// Owns the single file view. It starts empty; gameFs fills it on first use and replaces it later.
std::unique_ptr<GameFs>& fsSlot() {
    static std::unique_ptr<GameFs> fs;
    return fs;
}

}  // namespace

// The reference is good until a later call finds another current directory, because that call
// destroys the old view. Callers should ask again instead of keeping it.
GameFs& gameFs() {
    // Follows the current directory, so that a test can move between game dirs.
    auto& fs = fsSlot();
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    // If the current directory cannot be read, an existing view is kept, and "." is used when
    // there is none yet. Otherwise a new view is built on first use or when the directory differs
    // from the view's root.
    if (!fs || (!ec && fs->root() != cwd)) fs = std::make_unique<GameFs>(ec ? std::filesystem::path(".") : cwd);
    return *fs;
}

bool quitRequested() { return gQuit; }

// The two numbers after each handler are the least and greatest argument counts, with -1 for no
// upper limit. Handlers index their required arguments without checking the size, so these limits
// must match what they read.
void registerCoreBuiltins(Interp& in) {
    in.defineNative("", "echo", fnEcho, 0, -1, "echo(text, ...)");
    in.defineNative("", "warn", fnEcho, 0, -1, "warn(text, ...)");
    in.defineNative("", "error", fnEcho, 0, -1, "error(text, ...)");
    in.defineNative("", "eval", fnEval, 1, 1, "eval(code)");
    // Up to three arguments are accepted, but fnExec uses only the path.
    in.defineNative("", "exec", fnExec, 1, 3, "exec(path)");
    in.defineNative("", "quit", fnQuit, 0, 0, "quit()");
    in.defineNative("", "isObject", fnIsObject, 1, 1, "isObject(object)");
    in.defineNative("", "isFunction", fnIsFunction, 1, 2, "isFunction(name) or isFunction(namespace, name)");
    in.defineNative("", "isPackage", fnIsPackage, 1, 1, "isPackage(name)");
    in.defineNative("", "activatePackage", fnActivatePackage, 1, 1, "activatePackage(name)");
    in.defineNative("", "deactivatePackage", fnDeactivatePackage, 1, 1, "deactivatePackage(name)");
    in.defineNative("", "getNumActivePackages", fnNumActivePackages, 0, 0, "getNumActivePackages()");
    in.defineNative("", "getActivePackage", fnActivePackage, 1, 1, "getActivePackage(index)");
    in.defineNative("", "nameToID", fnNameToId, 1, 1, "nameToID(name)");
}

// Methods are registered once, on the highest class that has them, and reach derived classes
// through the namespace parents set by declareClass. A GuiControl gets add and getCount from
// SimSet by way of SimGroup.
void registerObjectBuiltins(Interp& in) {
    in.defineNative("SimObject", "getId", mGetId, 0, 0, "obj.getId()");
    in.defineNative("SimObject", "getName", mGetName, 0, 0, "obj.getName()");
    in.defineNative("SimObject", "setName", mSetName, 1, 1, "obj.setName(name)");
    in.defineNative("SimObject", "getClassName", mGetClassName, 0, 0, "obj.getClassName()");
    in.defineNative("SimObject", "getType", mGetType, 0, 0, "obj.getType()");
    in.defineNative("SimObject", "getGroup", mGetGroup, 0, 0, "obj.getGroup()");
    in.defineNative("SimObject", "delete", mDelete, 0, 0, "obj.delete()");
    in.defineNative("SimObject", "dump", mDump, 0, 0, "obj.dump()");
    in.defineNative("SimObject", "isMethod", mIsMethod, 1, 1, "obj.isMethod(name)");
    in.defineNative("SimObject", "getFieldValue", mGetFieldValue, 1, 1, "obj.getFieldValue(field)");
    in.defineNative("SimObject", "setFieldValue", mSetFieldValue, 2, 2, "obj.setFieldValue(field, value)");
    in.defineNative("GuiControl", "getValue", gGetValue, 0, 0, "ctrl.getValue()");
    in.defineNative("GuiControl", "setValue", gSetValue, 1, 1, "ctrl.setValue(text)");
    in.defineNative("SimSet", "add", sAdd, 1, -1, "set.add(object, ...)");
    in.defineNative("SimSet", "remove", sRemove, 1, -1, "set.remove(object, ...)");
    in.defineNative("SimSet", "getCount", sGetCount, 0, 0, "set.getCount()");
    in.defineNative("SimSet", "getObject", sGetObject, 1, 1, "set.getObject(index)");
    in.defineNative("SimSet", "isMember", sIsMember, 1, 1, "set.isMember(object)");
    in.defineNative("SimSet", "clear", sClear, 0, 0, "set.clear()");
}

// Order matters here: the class tree must exist before instantiate is used, and scripts must not
// run until the built-ins and the file reader are in place.
void startEngine() {
    Interp& in = ts::interp();
    in.setObjectHost(&objectHost());
    declareEngineClasses();
    declareSceneClasses();
    registerCoreBuiltins(in);
    registerObjectBuiltins(in);
    registerStringBuiltins(in);
    registerMathBuiltins(in);
    registerFileBuiltins(in);
    registerAddOnBuiltins(in);
    registerIntrospectionBuiltins(in);
    registerTimeBuiltins(in);
    registerSceneBuiltins(in);
    registerGameBuiltins(in);
    // Calls gameFs() on each read instead of capturing the view, so scripts load from the
    // directory that is current at that moment. An invalid path counts as a missing file.
    in.readFile = [](std::string_view p) -> std::optional<std::string> {
        if (!GameFs::validPath(p)) return std::nullopt;
        return gameFs().read(p);
    };
    // The group every datablock joins.
    SimObject* dbg = instantiate("SimGroup");
    // dbg is used without a null check, which relies on declareEngineClasses having declared
    // SimGroup with a creator.
    dbg->setName("DataBlockGroup");
    objects().registerObject(dbg);
    // Last on purpose, so the host scripts can already use the classes, the built-ins and
    // DataBlockGroup.
    runHostScripts(in);
}

// Looks the control up again for each line, as scripts may delete or create it in between. Without
// it the line is evaluated directly.
void consoleLine(Interp& in, const std::string& line) {
    SimObject* entry = objects().byName("ConsoleEntry");
    if (!entry) {
        in.eval(line);
        return;
    }
    // setValue has to come before eval: eval receives no arguments, so the line reaches it only
    // through the control. Both go through callMethod, by name, so that methods defined in script
    // can take part.
    in.callMethod(entry, "setValue", {Value(line)});
    in.callMethod(entry, "eval", {});
}

}  // namespace grix::sim
