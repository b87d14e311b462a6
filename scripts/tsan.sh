#!/usr/bin/env bash
# The device tests under ThreadSanitizer: the reader threads, the simulated mouse pushing event
# reports, and the UI thread applying changes meanwhile. Builds only what the device tests need.
#   scripts/tsan.sh [build-dir]      default build/tsan
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${1:-build/tsan}
jobs=${QUELLIX_JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLIX_TSAN=ON -DQUELLIX_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target test_device
# halt_on_error: the first race fails the run; second_deadlock_stack for readable lock reports.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
"$dir/bin/test_device" --gtest_brief=1
