"""Stage backdrops and the seamless parallax tiles (far, middle, ground)."""

import math
import random

from . import palette as P
from .svg import Svg, circle, ellipse, path, poly, rect, smooth_closed

BACK_W, BACK_H = 960, 640
BAND_W = 1710          # far and middle tiles
GROUND_W = 960
GROUND_H = 150
SURFACE = 108          # the walking surface, px above the ground tile's bottom edge


class Wrapped:
    """Draws every element at x, x - W and x + W so the tile's left and right edges meet."""

    def __init__(self, s, width):
        self.s, self.width = s, width

    def __enter__(self):
        self.s.raw("<g>")
        self._start = len(self.s.body)
        return self.s

    def __exit__(self, *exc):
        inner = self.s.body[self._start:]
        del self.s.body[self._start:]
        for dx in (-self.width, 0, self.width):
            self.s.raw(f'<g transform="translate({dx} 0)">' + "".join(inner) + "</g>")
        self.s.raw("</g>")


def _ridge(rnd, width, base, amp, steps, rough=0.5):
    """A closed silhouette whose skyline repeats exactly over `width`."""
    n = steps
    phases = [rnd.random() * 2 * math.pi for _ in range(3)]
    pts = []
    for i in range(n + 1):
        x = width * i / n
        t = 2 * math.pi * i / n
        y = base - amp * (0.55 + 0.25 * math.sin(t * 2 + phases[0]) + 0.15 * math.sin(t * 5 + phases[1])
                          + rough * 0.1 * math.sin(t * 11 + phases[2]))
        pts.append((x, y))
    return pts


def _ridge_band(s, rnd, width, base, amp, steps, bottom, fill, shade=None, off=(0, 8)):
    """A filled hill silhouette that repeats over `width`; shaded along its crest if asked."""
    d = _closed_band(_ridge(rnd, width, base, amp, steps), bottom)
    if shade:
        s.shape(path(d), fill, shade, off=off)
    else:
        s.el(("path", {"d": d}), fill=fill)


def _closed_band(pts, bottom):
    d = f"M{pts[0][0]:.1f},{bottom}"
    for x, y in pts:
        d += f" L{x:.1f},{y:.1f}"
    return d + f" L{pts[-1][0]:.1f},{bottom} Z"


def _stars(s, rnd, w, h, n, color=P.WHITE):
    for _ in range(n):
        x, y = rnd.random() * w, rnd.random() * h
        r = 0.8 + rnd.random() * 1.6
        s.el(circle(x, y, r), fill=color, opacity=0.4 + 0.5 * rnd.random())


def _soft_cloud(s, x, y, w, color, op):
    for dx, dy, rx, ry in ((0, 0, w * 0.5, w * 0.12), (-w * 0.2, -w * 0.06, w * 0.25, w * 0.1),
                           (w * 0.15, -w * 0.08, w * 0.22, w * 0.1)):
        s.el(ellipse(x + dx, y + dy, rx, ry), fill=color, opacity=op)


# Vivo: grassland city at dusk ---------------------------------------------------------------
def vivo_backdrop():
    s = Svg(BACK_W, BACK_H)
    rnd = random.Random(11)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.linear([(0, "#241f6b"), (0.35, "#6a48b8"),
                                                     (0.62, "#e0709a"), (0.8, "#ffab6b"),
                                                     (1, "#ffd98a")]))
    _stars(s, rnd, BACK_W, 200, 70)
    glow = s.radial([(0, ("#fff3b0", 0.95)), (0.35, ("#ffc06b", 0.6)), (1, ("#ff8a5a", 0))])
    s.el(circle(640, 430, 260), fill=glow)
    s.shape(circle(640, 430, 88), "#fff0a0", "#ffc060", off=(-6, -6), line=0)
    for y, w, x in ((260, 360, 200), (330, 280, 820), (200, 240, 520), (380, 420, 380)):
        _soft_cloud(s, x, y, w, "#ffd0e8", 0.45)
    return s


