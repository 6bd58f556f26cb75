#!/usr/bin/env python3
"""Exit 0 when the game's writable catalogue copy, read with plistlib, is {"modes": the resource file's "item"}
with "bFinished" "1" in exactly the levels whose ids follow the two paths."""
import plistlib
import sys

with open(sys.argv[1], "rb") as f:
    copy = plistlib.load(f)
with open(sys.argv[2], "rb") as f:
    modes = plistlib.load(f)["item"]
finished = set(sys.argv[3:])
for mode in modes:
    for level in mode["levels"]:
        if level["id"] in finished:
            level["bFinished"] = "1"
if copy != {"modes": modes}:
    print("the copy differs from the resource catalogue", file=sys.stderr)
    sys.exit(1)
