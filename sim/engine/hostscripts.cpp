/*
 * Evaluates the embedded scripts in table order, passing each one's path with its text.
 */
#include "engine/hostscripts.h"

#include "engine/builtins.h"
#include "ts/interp.h"

namespace grix::sim {

void runHostScripts(ts::Interp& in) {
    for (size_t i = 0; i < kHostScriptCount; ++i) in.eval(kHostScripts[i].text, kHostScripts[i].path);
}

}  // namespace grix::sim