def vivo_far():
    s = Svg(BAND_W, 300)
    rnd = random.Random(21)
    with Wrapped(s, BAND_W):
        _ridge_band(s, rnd, BAND_W, 250, 120, 60, 300, "#8f74cc")
        # Distant city towers.
        x = 10
        while x < BAND_W - 40:
            w = 30 + rnd.random() * 40
            h = 60 + rnd.random() * 140
            s.el(rect(x, 300 - h - 40, w, h + 40, 3), fill="#7660b8")
            if rnd.random() < 0.5:
                s.el(rect(x + w / 2 - 2, 300 - h - 60, 4, 22), fill="#7660b8")
            for wy in range(int(300 - h - 30), 280, 16):
                for wx in range(int(x + 6), int(x + w - 6), 10):
                    if rnd.random() < 0.25:
                        s.el(rect(wx, wy, 4, 6), fill="#ffd98a", opacity=0.8)
            x += w + 10 + rnd.random() * 60
        _ridge_band(s, rnd, BAND_W, 290, 60, 40, 300, "#a288d8")
    return s


def vivo_middle():
    s = Svg(BAND_W, 320)
    rnd = random.Random(31)
    with Wrapped(s, BAND_W):
        _ridge_band(s, rnd, BAND_W, 250, 90, 36, 320, "#4f9a62", "#3b7a52")
        for _ in range(16):
            x = rnd.random() * BAND_W
            y = 250 - 30 * rnd.random()
            r = 22 + rnd.random() * 20
            s.limb([(x, y + 40), (x, y - r * 0.4)], 8, "#6b4a3a")
            s.shape(circle(x, y - r, r), "#5fb86a", "#3f8a55", off=(-6, -6))
            s.shape(circle(x - r * 0.6, y - r * 0.5, r * 0.6), "#5fb86a", "#3f8a55", off=(-4, -4))
        for _ in range(7):
            x = rnd.random() * BAND_W
            _house(s, rnd, x, 262)
        for i in range(10):
            x = BAND_W * i / 10 + 50
            s.limb([(x, 300), (x, 196)], 5, "#3a3658")
            s.limb([(x, 198), (x + 16, 192)], 4, "#3a3658")
            s.el(circle(x + 18, 196, 10), fill="#ffe9a0", opacity=0.5)
            s.shape(circle(x + 18, 196, 5), "#ffe9a0", line=2.5)
    return s


def _house(s, rnd, x, ground):
    w = 60 + rnd.random() * 30
    h = 46 + rnd.random() * 26
    wall = rnd.choice(("#f0c8a0", "#e8b0c0", "#c8d0f0"))
    roof = rnd.choice((P.RED, "#7a5cc8", "#3d63dd"))
    s.shape(rect(x - w / 2, ground - h, w, h + 30, 3), wall, "#c09080", off=(-5, 0))
    s.shape(poly([(x - w / 2 - 8, ground - h + 2), (x, ground - h - 30), (x + w / 2 + 8, ground - h + 2)]),
            roof, P.RED_D if roof == P.RED else "#4a3487", off=(-4, -4))
    for dx in (-w / 4, w / 4):
        s.shape(rect(x + dx - 7, ground - h + 14, 14, 14, 2), "#ffe08a", line=2.5)


def road_ground():
    """bg4-bottom2.png: stone road with a teal light strip; the top edge is the running line."""
    s = Svg(GROUND_W, GROUND_H)
    rnd = random.Random(41)
    top = GROUND_H - SURFACE
    with Wrapped(s, GROUND_W):
        s.el(rect(-2, top + 18, GROUND_W + 4, GROUND_H), fill=s.linear([(0, "#7a5240"), (1, "#3e2a2a")]))
        for _ in range(40):
            x, y = rnd.random() * GROUND_W, top + 30 + rnd.random() * 110
            r = 4 + rnd.random() * 9
            s.shape(ellipse(x, y, r * 1.4, r), "#9a7058", "#6b4a3a", off=(-2, -2), line=2)
        for i in range(12):
            x = GROUND_W * i / 12
            s.shape(rect(x, top, GROUND_W / 12, 20, 4), "#b8aec8", "#857aa0", off=(-3, -4))
        s.el(rect(-2, top + 20, GROUND_W + 4, 5), fill=P.TEAL)
        s.el(rect(-2, top + 21, GROUND_W + 4, 2), fill=P.TEAL_L)
        for i in range(24):
            x = GROUND_W * i / 24 + 8
            s.limb([(x, top + 2), (x - 4, top - 10)], 3, P.GRASS)
            s.limb([(x + 5, top + 2), (x + 8, top - 7)], 3, P.GRASS_D)
    return s


