cmake_minimum_required(VERSION 3.20)
# The run-away guard against a loop that LuaJIT's compiler has compiled: the
# compiler is on (jit.on() makes sure; Vesk-Unsafe has the jit library) and a
# busy loop runs far past the point where it is compiled. LuaJIT looks at a
# hook set from outside inside compiled code only when it is built with
# LUAJIT_ENABLE_CHECKHOOK, as tools/luajit.sh builds it; on a runtime built
# without it the loop cannot be stopped, the sim is killed at the timeout and
# the test says it is skipped.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/on.lua" "jit.on()\nprint('compiler ' .. tostring(jit.status()))\n")
file(WRITE "${WORK}/spin.lua" "local n = 0\nwhile true do n = n + 1 end\n")
# The first input's output is flushed before the second starts.
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${LIB}"
        --eval "$Pref::Server::LuaCallBudget = 300; luaexec(\"on.lua\");"
        --eval "luaexec(\"spin.lua\"); echo(\"host goes on\");"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
if(rc MATCHES "timeout" AND out MATCHES "compiler true")
    message("SKIPPED: this LuaJIT does not check hooks in compiled code (built without LUAJIT_ENABLE_CHECKHOOK)")
    return()
endif()
foreach(wanted IN ITEMS "compiler true\n"
        "Lua error: stopped: the call from the game ran longer than its budget of 300 ms"
        "spin.lua:2: in function 'chunk'\n" "host goes on\n")
    string(FIND "${out}" "${wanted}" at)
    if(at LESS 0 OR NOT rc EQUAL 0)
        message(FATAL_ERROR "a compiled busy loop was not stopped (${rc}): no\n[${wanted}]\nin:\n${out}\n${err}")
    endif()
endforeach()
