# Runs program.sh with one scenario whose expectation is wrong and passes only when the run fails
# with that check's message: a pass, or a failure before the checks, fails the test.
#   cmake -DSCRIPT=program.sh -DARGS=... -DSCENARIO=wrong.scn -DEXPECTED=text -P ExpectCheckFailure.cmake
execute_process(COMMAND bash ${SCRIPT} ${ARGS} ${SCENARIO} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE errors)
message("${output}${errors}")
if(status EQUAL 0)
    message(FATAL_ERROR "program.sh passed a scenario whose expectation is wrong")
endif()
string(FIND "${errors}" "${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "program.sh failed (status ${status}) without the check's message \"${EXPECTED}\"")
endif()
