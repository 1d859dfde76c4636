"""The three stage bosses, about 220 px tall, facing left."""

import math

from . import palette as P
from .svg import Svg, circle, ellipse, path, poly, rect, smooth_closed

SIZE = 260


def _charge(s, x, y, k, color, core=P.WHITE):
    r = 6 + 16 * k
    s.el(circle(x, y, r * 1.8), fill=color, opacity=0.3)
    s.el(circle(x, y, r), fill=color, opacity=0.85)
    s.el(circle(x, y, r * 0.45), fill=core)


def _burst(s, x, y, r):
    pts = []
    for i in range(18):
        a = math.pi * i / 9
        rr = r if i % 2 == 0 else r * 0.5
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    s.shape(poly(pts), P.FIRE_O, line=2.5)
    s.el(circle(x, y, r * 0.4), fill=P.FIRE_Y)


def _bursts(s, k, spots, dy=0.0, glow=None):
    """The dying boss: blasts pop one after another over its body."""
    for j, (x, y) in enumerate(spots):
        if k > j * 0.2:
            if glow:
                s.el(circle(x, y + dy, 20 + 14 * k), fill=glow, opacity=0.7 * (1 - k))
            _burst(s, x, y + dy, 16 + 10 * (1 - k))


def _jet(s, x, y, length, width, down=True):
    d = 1 if down else -1
    s.shape(path(f"M{x - width},{y} Q{x},{y + d * length * 1.2} {x + width},{y} Z"), P.FIRE_O, line=2.5)
    s.el(path(f"M{x - width * 0.5},{y} Q{x},{y + d * length * 0.7} {x + width * 0.5},{y} Z"), fill=P.FIRE_Y)


# Vivo: the red war mech ---------------------------------------------------------------------
def vivo(mode, t):
    s = Svg(SIZE, SIZE)
    a = 2 * math.pi * t
    k = t
    bob = 3 * math.sin(a) if mode in ("idle", "fly") else 0
    tilt = 0
    if mode == "die":
        tilt = 25 * k
        bob = 20 * k
    with s.group(transform=f"translate(0 {bob:.1f}) rotate({tilt:.1f} 140 230)"):
        if mode == "fly":
            for x in (118, 170):
                _jet(s, x, 206, 30 + 6 * math.sin(a * 2), 10)
            legs = [(118, 190, 120, 208), (170, 190, 176, 206)]
        else:
            legs = [(118, 176, 112, 230), (170, 176, 178, 230)]
        for x0, y0, x1, y1 in legs:
            s.limb([(x0, y0), ((x0 + x1) / 2 + 6, (y0 + y1) / 2), (x1, y1)], 18, P.GUN)
            s.shape(rect(x1 - 16, y1 - 4, 34, 14, 5), P.RED_D, line=3)
        # Jetpack behind the shoulders.
        s.shape(rect(178, 60, 34, 74, 10), P.GUN, P.GUN_D, off=(-4, -4))
        s.shape(rect(184, 130, 22, 12, 3), P.GUN_D, line=3)
        if mode == "fly":
            _jet(s, 195, 142, 26 + 6 * math.sin(a * 2), 9)
        # Torso.
        s.shape(path("M86,64 Q144,40 196,66 L188,176 Q142,192 96,176 Z"), P.RED, P.RED_D, off=(-8, -8))
        s.shape(path("M104,120 L176,120 L170,172 Q140,182 110,172 Z"), P.STEEL, P.STEEL_D, off=(-4, -4))
        core = P.FIRE_Y if mode != "die" else P.GUN
        s.shape(circle(140, 94, 15), P.GUN_D, line=3)
        s.el(circle(140, 94, 10), fill=core)
        s.gloss(118, 68, 20, 6, 0.35, -10)
        # Head with a visor.
        s.shape(rect(112, 22, 46, 40, 12), P.STEEL, P.STEEL_D, off=(-4, -4))
        s.shape(rect(104, 34, 36, 14, 6), P.GUN_D, line=3)
        if mode == "die" and k > 0.3:
            s.line([(108, 41), (136, 41)], 3, P.STEEL_D)
        else:
            s.el(rect(107, 37, 28, 8, 4), fill=P.EYE)
            s.el(rect(110, 38, 10, 3, 1.5), fill=P.WHITE)
        s.limb([(150, 22), (160, 6)], 4, P.STEEL_D)
        s.shape(circle(160, 5, 4.5), P.EYE, line=2.5)
        # Fist arm behind, cannon arm in front pointing at the hero.
        s.limb([(186, 84), (204, 130), (196, 160)], 16, P.RED_D)
        s.shape(circle(196, 164, 14), P.GUN, P.GUN_D, off=(-3, -3))
        aim = {"attack": -6 * min(1.0, k * 3), "die": 30 * k}.get(mode, 0)
        with s.group(transform=f"rotate({aim:.1f} 108 96)"):
            s.shape(circle(108, 96, 20), P.RED, P.RED_D, off=(-4, -4))
            s.shape(rect(24, 90, 84, 32, 10), P.GUN, P.GUN_D, off=(-4, -5))
            s.shape(rect(14, 86, 20, 40, 5), P.GUN_D, line=3)
            for x in (52, 70, 88):
                s.line([(x, 92), (x, 120)], 2.5, P.GUN_D)
            if mode == "attack":
                _charge(s, 14, 106, math.sin(math.pi * min(1.0, k * 1.2)), P.NEON_P)
    if mode == "die":
        _bursts(s, k, ((120, 90), (170, 140), (90, 170), (150, 60)), bob)
    return s


