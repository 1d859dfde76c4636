"""Korvath, the young staff fighter with the teal scarf, in every pose the game plays."""

import math

from . import palette as P
from .svg import Svg, circle, ellipse, path, poly, rect, smooth_closed

W, H = 152, 128        # one frame of the normal hero (room ahead for the staff)
PIVOT = (64, 88)       # the hero's position: his feet stand 30 px below it
SWING_CENTRE = (70, 92)  # the staff's pivot inside the swing frames
BIG = 256              # frames of the transformed hero
BIG_PIVOT = (128, 140)
THIGH = SHIN = 14.5
UPPER = FORE = 11.5

NORMAL = dict(skin=P.SKIN, skin_d=P.SKIN_D, hair=P.HAIR, hair_d=P.HAIR_D, jacket=P.JACKET,
              jacket_d=P.JACKET_D, pants=P.PANTS, pants_d=P.PANTS_D, boot=P.BOOT, scarf=P.TEAL,
              scarf_d=P.TEAL_D, band=P.TEAL, glow=P.TEAL_L)
GOLDEN = dict(skin="#ffe0a0", skin_d="#f0a850", hair=P.GOLD, hair_d=P.FIRE_O, jacket=P.FIRE_O,
              jacket_d=P.FIRE_R, pants="#c8501e", pants_d="#8f3018", boot="#6b2a18",
              scarf=P.FIRE_Y, scarf_d=P.GOLD_D, band=P.FIRE_R, glow=P.GOLD_L)


def _at(joint, length, angle):
    """From a joint, `length` along `angle` degrees measured from straight down, + forward."""
    a = math.radians(angle)
    return (joint[0] + length * math.sin(a), joint[1] + length * math.cos(a))


class Pose:
    def __init__(self, **k):
        self.bob = k.get("bob", 0.0)
        self.lean = k.get("lean", 0.0)           # torso tilt, + forward
        self.legs = k.get("legs", ((8, 12), (-8, 12)))   # (thigh, knee bend) back, front
        self.arms = k.get("arms", ((-10, 50), (15, 60)))  # (shoulder, elbow bend) back, front
        self.staff = k.get("staff", "back")      # back | forward | planted
        self.face = k.get("face", "normal")      # normal | shout | hurt | ko
        self.scarf = k.get("scarf", 0.0)         # flutter phase
        self.wind = k.get("wind", 1.0)           # how far the scarf streams back
        self.spin = k.get("spin", 0.0)           # whole-body rotation around the hips
        self.shift = k.get("shift", 0.0)         # sideways slide (knocked back while dying)
        self.spark = k.get("spark", 0.0)         # energy glow at the staff tip (0..1)


def draw(s, pose, look=NORMAL, origin=(0, 0), scale=1.0):
    ox, oy = origin
    hip = (62.0, 89.0 + pose.bob)
    neck = _at(hip, 21, 180 - pose.lean)
    head = _at(neck, 15, 180 - pose.lean * 1.2)
    transform = f"translate({ox},{oy}) scale({scale}) translate({pose.shift:.2f},0)"
    if pose.spin:
        transform += f" rotate({pose.spin} {hip[0]} {hip[1]})"
    with s.group(transform=transform):
        _staff_on_back(s, pose, neck, hip)
        _arm(s, pose.arms[0], neck, look, back=True)
        _leg(s, pose.legs[0], hip, look, back=True)
        _scarf(s, pose, neck, look)
        _torso(s, hip, neck, look)
        _leg(s, pose.legs[1], hip, look, back=False)
        _head(s, head, pose, look)
        hand = _arm(s, pose.arms[1], neck, look, back=False)
        _staff_in_hand(s, pose, hand, look)


def _staff_on_back(s, pose, neck, hip):
    if pose.staff != "back":
        return
    a = (hip[0] - 20, hip[1] + 8)
    b = (neck[0] + 18, neck[1] - 26)
    s.limb([a, b], 5, P.STAFF, P.STAFF_D)
    for p in (a, b):
        s.shape(circle(p[0], p[1], 4), P.TEAL, line=2.5)


