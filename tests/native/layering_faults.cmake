# The OS seam check run on a tree of planted faults (layering-faults/): it
# fails, names each fault once, and passes what the seam allows.
#   cmake -DCHECK=<layering.cmake> -DFAULTS=<layering-faults> -P layering_faults.cmake
cmake_minimum_required(VERSION 3.25)
set(expected
    "host/os_win32.cpp: built for one system outside native/platform/"
    "module/compiler.h: tests _MSC_VER"
    "module/resource.rc: built for one system outside native/platform/"
    "module/resource.rc: includes <winver.h> outside the sources of native/platform/"
    "platform/platform.h: includes <windows.h> outside the sources of native/platform/"
    "scan/leak.cpp: includes <sys/mman.h> outside the sources of native/platform/"
    "scan/leak.cpp: includes <dlfcn.h> outside the sources of native/platform/"
    "scan/leak.cpp: tests __linux__")

execute_process(COMMAND ${CMAKE_COMMAND} -DNATIVE=${FAULTS} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with faults:\n${out}${err}")
endif()
string(REPLACE "\n" ";" lines "${err}")
set(found)
foreach(line IN LISTS lines)
    if(line MATCHES "^ +([^ :]+: .+)$")
        list(APPEND found "${CMAKE_MATCH_1}")
    endif()
endforeach()
foreach(fault IN LISTS expected)
    if(NOT fault IN_LIST found)
        message(FATAL_ERROR "not found: ${fault}\n${err}")
    endif()
endforeach()
list(LENGTH expected want)
list(LENGTH found got)
if(NOT got EQUAL want)
    message(FATAL_ERROR "${got} faults named, ${want} planted:\n${err}")
endif()
message(STATUS "${want} planted faults found, the allowed forms passed")
