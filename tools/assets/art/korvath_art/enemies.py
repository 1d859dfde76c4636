"""The robots and spaceships of the three stages (all face left, toward the hero)."""

import math

from . import palette as P
from .svg import Svg, circle, ellipse, path, poly, rect


def _eye(s, x, y, r, lit=True):
    s.shape(circle(x, y, r), P.GUN_D, line=2.5)
    if lit:
        s.el(circle(x, y, r * 1.6), fill=P.EYE, opacity=0.25)
        s.el(circle(x, y, r * 0.7), fill=P.EYE)
        s.el(circle(x - r * 0.25, y - r * 0.25, r * 0.25), fill=P.WHITE)


def _x_eye(s, x, y, r):
    s.shape(circle(x, y, r), P.GUN_D, line=2.5)
    s.line([(x - r * 0.5, y - r * 0.5), (x + r * 0.5, y + r * 0.5)], 2, P.STEEL_L)
    s.line([(x + r * 0.5, y - r * 0.5), (x - r * 0.5, y + r * 0.5)], 2, P.STEEL_L)


def _rivets(s, pts):
    for x, y in pts:
        s.el(circle(x, y, 1.6), fill=P.STEEL_D)


def _spark(s, x, y, r, color=P.FIRE_Y):
    pts = []
    for i in range(16):
        a = math.pi * i / 8
        rr = r if i % 2 == 0 else r * 0.4
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    s.shape(poly(pts), color, line=2)


def _smoke(s, x, y, r, op=0.8):
    for dx, dy, k in ((0, 0, 1.0), (-r * 0.7, r * 0.3, 0.7), (r * 0.6, r * 0.35, 0.65)):
        s.shape(circle(x + dx, y + dy, r * k), "#7d7590", "#544c69", off=(-2, -2), line=2)


def _flash(s, x, y, r):
    s.el(circle(x, y, r * 1.4), fill=P.FIRE_Y, opacity=0.35)
    _spark(s, x, y, r, P.FIRE_Y)
    s.el(circle(x, y, r * 0.35), fill=P.WHITE)


# Robot: the walking gunner -------------------------------------------------------------------
def robot(t, dying=None):
    """t: walk phase; dying: 0..1 through the death (None while alive)."""
    s = Svg(100, 100)
    a = 2 * math.pi * t
    k = dying or 0.0
    bob = -2 * abs(math.sin(a)) if dying is None else 10 * k
    tilt = 0 if dying is None else 35 * k
    with s.group(transform=f"rotate({tilt:.1f} 50 86)"):
        for side, ph in ((1, 0.0), (-1, math.pi)):
            if dying is not None:
                step, lift = 0.0, 0.0
            else:
                step, lift = 9 * math.sin(a + ph), max(0.0, 4 * math.cos(a + ph))
            hx = 50 + side * 8
            fx = hx - step
            col = P.GUN_D if side > 0 else P.GUN
            s.limb([(hx, 68 + bob), (fx, 86 - lift)], 8, col)
            s.shape(rect(fx - 9, 84 - lift, 16, 7, 3), P.RED_D if side > 0 else P.RED, line=2.5)
        with s.group(transform=f"translate(0 {bob:.1f})"):
            s.shape(rect(26, 22, 50, 48, 12), P.STEEL, P.STEEL_D, off=(-5, -5))
            s.shape(rect(30, 30, 30, 16, 7), P.GUN_D, line=2.5)          # visor
            if k < 0.5:
                s.el(rect(33, 34, 22, 8, 4), fill=P.EYE)
                s.el(rect(35, 35, 8, 3, 1.5), fill=P.WHITE, opacity=0.8)
            else:
                s.line([(35, 38), (53, 38)], 2.5, P.STEEL_D)
            s.shape(rect(34, 52, 34, 10, 4), P.RED, P.RED_D, off=(-2, -2), line=2.5)  # chest plate
            _rivets(s, [(31, 27), (71, 27), (31, 64), (71, 64)])
            s.limb([(60, 22), (64, 10)], 3, P.STEEL_D)
            s.shape(circle(64, 9, 4), P.EYE if k < 0.5 else P.GUN, line=2.5)
            # Arm cannon pointing forward (left).
            s.shape(rect(10, 46, 30, 11, 4), P.GUN, P.GUN_D, off=(-2, -2), line=2.5)
            s.shape(rect(6, 47, 7, 9, 2), P.GUN_D, line=2.5)
            s.shape(circle(46, 51, 7), P.STEEL, P.STEEL_D, off=(-2, -2), line=2.5)
    if dying is not None:
        if k > 0.1:
            _spark(s, 40 + 20 * k, 36 - 8 * k, 6 + 10 * (1 - k))
        if k > 0.35:
            _smoke(s, 62, 30 - 14 * k, 6 + 8 * k)
    return s


