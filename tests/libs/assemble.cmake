# Lays out the libraries' test add-ons: OUT/Add-Ons/Lib_<name>/ with the
# library as its package installed it under SHARE, server.lua, the shim and
# the tests from SRC. Fails, naming the package, when a library is missing.
cmake_minimum_required(VERSION 3.20)
# name|Debian package|module|its tests here
set(packages "penlight|lua-penlight|pl|penlight_tests.lua" "inspect|lua-inspect|inspect.lua|pretty_printer_tests.lua"
    "dkjson|lua-dkjson|dkjson.lua|dkjson_tests.lua")
file(REMOVE_RECURSE "${OUT}")
foreach(row IN LISTS packages)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 package)
    list(GET row 2 module)
    list(GET row 3 tests)
    if(NOT EXISTS "${SHARE}/${module}")
        message(FATAL_ERROR "${SHARE}/${module} is missing: install the Debian package ${package} (tools/setup.sh does)")
    endif()
    set(addon "${OUT}/Add-Ons/Lib_${name}")
    file(MAKE_DIRECTORY "${addon}")
    file(COPY "${SHARE}/${module}" DESTINATION "${addon}")
    file(COPY "${SRC}/server.lua" "${SRC}/busted_shim.lua" DESTINATION "${addon}")
    configure_file("${SRC}/${tests}" "${addon}/tests.lua" COPYONLY)
    file(WRITE "${addon}/description.txt" "Title: ${name}\nAuthor: the test suite\n")
endforeach()
