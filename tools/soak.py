#!/usr/bin/env python3
"""The reliability checks behind tools/soak: kill -9 of a writing race, the fuzz targets, network
faults on loopback and a long run with flat time and memory. One line per check, then a summary;
the exit status is 1 when any check found something."""

import argparse
import glob
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FAULTS = ["404", "500", "reset", "stall", "short", "huge", "redirect", "badsha"]
# The network paths, each with the faults that apply to it (a wrong SHA-256 only means something
# where the catalogue gives one).
PATHS = {
    "remote-config": [f for f in FAULTS if f != "badsha"],
    "catalogue": [f for f in FAULTS if f != "badsha"],
    "download": FAULTS,
}
RUN_DEADLINE_SECONDS = 120  # one program run of a network check
# A configured source's address is not repeated in its failure line (it may hold a secret).
REMOTE_CONFIG_FAILURE = re.compile(r"remote config\w*\b.*\b(not|fail|error|could)", re.IGNORECASE)
# Long enough a run for every download to end, or to pass its size limit, before the program does.
NETWORK_RUN_LEVELS = 60


def pinned_assets():
    """The creatives the shipped catalogue gives a SHA-256 for."""
    with open(os.path.join(ROOT, "content", "crosspromo", "catalogue.json")) as f:
        catalogue = json.load(f)
    return {entry["hostAssetUrl"] for entries in catalogue.get("waterfalls", {}).values()
            for entry in entries if entry.get("hostAssetSha256")}


PINNED_ASSETS = pinned_assets()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def tampered(body):
    """What the fault server's badsha fault makes of a file."""
    return bytes([body[0] ^ 0x01]) + body[1:] if body else b"x"


TAMPERED_PINNED = {tampered(read_bytes(os.path.join(ROOT, "content", "crosspromo", name)))
                   for name in PINNED_ASSETS}


class Report:
    def __init__(self):
        self.checks = 0
        self.findings = 0
        self.started = time.monotonic()
        self.lock = threading.Lock()  # the long run reports from its own thread

    def line(self, ok, name, detail):
        with self.lock:
            self.checks += 1
            if not ok:
                self.findings += 1
            print("%s %s: %s" % ("ok  " if ok else "FAIL", name, detail), flush=True)

    def summary(self):
        seconds = time.monotonic() - self.started
        print("soak: %d checks, %d findings, %.0f s" % (self.checks, self.findings, seconds),
              flush=True)
        return 1 if self.findings else 0


def program_env(extra=None):
    env = dict(os.environ)
    # The program must never reach the real data folder nor a real server.
    env.pop("RV_REMOTE_CONFIG_SOURCE", None)
    env["XDG_DATA_HOME"] = tempfile.gettempdir()
    env.update(extra or {})
    return env


def files_under(folder):
    found = set()
    for base, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(base, name), folder))
    return found


# ---------------------------------------------------------------------------------------------
# kill -9 of a writing race


def stored_level(data_dir):
    """(integrity, Level) of the store as the next start will see it. Read-only: the log stays for
    the program's own recovery at its next start."""
    path = os.path.join(data_dir, "prefs.sqlite")
    if not os.path.exists(path):
        return "ok", 0
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        row = db.execute("SELECT value FROM prefs WHERE key = 'Level' AND type = 'int'").fetchone()
        return integrity, row[0] if row else 0
    finally:
        db.close()


