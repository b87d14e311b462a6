#!/usr/bin/env bash
# `cmake --install` puts the udev rule where udev reads it for the prefix it is given, under
# DESTDIR (never into this machine's /etc).
#   install-rule.sh BUILD
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
while read -r prefix expected; do
    rm -rf "$tmp/root"
    DESTDIR="$tmp/root" cmake --install "$build" --component udev --prefix "$prefix" >/dev/null
    found=$(cd "$tmp/root" && find . -name 70-quellix.rules | sed 's/^\.//')
    if [ "$found" != "$expected" ]; then
        echo "prefix $prefix: rule at '${found:-nowhere}', expected $expected" >&2
        failed=1
    fi
done <<'CASES'
/usr/local                  /etc/udev/rules.d/70-quellix.rules
/usr/local/quellix-scratch  /etc/udev/rules.d/70-quellix.rules
/opt/quellix                /etc/udev/rules.d/70-quellix.rules
/usr                        /usr/lib/udev/rules.d/70-quellix.rules
/usr/                       /usr/lib/udev/rules.d/70-quellix.rules
/home/user/.local           /home/user/.local/lib/udev/rules.d/70-quellix.rules
CASES
[ "$failed" -eq 0 ] && echo "install-rule: every prefix put the rule where expected"
exit "$failed"
