#!/usr/bin/env python3
"""A long headless run, block by block: milliseconds per level (wall and CPU), CPU per second of
race time (levels differ in length, so this is the cost that must stay flat), resident memory
after each block, and each block's CPU time per level against the first block's.

  bench/long_run.py build/release/app/rizuvizer [--levels 2000] [--block 200] [--bot human]
                    [--runs 3]

A block takes a few seconds, so a shared machine moves single blocks by several per cent: with
--runs N each figure is the median of N runs, and the last column shows the runs' range.

The run uses a scratch data folder of its own, removed at the end."""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def figures(pid):
    """(CPU seconds, resident MiB) of a running process."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:")) / 1024
    return time.monotonic(), cpu, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--levels", type=int, default=2000)
    parser.add_argument("--block", type=int, default=200)
    parser.add_argument("--bot", default="human")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--runs", type=int, default=1,
                        help="run this many times and report each block's median")
    args = parser.parse_args()

    runs = [run_once(args) for _ in range(args.runs)]
    if any(run is None for run in runs):
        return 1
    print("block  levels       wall ms/level  CPU ms/level  vs first  CPU ms/race s  RSS MiB" +
          ("  CPU ms/level over the runs" if args.runs > 1 else ""))
    first = None
    for i in range(len(runs[0])):
        wall, cpu, per_race_second, rss = (statistics.median(run[i][k] for run in runs)
                                           for k in range(4))
        first = first or cpu
        spread = ""
        if args.runs > 1:
            spread = "  %.2f-%.2f" % (min(run[i][1] for run in runs), max(run[i][1] for run in runs))
        print("%5d  %5d-%-5d %13.2f %13.2f %8.0f%% %14.2f %8.1f%s" % (
            i + 1, i * args.block + 1, (i + 1) * args.block, wall, cpu, 100 * cpu / first,
            per_race_second, rss, spread))
    return 0


def run_once(args):
    """Per block: (wall ms/level, CPU ms/level, CPU ms per race second, RSS MiB), or None."""
    data_dir = tempfile.mkdtemp(prefix="rv-long-run-")
    try:
        child = subprocess.Popen(
            [args.program, "race", "--levels", str(args.levels), "--seed", str(args.seed),
             "--bot", args.bot, "--json", "--data-dir", data_dir],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        marks = [figures(child.pid)]
        race_seconds = [0.0]
        done = 0
        for line in child.stdout:
            if not line.startswith('{"level"'):
                continue
            done += 1
            race_seconds[-1] += json.loads(line).get("raceTime", 0.0)
            if done % args.block == 0:
                marks.append(figures(child.pid))
                race_seconds.append(0.0)
        status = child.wait()
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    if status != 0:
        print("the run ended with status %d after %d levels" % (status, done))
        return None
    blocks = []
    for i in range(1, len(marks)):
        wall = (marks[i][0] - marks[i - 1][0]) * 1000 / args.block
        cpu = (marks[i][1] - marks[i - 1][1]) * 1000 / args.block
        per_race_second = cpu * args.block / max(race_seconds[i - 1], 1e-9)
        blocks.append((wall, cpu, per_race_second, marks[i][2]))
    return blocks


if __name__ == "__main__":
    sys.exit(main())
