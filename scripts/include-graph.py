#!/usr/bin/env python3
"""The include graph of the folders of src/.

Reads the `#include "folder/File.h"` lines of every source file below src/
and prints:
  - the folders by floor (the layering below, lowest first),
  - every arrow between two folders with the number of include lines,
  - the arrows that run up (from a folder to one on a higher floor, or to
    another folder of the same floor), with the lines that make them,
  - the circles among the folders,
  - the largest files.

Exits with 1 when an arrow runs up, a circle exists or a folder of src/ has
no floor, so a test can keep the layering true. Only Python's standard
library is used.

    scripts/include-graph.py [--src DIR] [--largest N]
"""
import argparse
import os
import re
import sys
from collections import defaultdict

# Lowest first. A folder may include only folders on lower floors.
FLOORS = [
    ["platform"],      # files, texts, settings, the ports to the window layer
    ["bitmap"],        # the frame type, its row pool, the surface it is shown on
    ["image"],         # decoders, Exif, resampling, turning, fitting
    ["effects"],       # the filter and transition kinds and their names
    ["filters"],
    ["transitions"],
    ["library"],       # options, lists, slideshows, data folders
    ["motion"],        # pan and zoom framing, faces, backdrop, pairs, motion frames
    ["display"],       # label texts and layout
    ["music"],         # player, tags, music label texts, artwork
    ["engine"],        # play lists, slide control, the slide path, preview
    ["export"],        # the video export
    ["cdmaking"],
    ["remote"],        # the desktop's player controls and the phone page
    ["ui"],            # the Qt Widgets windows
    ["app"],           # main()
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def read_graph(src):
    """Returns (arrows, lines, sizes): arrows[(from, to)] = count,
    lines[(from, to)] = ["file: header", ...], sizes[file] = line count."""
    arrows = defaultdict(int)
    lines = defaultdict(list)
    sizes = {}
    for root, _dirs, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            folder = rel.split(os.sep)[0]
            with open(path, "rb") as f:
                text = f.read().decode("utf-8", errors="replace").splitlines()
            sizes[rel] = len(text)
            for line in text:
                m = INCLUDE.match(line)
                if not m or m.group(1) == folder:
                    continue
                key = (folder, m.group(1))
                arrows[key] += 1
                lines[key].append(f"{rel}: {m.group(1)}/{m.group(2)}")
    return arrows, lines, sizes


def find_circles(folders, arrows):
    """The strongly connected components with more than one folder."""
    out = defaultdict(set)
    for a, b in arrows:
        out[a].add(b)
    index, low, on_stack, stack, circles = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(out[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    for v in sorted(folders):
        if v not in index:
            visit(v)
    return circles


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--largest", type=int, default=10)
    args = parser.parse_args()

    src = os.path.normpath(args.src)
    arrows, lines, sizes = read_graph(src)
    present = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    floor_of = {folder: n for n, floor in enumerate(FLOORS) for folder in floor}
    failed = False

    print(f"Folders by floor ({len(present)} folders, lowest first):")
    for n, floor in enumerate(FLOORS):
        shown = [f for f in floor if f in present]
        if shown:
            print(f"  {n:2d}  {' '.join(shown)}")
    unplaced = [f for f in present if f not in floor_of]
    if unplaced:
        failed = True
        print(f"  folders without a floor: {' '.join(unplaced)}")

    print(f"\nArrows ({len(arrows)} arrows, {sum(arrows.values())} include lines):")
    for (a, b), count in sorted(arrows.items()):
        print(f"  {a} -> {b}  {count}")

    up = [(a, b) for (a, b) in sorted(arrows)
          if a in floor_of and b in floor_of and floor_of[b] >= floor_of[a]]
    print(f"\nArrows that run up: {len(up)}")
    for a, b in up:
        print(f"  {a} -> {b}")
        for line in lines[(a, b)]:
            print(f"      {line}")
    failed = failed or bool(up)

    circles = find_circles(present, arrows)
    print(f"\nCircles: {len(circles)}")
    for circle in circles:
        print(f"  {' <-> '.join(circle)}")
    mutual = sorted((a, b) for (a, b) in arrows if a < b and (b, a) in arrows)
    for a, b in mutual:
        print(f"  mutual: {a} <-> {b}")
    failed = failed or bool(circles)

    print(f"\nLargest files (lines):")
    for rel, count in sorted(sizes.items(), key=lambda kv: (-kv[1], kv[0]))[: args.largest]:
        print(f"  {count:6d}  {rel}")

    print("\nLayering holds." if not failed else "\nLayering broken.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