# Videvo: the neon cobra mech ----------------------------------------------------------------
def videvo(mode, t):
    s = Svg(SIZE, SIZE)
    a = 2 * math.pi * t
    k = t
    sway = 5 * math.sin(a)
    lift = 0
    if mode == "fly":
        lift = -12
    drop = 40 * k if mode == "die" else 0
    body = "#7b48d8"
    body_d = "#4b2a93"
    band = P.GOLD
    # Coiled tail at the base.
    with s.group(transform=f"translate(0 {lift + drop * 0.3:.1f})"):
        if mode == "fly":
            for x in (100, 170):
                _jet(s, x, 236, 18 + 5 * math.sin(a * 2), 10)
        s.shape(ellipse(136, 214, 78, 26), body, body_d, off=(-6, -6))
        s.shape(ellipse(136, 206, 56, 16), body, body_d, off=(-4, -4))
        for x in (78, 110, 160, 192):
            s.el(rect(x - 3, 196, 6, 28, 2), fill=band, opacity=0.9)
        # The neck rising in segments, swaying toward the hero.
        neck = []
        for i in range(7):
            y = 196 - i * 24
            x = 150 - i * 6 + sway * math.sin(i * 0.6) * (i / 6)
            if mode == "attack":
                x -= 10 * math.sin(math.pi * k) * i / 6
            if mode == "die":
                x += (i * 6) * k
                y += drop * i / 6
            neck.append((x, y))
        s.limb(neck, 34, body)
        for i, (x, y) in enumerate(neck[1:-1]):
            s.shape(ellipse(x, y, 18, 5), band, P.GOLD_D, off=(0, -2), line=2.5)
        hx, hy = neck[-1]
        # Hood.
        flare = 1.0 + (0.25 * math.sin(math.pi * k) if mode == "attack" else 0)
        s.shape(path(smooth_closed([(hx + 24 * flare, hy - 10), (hx + 38 * flare, hy + 30),
                                    (hx + 4, hy + 50), (hx - 30 * flare, hy + 30),
                                    (hx - 18 * flare, hy - 12), (hx, hy - 24)])), body_d, P.OUTLINE,
                off=(-4, -4))
        s.el(path(f"M{hx - 10},{hy + 30} L{hx},{hy - 10} L{hx + 14},{hy + 30} Z"), fill=P.NEON_C,
             opacity=0.6)
        # Head pointing left with neon eyes and a jaw.
        jaw = 12 * math.sin(math.pi * k) if mode == "attack" else 0
        s.shape(path(f"M{hx + 18},{hy - 28} Q{hx - 36},{hy - 44} {hx - 58},{hy - 16} "
                     f"L{hx - 50},{hy - 4} L{hx + 14},{hy - 2} Z"), body, body_d, off=(-3, -3))
        for fx in (hx - 44, hx - 32):
            s.shape(poly([(fx - 3, hy - 5), (fx + 3, hy - 5), (fx, hy + 6 + jaw * 0.5)]), P.WHITE,
                    line=2)
        s.shape(path(f"M{hx + 12},{hy - 2} L{hx - 48},{hy - 2 + jaw} L{hx - 36},{hy + 10 + jaw} "
                     f"L{hx + 12},{hy + 12} Z"), body_d, line=3)
        if mode == "die" and k > 0.3:
            s.line([(hx - 24, hy - 22), (hx - 14, hy - 14)], 3, P.OUTLINE)
            s.line([(hx - 14, hy - 22), (hx - 24, hy - 14)], 3, P.OUTLINE)
        else:
            s.shape(poly([(hx - 34, hy - 22), (hx - 12, hy - 28), (hx - 14, hy - 16)]), P.NEON_C, line=2.5)
            s.el(circle(hx - 20, hy - 22, 2.5), fill=P.WHITE)
        s.gloss(hx - 10, hy - 26, 14, 3, 0.45, -8)
        if mode == "attack":
            _charge(s, hx - 56, hy - 2 + jaw / 2, math.sin(math.pi * min(1.0, k * 1.2)), P.NEON_P)
    if mode == "die":
        _bursts(s, k, ((120, 80), (150, 150), (110, 200), (160, 40)), drop * 0.5)
    return s


