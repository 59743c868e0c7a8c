cmake_minimum_required(VERSION 3.20)
# The console on a terminal, through a pseudo-terminal made by script(1): the
# prompt, a Lua error's trace indented under its message in the error colour,
# a colour byte as a terminal colour, quit() ending the console, and the
# history file written. Each line is typed after the one before has run.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(history "${WORK}/history")
file(WRITE "${WORK}/type.sh" "printf '%s\\n' \"'error(\\\"boom\\\")\"; sleep 1
printf '%s\\n' 'echo(\"\\c2green\");'; sleep 1
printf '%s\\n' 'quit();'; sleep 1
")
execute_process(
    COMMAND sh -c "sh '${WORK}/type.sh' | GRIX_SIM_HISTORY='${history}' SHELL=/bin/sh script -qfec \"exec '${SIM}' --library '${LIB}' --console\" /dev/null"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the console on a terminal ended with ${rc}:\n${out}\n${err}")
endif()
string(ASCII 27 esc)
string(REPLACE "\r\n" "\n" out "${out}")
foreach(wanted IN ITEMS
        "% "
        "${esc}[1;31mLua error: boom\n    [C]: in function 'nil'\n    [C]: in function 'error'\n"
        "${esc}[32mgreen${esc}[0m\n")
    string(FIND "${out}" "${wanted}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the terminal did not show\n[${wanted}]\nin:\n${out}")
    endif()
endforeach()
file(READ "${history}" saved)
string(FIND "${saved}" "quit();" at)
if(at LESS 0)
    message(FATAL_ERROR "the history file lacks the typed lines:\n${saved}")
endif()
