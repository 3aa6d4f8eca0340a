#!/usr/bin/env python3
"""Runs a command and measures it with all the processes it starts.

Prints one line: wall seconds, the peak resident memory of the largest single
process of the tree (from each process's VmHWM, and from the kernel's own
account of waited-for descendants), and the peak of the summed resident
memory of the processes alive at the same moment (sampled every 10 ms). A
child cloned to start a command counts for nothing until it has started it,
as it runs in its parent's memory.

Usage: process-tree-peak.py OUT_FILE COMMAND [ARG...]
The line goes to OUT_FILE; the command's own output is left as it is. With
PEAK_DETAIL=1 in the environment, two lines follow it: the processes alive
at the summed peak, one "name=KiB" each, and each process name's own peak
(its largest VmHWM).
"""
import os
import resource
import subprocess
import sys
import time


def children_of():
    """Maps each process id to its parent's, from /proc."""
    parents = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        fields = stat[stat.rfind(")") + 2:].split()
        parents[int(name)] = int(fields[1])
    return parents


def tree(root):
    """Returns the processes of the tree below root, and every process's
    parent."""
    parents = children_of()
    members, frontier = {root}, [root]
    while frontier:
        parent = frontier.pop()
        for pid, ppid in parents.items():
            if ppid == parent and pid not in members:
                members.add(pid)
                frontier.append(pid)
    return members, parents


def memory_kib(pid):
    """Returns (VmRSS, VmHWM) in KiB, or None for a process that is gone."""
    rss = hwm = None
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    rss = int(line.split()[1])
                elif line.startswith("VmHWM:"):
                    hwm = int(line.split()[1])
    except OSError:
        return None
    return (rss or 0, hwm or 0)


def exe_of(pid):
    try:
        return os.readlink(f"/proc/{pid}/exe")
    except OSError:
        return None


def shares_parent_memory(pid, parents, sampled):
    """Whether pid is a child that has not yet started a program of its own:
    cloned to start a command, it still runs its parent's program in its
    parent's memory (or in copy-on-write pages of it), and owns nothing."""
    parent = parents.get(pid)
    if parent not in sampled or pid not in sampled:
        return False
    exe = sampled[pid][2]
    return exe is not None and exe == sampled[parent][2]


def name_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out_file = sys.argv[1]
    start = time.monotonic()
    child = subprocess.Popen(sys.argv[2:])
    largest = summed = 0
    at_peak = []
    own_peaks = {}  # the largest VmHWM of each process name
    while child.poll() is None:
        members, parents = tree(child.pid)
        sampled = {}
        for pid in members:
            mem = memory_kib(pid)
            if mem is not None:
                sampled[pid] = (name_of(pid), mem, exe_of(pid))
        total = 0
        alive = []
        for pid, (name, mem, _) in sampled.items():
            largest = max(largest, mem[1])
            if not shares_parent_memory(pid, parents, sampled):
                own_peaks[name] = max(own_peaks.get(name, 0), mem[1])
                total += mem[0]
                alive.append((name, mem[0]))
        if total > summed:
            summed = total
            at_peak = alive
        time.sleep(0.01)
    wall = time.monotonic() - start
    waited = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    largest = max(largest, waited)
    summed = max(summed, largest)
    with open(out_file, "w") as out:
        print(f"wall_seconds={wall:.3f} largest_kib={largest} sum_kib={summed} "
              f"exit={child.returncode}", file=out)
        if os.environ.get("PEAK_DETAIL") == "1":
            print(" ".join(f"{name}={kib}" for name, kib in at_peak), file=out)
            print("own peaks: " + " ".join(f"{name}={kib}" for name, kib in sorted(own_peaks.items())),
                  file=out)


if __name__ == "__main__":
    main()
