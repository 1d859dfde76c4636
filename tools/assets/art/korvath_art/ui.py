"""Buttons, icons, banners, cards and the HUD parts (transparent PNGs)."""

import math
from contextlib import contextmanager

from . import palette as P
from .svg import Svg, circle, ellipse, path, poly, rect

# Button colour sets: (light, base, dark)
ORANGE = ("#ffc25a", "#ff8a2a", "#c8501e")
TEAL = ("#8ff7ea", "#22c7b8", "#0f7f80")
VIOLET = ("#c7a6ff", "#8a5cf0", "#4d2fa8")
RED = ("#ff9a8a", "#f0463e", "#a01f30")
GREEN = ("#c6ff8a", "#5fd04a", "#2a8a3a")
GOLD = ("#fff0a0", "#ffc83d", "#d0801c")
STEEL = ("#e6ebf5", "#a7b3c9", "#5f6b84")
GREY = ("#d2d2da", "#9a9aa8", "#5e5e6c")


def _darker(hex_color, k=0.75):
    r, g, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def look(colors, state):
    if state == "dis":
        return GREY
    if state == "sel":
        l, b, d = colors
        return (b, _darker(b, 0.85), _darker(d))
    return colors


@contextmanager
def raised(s, w, h, radius, colors, state, sink):
    """A rounded slab on its dark base that sinks `sink` px while pressed: what is drawn in the
    block moves with its face; yields how far it sank."""
    l, b, d = look(colors, state)
    drop = sink if state == "sel" else 0
    s.shape(rect(4, 10, w - 8, h - 14, radius), d)
    with s.group(transform=f"translate(0 {drop})"):
        s.shape(rect(4, 4, w - 8, h - 14 - drop, radius), s.linear([(0, l), (1, b)]))
        yield drop


def pill(w, h, label, colors, state="", size=None, icon=None):
    """A chunky rounded button with a lip, a gloss and a bold outlined word."""
    s = Svg(w, h)
    l, b, d = look(colors, state)
    drop = 4 if state == "sel" else 0
    lip = 7
    r = (h - lip - 6) / 2
    s.shape(rect(3, 3 + lip, w - 6, h - lip - 6, r), d)            # the lip under the face
    with s.group(transform=f"translate(0 {drop})"):
        face_h = h - lip - 6 - drop
        grad = s.linear([(0, l), (0.55, b), (1, b)])
        s.shape(rect(3, 3, w - 6, face_h, min(r, face_h / 2)), grad)
        s.el(rect(12, 8, w - 24, face_h * 0.32, face_h * 0.16), fill=P.WHITE, opacity=0.35)
        fs = size or face_h * 0.5
        tx = w / 2
        if icon:
            icon(s, h * 0.42, 3 + face_h / 2)
            tx = w / 2 + h * 0.2
        s.text(tx, 3 + face_h / 2 + fs * 0.36, label, fs, P.WHITE, line=fs * 0.13)
    return s


def round_button(d, colors, icon, state="", ring=True, glass=1.0):
    """A round button; `glass` below 1 lets the play field show through its face."""
    s = Svg(d, d)
    l, b, dk = look(colors, state)
    c = d / 2
    drop = 3 if state == "sel" else 0
    s.el(circle(c, c + 3, c - 5), fill=dk, opacity=glass, stroke=P.OUTLINE, stroke_width=3)
    with s.group(transform=f"translate(0 {drop})"):
        grad = s.radial([(0, (l, glass)), (0.7, (b, glass)), (1, (dk, glass))], cx=0.4, cy=0.35,
                        r=0.7)
        s.shape(circle(c, c - 1, c - 6), grad)
        if ring:
            s.el(circle(c, c - 1, c - 14), fill="none", stroke=P.WHITE, stroke_width=3, opacity=0.35)
        s.gloss(c - c * 0.25, c - c * 0.5, c * 0.38, c * 0.16, 0.4, -20)
        with s.group(opacity=0.6 + 0.4 * glass):
            icon(s, c, c - 1, state)
    return s