def _leg(s, leg, hip, look, back):
    thigh, bend = leg
    knee = _at(hip, THIGH, thigh)
    foot = _at(knee, SHIN, thigh - bend)
    dark = back
    color = look["pants_d"] if dark else look["pants"]
    s.limb([hip, knee, foot], 9, color, None if dark else look["pants_d"])
    # Boot: a rounded wedge pointing forward along the sole.
    ang = math.radians(thigh - bend)
    fx, fy = math.cos(ang), -math.sin(ang)   # the sole's direction (perpendicular to the shin)
    toe = (foot[0] + 8 * fx, foot[1] + 8 * fy)
    heel = (foot[0] - 3 * fx, foot[1] - 3 * fy)
    boot = look["boot"] if not dark else P.BOOT_D
    s.limb([heel, toe], 8, boot)


def _arm(s, arm, neck, look, back):
    shoulder_a, bend = arm
    shoulder = (neck[0] - 1, neck[1] + 4)
    elbow = _at(shoulder, UPPER, shoulder_a)
    hand = _at(elbow, FORE, shoulder_a + bend)
    color = look["jacket_d"] if back else look["jacket"]
    s.limb([shoulder, elbow, hand], 8, color, None if back else look["jacket_d"])
    s.shape(circle(hand[0], hand[1], 4.2), look["skin_d"] if back else look["skin"], line=2.5)
    return hand


def _torso(s, hip, neck, look):
    mx, my = (hip[0] + neck[0]) / 2, (hip[1] + neck[1]) / 2
    ang = math.degrees(math.atan2(neck[0] - hip[0], hip[1] - neck[1]))
    with s.group(transform=f"rotate({ang:.2f} {mx:.2f} {my:.2f})"):
        s.shape(rect(mx - 11, my - 14, 22, 29, 8), look["jacket"], look["jacket_d"], off=(-4, -3))
        s.shape(rect(mx - 11.5, my + 6, 23, 6, 2), P.GOLD, P.GOLD_D, off=(0, -2), line=2.5)
        s.el(rect(mx - 2, my - 12, 3, 17), fill=look["jacket_d"], opacity=0.6)


def _scarf(s, pose, neck, look):
    t = pose.scarf * 2 * math.pi
    w = pose.wind
    base = (neck[0] - 4, neck[1] + 1)
    pts = [base]
    for i in range(1, 5):
        pts.append((base[0] - 9 * i * w, base[1] + 2 * i * (1.3 - w) + 3.5 * math.sin(t + i * 1.3)))
    s.limb(pts, 7, look["scarf"], look["scarf_d"])
    s.shape(ellipse(neck[0] + 1, neck[1] + 1, 9, 5), look["scarf"], look["scarf_d"], off=(0, -2))


def _head(s, c, pose, look):
    x, y = c
    r = 16.5
    flutter = 2.5 * math.sin(pose.scarf * 2 * math.pi)
    # Headband tails stream behind, under the hair.
    s.limb([(x - 12, y - 8), (x - 22, y - 6 + flutter), (x - 31, y - 1 - flutter)], 3.2, look["band"])
    s.limb([(x - 12, y - 6), (x - 20, y - 1 - flutter), (x - 27, y + 5 + flutter)], 3.2, look["band"])
    # Wind-swept hair mass with spikes pointing back and up.
    spikes = [(x + 12, y - 11), (x + 6, y - 24), (x - 1, y - 17), (x - 9, y - 27), (x - 13, y - 17),
              (x - 25, y - 19), (x - 19, y - 9), (x - 27, y - 4), (x - 17, y + 1), (x - 20, y + 9),
              (x - 10, y + 6)]
    s.shape(poly(spikes), look["hair"], look["hair_d"], off=(-3, -3))
    s.shape(circle(x, y, r), look["skin"], look["skin_d"], off=(3, -4))
    # Fringe over the forehead, then the band across it.
    s.shape(path(f"M{x - 15},{y - 1} Q{x - 13},{y - 17} {x + 1},{y - 17} Q{x + 14},{y - 16} "
                 f"{x + 16},{y - 5} L{x + 10},{y - 9} L{x + 7},{y - 4} L{x + 2},{y - 10} "
                 f"L{x - 4},{y - 6} L{x - 7},{y - 11} Z"),
            look["hair"], look["hair_d"], off=(-2, -2))
    s.limb([(x - 14, y - 8), (x + 14, y - 11)], 3.2, look["band"])
    s.el(circle(x + 2, y + 8, 3.2), fill="#ff8a8a", opacity=0.45)
    _face(s, x, y, pose.face)


