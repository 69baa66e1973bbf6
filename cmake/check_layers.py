#!/usr/bin/env python3
"""Checks every #include of the tree against cmake/Layers.txt.

    check_layers.py [ROOT]

A module is a directory whose CMakeLists.txt calls ruvov_module(); its sources
are the files below it that no nested module owns. Product sources may
include their own module and the modules named in their DEPS, and only those
of their own layer or below. Test sources (under Tests/, Testing/,
Benchmarks/ or Fuzz/) may include anything the test program links (the
module, its DEPS and TEST_DEPS and what those link), of their own layer or
below, or of a higher layer named in TEST_DEPS. Product sources never
include test support. A layer heading may say which lower modules its
product sources see at all ("ScriptAPI: sees Platform/ScriptRuntime"): then
nothing else below the layer is allowed, DEPS or not.

A module's DEPS hold to the same layers: a library links nothing above it,
and nothing below that its layer does not see.

A library is named after its folder: the folder's parts joined
(Runtime/GfxDevice/GLES builds RuntimeGfxDeviceGLES) or its first and last
part (Runtime/Core/Memory builds RuntimeMemory). Two more rules hold for the
whole tree: the DEPS of the modules form no
cycle, and no two folders (the first two parts of a module's path, such as
Runtime/Camera) include each other's product headers in both directions. A
pair still waiting to be untangled is named on a "two-way A B" line in
cmake/Layers.txt; a named pair that no longer occurs is an error too, so the
list only shrinks. Nor do longer chains of folders close into a cycle
(Runtime/A includes Runtime/B, which includes Runtime/C, which includes
Runtime/A). Every failure names the file and line; the exit status is
1 when there is any.
"""
import fnmatch
import os
import re
import sys

MODULE_ROOTS = ("Platform", "Runtime", "ScriptAPI", "Game", "Sdk", "Classes", "Tools")
TEST_FOLDERS = {"Tests", "Testing", "Benchmarks", "Fuzz"}
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MODULE_CALL = re.compile(r"ruvov_module\s*\(([^)]*)\)", re.S)
LAYER_FILE = "cmake/Layers.txt"


class Module:
    def __init__(self, directory, name, deps, test_deps):
        self.directory = directory  # relative to the root, with "/"
        self.name = name
        self.deps = deps
        self.test_deps = test_deps
        self.layer = None


class Layers:
    """The layers bottom first, as [(name, [patterns], [seen modules] or None)],
    and the two-way folder pairs still allowed, as {frozenset: line number}."""

    def __init__(self):
        self.layers = []
        self.two_way = {}

    def __getitem__(self, index):
        return self.layers[index]

    def __iter__(self):
        return iter(self.layers)


def parse_module(root, directory):
    path = os.path.join(root, directory, "CMakeLists.txt")
    with open(path, encoding="utf-8") as handle:
        text = re.sub(r"#[^\n]*", "", handle.read())
    match = MODULE_CALL.search(text)
    if not match:
        return None
    words = match.group(1).split()
    lists = {"DEPS": [], "TEST_DEPS": []}
    current = None
    for word in words[1:]:
        if word in lists:
            current = word
        elif word.isupper() and word.replace("_", "").isalpha():
            current = None  # an option such as NO_TEST_MAIN
        elif current:
            lists[current].append(word)
    return Module(directory, words[0], lists["DEPS"], lists["TEST_DEPS"])


def find_modules(root):
    modules = {}
    for top in MODULE_ROOTS:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            if "CMakeLists.txt" in files:
                relative = os.path.relpath(directory, root).replace(os.sep, "/")
                module = parse_module(root, relative)
                if module:
                    modules[relative] = module
    return modules


