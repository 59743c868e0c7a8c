# One example of the guide: PAGE is the page, NAME the example. On the page:
#
#   <!-- example: NAME [unsafe] -->
#   ```lua | ```ts | ```console
#   the code (console: the lines typed, one by one)
#   ```
#   ...text...
#   ```
#   what it prints
#   ```
#
# Lua code runs as the file Add-Ons/Guide/NAME.lua through luaexec, TS code as
# NAME.cs through exec, console lines are typed at the console; the sandboxed
# deliverable unless the marker says unsafe. What it prints, from its own
# first line up to the library's unload, must be the second block exactly.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
file(READ "${PAGE}" text)

string(FIND "${text}" "<!-- example: ${NAME} " at)
if(at LESS 0)
    string(FIND "${text}" "<!-- example: ${NAME}-->" at)
endif()
if(at LESS 0)
    message(FATAL_ERROR "${PAGE}: no example ${NAME}")
endif()
string(SUBSTRING "${text}" ${at} -1 text)
string(FIND "${text}" "-->" end)
string(SUBSTRING "${text}" 0 ${end} marker)
string(FIND "${marker}" " unsafe" unsafe)

# The next fenced block after the text's start: its language and its body.
function(next_block text lang body rest)
    string(FIND "${text}" "\n```" open)
    if(open LESS 0)
        message(FATAL_ERROR "${PAGE}: example ${NAME} lacks a code block")
    endif()
    math(EXPR open "${open} + 4")
    string(SUBSTRING "${text}" ${open} -1 text)
    string(FIND "${text}" "\n" eol)
    string(SUBSTRING "${text}" 0 ${eol} language)
    math(EXPR eol "${eol} + 1")
    string(SUBSTRING "${text}" ${eol} -1 text)
    string(FIND "${text}" "```\n" close)
    if(close LESS 0)
        message(FATAL_ERROR "${PAGE}: example ${NAME} has an unclosed block")
    endif()
    string(SUBSTRING "${text}" 0 ${close} block)
    math(EXPR close "${close} + 3")
    string(SUBSTRING "${text}" ${close} -1 text)
    set(${lang} "${language}" PARENT_SCOPE)
    set(${body} "${block}" PARENT_SCOPE)
    set(${rest} "${text}" PARENT_SCOPE)
endfunction()

next_block("${text}" lang code text)
next_block("${text}" out_lang expected text)
if(NOT out_lang STREQUAL "")
    message(FATAL_ERROR "${PAGE}: the output block of ${NAME} must have no language, not '${out_lang}'")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(lib "${LIB}")
if(unsafe GREATER_EQUAL 0)
    set(lib "${LIB_UNSAFE}")
endif()
# The driver is a file: TS statements end in ";", which a CMake list would split.
set(driver "echo(\"--- example ---\");\n")
set(input "")
set(console_flag "")
if(lang STREQUAL "lua")
    file(WRITE "${WORK}/Add-Ons/Guide/${NAME}.lua" "${code}")
    string(APPEND driver "luaexec(\"Add-Ons/Guide/${NAME}.lua\");\n")
    set(skip "Executing Add-Ons/Guide/${NAME}.lua\n")
elseif(lang STREQUAL "ts")
    file(WRITE "${WORK}/${NAME}.cs" "${code}")
    string(APPEND driver "exec(\"${NAME}.cs\");\n")
    set(skip "Executing ${NAME}.cs.\n")
elseif(lang STREQUAL "console")
    file(WRITE "${WORK}/typed.txt" "${code}")
    set(console_flag --console)
    set(input INPUT_FILE "${WORK}/typed.txt")
    set(skip "")
else()
    message(FATAL_ERROR "${PAGE}: example ${NAME} is in '${lang}', not lua, ts or console")
endif()
file(WRITE "${WORK}/_run.cs" "${driver}")
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${lib}" --exec _run.cs ${console_flag} ${input} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
vesk_no_sanitizer_report("${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "grix-sim exited with ${rc}\n${err}")
endif()

string(FIND "${out}" "--- example ---\n${skip}" start)
string(FIND "${out}" "Vesk: Unloading\n" stop)
if(start LESS 0 OR stop LESS start)
    message(FATAL_ERROR "the example's output cannot be found in:\n${out}")
endif()
string(LENGTH "--- example ---\n${skip}" len)
math(EXPR start "${start} + ${len}")
math(EXPR len "${stop} - ${start}")
string(SUBSTRING "${out}" ${start} ${len} got)
vesk_compare("${NAME}" "${expected}" "${got}")
