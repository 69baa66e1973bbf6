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


def cycles(graph):
    """Each strongly connected group of more than one unit, sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(found)


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "Classes")
    loops = cycles(include_graph(folder))
    for group in loops:
        print("shell files include each other in a loop: " + ", ".join(group))
    return 1 if loops else 0


if __name__ == "__main__":
    sys.exit(main())
