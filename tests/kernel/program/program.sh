#!/usr/bin/env bash
# The whole program on the kernel's HID stack: boots the VM with guest.sh, the program, the uhid
# mouse, Xvfb, xdotool, Qt's xcb and offscreen plugins and the fonts, runs the scenarios there and
# checks each one's results here with the checker.
#   program.sh WORK SRC CHECKER PROGRAM UHID_MOUSE QT_PLUGIN... -- SCENARIO...
# The results stay in RUN/results/<scenario> (RUN: QUELLIX_VM_RUN_DIR, default WORK/program).
set -euo pipefail

fail() {
    echo "program.sh: $*" >&2
    exit 1
}

[ $# -ge 7 ] || fail "usage: program.sh WORK SRC CHECKER PROGRAM UHID_MOUSE QT_PLUGIN... -- SCENARIO..."
work=$1
src=$2
checker=$3
program=$4
mouse=$5
shift 5
plugins=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    plugins+=("$1")
    shift
done
[ "${1:-}" = -- ] || fail "no -- before the scenarios"
shift
[ $# -gt 0 ] || fail "no scenario"

run_dir=${QUELLIX_VM_RUN_DIR:-$work/program}
mkdir -p "$run_dir"
run_dir=$(cd "$run_dir" && pwd)
rm -rf "$run_dir/scenarios" "$run_dir/results"
mkdir -p "$run_dir/scenarios" "$run_dir/results"
cp "$@" "$run_dir/scenarios/"

bin=$(dirname "$program")
here=$(cd "$(dirname "$0")" && pwd)
# The English texts need only DejaVu; fontconfig's cache spares each start a scan of it.
system=(/usr/bin/Xvfb /usr/bin/xkbcomp /usr/bin/xdotool /usr/share/X11/xkb /usr/share/X11/locale /etc/fonts
        /usr/share/fonts/truetype/dejavu "${plugins[@]}")
[ -d /var/cache/fontconfig ] && system+=(/var/cache/fontconfig)

export QUELLIX_VM_RUN_DIR=$run_dir
export QUELLIX_VM_TIMEOUT=${QUELLIX_VM_TIMEOUT:-250}
status=0
bash "$src/tests/kernel/vm.sh" run "$work" "$src" "$here/guest.sh" \
    "$program" "$bin/skins" "$bin/Lan_En.txt" "$bin/Lan_Tu.txt" "$bin/LanSetting.ini" "$mouse" \
    "$src/packaging/70-quellix.rules" "$run_dir/scenarios" \
    --system "${system[@]}" >"$run_dir/vm.out" 2>&1 || status=$?
grep '^guest:' "$run_dir/vm.out" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$run_dir/vm.out" >&2
    fail "the VM run failed (log: $run_dir/vm.log)"
fi

tr -d '\r' <"$run_dir/ttyS1.out" | sed '/^QUELLIX_RESULTS_END$/,$d' | base64 -d | busybox bzip2 -dc |
    tar xf - -C "$run_dir/results" ||
    fail "the guest's results could not be unpacked ($run_dir/ttyS1.out)"

failed=0
for scenario in "$@"; do
    name=$(basename "$scenario" .scn)
    "$checker" "$scenario" "$run_dir/results/$name" || failed=1
done
[ "$failed" -eq 0 ] || fail "scenario checks failed (results: $run_dir/results)"
echo "program.sh: every scenario passed its checks"
