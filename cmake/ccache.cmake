# ccache makes the second and later builds of a preset (and ./test on a warm
# machine) mostly cache hits; without it the build is the same, only slower.
find_program(VESK_CCACHE ccache)
if(VESK_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${VESK_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${VESK_CCACHE}")
endif()
