# Runs typetable-gen on input it must refuse: it exits 1 and prints the
# refusal's message; no script is written.
#   cmake -DGEN=typetable-gen -DRULES=file -DDUMPS=file -DMESSAGE=text -DOUT=file -P refuses.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${GEN} --rules ${RULES} --dumps ${DUMPS} --output ${OUT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${MESSAGE}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "typetable-gen did not print \"${MESSAGE}\":\n${out}${err}")
endif()
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "typetable-gen exited with ${rc} after refusing, not 1")
endif()
if(EXISTS ${OUT})
    message(FATAL_ERROR "typetable-gen wrote ${OUT} although it refused")
endif()
