#!/usr/bin/python3
"""wine_run_test.py WINE_RUN: a program that WINE_RUN starts has its loader's heap below the fixed address where Wine
maps Windows' shared user data, where a heap placed at random now and then lies, and the program then ends at once
with nothing written. Exits with 0 when that holds for each of a few programs."""

import subprocess
import sys
import time

SHARED_USER_DATA = 0x7FFE0000
PATIENCE = 60


def heap_and_shared_data(pid):
    """The heap's ranges in the process once Wine has mapped the shared user data; None if it ended first."""
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        try:
            with open(f"/proc/{pid}/maps") as maps:
                ranges = [line.split()[0].split("-") + [line.split()[-1]] for line in maps]
        except OSError:
            return None
        if any(int(start, 16) == SHARED_USER_DATA for start, _, _ in ranges):
            return [(int(start, 16), int(end, 16)) for start, end, name in ranges if name == "[heap]"]
        time.sleep(0.05)
    return None


def main(wine_run):
    # A heap at random lies below that address about one time in twenty: three programs tell.
    for _ in range(3):
        program = subprocess.Popen([wine_run, "cmd.exe"], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            heap = heap_and_shared_data(program.pid)
        finally:
            program.stdin.close()
            program.wait(PATIENCE)
        if heap is None:
            sys.exit("cmd.exe ended, or mapped no shared user data, before it could be looked at")
        above = [f"{start:x}-{end:x}" for start, end in heap if end > SHARED_USER_DATA]
        if above:
            sys.exit(f"the heap lies at random, beyond the shared user data at {SHARED_USER_DATA:x}: "
                     + ", ".join(above))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
