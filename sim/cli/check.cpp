/*
 * Collects what goes wrong while add-ons load, by add-on, and turns it into a printed report and
 * an exit code. The watch puts itself in front of the interpreter's output, so it must exist
 * before loading starts; each console line then passes through observe(), which remembers the
 * add-on being loaded and whether a Lua error's label may follow. After the load, the folders and
 * the library's hooks are searched for faults that printed nothing. These findings join the same
 * problem list, which report() reads last.
 */
#include "cli/check.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "cli/lint.h"
#include "engine/engine.h"
#include "engine/gamefs.h"
#include "ts/interp.h"

namespace grix::sim::cli {

namespace {

// The colour bytes of TS text (\c0 to \c9, \cr, \cp, \co).
bool isColourByte(unsigned char c) {
    // Tab, line feed and carriage return (0x09, 0x0A, 0x0D) fall in the gaps and are kept:
    // observe() cuts messages at the line feed.
    return (c >= 0x02 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x11);
}

// Without this a leading colour byte would defeat the prefix tests in observe().
std::string plain(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (!isColourByte(static_cast<unsigned char>(ch))) out += ch;
    return out;
}

// substr() clamps the length, so a text shorter than the prefix compares unequal instead of
// reading past its end.
bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The folder after the first "Add-Ons/" (any case) in the text, or "".
std::string addonInPath(std::string_view text) {
    static constexpr std::string_view kDir = "add-ons/";
    // The bound keeps text[i + k] inside the text; a text shorter than the prefix skips the loop
    // and gives "".
    for (size_t i = 0; i + kDir.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < kDir.size() && lowerAscii(text[i + k]) == kDir[k]) ++k;
        if (k < kDir.size()) continue;
        size_t start = i + kDir.size(), end = start;
        // A name counts only if a slash ends it. "Add-Ons/Tool_X/server.lua:3" gives "Tool_X",
        // while "Add-Ons/Tool_X.zip: bad" stops at the colon, is passed over, and the search goes
        // on behind it.
        while (end < text.size() && text[end] != '/' && text[end] != ':' && text[end] != ',' && text[end] != '\n' &&
               text[end] != '\'' && text[end] != '"')
            ++end;
        if (end < text.size() && text[end] == '/' && end > start) return std::string(text.substr(start, end - start));
    }
    return {};
}

// What --check adds to the game's own loading: every add-on that the game would
// accept is enabled for this run, whatever the saved list says.
const char kEnableAll[] = R"TS(
package _sim_check_enable_all
{
    function updateAddOnList()
    {
        // What the owner's saved list says, before this run overrides it
        // (the game's own update turns a 0 into -1).
        deleteVariables("$_sim_check_saved*");
        $_sim_check_list = isFile("config/server/ADD_ON_LIST.cs");
        if ($_sim_check_list)
        {
            exec("config/server/ADD_ON_LIST.cs");
            for (%pass = 0; %pass < 2; %pass++)
            {
                %pattern = %pass == 0 ? "Add-Ons/*/server.cs" : "Add-Ons/*/server.lua";
                for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
                {
                    %dir = getSubStr(%file, 8, strLen(%file) - 8 - strLen(fileName(%file)) - 1);
                    %var = getSafeVariableName(%dir);
                    $_sim_check_saved[%var] = $AddOn__[%var];
                }
            }
        }
        Parent::updateAddOnList();
        for (%pass = 0; %pass < 2; %pass++)
        {
            %pattern = %pass == 0 ? "Add-Ons/*/server.cs" : "Add-Ons/*/server.lua";
            for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
            {
                %dir = getSubStr(%file, 8, strLen(%file) - 8 - strLen(fileName(%file)) - 1);
                if (strStr(%dir, "/") >= 0 || !isValidAddOn(%dir, 1))
                    continue;
                %var = getSafeVariableName(%dir);
                if (strStr("\t" @ $_sim_check_seen @ "\t", "\t" @ %dir @ "\t") < 0)
                {
                    $_sim_check_seen = $_sim_check_seen TAB %dir;
                    if ($_sim_check_list && $_sim_check_saved[%var] !$= "1")
                        $_sim_check_disabled = $_sim_check_disabled TAB %dir;
                }
                $AddOn__[%var] = 1;
            }
        }
    }
};
activatePackage(_sim_check_enable_all);
)TS";

}  // namespace

