# examples/ as ./run starts it (the sandboxed deliverable, main.cs, then the
# file EXEC of examples/ when given, then the console with INPUT typed in, when
# given); standard output must be EXPECTED (its line @VESK_BANNER@ is the
# start-up's banner).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
vesk_fresh_copy("${SRC}" "${WORK}")
set(args --exec main.cs)
if(DEFINED EXEC)
    list(APPEND args --exec "${EXEC}")
endif()
set(input)
if(DEFINED INPUT)
    list(APPEND args --console)
    set(input INPUT_FILE "${INPUT}")
endif()
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${LIB}" ${args}
    ${input} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
vesk_no_sanitizer_report("${err}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "grix-sim exited with ${rc}\n${err}")
endif()
file(READ "${EXPECTED}" expected)
vesk_expand_banner("${STEPS}" expected)
vesk_compare("the example game" "${expected}" "${out}")
