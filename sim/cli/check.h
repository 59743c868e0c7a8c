// grix-sim --check: load the library and every add-on of the game directory,
// run what they start, and report what went wrong, for add-on authors' CI.
#pragma once

#include <string>
#include <vector>

namespace grix::ts {
class Interp;
}

namespace grix::sim::cli {

struct CheckProblem {
    std::string addon;  // the add-on folder it belongs to; "" when none is known
    std::string text;   // one line, colour bytes removed
};

// Watches the console from the moment it is made; console lines still go to
// standard output as before.
class CheckWatch {
public:
    explicit CheckWatch(ts::Interp& in);
    CheckWatch(const CheckWatch&) = delete;
    CheckWatch& operator=(const CheckWatch&) = delete;

    // Enables every valid add-on for this run and calls loadAddOns(); then
    // names each folder or zip of Add-Ons/ that the game would not load, and
    // each hook that calls no function.
    void loadAllAddOns();

    // The sim stopped running events (runRemainingEvents): the add-ons whose
    // schedules were still pending are named.
    void eventsStopped();

    const std::vector<CheckProblem>& problems() const { return problems_; }
    int addonsLoaded() const { return loaded_; }

    // The summary on standard error; the exit status: 0 clean, 1 problems.
    int report(bool libraryLoaded) const;

    // One console line (which may hold line feeds), as the watch sees it.
    void observe(std::string_view line);

private:
    void scanFolders();
    void checkHooks();
    void add(std::string addon, std::string text);

    ts::Interp& in_;
    std::string disabled_;  // tab-separated folders the saved list turns off
    std::vector<CheckProblem> problems_;
    std::string current_;        // add-on being loaded
    bool labelPending_ = false;  // a Lua error waits for its "(call: ...)" line
    int loaded_ = 0;
};

}  // namespace grix::sim::cli
