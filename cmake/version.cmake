# The library's version from one place: the project version, and the git
# description of the checkout beside it ("0.1.0" on the tag v0.1.0, else
# "0.1.0-g<commit>", "-dirty" for uncommitted changes).
#
# Included, it defines the target vesk-version, which writes the header
# vesk_version.h on every build and changes it only when the version changed;
# VESK_VERSION_INCLUDE_DIR holds it. Run with -P it writes that header (OUT).

if(CMAKE_SCRIPT_MODE_FILE)
    set(full "${PROJECT_VERSION}")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
        execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --exact-match --match "v${PROJECT_VERSION}"
            WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE tagged OUTPUT_QUIET ERROR_QUIET)
        execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=10 HEAD
            WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE rc ERROR_QUIET)
        execute_process(COMMAND "${GIT_EXECUTABLE}" status --porcelain --untracked-files=no
            WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE changes ERROR_QUIET)
        if(NOT tagged EQUAL 0 AND rc EQUAL 0)
            set(full "${full}-g${commit}")
        endif()
        if(changes)
            set(full "${full}-dirty")
        endif()
    endif()
    string(REPLACE "." ";" numbers "${PROJECT_VERSION}")
    list(APPEND numbers 0 0 0)
    list(GET numbers 0 major)
    list(GET numbers 1 minor)
    list(GET numbers 2 patch)
    set(text "// Written by cmake/version.cmake at build time. Do not edit.\n"
        "#pragma once\n"
        "#define VESK_VERSION \"${full}\"\n"
        "#define VESK_VERSION_NUMBERS ${major}, ${minor}, ${patch}, 0\n")
    string(JOIN "" text ${text})
    file(WRITE "${OUT}.tmp" "${text}")
    file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUT}.tmp")
    return()
endif()

set(VESK_VERSION_INCLUDE_DIR ${CMAKE_BINARY_DIR}/version)
set(VESK_VERSION_HEADER ${VESK_VERSION_INCLUDE_DIR}/vesk_version.h)
add_custom_target(vesk-version
    COMMAND ${CMAKE_COMMAND} -DPROJECT_VERSION=${PROJECT_VERSION} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
            -DOUT=${VESK_VERSION_HEADER} -P ${CMAKE_SOURCE_DIR}/cmake/version.cmake
    BYPRODUCTS ${VESK_VERSION_HEADER}
    COMMENT "Version of the checkout"
    VERBATIM)
file(MAKE_DIRECTORY ${VESK_VERSION_INCLUDE_DIR})
