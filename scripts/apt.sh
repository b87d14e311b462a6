# Sourced by the scripts that install packages. apt_get runs apt-get (through sudo when not root)
# and waits for another package manager run instead of failing: for dpkg's lock with apt's own
# timeout, for the package lists' lock, which `apt-get update` does not wait for, by retrying.
#   QUELLIX_APT_LOCK_WAIT    seconds to wait for a lock (default 600)
apt_lock_wait=${QUELLIX_APT_LOCK_WAIT:-600}
apt_retry_seconds=${QUELLIX_APT_RETRY_SECONDS:-5}

apt_get() {
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    if [ "${1:-}" != update ]; then
        $sudo apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" "$@"
        return
    fi
    local waited=0 status out
    while :; do
        status=0
        out=$($sudo env LC_ALL=C apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" "$@" 2>&1) || status=$?
        if [ "$status" -ne 0 ] && [ "$waited" -lt "$apt_lock_wait" ] && grep -q "Could not get lock" <<<"$out"; then
            [ "$waited" -gt 0 ] || echo "apt-get update: waiting for another package manager run to end" >&2
            sleep "$apt_retry_seconds"
            waited=$((waited + (apt_retry_seconds > 0 ? apt_retry_seconds : 1)))
            continue
        fi
        [ -z "$out" ] || printf '%s\n' "$out"
        return "$status"
    done
}
