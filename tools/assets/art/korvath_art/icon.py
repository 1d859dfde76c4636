"""The game's icon: Korvath with his glowing staff against the stage's sunset, on a rounded
square. One drawing serves every size: the desktop's hicolor PNGs and SVG, the window icon
the game shows itself, and the web page's maskable icon."""

import os

from . import hero
from . import palette as P
from .svg import Svg, attrs, circle, rect, render

APP_ID = "org.korvath.KorvathRun"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW_ICON = 128
MASKABLE = 512
# A phone masks an app's icon to its own shape, keeping at least the middle 80 %: the drawing
# sits inside that on a sky that fills the whole square.
MASKABLE_DRAWING = 368
_UNIT = 512  # the drawing's own size; every output scales it


def icon(size=_UNIT):
    s = Svg(size, size)
    k = size / _UNIT
    with s.group(transform=f"scale({k:.5f})"):
        tile = rect(16, 16, 480, 480, 104)
        cid = s.uid("c")
        tag, g = tile
        s.defs.append(f'<clipPath id="{cid}"><{tag} {attrs(g)}/></clipPath>')
        sky = s.linear([(0, P.SKY_TOP), (0.55, P.SKY_MID), (1, P.SKY_LOW)])
        s.el(tile, fill=sky)
        s.body.append(f'<g clip-path="url(#{cid})">')
        sun = s.radial([(0, P.GOLD_L), (0.55, P.GOLD), (1, (P.FIRE_O, 0))])
        s.el(circle(300, 250, 210), fill=sun, opacity=0.9)
        # The ground band the hero runs on.
        s.el(rect(0, 430, 512, 90), fill=P.VIOLET_D)
        s.el(rect(0, 424, 512, 12), fill=P.TEAL, opacity=0.8)
        pose = hero.Pose(bob=0, lean=6, legs=((-17, 4), (17, 6)), arms=((-35, -60), (75, 25)),
                         staff="planted", scarf=0.3, wind=1.0, spark=1.0)
        hero.draw(s, pose, hero.NORMAL, (256 - 68 * 4.8, 84 - 20 * 4.8), 4.8)
        s.body.append("</g>")
        s.el(tile, fill="none", stroke=P.OUTLINE, stroke_width=12)
    return s


def window_icon():
    """window-icon.png: the icon the game's window shows."""
    return icon(WINDOW_ICON)


def write_desktop_icons(folder):
    """The scalable SVG and one PNG per hicolor size, as the install puts them."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, f"{APP_ID}.svg"), "w", encoding="utf-8") as out:
        out.write(icon().doc() + "\n")
    for size in SIZES:
        os.makedirs(os.path.join(folder, str(size)), exist_ok=True)
        render(icon(size)).save(os.path.join(folder, str(size), f"{APP_ID}.png"), optimize=True)


def maskable_icon():
    """icon-maskable-512.png: the page's icon for phones that mask icons to their own shape."""
    s = Svg(MASKABLE, MASKABLE)
    s.el(rect(0, 0, MASKABLE, MASKABLE),
         fill=s.linear([(0, P.SKY_TOP), (0.55, P.SKY_MID), (1, P.SKY_LOW)]))
    picture = render(s)
    at = (MASKABLE - MASKABLE_DRAWING) // 2
    drawing = render(icon(MASKABLE_DRAWING))
    picture.alpha_composite(drawing, (at, at))
    return picture


def write_web_icons(folder):
    """The web page's own icons (the others are the desktop's)."""
    os.makedirs(folder, exist_ok=True)
    maskable_icon().save(os.path.join(folder, "icon-maskable-512.png"), optimize=True)
