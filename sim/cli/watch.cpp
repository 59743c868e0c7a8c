#include "cli/watch.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "platform/platform.h"
#include "ts/interp.h"

namespace grix::sim::cli {

namespace fs = std::filesystem;

namespace {

// Often enough that a save is reloaded well within a second: one look to see
// the change, one more to see that the files have settled.
constexpr auto kPollInterval = std::chrono::milliseconds(100);

std::atomic<bool> gInterrupted{false};

extern "C" void onInterrupt(int) { gInterrupted = true; }

std::string addOnOf(const std::string& relative) {
    std::string first = relative.substr(0, relative.find('/'));
    if (first.size() > 4 && first.compare(first.size() - 4, 4, ".zip") == 0 && first == relative)
        return first.substr(0, first.size() - 4);
    if (first == relative) return "";  // a loose file in Add-Ons/ belongs to no add-on
    return first;
}

std::string tsLiteral(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The console lines complete within the interval; false at the end of the
// input, which ends only the reading, not the watching.
bool pollLines(std::string& pending, std::vector<std::string>& lines) {
    if (!platform::waitForInput(static_cast<int>(kPollInterval.count()))) return true;
    char buf[4096];
    long got = platform::readInput(buf, sizeof buf);
    if (got <= 0) {
        if (!pending.empty()) lines.push_back(pending);
        pending.clear();
        return false;
    }
    pending.append(buf, static_cast<size_t>(got));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        pending.erase(0, nl + 1);
    }
    return true;
}

// What the game's loader has for the add-on, asked of TS: its loaded flag of
// the last loading pass, or its enabled state in the add-on list.
bool addOnFlag(ts::Interp& in, const char* array, const std::string& name) {
    return in.eval(std::string("return $") + array + "[getSafeVariableName(" + tsLiteral(name) + ")] $= \"1\";")
        .truth();
}

bool hasFiles(const AddOnFiles& files, const std::string& name) {
    auto it = files.lower_bound(name + "/");
    if (it != files.end() && it->first.compare(0, name.size() + 1, name + "/") == 0) return true;
    return files.count(name + ".zip") != 0;
}

}  // namespace

AddOnFiles scanAddOns(const fs::path& addOns) {
    AddOnFiles files;
    std::error_code ec;
    fs::recursive_directory_iterator it(addOns, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        FileStamp stamp;
        stamp.time = it->last_write_time(fileEc);
        if (fileEc) continue;
        stamp.size = it->file_size(fileEc);
        if (fileEc) continue;
        files[it->path().lexically_relative(addOns).generic_string()] = stamp;
    }
    return files;
}

std::vector<std::string> changedAddOns(const AddOnFiles& before, const AddOnFiles& after) {
    std::set<std::string> names;
    for (const auto& [path, stamp] : after) {
        auto was = before.find(path);
        if (was == before.end() || !(was->second == stamp)) names.insert(addOnOf(path));
    }
    for (const auto& [path, stamp] : before)
        if (!after.count(path)) names.insert(addOnOf(path));
    names.erase("");
    return {names.begin(), names.end()};
}

void runWatch(ts::Interp& in) {
    gInterrupted = false;
    auto previous = std::signal(SIGINT, onInterrupt);
    const fs::path addOns = "Add-Ons";
    AddOnFiles seen = scanAddOns(addOns);
    std::fprintf(stderr, "grix-sim --watch: watching %zu files in Add-Ons/; quit() or Ctrl-C ends it\n",
                 seen.size());
    if (!in.isFunction("reloadAddOn"))
        std::fprintf(stderr, "grix-sim --watch: no reloadAddOn: load the library (--library) to reload add-ons\n");
    std::fflush(stderr);
    std::set<std::string> settling;  // changed at the last look, reloaded once they hold still
    std::set<std::string> loaded;    // loaded or reloaded by the watch
    std::set<std::string> present;   // had files when last handled (or at the start)
    for (const auto& [path, stamp] : seen) present.insert(addOnOf(path));
    bool reading = true;
    std::string pending;
    while (!quitRequested() && !gInterrupted) {
        std::vector<std::string> lines;
        if (reading) reading = pollLines(pending, lines);
        else std::this_thread::sleep_for(kPollInterval);
        for (const std::string& line : lines) {
            consoleLine(in, line);
            std::fflush(stdout);
            if (quitRequested()) break;
        }
        AddOnFiles now = scanAddOns(addOns);
        std::vector<std::string> changed = changedAddOns(seen, now);
        seen = std::move(now);
        std::set<std::string> still(changed.begin(), changed.end());
        // A changed add-on is reloaded; a new one is loaded only when the
        // add-on list enables it, as the loader would; one that has gone is
        // unloaded when it was loaded.
        for (const std::string& name : settling) {
            if (still.count(name) || quitRequested()) continue;
            bool was = present.count(name) != 0, is = hasFiles(seen, name);
            if (is) present.insert(name);
            else present.erase(name);
            bool wasLoaded = loaded.count(name) || addOnFlag(in, "AddOnLoaded__", name);
            if (!is) {
                loaded.erase(name);
                if (wasLoaded) {
                    std::printf("grix-sim --watch: Add-Ons/%s has gone; unloading it\n", name.c_str());
                    std::fflush(stdout);
                    in.eval("unloadAddOn(" + tsLiteral(name) + ");");
                } else if (was) {
                    std::printf("grix-sim --watch: Add-Ons/%s has gone; it was not loaded\n", name.c_str());
                }
            } else if (was || wasLoaded || addOnFlag(in, "AddOn__", name)) {
                in.eval("reloadAddOn(" + tsLiteral(name) + ");");
                loaded.insert(name);
            } else {
                std::printf("grix-sim --watch: new add-on %s is not enabled in the add-on list; not loaded\n",
                            name.c_str());
            }
            std::fflush(stdout);
        }
        settling = std::move(still);
    }
    std::signal(SIGINT, previous);
}

}  // namespace grix::sim::cli