def jump_ring(state=""):
    """button-jump: it sits right over the running hero, so it is a ring he shows through, with
    the up chevrons above his head."""
    d = 150
    s = Svg(d, d)
    l, b, dk = TEAL if state != "sel" else (TEAL[0], TEAL[0], TEAL[1])
    c = d / 2
    s.el(circle(c, c, c - 10), fill=b, opacity=0.12 if state != "sel" else 0.3)
    s.el(circle(c, c, c - 10), fill="none", stroke=P.OUTLINE, stroke_width=16)
    s.el(circle(c, c, c - 10), fill="none", stroke=b, stroke_width=9)
    s.el(circle(c, c, c - 12), fill="none", stroke=l, stroke_width=2.5, opacity=0.8)
    for k, y in enumerate((15, 27)):
        pts = [(c - 15, y + 10), (c, y), (c + 15, y + 10)]
        s.line(pts, 11, P.OUTLINE)
        s.line(pts, 6, P.WHITE if k == 0 else l)
    return s


# Icons drawn at a centre -----------------------------------------------------------------------
def icon_play(s, cx, cy, state=""):
    r = 16
    s.shape(poly([(cx - r * 0.7, cy - r), (cx + r, cy), (cx - r * 0.7, cy + r)]), P.WHITE, line=3)


def icon_attack(s, cx, cy, state=""):
    s.limb([(cx - 30, cy + 22), (cx + 14, cy - 10)], 7, P.STAFF, P.STAFF_D)
    pts = []
    for i in range(16):
        a = math.pi * i / 8
        r = 22 if i % 2 == 0 else 10
        pts.append((cx + 18 + r * math.cos(a), cy - 14 + r * math.sin(a)))
    s.shape(poly(pts), P.FIRE_Y, line=3)
    s.el(circle(cx + 18, cy - 14, 6), fill=P.WHITE)


def icon_skill(s, cx, cy, state=""):
    col = P.WHITE if state != "dis" else "#e0e0e6"
    s.raw(f'<path d="M{cx - 26},{cy + 8} A28,28 0 1,1 {cx + 20},{cy + 20}" fill="none" '
          f'stroke="{P.OUTLINE}" stroke-width="11" stroke-linecap="round"/>')
    s.raw(f'<path d="M{cx - 26},{cy + 8} A28,28 0 1,1 {cx + 20},{cy + 20}" fill="none" '
          f'stroke="{col}" stroke-width="5" stroke-linecap="round"/>')
    s.limb([(cx - 18, cy + 18), (cx + 18, cy - 18)], 6, P.STAFF, P.STAFF_D)
    s.shape(circle(cx + 18, cy - 18, 6), P.TEAL, line=2.5)
    s.shape(circle(cx - 18, cy + 18, 5), P.TEAL, line=2.5)


def icon_pause(s, cx, cy, state=""):
    for dx in (-8, 8):
        s.shape(rect(cx + dx - 5, cy - 13, 10, 26, 3), P.WHITE, line=2.5)


def icon_speaker(s, cx, cy, muted):
    s.shape(poly([(cx - 14, cy - 6), (cx - 6, cy - 6), (cx + 4, cy - 14), (cx + 4, cy + 14),
                  (cx - 6, cy + 6), (cx - 14, cy + 6)]), P.WHITE, line=2.5)
    if muted:
        _slash(s, cx, cy)
    else:
        for r in (8, 14):
            s.raw(f'<path d="M{cx + 6},{cy - r * 0.8} Q{cx + 6 + r},{cy} {cx + 6},{cy + r * 0.8}" '
                  f'fill="none" stroke="{P.WHITE}" stroke-width="3" stroke-linecap="round"/>')


