#!/usr/bin/env bash
# Runs the start-up, memory and wake-up benchmarks (bench/StartupBench.cpp) the way a user's desktop
# runs the program: on a virtual X display with a window manager (openbox) and a notification area
# (trayer), besides the offscreen rows. Installs what it needs with apt-get when missing,
# builds build/bench (Release) and prints Google Benchmark's table.
#   bench/run-startup.sh [benchmark filter]      e.g. 'FirstPaintRatio' or 'WakeUps/hidden'
#   QUELLIX_BENCH_DISPLAY   X display number to use (default 91)
#   QUELLIX_BENCH_PAIRS, QUELLIX_BENCH_WAKE_SECONDS, QUELLIX_BENCH_IDLE_SECONDS: see the source
set -euo pipefail
cd "$(dirname "$0")/.."

filter=${1:-.}
display=":${QUELLIX_BENCH_DISPLAY:-91}"
if [ -e "/tmp/.X${display#:}-lock" ]; then
    echo "display $display is in use: choose another with QUELLIX_BENCH_DISPLAY" >&2
    exit 1
fi

bash scripts/deps.sh xvfb openbox trayer xdotool x11-utils

dir=build/bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=OFF >/dev/null
cmake --build "$dir" --target bench_startup

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# 1920 x 1080: the program's scale 1.0, as on most desktops.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; exit 1; }
HOME=$scratch DISPLAY=$display openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
HOME=$scratch DISPLAY=$display trayer --edge top --align right --widthtype pixel --width 64 --heighttype pixel --height 24 >"$scratch/tray.log" 2>&1 &
pids+=($!)
sleep 1 # the window manager and the tray own their selections

uptime
DISPLAY=$display "$dir/bin/bench_startup" --benchmark_filter="$filter"
