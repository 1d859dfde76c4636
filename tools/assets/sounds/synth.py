"""A small synthesiser on the standard library: oscillators, envelopes, noise, a one-pole
filter, mixing into buffers and 16-bit WAV output. Buffers are lists of floats in -1..1.
Randomness comes from seeded generators, so every render is the same."""
import math
from array import array
import operator
import random
import sys
import wave

RATE = 44100
TAU = 2 * math.pi


def note_hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def samples(seconds):
    return max(0, round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


# --- oscillators: phase in cycles, step = cycles per sample -> value ---------------------------
def _blep(t, step):
    # The polyBLEP correction that rounds off a jump, so sharp waves do not alias.
    if t < step:
        t /= step
        return t + t - t * t - 1.0
    if t > 1.0 - step:
        t = (t - 1.0) / step
        return t * t + t + t + 1.0
    return 0.0


def sine(phase, _step=0.0):
    return math.sin(TAU * phase)


def square(phase, step=0.0, duty=0.5):
    # A pulse with its mean taken out, so narrow pulses add no offset to the mix.
    p = phase % 1.0
    jumps = _blep(p, step) - _blep((p - duty) % 1.0, step)
    return (1.0 if p < duty else -1.0) + jumps + 1.0 - 2.0 * duty


def pulse(duty):
    return lambda phase, step: square(phase, step, duty)


def saw(phase, step=0.0):
    p = phase % 1.0
    return 2.0 * p - 1.0 - _blep(p, step)


def triangle(phase, _step=0.0):
    p = phase % 1.0
    return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p


def tone(seconds, freq, wave_fn=sine, sweep_to=None, curve=1.0, vibrato=0.0, vibrato_hz=5.0):
    """A tone whose frequency glides from freq to sweep_to (curve > 1: faster at the start)."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / max(n - 1, 1)
        f = freq if sweep_to is None else freq + (sweep_to - freq) * (1 - (1 - t) ** curve)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vibrato_hz * i / RATE)
        phase += f / RATE
        out[i] = wave_fn(phase, f / RATE)
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


# --- shaping ----------------------------------------------------------------------------------
def adsr(buf, attack, decay, sustain, release):
    """Shapes buf in place: attack and decay from the start, release at the end."""
    n = len(buf)
    a, d, r = samples(attack), samples(decay), samples(release)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / r
        buf[i] *= g
    return buf


def decay(buf, seconds):
    """Exponential fade: down to 1/e every `seconds`."""
    k = math.exp(-1.0 / (seconds * RATE))
    g = 1.0
    for i in range(len(buf)):
        buf[i] *= g
        g *= k
    return buf


def fade_edges(buf, seconds):
    """A few milliseconds of fade at both ends, so nothing starts or stops with a click."""
    n = min(samples(seconds), len(buf) // 2)
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


def lowpass(buf, cutoff, cutoff_to=None):
    """One-pole low-pass; the cutoff may glide linearly to cutoff_to."""
    n = len(buf)
    y = 0.0
    for i in range(n):
        c = cutoff if cutoff_to is None else cutoff + (cutoff_to - cutoff) * i / max(n - 1, 1)
        a = 1.0 - math.exp(-TAU * c / RATE)
        y += a * (buf[i] - y)
        buf[i] = y
    return buf


def highpass(buf, cutoff):
    low = lowpass(list(buf), cutoff)
    return [x - l for x, l in zip(buf, low)]


def gain(buf, g):
    return [x * g for x in buf]


def mix_into(dest, src, at=0, level=1.0):
    """Adds src (scaled) into dest from sample `at`; dest grows if needed."""
    if at + len(src) > len(dest):
        dest.extend([0.0] * (at + len(src) - len(dest)))
    part = src if level == 1.0 else [x * level for x in src]
    dest[at : at + len(src)] = map(operator.add, dest[at : at + len(src)], part)
    return dest


def concat(*parts):
    out = []
    for part in parts:
        out.extend(part)
    return out


def normalise(buf, peak=0.89):
    top = max((abs(x) for x in buf), default=0.0)
    return gain(buf, peak / top) if top > 0 else buf


def soft_clip(buf, drive=1.0):
    return [math.tanh(drive * x) for x in buf]


# --- output -----------------------------------------------------------------------------------
def write_wav(path, channels):
    """Writes one (mono) or two (stereo) equally long buffers as 16-bit PCM."""
    pcm = array("h", [max(-32767, min(32767, round(v * 32767))) for f in zip(*channels) for v in f])
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())