def check_kill_loop(report, program, seconds, min_rounds):
    data_dir = tempfile.mkdtemp(prefix="rv-soak-kill-")
    rng = random.Random()
    rounds = 0
    previous = 0
    problems = []
    deadline = time.monotonic() + seconds
    while rounds < min_rounds or time.monotonic() < deadline:
        rounds += 1
        child = subprocess.Popen(
            [program, "race", "--levels", "100000", "--seed", str(rounds), "--bot", "perfect",
             "--json", "--data-dir", data_dir],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=program_env(), text=True)
        last_reported = [None]
        stderr_lines = []

        def read_levels():
            for raw in child.stdout:
                try:
                    last_reported[0] = json.loads(raw).get("level", last_reported[0])
                except ValueError:
                    pass

        def read_errors():
            stderr_lines.extend(line for line in child.stderr if not line.startswith("\r"))

        readers = [threading.Thread(target=read_levels), threading.Thread(target=read_errors)]
        for reader in readers:
            reader.start()
        time.sleep(rng.uniform(0.3, 2.5))
        child.send_signal(signal.SIGKILL)
        child.wait()
        for reader in readers:
            reader.join()
        warnings = [line.strip() for line in stderr_lines if "Preferences" in line]
        if warnings:
            problems.append("round %d: %s" % (rounds, warnings[0]))
        integrity, level = stored_level(data_dir)
        broken = [name for name in os.listdir(data_dir) if ".broken-" in name]
        if integrity != "ok":
            problems.append("round %d: integrity check says %s" % (rounds, integrity))
        if broken:
            problems.append("round %d: store moved aside (%s)" % (rounds, broken[0]))
            break
        if level < previous:
            problems.append("round %d: Level went back from %d to %d" % (rounds, previous, level))
        if last_reported[0] is not None and level < last_reported[0] - 1:
            problems.append("round %d: Level %d stored after level %d was reported"
                            % (rounds, level, last_reported[0]))
        previous = max(previous, level)
    shutil.rmtree(data_dir, ignore_errors=True)
    report.line(not problems, "kill-9 writing race",
                "%d kills, Level reached %d%s" % (rounds, previous,
                                                   "; " + problems[0] if problems else ""))


# ---------------------------------------------------------------------------------------------
# fuzz targets


def fuzz_targets(fuzz_dir):
    return sorted(p for p in glob.glob(os.path.join(fuzz_dir, "rv_fuzz_*")) if os.access(p, os.X_OK))


def check_fuzz(report, fuzz_dir, seconds_each, short):
    targets = fuzz_targets(fuzz_dir)
    if not targets:
        report.line(False, "fuzz", "no targets under %s (build the fuzz project first)" % fuzz_dir)
        return
    for target in targets:
        name = os.path.basename(target)[len("rv_fuzz_"):]
        seeds = [os.path.join(ROOT, "fuzz", "corpus", name)]
        if name == "scene_template":
            seeds.append(os.path.join(ROOT, "content"))
        findings = os.path.join(fuzz_dir, "findings")
        os.makedirs(findings, exist_ok=True)
        if short:
            corpus = tempfile.mkdtemp(prefix="rv-soak-fuzz-")
        else:
            corpus = os.path.join(fuzz_dir, "corpus", name)
            os.makedirs(corpus, exist_ok=True)
        command = [target, "-max_total_time=%d" % max(1, int(seconds_each)), "-timeout=30",
                   "-rss_limit_mb=3072", "-print_final_stats=1",
                   "-artifact_prefix=%s/%s-" % (findings, name), corpus] + seeds
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, errors="replace")
        runs = [line.rsplit(":", 1)[1].strip() for line in result.stdout.splitlines()
                if line.startswith("stat::number_of_executed_units:")]
        if result.returncode == 0:
            report.line(True, "fuzz %s" % name,
                        "%s inputs in %d s, no finding" % (runs[0] if runs else "?", seconds_each))
        else:
            crash = [line for line in result.stdout.splitlines()
                     if "ERROR:" in line or "Test unit written" in line or "deadly signal" in line]
            report.line(False, "fuzz %s" % name,
                        "; ".join(crash[:2]) or "exit status %d" % result.returncode)
        if short:
            shutil.rmtree(corpus, ignore_errors=True)


# ---------------------------------------------------------------------------------------------
# network faults


class FaultServer:
    def __init__(self, work, lifetime):
        self.port_file = os.path.join(work, "port")
        self.request_log = os.path.join(work, "requests.log")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "tools", "faultserver.py"),
             "--root", os.path.join(ROOT, "content", "crosspromo"), "--port-file", self.port_file,
             "--request-log", self.request_log, "--lifetime", str(lifetime), "--stall", "90",
             # Past every download limit, small enough not to fill the disk of a client without one.
             "--huge-bytes", str(256 * 1024 * 1024)])
        for _ in range(200):
            if os.path.exists(self.port_file):
                break
            time.sleep(0.05)
        with open(self.port_file) as f:
            self.port = int(f.read())

    def url(self, fault, path):
        return "http://127.0.0.1:%d/%s/%s" % (self.port, fault, path)

    def requests(self):
        with open(self.request_log) as f:
            return [line.strip() for line in f]

    def stop(self):
        self.process.terminate()
        self.process.wait()


