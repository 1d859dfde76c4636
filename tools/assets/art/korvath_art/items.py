"""Pickups, shots, the rocket and the explosions."""

import math
import random

from . import palette as P
from . import ui
from .svg import Svg, circle, ellipse, path, poly, rect, smooth_closed


def coin(i, n, size=48):
    """One frame of the coin spin: the face narrows to its edge and widens again."""
    s = Svg(size, size)
    c = size / 2
    squash = abs(math.cos(math.pi * i / n))
    rx = max(3.0, 19 * squash)
    with s.group(transform=f"translate({c} {c}) scale({size / 48})"):
        s.shape(ellipse(0, 0, rx + 2, 21), P.GOLD_D, line=3)
        s.shape(ellipse(0, 0, rx, 19), P.GOLD, P.GOLD_D, off=(-3 * squash, -3))
        if squash > 0.35:
            s.shape(ellipse(0, 0, rx * 0.62, 12), P.GOLD, P.GOLD_D, off=(2 * squash, 2), line=2)
            with s.group(transform=f"scale({squash:.3f} 1)"):
                ui.star(s, 0, 0, 8.5, P.GOLD_L, P.GOLD)
        s.gloss(-rx * 0.4, -9, max(1.0, rx * 0.22), 4, 0.8)
    return s


def food(t):
    """The health pickup: a roasted drumstick with a heart sparkle."""
    s = Svg(64, 64)
    bob = 2 * math.sin(2 * math.pi * t)
    with s.group(transform=f"translate(0 {bob:.1f})"):
        s.limb([(42, 42), (52, 52)], 6, "#fff4e0")
        for dx, dy in ((-3, 3), (3, -3)):
            s.shape(circle(54 + dx, 54 + dy, 4.5), "#fff4e0", "#e0cdb0", off=(-1, -1), line=2.5)
        s.shape(path(smooth_closed([(12, 30), (20, 12), (38, 10), (48, 24), (46, 42), (30, 48),
                                    (16, 44)])), "#c8642c", "#8f3e1c", off=(-5, -5))
        s.gloss(24, 20, 7, 4, 0.55, -30)
    k = (t * 2) % 1
    hx, hy, hs = 50, 14, 6 + 2 * math.sin(2 * math.pi * t)
    s.shape(path(f"M{hx},{hy + hs * 0.9} C{hx - hs * 1.6},{hy - hs * 0.2} {hx - hs * 0.6},{hy - hs * 1.3} "
                 f"{hx},{hy - hs * 0.4} C{hx + hs * 0.6},{hy - hs * 1.3} {hx + hs * 1.6},{hy - hs * 0.2} "
                 f"{hx},{hy + hs * 0.9} Z"), P.RED, line=2.5)
    s.el(circle(12, 12, 2 + 2 * k), fill=P.WHITE, opacity=1 - k)
    return s


def transform_item(t):
    """The transformation pickup: a golden flame gem that throbs."""
    s = Svg(72, 72)
    a = 2 * math.pi * t
    g = 1 + 0.08 * math.sin(a)
    s.el(circle(36, 38, 30 * g), fill=P.FIRE_O, opacity=0.28)
    flame = [(36, 4 + 3 * math.sin(a)), (50, 22), (54, 40), (36, 60), (18, 40), (22, 22)]
    s.shape(path(smooth_closed(flame)), P.FIRE_R, P.FIRE_DR, off=(-3, -3))
    with s.group(transform=f"translate(36 40) scale({g:.3f})"):
        s.shape(poly([(0, -20), (13, -4), (8, 14), (-8, 14), (-13, -4)]), P.GOLD, P.GOLD_D, off=(-3, -3))
        s.el(poly([(0, -20), (13, -4), (0, -2), (-13, -4)]), fill=P.GOLD_L, opacity=0.7)
        s.line([(0, -2), (0, 14)], 1.5, P.GOLD_D)
    for i in range(4):
        ang = a + i * math.pi / 2
        x, y = 36 + 28 * math.cos(ang), 38 + 28 * math.sin(ang)
        s.el(circle(x, y, 2.5), fill=P.GOLD_L)
    return s


def rocket(i):
    """The warned rocket, nose to the left; 240 x 160 so its axis sits 80 px up."""
    s = Svg(240, 160)
    flick = [1.0, 1.25, 0.9, 1.15][i % 4]
    s.shape(path(f"M206,66 L{206 + 30 * flick:.1f},80 L206,94 Z"), P.FIRE_R, line=2.5)
    s.el(path(f"M206,71 L{206 + 20 * flick:.1f},80 L206,89 Z"), fill=P.FIRE_O)
    s.el(path(f"M206,75 L{206 + 10 * flick:.1f},80 L206,85 Z"), fill=P.FIRE_Y)
    s.shape(poly([(168, 64), (200, 44), (212, 46), (200, 66)]), P.RED, P.RED_D, off=(-2, -2))
    s.shape(poly([(168, 96), (200, 116), (212, 114), (200, 94)]), P.RED_D, line=3)
    s.shape(rect(60, 64, 148, 32, 12), P.STEEL, P.STEEL_D, off=(-4, -5))
    s.shape(path("M64,64 Q20,66 6,80 Q20,94 64,96 Z"), P.RED, P.RED_D, off=(-3, -4))
    s.shape(rect(96, 62, 12, 36, 2), P.GUN, line=2.5)
    for k in range(4):
        s.el(poly([(116 + 14 * k, 66), (124 + 14 * k, 66), (118 + 14 * k, 94), (110 + 14 * k, 94)]),
             fill=P.FIRE_Y, opacity=0.9)
    s.shape(poly([(150, 80), (196, 72), (196, 88)]), P.GUN, line=2)
    s.shape(rect(200, 68, 10, 24, 3), P.GUN_D, line=2.5)
    s.gloss(130, 70, 40, 3, 0.6)
    return s


