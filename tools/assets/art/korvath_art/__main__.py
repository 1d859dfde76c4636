"""Regenerates every picture and sprite document of the game into Resources/."""

import argparse
import os
import sys

from . import documents


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(os.path.join(here, "..", "..", "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(root, "Resources"))
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    docs = documents.all_documents()
    for doc in docs:
        doc.write(args.out)
        print("wrote", doc.filename)


if __name__ == "__main__":
    main(sys.argv[1:])
