// The host's add-on checks, and the few game-window functions that the
// add-on loaders reach (message box, disconnect, chat, canvas). The sim has
// no screen: what the game would show there becomes one console line with a
// bracketed marker, so that a test can see it.
#include <string>

#include "engine/builtins.h"
#include "engine/engine.h"
#include "engine/gamefs.h"
#include "engine/simobject.h"
#include "ts/interp.h"

namespace grix::sim {

namespace {

using ts::Args;
using ts::Interp;

// An add-on is one folder directly under "Add-Ons/".
bool folderName(std::string_view dir) {
    return GameFs::validPath(dir) && dir.find('/') == std::string_view::npos &&
           dir.find_first_of("*?") == std::string_view::npos;
}

Value checkAddOn(Interp& in, const Args& a, const char* fn) {
    const std::string& dir = a[0].str();
    bool quiet = a[1].truth();
    const char* why = nullptr;
    if (dir.find(' ') != std::string::npos) why = "its name has a space";
    else if (!folderName(dir)) why = "it is not a folder name";
    else if (!gameFs().isFile("Add-Ons/" + dir + "/description.txt")) why = "it has no description.txt";
    if (!why) return Value(1);
    if (!quiet) in.printf("%s: add-on '%s' is not valid: %s.", fn, dir.c_str(), why);
    return Value(0);
}

Value fnIsValidAddOn(Interp& in, SimObject*, const Args& a) { return checkAddOn(in, a, "isValidAddOn"); }
Value fnClientIsValidAddOn(Interp& in, SimObject*, const Args& a) {
    return checkAddOn(in, a, "clientIsValidAddOn");
}

// Every ".cs" file of the add-on, at any depth, must parse; each that does
// not is reported with the usual syntax error lines. An add-on without TS
// files passes (it may be all Lua).
Value verifyScripts(Interp& in, const Args& a) {
    const std::string& dir = a[0].str();
    if (!folderName(dir)) return Value(0);
    bool ok = true;
    for (const std::string& path : gameFs().find("Add-Ons/" + dir + "/*.cs")) {
        std::optional<std::string> code = gameFs().read(path);
        if (!code) {
            in.printf("%s: cannot read the file.", path.c_str());
            ok = false;
        } else if (!in.compiles(*code, path, false)) {
            ok = false;
        }
    }
    return Value(ok);
}

Value fnVerifyAddOnScripts(Interp& in, SimObject*, const Args& a) { return verifyScripts(in, a); }
Value fnClientVerifyAddOnScripts(Interp& in, SimObject*, const Args& a) { return verifyScripts(in, a); }

Value fnGetSafeVariableName(Interp&, SimObject*, const Args& a) {
    std::string s = a[0].str();
    for (char& c : s) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!keep) c = '_';
    }
    return Value(std::move(s));
}

// ---------------------------------------------------------------- the game window

// A dedicated server runs without a window; otherwise the sim plays a game
// whose window is open.
Value fnGameWindowExists(Interp& in, SimObject*, const Args&) {
    return Value(!in.getGlobal("Server::Dedicated").truth());
}

// The box is dismissed at once, as if OK were pressed: its callback runs.
Value fnMessageBoxOK(Interp& in, SimObject*, const Args& a) {
    in.print("[MessageBoxOK] " + a[0].str() + ": " + a[1].str());
    if (!a[2].str().empty()) in.eval(a[2].str(), "MessageBoxOK");
    return Value();
}

Value fnDisconnect(Interp& in, SimObject*, const Args&) {
    in.print("[disconnect]");
    return Value();
}

Value fnTalk(Interp& in, SimObject*, const Args& a) {
    in.print("[talk] " + a[0].str());
    return Value();
}

// Counts instead of drawing, so that a test can see that a loading screen was shown.
Value mRepaint(Interp&, SimObject* o, const Args&) {
    static Name kCount = ts::intern("repaintCount");
    o->setField(kCount, Value(o->getField(kCount).num() + 1));
    return Value();
}

}  // namespace

void registerAddOnBuiltins(Interp& in) {
    in.defineNative("", "isValidAddOn", fnIsValidAddOn, 1, 2, "isValidAddOn(dirName, quiet)");
    in.defineNative("", "clientIsValidAddOn", fnClientIsValidAddOn, 1, 2, "clientIsValidAddOn(dirName, quiet)");
    in.defineNative("", "VerifyAddOnScripts", fnVerifyAddOnScripts, 1, 1, "VerifyAddOnScripts(dirName)");
    in.defineNative("", "ClientVerifyAddOnScripts", fnClientVerifyAddOnScripts, 1, 1,
                    "ClientVerifyAddOnScripts(dirName)");
    in.defineNative("", "getSafeVariableName", fnGetSafeVariableName, 1, 1, "getSafeVariableName(name)");
    in.defineNative("", "GameWindowExists", fnGameWindowExists, 0, 0, "GameWindowExists()");
    in.defineNative("", "MessageBoxOK", fnMessageBoxOK, 2, 3, "MessageBoxOK(title, text, callback)");
    in.defineNative("", "disconnect", fnDisconnect, 0, 0, "disconnect()");
    in.defineNative("", "talk", fnTalk, 1, 1, "talk(text)");
    in.defineNative("GuiCanvas", "repaint", mRepaint, 0, 0, "canvas.repaint()");
}

}  // namespace grix::sim
