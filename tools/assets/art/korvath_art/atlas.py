"""Sprite documents: sheets of named frames packed into atlas pictures, plus animations."""

import json
import os

from PIL import Image

from .svg import Svg, render_all

PAD = 2
MAX_ATLAS = 2048


class Sheet:
    def __init__(self, name, image):
        self.name, self.image = name, image
        self.sprites = {}  # name -> (picture, pivot in picture pixels from the top-left)

    def add(self, sprite, picture, pivot=None):
        if pivot is None:
            w, h = (picture.w, picture.h) if isinstance(picture, Svg) else picture.size
            pivot = (w / 2, h / 2)
        self.sprites[sprite] = (picture, pivot)
        return sprite


class Document:
    """One .pshs file. Anchors are written y-up (0 bottom, 1 top), as the engine expects."""

    def __init__(self, filename):
        self.filename = filename
        self.sheets = {}
        self.animations = {}

    def sheet(self, name, image):
        self.sheets[name] = Sheet(name, image)
        return self.sheets[name]

    def animation(self, name, sheet, sprites, time, loop=True):
        times = time if isinstance(time, list) else [time] * len(sprites)
        self.animations[name] = {
            "loop": loop,
            "frames": [{"sheet": sheet.name, "sprite": s, "time": t} for s, t in zip(sprites, times)],
        }

    def render(self):
        """Turns every frame still given as a drawing into a picture (in parallel)."""
        todo = [(sh, n) for sh in self.sheets.values() for n, (pic, _) in sh.sprites.items()
                if isinstance(pic, Svg)]
        pictures = render_all([sh.sprites[n][0] for sh, n in todo])
        for (sh, n), pic in zip(todo, pictures):
            sh.sprites[n] = (pic, sh.sprites[n][1])

    def frames_of(self, animation):
        """Pictures of an animation's frames, in order (for the contact sheet)."""
        return [self.sheets[f["sheet"]].sprites[f["sprite"]][0]
                for f in self.animations[animation]["frames"]]

    def write(self, out_dir):
        """Writes the document; returns its atlases as (picture, path) for the caller to save."""
        self.render()
        sheets = {}
        atlases = []
        for sheet in self.sheets.values():
            atlas, rects = pack(sheet.sprites)
            atlases.append((atlas, os.path.join(out_dir, sheet.image)))
            sprites = {}
            for name, (pic, (px, py)) in sheet.sprites.items():
                x, y = rects[name]
                sprites[name] = {"x": x, "y": y, "w": pic.width, "h": pic.height,
                                 "ax": round(px / pic.width, 4),
                                 "ay": round(1 - py / pic.height, 4)}
            sheets[sheet.name] = {"image": sheet.image, "sprites": sprites}
        doc = {"version": 1, "sheets": sheets, "animations": self.animations}
        with open(os.path.join(out_dir, self.filename), "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
        return atlases


def pack(sprites):
    """Shelf packing, tallest first, in the narrowest power-of-two-ish width that fits square."""
    order = sorted(sprites, key=lambda n: (-sprites[n][0].height, -sprites[n][0].width, n))
    best = None
    for width in (256, 384, 512, 768, 1024, 1536, 2048):
        if any(sprites[n][0].width + 2 * PAD > width for n in order):
            continue
        rects, x, y, shelf = {}, PAD, PAD, 0
        for n in order:
            w, h = sprites[n][0].size
            if x + w + PAD > width:
                x, y, shelf = PAD, y + shelf + PAD, 0
            rects[n] = (x, y)
            x += w + PAD
            shelf = max(shelf, h)
        height = y + shelf + PAD
        if height <= MAX_ATLAS and (best is None or max(width, height) < max(best[0], best[1])):
            best = (width, height, rects)
    if best is None:
        raise ValueError("sheet does not fit one atlas")
    width, height, rects = best
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for n, (x, y) in rects.items():
        atlas.paste(sprites[n][0], (x, y))
    return atlas, rects
