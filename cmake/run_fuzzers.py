#!/usr/bin/env python3
"""Runs the fuzz programs listed in BUILD/fuzz_programs.txt side by side.

usage: run_fuzzers.py BUILD SECONDS [--jobs N] [--only SUBSTRING[,SUBSTRING...]]

Each line of the list is: program, seed program or "-", crash folder. Every
program gets its own corpus (BUILD/corpus/NAME, filled by its seed program
first), its log (BUILD/fuzz-logs/NAME.log) and SECONDS of fuzzing; findings
go to its crash folder. As many run at once as --jobs says; by default as
many as there are cores, fewer when memory would not hold them all at their
memory limit. --only keeps the targets whose name holds one of the given
substrings. The run ends with a table: target, runs, seconds fuzzed, result;
the exit status is 1 when any target found something or failed to run.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time

RSS_LIMIT_MB = 2048


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("seconds", type=int)
    parser.add_argument("--jobs", type=int, default=0)
    parser.add_argument("--only", default="", help="comma-separated substrings of target names")
    return parser.parse_args()


def read_list(build):
    programs = []
    with open(os.path.join(build, "fuzz_programs.txt")) as listing:
        for line in listing:
            fields = line.split()
            if len(fields) == 3:
                programs.append(fields)
    return programs


def default_jobs():
    cores = os.cpu_count() or 1
    try:
        with open("/proc/meminfo") as meminfo:
            total_kb = int(re.search(r"MemTotal:\s+(\d+)", meminfo.read()).group(1))
    except (OSError, AttributeError):
        return cores
    # Leave a quarter of the memory to the rest of the machine.
    by_memory = max(1, int(total_kb * 3 / 4 / 1024 / RSS_LIMIT_MB))
    return max(1, min(cores, by_memory))


# The first line that says what stopped a run, in the order of precedence.
FINDINGS = [
    ("out of memory", re.compile(r"ERROR: libFuzzer: out-of-memory|allocation-size-too-big|requested allocation size")),
    ("timeout", re.compile(r"ERROR: libFuzzer: timeout")),
    ("leak", re.compile(r"ERROR: LeakSanitizer")),
    ("undefined behaviour", re.compile(r"runtime error:")),
    ("memory error", re.compile(r"ERROR: AddressSanitizer: ([\w-]+)")),
    ("crash", re.compile(r"ERROR: libFuzzer: deadly signal|==\d+==ERROR")),
]


def describe(log_text, status):
    for name, pattern in FINDINGS:
        match = pattern.search(log_text)
        if match:
            detail = match.group(1) if pattern.groups else ""
            return f"{name} {detail}".strip()
    return "clean" if status == 0 else f"exit {status}"


def runs_of(log_text):
    done = re.findall(r"Done (\d+) runs", log_text)
    if done:
        return done[-1]
    counts = re.findall(r"^#(\d+)", log_text, re.MULTILINE)
    return counts[-1] if counts else "0"


def run_one(build, program, seeds, crashes, seconds):
    name = os.path.basename(program)
    if not os.access(program, os.X_OK):
        return name, "0", "not built", 0.0, ""
    corpus = os.path.join(build, "corpus", name)
    logs = os.path.join(build, "fuzz-logs")
    os.makedirs(corpus, exist_ok=True)
    os.makedirs(crashes, exist_ok=True)
    os.makedirs(logs, exist_ok=True)
    log_path = os.path.join(logs, name + ".log")
    environment = dict(os.environ)
    environment["ASAN_OPTIONS"] = "allocator_may_return_null=1:" + environment.get("ASAN_OPTIONS", "")
    # The instance-ID table packs each entry's object pointer at offset 4 of its
    # 16-byte bucket; the leak check, which libFuzzer runs while the engine is
    # up, must read such words as pointers, or an object that only the table
    # holds (the builtin font: its resource manager keeps the ID) looks leaked.
    environment["LSAN_OPTIONS"] = "use_unaligned=1:suppressions=" + os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "LeakSanitizer.supp")
    environment["UBSAN_OPTIONS"] = "print_stacktrace=1:" + environment.get("UBSAN_OPTIONS", "")
    with open(log_path, "w") as log:
        if seeds != "-":
            subprocess.run([seeds, corpus], stdout=log, stderr=subprocess.STDOUT, env=environment, check=False)
        started = time.monotonic()
        status = subprocess.run(
            [program, corpus, f"-max_total_time={seconds}", f"-rss_limit_mb={RSS_LIMIT_MB}",
             f"-malloc_limit_mb={RSS_LIMIT_MB}", "-timeout=25", "-report_slow_units=25", "-print_final_stats=1",
             f"-artifact_prefix={crashes}/"],
            stdout=log, stderr=subprocess.STDOUT, env=environment, check=False,
            timeout=seconds + 300).returncode
        took = time.monotonic() - started
    with open(log_path, errors="replace") as log:
        text = log.read()
    return name, runs_of(text), describe(text, status), took, log_path


def main():
    args = parse_args()
    wanted = [w for w in args.only.split(",") if w] or [""]
    programs = [p for p in read_list(args.build) if any(w in os.path.basename(p[0]) for w in wanted)]
    jobs = args.jobs or default_jobs()
    print(f"fuzzing {len(programs)} targets for {args.seconds}s each, {jobs} at a time", flush=True)
    results = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(run_one, args.build, *fields, args.seconds) for fields in programs]
        for future in concurrent.futures.as_completed(futures):
            try:
                result = future.result()
            except subprocess.TimeoutExpired as expired:
                result = (os.path.basename(expired.cmd[0]), "?", "hung past its time", 0.0, "")
            results.append(result)
            print(f"  {result[0]}: {result[2]} ({result[1]} runs, {result[3]:.0f}s)", flush=True)
    results.sort()
    width = max([len("target")] + [len(r[0]) for r in results])
    print()
    print(f"{'target':<{width}}  {'runs':>10}  {'seconds':>7}  result")
    for name, runs, result, took, log_path in results:
        where = f"  ({log_path})" if result != "clean" and log_path else ""
        print(f"{name:<{width}}  {runs:>10}  {took:>7.0f}  {result}{where}")
    found = [r for r in results if r[2] != "clean"]
    print(f"\n{len(results) - len(found)} clean, {len(found)} with findings")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
