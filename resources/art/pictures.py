#!/usr/bin/env python3
"""Writes the SVG source of every game picture into svg/ and the table svg/pictures.tsv.

Each picture is one drawing function registered with @picture(name, folder, width, height, use).
Coordinates are pixels of the final picture (the SVG's view box is the picture size).
Pictures that the game tints are drawn in white and light grey only: the tint multiplies every pixel
by a colour, so white becomes that colour and light grey a darker shade of it.
make_pictures runs this script and renders each SVG into its resource folder.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_DIR = os.path.join(HERE, "svg")

# Palette: the text colour, the six mode colours and the main menu's button colours.
INK = "#45403d"
CREAM = "#fff8ee"
NOVICE = "#6a9de2"
ARCADE = "#a391e6"
CHALLENGE = "#fd88bf"
BRAIN = "#ffc75b"
CRAZY = "#cccc00"
ULTIMATE = "#99cc33"
SKY = "#4bbfea"
CORAL = "#ff7866"
GOLD = "#ffd45c"
GOLD_RIM = "#f0a531"
GREY = "#bdb6ae"

MODE_COLOURS = {7: NOVICE, 8: ARCADE, 9: CHALLENGE, 10: BRAIN, 11: CRAZY, 12: ULTIMATE}
# Grid (rows, columns) of each mode, drawn as dots on its strip entry; mode 8 hides its last cell.
MODE_GRIDS = {7: (2, 2), 8: (3, 3), 9: (3, 4), 10: (4, 4), 11: (4, 5), 12: (4, 6)}

PICTURES = []


def picture(name, folder, width, height, use):
    def register(draw):
        PICTURES.append((name, folder, width, height, use, draw))
        return draw

    return register


# ---------------------------------------------------------------- colour and shape helpers


def shade(colour, factor):
    """The colour with each channel multiplied by factor (below 1 darkens, above 1 lightens)."""
    channels = [int(colour[i : i + 2], 16) for i in (1, 3, 5)]
    if factor <= 1:
        channels = [round(c * factor) for c in channels]
    else:
        channels = [round(c + (255 - c) * (factor - 1)) for c in channels]
    return "#" + "".join(f"{min(255, max(0, c)):02x}" for c in channels)


def svg(width, height, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n'
    )


def attrs(**kw):
    return "".join(f' {k.replace("_", "-")}="{v}"' for k, v in kw.items())


def rect(x, y, w, h, r, fill, **kw):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" fill="{fill}"{attrs(**kw)}/>'


def circle(cx, cy, r, fill, **kw):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" fill="{fill}"{attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" fill="{fill}"{attrs(**kw)}/>'


def path(d, fill="none", **kw):
    return f'<path d="{d}" fill="{fill}"{attrs(**kw)}/>'


def stroke_path(d, colour, width):
    return path(d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def group(content, transform="", **kw):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}{attrs(**kw)}>{content}</g>"


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / points)
        out.append(f"{cx + radius * math.cos(angle):.2f},{cy + radius * math.sin(angle):.2f}")
    return "M" + " L".join(out) + " Z"


def lip_rect(x, y, w, h, r, face, lip_colour, lip):
    """A raised rounded box: a darker copy lip pixels lower shows as its bottom edge."""
    return rect(x, y + lip, w, h - lip, r, lip_colour) + rect(x, y, w, h - lip, r, face)


def lip_circle(cx, cy, r, face, lip_colour, lip):
    return circle(cx, cy + lip / 2, r - lip / 2, lip_colour) + circle(cx, cy - lip / 2, r - lip / 2, face)


def outlined(shapes, fill, outline, width):
    """Draws the union of shapes with one outline: all shapes stroked first, then all filled."""
    edge = f' stroke="{outline}" stroke-width="{width * 2}" stroke-linejoin="round"/>'
    strokes = "".join(s.replace("/>", edge) for s in shapes)
    fills = "".join(shapes)
    return group(strokes) + group(fills, fill=fill)


# ---------------------------------------------------------------- icons
# Drawn in a 100 x 100 box; icon() scales one into place. White on a coloured face unless told otherwise.


def icon(name, cx, cy, size, colour="#ffffff", cut="none"):
    scale = size / 100
    return group(ICONS[name](colour, cut), f"translate({cx - size / 2:g} {cy - size / 2:g}) scale({scale:g})")


def _arrow_arc(colour, cut):
    # An open circle running clockwise from the upper right to the upper left, arrow head at its end.
    r, cx, cy = 28, 50, 52
    start, end = math.radians(-50), math.radians(215)
    x0, y0 = cx + r * math.cos(start), cy + r * math.sin(start)
    x1, y1 = cx + r * math.cos(end), cy + r * math.sin(end)
    arc = stroke_path(f"M{x0:.1f} {y0:.1f} A{r} {r} 0 1 1 {x1:.1f} {y1:.1f}", colour, 12)
    tx, ty = -math.sin(end), math.cos(end)  # direction of travel at the end
    nx, ny = math.cos(end), math.sin(end)  # outwards from the centre
    tip = (x1 + tx * 18, y1 + ty * 18)
    left = (x1 + nx * 15 - tx * 2, y1 + ny * 15 - ty * 2)
    right = (x1 - nx * 15 - tx * 2, y1 - ny * 15 - ty * 2)
    head = path("M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f} Z".format(*tip, *left, *right), colour,
                stroke=colour, stroke_width=5, stroke_linejoin="round")
    return arc + head


def _speaker(colour, cut):
    return path("M16 38 H32 L52 20 V80 L32 62 H16 Z", colour, stroke=colour, stroke_width=8, stroke_linejoin="round")


def _lock(colour, cut):
    shackle = stroke_path("M34 48 V36 A16 16 0 0 1 66 36 V48", colour, 11)
    body = rect(22, 44, 56, 44, 10, colour)
    hole = circle(50, 62, 6, cut) + rect(47, 62, 6, 14, 3, cut) if cut != "none" else ""
    return shackle + body + hole


ICONS = {
    "back": lambda c, k: stroke_path("M60 22 L32 50 L60 78", c, 14),
    "cross": lambda c, k: stroke_path("M30 30 L70 70 M70 30 L30 70", c, 14),
    "check": lambda c, k: stroke_path("M24 52 L42 70 L76 32", c, 14),
    "plus": lambda c, k: stroke_path("M50 24 V76 M24 50 H76", c, 16),
    "next": lambda c, k: stroke_path("M24 50 H72 M52 28 L74 50 L52 72", c, 13),
    "house": lambda c, k: path("M50 18 L86 50 H76 V82 H58 V62 H42 V82 H24 V50 H14 Z", c,
                               stroke=c, stroke_width=6, stroke_linejoin="round"),
    "replay": _arrow_arc,
    "sound_on": lambda c, k: _speaker(c, k) + stroke_path("M64 38 Q72 50 64 62", c, 8)
    + stroke_path("M72 26 Q88 50 72 74", c, 8),
    "sound_off": lambda c, k: _speaker(c, k) + stroke_path("M66 38 L86 62 M86 38 L66 62", c, 9),
    "note": lambda c, k: ellipse(30, 74, 13, 10, c) + ellipse(70, 66, 13, 10, c)
    + path("M38 74 V28 L82 18 V66 H78 V30 L42 38 V74 Z", c, stroke=c, stroke_width=4, stroke_linejoin="round"),
    "trophy": lambda c, k: path("M28 18 H72 V38 Q72 62 50 64 Q28 62 28 38 Z", c)
    + stroke_path("M28 26 H18 Q16 44 32 48 M72 26 H82 Q84 44 68 48", c, 7)
    + rect(44, 60, 12, 16, 3, c) + rect(30, 74, 40, 10, 4, c),
    "grid": lambda c, k: rect(18, 18, 28, 28, 8, c) + rect(54, 18, 28, 28, 8, c)
    + rect(18, 54, 28, 28, 8, c) + rect(54, 54, 28, 28, 8, c),
    "bulb": lambda c, k: circle(50, 40, 25, c) + rect(38, 56, 24, 16, 4, c) + rect(40, 76, 20, 8, 4, c)
    + stroke_path("M42 38 Q50 30 58 38", k, 5),
    "video": lambda c, k: rect(12, 28, 58, 44, 10, c) + path("M74 44 L90 32 V68 L74 56 Z", c, stroke=c,
                                                          stroke_width=6, stroke_linejoin="round")
    + path("M34 38 L52 50 L34 62 Z", k, stroke=k, stroke_width=4, stroke_linejoin="round"),
    "star": lambda c, k: path(star_points(50, 53, 40, 18), c, stroke=c, stroke_width=8, stroke_linejoin="round"),
    "lock": _lock,
}


# ---------------------------------------------------------------- menus


@picture("menu_bg.png", "common", 640, 1400, "full-screen background of the main menu, mode selection and level list")
def menu_bg(w, h):
    body = rect(0, 0, w, h, 0, CREAM)
    # Large soft discs around the edges, small dots in between; the middle stays calm for the buttons.
    discs = [(40, 120, 170, NOVICE), (600, 60, 130, CHALLENGE), (640, 420, 150, BRAIN), (0, 640, 120, ARCADE),
             (620, 980, 140, ULTIMATE), (30, 1180, 160, CHALLENGE), (560, 1340, 150, NOVICE), (300, 1420, 110, BRAIN)]
    for cx, cy, r, colour in discs:
        body += circle(cx, cy, r, colour, opacity=0.13)
        body += circle(cx, cy, r * 0.62, colour, opacity=0.1)
    dots = [(150, 300, 10, SKY), (500, 250, 14, ARCADE), (90, 460, 8, CORAL), (560, 620, 9, NOVICE),
            (120, 880, 12, BRAIN), (470, 780, 7, CHALLENGE), (230, 1050, 9, ULTIMATE), (420, 1170, 13, SKY),
            (320, 150, 8, ULTIMATE), (200, 1290, 10, ARCADE), (610, 1150, 8, CORAL), (40, 980, 9, SKY)]
    for cx, cy, r, colour in dots:
        body += circle(cx, cy, r, colour, opacity=0.35)
    return body


def idiom_tile(cx, cy, r, colour, strokes):
    tile = lip_circle(cx, cy, r, colour, shade(colour, 0.8), 6)
    glyph = group("".join(stroke_path(d, "#ffffff", 10) for d in strokes),
                  f"translate({cx - r * 0.62:g} {cy - 3 - r * 0.62:g}) scale({r * 1.24 / 100:g})")
    return tile + glyph


@picture("menu_cat_log.png", "res", 420, 220, "logo of the main menu (centre + 300)")
def menu_cat_log(w, h):
    # A cat peeking over four round tiles that spell an idiom.
    head = [ellipse(210, 92, 74, 58, "#fff"),
            path("M150 70 L146 14 Q148 6 156 10 L196 44 Z", "#fff"),
            path("M270 70 L274 14 Q272 6 264 10 L224 44 Z", "#fff")]
    cat = outlined(head, "#ffffff", INK, 3.5)
    cat += path("M156 52 L154 24 L182 44 Z", "#ffc1d6") + path("M264 52 L266 24 L238 44 Z", "#ffc1d6")
    cat += stroke_path("M176 84 Q184 74 192 84", INK, 5) + stroke_path("M228 84 Q236 74 244 84", INK, 5)
    cat += circle(168, 102, 9, "#ffb3c8", opacity=0.8) + circle(252, 102, 9, "#ffb3c8", opacity=0.8)
    cat += path("M204 96 H216 L210 103 Z", "#ff8fab", stroke="#ff8fab", stroke_width=3, stroke_linejoin="round")
    cat += stroke_path("M210 103 Q204 112 198 108 M210 103 Q216 112 222 108", INK, 3.5)
    cat += stroke_path("M150 96 L122 90 M150 104 L122 108 M270 96 L298 90 M270 104 L298 108", INK, 3)
    # Seven-up-eight-down: 七上八下 (all in a flutter), four characters of few strokes.
    qi = ["M20 46 L80 38", "M44 16 V70 Q44 82 56 82 H78 V72"]
    shang = ["M48 16 V80", "M48 46 H74", "M18 80 H82"]
    ba = ["M42 26 Q40 60 18 80", "M58 26 Q62 60 84 80"]
    xia = ["M18 22 H82", "M50 22 V84", "M56 44 L70 56"]
    tiles = (idiom_tile(78, 166, 46, NOVICE, qi) + idiom_tile(166, 166, 46, ARCADE, shang)
             + idiom_tile(254, 166, 46, CHALLENGE, ba) + idiom_tile(342, 166, 46, BRAIN, xia))
    paws = outlined([ellipse(176, 128, 20, 13, "#fff"), ellipse(244, 128, 20, 13, "#fff")], "#ffffff", INK, 3.5)
    paws += stroke_path("M170 124 V131 M182 124 V131 M238 124 V131 M250 124 V131", "#d8d0c6", 2.5)
    return cat + tiles + paws


def tinted_pill(w, h):
    lip = round(h * 0.08)
    return lip_rect(1, 1, w - 2, h - 2, (h - 2) / 2, "#ffffff", "#cdcdcd", lip)


@picture("menu_btn.png", "common", 440, 96,
         "tinted titled buttons: main menu (Play, Daily puzzle), mode buttons, level rows, settings buttons; "
         "untinted as a level row's press highlight")
def menu_btn(w, h):
    return tinted_pill(w, h)


@picture("menu_btn_m.png", "common", 210, 96, "tinted titled buttons: Shop and Setting on the main menu, video offer")
def menu_btn_m(w, h):
    return tinted_pill(w, h)


@picture("menu_btn_cover.png", "common", 440, 96,
         "cover of a closed button or level row; tinted (221, 221, 221, 90) on the settings switch")
def menu_btn_cover(w, h):
    veil = rect(1, 1, w - 2, h - 2, (h - 2) / 2, "#ffffff", opacity=0.55)
    badge = circle(w - 50, h / 2 - 3, 30, "#8d8780") + icon("lock", w - 50, h / 2 - 4, 38, "#ffffff", "#8d8780")
    return veil + badge


@picture("menu_rate_icon.png", "res", 96, 96, "rating button of the main menu (untinted)")
def menu_rate_icon(w, h):
    return lip_circle(48, 48, 46, BRAIN, shade(BRAIN, 0.8), 6) + icon("star", 48, 44, 62)


def bubble(w, colour):
    c = w / 2
    return (circle(c, c, c - 3, colour, opacity=0.35, stroke=colour, stroke_width=3, stroke_opacity=0.85)
            + stroke_path(f"M{c - 26:g} {c - 8:g} A28 28 0 0 1 {c - 8:g} {c - 26:g}", "#ffffff", 6)
            + circle(c + 18, c + 18, 5, "#ffffff", opacity=0.7))


@picture("menu_buble_yellow.png", "common", 90, 90, "drifting bubble (main menu, mode selection)")
def bubble_yellow(w, h):
    return bubble(w, "#ffc34d")


@picture("menu_buble_pink.png", "common", 90, 90, "drifting bubble (main menu, mode selection)")
def bubble_pink(w, h):
    return bubble(w, "#fd88bf")


@picture("menu_buble_blue.png", "common", 90, 90, "drifting bubble (main menu, mode selection)")
def bubble_blue(w, h):
    return bubble(w, "#6ab4ea")


# ---------------------------------------------------------------- game screen


def round_button(size, colour, icon_name, icon_size=0.56, icon_cut="none"):
    c = size / 2
    lip = max(4, round(size * 0.07))
    return (lip_circle(c, c, c - 1, colour, shade(colour, 0.8), lip)
            + icon(icon_name, c, c - lip / 2, size * icon_size, "#ffffff", icon_cut))


@picture("play_back.png", "common", 64, 64, "back button (game, mode selection, level list)")
def play_back(w, h):
    return round_button(w, SKY, "back")


@picture("play_gamecenter@2x.png", "res", 64, 64, "leaderboard button of the game screen")
def play_gamecenter(w, h):
    return round_button(w, ARCADE, "trophy")


@picture("play_mod@2x.png", "res", 64, 64, "mode menu button of the game screen")
def play_mod(w, h):
    return round_button(w, CHALLENGE, "grid", 0.5)


@picture("play_sound_on@2x.png", "res", 84, 84, "music switch of the bottom bar, music on")
def play_sound_on(w, h):
    return round_button(w, BRAIN, "sound_on", 0.58)


@picture("play_sound_off@2x.png", "res", 84, 84, "music switch of the bottom bar, music off")
def play_sound_off(w, h):
    return round_button(w, GREY, "sound_off", 0.58)


@picture("play_reset.png", "res", 84, 84, "reset button of the bottom bar (spins)")
def play_reset(w, h):
    # The face is a plain disc without lip offset so the picture turns about its own centre.
    c = w / 2
    return (circle(c, c, c - 1, shade(NOVICE, 0.8)) + circle(c, c, c - 5, NOVICE)
            + icon("replay", c, c, w * 0.6))


@picture("play_ads.png", "res", 84, 84, "video offer button of the bottom bar")
def play_ads(w, h):
    return round_button(w, ULTIMATE, "video", 0.56, ULTIMATE)


@picture("play_hint.png", "res", 140, 84, "hint button (titled 'Hint', untinted; tinted grey when pressed)")
def play_hint(w, h):
    lip = 6
    # The bulb sits at the right end; the title takes the left part.
    return (lip_rect(1, 1, w - 2, h - 2, 26, CORAL, shade(CORAL, 0.8), lip)
            + icon("bulb", w - 30, h / 2 - 4, 44, "#ffffff", CORAL))


@picture("play_coins.png", "res", 150, 56, "coin balance button; the balance label sits on its right half")
def play_coins(w, h):
    pill = lip_rect(1, 1, w - 2, h - 2, (h - 2) / 2, "#ffffff", "#e6dccf", 4)
    pill += rect(1, 1, w - 2, h - 6, (h - 6) / 2, "none", stroke="#efe5d8", stroke_width=2)
    return pill + coin(27, 25, 21) + circle(w - 20, 25, 13, ULTIMATE) + icon("plus", w - 20, 25, 18)


@picture("play_progress_bg@2x.png", "res", 440, 28, "time bar background of the top bar")
def progress_bg(w, h):
    return (rect(0, 0, w, h, h / 2, "#ebe4db")
            + rect(2, 2, w - 4, h - 4, (h - 4) / 2, "none", stroke="#ddd3c7", stroke_width=2))


@picture("play_progress@2x.png", "res", 440, 28,
         "time bar of the top bar (its middle cut as time runs out; the rounded ends, h / 2 wide, stay whole)")
def progress(w, h):
    # Inside the background's rim, so the fill never covers the track's outline.
    inset = 4
    fw, fh = w - 2 * inset, h - 2 * inset
    return (rect(inset, inset, fw, fh, fh / 2, shade(ULTIMATE, 0.86))
            + rect(inset, inset, fw, fh - 3, (fh - 3) / 2, ULTIMATE)
            + rect(inset + 10, inset + 3, fw - 20, 4, 2, "#ffffff", opacity=0.45))


@picture("play_lead@2x.png", "res", 80, 100, "guide pointer of the first levels (finger tip at the top)")
def play_lead(w, h):
    hand = [rect(31, 4, 18, 56, 9, "#fff"),
            rect(18, 44, 50, 44, 16, "#fff"),
            rect(46, 40, 14, 26, 7, "#fff"), rect(56, 46, 13, 24, 6.5, "#fff"),
            path("M22 66 L10 54 Q6 46 14 46 L30 58 Z", "#fff")]
    shadow = group("".join(hand), "translate(3 3)", fill="#000000", opacity=0.18)
    body = outlined(hand, "#ffffff", INK, 2.5)
    knuckles = stroke_path("M49 46 V56 M59 50 V60", "#d8d0c6", 2.5)
    cuff = rect(20, 84, 46, 14, 6, CORAL, stroke=INK, stroke_width=2.5)
    return shadow + body + knuckles + cuff


def game_circle(size):
    # A raised disc with a small gap to its neighbours (cells are spaced by the picture size).
    c = size / 2
    r = size * 0.47
    lip = max(2, size * 0.035)
    return (circle(c, c + lip / 2, r, "#cfcfcf") + circle(c, c - lip / 2, r, "#f2f2f2")
            + ellipse(c - r * 0.5, c - r * 0.6, r * 0.26, r * 0.13, "#ffffff",
                      transform=f"rotate(-40 {c - r * 0.5:g} {c - r * 0.6:g})"))


for _n, _size, _modes in [(1, 260, "7"), (2, 174, "8"), (3, 125, "9 and 10"), (4, 90, "11"), (5, 78, "12")]:
    picture(f"game_circle_{_n}.png", "res", _size, _size,
            f"tinted board cell of mode {_modes}" + ("; landed answer tiles" if _n == 5 else ""))(
        lambda w, h: game_circle(w))


# The picture sets of the mode strip: each bought set draws the cells in its own raised shape, tinted like
# the discs. A set's pictures are the disc pictures' names behind the set's prefix (util/PictureSets.h).


def set_shape(kind, c, cy, r):
    if kind == "square":
        return rect(c - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, r * 0.42, "{fill}")
    if kind == "flower":
        petals = "".join(circle(c + r * 0.52 * math.cos(math.radians(a)), cy + r * 0.52 * math.sin(math.radians(a)),
                                r * 0.48, "{fill}") for a in range(-90, 270, 60))
        return petals + circle(c, cy, r * 0.62, "{fill}")
    if kind == "hexagon":
        corners = [f"{c + r * math.cos(math.radians(a)):.2f},{cy + r * math.sin(math.radians(a)):.2f}"
                   for a in range(-90, 270, 60)]
        return path("M" + " L".join(corners) + " Z", "{fill}", stroke="{fill}", stroke_width=r * 0.16,
                    stroke_linejoin="round")
    if kind == "star":
        return path(star_points(c, cy + r * 0.06, r * 1.02, r * 0.66), "{fill}", stroke="{fill}",
                    stroke_width=r * 0.14, stroke_linejoin="round")
    # heart
    d = (f"M{c:.2f},{cy + r * 0.92:.2f} C{c - r * 1.25:.2f},{cy + r * 0.05:.2f} {c - r * 0.95:.2f},"
         f"{cy - r * 1.05:.2f} {c:.2f},{cy - r * 0.45:.2f} C{c + r * 0.95:.2f},{cy - r * 1.05:.2f} "
         f"{c + r * 1.25:.2f},{cy + r * 0.05:.2f} {c:.2f},{cy + r * 0.92:.2f} Z")
    return path(d, "{fill}")


def set_cell(kind, size):
    c = size / 2
    r = size * 0.45
    lip = max(2, size * 0.035)
    shape = lambda cy, fill: set_shape(kind, c, cy, r).replace("{fill}", fill)
    return (shape(c + lip / 2, "#cfcfcf") + shape(c - lip / 2, "#f2f2f2")
            + ellipse(c - r * 0.42, c - r * 0.5, r * 0.22, r * 0.11, "#ffffff",
                      transform=f"rotate(-40 {c - r * 0.42:g} {c - r * 0.5:g})"))


for _kind in ["square", "flower", "hexagon", "star", "heart"]:
    for _n, _size in [(1, 260), (2, 174), (3, 125), (4, 90), (5, 78)]:
        picture(f"{_kind}_game_circle_{_n}.png", "res", _size, _size, f"tinted board cell, {_kind} picture set")(
            lambda w, h, kind=_kind: set_cell(kind, w))


@picture("game_circle_b.png", "res", 78, 78, "empty answer slot under the board (untinted)")
def game_circle_b(w, h):
    c = w / 2
    return (circle(c, c, c * 0.94, "#f3eee7") + circle(c, c, c * 0.94 - 2, "none", stroke="#e0d6ca", stroke_width=3)
            + circle(c, c + 2, c * 0.6, "none", stroke="#ebe3d9", stroke_width=2))


# ---------------------------------------------------------------- result screens and panels


def panel(w, h, face, border, lip_colour, radius=44, lip=10, border_width=6):
    return (rect(0, lip, w, h - lip, radius, lip_colour) + rect(0, 0, w, h - lip, radius, face)
            + rect(border_width, border_width, w - 2 * border_width, h - lip - 2 * border_width,
                   radius - border_width, "none", stroke=border, stroke_width=border_width))


@picture("gf_bg.png", "res", 560, 640, "panel of the result screens and of the settings screen")
def gf_bg(w, h):
    body = panel(w, h, "#ffffff", "#fbe9d2", "#eadbc8")
    confetti = [(50, 52, 10, CHALLENGE), (82, 36, 6, BRAIN), (510, 52, 10, NOVICE), (478, 36, 6, ULTIMATE),
                (50, 574, 8, ARCADE), (510, 574, 8, SKY)]
    for cx, cy, r, colour in confetti:
        body += circle(cx, cy, r, colour, opacity=0.7)
    return body


@picture("gf_star.png", "res", 150, 150, "stars of the level-passed screen (shown at scale 3.0, then 1.0)")
def gf_star(w, h):
    c = w / 2
    shape = star_points(c, c + 6, 68, 32)
    return (path(star_points(c, c + 12, 68, 32), "#f2a93b", stroke="#f2a93b", stroke_width=10, stroke_linejoin="round")
            + path(shape, "#ffc75b", stroke="#ffc75b", stroke_width=10, stroke_linejoin="round")
            + path(star_points(c, c + 6, 44, 20), "#ffd77f")
            + ellipse(c - 14, c - 22, 10, 6, "#ffffff", opacity=0.8, transform=f"rotate(-35 {c - 14:g} {c - 22:g})"))


@picture("gf_star_lizi.png", "res", 32, 32, "particle of the star burst (white; the burst colours it)")
def gf_star_lizi(w, h):
    glow = ('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>')
    return glow + circle(16, 16, 16, "url(#g)") + path(star_points(16, 16, 14, 4, 4), "#ffffff")


def wide_button(w, h, colour, icon_name):
    lip = 8
    return lip_rect(1, 1, w - 2, h - 2, 28, colour, shade(colour, 0.8), lip) + icon(icon_name, w / 2, (h - lip) / 2, 58)


@picture("gf_home_btn.png", "res", 200, 88, "result screens: home")
def gf_home_btn(w, h):
    return wide_button(w, h, SKY, "house")


@picture("gf_next_btn.png", "res", 200, 88, "level-passed screen: next level")
def gf_next_btn(w, h):
    return wide_button(w, h, ULTIMATE, "next")


@picture("gf_replay_btn.png", "res", 200, 88, "time-out screen: replay")
def gf_replay_btn(w, h):
    return wide_button(w, h, CORAL, "replay")


@picture("alert_bg.png", "common", 500, 500,
         "panel of the alerts and of the pause panel (white text); the toast stretches it to 470 x 316")
def alert_bg(w, h):
    return panel(w, h, "#9484e0", "#ada1ec", "#7768c6")


def close_button(w):
    c = w / 2
    return circle(c, c, c - 1, "#ffffff") + circle(c, c, c - 5, CORAL) + icon("cross", c, c, w * 0.62)


@picture("replacemenu_close.png", "common", 60, 60, "close button of the alerts")
def replacemenu_close(w, h):
    return close_button(w)


@picture("buy_close.png", "buy", 60, 60, "close button of the shop (scaled 1.2), settings screen and video offer")
def buy_close(w, h):
    return close_button(w)


def pause_button(w, h, colour, icon_name, pressed):
    lip = 8
    if pressed:
        # Pressed: pushed down onto its lip, a shade darker.
        return (rect(1, 1 + lip, w - 2, h - 2 - lip, 26, shade(colour, 0.85))
                + icon(icon_name, w / 2, h / 2 + lip / 2, 52))
    return lip_rect(1, 1, w - 2, h - 2, 26, colour, shade(colour, 0.8), lip) + icon(icon_name, w / 2, (h - lip) / 2, 52)


@picture("pause_cancel.png", "res", 180, 80, "alert type 0: cancel")
def pause_cancel(w, h):
    return pause_button(w, h, CORAL, "cross", False)


@picture("pause_cancel_press.png", "res", 180, 80, "alert type 0: cancel, pressed")
def pause_cancel_press(w, h):
    return pause_button(w, h, CORAL, "cross", True)


@picture("pause_ok.png", "res", 180, 80, "alert type 0: ok")
def pause_ok(w, h):
    return pause_button(w, h, ULTIMATE, "check", False)


@picture("pause_ok_press.png", "res", 180, 80, "alert type 0: ok, pressed")
def pause_ok_press(w, h):
    return pause_button(w, h, ULTIMATE, "check", True)


def switch(w, h, icon_name, on):
    lip = 6
    body = lip_rect(1, 1, w - 2, h - 2, 28, "#ffffff", "#d9d2f5", lip)
    mid = (h - lip) / 2
    body += icon(icon_name, 46, mid, 50, ARCADE if on else GREY)
    track = ULTIMATE if on else "#d8d1c9"
    body += rect(104, mid - 20, 96, 40, 20, track)
    knob_x = 180 if on else 124
    body += circle(knob_x, mid + 2, 16, "#000000", opacity=0.12) + circle(knob_x, mid, 16, "#ffffff")
    return body


@picture("music_sound_on.png", "res", 220, 80, "alert type 2: music switch, on")
def music_sound_on(w, h):
    return switch(w, h, "note", True)


@picture("music_sound_off.png", "res", 220, 80, "alert type 2: music switch, off")
def music_sound_off(w, h):
    return switch(w, h, "note", False)


@picture("btn_sound_on.png", "res", 220, 80, "alert type 2: sound effects switch, on")
def btn_sound_on(w, h):
    return switch(w, h, "sound_on", True)


@picture("btn_sound_off.png", "res", 220, 80, "alert type 2: sound effects switch, off")
def btn_sound_off(w, h):
    return switch(w, h, "sound_off", False)


# ---------------------------------------------------------------- mode strip


@picture("modebg@2x.png", "res", 620, 180, "background of the mode strip in the game's mode menu")
def modebg(w, h):
    handle = rect(w / 2 - 40, 14, 80, 8, 4, "#e6ddd2")
    return panel(w, h, "#ffffff", "#f1e6d8", "#e3d6c6", radius=34, lip=8, border_width=4) + handle


@picture("modepress@2x.png", "res", 100, 88, "press highlight of a mode strip entry (shown at opacity 125)")
def modepress(w, h):
    return rect(3, 3, w - 6, h - 6, 18, "#ffffff", opacity=0.7, stroke="#ffffff", stroke_width=6)


def mode_tile(mode, bought):
    w, h, lip = 100, 88, 6
    colour = MODE_COLOURS[mode] if bought else "#c9c2ba"
    dot = "#ffffff" if bought else "#ebe6e0"
    body = lip_rect(2, 2, w - 4, h - 4, 18, colour, shade(colour, 0.8), lip)
    rows, cols = MODE_GRIDS[mode]
    step = min(64 / cols, 52 / rows)
    r = step * 0.36
    top = (h - lip) / 2 - step * (rows - 1) / 2
    left = w / 2 - step * (cols - 1) / 2
    for i in range(rows):
        for j in range(cols):
            x, y = left + j * step, top + i * step
            if mode == 8 and i == rows - 1 and j == cols - 1:
                body += circle(x, y, r - 1, "none", stroke=dot, stroke_width=2, opacity=0.8)
            else:
                body += circle(x, y, r, dot)
    if not bought:
        body += circle(w - 18, h - 20, 14, "#8d8780", stroke="#ffffff", stroke_width=2.5)
        body += icon("lock", w - 18, h - 21, 19, "#ffffff", "#8d8780")
    return body


for _mode in range(7, 13):
    picture(f"mode_{_mode}.png", "res", 100, 88,
            f"mode strip entry of mode {_mode}, bought (the mode record's \"sqaure_btn\")")(
        lambda w, h, m=_mode: mode_tile(m, True))
    picture(f"mode_{_mode}_dark.png", "res", 100, 88,
            f"mode strip entry of mode {_mode}, not bought (\"sqaure_btn_dark\")")(
        lambda w, h, m=_mode: mode_tile(m, False))


# ---------------------------------------------------------------- shop


def coin(cx, cy, r):
    """A front-facing gold coin with a square hole, like a Chinese cash coin."""
    s = r * 0.3
    return (circle(cx, cy + r * 0.12, r, GOLD_RIM) + circle(cx, cy, r, GOLD)
            + circle(cx, cy, r * 0.74, "none", stroke=GOLD_RIM, stroke_width=max(1.5, r * 0.09))
            + rect(cx - s, cy - s, 2 * s, 2 * s, s * 0.3, GOLD_RIM)
            + ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.22, r * 0.12, "#ffffff", opacity=0.75,
                      transform=f"rotate(-35 {cx - r * 0.4:g} {cy - r * 0.5:g})"))


def coin_stack(cx, bottom, r, count):
    """Coins lying flat, seen from the side, stacked upwards from bottom."""
    out = ""
    ry = r * 0.38
    gap = r * 0.3
    for i in range(count):
        y = bottom - ry - i * gap
        out += ellipse(cx, y + gap * 0.5, r, ry, GOLD_RIM) + rect(cx - r, y, 2 * r, gap * 0.5, 0, GOLD_RIM)
        out += ellipse(cx, y, r, ry, GOLD)
        out += ellipse(cx, y, r * 0.68, ry * 0.62, "none", stroke=GOLD_RIM, stroke_width=1.5)
    return out


def sparkle(cx, cy, size):
    return path(star_points(cx, cy, size, size * 0.25, 4), "#ffffff")


@picture("coins_1.png", "buy", 90, 90, "coin pack picture, smallest pack (shop row, \"money_btn\")")
def coins_1(w, h):
    return coin(45, 43, 32) + sparkle(74, 16, 9)


@picture("coins_2.png", "buy", 90, 90, "coin pack picture (shop row, \"money_btn\")")
def coins_2(w, h):
    return coin(33, 50, 25) + coin(56, 38, 27) + sparkle(78, 14, 8)


@picture("coins_3.png", "buy", 90, 90, "coin pack picture (shop row, \"money_btn\")")
def coins_3(w, h):
    return coin_stack(34, 80, 24, 4) + coin(60, 52, 24) + sparkle(78, 16, 8)


@picture("coins_4.png", "buy", 90, 90, "coin pack picture (shop row, \"money_btn\")")
def coins_4(w, h):
    return coin_stack(30, 82, 22, 6) + coin_stack(62, 84, 22, 4) + sparkle(80, 18, 8)


@picture("coins_5.png", "buy", 90, 90, "coin pack picture (shop row, \"money_btn\")")
def coins_5(w, h):
    return (coin_stack(24, 80, 19, 5) + coin_stack(66, 80, 19, 6) + coin_stack(45, 86, 19, 8)
            + sparkle(12, 16, 7) + sparkle(80, 14, 9))


@picture("coins_6.png", "buy", 90, 90, "coin pack picture, biggest pack (shop row, \"money_btn\")")
def coins_6(w, h):
    sack = path("M22 80 Q8 80 12 60 Q18 38 34 32 L28 18 Q45 24 62 18 L56 32 Q72 38 78 60 Q82 80 68 80 Z",
                "#e0a25c", stroke="#b97a3c", stroke_width=3, stroke_linejoin="round")
    tie = stroke_path("M32 32 Q45 37 58 32", "#b97a3c", 4)
    return (sack + tie + coin(45, 58, 14) + coin_stack(14, 88, 11, 3) + coin_stack(76, 88, 11, 4)
            + sparkle(78, 16, 9) + sparkle(14, 22, 6))


@picture("buy_bg@2x.png", "buy", 560, 780, "shop panel (its table of pack rows covers most of it)")
def buy_bg(w, h):
    body = panel(w, h, CREAM, "#ffd98f", "#eccb8c", radius=44, lip=10, border_width=8)
    body += rect(8, 8, w - 16, 72, 36, "#ffd98f")
    body += coin(w / 2, 42, 22) + coin(w / 2 - 50, 46, 14) + coin(w / 2 + 50, 46, 14)
    return body


def shop_row(w, h, colour, with_price):
    lip = 8
    body = lip_rect(1, 1, w - 2, h - 2, 28, colour, shade(colour, 0.8), lip)
    body += rect(14, 8, w - 28, 8, 4, "#ffffff", opacity=0.25)
    if with_price:
        # A darker tag behind the price, centred 60 from the right edge where the price label goes.
        body += rect(w - 116, 16, 112, h - lip - 32, 22, shade(colour, 0.82))
    return body


@picture("buy_cell_bg@2x.png", "buy", 520, 108, "shop row of a coin pack (white texts); also its press highlight")
def buy_cell_bg(w, h):
    return shop_row(w, h, "#f5a341", True)


@picture("buy_cell_bg_free@2x.png", "buy", 520, 108, "shop row of a free offer (white texts)")
def buy_cell_bg_free(w, h):
    return shop_row(w, h, "#8cc43c", False)


# ---------------------------------------------------------------- output


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    table = ["name\tfolder\twidth\theight\tuse"]
    names = set()
    for name, folder, w, h, use, draw in PICTURES:
        if name in names:
            sys.exit(f"duplicate picture {name}")
        names.add(name)
        with open(os.path.join(SVG_DIR, name[: -len(".png")] + ".svg"), "w", encoding="utf-8") as out:
            out.write(svg(w, h, draw(w, h)))
        table.append(f"{name}\t{folder}\t{w}\t{h}\t{use}")
    with open(os.path.join(SVG_DIR, "pictures.tsv"), "w", encoding="utf-8") as out:
        out.write("\n".join(table) + "\n")
    print(f"wrote {len(PICTURES)} SVG sources to {SVG_DIR}")


if __name__ == "__main__":
    main()