def icon_note(s, cx, cy, muted):
    s.line([(cx - 4, cy + 10), (cx - 4, cy - 14), (cx + 12, cy - 18), (cx + 12, cy + 6)], 4,
           P.OUTLINE)
    s.line([(cx - 4, cy + 10), (cx - 4, cy - 14), (cx + 12, cy - 18), (cx + 12, cy + 6)], 2,
           P.WHITE)
    s.shape(ellipse(cx - 9, cy + 11, 6, 4.5), P.WHITE, line=2.5)
    s.shape(ellipse(cx + 7, cy + 7, 6, 4.5), P.WHITE, line=2.5)
    if muted:
        _slash(s, cx, cy)


def icon_ratio(s, cx, cy, muted):
    """The keep-proportions switch: a wide screen with its 3:2 picture in the middle and the
    bands beside it."""
    frame = rect(cx - 17, cy - 11, 34, 22, 3)
    s.el(frame, fill="none", stroke=P.OUTLINE, stroke_width=6, stroke_linejoin="round")
    s.el(frame, fill="none", stroke=P.WHITE, stroke_width=2.5, stroke_linejoin="round")
    for x in (cx - 14.5, cx + 11):
        s.el(rect(x, cy - 7.5, 3.5, 15, 1), fill=P.WHITE, opacity=0.45)
    s.shape(rect(cx - 9.5, cy - 7, 19, 14, 1.5), P.WHITE, line=2)
    if muted:
        _slash(s, cx, cy)


def _slash(s, cx, cy):
    s.line([(cx - 16, cy - 16), (cx + 16, cy + 16)], 8, P.OUTLINE)
    s.line([(cx - 16, cy - 16), (cx + 16, cy + 16)], 4, RED[1])


def coin_icon(s, cx, cy, r):
    s.shape(circle(cx, cy + 1.5, r), P.GOLD_D)
    s.shape(circle(cx, cy, r), P.GOLD, P.GOLD_D, off=(-2, -2))
    s.el(circle(cx, cy, r * 0.62), fill="none", stroke=P.GOLD_D, stroke_width=2)
    star(s, cx, cy, r * 0.45, P.GOLD_L, P.GOLD)
    s.gloss(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.15, 0.7, -30)


def heart(s, cx, cy, r, fill=RED[1], shade=RED[2]):
    d = (f"M{cx},{cy + r * 0.95} C{cx - r * 1.5},{cy - r * 0.05} {cx - r * 0.9},{cy - r * 1.25} "
         f"{cx},{cy - r * 0.45} C{cx + r * 0.9},{cy - r * 1.25} {cx + r * 1.5},{cy - r * 0.05} "
         f"{cx},{cy + r * 0.95} Z")
    s.shape(path(d), fill, shade, off=(-3, -3))
    s.gloss(cx - r * 0.45, cy - r * 0.45, r * 0.25, r * 0.14, 0.7, -35)


def star(s, cx, cy, r, fill=P.GOLD, shade=P.GOLD_D):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.shape(poly(pts), fill, shade, off=(-2, -2))


# Pictures ------------------------------------------------------------------------------------
def life_icon():
    s = Svg(56, 56)
    heart(s, 28, 29, 20)
    return s


def flag_icon():
    s = Svg(48, 48)
    s.limb([(12, 44), (12, 6)], 4, P.STEEL_L)
    s.shape(path("M14,6 Q26,2 30,8 Q36,14 44,10 L44,28 Q36,32 30,26 Q24,20 14,24 Z"), TEAL[1],
            TEAL[2], off=(-2, -2))
    return s


def score_icon():
    s = Svg(48, 48)
    star(s, 24, 25, 21)
    return s


def coin_picture():
    s = Svg(48, 48)
    coin_icon(s, 24, 23, 19)
    return s


