#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a bounded time.
#   scripts/fuzz.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

# libFuzzer and its sanitizer runtimes are a separate package from clang itself.
bash scripts/deps.sh libclang-rt-14-dev
dir=build/fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLIX_FUZZ=ON
cmake --build "$dir" -j "$(nproc)" --target fuzz_all

status=0
for target in "$dir"/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    work="$dir/corpus/$name"
    mkdir -p "$work"
    # Seeds live in tests/<folder>/fuzz/<Name>Corpus/.
    seeds=()
    for seed in tests/*/fuzz/"${name#fuzz_}"Corpus; do
        [ -d "$seed" ] && seeds+=("$seed")
    done
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 "$work" "${seeds[@]}" \
        >"$dir/$name.log" 2>&1; then
        echo "$name found a fault:" >&2
        tail -n 40 "$dir/$name.log" >&2
        status=1
    fi
done
exit $status