# Videvo: neon desert --------------------------------------------------------------------------
def videvo_backdrop():
    s = Svg(BACK_W, BACK_H)
    rnd = random.Random(12)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.linear([(0, "#120b38"), (0.45, "#4a1a78"),
                                                     (0.75, "#c43a9a"), (1, "#ff8a6a")]))
    _stars(s, rnd, BACK_W, 320, 120)
    cx, cy, r = 480, 360, 150
    s.el(circle(cx, cy, r * 1.7), fill=s.radial([(0, ("#ff6ad5", 0.55)), (1, ("#ff6ad5", 0))]))
    sun = s.linear([(0, "#fff27a"), (0.5, "#ff9a4a"), (1, "#ff3ea5")])
    cid = s.uid("c")
    bands = "".join(f'<rect x="0" y="{cy + k * 22 - 6}" width="{BACK_W}" height="{4 + k * 2.5}"/>'
                    for k in range(0, 8))
    s.defs.append(f'<mask id="{cid}"><rect width="{BACK_W}" height="{BACK_H}" fill="white"/>'
                  f'<g fill="black">{bands}</g></mask>')
    s.raw(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{sun}" mask="url(#{cid})"/>')
    for y in (180, 240):
        _soft_cloud(s, 200 if y == 180 else 780, y, 300, "#ff8ad8", 0.25)
    # Neon grid floor at the horizon.
    s.el(rect(0, 470, BACK_W, 170), fill="#1a0b3a")
    for i in range(-12, 13):
        s.line([(480 + i * 12, 470), (480 + i * 90, 640)], 2, P.NEON_P, opacity=0.6)
    y = 470
    k = 6
    while y < 640:
        s.line([(0, y), (BACK_W, y)], 2, P.NEON_P, opacity=0.6)
        y += k
        k *= 1.35
    s.line([(0, 470), (BACK_W, 470)], 3, P.NEON_C)
    return s


def neon_far():
    """videvo-bg-3.png: mesas and alien antenna spires with neon rims (also the Vedu far band)."""
    s = Svg(BAND_W, 300)
    rnd = random.Random(22)
    with Wrapped(s, BAND_W):
        x = 0
        while x < BAND_W:
            w = 120 + rnd.random() * 180
            h = 90 + rnd.random() * 130
            top = 300 - h
            d = (f"M{x:.1f},300 L{x + w * 0.12:.1f},{top + 12:.1f} Q{x + w * 0.15:.1f},{top:.1f} "
                 f"{x + w * 0.3:.1f},{top:.1f} L{x + w * 0.7:.1f},{top:.1f} Q{x + w * 0.85:.1f},{top:.1f} "
                 f"{x + w * 0.88:.1f},{top + 12:.1f} L{x + w:.1f},300 Z")
            s.el(("path", {"d": d}), fill="#3a1f6e")
            s.el(("path", {"d": d}), fill="none", stroke=P.NEON_C, stroke_width=2.5, opacity=0.8)
            if rnd.random() < 0.6:
                tx = x + w * (0.3 + 0.4 * rnd.random())
                s.line([(tx, top), (tx, top - 50 - 40 * rnd.random())], 4, "#3a1f6e")
                s.el(circle(tx, top - 60, 4), fill=P.NEON_P)
            else:
                # A glowing dome on the plateau.
                dx = x + w / 2
                s.el(path(f"M{dx - 34:.1f},{top:.1f} A34,30 0 0,1 {dx + 34:.1f},{top:.1f} Z"), fill="#5a3296")
                s.el(path(f"M{dx - 34:.1f},{top:.1f} A34,30 0 0,1 {dx + 34:.1f},{top:.1f}"), fill="none",
                     stroke=P.NEON_C, stroke_width=2.5, opacity=0.8)
                for k in (-14, 0, 14):
                    s.el(rect(dx + k - 3, top - 14, 6, 6, 1), fill=P.NEON_C, opacity=0.7)
            x += w * 0.7 + rnd.random() * 80
        _ridge_band(s, rnd, BAND_W, 292, 40, 30, 300, "#4e2a86")
    return s


def videvo_middle():
    s = Svg(BAND_W, 320)
    rnd = random.Random(32)
    with Wrapped(s, BAND_W):
        _ridge_band(s, rnd, BAND_W, 270, 110, 30, 320, P.SAND, P.SAND_D, off=(0, 10))
        for _ in range(8):
            x = rnd.random() * BAND_W
            _crystal_cactus(s, rnd, x, 262)
        for i in range(5):
            x = BAND_W * i / 5 + 120
            s.limb([(x, 300), (x, 150)], 8, "#3a2458")
            s.shape(rect(x - 36, 120, 72, 40, 8), "#2a1448", line=3)
            s.el(rect(x - 30, 126, 60, 28, 6), fill="none", stroke=P.NEON_P if i % 2 else P.NEON_C,
                 stroke_width=3)
            s.el(circle(x, 140, 6), fill=P.NEON_C if i % 2 else P.NEON_P)
    return s


def _crystal_cactus(s, rnd, x, ground):
    h = 50 + rnd.random() * 60
    col = rnd.choice((P.NEON_C, P.NEON_P, "#8aff6a"))
    s.shape(poly([(x - 10, ground + 20), (x - 8, ground - h), (x, ground - h - 16), (x + 8, ground - h),
                  (x + 10, ground + 20)]), col, "#5a2a8a", off=(-3, -3))
    for side in (-1, 1):
        y = ground - h * (0.4 + 0.3 * rnd.random())
        s.shape(poly([(x, y), (x + side * 24, y - 8), (x + side * 28, y - 30), (x + side * 20, y - 30),
                      (x + side * 14, y - 4)]), col, "#5a2a8a", off=(-2, -2))


# Vedu: alien cell, bio-lab -----------------------------------------------------------------
def cell_backdrop():
    s = Svg(BACK_W, BACK_H)
    rnd = random.Random(13)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.linear([(0, "#0b2a2e"), (0.6, "#12484a"),
                                                     (1, "#1e6a58")]))
    # Hexagon wall panels.
    r = 36
    for row in range(12):
        for col in range(18):
            cx = col * r * 1.75 + (row % 2) * r * 0.875
            cy = row * r * 1.5
            pts = [(cx + r * 0.95 * math.cos(math.pi / 3 * k + math.pi / 6),
                    cy + r * 0.95 * math.sin(math.pi / 3 * k + math.pi / 6)) for k in range(6)]
            s.el(poly(pts), fill="#1d5a5a" if (row + col) % 3 else "#17484c", stroke="#0a2426",
                 stroke_width=3)
            if rnd.random() < 0.06:
                s.el(poly(pts), fill=P.BIO, opacity=0.35)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.radial([(0, ("#7affc0", 0.25)), (1, ("#000000", 0.45))],
                                                   cx=0.5, cy=0.45, r=0.75))
    for x in (120, 480, 840):
        s.el(path(f"M{x - 40},0 L{x + 40},0 L{x + 160},640 L{x - 160},640 Z"), fill="#c9ffe0",
             opacity=0.06)
        s.shape(rect(x - 50, 0, 100, 18, 6), P.GUN, line=3)
        s.el(rect(x - 40, 16, 80, 6, 3), fill=P.BIO_L)
    for _ in range(40):
        x, y, rr = rnd.random() * BACK_W, rnd.random() * BACK_H, 3 + rnd.random() * 10
        s.el(circle(x, y, rr), fill="none", stroke=P.BIO_L, stroke_width=2, opacity=0.35)
    return s


