# tools/api/apigen.lua refuses description lines it cannot use, naming the
# file and line: each case is one bad source file and the message it must give.
cmake_minimum_required(VERSION 3.20)
set(cases
    "no-text|---@api grix.x(a: string)|no.lua:1: an @api line ends with ' -- ' and its one line of text"
    "bad-param|---@api grix: table -- g\n---@api grix.x(a) -- x|no.lua:2: parameter 'a' is not 'name: type'"
    "twice|---@api grix: table -- g\n---@api grix.x() -- x\n---@api grix.x() -- again|no.lua:3: grix.x is described twice (also at no.lua:2)"
    "no-table|---@api grix.x() -- x|no.lua:1: grix.x: grix is neither a standard table nor described as 'table'"
    "no-class|---@api Thing:x() -- x|no.lua:1: Thing:x: no class Thing is described"
    "unclosed|---@api grix: table -- g\n//---@api grix.x(a: string -- x|no.lua:2: unclosed parameter list")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 source)
    list(GET case 2 message)
    set(dir "${WORK}/${name}")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}/out")
    string(REPLACE "\\n" "\n" source "${source}")
    # Files are named by their folder and name.
    string(REPLACE "no.lua:" "${name}/no.lua:" message "${message}")
    file(WRITE "${dir}/no.lua" "${source}\n")
    execute_process(COMMAND "${LUA}" "${SRC}/tools/api/apigen.lua" "${dir}/out" "${SRC}/tools/api/standard.lua"
            "${SRC}/scripts/libgrix-types.lua" "${dir}/no.lua"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(FIND "${err}" "${message}\n" at)
    file(GLOB written "${dir}/out/*")
    if(rc EQUAL 0 OR at LESS 0 OR written)
        message(FATAL_ERROR "${name}: expected a refusal with\n  ${message}\ngot (exit ${rc}):\n${err}")
    endif()
endforeach()
