"""The voices the music is played with. Each takes a MIDI note and a length in seconds (the
drums only a length) and returns a mono buffer; a voice may ring on past its length."""
from synth import (adsr, decay, highpass, lowpass, mix_into, noise, note_hz, pulse, saw, sine,
                   tone, triangle)


def kick(_seconds=0.0):
    body = decay(tone(0.32, 165, sine, sweep_to=42, curve=4.0), 0.12)
    return mix_into(body, decay(highpass(noise(0.01, 11), 2000), 0.002), level=0.4)


def snare(_seconds=0.0):
    rattle = decay(lowpass(highpass(noise(0.22, 12), 1200), 7000), 0.07)
    return mix_into(rattle, decay(tone(0.12, 195, triangle, sweep_to=160), 0.04), level=0.6)


def hat(_seconds=0.0):
    return decay(highpass(noise(0.05, 13), 7000), 0.012)


def shaker(_seconds=0.0):
    return adsr(highpass(noise(0.09, 14), 5000), 0.03, 0.02, 0.5, 0.04)


def bass(midi, seconds):
    f = note_hz(midi)
    body = mix_into(tone(seconds, f, saw), tone(seconds, f, pulse(0.5)), level=0.5)
    return adsr(lowpass(body, 1100, 450), 0.004, 0.08, 0.6, 0.03)


def soft_bass(midi, seconds):
    f = note_hz(midi)
    body = mix_into(tone(seconds, f, triangle), tone(seconds, 2 * f, sine), level=0.2)
    return adsr(lowpass(body, 700), 0.04, 0.3, 0.7, 0.25)


def pluck(midi, seconds):
    return lowpass(decay(tone(seconds + 0.1, note_hz(midi), pulse(0.25)), 0.07), 4200)


def lead(midi, seconds):
    f = note_hz(midi)
    voice = tone(seconds, f, saw, vibrato=0.005, vibrato_hz=5.5)
    mix_into(voice, tone(seconds, f * 1.004, pulse(0.5), vibrato=0.005,
                         vibrato_hz=5.5), level=0.6)
    return adsr(lowpass(voice, 3600), 0.012, 0.12, 0.7, 0.07)


def pad(midi, seconds):
    # Rings half a second past its length, so one chord swells into the next without a gap.
    f, length = note_hz(midi), seconds + 0.5
    voice = tone(length, f * 0.997, saw)
    mix_into(voice, tone(length, f * 1.003, saw))
    mix_into(voice, tone(length, f * 0.5, triangle), level=0.5)
    return adsr(lowpass(voice, 1300), 0.35, 0.4, 0.75, 0.6)


def bell(midi, seconds):
    f = note_hz(midi)
    voice = tone(seconds + 0.8, f, sine)
    mix_into(voice, decay(tone(seconds + 0.8, 2 * f, sine), 0.25), level=0.3)
    mix_into(voice, decay(tone(seconds + 0.8, 3.01 * f, sine), 0.1), level=0.12)
    return decay(adsr(voice, 0.004, 0.0, 1.0, 0.05), 0.6)
