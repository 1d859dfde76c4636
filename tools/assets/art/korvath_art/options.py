"""The options screen's pictures, the home screen's way to it and the run's slow-speed mark."""

import math

from . import palette as P
from .svg import Svg, circle, path, poly, rect
from .ui import GREY, ORANGE, STEEL, TEAL, VIOLET, big_title, pill, raised, round_button


def icon_gear(s, cx, cy):
    teeth = []
    for i in range(16):
        a = math.pi * i / 8
        r = 17 if i % 2 == 0 else 12.5
        teeth.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.shape(poly(teeth), P.WHITE, line=3)
    s.shape(circle(cx, cy, 5.5), VIOLET[2], line=2.5)


def icon_buzz(s, cx, cy, muted):
    """A phone shaking: its body and the buzz on either side."""
    s.shape(rect(cx - 8, cy - 15, 16, 30, 4), P.WHITE, line=2.5)
    s.el(rect(cx - 4.5, cy - 10, 9, 17, 1.5), fill=TEAL[2])
    for side in (-1, 1):
        for k, r in enumerate((13, 19)):
            x = cx + side * r
            s.line([(x, cy - 7 + 2 * k), (x + side * 3, cy), (x, cy + 7 - 2 * k)], 3, P.WHITE)
    if muted:
        s.line([(cx - 16, cy - 16), (cx + 16, cy + 16)], 8, P.OUTLINE)
        s.line([(cx - 16, cy - 16), (cx + 16, cy + 16)], 4, "#f0463e")


def icon_hands(s, cx, cy, _):
    """Two arrows changing sides: the run's buttons on the other hands."""
    for dy, sign in ((-7, 1), (7, -1)):
        y = cy + dy
        x0, x1 = cx - 15 * sign, cx + 15 * sign
        head = [(x1, y), (x1 - 8 * sign, y - 7), (x1 - 8 * sign, y + 7)]
        s.line([(x0, y), (x1 - 6 * sign, y)], 9, P.OUTLINE)
        s.shape(poly(head), P.WHITE, line=2.5)
        s.line([(x0, y), (x1 - 6 * sign, y)], 4, P.WHITE)


def icon_rapid(s, cx, cy, _):
    """Held fire: three shots in a row."""
    for k, x in enumerate((cx - 13, cx, cx + 13)):
        r = 5 + k * 1.5
        s.shape(circle(x, cy, r), P.FIRE_Y if k == 2 else P.WHITE, line=2.5)


def icon_calm_bolt(s, cx, cy, _):
    """A lightning bolt inside a soft halo: flashes toned down."""
    s.el(circle(cx, cy, 17), fill=P.WHITE, opacity=0.25)
    s.shape(poly([(cx + 3, cy - 17), (cx - 9, cy + 2), (cx - 1, cy + 2), (cx - 4, cy + 17),
                  (cx + 9, cy - 3), (cx + 1, cy - 3)]), P.GOLD_L, line=2.5)


def toggle(icon, slash_when_off=False):
    """Checked (on) is the lit picture; "-sel" the grey one."""
    def off(s, x, y, _):
        icon(s, x, y, slash_when_off)
    return {"": lambda: round_button(60, TEAL, lambda s, x, y, _: icon(s, x, y, False)),
            "sel": lambda: round_button(60, GREY, off)}


def icon_gauge(s, cx, cy):
    s.raw(f'<path d="M{cx - 15},{cy + 7} A16,16 0 1,1 {cx + 15},{cy + 7}" fill="none" '
          f'stroke="{P.OUTLINE}" stroke-width="9" stroke-linecap="round"/>')
    s.raw(f'<path d="M{cx - 15},{cy + 7} A16,16 0 1,1 {cx + 15},{cy + 7}" fill="none" '
          f'stroke="{P.WHITE}" stroke-width="4" stroke-linecap="round"/>')
    s.line([(cx, cy + 2), (cx - 8, cy - 8)], 7, P.OUTLINE)
    s.line([(cx, cy + 2), (cx - 8, cy - 8)], 3.5, P.FIRE_Y)
    s.shape(circle(cx, cy + 2, 3.5), P.WHITE, line=2)


def speed_button(state=""):
    """button-speed: the game writes the speed on its right half."""
    return pill(190, 84, "", TEAL, state, icon=icon_gauge)


def key_cap(state=""):
    """button-key: a key of a keyboard, blank: the game writes the key's name on it."""
    w, h = 176, 78
    s = Svg(w, h)
    with raised(s, w, h, 14, STEEL, state, 3) as drop:
        s.el(rect(14, 10, w - 28, h - 32 - drop, 9), fill=P.WHITE, opacity=0.25)
    return s


def snail(s, cx, cy):
    """The slow-speed mark's picture."""
    s.shape(path(f"M{cx - 16},{cy + 8} L{cx + 14},{cy + 8} Q{cx + 20},{cy + 8} {cx + 20},{cy + 2} "
                 f"L{cx + 18},{cy - 6} L{cx + 12},{cy + 2} Z"), P.SKIN, line=2.5)
    s.shape(circle(cx - 2, cy - 2, 10), P.GOLD, P.GOLD_D, off=(-2, -2), line=2.5)
    s.raw(f'<path d="M{cx - 2},{cy - 2} m-5,0 a5,5 0 1,1 5,5" fill="none" stroke="{P.OUTLINE}" '
          f'stroke-width="2"/>')


def speed_mark():
    """speed-mark: a small dark plate with the snail; the game writes the speed beside it."""
    s = Svg(124, 46)
    s.el(rect(2, 2, 120, 42, 20), fill=P.OUTLINE, opacity=0.55)
    snail(s, 26, 23)
    return s


def pictures():
    p = {
        "options-title.png": lambda: big_title(440, 130, "OPTIONS", TEAL[0], TEAL[1], 84),
        "speed-mark.png": speed_mark,
    }
    for st in ("", "sel"):
        suffix = "-" + st if st else ""
        p[f"button-options{suffix}.png"] = (
            lambda st=st: pill(240, 90, "OPTIONS", VIOLET, st, 36, icon=icon_gear))
        p[f"button-speed{suffix}.png"] = lambda st=st: speed_button(st)
        p[f"button-key{suffix}.png"] = lambda st=st: key_cap(st)
        p[f"button-keyreset{suffix}.png"] = (
            lambda st=st: pill(176, 78, "RESET", ORANGE, st, 30))
    for stem, icon, slash in (("button-vibrate", icon_buzz, True),
                              ("button-hands", icon_hands, False),
                              ("button-holdfire", icon_rapid, False),
                              ("button-flashes", icon_calm_bolt, False)):
        for st, draw in toggle(icon, slash).items():
            p[f"{stem}{'-' + st if st else ''}.png"] = draw
    return p