// The output function captures this object's address, so the watch must neither move nor be
// destroyed while the interpreter can still print through it.
CheckWatch::CheckWatch(ts::Interp& in) : in_(in) {
    // The earlier output function is kept and called after observe(), so lines still reach their
    // old destination, colours included.
    auto next = in.output;
    in.output = [this, next](std::string_view line) {
        observe(line);
        if (next) next(line);
    };
}

void CheckWatch::observe(std::string_view raw) {
    std::string line = plain(raw);
    // The label can only be the line straight after a Lua error, so the flag is dropped whatever
    // this line is. A line that is no label falls through and is judged like any other.
    if (labelPending_) {
        labelPending_ = false;
        if (startsWith(line, "  (")) {
            // A handler's label names the file that defined it: its add-on.
            std::string owner = addonInPath(line);
            // The label's owner replaces the one guessed from the error text. back() is that
            // error, since the flag is set only after an add.
            if (!owner.empty()) problems_.back().addon = owner;
            problems_.back().text += " " + line.substr(2);
            return;
        }
    }
    static constexpr std::string_view kLoading = "Loading Add-On: ";
    if (startsWith(line, kLoading)) {
        std::string_view rest = std::string_view(line).substr(kLoading.size());
        // The name ends at the first space: "Loading Add-On: Tool_X (1)" gives "Tool_X". With no
        // space, find() gives npos and the whole rest is taken.
        current_ = std::string(rest.substr(0, rest.find(' ')));
        // Counts announcements, so an add-on whose scripts fail afterwards is included.
        ++loaded_;
        return;
    }
    // Settles the owner in order: the one passed in, then a path in the text, then the add-on
    // being loaded. It may still end up empty, which report() prints as "(no add-on)".
    auto add = [&](std::string addon, std::string text) {
        if (addon.empty()) addon = addonInPath(text);
        if (addon.empty()) addon = current_;
        // The lambda hides the member of the same name, hence the explicit this.
        this->add(std::move(addon), std::move(text));
    };
    if (startsWith(line, "Lua error: ")) {
        // The message is the first line; the trace below names the file.
        std::string addon = addonInPath(line);
        add(addon, line.substr(0, line.find('\n')));
        labelPending_ = true;
    } else if (startsWith(line, "Syntax error in ")) {
        add("", line.substr(0, line.find('\n')));
    } else if (startsWith(line, "ERROR: ForceRequiredAddOn() - ")) {
        add(current_, line);  // the add-on that asked for one that is not there
    } else if (startsWith(line, "Error Loading Add-On ")) {
        // 21 is the length of "Error Loading Add-On "; the name runs from there to the colon.
        // scanFolders() looks for this prefix in the stored text, so the line is kept whole.
        std::string_view rest = std::string_view(line).substr(21);
        add(std::string(rest.substr(0, rest.find(':'))), line);
    }
}

void CheckWatch::add(std::string addon, std::string text) { problems_.push_back({std::move(addon), std::move(text)}); }

void CheckWatch::loadAllAddOns() {
    // The package has to be active before loadAddOns runs, or its updateAddOnList() would not take
    // part in the load.
    in_.eval(kEnableAll, "grix-sim --check");
    in_.call("loadAddOns", {});
    // Later messages without a path must not be blamed on the add-on that happened to load last.
    current_.clear();
    // A tab-separated list that scanFolders() reads, so it is fetched first.
    disabled_ = in_.getGlobal("$_sim_check_disabled").str();
    scanFolders();
    checkHooks();
}

