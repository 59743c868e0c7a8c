# Applied to every target of the project. Headers of Debian's packages come in
# as system includes, so their warnings never stop our build.
add_compile_options(-Wall -Wextra)
if(VESK_WERROR)
    add_compile_options(-Werror)
endif()
