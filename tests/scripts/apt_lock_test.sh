#!/usr/bin/env bash
# Holds a lock as apt does (fcntl, through Python) on a file of its own, and checks that wait_for_apt waits
# for the holder, says so once, and gives up at its limit.
source "$(dirname "$0")/../../scripts/common.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
apt_locks=("$folder/missing" "$folder/lock")
failures=0

# hold SECONDS: holds the lock that long, from when this returns.
hold() {
    python3 -c 'import fcntl, sys, time
with open(sys.argv[1], "w") as lock:
    fcntl.lockf(lock, fcntl.LOCK_EX)
    open(sys.argv[1] + "-held", "w").close()
    time.sleep(float(sys.argv[2]))' "$folder/lock" "$1" &
    for _ in {1..100}; do
        [[ -e $folder/lock-held ]] && return
        sleep 0.1
    done
}

# check HOLD LIMIT RESULT SAID: while the lock is held for HOLD seconds (not at all for 0), wait_for_apt with a
# limit of LIMIT seconds must end with RESULT, print SAID lines, and not end before the holder lets go.
check() {
    local result=0 said start=$SECONDS
    rm -f "$folder/lock-held"
    (($1 == 0)) || hold "$1"
    apt_lock_wait=$2
    wait_for_apt 2>"$folder/said" || result=$?
    said=$(wc -l <"$folder/said")
    if ((result != $3 || said != $4 || (result == 0 && SECONDS - start < $1 - 1))); then
        echo "FAILED: held $1 s, limit $2 s: ended with $result after $((SECONDS - start)) s, saying:" >&2
        cat "$folder/said" >&2
        failures=$((failures + 1))
    fi
    wait
}

check 0 5 0 0
check 3 10 0 1
check 6 2 1 2
((failures == 0))
