"""A tiny SVG builder in the game's cartoon style, rendered with rsvg-convert.

Every outlined shape gets the same dark 3 px line; two-tone shading is the base colour
with a darker crescent toward the bottom-right (light comes from the top-left).
"""

import io
import subprocess
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

from .palette import OUTLINE

LINE = 3.0
FONT = "League Spartan"


def fmt(v):
    """Numbers with at most two decimals, so the SVG text (and the output) is stable."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


def attrs(a):
    return " ".join(f'{k.replace("_", "-")}="{fmt(v)}"' for k, v in a.items() if v is not None)


# Geometry: (tag, attributes) pairs that any drawing call accepts.
def circle(cx, cy, r):
    return ("circle", {"cx": cx, "cy": cy, "r": r})


def ellipse(cx, cy, rx, ry):
    return ("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry})


def rect(x, y, w, h, r=0):
    return ("rect", {"x": x, "y": y, "width": w, "height": h, "rx": r or None})


def path(d):
    return ("path", {"d": d})


def poly(points):
    return ("polygon", {"points": " ".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)})


def smooth_closed(points):
    """A closed Catmull-Rom curve through the points, as path data (soft cartoon blobs)."""
    n = len(points)
    d = f"M{fmt(float(points[0][0]))},{fmt(float(points[0][1]))}"
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C" + " ".join(f"{fmt(float(a))},{fmt(float(b))}" for a, b in (c1, c2, p2))
    return d + "Z"


def polyline_d(points):
    return "M" + " L".join(f"{fmt(float(x))},{fmt(float(y))}" for x, y in points)


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._next = 0

    def uid(self, prefix="i"):
        self._next += 1
        return f"{prefix}{self._next}"

    def raw(self, s):
        self.body.append(s)

    def el(self, geom, **a):
        tag, g = geom
        self.body.append(f"<{tag} {attrs(g)} {attrs(a)}/>")

    def group(self, transform=None, opacity=None, **a):
        return _Group(self, transform, opacity, a)

    # Paint servers -------------------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        return self._gradient("linearGradient", stops, gradientUnits=units, x1=x1, y1=y1, x2=x2,
                              y2=y2)

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox"):
        return self._gradient("radialGradient", stops, gradientUnits=units, cx=cx, cy=cy, r=r)

    def _gradient(self, tag, stops, **a):
        gid = self.uid("g")
        st = "".join(_stop(o, c) for o, c in stops)
        self.defs.append(f'<{tag} id="{gid}" {attrs(a)}>{st}</{tag}>')
        return f"url(#{gid})"

    # Style helpers --------------------------------------------------------------------------
    def shape(self, geom, fill, shade=None, off=(-5, -5), line=LINE, stroke=OUTLINE):
        """Outlined flat shape; `shade` paints a darker crescent toward the bottom-right."""
        if shade is not None:
            cid = self.uid("c")
            tag, g = geom
            self.defs.append(f'<clipPath id="{cid}"><{tag} {attrs(g)}/></clipPath>')
            self.el(geom, fill=shade)
            self.body.append(f'<g clip-path="url(#{cid})">')
            self.el(geom, fill=fill, transform=f"translate({fmt(float(off[0]))},{fmt(float(off[1]))})")
            self.body.append("</g>")
            fill = "none"
        if fill != "none" or line:
            self.el(geom, fill=fill, stroke=stroke if line else None, stroke_width=line or None,
                    stroke_linejoin="round")

    def gloss(self, cx, cy, rx, ry, opacity=0.55, rotate=0):
        self.el(ellipse(cx, cy, rx, ry), fill="#ffffff", opacity=opacity,
                transform=f"rotate({fmt(float(rotate))} {fmt(float(cx))} {fmt(float(cy))})" if rotate else None)

    def limb(self, points, width, fill, shade=None, line=LINE, cap="round"):
        """A thick outlined stroke through points (arms, legs, staffs, pipes)."""
        d = polyline_d(points)
        common = f'fill="none" stroke-linecap="{cap}" stroke-linejoin="round"'
        if line:
            self.raw(f'<path d="{d}" {common} stroke="{OUTLINE}" stroke-width="{fmt(width + 2 * line)}"/>')
        self.raw(f'<path d="{d}" {common} stroke="{fill}" stroke-width="{fmt(float(width))}"/>')
        if shade:
            self.raw(f'<path d="{d}" {common} stroke="{shade}" stroke-width="{fmt(width * 0.35)}" '
                     f'transform="translate({fmt(width * 0.25)},{fmt(width * 0.2)})" opacity="0.9"/>')

    def line(self, points, width, color, cap="round", opacity=None):
        self.raw(f'<path d="{polyline_d(points)}" fill="none" stroke="{color}" '
                 f'stroke-width="{fmt(float(width))}" stroke-linecap="{cap}" stroke-linejoin="round"'
                 + (f' opacity="{fmt(opacity)}"' if opacity is not None else "") + "/>")

    def text(self, x, y, s, size, fill, line=None, anchor="middle", weight="bold", font=FONT,
             spacing=0, stroke=OUTLINE, extra=""):
        """Bold outlined words; the outline is painted under the fill so letters stay full."""
        line = size * 0.16 if line is None else line
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.raw(f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="{font}" font-weight="{weight}" '
                 f'font-size="{fmt(size)}" text-anchor="{anchor}" letter-spacing="{fmt(spacing)}" '
                 f'fill="{fill}" stroke="{stroke}" stroke-width="{fmt(line * 2)}" '
                 f'stroke-linejoin="round" paint-order="stroke" {extra}>{s}</text>')

    def pad(self, px, py=0):
        """Grows the canvas by px on the left and right (py top and bottom), keeping the centre."""
        self.body = [f'<g transform="translate({px} {py})">'] + self.body + ["</g>"]
        self.w += 2 * px
        self.h += 2 * py
        return self

    def doc(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"><defs>{"".join(self.defs)}</defs>'
                f'{"".join(self.body)}</svg>')


class _Group:
    def __init__(self, svg, transform, opacity, a):
        self.svg, self.transform, self.opacity, self.a = svg, transform, opacity, a

    def __enter__(self):
        extra = {"transform": self.transform, "opacity": self.opacity, **self.a}
        self.svg.raw(f"<g {attrs(extra)}>")
        return self.svg

    def __exit__(self, *exc):
        self.svg.raw("</g>")


def _stop(offset, color):
    if isinstance(color, tuple):
        c, o = color
        return f'<stop offset="{fmt(offset)}" stop-color="{c}" stop-opacity="{fmt(o)}"/>'
    return f'<stop offset="{fmt(offset)}" stop-color="{color}"/>'


def render(svg):
    """One SVG document to an RGBA picture."""
    text = svg.doc() if isinstance(svg, Svg) else svg
    out = subprocess.run(["rsvg-convert", "--format", "png"], input=text.encode(),
                         capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(out)).convert("RGBA")


def render_all(svgs):
    """Renders many documents in parallel; results keep the input order."""
    with ThreadPoolExecutor(max_workers=8) as pool:
        return list(pool.map(render, svgs))
