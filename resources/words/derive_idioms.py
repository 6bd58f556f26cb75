#!/usr/bin/env python3
"""Derive the ranked idiom list idioms.txt from its two sources.

Sources:
  - the idiom list of the npm package cnchar-idiom (MIT), embedded as JSON in
    its bundle cnchar.idiom.min.js;
  - the word frequencies of jieba's dict.txt (MIT), as shipped by Debian's
    python3-jieba.

Output: one idiom per line, "IDIOM<TAB>FREQUENCY", most frequent first. Idioms
that the dictionary lacks get frequency 0 and follow all others; equal
frequencies are ordered by the idiom text (code point order), so the output is
the same on every run.

Only idioms of exactly four characters in U+4E00..U+9FFF are kept: the game
cuts a level's text into characters assuming three-byte UTF-8 sequences.

Usage:
  derive_idioms.py [--idioms PATH] [--dict PATH] [--out PATH]
PATH for --idioms may be the package folder or its bundle file.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

DEFAULT_PACKAGE_DIRS = [
    os.path.join(os.getcwd(), "node_modules", "cnchar-idiom"),
    "/tmp/idiomsrc/node_modules/cnchar-idiom",
]
DEFAULT_DICTS = [
    "/usr/lib/python3/dist-packages/jieba/dict.txt",
    "/usr/share/python3-jieba/dict.txt",
]
BUNDLE_NAME = "cnchar.idiom.min.js"
JSON_CALL = "JSON.parse('"

_SIMPLE_ESCAPES = {
    "b": "\b", "f": "\f", "n": "\n", "r": "\r", "t": "\t", "v": "\v",
    "0": "\0", "'": "'", '"': '"', "\\": "\\", "\n": "",
}


def read_js_single_quoted(text, start):
    """Returns (value, end) of the JS string literal whose body starts at start."""
    out = []
    i = start
    while True:
        c = text[i]
        if c == "'":
            return "".join(out), i + 1
        if c != "\\":
            out.append(c)
            i += 1
            continue
        e = text[i + 1]
        if e in _SIMPLE_ESCAPES:
            out.append(_SIMPLE_ESCAPES[e])
            i += 2
        elif e == "x":
            out.append(chr(int(text[i + 2:i + 4], 16)))
            i += 4
        elif e == "u" and text[i + 2] == "{":
            close = text.index("}", i + 3)
            out.append(chr(int(text[i + 3:close], 16)))
            i = close + 1
        elif e == "u":
            out.append(chr(int(text[i + 2:i + 6], 16)))
            i += 6
        else:
            out.append(e)
            i += 2


def load_cnchar_idioms(path):
    """Returns the idiom list of the bundle: the embedded JSON whose "a" array holds words.

    The bundle also embeds pinyin index tables ("pinyin:offset" entries); they are
    told apart by the colon.
    """
    with open(path, encoding="utf-8") as f:
        text = f.read()
    pos = 0
    while True:
        pos = text.find(JSON_CALL, pos)
        if pos < 0:
            sys.exit("error: no idiom list found in " + path)
        literal, pos = read_js_single_quoted(text, pos + len(JSON_CALL))
        try:
            data = json.loads(literal)
        except ValueError:
            continue
        words = data.get("a") if isinstance(data, dict) else None
        if isinstance(words, list) and words and all(
                isinstance(w, str) and ":" not in w for w in words):
            return words


def load_jieba_frequencies(path):
    """Returns {word: frequency}; lines are "word frequency [tag]"."""
    freq = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[1].isdigit():
                freq[parts[0]] = max(freq.get(parts[0], 0), int(parts[1]))
    return freq


def is_game_idiom(word):
    return len(word) == 4 and all("\u4e00" <= c <= "\u9fff" for c in word)


def rank(idioms, freq):
    unique = sorted({w for w in idioms if is_game_idiom(w)})
    return sorted(((w, freq.get(w, 0)) for w in unique), key=lambda p: (-p[1], p[0]))


def first_existing(paths, what):
    for p in paths:
        if os.path.exists(p):
            return p
    sys.exit("error: %s not found; tried %s" % (what, ", ".join(paths)))


def resolve_bundle(path):
    if os.path.isdir(path):
        path = os.path.join(path, BUNDLE_NAME)
    return path


def package_version(bundle):
    meta = os.path.join(os.path.dirname(bundle), "package.json")
    try:
        with open(meta, encoding="utf-8") as f:
            return json.load(f).get("version", "?")
    except (OSError, ValueError):
        return "?"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--idioms", help="cnchar-idiom package folder or " + BUNDLE_NAME)
    ap.add_argument("--dict", help="jieba dict.txt")
    ap.add_argument("--out", default=os.path.join(HERE, "idioms.txt"))
    args = ap.parse_args()

    bundle = resolve_bundle(args.idioms or first_existing(DEFAULT_PACKAGE_DIRS, "cnchar-idiom"))
    dict_path = args.dict or first_existing(DEFAULT_DICTS, "jieba dict.txt")

    idioms = load_cnchar_idioms(bundle)
    ranked = rank(idioms, load_jieba_frequencies(dict_path))

    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        for word, n in ranked:
            f.write("%s\t%d\n" % (word, n))

    with_freq = sum(1 for _, n in ranked if n > 0)
    print("cnchar-idiom %s: %d entries; jieba dict: %s" % (
        package_version(bundle), len(idioms), dict_path), file=sys.stderr)
    print("wrote %d idioms (%d with a frequency) to %s" % (
        len(ranked), with_freq, args.out), file=sys.stderr)


if __name__ == "__main__":
    main()
