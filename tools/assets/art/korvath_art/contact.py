"""docs/art/contact-sheet.png: every picture and every animation's frames, with their names."""

from PIL import Image, ImageDraw, ImageFont

WIDTH = 1800
BG = (46, 42, 74, 255)
CHECK = ((92, 98, 128, 255), (112, 118, 148, 255))
FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"


def _font(size):
    return ImageFont.truetype(FONT, size)


def _checker(w, h):
    tile = Image.new("RGBA", (w, h), CHECK[0])
    d = ImageDraw.Draw(tile)
    for y in range(0, h, 12):
        for x in range((y // 12 % 2) * 12, w, 24):
            d.rectangle([x, y, x + 11, y + 11], fill=CHECK[1])
    return tile


def _fit(image, max_w, max_h):
    k = min(max_w / image.width, max_h / image.height, 1.0)
    if k < 1.0:
        image = image.resize((max(1, round(image.width * k)), max(1, round(image.height * k))),
                             Image.LANCZOS)
    return image


def _flow(items, cell_w, cell_h, label_h=22):
    """Lays out (label, image) cells in rows; returns the block picture."""
    cols = max(1, WIDTH // cell_w)
    rows = (len(items) + cols - 1) // cols
    block = Image.new("RGBA", (WIDTH, rows * (cell_h + label_h + 10)), BG)
    draw = ImageDraw.Draw(block)
    font = _font(15)
    for i, (label, image) in enumerate(items):
        x = (i % cols) * cell_w + 5
        y = (i // cols) * (cell_h + label_h + 10)
        pic = _fit(image, cell_w - 10, cell_h)
        back = _checker(pic.width, pic.height)
        back.alpha_composite(pic)
        block.paste(back, (x + (cell_w - 10 - pic.width) // 2, y + (cell_h - pic.height)))
        draw.text((x, y + cell_h + 3), label, font=font, fill=(255, 240, 200, 255))
    return block


def _animation_row(doc, name):
    frames = doc.frames_of(name)
    info = doc.animations[name]
    total = sum(f["time"] for f in info["frames"])
    label = f"{doc.filename}  {name}   {len(frames)} frames, {total:.2f} s, " \
            f"{'loops' if info['loop'] else 'plays once'}"
    h = min(128, max(f.height for f in frames))
    strip = [(_fit(f, 220, h)) for f in frames]
    row_w = sum(f.width + 6 for f in strip)
    k = min(1.0, (WIDTH - 20) / row_w)
    if k < 1:
        strip = [_fit(f, f.width * k, f.height * k) for f in strip]
    row = Image.new("RGBA", (WIDTH, h + 30), BG)
    draw = ImageDraw.Draw(row)
    draw.text((10, 2), label, font=_font(17), fill=(160, 255, 240, 255))
    x = 10
    names = [f["sprite"] for f in info["frames"]]
    for pic, sprite in zip(strip, names):
        back = _checker(pic.width, pic.height)
        back.alpha_composite(pic)
        row.paste(back, (x, 24 + h - pic.height))
        x += pic.width + 6
    return row, names


def contact_sheet(pictures, documents, screens):
    blocks = []
    title = Image.new("RGBA", (WIDTH, 60), BG)
    ImageDraw.Draw(title).text((10, 12), "Korvath Run - every picture and animation", font=_font(30),
                               fill=(255, 200, 80, 255))
    blocks.append(title)
    blocks.append(_flow(screens, 600, 400))
    big = [(n, im) for n, im in sorted(pictures.items()) if im.width >= 600]
    small = [(n, im) for n, im in sorted(pictures.items()) if im.width < 600]
    blocks.append(_flow(big, 450, 300))
    blocks.append(_flow(small, 200, 160))
    for doc in documents:
        for name in doc.animations:
            row, _ = _animation_row(doc, name)
            blocks.append(row)
    sheet = Image.new("RGBA", (WIDTH, sum(b.height for b in blocks)), BG)
    y = 0
    for b in blocks:
        sheet.paste(b, (0, y))
        y += b.height
    return sheet.convert("RGB")
