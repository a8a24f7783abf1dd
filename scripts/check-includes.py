#!/usr/bin/env python3
"""Fails when a source of the program includes a folder above its own.

It also fails on `using namespace SZK_LOCAL`: a source's own helpers are
called as SZK_LOCAL::Name, so that a reader finds each name where it is
defined (cmake/ClientTargets.cmake).

The layers come from scripts/layers.txt (lowest first; folders on one line
are peers that do not include each other). Tests and benchmarks may include
any layer and are not checked. A top-level folder holding sources but missing
from the layer list fails too, so no folder escapes the check.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LAYERS = os.path.join(ROOT, "scripts", "layers.txt")
# Folders that are not part of the program's layers.
OUTSIDE = {"tests", "bench", "cmake", "scripts", "pics", "data"}
SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
USING_LOCAL = re.compile(r'^\s*using\s+namespace\s+SZK_LOCAL\b')


def read_layers():
    layer_of = {}
    with open(LAYERS, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if line:
                level = len(set(layer_of.values()))
                for folder in line:
                    layer_of[folder] = level
    return layer_of


def is_build_tree(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def top_folder(path):
    """The top-level folder of a path inside the repository, or None."""
    rel = os.path.relpath(os.path.normpath(path), ROOT)
    if rel.startswith(".."):
        return None
    parts = rel.split(os.sep)
    return parts[0] if len(parts) > 1 else None


# The engine's own include path: its sources name their headers as
# "folder/File.h" below engine/src (and the public ones of engine/include).
ENGINE_INCLUDES = [os.path.join(ROOT, "engine", "src"), os.path.join(ROOT, "engine", "include")]


def included_folder(source, quote, name):
    """Folder of the included file: beside the source first (quoted form),
    then from the engine's include path for an engine source, then from the
    repository root; None for files outside the repository."""
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(source), name))
    if top_folder(source) == "engine":
        candidates.extend(os.path.join(folder, name) for folder in ENGINE_INCLUDES)
    candidates.append(os.path.join(ROOT, name))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return top_folder(candidate)
    # A header not found (generated, or misspelt): judge it by its first
    # component when that names a layer folder.
    first = name.split("/", 1)[0]
    return first if "/" in name else None


def sources(folder):
    for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
        dirs[:] = sorted(d for d in dirs if not is_build_tree(os.path.join(base, d)))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(base, name)


def unlisted_folders(layer_of):
    found = []
    for name in sorted(os.listdir(ROOT)):
        path = os.path.join(ROOT, name)
        if (name in layer_of or name in OUTSIDE or name.startswith(".") or not os.path.isdir(path)
                or is_build_tree(path)):
            continue
        if any(True for _ in sources(name)):
            found.append(name)
    return found


def main():
    layer_of = read_layers()
    errors = []
    for folder in unlisted_folders(layer_of):
        errors.append("%s/: holds sources but has no layer in scripts/layers.txt" % folder)
    checked = 0
    for folder, level in layer_of.items():
        if not os.path.isdir(os.path.join(ROOT, folder)):
            continue
        for source in sources(folder):
            checked += 1
            with open(source, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    if USING_LOCAL.match(line):
                        errors.append("%s:%d: using namespace SZK_LOCAL (call its names as SZK_LOCAL::Name)"
                                      % (os.path.relpath(source, ROOT), number))
                        continue
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_folder(source, match.group(1), match.group(2))
                    if target is None or target == folder or target not in layer_of:
                        continue
                    if layer_of[target] < level:
                        continue
                    kind = "a peer folder" if layer_of[target] == level else "a folder above it"
                    errors.append("%s:%d: %s/ includes %s, from %s (%s/)"
                                  % (os.path.relpath(source, ROOT), number, folder, match.group(2), kind,
                                     target))
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print("%d fault(s) against the layers of scripts/layers.txt or the file-local names" % len(errors),
              file=sys.stderr)
        return 1
    print("includes follow the layers: %d sources checked" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main())
