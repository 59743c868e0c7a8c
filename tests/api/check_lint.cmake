# grix-sim --check runs luacheck over the add-ons' Lua files: SIM, LIB, SRC
# (examples/), WORK. A typo in a command handler, which loading cannot see,
# is named with its add-on and fails the check; without luacheck on the PATH
# (MODE=nolint, or a sim that cannot see it) the check says so and passes.
# The guide's first add-on (GUIDE), which calls TS functions through grix,
# passes: the host's functions are known to the check.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../examples/common.cmake)
vesk_fresh_copy("${SRC}" "${WORK}")
file(READ "${GUIDE}" guide)
string(REGEX MATCH "<!-- example: first-addon -->\n```lua\n([^`]*)```" found "${guide}")
if(NOT found)
    message(FATAL_ERROR "no first-addon example in ${GUIDE}")
endif()
file(WRITE "${WORK}/Add-Ons/Server_Hello/server.lua" "${CMAKE_MATCH_1}")
file(WRITE "${WORK}/Add-Ons/Server_Hello/description.txt" "Title: Server Hello\nAuthor: the guide\n")
file(APPEND "${WORK}/Add-Ons/Lua_Greeter/server.lua"
    "grix.serverCmd(\"Typo\", function(client) grix.tlak(\"hi\", client) end)\n")
set(env)
if(MODE STREQUAL "nolint")
    set(env ${CMAKE_COMMAND} -E env PATH=${WORK}/no-such-folder)
endif()
execute_process(COMMAND ${env} "${SIM}" --game-dir "${WORK}" --library "${LIB}" --check
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
vesk_no_sanitizer_report("${err}")
string(FIND "${err}" "grix-sim --check: 9 add-ons loaded, no problems\n" loaded)
if(loaded LESS 0)
    message(FATAL_ERROR "the typo in a handler was seen by loading, or the add-ons did not load:\n${err}")
endif()
string(FIND "${err}" "grix-sim --check: luacheck is not installed; the add-ons' Lua files were not linted\n" nolint)
if(MODE STREQUAL "nolint" OR nolint GREATER_EQUAL 0)
    if(NOT rc EQUAL 0 OR nolint LESS 0)
        message(FATAL_ERROR "--check without luacheck did not say so and pass (exit ${rc}):\n${err}")
    endif()
    return()
endif()
string(REGEX MATCH "grix-sim --check: luacheck \\(vesk\\): 1 warning, 0 errors\n  Lua_Greeter: Add-Ons/Lua_Greeter/server.lua:[0-9]+:[0-9]+: \\(W143\\) accessing undefined field 'tlak' of global 'grix'\n" named "${err}")
if(NOT rc EQUAL 1 OR NOT named)
    message(FATAL_ERROR "--check did not name the typo and fail (exit ${rc}):\n${err}")
endif()
