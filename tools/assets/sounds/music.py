"""The two music loops, written as notes on a beat grid and rendered through instruments.py.

A loop is whole bars long. Whatever rings on past the last bar (releases, echoes) is folded
back into the first bars, so the end runs straight into the start as if the song went round
for ever; the two ends meet at the same level and the loop has no click."""
import math

import instruments as ins
from synth import RATE, fade_edges, samples, soft_clip

ECHO_FEEDBACK = 0.35


class Track:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = samples(bars * 4 * self.beat)
        self.left = [0.0] * self.length
        self.right = [0.0] * self.length
        self.echo = [0.0] * self.length  # send bus for the echo
        self.cache = {}

    def play(self, voice, beat, beats=1.0, midi=0, level=1.0, pan=0.0, send=0.0):
        key = (voice, midi, round(beats * self.beat * RATE))
        if key not in self.cache:
            self.cache[key] = voice(midi, beats * self.beat) if midi else voice(beats * self.beat)
        buf = self.cache[key]
        at = round(beat * self.beat * RATE) % self.length
        angle = (pan + 1) * math.pi / 4  # equal-power pan
        self._add(self.left, buf, at, level * math.cos(angle))
        self._add(self.right, buf, at, level * math.sin(angle))
        if send:
            self._add(self.echo, buf, at, level * send)

    def _add(self, dest, buf, at, level):
        # Wraps round the loop end, so a note's tail sounds in the first bars.
        for start in range(0, len(buf), self.length):
            part = buf[start : start + self.length]
            pos = (at + start) % self.length
            head = min(len(part), self.length - pos)
            dest[pos : pos + head] = [d + level * s for d, s in zip(dest[pos : pos + head], part)]
            rest = len(part) - head
            if rest:
                dest[:rest] = [d + level * s for d, s in zip(dest[:rest], part[head:])]

    def render(self, echo_beats):
        """The stereo loop: a ping-pong echo of the send bus, limited and normalised."""
        wet = circular_echo(self.echo, samples(echo_beats * self.beat), ECHO_FEEDBACK)
        offset = samples(echo_beats * self.beat / 2)
        left = [d + 0.5 * w for d, w in zip(self.left, wet)]
        right = [d + 0.5 * wet[i - offset] for i, d in enumerate(self.right)]
        peak = max(max(map(abs, left)), max(map(abs, right)))
        drive = 1.25 / peak
        return [fade_edges(gain_clip(ch, drive), 0.002) for ch in (left, right)]


def gain_clip(buf, drive):
    return [0.89 * x / math.tanh(1.25) for x in soft_clip(buf, drive)]


