cmake_minimum_required(VERSION 3.20)
# The console's keys on a terminal, through a pseudo-terminal made by
# script(1), which passes the typed bytes to the terminal as keys: Ctrl-C
# drops the line being typed, an open Lua chunk goes on at the ">>" prompt,
# Tab completes a grix member and a TS function, and two Ctrl-C in a row
# leave with the library unloaded and the history written.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(history "${WORK}/history")
file(WRITE "${WORK}/type.sh" "printf '%s' 'echo(\"dropped\");'; sleep 1; printf '\\003'; sleep 1
printf '%s\\n' \"'function twice(a)\"; sleep 1
printf '%s\\n' 'return a * 2'; sleep 1
printf '%s\\n' 'end'; sleep 1
printf '%s\\n' \"'print(twice(21))\"; sleep 1
printf \"'print(grix.strLe\\t(\\\"four\\\"))\\n\"; sleep 1
printf 'echo(strLe\\t(\"seven\"));\\n'; sleep 1
printf '\\003'; sleep 1; printf '\\003'; sleep 2
")
# script(1) starts the command with $SHELL: pinned, and exec'd so that the
# sim is the terminal's only foreground process; a shell left waiting in
# between (dash) is killed by the Ctrl-C itself, and script reports that.
execute_process(
    COMMAND sh -c "sh '${WORK}/type.sh' | GRIX_SIM_HISTORY='${history}' SHELL=/bin/sh script -qfec \"exec '${SIM}' --library '${LIB}' --console\" /dev/null"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the console on a terminal ended with ${rc}:\n${out}\n${err}")
endif()
string(REPLACE "\r\n" "\n" out "${out}")
foreach(wanted IN ITEMS
        "(Ctrl-C again or Ctrl-D to leave)\n"
        "Lua ==> function twice(a)\n>> return a * 2\nLua >> return a * 2\n>> end\nLua >> end\n% "
        "Lua ==> print(twice(21))\n42\n"
        "Lua ==> print(grix.strLen(\"four\"))\n4\n"
        "==>echo(strLen(\"seven\"));\n5\n"
        "Vesk: Unloading\n")
    string(FIND "${out}" "${wanted}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the terminal did not show\n[${wanted}]\nin:\n${out}")
    endif()
endforeach()
# The dropped line never ran.
string(FIND "${out}" "==>echo(\"dropped\");" ran)
if(NOT ran LESS 0)
    message(FATAL_ERROR "the line cancelled with Ctrl-C ran:\n${out}")
endif()
file(READ "${history}" saved)
string(FIND "${saved}" "'print(twice(21))" at)
if(at LESS 0)
    message(FATAL_ERROR "the history file lacks the typed lines:\n${saved}")
endif()
