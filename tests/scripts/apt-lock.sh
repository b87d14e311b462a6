#!/usr/bin/env bash
# deps.sh waits for another package manager run: a stand-in apt-get finds the package lists
# locked on its first two updates and dpkg locked for an install that would not wait.
#   apt-lock.sh SRC
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat >"$tmp/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_APT_LOG"
case " $* " in
*" update "*)
    if [ "$(grep -c ' update' "$FAKE_APT_LOG")" -le 2 ]; then
        echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
        echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
        exit 100
    fi
    ;;
*" install "*)
    case " $* " in
    *" DPkg::Lock::Timeout="*) ;;
    *)
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
        exit 100
        ;;
    esac
    ;;
esac
FAKE
# Nothing is installed; sudo only runs the command.
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$tmp/bin/sudo"
chmod +x "$tmp/bin/"*

export FAKE_APT_LOG=$tmp/apt.log QUELLIX_APT_RETRY_SECONDS=0 PATH="$tmp/bin:$PATH"
bash "$src/scripts/deps.sh" busybox-static || { cat "$tmp/apt.log" >&2; echo "deps.sh failed on a lock" >&2; exit 1; }
updates=$(grep -c ' update' "$tmp/apt.log")
[ "$updates" -eq 3 ] || { echo "expected 3 runs of apt-get update, got $updates" >&2; exit 1; }
grep -q 'install .*busybox-static' "$tmp/apt.log" || { echo "the package was not installed" >&2; exit 1; }
echo "apt-lock: deps.sh waited for both locks"