def coin_pile():
    """coin-all.png: a heap of coins for the result panel."""
    s = Svg(160, 120)
    spots = [(30, 100), (56, 104), (84, 104), (112, 102), (136, 98), (44, 84), (72, 86), (100, 86),
             (124, 82), (58, 66), (88, 68), (112, 64), (76, 48), (100, 46), (88, 28)]
    for x, y in spots:
        s.shape(ellipse(x, y + 3, 17, 8), P.GOLD_D)
        s.shape(ellipse(x, y, 17, 8), P.GOLD, P.GOLD_D, off=(-2, -2))
        s.el(ellipse(x, y, 10, 4.5), fill="none", stroke=P.GOLD_D, stroke_width=1.5)
    coin_icon(s, 128, 46, 18)
    for x, y in ((40, 40), (140, 20), (20, 70)):
        star(s, x, y, 6, P.WHITE, P.GOLD_L)
    return s


def magnet():
    """namcham.png: a red horseshoe magnet with a field glow."""
    s = Svg(60, 60)
    s.el(circle(30, 30, 27), fill=P.TEAL_L, opacity=0.35)
    d = "M12,12 L12,32 A18,18 0 0,0 48,32 L48,12 L37,12 L37,32 A7,7 0 0,1 23,32 L23,12 Z"
    s.shape(path(d), RED[1], RED[2], off=(-3, -3))
    for x in (12, 37):
        s.shape(rect(x, 6, 11, 10, 1), P.STEEL_L, P.STEEL, off=(-1, -1), line=2.5)
    for r in (22, 28):
        s.raw(f'<path d="M{30 - r},{12} A{r},{r} 0 0,1 {30 + r},{12}" fill="none" '
              f'stroke="{P.TEAL}" stroke-width="2.5" stroke-dasharray="4 4" opacity="0.8"/>')
    return s


def warning_sign():
    """warnning.png: a narrow hazard beacon (the game shows it at 1.2x right at the screen edge)."""
    s = Svg(46, 78)
    s.el(ellipse(23, 39, 22, 38), fill=P.FIRE_Y, opacity=0.3)
    s.shape(rect(5, 4, 36, 70, 16), RED[1], RED[2], off=(-3, -3))
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}"><rect x="5" y="4" width="36" height="70" rx="16"/></clipPath>')
    s.raw(f'<g clip-path="url(#{cid})">')
    for k in range(-2, 6):
        s.el(poly([(0, 14 + k * 16), (46, -4 + k * 16), (46, 4 + k * 16), (0, 22 + k * 16)]),
             fill=P.GOLD, opacity=0.9)
    s.raw("</g>")
    s.el(rect(5, 4, 36, 70, 16), fill="none", stroke=P.OUTLINE, stroke_width=3)
    s.shape(circle(23, 39, 15), P.WHITE, line=3)
    s.text(23, 49, "!", 28, RED[1], line=0)
    return s


def marker_pole():
    """vach.png: the tall milestone pole (the game writes on its left edge, half way up)."""
    s = Svg(44, 520)
    beam = s.linear([(0, (P.TEAL_L, 0.0)), (0.5, (P.TEAL_L, 0.55)), (1, (P.TEAL_L, 0.0))], 0, 0, 1, 0)
    s.el(rect(0, 10, 44, 500), fill=beam)
    s.shape(rect(16, 8, 12, 500, 5), P.STEEL_L, P.STEEL, off=(-3, 0))
    for y in range(24, 496, 40):
        s.el(rect(17.5, y, 9, 20), fill=TEAL[1])
    s.shape(rect(6, 494, 32, 22, 6), P.GUN, P.GUN_D, off=(-2, -3))
    s.shape(circle(22, 10, 9), P.GOLD, P.GOLD_D, off=(-2, -2))
    return s


