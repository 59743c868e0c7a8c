# grix-sim --check on a copy of examples/: MODE=pass expects no problem; MODE=broken
# breaks one add-on in each way --check looks for and expects each named, in
# bounded time (a busy handler is stopped by the run-away guard); MODE=nolib
# names a library that is not there, which is a usage error.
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
    # Folders the game never loads, and say nothing of: an entry file named
    # main.lua, no description.txt, the files one folder too deep (a zip of
    # the folder), and one that the saved list turns off.
    file(MAKE_DIRECTORY "${WORK}/Add-Ons/Lua_Main" "${WORK}/Add-Ons/Lua_NoDesc" "${WORK}/Add-Ons/Lua_Deep/Lua_Deep")
    file(WRITE "${WORK}/Add-Ons/Lua_Main/description.txt" "Title: main\n")
    file(WRITE "${WORK}/Add-Ons/Lua_Main/main.lua" "print(1)\n")
    file(WRITE "${WORK}/Add-Ons/Lua_NoDesc/server.lua" "print(2)\n")
    file(WRITE "${WORK}/Add-Ons/Lua_Deep/Lua_Deep/description.txt" "Title: deep\n")
    file(WRITE "${WORK}/Add-Ons/Lua_Deep/Lua_Deep/server.lua" "print(3)\n")
    file(APPEND "${WORK}/config/server/ADD_ON_LIST.cs" "$AddOn__Script_Hello = 1;\n$AddOn__Script_Countdown = 0;\n")
    # Every other add-on of the examples is on.
    file(GLOB shipped RELATIVE "${SRC}/Add-Ons" "${SRC}/Add-Ons/*")
    foreach(on IN LISTS shipped)
        string(REGEX REPLACE "\\.zip$" "" on "${on}")
        if(NOT on MATCHES "^(Script_Hello|Script_Countdown|make_zips\\.py)$")
            file(APPEND "${WORK}/config/server/ADD_ON_LIST.cs" "$AddOn__${on} = 1;\n")
        endif()
    endforeach()
    list(APPEND wanted "  Lua_Main: not loaded: no entry file (the game runs server.lua or server.cs, not main.*)\n")
    list(APPEND wanted "  Lua_NoDesc: not loaded: it has no description.txt\n")
    list(APPEND wanted "  Lua_Deep: not loaded: its files are one folder too deep, in Add-Ons/Lua_Deep/Lua_Deep/ (zip the files, not their folder)\n")
    list(APPEND wanted "  Script_Countdown: turned off in config/server/ADD_ON_LIST.cs (the game adds new add-ons there turned off): the game will not load it (--check did)\n")
    # A handler that never ends, a hook on a function that is never defined,
    # and a schedule that arms itself again with no delay.
    file(MAKE_DIRECTORY "${WORK}/Add-Ons/Lua_Spin")
    file(WRITE "${WORK}/Add-Ons/Lua_Spin/description.txt" "Title: spin\n")
    file(WRITE "${WORK}/Add-Ons/Lua_Spin/server.lua" "grix.eval('function tick() {}')
grix.hook('SpinPkg', 'tick', 'before', function() while true do end end)
grix.hook('Ghost', 'noSuchFunction', 'after', function() end)
grix.schedule(10, function() grix.call('tick') end)
local function storm() grix.schedule(0, storm) end
grix.schedule(20, storm)
")
    file(APPEND "${WORK}/config/server/ADD_ON_LIST.cs" "$AddOn__Lua_Spin = 1;\n")
    list(APPEND wanted "  Lua_Spin: Lua error: stopped: the call from the game ran longer than its budget of 300 ms ($Pref::Server::LuaCallBudget, 0 for no limit) (hook SpinPkg tick before, Add-Ons/Lua_Spin/server.lua:2)\n")
    list(APPEND wanted "  Lua_Spin: hook Ghost noSuchFunction: no function noSuchFunction existed when it was hooked, so the hook calls none (hook it once it is defined)\n")
    list(APPEND wanted "  Lua_Spin: the sim stopped running events: a schedule kept arming itself with no delay\n")
endif()
set(lib "${LIB}")
if(MODE STREQUAL "nolib")
    set(lib "${WORK}/no-such-library")
endif()
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${lib}"
        --eval "$Pref::Server::LuaCallBudget = 300;" --check
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)
vesk_no_sanitizer_report("${err}")
if(MODE STREQUAL "pass")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "--check failed on examples/ (${rc}):\n${err}")
    endif()
    # Script_Off is disabled in the list, and --check loads it all the same.
    string(FIND "${err}" "grix-sim --check: 8 add-ons loaded, no problems\n" at)
    string(FIND "${out}" "Loading Add-On: Script_Off" off)
    if(at LESS 0 OR off LESS 0)
        message(FATAL_ERROR "--check did not load all eight add-ons:\n${err}")
    endif()
elseif(MODE STREQUAL "nolib")
    # The path as the platform writes it (Wine shows Z:\...).
    string(REGEX MATCH "grix-sim: cannot open the library '[^']*no-such-library': No such file or directory\n" at "${err}")
    if(at)
        set(at 0)
    else()
        set(at -1)
    endif()
    string(FIND "${out}" "Vesk" ran)
    if(NOT rc EQUAL 2 OR at LESS 0 OR NOT ran LESS 0)
        message(FATAL_ERROR "--check without its library exited with ${rc}:\n${err}")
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
