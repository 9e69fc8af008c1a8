#!/usr/bin/env python3
"""Checks the library layers of the tree.

1. No file includes a header of a layer above its own. The allowed layers are
   written once, in LAYERS below; a subsystem's ui/ library sits just above the
   subsystem: it may include the subsystem and whatever the subsystem may
   include, with their ui/ libraries, while code outside ui/ includes no ui/
   header at all.
   A layer of UI_LAYERS is windows code as a whole.
2. Every header under src/ compiles alone, with the flags of its own library
   (taken from compile_commands.json of a configured build).

Usage: tools/check_layers.py [BUILD_DIR]   (default: build)
Exit status 0 when clean, 1 with one line per finding otherwise.
"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each layer (a folder under src/) with the layers it builds on directly; what
# those build on is allowed too.
LAYERS = {
    "platform": [],
    "foundation": ["platform"],
    "astro_kernel": ["foundation"],
    "price": ["foundation", "astro_kernel"],
    "figures": ["price"],
    "events": ["foundation", "astro_kernel"],
    "astro_events": ["astro_kernel", "price", "events"],
    "shell": ["figures", "astro_events"],
    "models/composite": ["shell"],
    "models/spectrum": ["shell"],
    "models/neural": ["shell"],
    "scripts": ["shell"],
    "models/planetary": ["shell"],
    "event_editors": ["shell"],
    "event_stats": ["shell"],
    # The signals editor and the strategy reports work on the neural-net
    # models' trading engine, which the neural-net window hands them; the
    # upcoming events keep their effects in the event statistics' records.
    "analysis": ["shell", "models/neural", "event_stats"],
    "astrology": ["shell"],
    # The main window's commands open the windows of every subsystem above
    # the shell: the top layer of src/, which only the program (app/) and
    # the commands' own tests include.
    "commands": ["models/composite", "models/spectrum", "models/neural", "scripts",
                          "models/planetary", "event_editors", "event_stats", "analysis",
                          "astrology"],
}

# Layers that are windows code themselves: they may include ui/ headers.
UI_LAYERS = {"commands"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def allowed_layers(layer):
    seen, todo = set(), [layer]
    while todo:
        for below in LAYERS[todo.pop()]:
            if below not in seen:
                seen.add(below)
                todo.append(below)
    return seen | {layer}


def library_of(path):
    """(layer, is_ui) of a path relative to src/ (or None outside every layer)."""
    for layer in sorted(LAYERS, key=len, reverse=True):
        if path == layer or path.startswith(layer + "/"):
            rest = path[len(layer) + 1:]
            return layer, layer in UI_LAYERS or rest.startswith("ui/")
    return None


def file_include_findings(top, rel, text):
    """The includes of one file (REL, its path under TOP: "src" or "tests")
    that reach a layer its own may not include."""
    owner = library_of(rel)
    if owner is None:
        return []
    layer, ui = owner
    allowed = allowed_layers(layer)
    findings = []
    for match in INCLUDE.finditer(text):
        target = library_of(match.group(1))
        if target is None:
            continue  # a header of the test folder or of a library outside src/
        t_layer, t_ui = target
        if t_layer not in allowed or (t_ui and not ui):
            line = text.count("\n", 0, match.start()) + 1
            kind = "ui/ " if t_ui else ""
            mine = layer + ("/ui" if ui else "")
            findings.append(
                f'{top}/{rel}:{line}: includes "{match.group(1)}", a {kind}header of '
                f"{t_layer}, which {mine} may not include (layers in tools/check_layers.py)")
    return findings


def include_findings():
    findings = []
    for top in ("src", "tests"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if not name.endswith((".h", ".cpp", ".inc")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, os.path.join(ROOT, top))
                with open(path, encoding="utf-8", errors="replace") as f:
                    findings += file_include_findings(top, rel, f.read())
    return findings


def library_flags(build_dir):
    """Compile arguments per (layer, is_ui), from one source of that library."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    src = os.path.join(ROOT, "src") + "/"
    built_src = os.path.join(os.path.abspath(build_dir), "src") + "/"
    flags = {}
    for entry in entries:
        file = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        if file.startswith(src):
            rel = file[len(src):]
        elif file.startswith(built_src) and "/CMakeFiles/" in file:
            # A unity batch of a library's sources, compiled with its flags:
            # its target's folder mirrors the library's folder under src/.
            rel = file[len(built_src):file.index("/CMakeFiles/")] + "/unity"
        else:
            continue
        owner = library_of(rel)
        if owner is None or owner in flags:
            continue
        args = entry.get("arguments") or shlex.split(entry["command"])
        kept, skip = [], False
        for arg in args:
            if skip:
                skip = False
            elif arg in ("-o", "-c"):
                skip = arg == "-o"
            elif arg == "-include" or arg == "-Winvalid-pch":
                # The precompiled header set brings includes a header must
                # name itself: it compiles alone without them.
                skip = arg == "-include"
            elif os.path.normpath(os.path.join(entry["directory"], arg)) == file:
                pass
            else:
                kept.append(arg)
        flags[owner] = (entry["directory"], kept)
    return flags


def header_compile_message(header, tmp, directory, args):
    """The compiler's first complaint about a unit that includes HEADER alone
    with ARGS (a library's flags), or None when it compiles cleanly."""
    unit = os.path.join(tmp, header.replace("/", "__") + ".cpp")
    with open(unit, "w") as f:
        f.write(f'#include "{header}"\n')
    run = subprocess.run(args + ["-fsyntax-only", unit], cwd=directory, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr.strip():
        return (run.stderr.strip().splitlines() or ["(no message)"])[0]
    return None


def header_findings(build_dir):
    flags = library_flags(build_dir)
    jobs = []
    missing = set()
    src = os.path.join(ROOT, "src")
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(".h"):
                rel = os.path.relpath(os.path.join(folder, name), src)
                owner = library_of(rel)
                if owner in flags:
                    jobs.append((rel, flags[owner]))
                elif owner is not None:
                    missing.add(owner)
    findings = [f"src/{layer}{'/ui' if ui else ''}: no compile command of this library in {build_dir}, "
                "so its headers cannot be compiled alone" for layer, ui in sorted(missing)]
    with tempfile.TemporaryDirectory() as tmp:
        def compile_alone(job):
            rel, (directory, args) = job
            message = header_compile_message(rel, tmp, directory, args)
            return f"src/{rel}: does not compile alone: {message}" if message else None

        with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
            findings += [r for r in pool.map(compile_alone, jobs) if r]
    return findings, len(jobs)


def main():
    build_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    findings = include_findings()
    if not os.path.exists(os.path.join(build_dir, "compile_commands.json")):
        findings.append(f"{build_dir}: no compile_commands.json; configure the build first")
        count = 0
    else:
        headers, count = header_findings(build_dir)
        findings += headers
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} finding(s)")
        return 1
    print(f"check_layers: includes follow the layers; {count} headers compile alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