def content_with_catalogue(work, location, creatives_base):
    """A copy of the content folder whose cross-promotion node reads the catalogue at location."""
    content = os.path.join(work, "content")
    shutil.rmtree(content, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "content"), content)
    config_path = os.path.join(content, "config", "application.json")
    with open(config_path) as f:
        config = json.load(f)
    if location:
        config["CrossPromo"]["waterfallsSource"] = "Halvora.CrossPromo.FileWaterfallsSource"
        config["CrossPromo"]["catalogue"] = {"location": location,
                                             "creativesBaseUrl": creatives_base}
    with open(config_path, "w") as f:
        json.dump(config, f, indent=1)
    return content


def run_program(program, work, name, content, env, levels):
    data_dir = os.path.join(work, "data-" + name)
    shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir)
    started = time.monotonic()
    try:
        result = subprocess.run(
            [program, "--verbose", "--data-dir", data_dir, "--content-dir", content, "race",
             "--levels", str(levels), "--seed", "1", "--bot", "perfect"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=program_env(env), text=True,
            errors="replace", timeout=RUN_DEADLINE_SECONDS)
        status, output = result.returncode, result.stdout
    except subprocess.TimeoutExpired as expired:
        status = "hung"
        output = expired.stdout or ""
        if isinstance(output, bytes):
            output = output.decode(errors="replace")
    return status, output, data_dir, time.monotonic() - started


def check_network(report, program, levels):
    work = tempfile.mkdtemp(prefix="rv-soak-net-")
    server = FaultServer(work, lifetime=3600)
    try:
        # What a run leaves without cross-promotion: all a faulty run may leave.
        status, output, data_dir, _ = run_program(
            program, work, "baseline", content_with_catalogue(work, "", ""),
            {"RV_REMOTE_CONFIG_SOURCE": server.url("ok", "remote.json")}, levels)
        allowed = files_under(data_dir)
        # Every path working: the creatives are kept.
        before = len(server.requests())
        status, output, data_dir, _ = run_program(
            program, work, "working", content_with_catalogue(
                work, server.url("ok", "catalogue.json?assets=ok"), server.url("ok", "")),
            {"RV_REMOTE_CONFIG_SOURCE": server.url("ok", "remote.json")}, levels)
        asked = {r for r in server.requests()[before:] if "/creatives/" in r}
        kept = files_under(data_dir) - allowed
        report.line(status == 0 and asked and kept, "network working paths",
                    "exit %s, %d creatives asked for, %d files kept" % (status, len(asked),
                                                                         len(kept)))
        for path, faults in PATHS.items():
            for fault in faults:
                check_one_fault(report, program, work, server, path, fault, levels, allowed)
    finally:
        server.stop()
        shutil.rmtree(work, ignore_errors=True)


def check_one_fault(report, program, work, server, path, fault, levels, allowed_files):
    env = {}
    if path == "remote-config":
        env["RV_REMOTE_CONFIG_SOURCE"] = server.url(fault, "remote.json")
        content = content_with_catalogue(work, "", "")
    elif path == "catalogue":
        content = content_with_catalogue(work, server.url(fault, "catalogue.json"),
                                         server.url("ok", ""))
    else:
        content = content_with_catalogue(
            work, server.url("ok", "catalogue.json?assets=" + fault), server.url("ok", ""))
    before = len(server.requests())
    status, output, data_dir, seconds = run_program(program, work, path + "-" + fault, content,
                                                    env, levels)
    asked = sorted({r for r in server.requests()[before:] if r.startswith("/%s/" % fault)})
    problems = []
    if status != 0:
        problems.append("exit %s" % status)
    if not asked:
        problems.append("the faulty address was never asked for")
    for request in asked:
        if fault == "badsha" and request.split("/", 2)[2] not in PINNED_ASSETS:
            continue  # nothing to check a changed byte against
        address = "127.0.0.1:%d%s" % (server.port, request)
        mentions = [line for line in output.splitlines()
                    if address in line or (path == "remote-config" and REMOTE_CONFIG_FAILURE.search(line))]
        # A stalled transfer may still be waiting when the run ends; every other fault must be
        # reported, once.
        if len(mentions) > 1 or (not mentions and fault != "stall"):
            problems.append("%s reported %d times" % (request, len(mentions)))
    left = sorted(files_under(data_dir) - allowed_files)
    if fault == "badsha":
        # The creatives without a SHA-256 are kept as they came; a changed pinned one never is.
        left = [name for name in left if read_bytes(os.path.join(data_dir, name)) in TAMPERED_PINNED]
    if left:
        problems.append("files left: %s" % ", ".join(left[:3]))
    report.line(not problems, "network %s %s" % (path, fault),
                "%d requests, %.1f s%s" % (len(asked), seconds,
                                           "; " + "; ".join(problems[:3]) if problems else ""))


# ---------------------------------------------------------------------------------------------
# a long run: flat time and memory


def process_figures(pid):
    """(CPU seconds, resident MiB) of a running process."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    with open("/proc/%d/status" % pid) as f:
        rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:")) / 1024
    return cpu, rss


def check_long_run(report, program, levels, block, time_tolerance, memory_tolerance_mib):
    data_dir = tempfile.mkdtemp(prefix="rv-soak-long-")
    child = subprocess.Popen(
        [program, "race", "--levels", str(levels), "--seed", "1", "--bot", "perfect", "--json",
         "--data-dir", data_dir],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=program_env(), text=True)
    marks = [process_figures(child.pid)]
    done = 0
    for raw in child.stdout:
        if '"level"' not in raw:
            continue
        done += 1
        if done % block == 0:
            marks.append(process_figures(child.pid))
    status = child.wait()
    shutil.rmtree(data_dir, ignore_errors=True)
    blocks = [(marks[i + 1][0] - marks[i][0], marks[i + 1][1]) for i in range(len(marks) - 1)]
    if status != 0 or len(blocks) < 3:
        report.line(False, "long run", "exit %s after %d levels" % (status, done))
        return
    seconds = ["%.2f" % s for s, _ in blocks]
    memory = ["%.0f" % m for _, m in blocks]
    # The first block warms up; the last must cost no more time than the second, and hold no more
    # memory, within the tolerances.
    reference_seconds, reference_rss = blocks[1]
    last_seconds, last_rss = blocks[-1]
    slower = last_seconds / reference_seconds if reference_seconds > 0 else 1.0
    grown = last_rss - reference_rss
    detail = "CPU s per %d levels: %s; resident MiB: %s" % (block, " ".join(seconds),
                                                          " ".join(memory))
    report.line(slower <= time_tolerance, "long run time",
                "last block %.0f%% of the second; %s" % (slower * 100, detail))
    report.line(grown <= memory_tolerance_mib, "long run memory",
                "grew %.1f MiB from the second block to the last (tolerance %d MiB)"
                % (grown, memory_tolerance_mib))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("budget", type=float, help="seconds for the whole run (the fixed checks "
                        "take what they take; the kill loop and the fuzz targets share the rest)")
    parser.add_argument("--program", required=True)
    parser.add_argument("--fuzz-dir", required=True)
    parser.add_argument("--short", action="store_true",
                        help="the short form: a few seconds per fuzz target, a few kills, 200 levels")
    args = parser.parse_args()

    report = Report()
    deadline = report.started + args.budget
    # The long run measures its own CPU time and memory, so it runs beside the other checks.
    long_run = threading.Thread(
        target=check_long_run,
        args=(report, args.program) + ((200, 50, 1.5, 16) if args.short else (2000, 200, 1.25, 8)))
    long_run.start()
    check_network(report, args.program, NETWORK_RUN_LEVELS)
    if args.short:
        check_kill_loop(report, args.program, 0, 5)
        check_fuzz(report, args.fuzz_dir, 3, short=True)
    else:
        remaining = max(0.0, deadline - time.monotonic())
        check_kill_loop(report, args.program, remaining * 0.3, 20)
        targets = max(1, len(fuzz_targets(args.fuzz_dir)))
        remaining = max(0.0, deadline - time.monotonic())
        check_fuzz(report, args.fuzz_dir, max(10, remaining / targets), short=False)
    long_run.join()
    return report.summary()


if __name__ == "__main__":
    sys.exit(main())