# Vedu: the giant alien cell -----------------------------------------------------------------
def vedu(mode, t):
    s = Svg(SIZE, SIZE)
    a = 2 * math.pi * t
    k = t
    wob = 4 * math.sin(a)
    shrink = 1 - 0.45 * k if mode == "die" else 1
    cx, cy = 132, 108
    with s.group(transform=f"translate({cx} {cy}) scale({shrink:.3f}) translate({-cx} {-cy})"):
        # Tentacles below.
        trail = 18 if mode == "fly" else 0
        for i, x in enumerate((94, 118, 144, 168)):
            ph = a + i * 1.3
            pts = [(x, 180)]
            for j in range(1, 4):
                pts.append((x + trail * j / 3 + 8 * math.sin(ph + j), 180 + j * 20 - (trail * j / 4)))
            s.limb(pts, 12 - i % 2 * 2, P.FLESH if mode != "die" else P.FLESH_D)
        membrane = []
        for i in range(12):
            ang = 2 * math.pi * i / 12
            rx, ry = 72 + wob * math.sin(ang * 2 + a), 96 + wob * math.cos(ang * 3 + a)
            if mode == "attack":
                rx += 8 * math.sin(math.pi * k) * max(0.0, -math.cos(ang))
            membrane.append((cx + rx * math.cos(ang), cy + ry * math.sin(ang)))
        s.el(("path", {"d": smooth_closed(membrane)}), fill=P.BIO, opacity=0.3,
             transform=f"translate({cx} {cy}) scale(1.12) translate({-cx} {-cy})")
        s.shape(path(smooth_closed(membrane)), P.BIO, P.BIO_D, off=(-10, -10))
        inner = [(cx + (x - cx) * 0.8, cy + (y - cy) * 0.8) for x, y in membrane]
        s.el(("path", {"d": smooth_closed(inner)}), fill=P.BIO_L, opacity=0.35)
        # Organelles drifting inside.
        for i, (ox, oy, r) in enumerate(((-34, 40, 10), (30, 50, 8), (26, -56, 7), (-20, -60, 6),
                                         (40, 10, 6))):
            dx = 4 * math.sin(a + i)
            s.shape(circle(cx + ox + dx, cy + oy, r), P.FLESH, P.FLESH_D, off=(-2, -2), line=2.5)
        # The nucleus eye looking at the hero.
        s.shape(circle(cx - 8, cy - 6, 32), "#f6f0ff", "#c8b8e8", off=(-4, -4))
        closed = mode == "die" and k > 0.3
        if closed:
            s.line([(cx - 30, cy - 6), (cx + 14, cy - 6)], 4, P.OUTLINE)
        else:
            s.shape(circle(cx - 20, cy - 4, 15), "#9b30c8", line=3)
            s.el(circle(cx - 22, cy - 4, 7), fill=P.OUTLINE)
            s.el(circle(cx - 26, cy - 9, 3.5), fill=P.WHITE)
            s.shape(path(f"M{cx - 46},{cy - 24} L{cx + 12},{cy - 44} L{cx + 14},{cy - 35} "
                         f"L{cx - 42},{cy - 15} Z"), P.BIO_D, line=3)
        # The mouth pore on the left side.
        open_ = 6 + (12 * math.sin(math.pi * k) if mode == "attack" else 0)
        s.shape(ellipse(cx - 58, cy + 44, 10, open_), P.FLESH_D, line=3)
        s.gloss(cx - 30, cy - 64, 22, 8, 0.5, -25)
        if mode == "attack":
            _charge(s, cx - 66, cy + 44, math.sin(math.pi * min(1.0, k * 1.2)), P.NEON_P)
    if mode == "die":
        _bursts(s, k, ((110, 70), (160, 130), (100, 160), (150, 50)), glow=P.BIO_L)
    return s

