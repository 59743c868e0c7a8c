#include "cli/check.h"

#include <cstdio>
#include <string_view>

#include "cli/lint.h"
#include "ts/interp.h"

namespace grix::sim::cli {

namespace {

// The colour bytes of TS text (\c0 to \c9, \cr, \cp, \co).
bool isColourByte(unsigned char c) {
    return (c >= 0x02 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x11);
}

std::string plain(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s)
        if (!isColourByte(static_cast<unsigned char>(ch))) out += ch;
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The folder after the first "Add-Ons/" (any case) in the text, or "".
std::string addonInPath(std::string_view text) {
    static constexpr std::string_view kDir = "add-ons/";
    for (size_t i = 0; i + kDir.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < kDir.size() && lowerAscii(text[i + k]) == kDir[k]) ++k;
        if (k < kDir.size()) continue;
        size_t start = i + kDir.size(), end = start;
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
        Parent::updateAddOnList();
        for (%pass = 0; %pass < 2; %pass++)
        {
            %pattern = %pass == 0 ? "Add-Ons/*/server.cs" : "Add-Ons/*/server.lua";
            for (%file = findFirstFile(%pattern); %file !$= ""; %file = findNextFile(%pattern))
            {
                %dir = getSubStr(%file, 8, strLen(%file) - 8 - strLen(fileName(%file)) - 1);
                if (strStr(%dir, "/") < 0 && isValidAddOn(%dir, 1))
                    $AddOn__[getSafeVariableName(%dir)] = 1;
            }
        }
    }
};
activatePackage(_sim_check_enable_all);
)TS";

}  // namespace

CheckWatch::CheckWatch(ts::Interp& in) : in_(in) {
    auto next = in.output;
    in.output = [this, next](std::string_view line) {
        observe(line);
        if (next) next(line);
    };
}

void CheckWatch::observe(std::string_view raw) {
    std::string line = plain(raw);
    if (labelPending_) {
        labelPending_ = false;
        if (startsWith(line, "  (")) {
            problems_.back().text += " " + line.substr(2);
            return;
        }
    }
    static constexpr std::string_view kLoading = "Loading Add-On: ";
    if (startsWith(line, kLoading)) {
        std::string_view rest = std::string_view(line).substr(kLoading.size());
        current_ = std::string(rest.substr(0, rest.find(' ')));
        ++loaded_;
        return;
    }
    auto add = [&](std::string addon, std::string text) {
        if (addon.empty()) addon = addonInPath(text);
        if (addon.empty()) addon = current_;
        problems_.push_back({std::move(addon), std::move(text)});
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
        std::string_view rest = std::string_view(line).substr(21);
        add(std::string(rest.substr(0, rest.find(':'))), line);
    }
}

void CheckWatch::loadAllAddOns() {
    in_.eval(kEnableAll, "grix-sim --check");
    in_.call("loadAddOns", {});
    current_.clear();
}

int CheckWatch::report(bool libraryLoaded) const {
    if (!libraryLoaded) {
        std::fputs("grix-sim --check: the library did not load\n", stderr);
        return 1;
    }
    if (problems_.empty()) {
        std::fprintf(stderr, "grix-sim --check: %d add-on%s loaded, no problems\n", loaded_, loaded_ == 1 ? "" : "s");
        return lintAddOns(in_);
    }
    std::fprintf(stderr, "grix-sim --check: %zu problem%s (%d add-on%s loaded)\n", problems_.size(),
                 problems_.size() == 1 ? "" : "s", loaded_, loaded_ == 1 ? "" : "s");
    for (const CheckProblem& p : problems_)
        std::fprintf(stderr, "  %s: %s\n", p.addon.empty() ? "(no add-on)" : p.addon.c_str(), p.text.c_str());
    lintAddOns(in_);
    return 1;
}

}  // namespace grix::sim::cli