def cell_middle():
    s = Svg(BAND_W, 340)
    rnd = random.Random(33)
    with Wrapped(s, BAND_W):
        s.limb([(0, 120), (BAND_W, 120)], 14, P.GUN)
        s.limb([(0, 150), (BAND_W, 150)], 8, P.STEEL_D)
        for i in range(6):
            x = BAND_W * i / 6 + 80
            _tank(s, rnd, x)
        for _ in range(10):
            x = rnd.random() * BAND_W
            _alien_plant(s, rnd, x, 300)
    return s


def _tank(s, rnd, x):
    s.shape(rect(x - 52, 300, 104, 40, 8), P.GUN, P.GUN_D, off=(-3, -4))
    s.shape(rect(x - 50, 40, 100, 30, 8), P.GUN, P.GUN_D, off=(-3, -4))
    liquid = s.linear([(0, ("#9affc8", 0.7)), (1, ("#2c9f76", 0.85))])
    s.el(rect(x - 42, 70, 84, 230), fill=liquid)
    s.el(circle(x, 180, 30), fill=P.FLESH, opacity=0.7)
    s.el(circle(x - 6, 174, 12), fill="#f6f0ff", opacity=0.9)
    s.el(circle(x - 9, 174, 5), fill=P.OUTLINE)
    for _ in range(6):
        s.el(circle(x - 30 + rnd.random() * 60, 80 + rnd.random() * 210, 2 + rnd.random() * 4),
             fill=P.WHITE, opacity=0.6)
    s.el(rect(x - 42, 70, 84, 230), fill="none", stroke=P.OUTLINE, stroke_width=3)
    s.el(rect(x - 34, 76, 10, 218, 5), fill=P.WHITE, opacity=0.35)