def banner(w, h, word, colors, size):
    """A title word on a ribbon with folded ends (NEW BEST)."""
    s = Svg(w, h)
    l, b, d = colors
    mid = h * 0.58
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 6)
        x1 = w / 2 + side * (w / 2 - 46)
        s.shape(poly([(x0, mid - 24), (x1, mid - 30), (x1, mid + 22), (x0, mid + 16),
                       (x0 + side * -14, mid - 4)]), d)
    grad = s.linear([(0, l), (1, b)])
    s.shape(path(f"M40,{mid - 34} Q{w / 2},{mid - 48} {w - 40},{mid - 34} L{w - 40},{mid + 22} "
                 f"Q{w / 2},{mid + 8} 40,{mid + 22} Z"), grad)
    s.text(w / 2, mid + size * 0.28, word, size, P.WHITE, line=size * 0.12, spacing=2)
    return s


def big_title(w, h, word, fill_top, fill_bottom, size):
    """A big word with a drop shadow and a gradient fill (GAME OVER, PAUSED)."""
    s = Svg(w, h)
    g = s.linear([(0, fill_top), (1, fill_bottom)], units="userSpaceOnUse", x1=0, y1=h * 0.2,
                 x2=0, y2=h * 0.8)
    s.text(w / 2, h / 2 + size * 0.35 + 4, word, size, P.OUTLINE, line=size * 0.14, spacing=3)
    s.text(w / 2, h / 2 + size * 0.35, word, size, g, line=size * 0.1, spacing=3)
    return s


def game_title():
    """home-text.png: KORVATH RUN (fits between x 555 and 955 where the home screen puts it)."""
    s = Svg(400, 160)
    g = s.linear([(0, "#fff3a6"), (0.5, P.GOLD), (1, P.FIRE_O)], units="userSpaceOnUse",
                 x1=0, y1=16, x2=0, y2=84)
    s.text(200, 84, "KORVATH", 78, P.OUTLINE, line=14, spacing=1)
    s.text(200, 79, "KORVATH", 78, g, line=9, spacing=1)
    s.shape(rect(115, 96, 170, 54, 22), TEAL[1], TEAL[2], off=(-3, -4))
    s.text(200, 139, "RUN", 46, P.WHITE, line=6, spacing=8)
    for x, y, r in ((22, 20, 7), (382, 22, 6), (300, 104, 5)):
        star(s, x, y, r, P.WHITE, P.GOLD_L)
    return s


def card_front(n):
    """card_status1..3: Flame beats Leaf, Leaf beats Wave, Wave beats Flame."""
    s = Svg(156, 216)
    name, colors, symbol = [("FLAME", ORANGE, _flame_symbol), ("LEAF", GREEN, _leaf_symbol),
                            ("WAVE", TEAL, _wave_symbol)][n - 1]
    s.shape(rect(4, 4, 148, 208, 16), "#fff8ee", "#e8dcc8", off=(-4, -4))
    s.shape(rect(14, 14, 128, 150, 10), colors[1], colors[2], off=(-4, -4), line=2.5)
    s.el(rect(20, 20, 116, 40, 8), fill=P.WHITE, opacity=0.25)
    symbol(s, 78, 90)
    s.text(78, 196, name, 26, colors[1], line=3)
    for x, y in ((22, 28), (134, 28)):
        s.text(x, y + 8, str(n), 20, P.WHITE, line=3)
    return s


def _flame_symbol(s, cx, cy):
    s.shape(path(f"M{cx},{cy - 46} Q{cx + 40},{cy - 6} {cx + 30},{cy + 22} Q{cx + 20},{cy + 46} "
                 f"{cx},{cy + 46} Q{cx - 22},{cy + 46} {cx - 30},{cy + 22} Q{cx - 36},{cy - 4} "
                 f"{cx - 12},{cy - 18} Q{cx - 8},{cy} {cx + 2},{cy + 2} Q{cx + 6},{cy - 20} {cx},{cy - 46} Z"),
            P.FIRE_R, P.FIRE_DR, off=(-4, -4))
    s.el(path(f"M{cx},{cy - 8} Q{cx + 20},{cy + 14} {cx + 12},{cy + 30} Q{cx},{cy + 40} "
              f"{cx - 12},{cy + 30} Q{cx - 16},{cy + 14} {cx},{cy - 8} Z"), fill=P.FIRE_Y)


