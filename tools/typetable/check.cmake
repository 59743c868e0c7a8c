# Regenerates the type table from grix-sim and its own host scripts, and
# compares it with the committed scripts/libgrix-types.lua; with -DUPDATE=ON
# it writes the committed script instead.
#   cmake -DSIM=grix-sim -DGEN=typetable-gen -DSOURCE_DIR=... -DWORK=dir [-DUPDATE=ON] -P check.cmake
foreach(var SIM GEN SOURCE_DIR WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check.cmake needs -D${var}=...")
    endif()
endforeach()

# An empty game directory: only the sim's own scripts may count.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
execute_process(COMMAND ${SIM} --game-dir ${WORK}/game --eval "dumpConsoleClasses(); dumpConsoleFunctions();"
    OUTPUT_FILE ${WORK}/dumps.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "grix-sim failed (${rc}) while dumping its classes and functions")
endif()

set(committed ${SOURCE_DIR}/scripts/libgrix-types.lua)
set(out ${WORK}/libgrix-types.lua)
if(UPDATE)
    set(out ${committed})
endif()
execute_process(COMMAND ${GEN} --rules ${SOURCE_DIR}/tools/typetable/rules.txt --dumps ${WORK}/dumps.txt
        --scripts ${SOURCE_DIR}/sim/scripts --output ${out}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "typetable-gen failed (${rc})")
endif()
if(UPDATE)
    message(STATUS "wrote ${committed}")
    return()
endif()

# A Windows checkout may have given the committed script CR LF endings.
file(READ ${committed} want)
file(READ ${out} got)
string(REPLACE "\r\n" "\n" want "${want}")
if(NOT want STREQUAL got)
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND ${DIFF} -u ${committed} ${out})
    endif()
    message(FATAL_ERROR "scripts/libgrix-types.lua differs from what the host gives now (${out}); "
        "if the host's change is meant, regenerate it with: cmake --build --preset linux --target typetable-regen")
endif()
message(STATUS "scripts/libgrix-types.lua is up to date")
