# Boots the VM with a guest script that exits 3 and passes only when vm.sh fails for that reason:
# an exit status of 0, or a failure before the guest ran, fails the test.
#   cmake -DVM_SCRIPT=vm.sh -DVM_DIR=WORK -DSOURCE_DIR=SRC -DGUEST=script -P ExpectGuestFailure.cmake
execute_process(COMMAND bash ${VM_SCRIPT} run ${VM_DIR} ${SOURCE_DIR} ${GUEST}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message("${output}${errors}")
if(status EQUAL 0)
    message(FATAL_ERROR "vm.sh passed a guest that exited with status 3")
endif()
if(NOT errors MATCHES "the guest's tests failed with status 3 ")
    message(FATAL_ERROR "vm.sh failed (status ${status}) without reporting the guest's status 3")
endif()