# RobotRun1: the spring jumper ---------------------------------------------------------------
def jumper(t, dying=None):
    s = Svg(100, 144)
    a = 2 * math.pi * t
    k = dying or 0.0
    squash = 6 * math.sin(a) if dying is None else 0
    tilt = 0 if dying is None else -34 * k
    with s.group(transform=f"translate({14 * k:.1f} 0) rotate({tilt:.1f} 50 128)"):
        top = 78 + squash
        # Coiled spring leg.
        coils = []
        n = 6
        for i in range(n * 2 + 1):
            y = top + (124 - top) * i / (n * 2)
            coils.append((50 + (9 if i % 2 else -9), y))
        coils[0] = (50, top)
        coils[-1] = (50, 124)
        s.limb(coils, 4, P.STEEL_L if dying is None else P.STEEL)
        s.shape(rect(32, 122, 36, 10, 5), P.GUN, P.GUN_D, off=(-2, -2))
        # Egg body with a big eye.
        by = top - 38
        s.shape(ellipse(50, by, 27, 36), P.RED, P.RED_D, off=(-6, -6))
        s.shape(ellipse(50, by + 22, 22, 9), P.STEEL, P.STEEL_D, off=(-2, -2), line=2.5)
        s.shape(rect(24, by - 16, 52, 10, 5), P.STEEL, P.STEEL_D, off=(0, -2), line=2.5)
        s.gloss(40, by - 22, 8, 5, 0.5, -20)
        if k < 0.4:
            _eye(s, 40, by - 1, 9)
        else:
            _x_eye(s, 40, by - 1, 9)
        # Little arms flailing.
        wave = 25 * math.sin(a * 2) if dying is None else 60
        for side in (-1, 1):
            ang = math.radians(90 + side * (40 + wave))
            s.limb([(50 + side * 25, by + 6), (50 + side * (25 + 12 * abs(math.cos(ang))),
                                               by + 6 - 12 * math.sin(ang))], 5, P.GUN)
    if dying is not None and k > 0.2:
        _spark(s, 60, 40, 8 + 6 * (1 - k))
        _smoke(s, 35, 30 + 10 * (1 - k), 6 + 6 * k)
    return s.pad(18)


# RobotBay1: the flying saucer ---------------------------------------------------------------
def saucer(t, dying=None):
    s = Svg(190, 84)
    k = dying or 0.0
    dome = P.TEAL_L if dying is None else "#b9c7d6"
    s.shape(ellipse(95, 34, 34, 26), dome, "#7fd8e0" if dying is None else "#8d99a8", off=(-4, -4))
    # Tiny robot pilot inside the glass.
    s.shape(rect(80, 22, 26, 20, 7), P.STEEL, P.STEEL_D, off=(-2, -2), line=2.5)
    if k < 0.3:
        s.el(rect(82, 28, 12, 6, 3), fill=P.EYE)
    else:
        s.line([(83, 31), (93, 31)], 2, P.GUN_D)
    s.gloss(84, 20, 10, 5, 0.6, -15)
    s.shape(ellipse(95, 50, 88, 16), P.STEEL, P.STEEL_D, off=(-4, -5))
    s.shape(ellipse(95, 58, 56, 8), P.GUN, P.GUN_D, off=(0, -2), line=2.5)
    for i in range(6):
        x = 30 + 26 * i
        on = dying is None and (i + int(t * 4)) % 2 == 0
        s.shape(circle(x, 49, 4.5), P.FIRE_Y if on else (P.RED if dying is None else P.GUN), line=2)
        if on:
            s.el(circle(x, 49, 8), fill=P.FIRE_Y, opacity=0.3)
    if dying is None:
        beam = 0.25 + 0.15 * math.sin(2 * math.pi * t)
        s.el(poly([(75, 64), (115, 64), (125, 84), (65, 84)]), fill=P.TEAL_L, opacity=beam)
    else:
        s.line([(70, 16), (84, 30), (78, 38), (92, 46)], 2, P.OUTLINE)
        _smoke(s, 140, 28 - 6 * k, 7 + 6 * k)
        if k < 0.6:
            _spark(s, 60, 40, 10)
    return s


