# VESK_SANITIZE is a comma-separated -fsanitize= list (the linux-asan and fuzz
# presets set address,undefined). Any report ends the process, so a test
# cannot pass over one.
set(VESK_SANITIZE "" CACHE STRING "Sanitizers for every target, e.g. address,undefined")

if(VESK_SANITIZE)
    add_compile_options(-fsanitize=${VESK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${VESK_SANITIZE})
endif()

if(VESK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang's libFuzzer (use the fuzz preset)")
    endif()
    # Coverage instrumentation everywhere; only the fuzz targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
