#!/usr/bin/env python3
"""Checks that ARCHITECTURE.md still maps the build.

1. The map stays under 150 lines.
2. Every library target of our own (each add_library of a CMakeLists.txt
   under src/, app/ and tools/) has one row in its table, and every row
   names such a target and a folder that exists.
3. A row says what its library is for in at most 30 words.
4. Every name the map puts in backticks is found: a path as a file or folder
   (from the repository or from src/), an identifier in the code.

Usage: tools/check_architecture.py [REPO_ROOT]   (default: this repository)
Exit status 0 when clean, 1 with one line per finding otherwise.
"""

import os
import re
import sys

MAX_LINES = 150
MAX_WORDS = 30
TARGET_FOLDERS = ("src", "app", "tools")
CODE_FOLDERS = ("src", "app", "tools", "tests", "fuzz")

ADD_LIBRARY = re.compile(r"add_library\(\s*([A-Za-z0-9_]+)\s")
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|(.*)\|(.*)\|\s*$")
TICKED = re.compile(r"`([^`]+)`")
WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
IDENTIFIER = re.compile(r"^(?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*)(?:\(\))?$")


def library_targets(root):
    targets = {}
    for top in TARGET_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            if "CMakeLists.txt" in files:
                path = os.path.join(folder, "CMakeLists.txt")
                with open(path, encoding="utf-8") as f:
                    for name in ADD_LIBRARY.findall(f.read()):
                        targets[name] = os.path.relpath(path, root)
    return targets


def code_names(root):
    names = set()
    for top in CODE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if name.endswith((".h", ".cpp", ".inc", ".py", ".cmake", ".txt", ".sh")):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                        names.update(WORD.findall(f.read()))
    return names


def findings(root):
    path = os.path.join(root, "ARCHITECTURE.md")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    found = []
    if len(lines) >= MAX_LINES:
        found.append(f"ARCHITECTURE.md: {len(lines)} lines, the map stays under {MAX_LINES}")

    targets = library_targets(root)
    rows, folders = {}, set()
    for number, line in enumerate(lines, 1):
        match = ROW.match(line)
        if not match:
            continue
        library, folder, what, start = match.groups()
        where = f"ARCHITECTURE.md:{number}"
        if library in rows:
            found.append(f"{where}: {library} has a second row")
        rows[library] = number
        folders.add(folder)
        if library not in targets:
            found.append(f"{where}: {library} is no add_library target of the build")
        if not os.path.isdir(os.path.join(root, folder)):
            found.append(f"{where}: no folder {folder}")
        words = len((what + " " + start).split())
        if words > MAX_WORDS:
            found.append(f"{where}: {library}'s row has {words} words, at most {MAX_WORDS}")
    for library, cmake in sorted(targets.items()):
        if library not in rows:
            found.append(f"ARCHITECTURE.md: no row for {library} ({cmake})")

    code = None
    for number, line in enumerate(lines, 1):
        for ticked in TICKED.findall(line):
            if ticked in rows or ticked in folders or " " in ticked or "<" in ticked or ticked.startswith("."):
                continue  # a library of the table, a command line, a pattern, a file kind
            if re.fullmatch(r"[a-z_]+/", ticked):
                continue  # a kind of folder (`ui/`), not one path
            if "/" in ticked:
                if not any(os.path.exists(os.path.join(root, base, ticked)) for base in ("", "src")):
                    found.append(f"ARCHITECTURE.md:{number}: no file or folder {ticked}")
                continue
            name = IDENTIFIER.match(ticked)
            if not name:
                continue
            if code is None:
                code = code_names(root)
            if name.group(1) not in code:
                found.append(f"ARCHITECTURE.md:{number}: {ticked} is not found in the code")
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    found = findings(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
