# The release packages, `cmake --build --preset windows --target package` and
# the same with --preset linux (see README.md):
#
#   windows: Vesk-<version>-win32.zip, for server owners: Vesk.dll,
#            Vesk-Unsafe.dll and lua51.dll stripped, grix-sim.exe to check
#            add-ons with, their guide and grix-sim's as text, and in
#            vesk-dev/ the editor stub, the luacheck standard, the API
#            description and the editor page
#   linux:   Vesk-<version>-linux-x86_64.tar.gz, for add-on authors: grix-sim
#            and both libraries stripped, the Lua runtime they load (found
#            beside them: their RUNPATH is $ORIGIN), the author's guide in
#            guide/ and the same author files beside them
#
# each with a SHA256SUMS of every file in it. <version> is the one of
# cmake/version.cmake. Pages shipped as text keep their links readable: a
# link to a page in the package names its file there, any other the page in
# the source's docs/. Included, this defines the target; run with -P it builds
# the package from FILES (SOURCE=>PATH pairs), STRIP_FILES, STRIP,
# ORIGIN_FILES (their RUNPATH set to $ORIGIN with PATCHELF), HEADER, PREFIX,
# KIND (zip or tar), DOCS_DIR and OUT_DIR.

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
    # Every page of docs/ that the package carries, by its path there.
    set(shipped_pages)
    foreach(pair IN LISTS FILES)
        string(REPLACE "=>" ";" pair "${pair}")
        list(GET pair 0 src)
        list(GET pair 1 dest)
        if(src MATCHES "\\.md$")
            file(RELATIVE_PATH page "${DOCS_DIR}" "${src}")
            set("page_${page}" "${dest}")
            list(APPEND shipped_pages "${page}")
        endif()
    endforeach()
    set(paths)
    foreach(pair IN LISTS FILES)
        string(REPLACE "=>" ";" pair "${pair}")
        list(GET pair 0 src)
        list(GET pair 1 dest)
        get_filename_component(dir "${stage}/${dest}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        if(src MATCHES "\\.md$")
            file(READ "${src}" text)
            file(RELATIVE_PATH page "${DOCS_DIR}" "${src}")
            get_filename_component(page_dir "${page}" DIRECTORY)
            set(out "")
            while(text MATCHES "\\[([^]]*)\\]\\(([^)#]*)(#[^)]*)?\\)")
                set(link "${CMAKE_MATCH_0}")
                set(label "${CMAKE_MATCH_1}")
                set(target "${CMAKE_MATCH_2}")
                string(FIND "${text}" "${link}" at)
                string(SUBSTRING "${text}" 0 ${at} before)
                string(LENGTH "${link}" n)
                math(EXPR at "${at} + ${n}")
                string(SUBSTRING "${text}" ${at} -1 text)
                if(target MATCHES "^[a-z]+:" OR target STREQUAL "")
                    string(APPEND out "${before}${link}")
                    continue()
                endif()
                # The page the link names, as a path in docs/ ("../README.md"
                # from docs/ is the source's README.md).
                if(page_dir STREQUAL "")
                    cmake_path(SET linked NORMALIZE "${target}")
                else()
                    cmake_path(SET linked NORMALIZE "${page_dir}/${target}")
                endif()
                if(linked IN_LIST shipped_pages)
                    set(where "${page_${linked}}")
                elseif(linked MATCHES "^\\.\\./")
                    string(SUBSTRING "${linked}" 3 -1 where)
                    set(where "${where} in Vesk's source")
                else()
                    set(where "docs/${linked} in Vesk's source")
                endif()
                if(label STREQUAL target OR label STREQUAL "`${target}`")
                    string(APPEND out "${before}${where}")
                else()
                    string(APPEND out "${before}${label} (${where})")
                endif()
            endwhile()
            file(WRITE "${stage}/${dest}" "${out}${text}")
        else()
            file(COPY_FILE "${src}" "${stage}/${dest}")
        endif()
        get_filename_component(base "${src}" NAME)
        if(base IN_LIST STRIP_FILES)
            execute_process(COMMAND "${STRIP}" --strip-unneeded "${stage}/${dest}" RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(FATAL_ERROR "${STRIP} failed on ${dest}")
            endif()
        endif()
        if(base IN_LIST ORIGIN_FILES)
            if(NOT PATCHELF)
                message(FATAL_ERROR "patchelf is needed to package ${dest} (apt-get install patchelf)")
            endif()
            execute_process(COMMAND "${PATCHELF}" --set-rpath "$ORIGIN" "${stage}/${dest}" RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(FATAL_ERROR "${PATCHELF} failed on ${dest}")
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
if(NOT TARGET grix-sim)
    return()
endif()
set(_origin)
if(WIN32)
    set(_kind zip)
    # grix-sim.exe takes Vesk.dll and lua51.dll from beside itself, so it runs
    # from the unzipped folder; it is linked statically and needs nothing else.
    set(_files
        "$<TARGET_FILE:vesk>=>Vesk.dll" "$<TARGET_FILE:vesk_unsafe>=>Vesk-Unsafe.dll"
        "${CMAKE_BINARY_DIR}/bin/lua51.dll=>lua51.dll" "$<TARGET_FILE:grix-sim>=>grix-sim.exe"
        "${CMAKE_SOURCE_DIR}/docs/server/README.md=>Vesk-server-owners.txt"
        "${CMAKE_SOURCE_DIR}/docs/sim/README.md=>grix-sim.txt" ${_dev_files})
    set(_strip Vesk.dll Vesk-Unsafe.dll lua51.dll grix-sim.exe)
else()
    set(_kind tar)
    # grix-sim finds the library and the luacheck standard beside itself.
    set(_files
        "$<TARGET_FILE:grix-sim>=>grix-sim" "$<TARGET_FILE:vesk>=>libVesk.so"
        "$<TARGET_FILE:vesk_unsafe>=>libVesk-Unsafe.so" "${_api_luacheckrc}=>vesk.luacheckrc"
        "${_api_stub}=>vesk.lua" "${_api_description}=>vesk-api.lua"
        "${CMAKE_SOURCE_DIR}/docs/guide/editors.md=>editors.txt"
        "${CMAKE_SOURCE_DIR}/docs/sim/README.md=>grix-sim.txt")
    foreach(_page README files grix libraries lua reloading ts-api)
        list(APPEND _files "${CMAKE_SOURCE_DIR}/docs/guide/${_page}.md=>guide/${_page}.txt")
    endforeach()
    set(_strip grix-sim libVesk.so libVesk-Unsafe.so)
    # The libraries load the runtime they were built with from beside
    # themselves: tools/luajit.sh's LuaJIT is in no system folder. PUC Lua is
    # Debian's liblua5.1-0, which the system provides.
    if(VESK_LUA_RUNTIME STREQUAL "luajit")
        get_filename_component(_luajit_so "${_vesk_luajit_real}/lib/libluajit-5.1.so.2" REALPATH)
        list(APPEND _files "${_luajit_so}=>libluajit-5.1.so.2")
        get_filename_component(_luajit_base "${_luajit_so}" NAME)
        list(APPEND _strip "${_luajit_base}")
        set(_origin libVesk.so libVesk-Unsafe.so)
    endif()
    find_program(VESK_PATCHELF patchelf)
endif()
set(_depends grix-sim vesk vesk_unsafe vesk-api)
add_custom_target(package
    COMMAND ${CMAKE_COMMAND} "-DFILES=${_files}" "-DSTRIP_FILES=${_strip}" -DSTRIP=${CMAKE_STRIP}
            "-DORIGIN_FILES=${_origin}" "-DPATCHELF=${VESK_PATCHELF}" -DDOCS_DIR=${CMAKE_SOURCE_DIR}/docs
            -DHEADER=${VESK_VERSION_HEADER} -DPREFIX=Vesk -DKIND=${_kind} -DOUT_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/package.cmake
    DEPENDS ${_depends} vesk-version
    COMMENT "Packaging the release"
    VERBATIM)
