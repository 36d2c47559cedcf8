#!/usr/bin/env python3
"""Counts, for each header under a folder, how many source files include it
directly or through other headers: the objects a build without unity batches
would recompile if that header changed. Reads only the sources, so it needs no
build. Project includes are written from the repository root; a name that does
not resolve there is tried beside the including file.

  scripts/header-reach.py [HEADER_FOLDER] [--over N] [--who HEADER]
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE_DIRS = ["app", "bench", "engine", "fuzz", "game", "platform", "sdk", "tests", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

direct = {}


def includes_of(path):
    if path not in direct:
        found = []
        try:
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            text = ""
        for name in INCLUDE.findall(text):
            for candidate in (name, os.path.normpath(os.path.join(os.path.dirname(path), name))):
                if os.path.isfile(os.path.join(ROOT, candidate)):
                    found.append(candidate)
                    break
        direct[path] = found
    return direct[path]


def closure(source):
    seen, stack = set(), [source]
    while stack:
        for h in includes_of(stack.pop()):
            if h not in seen:
                seen.add(h)
                stack.append(h)
    return seen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", nargs="?", default="game/core/Features")
    parser.add_argument("--over", type=int, default=0, help="list only headers reaching more than N sources")
    parser.add_argument("--who", help="list the sources that reach this header")
    args = parser.parse_args()
    sources = []
    for top in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith((".cpp", ".cc")):
                    sources.append(os.path.relpath(os.path.join(base, f), ROOT))
    reach = {}
    for s in sorted(sources):
        for h in closure(s):
            reach.setdefault(h, []).append(s)
    if args.who:
        for s in reach.get(args.who, []):
            print(s)
        return 0
    headers = sorted(h for h in reach if h.startswith(args.folder.rstrip("/") + "/") and h.endswith(".h"))
    print(f"{'header':60} sources")
    for h in headers:
        n = len(reach[h])
        if n > args.over:
            print(f"{h:60} {n}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
