#!/usr/bin/env python3
"""Fails when an include runs against the project's layering.

Arrows point one way only: app -> src -> engine -> third-party. Reported, one line each as
"file:line: reason":
  - a file of engine/ including a file of src/, app/ or tests/, or naming the game (its namespace
    or its name) in code;
  - a file of src/ including a file of app/ or tests/;
  - a header of the platform edge (SDL and its add-ons, OpenGL and epoxy, SQLite, Dear ImGui,
    libcurl) included in engine/, src/ or app/ outside engine/platform, engine/render,
    engine/audio and engine/services;
  - src/game/level including src/player (the runner talks to the level, not the other way).
Tests, benchmarks and fuzz programs may include anything.

    scripts/check_layers.py [--root DIR]

Reads the files git knows (tracked, or new and not ignored); exits 1 when anything is reported.
"""

import argparse
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Layer of a path: its first folder. Each layer may include these layers.
ALLOWED = {
    "engine": {"engine"},
    "src": {"src", "engine"},
    "app": {"app", "src", "engine"},
}
# The folders where third-party code of the platform edge may be included.
EDGE_FOLDERS = ("engine/platform/", "engine/render/", "engine/audio/", "engine/services/")
EDGE_HEADER = re.compile(r"^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|epoxy/|GL/|GLES\d*/|sqlite3\.h$|imgui[^/]*\.h$|imgui/|"
                         r"backends/imgui|curl/)")
# Folders that must not include others: (including folder, included folder, why).
FORBIDDEN = [
    ("src/game/level/", "src/player/", "the level reaches the runner only through the hub and its interfaces"),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# The game's name as a word, in the code (not the comments) of the engine.
GAME_NAME = re.compile(r"\bsightrun\b", re.IGNORECASE)


def project_files(root):
    """Source files under engine/, src/ and app/ as paths relative to `root`, sorted."""
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "-z",
                                 "--", "engine", "src", "app"], check=True, capture_output=True).stdout
        paths = [p for p in listed.decode("utf-8").split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        paths = []
        for top in ALLOWED:
            for directory, _, files in os.walk(os.path.join(root, top)):
                paths += [os.path.relpath(os.path.join(directory, f), root) for f in files]
    return sorted(p for p in set(paths) if p.endswith(SOURCE_SUFFIXES) and os.path.isfile(os.path.join(root, p)))


def resolve(root, including, name):
    """The project path (relative, with forward slashes) an include names, or None for a library.

    Tries what the compiler tries: the including file's folder, then the include roots of the
    project (its top folder for "engine/...", "app/..." and "tests/...", and src/ for the game's
    folders). An include that resolves nowhere in the project is taken for a library's."""
    candidates = [os.path.join(os.path.dirname(including), name), name, os.path.join("src", name)]
    for candidate in candidates:
        path = os.path.normpath(candidate)
        if not path.startswith("..") and os.path.isfile(os.path.join(root, path)):
            return path.replace(os.sep, "/")
    return None


def strip_comment(line, in_block):
    """The code of one line without its comments; also whether a block comment stays open."""
    code = ""
    i = 0
    while i < len(line):
        if in_block:
            end = line.find("*/", i)
            if end < 0:
                return code, True
            i = end + 2
            in_block = False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_block = True
            i += 2
        else:
            code += line[i]
            i += 1
    return code, in_block


def check_file(root, path):
    """The problems of one file, as (line number, reason)."""
    layer = path.split("/", 1)[0]
    problems = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
        lines = handle.read().splitlines()
    in_block = False
    for number, line in enumerate(lines, start=1):
        code, in_block = strip_comment(line, in_block)
        if layer == "engine" and GAME_NAME.search(code):
            problems.append((number, "the engine names the game; its name comes from app/ or content"))
        match = INCLUDE.match(line)
        if not match:
            continue
        name = match.group(2)
        if EDGE_HEADER.match(name) and not path.startswith(EDGE_FOLDERS):
            problems.append((number, "<%s> belongs to the platform edge (engine/platform, render, audio, services)" %
                             name))
            continue
        target = resolve(root, path, name)
        if target is None:
            continue
        target_layer = target.split("/", 1)[0]
        if target_layer not in ALLOWED[layer]:
            problems.append((number, "%s/ must not include %s (an arrow back up: %s -> %s)" %
                             (layer, target, layer, target_layer)))
            continue
        for source, forbidden, why in FORBIDDEN:
            if path.startswith(source) and target.startswith(forbidden):
                problems.append((number, "%s must not include %s: %s" % (source.rstrip("/"), target, why)))
    return problems


def check(root):
    """Every problem under `root`, as "path:line: reason" lines."""
    report = []
    for path in project_files(root):
        report += ["%s:%d: %s" % (path, number, reason) for number, reason in check_file(root, path)]
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    report = check(args.root)
    for line in report:
        print(line)
    if report:
        print("check_layers: %d problem(s) with the layering" % len(report), file=sys.stderr)
        return 1
    print("check_layers: engine, src and app keep their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