def enemy_bolt(i):
    """The robots' red bolt, moving left."""
    s = Svg(44, 28)
    wob = [0, 1.5, -1][i % 3]
    s.el(path(f"M20,6 Q34,{8 + wob} 42,14 Q34,{20 + wob} 20,22 Z"), fill=P.RED, opacity=0.65)
    s.shape(ellipse(16, 14, 11 + (i % 2), 8), P.RED, P.RED_D, off=(-2, -2), line=2.5)
    s.el(ellipse(14, 13, 6, 4), fill=P.GLOW_R)
    s.el(circle(12, 12, 2.2), fill=P.WHITE)
    return s


def boss_orb(i, n):
    """The bosses' plasma orb (68 x 68 hit box)."""
    s = Svg(84, 84)
    a = 2 * math.pi * i / n
    s.el(circle(42, 42, 38), fill=P.NEON_P, opacity=0.25)
    spikes = []
    for k in range(12):
        ang = a / 3 + k * math.pi / 6
        r = 34 if k % 2 == 0 else 24
        spikes.append((42 + r * math.cos(ang), 42 + r * math.sin(ang)))
    s.shape(poly(spikes), "#c04ae8", line=2.5)
    s.shape(circle(42, 42, 22), P.NEON_P, "#a02ab0", off=(-4, -4))
    s.el(circle(40, 40, 12), fill="#ffb0f0")
    s.el(circle(37, 37, 5), fill=P.WHITE)
    for k in range(3):
        ang = a + k * 2 * math.pi / 3
        s.el(circle(42 + 30 * math.cos(ang), 42 + 30 * math.sin(ang), 3), fill=P.WHITE)
    return s


def explosion(i, n, seed=7):
    """One frame of the cartoon blast: a flash, a fireball that swells and burns out, smoke."""
    s = Svg(136, 136)
    k = i / (n - 1)
    rnd = random.Random(seed)
    c = 68
    if k < 0.2:
        s.el(circle(c, c, 26 + 110 * k), fill=P.WHITE, opacity=0.9 - 3 * k)
    r = 20 + 38 * min(1.0, k / 0.35)
    # Smoke puffs ring the blast, then drift up and thin out.
    if k > 0.25:
        op = max(0.0, 1 - (k - 0.25) / 0.75)
        with s.group(opacity=f"{op:.2f}"):
            for j in range(9):
                ang = 2 * math.pi * j / 9 + rnd.random() * 0.3
                rr = r * 0.9
                s.shape(circle(c + rr * math.cos(ang), c + rr * math.sin(ang) - 14 * k,
                               9 + 10 * k + rnd.random() * 4), "#8a809e", "#5d5573", off=(-2, -2))
    burn = 1.0 if k < 0.45 else max(0.0, 1 - (k - 0.45) / 0.45)
    if burn > 0:
        pts = []
        for j in range(14):
            ang = 2 * math.pi * j / 14
            rr = r * (1.0 if j % 2 == 0 else 0.72) * (0.9 + 0.2 * rnd.random())
            pts.append((c + rr * burn ** 0.5 * math.cos(ang), c + rr * burn ** 0.5 * math.sin(ang)))
        with s.group(opacity=f"{min(1.0, burn * 1.6):.2f}"):
            s.shape(path(smooth_closed(pts)), P.FIRE_R, line=3)
            inner = [(c + (x - c) * 0.72 + 2, c + (y - c) * 0.72 + 2) for x, y in pts]
            s.el(("path", {"d": smooth_closed(inner)}), fill=P.FIRE_O)
            core = [(c + (x - c) * 0.42 * burn, c + (y - c) * 0.42 * burn) for x, y in pts]
            s.el(("path", {"d": smooth_closed(core)}), fill=P.FIRE_Y)
    # Flying debris.
    for j in range(6):
        ang = 2 * math.pi * j / 6 + 0.4
        d = 20 + 46 * k
        x, y = c + d * math.cos(ang), c + d * math.sin(ang) + 10 * k * k
        if 0.1 < k < 0.95:
            s.shape(rect(x - 3, y - 3, 6, 6, 1), P.GUN if j % 2 else P.FIRE_O, line=2)
    return s


def smoke(i, n):
    """A puff of dark smoke rising and thinning (shared effects sheet)."""
    s = Svg(96, 96)
    k = i / (n - 1)
    op = 1 - 0.8 * k
    with s.group(opacity=f"{op:.2f}"):
        for dx, dy, r in ((0, 0, 16), (-14, 8, 11), (14, 8, 12), (0, -12, 10)):
            rr = r * (0.7 + 0.8 * k)
            s.shape(circle(48 + dx * (1 + k), 60 + dy - 30 * k, rr), "#8a809e", "#5d5573", off=(-3, -3))
    return s


def spark(i, n):
    """A quick white-gold hit spark (shared effects sheet)."""
    s = Svg(64, 64)
    k = i / (n - 1)
    r = 10 + 20 * k
    pts = []
    for j in range(16):
        ang = math.pi * j / 8 + k
        rr = r if j % 2 == 0 else r * 0.35
        pts.append((32 + rr * math.cos(ang), 32 + rr * math.sin(ang)))
    with s.group(opacity=f"{1 - 0.7 * k:.2f}"):
        s.shape(poly(pts), P.FIRE_Y, line=2)
        s.el(circle(32, 32, r * 0.3), fill=P.WHITE)
    return s
