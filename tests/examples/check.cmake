# grix-sim --check on a copy of examples/: MODE=pass expects no problem; MODE=broken
# breaks one add-on in each way --check looks for and expects each named.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
vesk_fresh_copy("${SRC}" "${WORK}")
set(wanted)
if(MODE STREQUAL "broken")
    # A Lua error while the add-on loads.
    file(APPEND "${WORK}/Add-Ons/Lua_Greeter/server.lua" "error(\"broken on purpose\")\n")
    list(APPEND wanted "  Lua_Greeter: Lua error: broken on purpose (call: _vesk_exec)\n")
    # A TS syntax error: the loader's check keeps the file from running.
    file(APPEND "${WORK}/Add-Ons/Script_Hello/server.cs" "function broken( {\n")
    list(APPEND wanted "  Script_Hello: Syntax error in Add-Ons/Script_Hello/server.cs, line 21: unexpected '{'.\n")
    # A Lua error in an event that runs after loading.
    file(APPEND "${WORK}/Add-Ons/Lua_Modules/server.lua"
        "grix.schedule(5, function() local later = nil; later() end)\n")
    list(APPEND wanted "  Lua_Modules: Lua error: attempt to call local 'later' (a nil value) (call: _vesk_schedule_callback)\n")
    # A required add-on that is not there, and one that the saved list knows
    # but whose entry file is gone.
    file(MAKE_DIRECTORY "${WORK}/Add-Ons/Gone_Entry" "${WORK}/config/server")
    file(WRITE "${WORK}/Add-Ons/Gone_Entry/description.txt" "Title: its server.lua was deleted\n")
    file(WRITE "${WORK}/config/server/ADD_ON_LIST.cs" "$AddOn__Gone_Entry = 1;\n")
    file(APPEND "${WORK}/Add-Ons/Mixed_Scores/server.cs"
        "forceRequiredAddOn_L(\"No_Such_AddOn\");\nforceRequiredAddOn_L(\"Gone_Entry\");\n")
    list(APPEND wanted "  Mixed_Scores: ERROR: ForceRequiredAddOn() - No_Such_AddOn is not a valid add-on\n")
    list(APPEND wanted "  Gone_Entry: Error Loading Add-On Gone_Entry: Neither server.cs nor server.lua exist\n")
endif()
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${LIB}" --check
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
vesk_no_sanitizer_report("${err}")
if(MODE STREQUAL "pass")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "--check failed on examples/ (${rc}):\n${err}")
    endif()
    # Script_Off is disabled in the list, and --check loads it all the same.
    string(FIND "${err}" "grix-sim --check: 7 add-ons loaded, no problems\n" at)
    string(FIND "${out}" "Loading Add-On: Script_Off" off)
    if(at LESS 0 OR off LESS 0)
        message(FATAL_ERROR "--check did not load all seven add-ons:\n${err}")
    endif()
else()
    if(NOT rc EQUAL 1)
        message(FATAL_ERROR "--check exited with ${rc} on the broken copy, not 1:\n${err}")
    endif()
    list(LENGTH wanted count)
    string(FIND "${err}" "grix-sim --check: ${count} problems" at)
    if(at LESS 0)
        message(FATAL_ERROR "--check did not count ${count} problems:\n${err}")
    endif()
    foreach(line IN LISTS wanted)
        string(FIND "${err}" "${line}" at)
        if(at LESS 0)
            message(FATAL_ERROR "--check did not report\n${line}in:\n${err}")
        endif()
    endforeach()
endif()
