"""Pictures as the game ships them. A picture the game names "x.png" is written as x.webp,
lossless and exact (every pixel kept, and the colour under transparent pixels too, which
filtering reads at the edges): about half the size of the PNG; an opaque one that packs badly
without loss is written visually lossless instead. The engine loads it under the
name the game uses (engine/core/ShippedFile.h). A PNG left over from an older run is removed,
since a named file that is there would be loaded instead."""

import io
import os
from concurrent.futures import ProcessPoolExecutor

WORKERS = 8  # lossless WebP at its best packing takes a while: several at once


def shipped_path(path):
    stem, extension = os.path.splitext(path)
    return stem + ".webp" if extension == ".png" else path


# An opaque picture whose fine painted noise packs badly without loss ships at this quality
# when that is at most half the size: no difference a player can see, and a phone's first
# download is the smaller for it. Pictures with transparency always stay exact.
VISUALLY_LOSSLESS = 95


def _opaque(image):
    return "A" not in image.getbands() or image.getchannel("A").getextrema() == (255, 255)


def _webp(image, **options):
    out = io.BytesIO()
    image.save(out, "WEBP", method=6, **options)
    return out.getvalue()


def save(image, path):
    """Writes `image`, named `path`, in its shipped form."""
    target = shipped_path(path)
    data = _webp(image, lossless=True, quality=100, exact=True)
    if target != path and _opaque(image):
        lossy = _webp(image.convert("RGB"), quality=VISUALLY_LOSSLESS)
        if 2 * len(lossy) <= len(data):
            data = lossy
    with open(target, "wb") as out:
        out.write(data)
    if target != path and os.path.exists(path):
        os.remove(path)


def _save(item):
    save(*item)


def save_all(items):
    """Writes every (picture, named path) pair, WORKERS at a time."""
    with ProcessPoolExecutor(WORKERS) as pool:
        list(pool.map(_save, items))
