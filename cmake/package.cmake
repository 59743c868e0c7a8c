# The release packages, `cmake --build --preset windows --target package` and
# the same with --preset linux (see README.md):
#
#   windows: Vesk-<version>-win32.zip, for server owners: Vesk.dll,
#            Vesk-Unsafe.dll and lua51.dll stripped, their guide as text, and
#            in vesk-dev/ the editor stub, the luacheck standard, the API
#            description and the editor page
#   linux:   Vesk-<version>-linux-x86_64.tar.gz, for add-on authors: grix-sim
#            and both libraries stripped, the same author files beside them
#
# each with a SHA256SUMS of every file in it. <version> is the one of
# cmake/version.cmake. Included, this defines the target; run with -P it builds
# the package from FILES (SOURCE=>PATH pairs), STRIP_FILES, STRIP, HEADER,
# PREFIX, KIND (zip or tar) and OUT_DIR.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.20)
    file(STRINGS "${HEADER}" line REGEX "^#define VESK_VERSION \"")
    string(REGEX REPLACE "^#define VESK_VERSION \"(.*)\"$" "\\1" version "${line}")
    if(KIND STREQUAL "zip")
        set(name "${PREFIX}-${version}-win32")
        set(archive "${OUT_DIR}/${name}.zip")
    else()
        set(name "${PREFIX}-${version}-linux-x86_64")
        set(archive "${OUT_DIR}/${name}.tar.gz")
    endif()
    set(stage "${OUT_DIR}/package/${name}")
    file(REMOVE_RECURSE "${OUT_DIR}/package")
    file(MAKE_DIRECTORY "${stage}")
    set(paths)
    foreach(pair IN LISTS FILES)
        string(REPLACE "=>" ";" pair "${pair}")
        list(GET pair 0 src)
        list(GET pair 1 dest)
        get_filename_component(dir "${stage}/${dest}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY_FILE "${src}" "${stage}/${dest}")
        get_filename_component(base "${src}" NAME)
        if(base IN_LIST STRIP_FILES)
            execute_process(COMMAND "${STRIP}" --strip-unneeded "${stage}/${dest}" RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(FATAL_ERROR "${STRIP} failed on ${dest}")
            endif()
        endif()
        list(APPEND paths "${dest}")
    endforeach()
    set(sums "")
    foreach(path IN LISTS paths)
        file(SHA256 "${stage}/${path}" sum)
        string(APPEND sums "${sum}  ${path}\n")
    endforeach()
    file(WRITE "${stage}/SHA256SUMS" "${sums}")
    list(APPEND paths SHA256SUMS)
    file(REMOVE "${archive}")
    if(KIND STREQUAL "zip")
        # Unzipped in the game's folder, the libraries land beside its executable.
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${archive}" --format=zip ${paths}
            WORKING_DIRECTORY "${stage}" RESULT_VARIABLE rc)
    else()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${archive}" "${name}"
            WORKING_DIRECTORY "${OUT_DIR}/package" RESULT_VARIABLE rc)
    endif()
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "could not write ${archive}")
    endif()
    message(STATUS "Wrote ${archive}")
    foreach(path IN LISTS paths)
        file(SIZE "${stage}/${path}" size)
        message(STATUS "  ${size}  ${path}")
    endforeach()
    return()
endif()

if(NOT TARGET vesk OR NOT TARGET vesk_unsafe OR NOT TARGET vesk-api)
    return()
endif()
list(GET VESK_API_FILES 0 _api_description)
list(GET VESK_API_FILES 1 _api_stub)
list(GET VESK_API_FILES 2 _api_luacheckrc)
set(_dev_files
    "${_api_stub}=>vesk-dev/vesk.lua" "${_api_luacheckrc}=>vesk-dev/vesk.luacheckrc"
    "${_api_description}=>vesk-dev/vesk-api.lua" "${CMAKE_SOURCE_DIR}/docs/guide/editors.md=>vesk-dev/README.txt")
if(WIN32)
    set(_kind zip)
    set(_files
        "$<TARGET_FILE:vesk>=>Vesk.dll" "$<TARGET_FILE:vesk_unsafe>=>Vesk-Unsafe.dll"
        "${CMAKE_BINARY_DIR}/bin/lua51.dll=>lua51.dll"
        "${CMAKE_SOURCE_DIR}/docs/server-owners.md=>Vesk-server-owners.txt" ${_dev_files})
    set(_strip Vesk.dll Vesk-Unsafe.dll lua51.dll)
    set(_depends vesk vesk_unsafe vesk-api)
else()
    if(NOT TARGET grix-sim)
        return()
    endif()
    set(_kind tar)
    # grix-sim finds the library and the luacheck standard beside itself.
    set(_files
        "$<TARGET_FILE:grix-sim>=>grix-sim" "$<TARGET_FILE:vesk>=>libVesk.so"
        "$<TARGET_FILE:vesk_unsafe>=>libVesk-Unsafe.so" "${_api_luacheckrc}=>vesk.luacheckrc"
        "${_api_stub}=>vesk.lua" "${_api_description}=>vesk-api.lua"
        "${CMAKE_SOURCE_DIR}/docs/guide/editors.md=>editors.txt"
        "${CMAKE_SOURCE_DIR}/docs/sim-guide.md=>grix-sim.txt")
    set(_strip grix-sim libVesk.so libVesk-Unsafe.so)
    set(_depends grix-sim vesk vesk_unsafe vesk-api)
endif()
add_custom_target(package
    COMMAND ${CMAKE_COMMAND} "-DFILES=${_files}" "-DSTRIP_FILES=${_strip}" -DSTRIP=${CMAKE_STRIP}
            -DHEADER=${VESK_VERSION_HEADER} -DPREFIX=Vesk -DKIND=${_kind} -DOUT_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/package.cmake
    DEPENDS ${_depends} vesk-version
    COMMENT "Packaging the release"
    VERBATIM)