def _leaf_symbol(s, cx, cy):
    s.shape(path(f"M{cx - 34},{cy + 36} Q{cx - 40},{cy - 30} {cx + 34},{cy - 42} "
                 f"Q{cx + 36},{cy + 30} {cx - 34},{cy + 36} Z"), P.GRASS, P.GRASS_D, off=(-4, -4))
    s.line([(cx - 34, cy + 36), (cx + 18, cy - 22)], 4, P.GRASS_D)
    for k in (0.3, 0.55, 0.8):
        x, y = cx - 34 + 52 * k, cy + 36 - 58 * k
        s.line([(x, y), (x + 14, y + 6)], 2.5, P.GRASS_D)
        s.line([(x, y), (x - 4, y - 14)], 2.5, P.GRASS_D)


def _wave_symbol(s, cx, cy):
    d = (f"M{cx - 44},{cy + 30} Q{cx - 40},{cy - 30} {cx + 8},{cy - 40} Q{cx + 44},{cy - 40} "
         f"{cx + 40},{cy - 8} Q{cx + 20},{cy - 22} {cx + 6},{cy - 10} Q{cx + 30},{cy - 4} "
         f"{cx + 20},{cy + 14} Q{cx + 40},{cy + 20} {cx + 44},{cy + 30} Z")
    s.shape(path(d), "#4fb8ff", "#2a72c8", off=(-4, -4))
    s.el(path(f"M{cx + 6},{cy - 10} Q{cx + 24},{cy - 28} {cx + 40},{cy - 8}"), fill="none",
         stroke=P.WHITE, stroke_width=4, stroke_linecap="round")


def card_back():
    s = Svg(156, 216)
    s.shape(rect(4, 4, 148, 208, 16), VIOLET[1], VIOLET[2], off=(-4, -4))
    s.el(rect(16, 16, 124, 184, 10), fill="none", stroke=P.GOLD, stroke_width=4)
    for i in range(-6, 8):
        s.line([(16 + i * 20, 16), (16 + i * 20 + 184, 200)], 2, VIOLET[0], opacity=0.35)
        s.line([(16 + i * 20 + 184, 16), (16 + i * 20, 200)], 2, VIOLET[0], opacity=0.35)
    s.el(rect(16, 16, 124, 184, 10), fill="none", stroke=P.OUTLINE, stroke_width=3)
    s.shape(circle(78, 108, 34), P.GOLD, P.GOLD_D, off=(-3, -3))
    s.text(78, 124, "?", 48, P.WHITE, line=4)
    return s


def mp_frame():
    """level-mp1.png: the bar's dark track (shown at scale 1.2)."""
    s = Svg(150, 20)
    s.el(rect(0, 0, 150, 20, 6), fill="#241f45")
    s.el(rect(2, 12, 146, 6, 3), fill="#17142e")
    return s


def mp_fill():
    """level-mp2.png: the sliding MP fill, 150 px (shown at scale 1.2)."""
    s = Svg(150, 20)
    g = s.linear([(0, "#b8fff6"), (0.45, P.TEAL), (1, "#0c8a8c")])
    s.el(rect(0, 0, 150, 20, 6), fill=g)
    for x in range(10, 150, 16):
        s.line([(x, 3), (x - 6, 17)], 3, P.WHITE, opacity=0.25)
    s.el(rect(4, 2, 142, 5, 2.5), fill=P.WHITE, opacity=0.45)
    return s


