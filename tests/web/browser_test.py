#!/usr/bin/python3
"""Plays the browser build in headless Chromium, driven by Selenium.

For each way of touching (the mouse in a desktop window in English, touch events in a phone-sized viewport in
Chinese) on a fresh browser profile: the main menu is drawn (its pixels compared with the native player's
screenshot of the same screen), in the first the shop's purchase confirmation of the Java part's stand-in is
drawn in the canvas and cancelled, in the second a hidden tab stops the frames until it is shown, Play, the first mode and level 1 are opened by taps, the level's idioms are
traced along the cells the game's own scene dump names, the passed screen appears, the page is reloaded, and
the level list shows level 2 open. Then the frame time of the busiest game screen (a 4 x 6 level) in the page
and in the native player (software-rendered), 600 frames each.

    browser_test.py --site DIR --native PLAYER    the test (exit status 0 when every check holds)
    browser_test.py --site DIR --shots DIR        screenshots of the main menu and a 4 x 6 level
"""
import argparse
import functools
import http.server
import io
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.actions import interaction

DESIGN_WIDTH = 640
BUSIEST_LEVEL = "800"  # the first level of the 4 x 6 mode: 24 cells, 6 idioms
MEASURED_FRAMES = 600


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Site:
    """The page's folder served on 127.0.0.1 at a free port, as `scripts/web serve` serves it."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/index.html" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def find(node, predicate):
    """The first node of the dump's tree, in drawing order, for which predicate holds; None when none does."""
    if node is None:
        return None
    if predicate(node):
        return node
    for child in node["children"]:
        found = find(child, predicate)
        if found:
            return found
    return None


def of_type(name):
    return lambda node: node["type"] == name


class Page:
    """One browser with a fresh profile showing the page in a viewport of width x height CSS pixels."""

    def __init__(self, url, width, height, touch=False, language="en-US"):
        self.url = url
        self.touch = touch
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                 "--lang=" + language, "--autoplay-policy=user-gesture-required"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
        for flag in flags:
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(30)
        # CSS pixels map one to one onto screen pixels, so screenshots show the canvas as it is drawn.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
        if touch:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.driver.get(self.url + query)
        self.wait(lambda: self.driver.execute_script("return window.webStarted"), 60, "the game did not start")

    def reload(self):
        self.driver.refresh()
        self.wait(lambda: self.driver.execute_script("return window.webStarted"), 60, "the game did not restart")

    def wait(self, condition, seconds, message):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.1)
        raise Failure(message + "\n" + "\n".join(self.log()[-20:]))

    def log(self):
        return self.driver.execute_script("return window.webLog")

    def dump(self):
        return self.driver.execute_script("return window.webSceneDump()")

    def wait_node(self, predicate, message, seconds=15, settle=0.8):
        """The node, once it is there and the screen's entrance (moves, fades) is over."""
        self.wait(lambda: find(self.dump()["scene"], predicate), seconds, message)
        time.sleep(settle)
        return find(self.dump()["scene"], predicate)

    def canvas(self):
        return self.driver.execute_script(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")

    def to_page(self, point):
        """A design point (origin bottom left, 640 wide) in page pixels."""
        left, top, width, height = self.canvas()
        scale = width / DESIGN_WIDTH
        return round(left + point[0] * scale), round(top + height - point[1] * scale)

    def trace(self, points, seconds_per_step=0.12):
        """The finger down at the first point, along the others, up at the last."""
        page_points = [self.to_page(p) for p in points]
        path = [page_points[0]]
        for a, b in zip(page_points, page_points[1:]):
            for i in range(1, 5):  # several moves between cells, as a finger slides
                path.append((round(a[0] + (b[0] - a[0]) * i / 4), round(a[1] + (b[1] - a[1]) * i / 4)))
        pause = seconds_per_step / 4
        if self.touch:
            self._touch("touchStart", path[0])
            for p in path[1:]:
                time.sleep(pause)
                self._touch("touchMove", p)
            time.sleep(pause)
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        else:
            actions = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_MOUSE, "mouse"))
            actions.pointer_action.move_to_location(*path[0])
            actions.pointer_action.pointer_down()
            for p in path[1:]:
                actions.pointer_action.pause(pause)
                actions.pointer_action.move_to_location(*p)
            actions.pointer_action.pause(pause)
            actions.pointer_action.pointer_up()
            actions.perform()

    def _touch(self, kind, p):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": p[0], "y": p[1], "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}]})

    def tap(self, point):
        self.trace([point, point], seconds_per_step=0.1)

    def tap_node(self, node):
        self.tap(node["position"])

    def screenshot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def canvas_picture(self):
        left, top, width, height = (round(v) for v in self.canvas())
        return self.screenshot().crop((left, top, left + width, top + height))


