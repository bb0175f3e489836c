#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/audio/ (22050 Hz, mono,
16-bit WAV). Only the standard library; the output is the same on every run (fixed seed).

    python3 scripts/make_sounds.py [output-folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
rng = random.Random(20261222)


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


class Track:
    """A buffer that notes are added into; with wrap=True the tails of the last notes fold
    back onto the start, so the file loops without a seam."""

    def __init__(self, seconds, wrap=False):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.wrap = wrap

    def add(self, start, samples):
        i0 = int(start * RATE)
        buf, n = self.buf, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n:
                if not self.wrap:
                    break
                i %= n
            buf[i] += v

    def write(self, path, peak=0.89):
        m = max(1e-9, max(abs(v) for v in self.buf))
        scale = peak / m
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * scale)) * 32767)) for v in self.buf))


def envelope(i, n, attack, release):
    a = int(attack * RATE) or 1
    r = int(release * RATE) or 1
    if i < a:
        return i / a
    if i > n - r:
        return max(0.0, (n - i) / r)
    return 1.0


def tone(freq, dur, vol=0.5, attack=0.005, release=0.1, harmonics=((1, 1.0),), decay=0.0, vibrato=0.0, glide=0.0):
    n = int(dur * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / max(dur, 1e-6)) * (1 + vibrato * math.sin(TAU * 5.5 * t))
        phase += TAU * f / RATE
        s = sum(a * math.sin(phase * h) for h, a in harmonics)
        e = envelope(i, n, attack, release) * (math.exp(-decay * t) if decay else 1.0)
        out.append(s * e * vol)
    return out


def noise(dur, vol=0.3, decay=30.0, lowpass=0.5):
    out, prev = [], 0.0
    for i in range(int(dur * RATE)):
        prev += lowpass * (rng.uniform(-1, 1) - prev)
        out.append(prev * vol * math.exp(-decay * i / RATE))
    return out


def kick(vol=0.9):
    out, phase = [], 0.0
    for i in range(int(0.28 * RATE)):
        t = i / RATE
        phase += TAU * (45 + 90 * math.exp(-t * 28)) / RATE
        out.append(math.sin(phase) * math.exp(-t * 11) * vol)
    return out


BELL = ((1, 1.0), (2, 0.35), (2.76, 0.2), (5.4, 0.06))
SOFT = ((1, 1.0), (2, 0.25), (3, 0.1))
PAD = ((1, 1.0), (2, 0.3), (3, 0.12), (4, 0.05))
PLUCK = ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12))


def effects(out):
    t = Track(0.08)
    t.add(0, tone(1500, 0.06, 0.8, attack=0.001, release=0.04, harmonics=SOFT, decay=60, glide=-0.4))
    t.add(0, noise(0.01, 0.3, decay=400))
    t.write(os.path.join(out, "button_click.wav"), 0.7)

    t = Track(0.45)
    t.add(0, tone(midi(83), 0.09, 0.6, release=0.02, harmonics=SOFT))
    t.add(0.08, tone(midi(88), 0.37, 0.6, release=0.25, harmonics=SOFT, decay=6))
    t.write(os.path.join(out, "coin.wav"))

    t = Track(0.9)
    for k, n in enumerate((84, 88, 91, 96)):
        t.add(k * 0.06, tone(midi(n), 0.8 - k * 0.06, 0.4, release=0.4, harmonics=BELL, decay=5))
    t.write(os.path.join(out, "diamond.wav"))

    t = Track(0.6)
    t.add(0, tone(midi(79), 0.12, 0.5, harmonics=BELL, decay=10))
    t.add(0.1, tone(midi(86), 0.5, 0.5, release=0.3, harmonics=BELL, decay=6))
    t.add(0.1, tone(midi(91), 0.5, 0.2, release=0.3, harmonics=BELL, decay=8))
    t.write(os.path.join(out, "checkpoint.wav"))

    t = Track(1.9)
    for k, n in enumerate((72, 76, 79)):
        t.add(k * 0.13, tone(midi(n), 0.16, 0.5, release=0.05, harmonics=PLUCK, decay=4))
    for n in (72, 76, 79, 84):
        t.add(0.42, tone(midi(n), 1.45, 0.3, attack=0.02, release=0.8, harmonics=PAD, vibrato=0.004))
    t.add(0.42, kick(0.5))
    t.write(os.path.join(out, "level_complete.wav"))

    t = Track(1.5)
    for k, n in enumerate((67, 66, 65)):
        t.add(k * 0.22, tone(midi(n), 0.24, 0.45, release=0.08, harmonics=SOFT))
    t.add(0.66, tone(midi(64), 0.84, 0.45, release=0.5, harmonics=SOFT, vibrato=0.012, glide=-0.05))
    t.write(os.path.join(out, "level_fail.wav"))

    t = Track(0.55)
    t.add(0, tone(midi(81), 0.18, 0.5, release=0.06, harmonics=SOFT, vibrato=0.01))
    t.add(0.22, tone(midi(76), 0.3, 0.5, release=0.15, harmonics=SOFT, vibrato=0.01))
    t.write(os.path.join(out, "animal_seen.wav"))

    # Two short woofs: a falling growl tone over a burst of breath.
    t = Track(0.5)
    for start in (0.0, 0.24):
        t.add(start, tone(300, 0.14, 0.7, attack=0.005, release=0.06, harmonics=((1, 1.0), (2, 0.6), (3, 0.35)),
                          decay=8, glide=-0.35))
        t.add(start, noise(0.1, 0.25, decay=25, lowpass=0.3))
    t.write(os.path.join(out, "dog_bark.wav"), 0.8)

    # Two seconds that loop: 110 cycles of the 55 Hz fundamental, 4 of the 2 Hz throb.
    t = Track(2.0)
    hum = []
    for i in range(t.n):
        x = i / RATE
        base = TAU * 55 * x
        throb = 0.8 + 0.2 * math.sin(TAU * 2 * x)
        hum.append(throb * (math.sin(base) + 0.5 * math.sin(2 * base) + 0.3 * math.sin(3 * base + 0.5)
                            + 0.15 * math.sin(5 * base)))
    t.add(0, hum)
    t.write(os.path.join(out, "engine_hum.wav"), 0.7)

    flyover_whoosh(out)