def mp_overlay():
    """level-mp3.png: the bezel over the bar; its plate hides the fill as it slides right."""
    w, h = 254, 56
    s = Svg(w, h)
    # Window for the bar: 180 x 24 centred 10 px right of the bezel's centre line... at the centre.
    wx, wy, ww, wh = (w - 180) / 2, (h - 24) / 2, 180, 24
    d = (f"M8,4 L{w - 8},4 Q{w - 2},4 {w - 2},10 L{w - 2},{h - 10} Q{w - 2},{h - 4} {w - 8},{h - 4} "
         f"L8,{h - 4} Q2,{h - 4} 2,{h - 10} L2,10 Q2,4 8,4 Z "
         f"M{wx + 6},{wy} L{wx + ww - 6},{wy} Q{wx + ww},{wy} {wx + ww},{wy + 6} L{wx + ww},{wy + wh - 6} "
         f"Q{wx + ww},{wy + wh} {wx + ww - 6},{wy + wh} L{wx + 6},{wy + wh} Q{wx},{wy + wh} {wx},{wy + wh - 6} "
         f"L{wx},{wy + 6} Q{wx},{wy} {wx + 6},{wy} Z")
    g = s.linear([(0, VIOLET[0]), (1, VIOLET[2])])
    s.raw(f'<path d="{d}" fill-rule="evenodd" fill="{g}" stroke="{P.OUTLINE}" stroke-width="3"/>')
    s.el(rect(wx - 1, wy + 1, ww + 2, 6, 3), fill=P.OUTLINE, opacity=0.35)
    s.text(wx / 2 + 1, h / 2 + 7, "MP", 19, P.GOLD, line=2.5)
    s.el(rect(12, 7, w - 24, 6, 3), fill=P.WHITE, opacity=0.3)
    return s


def pillar():
    """level-tavo.png: a glowing energy pylon at the right edge of the stage select."""
    s = Svg(90, 420)
    glow = s.linear([(0, (P.TEAL_L, 0)), (0.5, (P.TEAL_L, 0.5)), (1, (P.TEAL_L, 0))], 0, 0, 1, 0)
    s.el(rect(0, 20, 90, 380), fill=glow)
    s.shape(rect(30, 30, 30, 370, 12), STEEL[1], STEEL[2], off=(-4, 0))
    for y in range(60, 380, 46):
        s.shape(rect(27, y, 36, 14, 5), TEAL[1], TEAL[2], off=(0, -2), line=2.5)
    s.shape(rect(14, 394, 62, 22, 8), P.GUN, P.GUN_D, off=(-2, -3))
    s.shape(circle(45, 24, 18), P.TEAL_L, P.TEAL, off=(-3, -3))
    s.el(circle(45, 24, 8), fill=P.WHITE)
    return s


def orb(colors):
    """level_ballleft / right: glowing orbs between the stage cards."""
    s = Svg(72, 72)
    l, b, d = colors
    s.el(circle(36, 36, 34), fill=b, opacity=0.3)
    s.shape(circle(36, 36, 24), b, d, off=(-5, -5))
    s.el(circle(32, 32, 12), fill=l)
    s.gloss(28, 26, 7, 4, 0.8, -30)
    return s


def logo():
    """level_logo.png: SELECT STAGE."""
    s = Svg(470, 120)
    s.shape(path("M30,22 L440,22 L460,60 L440,98 L30,98 L10,60 Z"), VIOLET[1], VIOLET[2], off=(-4, -5))
    s.el(path("M36,30 L434,30 L446,52 L24,52 Z"), fill=P.WHITE, opacity=0.2)
    s.text(235, 76, "SELECT STAGE", 44, P.GOLD, line=6, spacing=3)
    return s