def native_picture(player, width, height, language, data_dir):
    """The native player's main menu at the same size and language, rendered by its screenshot renderer."""
    shot = os.path.join(data_dir, "menu.png")
    subprocess.run([player, "--headless", "--size", "%dx%d" % (width, height), "--lang", language[:2],
                    "--data-dir", os.path.join(data_dir, "native"), "--script", "-"],
                   input="wait 2\nshot %s\n" % shot, text=True, check=True, capture_output=True)
    return Image.open(shot).convert("RGB")


def compare_menu(page, picture, reference, menu_layer):
    """The buttons' bodies and the background have the native colours; the menu is not one flat colour."""
    check(picture.size == reference.size, "canvas %s, native frame %s" % (picture.size, reference.size))
    width, height = picture.size
    scale = width / DESIGN_WIDTH
    samples = []
    for tag in (1, 2, 3):  # daily puzzle, shop, settings: still buttons (the play button pulses)
        item = find(menu_layer, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == tag)
        check(item is not None, "no menu button with tag %d" % tag)
        x, y = item["position"]
        w, _ = item["size"]
        samples.append((x + w / 2 - 20, y))  # the body's right end, clear of the title at the left
    samples += [(8, 8), (DESIGN_WIDTH - 8, 8)]  # background corners at the bottom
    for x, y in samples:
        px, py = round(x * scale), round(height - y * scale)
        got, want = picture.getpixel((px, py)), reference.getpixel((px, py))
        check(max(abs(a - b) for a, b in zip(got, want)) <= 24,
              "menu pixel at design (%d, %d): browser %s, native %s" % (x, y, got, want))
    colours = picture.resize((32, 56)).getcolors(32 * 56)
    check(colours and len(colours) > 20, "the menu is almost one colour")


def named(name):
    return lambda node: node.get("name") == name


def purchase_overlay(page):
    """The shop's purchase asks the Java part's stand-in, whose confirmation is drawn in the canvas; Cancel
    takes it away and the shop closes."""
    menu = page.wait_node(of_type("MenuLayer"), "no main menu")
    page.tap_node(find(menu, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == 2))
    shop = page.wait_node(of_type("BuyLayer"), "Shop opened no shop")
    before = page.canvas_picture()
    cell = find(shop, lambda n: n["type"] == "CustomTableCell" and n.get("index") == 1)
    page.tap_node(find(cell, lambda n: n.get("picture") == "buy_cell_bg@2x.png"))
    overlay = page.wait_node(named("purchase"), "the purchase drew no confirmation")
    card = find(overlay, named("card"))
    after = page.canvas_picture()
    width, height = after.size
    scale = width / DESIGN_WIDTH
    x, y = card["position"][0] + 12, card["position"][1] + card["size"][1] / 2  # the card's left margin
    spot = (round(x * scale), round(height - y * scale))
    check(after.getpixel(spot) != before.getpixel(spot) and min(after.getpixel(spot)) > 200,
          "the confirmation card is not drawn: %s before, %s after" % (before.getpixel(spot), after.getpixel(spot)))
    page.tap_node(find(overlay, named("cancel")))
    page.wait(lambda: not find(page.dump()["scene"], named("purchase")), 5, "Cancel left the confirmation up")
    page.tap_node(find(shop, lambda n: n.get("picture") == "buy_close.png" and n["type"] == "MenuItemImage"))
    page.wait(lambda: not find(page.dump()["scene"], of_type("BuyLayer")), 5, "the shop did not close")