def flyover_whoosh(out):
    # The start fly-over's sweep: filtered air that swells and fades over a falling hum.
    t = Track(1.6)
    air = noise(1.6, 0.6, decay=0, lowpass=0.12)
    t.add(0, [x * envelope(i, len(air), 0.7, 0.8) for i, x in enumerate(air)])
    t.add(0.1, tone(180, 1.4, 0.25, attack=0.5, release=0.7, harmonics=SOFT, glide=-0.4))
    t.write(os.path.join(out, "flyover_whoosh.wav"), 0.6)


def walker_bump(out):
    # A car knocking a walker over: a dull thump and a short falling "oof".
    t = Track(0.45)
    t.add(0, kick(0.8))
    t.add(0, noise(0.06, 0.35, decay=60, lowpass=0.25))
    t.add(0.04, tone(230, 0.28, 0.35, attack=0.01, release=0.12, harmonics=((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15)),
                     vibrato=0.02, glide=-0.35))
    t.write(os.path.join(out, "walker_bump.wav"), 0.8)


def music(name, bpm, bars, chords, out, style):
    beat = 60.0 / bpm
    bar = beat * 4
    t = Track(bars * bar, wrap=True)
    for b in range(bars):
        root, notes = chords[b % len(chords)]
        t0 = b * bar
        # Pads hold the chord; the loop folds their tails back to the start.
        for n in notes:
            t.add(t0, tone(midi(n), bar + 0.3, 0.1, attack=0.25 if style != "drive" else 0.05, release=0.5,
                           harmonics=PAD, vibrato=0.003))
        t.add(t0, tone(midi(root - 12), bar, 0.22 if style == "calm" else 0.28, attack=0.02, release=0.2,
                       harmonics=SOFT))
        if style == "menu":
            arp = notes + [notes[1] + 12]
            for k in range(8):
                t.add(t0 + k * beat / 2, tone(midi(arp[k % len(arp)] + 12), beat / 2, 0.13, release=0.12,
                                              harmonics=PLUCK, decay=7))
            for k in (0, 2):
                t.add(t0 + k * beat, kick(0.45))
            for k in range(8):
                t.add(t0 + k * beat / 2 + beat / 4, noise(0.05, 0.06, decay=90, lowpass=0.9))
        elif style == "drive":
            for k in range(8):  # driving eighth-note bass
                n = root - 12 + (12 if k % 2 else 0)
                t.add(t0 + k * beat / 2, tone(midi(n), beat / 2 * 0.9, 0.22, release=0.04, harmonics=PLUCK, decay=5))
            for k in range(4):
                t.add(t0 + k * beat, kick(0.7))
                t.add(t0 + k * beat + beat / 2, noise(0.05, 0.1, decay=80, lowpass=0.95))
            for k in (1, 3):
                t.add(t0 + k * beat, noise(0.18, 0.35, decay=18, lowpass=0.6))
            lead = [notes[2] + 12, notes[1] + 12, notes[0] + 12, notes[1] + 12]
            for k in range(4):
                t.add(t0 + k * beat, tone(midi(lead[k]), beat * 0.8, 0.1, release=0.15, harmonics=BELL, decay=3))
        else:  # calm: slow bell melody over the pads
            melody = [notes[2] + 12, notes[1] + 12, notes[0] + 12, notes[1] + 14]
            for k in range(4):
                t.add(t0 + k * beat, tone(midi(melody[k]), beat * 1.6, 0.12, attack=0.01, release=0.8,
                                          harmonics=BELL, decay=1.5))
    t.write(os.path.join(out, name), 0.8)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "audio")
    os.makedirs(out, exist_ok=True)
    effects(out)
    # C major 7, A minor 7, F major 7, G with a sixth: a friendly garage loop.
    music("menu_music.wav", 96, 4, [(48, [60, 64, 67, 71]), (45, [57, 60, 64, 67]), (41, [57, 60, 64, 65]),
                                    (43, [55, 59, 62, 64])], out, "menu")
    # A minor, F, C, G at a driving tempo.
    music("gameplay_music.wav", 124, 6, [(45, [57, 60, 64]), (41, [57, 60, 65]), (48, [55, 60, 64]),
                                         (43, [55, 59, 62]), (45, [57, 60, 64]), (43, [55, 59, 62])], out, "drive")
    # D minor, B flat, F, C, slow.
    music("cutscene_music.wav", 72, 4, [(50, [57, 62, 65]), (46, [58, 62, 65]), (41, [57, 60, 65]),
                                        (48, [55, 60, 64])], out, "calm")
    # Added after everything else, so the sounds above come out as before.
    walker_bump(out)


if __name__ == "__main__":
    main()
