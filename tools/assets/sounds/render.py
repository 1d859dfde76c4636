#!/usr/bin/python3
"""Renders every sound effect and music loop as WAV.

usage: render.py OUTPUT_DIR
"""
import sys
from pathlib import Path

import effects
import music
from synth import write_wav


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name in effects.EFFECTS:
        write_wav(out / f"{name}.wav", [effects.render(name)])
    for name in music.SONGS:
        write_wav(out / f"{name}.wav", music.render(name))


if __name__ == "__main__":
    main()
