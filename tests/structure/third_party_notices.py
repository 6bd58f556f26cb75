#!/usr/bin/env python3
"""Checks that everything third-party the game ships or links has a row in LICENSES/README.md with its notice.

Required rows:
- every Debian source package scripts/web-deps builds into the browser build (`build_package NAME`), and
  RapidJSON, whose headers it links in (`link_rapidjson`);
- every package named in the "Source" column of the tables of resources/README.md;
- the font scripts/web-font cuts the page's font from;
- every third-party file in the tree: fonts, files carrying a licence notice, and files in vendored folders
  (third_party, vendor, external, node_modules). The tree is what git tracks plus the files it would add
  (untracked and not ignored), so a file dropped in before its commit counts too.
Each row's notice file must exist in LICENSES/ and not be empty. Usage: third_party_notices.py REPOSITORY_ROOT
"""
import fnmatch
import pathlib
import re
import sys

import tree

FONT_SUFFIXES = {".ttf", ".ttc", ".otf", ".woff", ".woff2", ".pfb", ".pcf", ".bdf"}
VENDORED = {"third_party", "third-party", "vendor", "external", "node_modules"}
NOTICE = re.compile(
    r"Permission is hereby granted|SPDX-License-Identifier|Licensed under the|Copyright \(c\)|Copyright ©"
    r"|GNU (Lesser )?General Public License",
    re.IGNORECASE,
)
TICKED = re.compile(r"`([^`]+)`")


def table_rows(markdown):
    """The cells of every table row of a markdown text, header and separator rows left out."""
    rows = []
    lines = markdown.splitlines()
    for i, line in enumerate(lines):
        if not line.startswith("|") or re.match(r"^\|[-| :]+\|$", line):
            continue
        if i + 1 < len(lines) and re.match(r"^\|[-| :]+\|$", lines[i + 1]):
            continue  # a header
        rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
    return rows


def notice_rows(root, problems):
    """Each row of the index as (names it mentions, globs of its files)."""
    index = root / "LICENSES" / "README.md"
    if not index.is_file():
        problems.append("LICENSES/README.md is missing")
        return []
    rows = []
    for cells in table_rows(index.read_text(encoding="utf-8")):
        if len(cells) != 6:
            problems.append(f"LICENSES/README.md: a row has {len(cells)} cells, not 6: {' | '.join(cells)}")
            continue
        item, _version, _licence, origin, files, notice = cells
        link = re.search(r"\]\(([^)]+)\)", notice)
        target = root / "LICENSES" / link.group(1) if link else None
        if not target or not target.is_file() or target.stat().st_size == 0:
            problems.append(f"LICENSES/README.md: the notice of {item} is no file of LICENSES/: {notice}")
        mentioned = set(TICKED.findall(origin)) | set(TICKED.findall(item))
        rows.append((mentioned, TICKED.findall(files)))
    return rows


def required_names(root):
    """(name, why) of the packages and paths that must each be mentioned by some row."""
    names = []
    web_deps = (root / "scripts" / "web-deps").read_text(encoding="utf-8")
    for package in re.findall(r"^\s*build_package\s+(\S+)", web_deps, re.MULTILINE):
        names.append((package, "scripts/web-deps builds it into the browser build"))
    if re.search(r"^\s*link_rapidjson\s*$", web_deps, re.MULTILINE):
        names.append(("rapidjson", "scripts/web-deps links its headers into the browser build"))
    for cells in table_rows((root / "resources" / "README.md").read_text(encoding="utf-8")):
        if len(cells) > 2 and cells[2].strip() == "ours":  # tables of our own, decided by hand
            continue
        for package in TICKED.findall(cells[0]):
            names.append((package, "resources/README.md names it as a source"))
    font = re.search(r'^SOURCE = pathlib\.Path\("([^"]+)"\)', (root / "scripts" / "web-font").read_text(encoding="utf-8"),
                     re.MULTILINE)
    if font:
        names.append((font.group(1), "scripts/web-font cuts the page's font from it"))
    return names


def third_party_reason(root, name, self_name):
    path = pathlib.PurePosixPath(name)
    if path.parts[0] == "LICENSES" or name == self_name:
        return None
    if path.suffix.lower() in FONT_SUFFIXES:
        return "a font"
    if VENDORED & set(path.parts[:-1]):
        return "in a vendored folder"
    try:
        text = (root / name).read_text(encoding="utf-8", errors="ignore")
    except OSError:
        return None
    match = NOTICE.search(text)
    return f'it carries a licence notice ("{match.group(0)}")' if match else None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    self_name = pathlib.Path(__file__).resolve().relative_to(root).as_posix()
    problems = []
    rows = notice_rows(root, problems)
    mentioned = set().union(*(names for names, _ in rows)) if rows else set()
    for name, why in required_names(root):
        if name not in mentioned:
            problems.append(f"{name} has no row in LICENSES/README.md ({why})")
    globs = [glob for _, files in rows for glob in files]
    for name in tree.git_files(root, untracked=True):
        if not (root / name).is_file():
            continue
        reason = third_party_reason(root, name, self_name)
        if reason and not any(fnmatch.fnmatch(name, glob) for glob in globs):
            problems.append(f"{name} is third-party ({reason}) but no row of LICENSES/README.md lists it")
    return tree.report("third_party_notices", problems)


if __name__ == "__main__":
    sys.exit(main())
