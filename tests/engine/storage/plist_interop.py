#!/usr/bin/env python3
"""Python's plistlib as an independent reader and writer of the engine's property lists.

  plist_interop.py check PLIST EXPECTED.json   exit 0 when plistlib reads PLIST as exactly the JSON value
  plist_interop.py write EXPECTED.json PLIST   write the JSON value as an XML property list with plistlib

Values compare strictly by type: True is not 1 and 3.0 is not 3, as in the engine's variant.
"""
import json
import plistlib
import sys


def same(a, b, where="root"):
    if type(a) is not type(b):
        return f"{where}: {type(a).__name__} {a!r} != {type(b).__name__} {b!r}"
    if isinstance(a, dict):
        if list(a.keys()) != list(b.keys()):
            return f"{where}: keys {list(a.keys())} != {list(b.keys())}"
        for key in a:
            problem = same(a[key], b[key], f"{where}[{key!r}]")
            if problem:
                return problem
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{where}: length {len(a)} != {len(b)}"
        for i, (x, y) in enumerate(zip(a, b)):
            problem = same(x, y, f"{where}[{i}]")
            if problem:
                return problem
        return None
    return None if a == b else f"{where}: {a!r} != {b!r}"


def main():
    command, first, second = sys.argv[1:4]
    if command == "check":
        with open(first, "rb") as f:
            actual = plistlib.load(f)
        with open(second, encoding="utf-8") as f:
            expected = json.load(f)
        problem = same(actual, expected)
        if problem:
            print(problem)
            return 1
        return 0
    if command == "write":
        with open(first, encoding="utf-8") as f:
            value = json.load(f)
        with open(second, "wb") as f:
            plistlib.dump(value, f, fmt=plistlib.FMT_XML, sort_keys=False)
        return 0
    print(f"unknown command {command}")
    return 2


if __name__ == "__main__":
    sys.exit(main())
