# Shared by the scripts of this folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The files that apt and dpkg lock while they change the packages or their lists, and how long to wait for
# another program that holds one.
apt_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock /var/lib/apt/lists/lock)
apt_lock_wait=600

# lock_holder FILE...: prints "PID (NAME)" of a process that holds a lock on one of the files; fails when none
# does. It reads /proc/locks, which anyone may, so that it takes no lock itself. The system hands that list
# out a page at a time, and a line slips between two pages when other programs drop locks meanwhile (seen
# in 3 of 100 readings while others take and drop hundreds): a holder counts as gone only when three
# readings miss it.
lock_holder() {
    local file id pid reading
    for reading in 1 2 3; do
        for file; do
            id=$(stat -c '%Hd %Ld %i' "$file" 2>/dev/null) || continue
            # shellcheck disable=SC2086 # the three numbers
            printf -v id '%02x:%02x:%s' $id
            # The holder's line comes before its waiters'; on each, the process's number stands before the
            # file's.
            pid=$(awk -v id="$id" '{ for (i = 2; i <= NF; i++) if ($i == id) { print $(i - 1); exit } }' \
                /proc/locks)
            [[ -z $pid ]] || {
                echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo unknown))"
                return 0
            }
        done
    done
    return 1
}

# wait_for_apt: returns once no other program holds apt's or dpkg's locks, saying once that it waits; fails
# after apt_lock_wait seconds.
wait_for_apt() {
    local holder deadline=$((SECONDS + apt_lock_wait))
    holder=$(lock_holder "${apt_locks[@]}") || return 0
    echo "Another program holds the package manager's lock: process $holder. Waiting up to $apt_lock_wait s..." >&2
    while holder=$(lock_holder "${apt_locks[@]}"); do
        if ((SECONDS >= deadline)); then
            echo "Gave up after $apt_lock_wait s: process $holder still holds the package manager's lock." >&2
            return 1
        fi
        sleep 1
    done
}

# install_packages PURPOSE...: installs what packages.txt lists for those purposes and is missing.
install_packages() {
    local purpose package missing=() sudo=()
    while read -r purpose package; do
        [[ " $* " == *" $purpose "* ]] || continue
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done <"$root/scripts/packages.txt"
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    # apt-get update waits for no lock; install would wait for dpkg's, but saying so every second.
    wait_for_apt
    "${sudo[@]}" apt-get update
    wait_for_apt
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout="$apt_lock_wait" install -y \
        --no-install-recommends "${missing[@]}"
}

# build PRESET [OPTION...]: builds that preset into build/PRESET; the options are those of cmake --build.
build() {
    cmake -S "$root" --preset "$1" --log-level=WARNING >/dev/null
    cmake --build "$root/build/$1" "${@:2}"
}
