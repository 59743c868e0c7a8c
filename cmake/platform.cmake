# Platform code lives in files named *_posix.cpp and *_win32.cpp; a glob of a
# folder keeps only the ones for the platform being built.
function(vesk_filter_platform_sources var)
    set(files ${${var}})
    if(WIN32)
        list(FILTER files EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER files EXCLUDE REGEX "_win32\\.cpp$")
    endif()
    set(${var} ${files} PARENT_SCOPE)
endfunction()

# The sim runs as a non-PIE executable so that its image, globals and
# signature-bearing code sit at addresses that fit 32 bits, as in the game. Debian's gcc builds
# PIE by default, hence the explicit flags besides the CMake property.
function(vesk_no_pie target)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${target} PRIVATE -fno-pie)
endfunction()