namespace {

bool hasEntryFile(const GameFs& fs, const std::string& dir) {
    // Client files count too, so a client-only add-on is not reported as having no entry file.
    for (const char* name : {"/server.cs", "/server.lua", "/client.cs", "/client.lua"})
        if (fs.isFile(dir + name)) return true;
    return false;
}

}  // namespace

// Every folder and zip of Add-Ons/ as the game finds them: what would keep
// each from loading. The game says nothing of most of these.
void CheckWatch::scanFolders() {
    const GameFs& fs = gameFs();
    std::map<std::string, std::set<std::string>> folders;  // name -> its files below it
    std::set<std::string> zips;
    for (const std::string& path : fs.find("Add-Ons/*")) {
        // 8 is the length of "Add-Ons/". "Add-Ons/Tool_X/ui/a.png" leaves "Tool_X/ui/a.png", filed
        // below as "ui/a.png" under "Tool_X".
        std::string_view rest = std::string_view(path).substr(8);
        size_t slash = rest.find('/');
        // No further slash means a file lying directly in Add-Ons/; only zips matter among those.
        if (slash == std::string_view::npos) {
            std::string ext(rest.substr(rest.size() > 4 ? rest.size() - 4 : 0));
            for (char& c : ext) c = lowerAscii(c);
            // The size test demands a name before the extension: "Pack.ZIP" passes, a bare ".zip"
            // does not.
            if (rest.size() > 4 && ext == ".zip") zips.insert(std::string(rest));
            continue;
        }
        folders[std::string(rest.substr(0, slash))].insert(std::string(rest.substr(slash + 1)));
    }
    for (const std::string& zip : zips) {
        std::string name = zip.substr(0, zip.size() - 4);
        // A readable zip's files are listed under its name without the extension, so a missing
        // folder entry means that nothing came out of it.
        if (!folders.count(name)) add(name, zip + ": the zip cannot be read, or holds no files");
    }
    std::set<std::string> named;  // the game's own loader said why already
    for (const CheckProblem& p : problems_)
        if (startsWith(p.text, "Error Loading Add-On ")) named.insert(p.addon);
    for (const auto& [name, files] : folders) {
        const std::string dir = "Add-Ons/" + name;
        if (named.count(name)) continue;
        if (!hasEntryFile(fs, dir)) {
            std::string nested;
            for (const std::string& f : files) {
                // Only files exactly one folder down are candidates: "Tool_X/server.lua" has one
                // slash and makes "Tool_X" the nested folder, while "a/b/server.lua" is skipped.
                size_t slash = f.find('/');
                if (slash != std::string::npos && f.find('/', slash + 1) == std::string::npos &&
                    hasEntryFile(fs, dir + "/" + f.substr(0, slash))) {
                    nested = f.substr(0, slash);
                    break;
                }
            }
            if (!nested.empty())
                add(name, "not loaded: its files are one folder too deep, in " + dir + "/" + nested +
                              "/ (zip the files, not their folder)");
            else if (files.count("main.lua") || files.count("main.cs"))
                add(name, "not loaded: no entry file (the game runs server.lua or server.cs, not main.*)");
            else
                add(name, "not loaded: no entry file (server.cs, server.lua, client.cs or client.lua)");
            continue;
        }
        // Only the first reason that fits is reported. In the last test the tabs on both sides
        // force a whole-name match, so "Gun" is not found inside "Gun_Big".
        if (name.find(' ') != std::string::npos) add(name, "not loaded: the folder's name has a space");
        else if (!fs.isFile(dir + "/description.txt")) add(name, "not loaded: it has no description.txt");
        else if (("\t" + disabled_ + "\t").find("\t" + name + "\t") != std::string::npos)
            add(name, "turned off in config/server/ADD_ON_LIST.cs (the game adds new add-ons there turned off): "
                      "the game will not load it (--check did)");
    }
}

