# Runs inside the VM (busybox sh, in /opt/quellix): every test binary, and the status of the first failure.
rc=0
for t in ./device_hidraw_kernel_tests; do
    echo "guest: running $t"
    "$t" --gtest_color=no || rc=$?
done
exit $rc
