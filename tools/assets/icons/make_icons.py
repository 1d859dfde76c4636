"""The game's icons: the hero's head from the home-screen portrait on the sunset sky, framed
in a rounded square (any purpose) or filling the square (maskable, for launchers that cut
their own shape). Writes icon-<size>.png and icon-maskable-<size>.png into the folder given."""

import sys
from pathlib import Path

from PIL import Image, ImageDraw

RESOURCES = Path(__file__).resolve().parents[3] / "Resources"
SKY_TOP, SKY_LOW = (0x3A, 0x2F, 0x86), (0xFF, 0x9F, 0x6B)
OUTLINE = (0x1D, 0x1B, 0x2F)
MASTER = 1024


def sky(size):
    image = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(image)
    for y in range(size):
        t = y / (size - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))
        draw.line([(0, y), (size, y)], fill=colour + (255,))
    return image


def hero_head():
    # The portrait's head and staff tip: the part that still reads at 48 px.
    portrait = Image.open(RESOURCES / "home-bg2.png").convert("RGBA")
    return portrait.crop((20, 40, 420, 440))


def master(maskable):
    image = sky(MASTER)
    head = hero_head()
    # Maskable icons keep what matters inside the middle 80 %.
    side = round(MASTER * (0.72 if maskable else 0.86))
    head = head.resize((side, side), Image.LANCZOS)
    image.alpha_composite(head, ((MASTER - side) // 2, MASTER - side - round(MASTER * 0.04)))
    if maskable:
        return image
    mask = Image.new("L", (MASTER, MASTER), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, MASTER - 1, MASTER - 1), MASTER // 5, fill=255)
    framed = Image.new("RGBA", (MASTER, MASTER), (0, 0, 0, 0))
    framed.paste(image, (0, 0), mask)
    border = ImageDraw.Draw(framed)
    border.rounded_rectangle((8, 8, MASTER - 9, MASTER - 9), MASTER // 5 - 8, outline=OUTLINE,
                             width=24)
    return framed


def main(out):
    out.mkdir(parents=True, exist_ok=True)
    for maskable, name in ((False, "icon"), (True, "icon-maskable")):
        big = master(maskable)
        for size in (192, 512):
            big.resize((size, size), Image.LANCZOS).save(out / f"{name}-{size}.png", optimize=True)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
