#!/usr/bin/env python3
"""Counts the mutable globals of the product libraries.

Reads the symbol tables of every product static library in a build folder
(test support, tests and benchmarks are left out) and counts the data
objects that live in writable sections (.data, .bss and their thread-local
forms; .data.rel.ro and .rodata are constants):
  namespace  variables at namespace or class scope, internal or external
  local      function-local statics (mangled names beginning "_ZZ")
Compiler-made objects (guard variables, vtables, type information) and the
standard library's are skipped. Objects of inline functions and templates
that several units define are counted once; "definitions" folds the
instances of one template (arguments dropped), as the source reads.

    cmake/count_globals.py build [--list]
"""
import pathlib
import re
import subprocess
import sys

WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
CONSTANT = re.compile(r"^\.data\.rel\.ro")
SKIP_PREFIXES = ("_ZGV", "_ZTV", "_ZTI", "_ZTS", "_ZTH", "_ZTW", "_ZTT", "_ZStL8__ioinit", "DW.ref.", ".", "__")
SKIP_DEMANGLED = ("std::", "__gnu_cxx::", "testing::", "nlohmann::", "benchmark::", "guard variable")


def product_libraries(build):
    for path in sorted(pathlib.Path(build).rglob("*.a")):
        name = path.name
        if name.endswith("_testing.a") or "googletest" in str(path) or "_deps" in str(path):
            continue
        yield path


def symbols(library):
    out = subprocess.run(["objdump", "-t", str(library)], capture_output=True, text=True, check=True).stdout
    member = ""
    for line in out.splitlines():
        if line.endswith(":") and "file format" in line:
            member = line.split(":")[0]
            continue
        # address, seven flag columns, section, size, name
        m = re.match(r"^[0-9a-f]{16} (.{7}) (\S+)\s+[0-9a-f]{16} (.*)$", line)
        if not m:
            continue
        flags, section, name = m.groups()
        if "O" not in flags or not WRITABLE.match(section) or CONSTANT.match(section):
            continue
        if name.startswith(".hidden "):
            name = name[len(".hidden "):]
        if name.startswith(SKIP_PREFIXES):
            continue
        local = flags[0] == "l"
        yield (member if local else "", name)


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seen = {}
    for library in product_libraries(build):
        for key in symbols(library):
            seen.setdefault(key, library.name)
    keys = sorted(seen)
    plain = demangle([name for _, name in keys])
    counts = {"namespace": [], "local": []}
    for (member, name), readable in zip(keys, plain):
        if readable.startswith(SKIP_DEMANGLED):
            continue
        kind = "local" if name.startswith("_ZZ") else "namespace"
        counts[kind].append(f"{seen[(member, name)]}: {readable}")
    if "--list" in sys.argv:
        for kind, entries in counts.items():
            for entry in entries:
                print(f"{kind}\t{entry}")
    for kind, title in (("namespace", "namespace-scope mutable variables"), ("local", "function-local statics")):
        definitions = {strip_template_arguments(entry) for entry in counts[kind]}
        print(f"{title}: {len(definitions)} definitions ({len(counts[kind])} instances)")


def strip_template_arguments(text):
    out, depth = [], 0
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


if __name__ == "__main__":
    main()