def read_layers(root, errors):
    """Answers the Layers of cmake/Layers.txt."""
    layers = Layers()
    path = os.path.join(root, LAYER_FILE)
    try:
        with open(path, encoding="utf-8") as handle:
            lines = handle.read().splitlines()
    except OSError:
        errors.append(f"{LAYER_FILE}: cannot be read")
        return layers
    for number, line in enumerate(lines, 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "two-way":
            if len(words) != 3 or words[1] == words[2]:
                errors.append(f"{LAYER_FILE}:{number}: a two-way line names two different folders")
            else:
                layers.two_way[frozenset(words[1:])] = number
        elif ":" in line:
            name, rest = (part.strip() for part in line.split(":", 1))
            seen = None
            if rest:
                rest_words = rest.split()
                if rest_words[0] != "sees":
                    errors.append(f"{LAYER_FILE}:{number}: a layer heading may only add 'sees MODULE...'")
                seen = rest_words[1:]
            layers.layers.append((name, [], seen))
        elif not layers.layers:
            errors.append(f"{LAYER_FILE}:{number}: module '{line}' comes before the first layer heading")
        else:
            layers.layers[-1][1].append(line)
    return layers


def assign_layers(modules, layers, errors):
    """Exact entries win over patterns, longer patterns over shorter ones."""
    for module in modules.values():
        best = None
        for index, (_, patterns, _) in enumerate(layers):
            for pattern in patterns:
                if pattern == module.directory:
                    rank = (1, len(pattern))
                elif "*" in pattern and fnmatch.fnmatchcase(module.directory, pattern):
                    rank = (0, len(pattern))
                else:
                    continue
                if best is None or rank > best[0]:
                    best = (rank, index)
        if best is None:
            errors.append(f"{module.directory}/CMakeLists.txt: module {module.name} ({module.directory}) "
                          f"is missing from the layer list {LAYER_FILE}; add its folder under its layer")
        else:
            module.layer = best[1]


def owner_of(path, modules):
    """The deepest module whose directory holds path (relative to root)."""
    directory = os.path.dirname(path)
    while directory:
        if directory in modules:
            return modules[directory]
        directory = os.path.dirname(directory)
    return None


def is_test_source(relative, module):
    inner = relative[len(module.directory) + 1:].split("/")[:-1]
    return any(part in TEST_FOLDERS for part in inner)


def sources_of(root, module, modules):
    base = os.path.join(root, module.directory)
    for directory, subdirs, files in os.walk(base):
        relative_dir = os.path.relpath(directory, root).replace(os.sep, "/")
        subdirs[:] = sorted(d for d in subdirs if f"{relative_dir}/{d}" not in modules and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield f"{relative_dir}/{name}"


def linked_closure(names, by_name):
    seen = set()
    stack = list(names)
    while stack:
        name = stack.pop()
        if name in seen or name not in by_name:
            continue
        seen.add(name)
        stack.extend(by_name[name].deps)
        stack.extend(by_name[name].test_deps)
    return seen


def folder_of(directory):
    return "/".join(directory.split("/")[:2])


def check_include(root, source, number, target, module, test, modules, by_name, layers, errors, folder_edges,
                  refused):
    where = f"{source}:{number}"
    resolved = None
    for candidate in (target, os.path.normpath(os.path.join(os.path.dirname(source), target))):
        if os.path.isfile(os.path.join(root, candidate)):
            resolved = candidate.replace(os.sep, "/")
            break
    if resolved is None:
        errors.append(f'{where}: includes "{target}", which does not exist')
        return
    owner = owner_of(resolved, modules)
    if owner is None:
        errors.append(f'{where}: includes "{target}", which belongs to no module')
        return
    if not test and is_test_source(resolved, owner):
        errors.append(f'{where}: product source includes test support "{target}"')
        return
    if owner is module or owner.layer is None or module.layer is None:
        return
    own_layer, other_layer = layers[module.layer][0], layers[owner.layer][0]
    if not test:
        seen = layers[module.layer][2]
        refusal = layer_refusal(module, owner, layers)
        if refusal == "above":
            refused.add((module.name, owner.name))
            errors.append(f'{where}: includes "{target}" of {owner.name} (layer {other_layer}), '
                          f"above {module.name}'s layer {own_layer}")
        elif refusal == "unseen":
            refused.add((module.name, owner.name))
            errors.append(f'{where}: includes "{target}" of {owner.name}; layer {own_layer} sees only itself '
                          f"and {', '.join(seen)}")
        elif owner.name not in module.deps:
            errors.append(f'{where}: includes "{target}" of {owner.name}, which {module.name} does not declare '
                          f"in its DEPS ({module.directory}/CMakeLists.txt)")
        elif folder_of(module.directory) != folder_of(owner.directory):
            # Only allowed includes count, so a wrong one is reported once.
            folder_edges.setdefault((folder_of(module.directory), folder_of(owner.directory)), where)
        return
    if owner.layer > module.layer and owner.name not in module.test_deps:
        errors.append(f'{where}: test source includes "{target}" of {owner.name} (layer {other_layer}), '
                      f"above {module.name}'s layer {own_layer}; only a module named in TEST_DEPS may be above")
    elif owner.name not in linked_closure([module.name], by_name):
        errors.append(f'{where}: test source includes "{target}" of {owner.name}, which {module.name}\'s tests '
                      f"do not link (declare it in DEPS or TEST_DEPS)")


def layer_refusal(module, owner, layers):
    """Why module's layer may not use owner's: "above" when owner's layer is
    higher, "unseen" when it is lower but not among those module's layer
    sees; None when it may."""
    if owner.layer > module.layer:
        return "above"
    seen = layers[module.layer][2]
    if owner.layer < module.layer and seen is not None and owner.directory not in seen:
        return "unseen"
    return None


def check_names(modules, errors):
    for module in modules.values():
        parts = module.directory.split("/")
        names = ["".join(parts), parts[0] + parts[-1]]
        if module.name not in names:
            errors.append(f"{module.directory}/CMakeLists.txt: module {module.name} is not named after its folder "
                          f"{module.directory} ({' or '.join(dict.fromkeys(names))})")


def check_deps(modules, by_name, layers, errors, refused):
    """A DEPS entry is a link, so it keeps to the layers even where no include
    uses it; an entry an include error already named is not named again."""
    for module in sorted(modules.values(), key=lambda m: m.directory):
        if module.layer is None:
            continue
        own_layer, seen = layers[module.layer][0], layers[module.layer][2]
        for dep in module.deps:
            owner = by_name.get(dep)
            if owner is None or owner is module or owner.layer is None or (module.name, dep) in refused:
                continue
            where = f"{module.directory}/CMakeLists.txt: {module.name} names {dep} in its DEPS"
            refusal = layer_refusal(module, owner, layers)
            if refusal == "above":
                errors.append(f"{where}, of layer {layers[owner.layer][0]} above its layer {own_layer}")
            elif refusal == "unseen":
                errors.append(f"{where}; layer {own_layer} sees only itself and {', '.join(seen)}")


def find_cycles(graph, nodes):
    """The cycles a depth-first walk of graph (node -> successors, walked in
    their order) meets from nodes, each once, rotated to start at its first
    node by name."""
    state = {}  # node -> 1 while on the path, 2 when done
    path = []
    cycles = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for successor in graph.get(node, []):
            if state.get(successor) == 1:
                cycle = path[path.index(successor):]
                start = cycle.index(min(cycle))
                cycles.append(cycle[start:] + cycle[:start])
            elif successor not in state:
                visit(successor)
        path.pop()
        state[node] = 2

    for node in nodes:
        if node not in state:
            visit(node)
    return cycles


def check_cycles(modules, by_name, errors):
    """Names each cycle of the DEPS graph once, from its first module by name."""
    graph = {name: [dep for dep in module.deps if dep in by_name] for name, module in by_name.items()}
    for cycle in find_cycles(graph, sorted(by_name)):
        errors.append(f"{by_name[cycle[0]].directory}/CMakeLists.txt: the DEPS form a cycle: "
                      + " -> ".join(cycle + [cycle[0]]))


def check_two_way(folder_edges, layers, errors):
    found = set()
    for (first, second), where in sorted(folder_edges.items()):
        if first > second or (second, first) not in folder_edges:
            continue
        pair = frozenset((first, second))
        found.add(pair)
        if pair not in layers.two_way:
            errors.append(f"{where}: {first} includes {second}, and {folder_edges[(second, first)]}: "
                          f"{second} includes {first}; two folders depend on each other")
    for pair, number in sorted(layers.two_way.items(), key=lambda item: item[1]):
        if pair not in found:
            errors.append(f"{LAYER_FILE}:{number}: {' and '.join(sorted(pair))} no longer depend on each other; "
                          "remove the two-way line")


def check_folder_cycles(folder_edges, errors):
    """Names each cycle of three or more folders once, from its first folder
    by name, with the include behind each step; a pair that needs each other
    is the two-way check's."""
    graph = {}
    for (first, second) in sorted(folder_edges):
        if (second, first) not in folder_edges:
            graph.setdefault(first, []).append(second)
    for cycle in find_cycles(graph, sorted(graph)):
        steps = [f"{folder_edges[(a, b)]}: {a} includes {b}" for a, b in zip(cycle, cycle[1:] + cycle[:1])]
        errors.append("the folders form a cycle: " + ", ".join(steps))


def check(root):
    errors = []
    modules = find_modules(root)
    by_name = {module.name: module for module in modules.values()}
    layers = read_layers(root, errors)
    assign_layers(modules, layers, errors)
    check_names(modules, errors)
    check_cycles(modules, by_name, errors)
    folder_edges = {}
    refused = set()  # (module, included module) of each include refused for its layer
    for module in modules.values():
        for source in sources_of(root, module, modules):
            test = is_test_source(source, module)
            with open(os.path.join(root, source), encoding="utf-8", errors="replace") as handle:
                for number, line in enumerate(handle, 1):
                    match = INCLUDE.match(line)
                    if match:
                        check_include(root, source, number, match.group(1), module, test, modules, by_name,
                                      layers, errors, folder_edges, refused)
    check_deps(modules, by_name, layers, errors, refused)
    check_two_way(folder_edges, layers, errors)
    check_folder_cycles(folder_edges, errors)
    return errors


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    errors = check(root)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} layer error(s)")
        return 1
    print("layers: every include is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