def _face(s, x, y, face):
    ink = P.OUTLINE
    if face == "ko":
        for dx in (6,):
            s.line([(x + dx - 3, y - 2), (x + dx + 3, y + 4)], 2.2, ink)
            s.line([(x + dx + 3, y - 2), (x + dx - 3, y + 4)], 2.2, ink)
        s.shape(ellipse(x + 8, y + 8, 2.5, 2), "#7a2a3a", line=1.5)
        return
    if face == "hurt":
        s.line([(x + 3, y - 1), (x + 9, y + 2), (x + 3, y + 4)], 2.2, ink)
        s.line([(x + 4, y + 9), (x + 10, y + 8)], 2, ink)
        return
    s.shape(ellipse(x + 8, y + 1, 3.8, 5), P.WHITE, line=1.8)
    s.el(circle(x + 9.3, y + 1.6, 2.4), fill=ink)
    s.el(circle(x + 10, y + 0.4, 0.9), fill=P.WHITE)
    s.line([(x + 3.5, y - 5.5), (x + 11.5, y - 4.5)], 2.4, ink)
    if face == "shout":
        s.shape(path(f"M{x + 6},{y + 8} Q{x + 9},{y + 13} {x + 12},{y + 8} Z"), "#7a2a3a", line=1.6)
    else:
        s.line([(x + 6, y + 9), (x + 11, y + 8)], 1.8, ink)


def _staff_in_hand(s, pose, hand, look):
    if pose.staff == "back":
        return
    ang = {"forward": 92, "planted": 162}[pose.staff]
    a = _at(hand, -22, ang)
    b = _at(hand, 40, ang)
    s.limb([a, b], 5, P.STAFF, P.STAFF_D)
    s.shape(circle(a[0], a[1], 4), P.TEAL, line=2.5)
    s.shape(circle(b[0], b[1], 4.5), look["scarf"], line=2.5)
    if pose.spark:
        r = 7 + 6 * pose.spark
        s.el(circle(b[0], b[1], r + 4), fill=look["glow"], opacity=0.35)
        s.el(circle(b[0], b[1], r), fill=look["scarf"], opacity=0.8)
        s.el(circle(b[0], b[1], r * 0.45), fill=P.WHITE)


# Poses --------------------------------------------------------------------------------------
def run_pose(t, **extra):
    a = 2 * math.pi * t
    def leg(ph):
        thigh = 38 * math.sin(a + ph)
        bend = 20 + 55 * max(0.0, math.cos(a + ph))
        return (thigh, bend)
    def arm(ph):
        return (-40 * math.sin(a + ph), 75)
    k = dict(bob=-3 * abs(math.cos(a)), lean=12, legs=(leg(math.pi), leg(0.0)),
             arms=(arm(0.0), arm(math.pi)), scarf=t, wind=1.0)
    k.update(extra)
    return Pose(**k)


def fly_pose(t, **extra):
    a = 2 * math.pi * t
    k = dict(bob=-2 * math.sin(a), lean=18, legs=((-18, 70), (28, 85)), arms=((-55, 40), (20, 95)),
             scarf=t, wind=1.15)
    k.update(extra)
    return Pose(**k)


def idle_pose(t):
    a = 2 * math.pi * t
    return Pose(bob=1.2 * math.sin(a), lean=3, legs=((-8, 8), (10, 12)),
                arms=((-12, 40), (18, 55 + 8 * math.sin(a))), scarf=t, wind=0.55)


# Frames ---------------------------------------------------------------------------------------
def frame(pose, look=NORMAL, big=False, aura=0.0, phase=0.0):
    if not big:
        s = Svg(W, H)
        draw(s, pose, look)
        return s
    s = Svg(BIG, BIG)
    scale = 1.75
    ox = BIG_PIVOT[0] - PIVOT[0] * scale
    oy = BIG_PIVOT[1] - PIVOT[1] * scale
    _aura(s, phase)
    draw(s, pose, look, (ox, oy), scale)
    return s


