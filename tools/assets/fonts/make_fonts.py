#!/usr/bin/python3
"""Renders the game's bitmap fonts (AngelCode BMFont text + one PNG page each).

Glyphs are a light vertical gradient (white to pale grey) inside a dark outline: labels are
coloured by tint, so the fill takes the tint cleanly while the outline stays dark and keeps
the text readable over any backdrop. Output is deterministic for a given Pillow and font.

usage: make_fonts.py OUTPUT_DIR
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import shipped  # noqa: E402  (tools/assets/shipped.py)

SPARTAN = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-{}.otf"

# name, face file, pixel size, outline width, page width
FONTS = [
    ("hobo-32", SPARTAN.format("Bold"), 32, 3, 512),
    ("hobo-64", SPARTAN.format("Bold"), 64, 5, 1024),
    ("font-combo", SPARTAN.format("Black"), 44, 4, 1024),
]

OUTLINE = (28, 20, 36)
FILL_TOP = (255, 255, 255)
FILL_BOTTOM = (206, 212, 224)
SPACING = 2  # empty pixels between glyphs on the page, so filtering never bleeds
FIRST, LAST = 32, 126  # printable ASCII


def gradient(width, height):
    """A top-to-bottom fill picture of the glyph's size."""
    column = Image.new("RGB", (1, max(height, 1)))
    for y in range(height):
        t = y / max(height - 1, 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(FILL_TOP, FILL_BOTTOM)))
    return column.resize((max(width, 1), max(height, 1)))


def render_glyph(font, ch, stroke):
    """The glyph picture and its box relative to the pen at the line's top-left."""
    left, top, right, bottom = font.getbbox(ch, stroke_width=stroke, anchor="la")
    width, height = right - left, bottom - top
    if width <= 0 or height <= 0 or ch == " ":
        return None, (0, 0, 0, 0)
    origin = (-left, -top)
    outer = Image.new("L", (width, height), 0)
    ImageDraw.Draw(outer).text(origin, ch, font=font, fill=255, stroke_width=stroke,
                               stroke_fill=255, anchor="la")
    inner = Image.new("L", (width, height), 0)
    ImageDraw.Draw(inner).text(origin, ch, font=font, fill=255, anchor="la")
    colour = Image.composite(gradient(width, height), Image.new("RGB", (width, height), OUTLINE),
                             inner)
    glyph = colour.convert("RGBA")
    glyph.putalpha(outer)
    return glyph, (left, top, width, height)


def pack(glyphs, page_width):
    """Shelf packing, tallest first; returns positions and the page height (a power of two)."""
    order = sorted(glyphs, key=lambda c: (-glyphs[c][1][3], c))
    x = y = SPACING
    shelf = 0
    places = {}
    for code in order:
        width, height = glyphs[code][1][2], glyphs[code][1][3]
        if x + width + SPACING > page_width:
            x, y, shelf = SPACING, y + shelf + SPACING, 0
        places[code] = (x, y)
        x += width + SPACING
        shelf = max(shelf, height)
    height = 64
    while height < y + shelf + SPACING:
        height *= 2
    return places, height


def make_font(out_dir, name, face, size, stroke, page_width):
    font = ImageFont.truetype(face, size)
    ascent, descent = font.getmetrics()
    glyphs = {code: render_glyph(font, chr(code), stroke) for code in range(FIRST, LAST + 1)}
    places, page_height = pack(glyphs, page_width)
    page = Image.new("RGBA", (page_width, page_height), (0, 0, 0, 0))
    page_file = f"{name}_0.png"
    lines = [
        f'info face="{name}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        f"smooth=1 aa=1 padding=0,0,0,0 spacing={SPACING},{SPACING} outline={stroke}",
        f"common lineHeight={ascent + descent + 2 * stroke} base={ascent + stroke} "
        f"scaleW={page_width} scaleH={page_height} pages=1 packed=0",
        f'page id=0 file="{page_file}"',
        f"chars count={len(glyphs)}",
    ]
    for code in range(FIRST, LAST + 1):
        picture, (left, top, width, height) = glyphs[code]
        x, y = places[code] if picture else (0, 0)
        if picture:
            page.paste(picture, (x, y))
        # The outline widens the glyph on both sides; the advance grows with it.
        advance = round(font.getlength(chr(code))) + stroke
        lines.append(
            f"char id={code} x={x} y={y} width={width} height={height} xoffset={left} "
            f"yoffset={top + stroke} xadvance={advance} page=0 chnl=15")
    lines.append("kernings count=0")
    shipped.save(page, str(out_dir / page_file))
    (out_dir / f"{name}.fnt").write_text("\n".join(lines) + "\n")


def main():
    out_dir = Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    for entry in FONTS:
        make_font(out_dir, *entry)


if __name__ == "__main__":
    main()
