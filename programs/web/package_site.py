#!/usr/bin/python3
"""Puts the built page into its site folder as a web app: the emscripten output with the build's version
written in, the service worker that caches this version's files, the manifest, the icons (the main menu's
logo on the menus' cream) and the licence notices when the repository has them.

    package_site.py --build DIR --site DIR --root REPO [--version V]

The version is a digest of the files unless given; the same files give the same version, so an unchanged
build keeps the cache browsers hold.
"""
import argparse
import hashlib
import json
import os
import shutil

from PIL import Image

# Every package of the page: the service worker caches them all, so a visit with no network finds what any
# language and any screen of the game reads.
PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data", "hans.js", "hans.data", "hant.js", "hant.data",
              "later.js", "later.data"]
# The tab's icon (small: the page fetches it before the menu shows), the manifest's two, Apple's.
ICONS = {"icon-32.png": 32, "icon-192.png": 192, "icon-512.png": 512, "apple-touch-icon.png": 180}
MANIFEST_ICONS = ["icon-192.png", "icon-512.png"]
CREAM = (0xFF, 0xF8, 0xEE)  # the menus' background
LOGO = "resources/res/menu_cat_log.png"


def icon(logo, size):
    """The logo, centred on a cream square with a margin that a round or squircle mask leaves whole."""
    square = Image.new("RGBA", (size, size), CREAM + (255,))
    width = round(size * 0.8)
    scaled = logo.resize((width, round(logo.height * width / logo.width)), Image.LANCZOS)
    square.alpha_composite(scaled, ((size - scaled.width) // 2, (size - scaled.height) // 2))
    return square.convert("RGB")


def manifest():
    return {
        "name": "Idiom Words",
        "short_name": "Idioms",
        "start_url": "./index.html",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": "#fff8ee",
        "background_color": "#fff8ee",
        "icons": [{"src": name, "sizes": "%dx%d" % (ICONS[name], ICONS[name]), "type": "image/png", "purpose": "any"}
                  for name in MANIFEST_ICONS],
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="emscripten's output folder (index.html, .js, .wasm, .data)")
    parser.add_argument("--site", required=True)
    parser.add_argument("--root", required=True, help="the repository")
    parser.add_argument("--version", help="the build's version (a digest of its files by default)")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(args.site, exist_ok=True)

    logo = Image.open(os.path.join(args.root, LOGO)).convert("RGBA")
    for name, size in ICONS.items():
        icon(logo, size).save(os.path.join(args.site, name), optimize=True)
    with open(os.path.join(args.site, "manifest.webmanifest"), "w") as out:
        json.dump(manifest(), out, indent=1)

    digest = hashlib.sha256()
    for name in PAGE_FILES + ["sw.js"]:
        with open(os.path.join(args.build if name != "sw.js" else here, name), "rb") as file:
            digest.update(file.read())
    version = args.version or digest.hexdigest()[:12]

    for name in PAGE_FILES[1:]:
        shutil.copyfile(os.path.join(args.build, name), os.path.join(args.site, name))
    with open(os.path.join(args.build, "index.html")) as file:
        page = file.read().replace("@WEB_VERSION@", version)
    files = PAGE_FILES + ["manifest.webmanifest"] + list(ICONS)
    with open(os.path.join(here, "sw.js")) as file:
        worker = file.read().replace("@WEB_VERSION@", version).replace("@WEB_FILES@", json.dumps(files))
    # The page last: a server never offers a page whose files are not there yet.
    with open(os.path.join(args.site, "sw.js"), "w") as out:
        out.write(worker)
    with open(os.path.join(args.site, "index.html"), "w") as out:
        out.write(page)

    notices = os.path.join(args.root, "LICENSES")
    shutil.rmtree(os.path.join(args.site, "LICENSES"), ignore_errors=True)
    if os.path.isfile(os.path.join(notices, "README.md")):
        shutil.copytree(notices, os.path.join(args.site, "LICENSES"))
    print("web: version %s" % version)


if __name__ == "__main__":
    main()