def _alien_plant(s, rnd, x, ground):
    h = 40 + rnd.random() * 50
    s.limb([(x, ground + 30), (x + 6, ground - h * 0.5), (x - 4, ground - h)], 6, P.BIO_D)
    s.shape(circle(x - 4, ground - h - 8, 10 + rnd.random() * 6), P.FLESH, P.FLESH_D, off=(-3, -3))
    s.el(circle(x - 6, ground - h - 10, 4), fill="#ffd0f0")


def lab_ground():
    """cell-bottom2.png: lab floor grating with green slime."""
    s = Svg(GROUND_W, GROUND_H)
    rnd = random.Random(43)
    top = GROUND_H - SURFACE
    with Wrapped(s, GROUND_W):
        s.el(rect(-2, top + 16, GROUND_W + 4, GROUND_H), fill=s.linear([(0, "#2a3a4a"), (1, "#111a24")]))
        for i in range(8):
            x = GROUND_W * i / 8
            s.shape(rect(x + 2, top, GROUND_W / 8 - 4, 20, 4), P.STEEL, P.STEEL_D, off=(-3, -4))
            for k in range(5):
                s.line([(x + 16 + k * 20, top + 5), (x + 16 + k * 20, top + 15)], 3, P.STEEL_D)
        s.limb([(-10, top + 60), (GROUND_W + 10, top + 60)], 16, P.GUN)
        s.limb([(-10, top + 92), (GROUND_W + 10, top + 92)], 10, "#3a6a5a")
        for i in range(6):
            x = GROUND_W * i / 6 + 40
            s.shape(rect(x - 10, top + 48, 20, 24, 4), P.GUN_D, line=2.5)
        for _ in range(7):
            x = rnd.random() * GROUND_W
            w = 40 + rnd.random() * 50
            s.shape(path(f"M{x - w / 2},{top + 1} Q{x},{top - 6} {x + w / 2},{top + 1} "
                         f"Q{x + w / 4},{top + 14} {x},{top + 18} Q{x - w / 4},{top + 14} {x - w / 2},{top + 1} Z"),
                    P.BIO, P.BIO_D, off=(-2, -3), line=2.5)
        s.el(rect(-2, top + 20, GROUND_W + 4, 4), fill=P.BIO)
    return s