def _aura(s, t):
    """The transformed hero's aura: flame tongues licking up and back as he runs."""
    cx, cy = BIG_PIVOT[0] - 4, BIG_PIVOT[1] - 6
    a = 2 * math.pi * t
    glow = s.radial([(0, (P.GOLD_L, 0.75)), (0.6, (P.FIRE_O, 0.35)), (1, (P.FIRE_R, 0))])
    s.el(ellipse(cx, cy, 118, 112), fill=glow)
    for layer, (color, k) in enumerate(((P.FIRE_R, 1.0), (P.FIRE_O, 0.78), (P.FIRE_Y, 0.55))):
        for i in range(9):
            ang = math.radians(-200 + i * 26)           # from behind, over the top, to the front
            wav = math.sin(a + i * 1.9 + layer)
            base_r = 44 * k + 8
            tip_r = (84 + 14 * wav) * k + (14 if i % 2 else 0) * k
            lean = -0.35                                  # tips bend backward (left)
            bx, by = cx + base_r * math.cos(ang), cy + base_r * math.sin(ang)
            tx = cx + tip_r * math.cos(ang + lean)
            ty = cy + tip_r * math.sin(ang + lean) - 10 * k
            w = 0.36
            l1 = (cx + base_r * math.cos(ang - w), cy + base_r * math.sin(ang - w))
            l2 = (cx + base_r * math.cos(ang + w), cy + base_r * math.sin(ang + w))
            dx, dy = tx - bx, ty - by
            length = math.hypot(dx, dy)
            nx, ny = -dy / length, dx / length
            bulge = 0.32 * length
            c1 = (l1[0] + dx * 0.55 - nx * bulge * 0.5, l1[1] + dy * 0.55 - ny * bulge * 0.5)
            c2 = (l2[0] + dx * 0.55 + nx * bulge * 0.5, l2[1] + dy * 0.55 + ny * bulge * 0.5)
            if (l2[0] - l1[0]) * nx + (l2[1] - l1[1]) * ny < 0:
                c1, c2 = (c1[0] + nx * bulge, c1[1] + ny * bulge), (c2[0] - nx * bulge, c2[1] - ny * bulge)
            d = (f"M{l1[0]:.1f},{l1[1]:.1f} Q{c1[0]:.1f},{c1[1]:.1f} {tx:.1f},{ty:.1f} "
                 f"Q{c2[0]:.1f},{c2[1]:.1f} {l2[0]:.1f},{l2[1]:.1f} Z")
            s.el(("path", {"d": d}), fill=color, opacity=0.9 if layer else 0.8,
                 stroke=P.OUTLINE if layer == 0 else None, stroke_width=2.5 if layer == 0 else None,
                 stroke_linejoin="round")
        s.el(circle(cx, cy, 52 * k + 6), fill=color, opacity=0.85)
    for i in range(5):
        k = (t + i / 5) % 1
        x = cx - 70 + 30 * i + 6 * math.sin(a + i)
        s.el(circle(x, cy + 60 - 150 * k, 3 + 2 * (1 - k)), fill=P.GOLD_L, opacity=1 - k)


def cloud_frame(t):
    """The little cloud he rides while airborne, puffing along with a wispy tail."""
    s = Svg(140, 64)
    a = 2 * math.pi * t
    puffs = [(34, 34, 15), (56, 27, 19), (80, 25, 20), (102, 31, 16), (118, 38, 11)]
    pts = [(x, y + 1.5 * math.sin(a + i), r) for i, (x, y, r) in enumerate(puffs)]
    tail = [(20 - k * 6, 45 - k, 6 - k * 1.5) for k in range(3)]
    # One silhouette: the outline under everything, then the puffs and a flat belly over it.
    for x, y, r in pts + tail:
        s.el(circle(x, y, r + 3), fill=P.OUTLINE)
    s.el(rect(22, 34, 104, 19, 9.5), fill=P.OUTLINE)
    for x, y, r in pts + tail:
        s.el(circle(x, y, r), fill=P.CLOUD_D)
    s.el(rect(25, 37, 98, 13, 6.5), fill=P.CLOUD_D)
    cid = s.uid("c")
    s.defs.append(f'<clipPath id="{cid}">' + "".join(
        f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}"/>' for x, y, r in pts) +
        '<rect x="25" y="37" width="98" height="13" rx="6.5"/></clipPath>')
    s.raw(f'<g clip-path="url(#{cid})">')
    for x, y, r in pts:
        s.el(circle(x - 2, y - 3, r), fill=P.CLOUD)
    s.el(rect(23, 34, 98, 12, 6), fill=P.CLOUD)
    s.raw("</g>")
    for x, y, r in pts:
        s.gloss(x - r * 0.3, y - r * 0.4, r * 0.32, r * 0.18, 0.8)
    return s


