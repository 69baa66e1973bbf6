#!/usr/bin/env python3
"""Where the build's and the tests' time goes, read from a build folder.

    build_cost.py [BUILD_DIR] [--top N] [--headers N] [--tests N]

Prints compile seconds by module (product, test support, tests, benchmarks),
link seconds, the slowest translation units and, from the compiler's
dependency records (ninja -t deps), the project headers whose change rebuilds
the most compile time, all from .ninja_log. Then the test phase: each CTest
entry's seconds in the last run (Testing/Temporary/LastTest.log), or, for an
entry that run left out, its average over the earlier ones
(CTestCostData.txt), longest first. Times are wall seconds, so a busy
machine makes every figure larger; compare runs made alike.
"""
import argparse
import collections
import os
import re
import subprocess
import sys

OBJECT = re.compile(r"^(?P<folder>.*?)/?CMakeFiles/(?P<target>[^/]+)\.dir/(?P<source>.+)\.o$")


def read_log(build_dir):
    """The last entry of every output: {output: seconds}."""
    path = os.path.join(build_dir, ".ninja_log")
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as error:
        sys.exit(f"build_cost: cannot read {path}: {error.strerror}")
    if not lines or not lines[0].startswith("# ninja log"):
        sys.exit(f"build_cost: {path} is not a ninja log")
    jobs = {}
    for line in lines[1:]:
        fields = line.split("\t")
        if len(fields) < 4:
            continue
        start, end, output = int(fields[0]), int(fields[1]), fields[3]
        jobs[output] = (end - start) / 1000.0
    return jobs


def kind_of(target):
    for suffix, kind in (("_tests", "tests"), ("_testing", "test support"), ("_bench", "benchmarks")):
        if target.endswith(suffix):
            return kind
    if "_fuzz_" in target:
        return "fuzz"
    if target.startswith("ruvov_") and target.endswith("_headers"):
        return "precompiled headers"
    return "product"


def module_of(folder, target):
    base = re.sub(r"_(tests|testing|bench|fuzz_\w+)$", "", target)
    return folder or base


def print_table(title, rows, total):
    print(f"\n{title}")
    for name, seconds in rows:
        share = 100.0 * seconds / total if total else 0.0
        print(f"  {seconds:9.1f} s  {share:5.1f}%  {name}")


def header_costs(build_dir, unit_seconds, source_root):
    """Project headers by the compile seconds a change to them rebuilds."""
    try:
        text = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                              capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return []
    cost = collections.Counter()
    users = collections.Counter()
    output = None
    root = os.path.realpath(source_root) + os.sep
    for line in text.splitlines():
        if line and not line.startswith(" "):
            output = line.split(":", 1)[0]
            continue
        header = line.strip()
        if output not in unit_seconds or not header.endswith((".h", ".hpp")):
            continue
        full = os.path.realpath(os.path.join(build_dir, header))
        if not full.startswith(root):
            continue
        name = full[len(root):]
        cost[name] += unit_seconds[output]
        users[name] += 1
    return [(name, seconds, users[name]) for name, seconds in cost.most_common()]


def source_tree_of(build_dir):
    """The source tree named in the build folder's CMake cache, else this script's."""
    try:
        for line in open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8"):
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


TEST_START = re.compile(r"^\d+/\d+ Test: (?P<name>.+)$")
TEST_TIME = re.compile(r"^Test time =\s*(?P<seconds>[0-9.]+) sec")


def read_last_tests(text):
    """{entry: (seconds, passed)} of a LastTest.log's text."""
    entries = {}
    name = None
    seconds = None
    in_output = False  # a test's own lines may look like anything
    for line in text.splitlines():
        if in_output:
            in_output = line != "<end of output>"
            continue
        start = TEST_START.match(line)
        if start:
            name, seconds = start["name"], None
            continue
        if line == "Output:":
            in_output = True
            continue
        time = TEST_TIME.match(line)
        if time and name is not None:
            seconds = float(time["seconds"])
            entries[name] = (seconds, False)
        elif seconds is not None and line.startswith("Test "):
            # The verdict follows the time: "Test Passed.", "Test Failed." ...
            entries[name] = (seconds, line.startswith("Test Passed"))
            name, seconds = None, None
    return entries


def read_cost_data(text):
    """{entry: average seconds} of a CTestCostData.txt's text (its failed list ignored)."""
    entries = {}
    for line in text.splitlines():
        if line.startswith("---"):
            break
        fields = line.rsplit(" ", 2)
        if len(fields) == 3:
            try:
                entries[fields[0]] = float(fields[2])
            except ValueError:
                continue
    return entries


TEST_DEFINED = re.compile(r"^add_test\(\[=\[(?P<name>.+?)\]=\]")


