#!/usr/bin/env python3
"""Checks the README's map of the tree ("## The tree", the table's first column) against the tree: every
top-level folder, and every folder directly under engine/, src/, programs/ and tests/, is named (by itself or by
a folder inside it), and every folder the map names exists. Folders count when git tracks a file in them.
Usage: readme_map.py REPOSITORY_ROOT
"""
import pathlib
import re
import sys

import tree

EXPANDED = ("engine", "src", "programs", "tests")


def map_paths(readme):
    section = readme.split("## The tree", 1)[1].split("\n## ", 1)[0]
    # The map is the section's first table.
    table = section.split("\n|", 1)[1].split("\n\n", 1)[0]
    paths = []
    for line in ("|" + table).splitlines():
        if not line.startswith("| `"):
            continue
        first = line.strip("|").split("|")[0]
        names = re.findall(r"`([^`]+)`", first)
        # "`resources/res`, `common`, `buy`": the later names are siblings of the first.
        parent = names[0].rstrip("/").rsplit("/", 1)[0] if "/" in names[0].rstrip("/") else ""
        for name in names:
            name = name.rstrip("/")
            paths.append(name if "/" in name or not parent else f"{parent}/{name}")
    return paths


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    files = tree.git_files(root)
    folders = {str(pathlib.PurePosixPath(f).parent) for f in files if "/" in f}
    folders |= {str(p) for f in list(folders) for p in pathlib.PurePosixPath(f).parents if str(p) != "."}
    required = {f for f in folders if "/" not in f}
    required |= {f for f in folders if f.count("/") == 1 and f.split("/")[0] in EXPANDED}
    named = map_paths((root / "README.md").read_text(encoding="utf-8"))
    problems = []
    for folder in sorted(required):
        if not any(path == folder or path.startswith(folder + "/") for path in named):
            problems.append(f"{folder}/ is missing from the README's map of the tree")
    for path in named:
        if path not in folders and not (root / path).is_file():
            problems.append(f"the README's map names {path}, which the tree does not hold")
    return tree.report("readme_map", problems)


if __name__ == "__main__":
    sys.exit(main())
