#!/usr/bin/env bash
# Builds everything and runs all tests.
#   scripts/test.sh              plain build in build/test
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build/asan (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."

mode=plain
for arg in "$@"; do
    case "$arg" in
        --sanitize) mode=asan ;;
        *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
    esac
done

bash scripts/deps.sh

jobs=$(nproc)
if [ "$mode" = asan ]; then
    dir=build/asan
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLIX_SANITIZE=ON
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
    dir=build/test
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$dir" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
