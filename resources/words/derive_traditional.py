#!/usr/bin/python3
"""Writes the game's texts in Traditional characters (Taiwan forms), converted by OpenCC's cn → tw converter.

Outputs, both committed so that builds need neither node nor the package:
- common/tw.plist: the string table common/cn.plist with every text converted, keys and order kept;
- words/IdiomsTraditional.plist: for each idiom of words/WordsItems.plist, its Traditional form and the
  Traditional text of its explanation in words/IdiomNotes.plist.

Each idiom and each explanation is converted as a whole text, so OpenCC's phrase tables pick the character
by its word (发 becomes 髮 in 令人发指 and 發 in 发扬光大). The converter is the npm package opencc-js 1.4.2,
pinned in package.json and package-lock.json beside this script. To run, from this folder:

    npm ci --ignore-scripts
    python3 derive_traditional.py

Re-run it after any change of cn.plist, WordsItems.plist or IdiomNotes.plist. The same inputs give the same
bytes. It stops with a message, writing nothing, when a converted idiom would break the board: not four
characters of U+4E00–U+9FFF (the character splitting reads three-byte UTF-8), two idioms with one Traditional
form, or a level whose Traditional characters repeat one (its board could then be solved another way).
"""
import json
import pathlib
import plistlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
RESOURCES = HERE.parent
VERSION = "1.4.2"
NOTES_FORMAT = "idiom|pinyin|explanation|gloss"
OUT_FORMAT = "idiom|traditional idiom|traditional explanation"

# Reads a JSON array of texts on standard input, writes the array of their conversions.
CONVERT = """
import OpenCC from 'opencc-js';
const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const convert = OpenCC.Converter({from: 'cn', to: 'tw'});
process.stdout.write(JSON.stringify(JSON.parse(Buffer.concat(chunks).toString('utf8')).map(convert)));
"""


def fail(message):
    sys.exit("derive_traditional: " + message)


def converted(texts):
    package = HERE / "node_modules" / "opencc-js" / "package.json"
    if not package.exists():
        fail("opencc-js is not installed; run `npm ci --ignore-scripts` in " + str(HERE))
    version = json.loads(package.read_text(encoding="utf-8"))["version"]
    if version != VERSION:
        fail(f"opencc-js {version} is installed, {VERSION} is needed (npm ci --ignore-scripts)")
    result = subprocess.run(["node", "--input-type=module", "-e", CONVERT], cwd=HERE, check=True,
                            input=json.dumps(texts).encode("utf-8"), capture_output=True)
    out = json.loads(result.stdout.decode("utf-8"))
    if len(out) != len(texts):
        fail("the converter returned a different number of texts")
    return out


def read_plist(path):
    with open(path, "rb") as f:
        return plistlib.load(f)


def write_plist(path, value):
    # plistlib keeps the dictionaries' order, so the output follows the input's.
    data = plistlib.dumps(value, sort_keys=False)
    path.write_bytes(data)
    print(f"wrote {path.relative_to(RESOURCES)}: {len(data):,} bytes")


def catalogue_levels():
    levels = []
    for mode in read_plist(HERE / "WordsItems.plist")["item"]:
        for level in mode["levels"]:
            levels.append([w for w in level["words"].split(",") if w])
    return levels


def explanations():
    root = read_plist(HERE / "IdiomNotes.plist")
    if root.get("format") != NOTES_FORMAT:
        fail(f"IdiomNotes.plist's format is {root.get('format')!r}, this script reads {NOTES_FORMAT!r}")
    found = {}
    for entry in root["notes"]:
        fields = entry.split("|")
        if len(fields) >= 3 and fields[0]:
            found[fields[0]] = fields[2]
    return found


def check_idioms(forms, levels):
    def board_character(c):
        return 0x4E00 <= ord(c) <= 0x9FFF

    for simplified, traditional in forms.items():
        if len(traditional) != 4 or not all(board_character(c) for c in traditional):
            fail(f"{simplified} becomes {traditional}, which the board cannot show")
    seen = {}
    for simplified, traditional in forms.items():
        if traditional in seen:
            fail(f"{seen[traditional]} and {simplified} both become {traditional}")
        seen[traditional] = simplified
    for words in levels:
        characters = "".join(forms[w] for w in words)
        if len(set(characters)) != len(characters):
            fail(f"the level {','.join(words)} repeats a character in Traditional: {characters}")


def main():
    table = read_plist(RESOURCES / "common" / "cn.plist")
    keys = list(table)
    levels = catalogue_levels()
    idioms = sorted({w for words in levels for w in words})
    notes = explanations()
    missing = [i for i in idioms if i not in notes]

    out = converted([table[k] for k in keys] + idioms + [notes.get(i, "") for i in idioms])
    texts, forms, meanings = out[:len(keys)], out[len(keys):len(keys) + len(idioms)], out[len(keys) + len(idioms):]
    form_of = dict(zip(idioms, forms))
    check_idioms(form_of, levels)

    write_plist(RESOURCES / "common" / "tw.plist", dict(zip(keys, texts)))
    write_plist(HERE / "IdiomsTraditional.plist", {
        "attribution": f"Converted from the Simplified texts by the npm package opencc-js {VERSION} "
                       "(MIT and Apache-2.0; OpenCC's cn to tw converter, Taiwan forms). The explanations "
                       "come from IdiomNotes.plist and are shared under its licence.",
        "format": OUT_FORMAT,
        "idioms": [f"{i}|{t}|{m}" for i, t, m in zip(idioms, forms, meanings)],
    })
    changed = sum(1 for i, t in zip(idioms, forms) if i != t)
    print(f"opencc-js {VERSION}: {len(keys)} string-table texts, {len(idioms)} idioms "
          f"({changed} with other characters in Traditional), {len(idioms) - len(missing)} explanations")
    if missing:
        print(f"warning: {len(missing)} idioms have no note: {','.join(missing[:10])}")


if __name__ == "__main__":
    main()