def set_hidden(page, hidden):
    """The tab hidden or shown, as the browser tells the page when the user switches tabs or apps."""
    page.driver.execute_script(
        "Object.defineProperty(document, 'hidden', {value: arguments[0], configurable: true});"
        "Object.defineProperty(document, 'visibilityState', {value: arguments[0] ? 'hidden' : 'visible',"
        " configurable: true});"
        "document.dispatchEvent(new Event('visibilitychange'));", hidden)


def pauses_when_hidden(page):
    """A hidden tab is the application in the background: no frames run until it is shown again."""
    set_hidden(page, True)
    time.sleep(0.3)
    first = page.dump()["frame"]
    time.sleep(1.0)
    check(page.dump()["frame"] == first, "frames ran while the tab was hidden")
    set_hidden(page, False)
    page.wait(lambda: page.dump()["frame"] > first + 10, 5, "the game did not go on when the tab was shown")


def storage_settled(page):
    storage = page.driver.execute_script("return window.webStorage")
    return storage["saves"] > 0 and not storage["busy"] and storage["failed"] == 0 and storage["synced"] > 0


def play_first_level(page):
    menu = page.wait_node(of_type("MenuLayer"), "no main menu")
    page.tap_node(find(menu, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == 0))
    modes = page.wait_node(of_type("ModesLayer"), "Play opened no mode list")
    page.tap_node(find(modes, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == 0))
    levels = page.wait_node(of_type("LevelsLayer"), "the first mode opened no level list")
    cell = find(levels, lambda n: n["type"] == "CustomTableCell" and n.get("index") == 0)
    page.tap_node(find(cell, lambda n: n.get("picture") == "menu_btn.png"))  # a cell is placed by its corner
    page.wait_node(lambda n: n["type"] == "GameLayer" and n["idioms"], "level 1 did not open")
    time.sleep(1.0)  # the board settles before the first trace
    while True:
        layer = find(page.dump()["scene"], of_type("GameLayer"))
        check(layer is not None and not layer["timeOut"], "the level ended before it was solved")
        if not layer["idioms"]:
            break
        before = len(layer["idioms"])
        page.trace(layer["idioms"][0])
        page.wait(lambda: len(find(page.dump()["scene"], of_type("GameLayer"))["idioms"]) < before, 5,
                  "tracing the idiom did not take it off the board")
    page.wait_node(of_type("GameFinishedLayer"), "no passed screen appeared", seconds=10)
    page.wait(lambda: storage_settled(page), 10, "the progress did not reach the browser's storage")


def level_two_open(page):
    menu = page.wait_node(of_type("MenuLayer"), "no main menu after the reload")
    page.tap_node(find(menu, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == 0))
    modes = page.wait_node(of_type("ModesLayer"), "Play opened no mode list after the reload")
    page.tap_node(find(modes, lambda n: n["type"] == "MenuItemImageTitle" and n["tag"] == 0))
    levels = page.wait_node(of_type("LevelsLayer"), "no level list after the reload")
    cell = find(levels, lambda n: n["type"] == "CustomTableCell" and n.get("index") == 1)
    cover = find(cell, lambda n: n.get("picture") == "menu_btn_cover.png")
    check(cover is not None and not cover["visible"], "level 2 is still locked after the reload")


def scenario(site, native, name, width, height, touch, language, overlays=False):
    started = time.monotonic()
    page = Page(site.url, width, height, touch=touch, language=language)
    try:
        page.open()
        menu_layer = page.wait_node(of_type("MenuLayer"), "no main menu")
        time.sleep(1.5)  # the buttons' entrance is over
        picture = page.canvas_picture()
        with tempfile.TemporaryDirectory() as scratch:
            compare_menu(page, picture, native_picture(native, picture.size[0], picture.size[1], language, scratch),
                         menu_layer)
        if overlays:
            purchase_overlay(page)
        else:
            pauses_when_hidden(page)
        play_first_level(page)
        page.reload()
        level_two_open(page)
        # Sound plays through SDL_mixer on the page's Web Audio context, running since the first touch (the
        # browser may start it suspended until then).
        state = page.driver.execute_script(
            "return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state")
        check(state == "running", "the page's audio context is %s" % state)
        check(not [line for line in page.log() if "no audio device" in line], "the page plays no sound")
        errors = [line for line in page.log() if line.startswith("error!")]
        check(not errors, "error lines in the page's log: %s" % errors)
    finally:
        page.close()
    print("web: %s: menu drawn,%s level 1 passed by %s, level 2 open after the reload (%.1f s)"
          % (name, " purchase confirmation drawn," if overlays else " paused while hidden,",
             "touch events" if touch else "the mouse",
             time.monotonic() - started))


