#!/usr/bin/python3
"""Writes the game's particle emitters (particle-designer XML plists) and their textures.

usage: make_particles.py OUTPUT_DIR
"""
import math
import sys
from pathlib import Path

from PIL import Image

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
import shipped  # noqa: E402  (tools/assets/shipped.py)

DOT = "particle-dot.png"
SPARK = "particle-spark.png"
ADDITIVE = (770, 1)
ALPHA = (770, 771)
ENDLESS = -1.0

# Settings every emitter starts from; each effect lists what differs.
BASE = {
    "emitterType": 0,
    "duration": ENDLESS,
    "angle": 0.0, "angleVariance": 0.0,
    "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "startParticleSizeVariance": 0.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
}


def colours(prefix, rgba, variance=(0, 0, 0, 0)):
    out = {}
    for name, value, spread in zip(("Red", "Green", "Blue", "Alpha"), rgba, variance):
        out[f"{prefix}Color{name}"] = float(value)
        out[f"{prefix}ColorVariance{name}"] = float(spread)
    return out


def effect(texture, blend, start, finish, start_var=(0, 0, 0, 0), **settings):
    values = dict(BASE)
    values.update(colours("start", start, start_var))
    values.update(colours("finish", finish))
    values["blendFuncSource"], values["blendFuncDestination"] = blend
    values["textureFileName"] = texture
    values.update(settings)
    return values


EFFECTS = {
    # The hero's teal trail: soft glowing dots left behind in the world as he runs.
    "hero-effect.plist": effect(
        DOT, ADDITIVE, (0.25, 0.95, 0.9, 0.85), (0.1, 0.45, 0.95, 0.0), (0.05, 0.05, 0.05, 0.1),
        maxParticles=90, particleLifespan=0.65, particleLifespanVariance=0.15,
        angle=180.0, angleVariance=20.0, speed=40.0, speedVariance=20.0,
        sourcePositionVariancex=4.0, sourcePositionVariancey=10.0,
        startParticleSize=28.0, startParticleSizeVariance=6.0, finishParticleSize=4.0),
    # The transformed hero's trail: a wide, rising flame.
    "xayda-effect.plist": effect(
        DOT, ADDITIVE, (1.0, 0.78, 0.22, 1.0), (0.9, 0.12, 0.04, 0.0), (0.0, 0.1, 0.05, 0.0),
        maxParticles=140, particleLifespan=0.6, particleLifespanVariance=0.2,
        angle=180.0, angleVariance=25.0, speed=90.0, speedVariance=35.0, gravityy=80.0,
        sourcePositionVariancex=8.0, sourcePositionVariancey=26.0,
        startParticleSize=44.0, startParticleSizeVariance=10.0, finishParticleSize=10.0,
        finishParticleSizeVariance=4.0),
    # Rocket exhaust: a short hot jet out of the tail, fading to a dusky red.
    "rocket-duoi.plist": effect(
        DOT, ADDITIVE, (1.0, 0.92, 0.55, 1.0), (0.75, 0.25, 0.2, 0.0), (0.0, 0.05, 0.1, 0.0),
        maxParticles=80, particleLifespan=0.35, particleLifespanVariance=0.1,
        angle=0.0, angleVariance=12.0, speed=170.0, speedVariance=40.0,
        sourcePositionVariancey=5.0,
        startParticleSize=28.0, startParticleSizeVariance=6.0, finishParticleSize=6.0),
    # A coin picked up: one golden burst of sparkles that ends by itself.
    "effect-coin.plist": effect(
        SPARK, ADDITIVE, (1.0, 0.86, 0.28, 1.0), (1.0, 0.96, 0.65, 0.0), (0.0, 0.08, 0.1, 0.0),
        duration=0.3, maxParticles=60, particleLifespan=0.45, particleLifespanVariance=0.15,
        angle=90.0, angleVariance=180.0, speed=190.0, speedVariance=60.0, gravityy=-320.0,
        startParticleSize=22.0, startParticleSizeVariance=6.0, finishParticleSize=3.0,
        rotationStart=0.0, rotationStartVariance=45.0, rotationEnd=180.0,
        rotationEndVariance=90.0),
    # A dying enemy's smoke: grey puffs that rise, swell and thin out.
    "effect-khoi1.plist": effect(
        DOT, ALPHA, (0.4, 0.4, 0.42, 0.95), (0.2, 0.2, 0.22, 0.0), (0.05, 0.05, 0.05, 0.05),
        maxParticles=60, particleLifespan=1.0, particleLifespanVariance=0.3,
        angle=90.0, angleVariance=20.0, speed=45.0, speedVariance=15.0, gravityy=30.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=6.0,
        startParticleSize=22.0, startParticleSizeVariance=6.0, finishParticleSize=54.0,
        finishParticleSizeVariance=10.0),
}


def plist_value(value):
    if isinstance(value, str):
        return f"<string>{value}</string>"
    if isinstance(value, int):
        return f"<integer>{value}</integer>"
    return f"<real>{value:g}</real>"


def write_plist(path, values):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        lines.append(f"\t<key>{key}</key>")
        lines.append(f"\t{plist_value(values[key])}")
    lines += ["</dict>", "</plist>"]
    path.write_text("\n".join(lines) + "\n")


def texture(size, alpha_at):
    """A white picture whose alpha is alpha_at(dx, dy) with dx, dy in -1..1."""
    picture = Image.new("RGBA", (size, size))
    for y in range(size):
        for x in range(size):
            dx, dy = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
            picture.putpixel((x, y), (255, 255, 255, round(255 * max(0.0, min(1.0, alpha_at(dx, dy))))))
    return picture


def soft_dot(dx, dy):
    r = math.hypot(dx, dy)
    return math.exp(-4.5 * r * r) * max(0.0, 1 - r) ** 0.5


def spark(dx, dy):
    # A four-pointed star with a bright core.
    r = math.hypot(dx, dy)
    rays = max(math.exp(-60 * dx * dx) * (1 - abs(dy)), math.exp(-60 * dy * dy) * (1 - abs(dx)))
    return min(1.0, rays + math.exp(-18 * r * r))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    shipped.save(texture(32, soft_dot), str(out / DOT))
    shipped.save(texture(32, spark), str(out / SPARK))
    for name, values in EFFECTS.items():
        write_plist(out / name, values)


if __name__ == "__main__":
    main()
