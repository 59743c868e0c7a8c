// grix-sim --check's lint: luacheck, with the standard that the build makes
// from the library's API description, over each add-on's Lua files.
#pragma once

namespace grix::ts {
class Interp;
}

namespace grix::sim::cli {

// Lints every add-on folder of Add-Ons/ (the working directory is the game's)
// with the standard of the deliverable that ran ($Vesk::Deliverable), found as
// vesk.luacheckrc beside grix-sim, and lists the findings per add-on on
// standard error. Says so when luacheck or the standard is not there.
// Returns 1 when luacheck found anything, else 0.
int lintAddOns(ts::Interp& in);

}  // namespace grix::sim::cli