def staff_swing(i, n):
    """The staff whirling in a wide arc in front of him (the skill's 160 x 100 reach)."""
    s = Svg(200, 180)
    cx, cy = SWING_CENTRE
    ang = -70 + 200 * i / (n - 1)
    sweep = min(ang + 70, 160)
    # Teal motion smear behind the staff.
    r = 78
    for k, op in ((1.0, 0.25), (0.72, 0.45)):
        a0 = math.radians(ang - sweep * k)
        a1 = math.radians(ang)
        x0, y0 = cx + r * math.cos(a0), cy - r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy - r * math.sin(a1)
        large = 1 if sweep * k > 180 else 0
        s.raw(f'<path d="M{cx},{cy} L{x0:.1f},{y0:.1f} A{r},{r} 0 {large},0 {x1:.1f},{y1:.1f} Z" '
              f'fill="{P.TEAL}" opacity="{op}"/>')
    a = math.radians(ang)
    tip = (cx + r * math.cos(a), cy - r * math.sin(a))
    tail = (cx - 20 * math.cos(a), cy + 20 * math.sin(a))
    s.limb([tail, tip], 6, P.STAFF, P.STAFF_D)
    s.shape(circle(tip[0], tip[1], 6), P.TEAL, line=2.5)
    s.el(circle(tip[0], tip[1], 12), fill=P.TEAL_L, opacity=0.45)
    s.shape(circle(tail[0], tail[1], 4.5), P.TEAL, line=2.5)
    return s


def shot_frame(i):
    """His shot: a teal energy orb with a streaming tail (drawn at half size, shown at 2x)."""
    s = Svg(40, 28)
    cx, cy = 27, 14
    wob = [0, 1.2, 0.4, -0.8][i % 4]
    s.el(("path", {"d": f"M{cx},{cy - 8} Q{cx - 14},{cy - 7 + wob} 3,{cy + wob} "
                        f"Q{cx - 14},{cy + 7 + wob} {cx},{cy + 8} Z"}), fill=P.TEAL, opacity=0.7)
    s.shape(circle(cx, cy, 8.5 + 0.6 * (i % 2)), P.TEAL, P.TEAL_D, off=(-2, -2), line=2)
    s.el(circle(cx + 1, cy - 1, 4.5), fill=P.TEAL_L)
    s.el(circle(cx + 2, cy - 2, 2), fill=P.WHITE)
    return s


def flash_picture():
    """skillgay1.png: the glowing crescent a staff swing leaves in the air."""
    s = Svg(200, 160)
    # Outer arc from the lower left, over the top, down to the right; the inner arc is thinner
    # at the ends, so the crescent tapers like a motion smear.
    d = ("M18,132 C18,40 110,8 186,66 C120,34 52,60 40,134 Z")
    glow = s.radial([(0, (P.WHITE, 0.9)), (0.5, (P.TEAL_L, 0.7)), (1, (P.TEAL, 0.0))],
                    cx=0.55, cy=0.45, r=0.65)
    s.el(("path", {"d": "M4,140 C4,20 120,-8 198,62 C120,22 40,54 30,146 Z"}), fill=glow)
    s.el(("path", {"d": d}), fill=P.TEAL, opacity=0.85)
    s.el(("path", {"d": "M24,128 C26,52 104,22 176,62 C116,40 56,64 40,126 Z"}), fill=P.TEAL_L)
    s.raw(f'<path d="M22,124 C28,56 100,26 170,58" fill="none" stroke="{P.WHITE}" '
          f'stroke-width="4" stroke-linecap="round"/>')
    for x, y, r in ((160, 40, 5), (60, 48, 4), (110, 18, 3.5), (184, 80, 3), (26, 96, 3)):
        s.el(path(f"M{x},{y - r * 2} L{x + r * 0.5},{y - r * 0.5} L{x + r * 2},{y} "
                  f"L{x + r * 0.5},{y + r * 0.5} L{x},{y + r * 2} L{x - r * 0.5},{y + r * 0.5} "
                  f"L{x - r * 2},{y} L{x - r * 0.5},{y - r * 0.5} Z"), fill=P.WHITE)
    return s


def portrait():
    """home-bg2.png: the hero big and proud for the home screen (anchored bottom-middle)."""
    s = Svg(440, 540)
    halo = s.radial([(0, (P.TEAL_L, 0.55)), (0.6, (P.TEAL, 0.18)), (1, (P.TEAL, 0))])
    s.el(circle(220, 250, 210), fill=halo)
    pose = Pose(bob=0, lean=2, legs=((-17, 4), (17, 6)), arms=((-35, -60), (75, 25)),
                staff="planted", scarf=0.3, wind=1.0, spark=0.8)
    draw(s, pose, NORMAL, (220 - 62 * 4.2, 536 - 118 * 4.2), 4.2)
    return s