def percentile(values, share):
    ordered = sorted(values)
    return ordered[int(share * (len(ordered) - 1))]


def frame_times(site, native):
    # 640 x 1138 CSS pixels give a canvas of 640 x 1138: the design width one to one, as the native frame.
    page = Page(site.url, 640, 1138)
    try:
        page.open("?level=" + BUSIEST_LEVEL)
        page.wait_node(lambda n: n["type"] == "GameLayer" and n["levelId"] == BUSIEST_LEVEL, "no 4 x 6 level")
        time.sleep(2)
        page.driver.execute_script("window.webFrames.length = 0; window.webFrameGaps.length = 0")
        page.wait(lambda: page.driver.execute_script("return window.webFrameGaps.length") >= MEASURED_FRAMES, 60,
                  "the page ran no %d frames" % MEASURED_FRAMES)
        frames = page.driver.execute_script("return window.webFrames.slice(0, %d)" % MEASURED_FRAMES)
        gaps = page.driver.execute_script("return window.webFrameGaps.slice(0, %d)" % MEASURED_FRAMES)
        size = page.canvas()
    finally:
        page.close()
    with tempfile.TemporaryDirectory() as scratch:
        result = subprocess.run(
            [native, "--headless", "--size", "%dx%d" % (round(size[2]), round(size[3])), "--level", BUSIEST_LEVEL,
             "--data-dir", scratch, "--script", "-"],
            input="wait 2\nframes %d\n" % MEASURED_FRAMES, text=True, check=True, capture_output=True)
    print("web: frame time of level %s, %d frames at %dx%d: browser median %.3f ms, 95th percentile %.3f ms"
          % (BUSIEST_LEVEL, MEASURED_FRAMES, size[2], size[3], statistics.median(frames), percentile(frames, 0.95)))
    print("web: browser frame to frame: median %.1f ms, 95th percentile %.1f ms"
          % (statistics.median(gaps), percentile(gaps, 0.95)))
    print("web: native software renderer, " + result.stdout.strip().replace("frames: ", ""))


def shots(site, folder):
    os.makedirs(folder, exist_ok=True)
    page = Page(site.url, 450, 800)
    try:
        page.open()
        page.wait_node(of_type("MenuLayer"), "no main menu")
        time.sleep(2)
        page.canvas_picture().save(os.path.join(folder, "web-menu.png"))
        page.open("?level=" + BUSIEST_LEVEL)
        page.wait_node(lambda n: n["type"] == "GameLayer" and n["levelId"] == BUSIEST_LEVEL, "no 4 x 6 level")
        time.sleep(2)
        page.canvas_picture().save(os.path.join(folder, "web-level-4x6.png"))
    finally:
        page.close()
    print("web: screenshots in %s" % folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True, help="the page's folder (build-web/site)")
    parser.add_argument("--native", help="the native player, for the reference menu and frame time")
    parser.add_argument("--shots", help="write screenshots into this folder instead of testing")
    args = parser.parse_args()
    site = Site(args.site)
    try:
        if args.shots:
            shots(site, args.shots)
            return 0
        if not args.native or not os.access(args.native, os.X_OK):
            print("web: --native must name the built player (scripts/build)", file=sys.stderr)
            return 2
        scenario(site, args.native, "desktop window 450x800, English", 450, 800, touch=False, language="en-US",
                 overlays=True)
        scenario(site, args.native, "phone viewport 390x844, Chinese", 390, 844, touch=True, language="zh-CN")
        frame_times(site, args.native)
    except Failure as failure:
        print("web: FAILED: %s" % failure, file=sys.stderr)
        return 1
    finally:
        site.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
