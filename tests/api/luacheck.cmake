# luacheck with the generated standards: examples/ gives no warning, and each
# typo of tests/api/typos.lua is named, as an undefined field or variable.
cmake_minimum_required(VERSION 3.20)
if(NOT LUACHECK)
    message(FATAL_ERROR "luacheck is not installed (Debian's lua-check; tools/setup.sh installs it)")
endif()
execute_process(COMMAND "${LUACHECK}" --config "${RC}" --codes --formatter plain --no-color examples
    WORKING_DIRECTORY "${SRC}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "luacheck warns on examples/ (exit ${rc}):\n${out}${err}")
endif()
foreach(std IN ITEMS vesk vesk_unsafe)
    execute_process(COMMAND "${LUACHECK}" --config "${RC}" --std ${std} --codes --formatter plain --no-color
            tests/api/typos.lua
        WORKING_DIRECTORY "${SRC}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    set(wanted
        "3:1: (W143) accessing undefined field 'tlak' of global 'grix'"
        "4:37: (W143) accessing undefined field 'splt' of global 'string'"
        "5:7: (W143) accessing undefined field 'tostrng' of global 'table'"
        "6:11: (W113) accessing undefined variable 'vectr'"
        "7:7: (W143) accessing undefined field 'clampp' of global 'math'"
        "8:1: (W143) accessing undefined field 'cal' of global 'ts'")
    set(count 6)
    if(std STREQUAL "vesk")
        # Vesk's os has the clock only.
        list(APPEND wanted "9:1: (W143) accessing undefined field 'execute' of global 'os'")
        set(count 7)
    endif()
    foreach(line IN LISTS wanted)
        string(FIND "${out}" "tests/api/typos.lua:${line}\n" at)
        if(at LESS 0)
            message(FATAL_ERROR "luacheck --std ${std} did not report\n  ${line}\nin:\n${out}${err}")
        endif()
    endforeach()
    string(REGEX MATCHALL "typos.lua:[0-9]+:[0-9]+:" all "${out}")
    list(LENGTH all n)
    if(NOT rc EQUAL 1 OR NOT n EQUAL count)
        message(FATAL_ERROR "luacheck --std ${std} gave ${n} warnings (exit ${rc}), not ${count}:\n${out}${err}")
    endif()
endforeach()