def circular_echo(send, delay, feedback):
    """y[i] = feedback * (send[i - delay] + y[i - delay]) round the loop: one pass, then the
    head takes the echoes that ran off the end (they die out long before they come round)."""
    n = len(send)
    wet = [0.0] * n
    for i in range(delay, n):
        wet[i] = feedback * (send[i - delay] + wet[i - delay])
    carry = [feedback * (send[n - delay + i] + wet[n - delay + i]) for i in range(delay)]
    for i in range(min(n, 12 * delay)):
        wet[i] += carry[i % delay] * feedback ** (i // delay)
    return wet


# Chords as (bass root, voicing) in MIDI notes.
AM, F, C, G, EM = (45, (57, 60, 64)), (41, (57, 60, 65)), (48, (55, 60, 64)), (43, (55, 59, 62)), (
    40, (55, 59, 64))
CMAJ7, AM7, FMAJ7, G6 = (36, (59, 64, 67, 72)), (45, (60, 64, 67, 69)), (41, (60, 64, 65, 69)), (
    43, (59, 62, 64, 67))


def melody(track, voice, bar, notes, level, pan=0.0, send=0.0):
    """Plays (midi or None for a rest, beats) in sequence from the start of `bar`."""
    beat = bar * 4
    for midi, beats in notes:
        if midi:
            track.play(voice, beat, beats, midi, level, pan, send)
        beat += beats


# play.mp3: a bright synthwave loop in A minor, 128 bpm, 32 bars (60 s).
PLAY_HOOK = [(76, 1), (72, .5), (74, .5), (76, 1), (69, 1),  # Am
             (77, 1.5), (76, .5), (72, 1), (69, 1),  # F
             (79, 1), (76, .5), (79, .5), (76, 1), (74, .5), (72, .5),  # C
             (74, 1.5), (71, .5), (67, 1), (None, 1)]  # G
PLAY_HOOK_ANSWER = PLAY_HOOK[:9] + [(79, 1), (81, .5), (79, .5), (76, 1), (72, 1),  # C
                                    (71, 1), (72, .5), (74, .5), (76, 2)]  # G, up to Am
PLAY_BRIDGE = [(81, 2), (79, 1), (77, 1),  # F
               (79, 1.5), (77, .5), (76, 1), (74, 1),  # G
               (76, 2), (71, 1), (76, 1),  # Em
               (72, 1.5), (71, .5), (69, 2),  # Am
               (84, 2), (81, 1), (77, 1),  # F
               (83, 1.5), (81, .5), (79, 2),  # G
               (79, 1), (76, 1), (71, 1), (76, 1),  # Em
               (81, 3), (None, 1)]  # Am


def play_song():
    t = Track(128, 32)
    verse, bridge = [AM, F, C, G] * 2, [F, G, EM, AM] * 2
    chords = verse + verse + bridge + verse
    for bar, (root, voicing) in enumerate(chords):
        section = bar // 8
        for step in range(8):  # octave-pulsing eighth-note bass
            t.play(ins.bass, bar * 4 + step / 2, 0.45, root + 12 * (step % 2), 0.42)
        for note in voicing:
            t.play(ins.pad, bar * 4, 4, note, 0.11 if section else 0.15, pan=(note - 60) / 12)
        for beat in range(4):
            t.play(ins.kick, bar * 4 + beat, level=0.85)
            t.play(ins.hat, bar * 4 + beat + 0.5, level=0.16, pan=0.35)
            if bar >= 4 and beat % 2:
                t.play(ins.snare, bar * 4 + beat, level=0.42, pan=-0.1)
        if bar % 8 == 7:  # a fill into the next section
            for step in range(4):
                t.play(ins.snare, bar * 4 + 3 + step / 4, level=0.22 + 0.05 * step, pan=-0.1)
        if bar >= 4 and section != 1:  # sixteenth arpeggio over the chord
            tones = [n + 12 for n in voicing] + [voicing[0] + 24]
            for step in range(16):
                note = tones[[0, 1, 2, 3, 2, 1, 2, 3][step % 8]]
                t.play(ins.pluck, bar * 4 + step / 4, 0.25, note, 0.11, pan=0.5 - (step % 2),
                       send=0.4)
    for bar, line in ((8, PLAY_HOOK), (12, PLAY_HOOK_ANSWER), (16, PLAY_BRIDGE),
                      (24, PLAY_HOOK), (28, PLAY_HOOK_ANSWER)):
        melody(t, ins.lead, bar, line, 0.3, pan=0.1, send=0.5)
    return t.render(echo_beats=0.75)


# home.mp3: a calm loop in C major, 90 bpm, 16 bars (about 43 s).
HOME_TUNE = [(76, 1.5), (74, .5), (72, 2),  # Cmaj7
             (72, 1), (76, 1), (79, 2),  # Am7
             (81, 1.5), (79, .5), (77, 1), (76, 1),  # Fmaj7
             (74, 3), (None, 1)]  # G6
HOME_ANSWER = HOME_TUNE[:6] + [(81, 1), (84, 1), (83, 1), (81, 1),  # Fmaj7
                               (79, 2), (74, 2)]  # G6, back to the start


def home_song():
    t = Track(90, 16)
    chords = [CMAJ7, AM7, FMAJ7, G6] * 4
    for bar, (root, voicing) in enumerate(chords):
        t.play(ins.soft_bass, bar * 4, 2, root, 0.45)
        t.play(ins.soft_bass, bar * 4 + 2, 2, root + (7 if bar % 2 else 12), 0.35)
        for note in voicing:
            t.play(ins.pad, bar * 4, 4, note, 0.1, pan=(note - 66) / 10)
        if bar >= 4:  # a gentle bell arpeggio
            for step in range(8):
                note = voicing[[0, 1, 2, 3, 2, 1, 2, 1][step]] + 12
                t.play(ins.bell, bar * 4 + step / 2, 0.5, note, 0.1, pan=0.6 - 0.3 * (step % 4),
                       send=0.4)
        if bar >= 8:
            for step in range(8):
                t.play(ins.shaker, bar * 4 + step / 2, level=0.05 if step % 2 else 0.08, pan=-0.4)
    melody(t, ins.bell, 8, HOME_TUNE, 0.26, pan=-0.1, send=0.5)
    melody(t, ins.bell, 12, HOME_ANSWER, 0.26, pan=-0.1, send=0.5)
    return t.render(echo_beats=1.5)


SONGS = {"home": home_song, "play": play_song}


def render(name):
    return SONGS[name]()
