# Runs typetable-gen on the fixture and compares its script with expected.lua.
#   cmake -DGEN=typetable-gen -DFIXTURE=dir -DOUT=file -P run.cmake
execute_process(COMMAND ${GEN} --rules ${FIXTURE}/rules.txt --dumps ${FIXTURE}/dumps.txt
        --scripts ${FIXTURE}/scripts --output ${OUT}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "typetable-gen failed (${rc})")
endif()
file(READ ${FIXTURE}/expected.lua want)
file(READ ${OUT} got)
string(REPLACE "\r\n" "\n" want "${want}")
if(NOT want STREQUAL got)
    execute_process(COMMAND diff -u ${FIXTURE}/expected.lua ${OUT})
    message(FATAL_ERROR "typetable-gen's script differs from expected.lua")
endif()