# RobotBay1 variant 1: the tall gas robot ----------------------------------------------------
def gas_robot(t, firing=0.0):
    s = Svg(76, 224)
    a = 2 * math.pi * t
    s.shape(rect(18, 40, 40, 170, 18), P.STEEL, P.STEEL_D, off=(-6, -4))
    for y in range(62, 200, 26):
        s.shape(rect(16, y, 44, 8, 3), P.RED, P.RED_D, off=(0, -2), line=2.5)
    flame = 8 + 3 * math.sin(a * 2)
    s.shape(path(f"M28,206 Q38,{206 + flame * 2:.1f} 48,206 Z"), P.FIRE_O, line=2.5)
    s.shape(rect(24, 196, 28, 14, 5), P.GUN, P.GUN_D, off=(-2, -2))
    blade = 16 * abs(math.cos(a * 2))
    s.limb([(58, 120), (68, 120)], 4, P.GUN_D)
    s.shape(ellipse(70, 120, 4, max(2.0, blade)), P.STEEL_L, line=2)
    # Gauge and an eye near the top.
    s.shape(circle(38, 160, 9), P.WHITE, line=2.5)
    s.line([(38, 160), (38 + 6 * math.cos(a), 160 - 6 * abs(math.sin(a)))], 2, P.RED_D)
    _eye(s, 30, 100, 8)
    # Nozzle on top bending toward the hero.
    s.limb([(38, 42), (38, 26), (22, 18)], 9, P.GUN)
    s.shape(rect(6, 11, 16, 14, 4), P.GUN_D, line=2.5)
    puff = 3 * math.sin(a)
    if firing:
        _flash(s, 6, 18, 10 + 8 * firing)
    else:
        s.el(circle(8 - puff, 10 + puff, 5), fill=P.BIO_L, opacity=0.6)
        s.el(circle(4 - puff, 4, 3.5), fill=P.BIO_L, opacity=0.45)
    s.gloss(28, 60, 4, 14, 0.45)
    return s.pad(24, 14)


# RoboBig: the heavy hovering cannon drone --------------------------------------------------------------
def big_robot(t, firing=0.0):
    s = Svg(132, 120)
    a = 2 * math.pi * t
    recoil = 6 * firing
    bob = 1.5 * math.sin(a)
    for x in (52, 100):
        flame = 10 + 4 * math.sin(a * 2 + x)
        s.shape(path(f"M{x - 7},90 Q{x},{90 + flame * 2:.1f} {x + 7},90 Z"), P.FIRE_O, line=2.5)
        s.el(path(f"M{x - 3.5},90 Q{x},{90 + flame * 1.1:.1f} {x + 3.5},90 Z"), fill=P.FIRE_Y)
        s.shape(rect(x - 10, 80, 20, 12, 4), P.GUN_D, line=2.5)
    with s.group(transform=f"translate({recoil:.1f} {bob:.1f})"):
        s.shape(ellipse(76, 64, 48, 28), P.RED, P.RED_D, off=(-6, -6))
        s.shape(rect(50, 30, 52, 30, 12), P.STEEL, P.STEEL_D, off=(-4, -4))
        _eye(s, 62, 44, 7)
        _eye(s, 82, 44, 5)
        s.shape(rect(4, 52, 52, 16, 5), P.GUN, P.GUN_D, off=(-2, -3))
        s.shape(rect(0, 50, 10, 20, 3), P.GUN_D, line=2.5)
        s.shape(rect(30, 48, 8, 24, 2), P.STEEL, line=2.5)
        _rivets(s, [(60, 78), (76, 82), (92, 78)])
        s.gloss(66, 52, 14, 5, 0.35)
    if firing:
        _flash(s, 0, 60 + bob, 12 + 8 * firing)
    return s.pad(30)


