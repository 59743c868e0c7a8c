# The generated stub, standards and description load as Lua 5.1, and the stub
# carries what an editor needs: the grix library, a proxy class with its
# methods and the type table's classes under it.
cmake_minimum_required(VERSION 3.20)
foreach(file IN ITEMS "${STUB}" "${RC}" "${API}")
    execute_process(COMMAND "${LUA}" -e "assert(loadfile('${file}'))"
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${file} does not parse as Lua:\n${err}")
    endif()
endforeach()
file(READ "${STUB}" stub)
foreach(line IN ITEMS "---@meta vesk\n" "---@class grixlib\n" "\ngrix = {}\n" "---@class TsObject\n"
        "function TsObject:getId() end\n" "---@class ScriptObject: SimObject\n" "---@field SimObject SimObject\n"
        "---@param handler fun(args: any[])\nfunction grix.hook(pkg, name, time, handler) end\n"
        "---@return Vector\nfunction vector(vi) end\n" "function string.split(str, sep, noregex) end\n")
    string(FIND "${stub}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the stub lacks:\n${line}")
    endif()
endforeach()