namespace {

// The library's hooks that have neither an override nor an original to call:
// the function did not exist when it was hooked. Tab-separated lines of
// add-on, package and function.
// (No backslash escapes in these texts: luaeval's TS path reads them.)
const char kOrphanHooks[] = R"LUA(
local tab, lf = string.char(9), string.char(10)
local hooks, parents, out = rawget(grix, "_hooks"), rawget(grix, "_hookParents"), {}
for pkg, fns in pairs(hooks or {}) do
    local known = parents and parents[pkg] or {}
    for name, h in pairs(fns) do
        if h.override == nil and not known[string.lower(name)] then
            local f = debug.getfilename(h.before or h.after) or ""
            out[#out + 1] = (f:match("^[Aa][Dd][Dd]%-[Oo][Nn][Ss]/([^/]+)/") or "") .. tab .. pkg .. tab .. name
        end
    end
end
return table.concat(out, lf)
)LUA";

// The add-ons whose Lua schedules are due at once: those kept the sim busy.
const char kPendingSchedules[] = R"LUA(
local seen, out = {}, {}
for _, r in pairs(rawget(grix, "_scheduleTable") or {}) do
    local due = type(r) == "table" and r.handle and tonumber(grix.call("getTimeRemaining", r.handle)) == 0
    local f = due and debug.getfilename(r.callback) or ""
    local a = f:match("^[Aa][Dd][Dd]%-[Oo][Nn][Ss]/([^/]+)/") or ""
    if not seen[a] then
        seen[a] = true
        out[#out + 1] = a
    end
end
return table.concat(out, string.char(10))
)LUA";

// Splits at line feeds and drops empty lines; the last line needs no line feed. "a", two line
// feeds and "b" give just "a" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

void CheckWatch::checkHooks() {
    if (!in_.isFunction("luaeval")) return;
    for (const std::string& row : lines(in_.call("luaeval", {ts::Value(std::string(kOrphanHooks))}).str())) {
        // If the first tab is missing, a + 1 wraps round to 0 and the second search fails as well;
        // the test below catches both cases.
        size_t a = row.find('\t'), b = row.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        std::string pkg = row.substr(a + 1, b - a - 1), fn = row.substr(b + 1);
        // The first field may be empty when the hook's file lies outside Add-Ons/; the problem is
        // then listed without an add-on.
        add(row.substr(0, a), "hook " + pkg + " " + fn + ": no function " + fn +
                                  " existed when it was hooked, so the hook calls none (hook it once it is defined)");
    }
}

void CheckWatch::eventsStopped() {
    std::vector<std::string> owners;
    if (in_.isFunction("luaeval")) owners = lines(in_.call("luaeval", {ts::Value(std::string(kPendingSchedules))}).str());
    // A schedule with no known add-on gives an empty line, which lines() drops. If no owner is
    // left, one problem without an add-on is still recorded, so that the stop makes report()
    // return 1.
    if (owners.empty()) owners.push_back("");
    for (const std::string& owner : owners)
        add(owner, "the sim stopped running events: a schedule kept arming itself with no delay");
}

int CheckWatch::report(bool libraryLoaded) const {
    // Tested first, because without the library a clean problem list would prove nothing about the
    // Lua add-ons.
    if (!libraryLoaded) {
        std::fputs("grix-sim --check: the library did not load\n", stderr);
        return 1;
    }
    if (problems_.empty()) {
        std::fprintf(stderr, "grix-sim --check: %d add-on%s loaded, no problems\n", loaded_, loaded_ == 1 ? "" : "s");
        // With no problems recorded, the lint result alone decides the exit code.
        return lintAddOns(in_);
    }
    std::fprintf(stderr, "grix-sim --check: %zu problem%s (%d add-on%s loaded)\n", problems_.size(),
                 problems_.size() == 1 ? "" : "s", loaded_, loaded_ == 1 ? "" : "s");
    for (const CheckProblem& p : problems_)
        std::fprintf(stderr, "  %s: %s\n", p.addon.empty() ? "(no add-on)" : p.addon.c_str(), p.text.c_str());
    // Lint still runs for its messages, but its result is ignored: the problems above already make
    // the code 1.
    lintAddOns(in_);
    return 1;
}

}  // namespace grix::sim::cli
