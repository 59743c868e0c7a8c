// grix-sim --watch: for add-on authors working offline. Every add-on folder
// (and zip) under Add-Ons/ is watched, and one whose files change is
// reloaded (the library's reloadAddOn) once they have stopped changing,
// while console lines are read as with --console.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace grix::ts {
class Interp;
}

namespace grix::sim::cli {

// The files under Add-Ons/ with what tells a change: time and size.
struct FileStamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp& o) const { return time == o.time && size == o.size; }
};
using AddOnFiles = std::map<std::string, FileStamp>;  // path under Add-Ons/ -> stamp

AddOnFiles scanAddOns(const std::filesystem::path& addOns);

// The add-ons (folder names, a zip's name without ".zip") whose files differ
// between two scans, sorted, each once.
std::vector<std::string> changedAddOns(const AddOnFiles& before, const AddOnFiles& after);

// Watches and reads the console until quit() or an interrupt.
void runWatch(ts::Interp& in);

}  // namespace grix::sim::cli
