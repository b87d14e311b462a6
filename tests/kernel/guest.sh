# Runs inside the VM (busybox sh, in /opt/quellix): installs the udev rule, runs the tests.
cp 70-quellix.rules /etc/udev/rules.d/ && udevadm control --reload || exit 1
export QUELLIX_UHID_MOUSE=/opt/quellix/quellix-uhid-mouse
echo "guest: running device_hidraw_kernel_tests"
./device_hidraw_kernel_tests --gtest_color=no