def listed_tests(build_dir):
    """The entries the build folder defines now, from its CTestTestfile.cmake
    files (ctest -N would overwrite the last run's log); None when it has none."""
    names = set()
    for folder, _, files in os.walk(build_dir):
        if "CTestTestfile.cmake" in files:
            with open(os.path.join(folder, "CTestTestfile.cmake"), encoding="utf-8", errors="replace") as file:
                names.update(match["name"] for match in map(TEST_DEFINED.match, file) if match)
    return names or None


def test_phase(build_dir, listed=None):
    """[(entry, seconds, note)] longest first: each entry's time in the last run
    (LastTest.log), and for entries that run left out, their average over the
    earlier runs (CTestCostData.txt), noted "average"; a failed entry is noted
    "failed". With `listed`, averages only of those entries (the data keeps
    entries that have since been renamed or removed)."""
    folder = os.path.join(build_dir, "Testing", "Temporary")

    def read(name, reader):
        try:
            return reader(open(os.path.join(folder, name), encoding="utf-8", errors="replace").read())
        except OSError:
            return {}

    last = read("LastTest.log", read_last_tests)
    averages = read("CTestCostData.txt", read_cost_data)
    rows = [(entry, seconds, "" if passed else "failed") for entry, (seconds, passed) in last.items()]
    rows += [(entry, seconds, "average") for entry, seconds in averages.items()
             if entry not in last and (listed is None or entry in listed)]
    return sorted(rows, key=lambda row: (-row[1], row[0]))


def print_test_phase(build_dir, top):
    rows = test_phase(build_dir, listed_tests(build_dir))
    if not rows:
        print("\nTest phase: no CTest run recorded in this build folder")
        return
    total = sum(seconds for _, seconds, _ in rows)
    longest = rows[0][1]
    earlier = sum(1 for _, _, note in rows if note == "average")
    print(f"\nTest phase: {len(rows)} entries ({len(rows) - earlier} from the last run, {earlier} averaged over "
          f"earlier runs), {total / 60:.1f} entry-minutes; the longest {longest:.1f} s; "
          f"on 2 cores at best {max(longest, total / 2) / 60:.1f} minutes")
    shown = rows if top <= 0 else rows[:top]
    for entry, seconds, verdict in shown:
        share = 100.0 * seconds / total if total else 0.0
        print(f"  {seconds:9.1f} s  {share:5.1f}%  {entry}{'  (' + verdict + ')' if verdict else ''}")
    if len(shown) < len(rows):
        rest = sum(seconds for _, seconds, _ in rows[len(shown):])
        print(f"  {rest:9.1f} s  {100.0 * rest / total if total else 0.0:5.1f}%  the other {len(rows) - len(shown)} entries")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default="build")
    parser.add_argument("--top", type=int, default=15, help="slowest units to list")
    parser.add_argument("--headers", type=int, default=15, help="dearest headers to list")
    parser.add_argument("--tests", type=int, default=30, help="longest test entries to list (0: all)")
    parser.add_argument("--source", help="the source tree (default: the one the build folder was made from)")
    args = parser.parse_args()
    if args.source is None:
        args.source = source_tree_of(args.build_dir)

    jobs = read_log(args.build_dir)
    by_kind = collections.Counter()
    by_module = collections.defaultdict(collections.Counter)
    units = {}
    link_seconds = 0.0
    other_seconds = 0.0
    for output, seconds in jobs.items():
        match = OBJECT.match(output)
        if match:
            kind = kind_of(match["target"])
            by_kind[kind] += seconds
            by_module[module_of(match["folder"], match["target"])][kind] += seconds
            units[output] = seconds
        elif output.endswith((".a", ".so")) or ("/" in output and "." not in os.path.basename(output)):
            link_seconds += seconds
        else:
            other_seconds += seconds

    compile_total = sum(by_kind.values())
    print(f"{len(units)} compiled units, {compile_total / 60:.1f} job-minutes compiling, "
          f"{link_seconds / 60:.1f} archiving and linking, {other_seconds / 60:.1f} other steps")
    print_table("Compile time by kind", by_kind.most_common(), compile_total)
    modules = sorted(by_module.items(), key=lambda item: -sum(item[1].values()))
    print("\nCompile time by module (product / tests and their support / benchmarks)")
    for name, kinds in modules:
        total = sum(kinds.values())
        tests = kinds["tests"] + kinds["test support"]
        print(f"  {total:9.1f} s  {kinds['product']:8.1f} / {tests:8.1f} / {kinds['benchmarks']:7.1f}  {name}")
    print_table(f"Slowest {args.top} units", sorted(units.items(), key=lambda item: -item[1])[:args.top],
                compile_total)
    headers = header_costs(args.build_dir, units, args.source)
    if headers:
        print(f"\nHeaders whose change rebuilds the most ({args.headers}): compile seconds, units")
        for name, seconds, count in headers[:args.headers]:
            print(f"  {seconds:9.1f} s  {count:5d}  {name}")
    print_test_phase(args.build_dir, args.tests)


if __name__ == "__main__":
    try:
        main()
    except BrokenPipeError:  # the reader (head, less) stopped early
        sys.stderr.close()
