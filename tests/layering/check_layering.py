#!/usr/bin/env python3
"""Checks that the sources and the build keep the layering of ARCHITECTURE.md.

The table of ARCHITECTURE.md names, for each folder, its libraries (targets), the
folders they may use and whether they are Qt-free. This check fails when
- a product source includes a header of a folder its folder may not use;
- a source of a Qt-free library includes a Qt header, or a library links a Qt
  library its row does not allow (the Qt column: "none", or the modules allowed);
- a target includes a header of another library without linking it (directly or
  through a library that exports it), tests included;
- a library links a library of a folder it may not use;
- the table and the build disagree on the product targets.

Usage: check_layering.py SOURCE_ROOT TARGET_GRAPH_FILE
The target graph file is written by CMake: one target per line, fields separated by
tabs: name, source folder, type, link libraries, interface link libraries, sources
(lists separated by ';').
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".cpp", ".hpp", ".h", ".cc"}
LINK_ONLY = re.compile(r"^\$<LINK_ONLY:(.*)>$")
# The objects Qt makes of a library's resources, part of that library.
QT_RESOURCES = re.compile(r"_resources_[0-9]+$")
# Folders whose targets are not part of the program.
OUTSIDE_PRODUCT = {"tests", "bench", "fuzz"}
# Qt's targets that carry build settings, not a library.
QT_SETTINGS = {"Qt6::Platform", "Qt6::GlobalConfig"}


def read_table(doc):
    """Rows of the layering table: folder -> {target: (folders it may use, Qt libraries)}."""
    folders = {}
    for line in doc.read_text(encoding="utf-8").splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not re.fullmatch(r"`[a-z_]+/`", cells[0]):
            continue
        folder = cells[0].strip("`/")
        targets = re.findall(r"`([A-Za-z0-9_\-]+)`", cells[1])
        may_use = {f.strip("/") for f in re.findall(r"`([a-z_]+/)`", cells[2])}
        qt = qt_modules(cells[3])
        for t in targets:
            folders.setdefault(folder, {})[t] = (may_use, qt)
    return folders


# What each Qt module brings with it.
QT_NEEDS = {"Widgets": {"Gui", "Core"}, "Gui": {"Core"}, "Network": {"Core"}, "Core": set(),
            "PrintSupport": {"Widgets", "Gui", "Core"}}


def qt_modules(cell):
    """The Qt libraries a table row allows: "none", or module names."""
    if cell.lower().startswith("none"):
        return set()
    modules = set(re.findall(r"\b(Core|Gui|Widgets|Network|PrintSupport)\b", cell))
    for m in list(modules):
        modules |= QT_NEEDS[m]
    return {"Qt6::" + m for m in modules}


def read_graph(path):
    targets = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip():
            continue
        name, source_dir, kind, links, interface, sources = (line.split("\t") + [""] * 6)[:6]
        targets[name] = {
            "dir": pathlib.Path(source_dir),
            "type": kind,
            "links": [x for x in links.split(";") if x],
            "interface": [x for x in interface.split(";") if x],
            "sources": [x for x in sources.split(";") if x],
        }
    return targets


def includes(path):
    try:
        text = path.read_text(encoding="utf-8", errors="replace")
    except OSError:
        return []
    return INCLUDE.findall(text)


def is_qt_header(name):
    return re.match(r"^Q[A-Za-z]|^qt", name) is not None


def main(root, graph_file):
    root = root.resolve()
    table = read_table(root / "ARCHITECTURE.md")
    graph = read_graph(graph_file)
    errors = []
    if not table:
        return ["ARCHITECTURE.md has no layering table"]

    def folder_of(path):
        try:
            rel = path.resolve().relative_to(root)
        except ValueError:
            return None
        return rel.parts[0] if len(rel.parts) > 1 or path.is_dir() else ""

    top_folders = {p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")}
    rules = {t: (folder, may, qt) for folder, ts in table.items() for t, (may, qt) in ts.items()}

    # The table and the build name the same product targets.
    for name, info in graph.items():
        folder = folder_of(info["dir"])
        if QT_RESOURCES.search(name) or folder in OUTSIDE_PRODUCT or name in rules:
            continue
        errors.append(f"{folder}/: target {name} is not in the table of ARCHITECTURE.md")
    for name, (folder, _, _) in rules.items():
        if name in graph:
            if folder_of(graph[name]["dir"]) != folder:
                errors.append(f"{name}: built in {graph[name]['dir']}, the table puts it in {folder}/")
        elif (root / folder).is_dir():
            errors.append(f"{name}: in the table of ARCHITECTURE.md but not built")

    # Every product source: its includes stay inside what its folder may use.
    for folder, ts in table.items():
        allowed = {folder}.union(*(may for may, _ in ts.values()))
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            for kind, name in includes(path):
                used = name.split("/")[0] if kind == '"' and "/" in name else None
                if used in top_folders and used not in allowed:
                    errors.append(f"{path.relative_to(root)}: includes {name}; {folder}/ may not use {used}/")

    # Which target owns each header, and what each target may reach.
    def source_paths(name):
        info = graph[name]
        return [(info["dir"] / s).resolve() for s in info["sources"]]

    owners = {}
    for name in graph:
        for p in source_paths(name):
            owners.setdefault(p, set()).add(name)

    def reachable(name):
        """Targets whose headers `name` may include: itself, what it links, and what
        those export (their public links), transitively."""
        seen, todo = {name}, list(graph[name]["links"])
        while todo:
            t = todo.pop()
            if LINK_ONLY.match(t) or t in seen:
                continue
            seen.add(t)
            if t in graph:
                todo.extend(graph[t]["interface"])
        return seen

    def linked(name):
        """Everything `name` ends up linked with, private links included."""
        seen, todo = set(), list(graph[name]["links"])
        while todo:
            t = todo.pop()
            m = LINK_ONLY.match(t)
            t = m.group(1) if m else t
            if t in seen:
                continue
            seen.add(t)
            if t in graph:
                todo.extend(graph[t]["links"] + graph[t]["interface"])
        return seen

    for name, info in sorted(graph.items()):
        if info["type"] not in ("STATIC_LIBRARY", "SHARED_LIBRARY", "EXECUTABLE", "OBJECT_LIBRARY"):
            continue
        folder = folder_of(info["dir"])
        rule = rules.get(name)
        reach = reachable(name)
        if rule:
            _, may, qt_allowed = rule
            for t in info["links"]:
                t = LINK_ONLY.sub(r"\1", t)
                if t in graph and t != name:
                    used = folder_of(graph[t]["dir"])
                    if used != folder and used not in may:
                        errors.append(f"{name} links {t}; {folder}/ may not use {used}/")
            qt = sorted(t for t in linked(name) if t.startswith("Qt6::") and t not in qt_allowed | QT_SETTINGS)
            if qt:
                what = "is Qt-free" if not qt_allowed else "may use only " + ", ".join(sorted(qt_allowed))
                errors.append(f"{name} {what} but links {', '.join(qt)}")
        for path in source_paths(name):
            if not path.is_file() or path.suffix not in SOURCE_SUFFIXES:
                continue
            for kind, inc in includes(path):
                if kind == "<":
                    if rule and not rule[2] and is_qt_header(inc):
                        errors.append(f"{path.relative_to(root)}: includes <{inc}> in the Qt-free {name}")
                    continue
                header = (root / inc).resolve()
                if inc.split("/")[0] not in table or not header.is_file():
                    continue
                owning = owners.get(header)
                if owning is None:
                    errors.append(f"{inc}: included by {name} but listed in no library's sources")
                elif not owning & reach:
                    errors.append(
                        f"{path.relative_to(root)}: includes {inc} of {'/'.join(sorted(owning))}, "
                        f"which {name} does not link")
    return errors


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    found = main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
    for e in found:
        print(e)
    print("layering: " + (f"{len(found)} fault(s)" if found else "as documented"))
    sys.exit(1 if found else 0)
