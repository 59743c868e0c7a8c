# The description against a running deliverable (tests/api/check.lua): SIM,
# LIB, DELIVERABLE (safe or unsafe), RUNTIME (luajit or puc), API (the
# generated vesk-api.lua), SRC (the source tree), WORK (a folder to use).
cmake_minimum_required(VERSION 3.20)
include(${SRC}/tests/examples/common.cmake)
file(REMOVE_RECURSE "${WORK}")
set(dir "${WORK}/Add-Ons/ApiCheck")
file(MAKE_DIRECTORY "${dir}/guide")
file(COPY "${API}" "${SRC}/tools/api/standard.lua" "${SRC}/tests/api/check.lua" DESTINATION "${dir}")
file(GLOB pages RELATIVE "${SRC}/docs/guide" "${SRC}/docs/guide/*.md")
foreach(page IN LISTS pages)
    file(COPY "${SRC}/docs/guide/${page}" DESTINATION "${dir}/guide")
endforeach()
string(REPLACE ";" "," page_list "${pages}")
execute_process(COMMAND "${SIM}" --game-dir "${WORK}" --library "${LIB}"
        --eval "luaset(\"apiDeliverable\", \"${DELIVERABLE}\"); luaset(\"apiRuntime\", \"${RUNTIME}\"); luaset(\"guidePages\", \"${page_list}\"); luaexec(\"Add-Ons/ApiCheck/check.lua\");"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
vesk_no_sanitizer_report("${err}")
string(FIND "${out}" "api check: ${DELIVERABLE}, " done)
string(REGEX MATCH "api check: [^\n]*, 0 problems\n" clean "${out}")
string(FIND "${out}" "Lua error" lua_error)
if(NOT rc EQUAL 0 OR done LESS 0 OR NOT clean OR lua_error GREATER_EQUAL 0)
    message(FATAL_ERROR "the description and the running library disagree (exit ${rc}):\n${out}${err}")
endif()
string(REGEX MATCH "api check: [^\n]*" summary "${out}")
message(STATUS "${summary}")
