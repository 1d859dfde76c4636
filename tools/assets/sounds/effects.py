"""The game's sound effects, each a short function of the synthesiser's parts."""
import math

from synth import (adsr, concat, decay, fade_edges, gain, highpass, lowpass, mix_into, noise,
                   normalise, note_hz, pulse, saw, silence, sine, soft_clip, square, tone,
                   triangle)


def blip(seconds, midi, wave_fn=square, fall=0.08):
    return decay(tone(seconds, note_hz(midi), wave_fn), fall)


def button():
    # A soft, rounded tick: two quick sine blips a fifth apart.
    out = silence(0.12)
    mix_into(out, decay(tone(0.06, 1320, sine), 0.012))
    mix_into(out, decay(tone(0.07, 1980, sine), 0.015), at=2200, level=0.6)
    return out


def fire():
    # The hero's shot: a bright zap that falls in pitch, over a short click of noise.
    zap = decay(tone(0.16, 1100, pulse(0.3), sweep_to=260, curve=2.0), 0.06)
    click = decay(highpass(noise(0.03, 1), 3000), 0.006)
    return mix_into(lowpass(zap, 6000), click, level=0.5)


def laser():
    # The staff skill: a wide whoosh of filtered noise under a wobbling downward beam.
    beam = tone(0.55, 2200, saw, sweep_to=180, curve=1.5, vibrato=0.04, vibrato_hz=28)
    beam = decay(lowpass(beam, 5000, 900), 0.25)
    whoosh = adsr(lowpass(noise(0.55, 2), 400, 3500), 0.15, 0.1, 0.8, 0.3)
    return mix_into(beam, whoosh, level=0.7)


def bomb():
    # An explosion: a falling low thump and a long rumble whose brightness dies away.
    thump = decay(tone(1.1, 110, sine, sweep_to=38, curve=3.0), 0.25)
    rumble = decay(lowpass(noise(1.1, 3), 2500, 120), 0.35)
    crack = decay(highpass(noise(0.08, 4), 1500), 0.02)
    out = mix_into(gain(thump, 0.9), rumble, level=1.2)
    return soft_clip(mix_into(out, crack, level=0.6), 1.6)


def alert():
    # The rocket warning: three two-tone siren pulses.
    out = []
    for _ in range(3):
        for midi in (81, 76):
            out += fade_edges(gain(tone(0.13, note_hz(midi), pulse(0.4)), 0.8), 0.004)
        out += silence(0.04)
    return lowpass(out, 4500)


def stand():
    # Landing: a short, soft thud on the ground.
    thud = decay(tone(0.18, 150, sine, sweep_to=55, curve=2.0), 0.05)
    grit = decay(lowpass(noise(0.1, 5), 900), 0.02)
    return mix_into(thud, grit, level=0.5)


def start():
    # The run begins: a quick rising major arpeggio that rings on its top note.
    out = []
    for midi in (72, 76, 79):
        out += blip(0.08, midi, pulse(0.25), 0.05)
    out += decay(tone(0.45, note_hz(84), pulse(0.25), vibrato=0.006), 0.18)
    return lowpass(out, 7000)


def tangmau():
    # A pick-up: the classic two-note chime, the second a fourth up.
    return lowpass(concat(blip(0.07, 83, fall=0.1), blip(0.3, 88, fall=0.12)), 8000)


def clearwave():
    # A wave cleared: a fanfare run up to a held, shimmering chord.
    out = []
    for midi in (67, 72, 76, 79, 84):
        out += blip(0.07, midi, triangle, 0.07)
    chord = silence(0.9)
    for midi, voice in ((72, saw), (76, pulse(0.3)), (79, triangle), (84, triangle)):
        mix_into(chord, adsr(tone(0.9, note_hz(midi), voice, vibrato=0.005), 0.01, 0.2, 0.5, 0.5),
                 level=0.3)
    return lowpass(out + chord, 6000)


def die1():
    # An enemy destroyed: a crunchy burst that drops away.
    crunch = decay(lowpass(noise(0.5, 6), 4000, 300), 0.12)
    drop = decay(tone(0.5, 500, pulse(0.5), sweep_to=60, curve=1.5), 0.15)
    return soft_clip(mix_into(crunch, lowpass(drop, 2500), level=0.6), 1.4)


def die2():
    # A jumping robot breaks down: a metallic, wobbling power-down.
    wobble = tone(0.65, 700, saw, sweep_to=90, curve=1.0, vibrato=0.12, vibrato_hz=14)
    ring = tone(0.65, 1750, sine, sweep_to=400)
    out = mix_into(lowpass(wobble, 3000), ring, level=0.3)
    return decay(out, 0.3)


def over():
    # Game over: a slow, sinking minor line that ends on a long low note.
    out = []
    for midi, length in ((67, 0.22), (66, 0.22), (65, 0.22), (64, 0.8)):
        voice = adsr(tone(length, note_hz(midi), triangle, vibrato=0.01), 0.01, 0.05, 0.8, 0.12)
        out += mix_into(voice, gain(tone(length, note_hz(midi - 12), square), 0.15))
    return lowpass(out, 3500)


def begin1():
    # A small machine arrives: a whirring rise with a chirp on top.
    whirr = tone(0.5, 180, pulse(0.2), sweep_to=720, curve=0.7, vibrato=0.06,
                 vibrato_hz=22)
    whirr = adsr(lowpass(whirr, 2500), 0.05, 0.1, 0.8, 0.15)
    return mix_into(whirr, decay(tone(0.12, 1400, sine, sweep_to=2000), 0.05), at=18000,
                    level=0.5)


def begin2():
    # A heavy machine powers up: a deep engine roar that climbs and settles.
    roar = tone(0.75, 55, saw, sweep_to=130, curve=2.0, vibrato=0.08, vibrato_hz=9)
    grit = lowpass(noise(0.75, 7), 700)
    out = mix_into(lowpass(roar, 1200), grit, level=0.4)
    return soft_clip(adsr(out, 0.08, 0.3, 0.7, 0.25), 1.5)


EFFECTS = {
    "button": button, "fire": fire, "laser": laser, "bomb": bomb, "alert": alert,
    "stand": stand, "start": start, "tangmau": tangmau, "clearwave": clearwave,
    "die1": die1, "die2": die2, "over": over, "begin1": begin1, "begin2": begin2,
}


LOUDEST_RMS = 0.3  # keeps buzzy effects (the siren, the chime) from standing out


def render(name):
    """The effect, faded at its edges and normalised to an even loudness."""
    out = normalise(fade_edges(EFFECTS[name](), 0.003))
    rms = math.sqrt(sum(x * x for x in out) / len(out))
    return gain(out, LOUDEST_RMS / rms) if rms > LOUDEST_RMS else out
