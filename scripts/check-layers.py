#!/usr/bin/env python3
"""Fails when a file includes a header of a library its own library may not use.

    scripts/check-layers.py [ROOT]

What each library may use is the table "| library | folder | links |" of
docs/architecture.md, taken transitively: a library may include its own headers and those of every library it links,
directly or through another. Which library a file belongs to is read from the build: the
sources listed in each add_library/add_executable of the project's CMakeLists.txt files; a
header goes with the source of its own name, else (a header-only file such as an enum) with
the first library its folder builds. A library whose row does not name Qt may not include a
Qt header. Every source of a library lies in the library's own folder of the table, so that a
folder holds one library. Prints every fault (an include as FILE:LINE) and exits 1; exits 0
when there is none.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
TABLE_ROW = re.compile(r"^\|\s*`([\w-]+)`[^|]*\|\s*`?([\w/.-]*)`?\s*\|(.*)\|\s*$")
TARGET = re.compile(r"add_(?:library|executable)\(\s*([\w-]+)([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_table():
    """The libraries of the architecture table, each with its folder, the libraries it links and
    whether it may use Qt."""
    links, qt, folders = {}, {}, {}
    for line in (ROOT / "docs/architecture.md").read_text().splitlines():
        row = TABLE_ROW.match(line)
        if not row:
            continue
        name, folder, linked = row.group(1), row.group(2), row.group(3)
        links[name] = set(re.findall(r"`([\w-]+)`", linked))
        qt[name] = "Qt" in linked
        folders[name] = (ROOT / folder).resolve()
    return links, qt, folders


def closure(links, name):
    seen, todo = set(), [name]
    while todo:
        for linked in links.get(todo.pop(), ()):
            if linked not in seen:
                seen.add(linked)
                todo.append(linked)
    return seen


def read_targets(known):
    """Maps every source and header of a known library to that library's name."""
    owner = {}
    for cmake in sorted(ROOT.glob("**/CMakeLists.txt")):
        folder = cmake.parent
        if any(part.startswith("build") for part in folder.relative_to(ROOT).parts):
            continue
        first = None
        for target in TARGET.finditer(cmake.read_text()):
            name = target.group(1)
            if name not in known:
                continue
            first = first or name
            for source in re.findall(r"[\w/.-]+\.cpp", target.group(2)):
                path = (folder / source).resolve()
                owner[path] = name
                owner.setdefault(path.with_suffix(".h"), name)
        if first:
            for header in folder.glob("*.h"):
                owner.setdefault(header.resolve(), first)
    return owner


def resolve(include, including):
    for base in (ROOT, including.parent):
        path = (base / include).resolve()
        if path.exists():
            return path
    return None


def main():
    links, qt, folders = read_table()
    owner = read_targets(set(links))
    faults = []
    for path, library in sorted(owner.items()):
        if path.suffix == ".cpp" and path.parent != folders[library]:
            faults.append(f"{path.relative_to(ROOT)}: a source of {library} outside its folder "
                          f"{folders[library].relative_to(ROOT)}/")
    for path, library in sorted(owner.items()):
        if not path.exists():
            continue
        allowed = closure(links, library) | {library}
        for number, line in enumerate(path.read_text().splitlines(), 1):
            found = INCLUDE.match(line)
            if not found:
                continue
            bracket, include = found.groups()
            where = f"{path.relative_to(ROOT)}:{number}"
            if bracket == "<":
                if re.match(r"Q[A-Z]|Qt", include) and not qt[library]:
                    faults.append(f"{where}: {library} may not use Qt (<{include}>)")
                continue
            target = resolve(include, path)
            used = owner.get(target) if target else None
            if used and used not in allowed:
                faults.append(f"{where}: {library} includes {include} of {used}, which it does not link")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the layers of docs/architecture.md", file=sys.stderr)
        return 1
    print(f"layers kept: {len(owner)} files of {len(links)} libraries")
    return 0


if __name__ == "__main__":
    sys.exit(main())
