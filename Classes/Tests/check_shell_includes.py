#!/usr/bin/env python3
"""Fails when the shell's files include each other in a loop.

A header and the sources of its class are one unit (X.h, X.cpp and
XSomething.cpp when no XSomething.h exists); a unit that includes another
stands above it. The shell reads from PlayerMain down: every include points
to a unit below, and lower units call up only through interfaces (ShellHost,
ApplicationRunHooks) that the units above implement.

    check_shell_includes.py CLASSES_DIR
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "cmake"))
from check_layers import find_cycles  # noqa: E402

INCLUDE = re.compile(r'^#include "Classes/(\w+)\.h"', re.M)


def unit_of(stem, headers):
    if stem in headers:
        return stem
    owners = [h for h in headers if stem.startswith(h)]
    return max(owners, key=len) if owners else stem


def include_graph(folder):
    files = sorted(p for p in folder.iterdir() if p.suffix in (".h", ".cpp"))
    headers = {p.stem for p in files if p.suffix == ".h"}
    graph = {}
    for path in files:
        unit = unit_of(path.stem, headers)
        edges = graph.setdefault(unit, set())
        for target in INCLUDE.findall(path.read_text()):
            if unit_of(target, headers) != unit:
                edges.add(unit_of(target, headers))
    return graph


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "Classes")
    graph = {unit: sorted(targets) for unit, targets in include_graph(folder).items()}
    loops = find_cycles(graph, sorted(graph))
    for cycle in loops:
        print("shell files include each other in a loop: " + " -> ".join(cycle + [cycle[0]]))
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
