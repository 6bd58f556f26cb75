#!/usr/bin/env python3
"""Checks the include graph against the layer rules that linking alone cannot enforce.

Every include of a file under engine/, src/ and programs/ is resolved to the folder it names and checked:
- the engine knows nothing of the game, the programs or the tests;
- the engine's core reaches no backend; a backend reaches no other backend;
- SDL headers appear only in engine/backends/sdl, jni.h only in engine/backends/jni, libcurl's only in
  engine/backends/curl;
- each game layer includes only itself and the layers below it, never a backend;
- no library includes program or test code;
- no program includes another program's files: what programs share lives in programs/host, which includes no
  program.
Tests and benchmarks may include what they test. Prints FILE:LINE: message for every offence; exit 1 if any.
"""
import os
import re
import sys

GAME_LAYERS = ["util", "data", "ui", "board", "store", "game", "menus", "app"]
BACKENDS = ["headless", "sdl", "jni", "curl", "web"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SHARED_PROGRAM_CODE = "host"
SDL_HEADER = re.compile(r"^(SDL2/)?SDL[_a-z0-9]*\.h$")


def owner(path):
    """The unit a repository path belongs to: ("engine", ""), ("backend", "sdl"), ("game", "data"), ..."""
    parts = path.split("/")
    if parts[0] == "engine":
        if len(parts) > 2 and parts[1] == "backends":
            return ("backend", parts[2])
        return ("engine", "")
    if parts[0] == "src" and len(parts) > 1:
        return ("game", parts[1])
    if parts[0] in ("programs", "tests", "bench", "fuzz"):
        return (parts[0], parts[1] if len(parts) > 1 else "")
    return ("other", "")


def resolve(including, name, root):
    """The repository path a quoted include names, or None when it is not a file of the repository."""
    candidates = [os.path.normpath(os.path.join(os.path.dirname(including), name)), name, "src/" + name]
    for candidate in candidates:
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def offence(source, target):
    """Why an include from unit `source` of unit `target` breaks the rules, or None."""
    kind, name = source
    tkind, tname = target
    if tkind in ("programs", "tests", "bench", "fuzz") and kind in ("engine", "backend", "game"):
        return "a library includes %s code" % tkind
    if kind == "programs" and tkind == "programs" and tname != name and tname != SHARED_PROGRAM_CODE:
        if name == SHARED_PROGRAM_CODE:
            return "the programs' shared code includes program %s" % tname
        return "program %s includes a file of program %s (shared code belongs in programs/%s)" % (
            name, tname, SHARED_PROGRAM_CODE)
    if kind == "engine":
        if tkind == "game":
            return "the engine includes game code"
        if tkind == "backend":
            return "the engine's core includes the %s backend" % tname
    if kind == "backend":
        if tkind == "game":
            return "the %s backend includes game code" % name
        if tkind == "backend" and tname != name:
            return "the %s backend includes the %s backend" % (name, tname)
    if kind == "game":
        if tkind == "backend":
            return "game layer %s includes the %s backend" % (name, tname)
        if tkind == "game" and name in GAME_LAYERS and tname in GAME_LAYERS:
            if GAME_LAYERS.index(tname) > GAME_LAYERS.index(name):
                return "game layer %s includes layer %s, which is above it" % (name, tname)
    return None


# Programs that are the bare libraries by design: the baselines others are measured against.
BASELINE_PROGRAMS = ("programs/web/minimal/",)


def system_offence(source, header):
    kind, name = source
    if kind not in ("engine", "backend", "game", "programs"):
        return None
    if SDL_HEADER.match(header) and source != ("backend", "sdl"):
        return "SDL header <%s> outside engine/backends/sdl" % header
    if header == "jni.h" and source != ("backend", "jni"):
        return "<jni.h> outside engine/backends/jni"
    if header.startswith("curl/") and source != ("backend", "curl"):
        return "libcurl header <%s> outside engine/backends/curl" % header
    return None


def check(root):
    problems = []
    for top in ("engine", "src", "programs", "tests", "bench", "fuzz"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for file in sorted(files):
                if not file.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, file), root)
                source = owner(path)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
                    for number, line in enumerate(handle, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quote, name = match.groups()
                        why = None if path.startswith(BASELINE_PROGRAMS) else system_offence(source, name)
                        if why is None and quote == '"':
                            target = resolve(path, name, root)
                            why = offence(source, owner(target)) if target else None
                        if why:
                            problems.append("%s:%d: %s (#include %s%s%s)" % (
                                path, number, why, quote, name, '"' if quote == '"' else ">"))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