def stage_card(name, cost, colors, sky, art, state=""):
    """level_fize / level_zedeved / level_cell: a stage card with its boss, name and price."""
    w, h = 250, 236
    s = Svg(w, h)
    d = look(colors, state)[2]
    with raised(s, w, h, 22, colors, state, 4):
        s.shape(rect(16, 16, w - 32, 150, 14), s.linear([(0, sky[0]), (1, sky[1])]), line=3)
        cid = s.uid("c")
        s.defs.append(f'<clipPath id="{cid}"><rect x="16" y="16" width="{w - 32}" height="150" rx="14"/></clipPath>')
        s.raw(f'<image x="48" y="22" width="154" height="154" href="{art}" clip-path="url(#{cid})"/>')
        s.el(rect(16, 16, w - 32, 150, 14), fill="none", stroke=P.OUTLINE, stroke_width=3)
        s.shape(rect(10, 160, w - 20, 50, 14), P.OUTLINE, line=0)
        s.shape(rect(14, 158, w - 28, 46, 12), d)
        s.text(w / 2, 194, name, 34, P.WHITE, line=5, spacing=2)
        tag = "#2f9e44" if cost == "FREE" else RED[1]
        s.shape(rect(w - 98, 6, 90, 34, 12), tag, _darker(tag), off=(-2, -3))
        s.text(w - 53, 31, cost, 22, P.WHITE, line=3)
        s.el(rect(22, 20, w - 44, 34, 12), fill=P.WHITE, opacity=0.18)
    return s


def offer(mp, price, state=""):
    """level_use / level_use2 / level_use3: buy MP with coins."""
    w, h = 360, 112
    s = Svg(w, h)
    with raised(s, w, h, 26, GREEN, state, 4) as drop:
        s.shape(rect(14, 14, 150, h - 34 - drop, 18), TEAL[1], TEAL[2], off=(-3, -3))
        s.text(89, 66, f"+{mp} MP", 38, P.WHITE, line=5)
        coin_icon(s, 204, 50, 20)
        s.text(290, 64, str(price), 40, P.GOLD, line=5)
        s.el(rect(20, 10, w - 40, 20, 10), fill=P.WHITE, opacity=0.25)
    return s


def close_offer(state=""):
    """level_wait: leave the MP shop page."""
    return pill(360, 112, "BACK", RED, state, size=44, icon=_icon_back_small)


def _icon_back_small(s, cx, cy):
    s.shape(path(f"M{cx + 16},{cy - 20} L{cx - 16},{cy} L{cx + 16},{cy + 20} Z"), P.WHITE, line=3)


def back_button(state=""):
    """level_back: a back arrow."""
    s = Svg(96, 76)
    with raised(s, 96, 76, 20, VIOLET, state, 3):
        s.shape(path("M22,36 L46,16 L46,28 L74,28 L74,44 L46,44 L46,56 Z"), P.WHITE, line=3)
    return s


def plus_button(state=""):
    """level_more: the + that opens the MP shop."""
    s = Svg(44, 44)
    l, b, d = look(GREEN, state)
    drop = 2 if state == "sel" else 0
    s.shape(circle(22, 24, 19), d)
    with s.group(transform=f"translate(0 {drop})"):
        s.shape(circle(22, 21, 19), s.radial([(0, l), (1, b)], cx=0.4, cy=0.35, r=0.7))
        s.shape(path("M18,10 L26,10 L26,17 L33,17 L33,25 L26,25 L26,32 L18,32 L18,25 L11,25 "
                     "L11,17 L18,17 Z"), P.WHITE, line=2.5)
    return s


def close_button(state=""):
    """bonus_close / bonus_closehv: leave the card game."""
    return pill(220, 84, "CLOSE", RED if not state else ORANGE, "", size=34, icon=_icon_x)


def _icon_x(s, cx, cy):
    for a, b in (((-10, -10), (10, 10)), ((10, -10), (-10, 10))):
        s.line([(cx + a[0], cy + a[1]), (cx + b[0], cy + b[1])], 10, P.OUTLINE)
        s.line([(cx + a[0], cy + a[1]), (cx + b[0], cy + b[1])], 5, P.WHITE)


def board_row(state=""):
    """board_row: one entry of a score board, a dark glass strip that lights up when pressed."""
    s = Svg(420, 64)
    fill, opacity = ("#ffffff", 0.32) if state == "sel" else ("#140a38", 0.55)
    s.el(rect(2, 2, 416, 60, 18), fill=fill, opacity=opacity, stroke=P.WHITE, stroke_width=2)
    return s
