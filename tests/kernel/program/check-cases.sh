#!/usr/bin/env bash
# The checker fails a scenario whose record breaks the protocol or an expectation: one scenario,
# one record that passes, and a table of records each with one fault and the failure it must give.
#   check-cases.sh CHECKER
set -euo pipefail
checker=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cat >"$tmp/polling.scn" <<'SCN'
kinds wired
start
click 1017 449
expect sent 04
expect byte 04 5 02
sigterm
exits 10
expect exit 0 within 3000
expect file default0.psf PollingRateValue=020000
SCN

# A command report in the trace: MS SEQUENCE [CODE [BYTE5 [CHECKSUM [LENGTH]]]] (the polling
# command to 500 Hz, its checksum right, 32 bytes).
command() {
    local ms=$1 seq=$2 code=${3:-4} value=${4:-2} sum length=${6:-32} i line
    sum=${5:-$(((9 + code + seq + 1 + value) & 0xFF))}
    line=$(printf '%s wired set %s 09 %02x %02x 01 %02x %02x' "$ms" "$length" "$code" "$seq" "$sum" "$value")
    for ((i = 6; i < length; i++)); do
        line+=" 00"
    done
    echo "$line"
}

# Its acknowledge: MS SEQUENCE TAKEN (1 taken, 0 not).
ack() {
    local line i
    line=$(printf '%s wired get 32 09 %02x %02x 04' "$1" "$3" "$2")
    for ((i = 4; i < 32; i++)); do
        line+=" 00"
    done
    echo "$line"
}

# The record of the good run; a case changes one part of it.
record() {
    local dir=$tmp/$1
    rm -rf "$dir"
    mkdir -p "$dir/data/config"
    printf '100 1 kinds wired\n200 2 start\n1000 3 click 1017 449\n3000 4 sigterm\n3010 5 exits 10\n' >"$dir/steps"
    echo "3400 0" >"$dir/exit"
    : >"$dir/stderr"
    {
        printf '150 wired get 32 08 31 32 33 34%s\n' "$(printf ' 00%.0s' $(seq 27))"
        command 1100 1
        ack 1160 1 1
    } >"$dir/trace"
    printf '\xff\xfe' >"$dir/data/config/default0.psf"
    printf '[Profile]\n\tPollingRateValue=020000\n' | iconv -f UTF-8 -t UTF-16LE >>"$dir/data/config/default0.psf"
    echo "$dir"
}

failed=0
# Runs the checker on the record in $dir: pass when $1 is empty, else a failure that says $1.
expect() {
    local name=$1 wanted=$2 out status=0
    out=$("$checker" "$tmp/polling.scn" "$dir" 2>&1) || status=$?
    if [ -z "$wanted" ] && [ "$status" -ne 0 ]; then
        echo "$name: the good record failed: $out" >&2
        failed=1
    elif [ -n "$wanted" ] && { [ "$status" -eq 0 ] || ! grep -qF -- "$wanted" <<<"$out"; }; then
        echo "$name: expected a failure with \"$wanted\", got (status $status): $out" >&2
        failed=1
    fi
}

dir=$(record good)
expect good ""

dir=$(record checksum)
{ head -n 1 "$dir/trace"; command 1100 1 4 2 0x55; ack 1160 1 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect checksum "checksum 55, the bytes sum to 11"

dir=$(record sequence)
{ head -n 1 "$dir/trace"; command 1100 2; ack 1160 2 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect sequence "sequence 02, expected 01"

dir=$(record length)
{ head -n 1 "$dir/trace"; command 1100 1 4 2 "" 31; ack 1160 1 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect length "wrong length 31"

dir=$(record cut-short)
{ head -n 1 "$dir/trace"; command 1100 1 | cut -d' ' -f1-20; ack 1160 1 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect cut-short "trace line not understood: 1100 wired set 32 09 04 01 01 11 02"

dir=$(record no-ack)
head -n 2 "$dir/trace" >"$dir/t" && mv "$dir/t" "$dir/trace"
expect no-ack "no acknowledge read after"

# Not taken, and the next report is another command instead of the same one again.
dir=$(record not-sent-again)
{ head -n 1 "$dir/trace"; command 1100 1; ack 1160 1 0; command 1300 2 4 3; ack 1360 2 1; } >"$dir/t" &&
    mv "$dir/t" "$dir/trace"
expect not-sent-again "not acknowledged after 1 tries was not sent again"

# Four tries not taken, then given up: right; a fifth try of the same command would have been
# counted by `expect sent`.
dir=$(record four-tries)
{
    head -n 1 "$dir/trace"
    for s in 1 2 3 4; do
        command $((1000 + s * 100)) "$s"
        ack $((1060 + s * 100)) "$s" 0
    done
} >"$dir/t" && mv "$dir/t" "$dir/trace"
expect four-tries "sent 04.01@wired 04.01@wired 04.01@wired 04.01@wired"

dir=$(record taken-sent-again)
{ cat "$dir/trace"; command 1300 2; ack 1360 2 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect taken-sent-again "an acknowledged command was sent again"

dir=$(record byte)
{ head -n 1 "$dir/trace"; command 1100 1 4 8; ack 1160 1 1; } >"$dir/t" && mv "$dir/t" "$dir/trace"
expect byte "byte 5 of 04: expected 02, got 08"

dir=$(record exit-status)
echo "3400 1" >"$dir/exit"
expect exit-status "exit status 1, expected 0"

dir=$(record exit-late)
echo "6500 0" >"$dir/exit"
expect exit-late "ended 3500 ms after the step, more than 3000"

dir=$(record no-exit)
rm "$dir/exit"
expect no-exit "the program did not end"

dir=$(record file)
printf '\xff\xfe' >"$dir/data/config/default0.psf"
printf 'PollingRateValue=010000\n' | iconv -f UTF-8 -t UTF-16LE >>"$dir/data/config/default0.psf"
expect file "does not hold \"PollingRateValue=020000\"; it holds \"PollingRateValue=010000\""

dir=$(record stderr)
echo "warning: a profile file could not be written" >"$dir/stderr"
expect stderr "on stderr: warning: a profile file could not be written"

dir=$(record guest-fault)
echo "the mouse did not answer: ack off" >"$dir/faults"
expect guest-fault "in the guest: the mouse did not answer"

dir=$(record step-not-run)
head -n 3 "$dir/steps" >"$dir/s" && mv "$dir/s" "$dir/steps"
expect step-not-run "step 4 (sigterm) was not run"

[ "$failed" -eq 0 ] && echo "check-cases: the good record passed and every fault failed"
exit "$failed"