# SpaceShip: the mini fighter and the big gunship --------------------------------------------
def _engine(s, x, y, half, length):
    """A rear thruster flame pointing right."""
    s.shape(path(f"M{x},{y - half} L{x + length:.1f},{y} L{x},{y + half} Z"), P.FIRE_O, line=2)
    s.el(path(f"M{x},{y - half / 2} L{x + length * 0.6:.1f},{y} L{x},{y + half / 2} Z"), fill=P.FIRE_Y)


def ship_mini(t, firing=0.0, dying=None):
    s = Svg(224, 100)
    k = dying or 0.0
    flame = 1.0 + 0.25 * math.sin(2 * math.pi * t * 2)
    if dying is None:
        _engine(s, 186, 50, 10, 30 * flame)
    body = "M8,52 Q40,30 110,28 L170,30 Q192,34 192,50 Q192,66 170,70 L110,72 Q40,70 8,52 Z"
    s.shape(path(body), P.STEEL, P.STEEL_D, off=(-5, -6))
    s.shape(path("M112,30 L160,8 L178,12 L156,32 Z"), P.RED, P.RED_D, off=(-2, -2))
    s.shape(path("M112,70 L160,92 L178,88 L156,68 Z"), P.RED_D, line=3)
    s.shape(path("M48,44 Q62,30 92,32 L96,46 Z"), P.TEAL_L if k < 0.5 else "#8d99a8", P.TEAL_D,
            off=(-2, -2), line=2.5)
    s.shape(rect(40, 60, 60, 8, 3), P.GUN, line=2.5)
    s.line([(120, 50), (175, 50)], 3, P.RED_D)
    s.gloss(70, 36, 14, 3, 0.6, -8)
    if firing:
        _flash(s, 34, 64, 8 + 8 * firing)
    if dying is not None:
        s.line([(60, 40), (78, 54), (70, 62)], 2, P.OUTLINE)
        _smoke(s, 150, 40 - 10 * k, 7 + 8 * k)
        _spark(s, 100, 50, 8 + 6 * (1 - k))
    return s.pad(14)


def ship_big(t, firing=0.0, dying=None):
    s = Svg(232, 180)
    k = dying or 0.0
    flame = 1.0 + 0.25 * math.sin(2 * math.pi * t * 2)
    if dying is None:
        for y in (62, 118):
            _engine(s, 200, y, 12, 26 * flame)
    hull = "M14,96 Q30,40 100,34 L190,40 Q206,60 206,90 Q206,130 190,142 L100,148 Q30,142 14,96 Z"
    s.shape(path(hull), P.GUN, P.GUN_D, off=(-6, -7))
    s.shape(path("M40,90 Q60,58 120,56 L170,60 L170,122 L120,126 Q60,122 40,90 Z"), P.STEEL,
            P.STEEL_D, off=(-4, -4))
    s.shape(path("M62,84 Q80,66 110,68 L112,88 Z"), P.TEAL_L if k < 0.5 else "#8d99a8", P.TEAL_D,
            off=(-2, -2), line=2.5)
    for y in (44, 134):
        s.shape(rect(20, y - 8, 90, 16, 6), P.RED, P.RED_D, off=(-2, -3))
        s.shape(rect(6, y - 5, 18, 10, 3), P.GUN_D, line=2.5)
    _rivets(s, [(130, 70), (150, 70), (130, 112), (150, 112)])
    for i in range(3):
        s.shape(circle(140 + 12 * i, 92, 4), P.EYE if (dying is None and (i + int(t * 3)) % 3) else P.GUN, line=2)
    s.gloss(92, 62, 26, 4, 0.5, -5)
    if firing:
        for y in (44, 134):
            _flash(s, 6, y, 8 + 8 * firing)
    if dying is not None:
        s.line([(90, 80), (110, 100), (100, 118), (118, 130)], 2.5, P.OUTLINE)
        _smoke(s, 170, 60 - 14 * k, 10 + 10 * k)
        _spark(s, 80, 96, 12 + 6 * (1 - k))
    return s.pad(28)


