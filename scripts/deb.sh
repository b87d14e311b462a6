#!/usr/bin/env bash
# Builds the Debian package as the README says, installs it on this machine with apt-get, checks
# where its files went and its menu entry, and starts the installed program once offscreen
# against the simulated mouse. The package is removed again when it was not installed before.
#   scripts/deb.sh [BUILD]      (default build/deb)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
dir=${1:-build/deb}

bash scripts/deps.sh dpkg-dev desktop-file-utils
. scripts/apt.sh

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=OFF -DQUELLIX_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
rm -f "$dir"/quellix_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/quellix_*.deb)
echo "deb.sh: built $deb"

fail() {
    echo "deb.sh: $*" >&2
    exit 1
}

# Several checkouts may run this at once on one machine: one install at a time.
exec 9>/tmp/quellix-deb-check.lock
flock 9
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
installed_before=0
dpkg-query -W -f='${Status}' quellix 2>/dev/null | grep -q "install ok installed" && installed_before=1
work=$(mktemp -d)
pid=""
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
    [ "$installed_before" -eq 1 ] || $sudo dpkg --purge quellix >/dev/null 2>&1 || true
}
trap cleanup EXIT

# --reinstall: a package of the same version installed before is replaced by the one just built.
DEBIAN_FRONTEND=noninteractive apt_get install -y -qq --no-install-recommends --reinstall "$src/$deb" >/dev/null
files=$(dpkg -L quellix)
for f in /usr/bin/quellix /usr/lib/udev/rules.d/70-quellix.rules /usr/share/applications/quellix.desktop \
    /usr/share/icons/hicolor/256x256/apps/quellix.png /usr/share/quellix/Lan_En.txt /usr/share/quellix/skins \
    /usr/share/quellix/README.md; do
    grep -qx "$f" <<<"$files" || fail "the package does not install $f"
done
diff -r --exclude=.generated "$dir/bin/skins" /usr/share/quellix/skins >/dev/null ||
    fail "the installed skins are not the ones built"
desktop-file-validate /usr/share/applications/quellix.desktop || fail "the installed menu entry is not valid"

# A first start: the default files are written, nothing is said on stderr, SIGTERM ends it.
mkdir -m 700 "$work/run"
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen QUELLIX_DEVICE=simulated \
    /usr/bin/quellix 2>"$work/stderr" &
pid=$!
catches_sigterm() {
    local mask
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
for _ in $(seq 300); do
    catches_sigterm && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
catches_sigterm || fail "the installed program did not come up"
kill -TERM "$pid"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the installed program did not end within 10 s of SIGTERM"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "the installed program ended with status $status"
[ ! -s "$work/stderr" ] || fail "the installed program wrote on stderr: $(cat "$work/stderr")"
# The language files come from /usr/share/quellix: the program found its own folder there.
for f in config.ini default0.psf default4.psf Lan_En.txt Lan_Tu.txt; do
    [ -s "$work/config/GamingMouseData20251106C/config/$f" ] || fail "the first start wrote no $f"
done
echo "deb.sh: $deb installs into /usr and its program starts"
