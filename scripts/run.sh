#!/usr/bin/env bash
# Builds the program and starts it. Without a mouse attached it runs against the simulated mouse.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=OFF -DQUELLIX_BENCH=OFF
cmake --build "$dir" -j "$(nproc)"

if [ ! -x "$dir/bin/quellix" ]; then
    echo "The build made no $dir/bin/quellix." >&2
    exit 1
fi

# The mouse answers as vendor 0x248a (products 0x6673, 0x6674, 0x6675).
if [ -z "${QUELLIX_DEVICE:-}" ] && ! grep -qsiE 'HID_ID=.*:0000248[aA]:0000667[345]' /sys/class/hidraw/*/device/uevent; then
    echo "No mouse found: starting with the simulated mouse."
    export QUELLIX_DEVICE=simulated
fi
exec "$dir/bin/quellix" "$@"
