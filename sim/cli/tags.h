// A test-only record of where each console line was printed from, for
// tools/case-convert.py: GRIX_SIM_CONSOLE_TAGS=FILE writes one line to FILE
// per printed text, "<lines>\t<TS frames>\t<Lua frames>", each frame
// "file:line" (outermost first, separated by "|"; a TS function's frame ends
// in "()"). The Lua frames come from a
// preloaded library that exports caseTagsLuaStack (tools/case-tags.c); without
// it that field stays empty.
#pragma once

#include "ts/interp.h"

namespace grix::sim::cli {

// Does nothing unless GRIX_SIM_CONSOLE_TAGS is set.
void tagConsoleLines(ts::Interp& in);

}  // namespace grix::sim::cli
