"""Regenerates every picture and sprite document of the game into Resources/."""

import argparse
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
import shipped  # noqa: E402  (tools/assets/shipped.py)

from . import contact, documents, icon, mockups, pictures
from .svg import render_all


def write_pictures(out_dir, atlases):
    """Writes every picture and the documents' `atlases` (picture, path) pairs."""
    table = pictures.pictures()
    names = sorted(table)
    images = render_all([table[n]() for n in names])
    others = list(atlases)
    for name, image in zip(names, images):
        target = os.path.join(out_dir, name)
        if name.endswith(".jpg"):
            image.convert("RGB").save(target, quality=90, optimize=True)
        else:
            others.append((image, target))
    shipped.save_all(others)
    return dict(zip(names, images))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(os.path.join(here, "..", "..", "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("out", nargs="?", help="folder for the pictures and documents "
                    "(default: Resources/)")
    ap.add_argument("--icons", help="folder for the desktop icons (default: desktop/icons/, "
                    "or icons/ in the output folder when one is given)")
    ap.add_argument("--web-icons", help="folder for the web page's own icons (default: "
                    "web/icons/, or web-icons/ in the output folder when one is given)")
    ap.add_argument("--sheet", help="contact sheet file (default: docs/art/contact-sheet.png, "
                    "or contact-sheet.png in the output folder when one is given)")
    args = ap.parse_args(argv)
    if args.out is None:
        args.out = os.path.join(root, "Resources")
        args.sheet = args.sheet or os.path.join(root, "docs", "art", "contact-sheet.png")
        args.icons = args.icons or os.path.join(root, "desktop", "icons")
        args.web_icons = args.web_icons or os.path.join(root, "web", "icons")
    args.sheet = args.sheet or os.path.join(args.out, "contact-sheet.png")
    args.icons = args.icons or os.path.join(args.out, "icons")
    args.web_icons = args.web_icons or os.path.join(args.out, "web-icons")
    os.makedirs(args.out, exist_ok=True)
    docs = documents.all_documents()
    atlases = []
    for doc in docs:
        atlases += doc.write(args.out)
    pics = write_pictures(args.out, atlases)
    icon.write_desktop_icons(args.icons)
    icon.write_web_icons(args.web_icons)
    os.makedirs(os.path.dirname(os.path.abspath(args.sheet)), exist_ok=True)
    contact.contact_sheet(pics, docs, mockups.mockups(pics, docs)).save(args.sheet, optimize=True)
    print(f"wrote {len(pics)} pictures, {len(docs)} sprite documents, the desktop and web icons "
          "and the contact sheet")


if __name__ == "__main__":
    main(sys.argv[1:])
