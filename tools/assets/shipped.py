"""Pictures as the game ships them. A picture the game names "x.png" is written as x.webp,
lossless and exact (every pixel kept, and the colour under transparent pixels too, which
filtering reads at the edges): about half the size of the PNG. The engine loads it under the
name the game uses (engine/core/ShippedFile.h). A PNG left over from an older run is removed,
since a named file that is there would be loaded instead."""

import os
from concurrent.futures import ProcessPoolExecutor

WORKERS = 8  # lossless WebP at its best packing takes a while: several at once


def shipped_path(path):
    stem, extension = os.path.splitext(path)
    return stem + ".webp" if extension == ".png" else path


def save(image, path):
    """Writes `image`, named `path`, in its shipped form."""
    target = shipped_path(path)
    image.save(target, "WEBP", lossless=True, quality=100, method=6, exact=True)
    if target != path and os.path.exists(path):
        os.remove(path)


def _save(item):
    save(*item)


def save_all(items):
    """Writes every (picture, named path) pair, WORKERS at a time."""
    with ProcessPoolExecutor(WORKERS) as pool:
        list(pool.map(_save, items))