# Satthu: the assassin ------------------------------------------------------------------------
def assassin(t, throw=0.0):
    s = Svg(104, 104)
    a = 2 * math.pi * t
    breathe = 1.5 * math.sin(a)
    # Red scarf streaming back (right).
    s.limb([(58, 40), (74, 38 + 3 * math.sin(a)), (90, 44 + 4 * math.sin(a + 1)),
            (100, 40 + 3 * math.sin(a + 2))], 6, P.RED, P.RED_D)
    s.el(ellipse(50, 100, 26, 4 + breathe), fill=P.TEAL, opacity=0.35)
    s.limb([(46, 66), (34, 80), (36, 90)], 8, P.GUN_D)
    s.limb([(58, 66), (70, 78), (66, 90)], 8, P.GUN)
    s.shape(ellipse(50, 92, 34, 6), P.RED, P.RED_D, off=(-3, -2))
    s.el(ellipse(50, 95, 20, 2), fill=P.TEAL_L, opacity=0.8)
    with s.group(transform=f"translate(0 {breathe:.1f})"):
        s.shape(path("M34,40 Q52,28 68,40 L66,70 Q52,76 38,70 Z"), P.GUN, P.GUN_D, off=(-4, -4))
        s.shape(circle(50, 28, 15), P.GUN_D, P.OUTLINE, off=(-3, -3))
        s.shape(rect(34, 22, 22, 9, 4), P.EYE, line=2.5)
        s.el(rect(36, 24, 8, 3, 1.5), fill=P.WHITE, opacity=0.8)
        s.shape(poly([(58, 16), (72, 8), (64, 22)]), P.RED, line=2.5)
        # Throwing arm: cocked up behind the back, then whipping forward (to the left).
        ang = 50 + 150 * throw
        r = math.radians(ang)
        hand = (48 + 22 * math.cos(r), 46 - 22 * math.sin(r))
        s.limb([(50, 44), hand], 7, P.STEEL)
        blade = [(hand[0] + 8 * math.cos(r + d), hand[1] - 8 * math.sin(r + d)) for d in (0, 2.1, 4.2)]
        s.shape(poly(blade), P.STEEL_L, line=2)
        s.el(circle(hand[0], hand[1], 2.5), fill=P.RED)
    if throw > 0.8:
        pts = [(10 + (7 if i % 2 == 0 else 2.5) * math.cos(i * math.pi / 4 + throw),
                46 + (7 if i % 2 == 0 else 2.5) * math.sin(i * math.pi / 4 + throw)) for i in range(8)]
        s.shape(poly(pts), P.STEEL_L, line=2)
        s.line([(20, 46), (34, 46)], 2, P.WHITE, opacity=0.7)
    return s


# The fire block -----------------------------------------------------------------------------
def fire_block(t):
    """A burning iron crate (drawn at 2/3 size; the game shows it at 1.5x over a 100 px box)."""
    s = Svg(80, 80)
    a = 2 * math.pi * t
    s.shape(rect(12, 44, 56, 32, 5), P.GUN, P.GUN_D, off=(-4, -4))
    s.line([(14, 56), (66, 56)], 2.5, P.GUN_D)
    s.shape(rect(14, 42, 52, 6, 2), P.STEEL_D, line=2.5)
    _rivets(s, [(18, 64), (62, 64)])
    s.el(rect(16, 60, 48, 12, 3), fill=P.FIRE_O, opacity=0.5)

    def tongue(cx, h, w, ph, color):
        sway = 5 * math.sin(a + ph)
        top = 46 - h - 3 * math.sin(a * 2 + ph)
        return (f"M{cx - w:.1f},46 Q{cx - w * 0.9 + sway:.1f},{46 - h * 0.5:.1f} {cx + sway * 1.4:.1f},{top:.1f} "
                f"Q{cx + w * 0.9 + sway:.1f},{46 - h * 0.5:.1f} {cx + w:.1f},46 Z")
    for cx, h, w, ph in ((24, 26, 12, 0.0), (56, 30, 12, 2.0), (40, 42, 16, 4.0)):
        s.shape(path(tongue(cx, h, w, ph, 0)), P.FIRE_R, line=2.5)
    for cx, h, w, ph in ((26, 18, 8, 0.5), (54, 22, 8, 2.5), (40, 32, 11, 4.5)):
        s.el(path(tongue(cx, h, w, ph, 0)), fill=P.FIRE_O)
    s.el(path(tongue(40, 20, 7, 5.0, 0)), fill=P.FIRE_Y)
    for i in range(3):
        y = 20 - 12 * ((t * 2 + i / 3) % 1)
        s.el(circle(20 + 20 * i + 4 * math.sin(a + i), y, 2), fill=P.FIRE_Y, opacity=0.9)
    return s