# Menus -----------------------------------------------------------------------------------------
def home_backdrop():
    s = vivo_backdrop()
    rnd = random.Random(14)
    _ridge_band(s, rnd, BACK_W, 560, 130, 30, BACK_H, "#8f74cc")
    x = 380
    while x < 960:
        w = 34 + rnd.random() * 40
        h = 80 + rnd.random() * 160
        s.el(rect(x, 560 - h, w, h + 80, 3), fill="#6e58ac")
        for wy in range(int(570 - h), 560, 16):
            for wx in range(int(x + 6), int(x + w - 6), 10):
                if rnd.random() < 0.3:
                    s.el(rect(wx, wy, 4, 6), fill="#ffd98a", opacity=0.85)
        x += w + 14 + rnd.random() * 40
    s.shape(path("M-10,640 L-10,520 Q160,470 340,500 Q520,530 620,600 L640,640 Z"), "#4f9a62",
            "#3b7a52", off=(0, 8))
    s.shape(path("M400,640 Q600,560 980,570 L980,640 Z"), "#5fb86a", "#3f8a55", off=(0, 8))
    for i in range(9):
        a = math.radians(200 + i * 18)
        s.el(path(f"M640,430 L{640 + 900 * math.cos(a):.0f},{430 + 900 * math.sin(a):.0f} "
                  f"L{640 + 900 * math.cos(a + 0.08):.0f},{430 + 900 * math.sin(a + 0.08):.0f} Z"),
             fill="#fff4c0", opacity=0.08)
    return s


def stage_select_backdrop():
    s = Svg(BACK_W, BACK_H)
    rnd = random.Random(15)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.linear([(0, "#1b1650"), (0.6, "#4a2f98"), (1, "#7a4fc8")]))
    _stars(s, rnd, BACK_W, 400, 90)
    s.el(circle(480, 300, 420), fill=s.radial([(0, ("#8ff7ea", 0.3)), (1, ("#8ff7ea", 0))]))
    for i in range(-14, 15):
        s.line([(480 + i * 20, 420), (480 + i * 120, 640)], 2, P.TEAL, opacity=0.45)
    y, k = 420, 8
    while y < 640:
        s.line([(0, y), (BACK_W, y)], 2, P.TEAL, opacity=0.45)
        y += k
        k *= 1.3
    for _ in range(24):
        x, y = rnd.random() * BACK_W, rnd.random() * 400
        s.el(rect(x, y, 3, 12 + rnd.random() * 20), fill=P.TEAL_L, opacity=0.3)
    return s


def card_table_backdrop():
    s = Svg(BACK_W, BACK_H)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.linear([(0, "#1a1238"), (1, "#3a1f5e")]))
    for x in (200, 480, 760):
        s.el(path(f"M{x - 30},0 L{x + 30},0 L{x + 150},640 L{x - 150},640 Z"), fill="#fff0c0",
             opacity=0.07)
    s.shape(ellipse(480, 520, 560, 280), "#1f8a6a", "#146048", off=(0, -14))
    s.el(ellipse(480, 520, 520, 250), fill="none", stroke=P.GOLD, stroke_width=4, opacity=0.7)
    s.el(ellipse(480, 520, 500, 238), fill="none", stroke=P.WHITE, stroke_width=1.5, opacity=0.25)
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = 480 + 440 * math.cos(a), 520 + 210 * math.sin(a)
        if y < 640:
            s.el(circle(x, y, 5), fill=P.GOLD, opacity=0.6)
    return s


def damage_flash():
    """brocken.png: a cracked-glass red vignette, clear in the middle."""
    s = Svg(BACK_W, BACK_H)
    rnd = random.Random(51)
    s.el(rect(0, 0, BACK_W, BACK_H), fill=s.radial([(0, ("#ff2030", 0)), (0.55, ("#ff2030", 0.05)),
                                                     (0.85, ("#d01028", 0.45)), (1, ("#900018", 0.75))],
                                                    r=0.62))
    for cx, cy in ((40, 40), (930, 610), (900, 50)):
        for _ in range(9):
            a = rnd.random() * 2 * math.pi
            pts = [(cx, cy)]
            x, y = cx, cy
            for _ in range(4):
                a += (rnd.random() - 0.5) * 0.6
                step = 30 + rnd.random() * 50
                x, y = x + step * math.cos(a), y + step * math.sin(a)
                pts.append((x, y))
            s.line(pts, 4, "#ffffff", opacity=0.5)
            s.line(pts, 1.5, "#ffe0e0", opacity=0.9)
        for r in (30, 60):
            s.el(circle(cx, cy, r), fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35)
    return s
