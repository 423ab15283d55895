#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/sounds/ as 48 kHz mono 16-bit WAV files.

Every sound is made from sine tones, glides and seeded noise, so running this again gives the
same files byte for byte:  python3 scripts/make-sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 48000


def tone(freq, seconds, volume=0.5, decay=8.0, glide_to=None):
    """A sine tone that fades out exponentially; with glide_to its pitch slides there."""
    out, phase = [], 0.0
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * i / n
        phase += 2.0 * math.pi * f / RATE
        attack = min(1.0, i / (RATE * 0.004))  # no click at the start
        out.append(volume * attack * math.exp(-decay * t) * math.sin(phase))
    return out


def noise(seconds, volume=0.4, seed=1, smooth=0.85):
    """Low-passed white noise with a swell and a fade: running water."""
    rnd = random.Random(seed)
    out, last = [], 0.0
    n = int(RATE * seconds)
    for i in range(n):
        last = smooth * last + (1.0 - smooth) * rnd.uniform(-1.0, 1.0)
        envelope = math.sin(math.pi * i / n) ** 0.7
        out.append(volume * 3.0 * envelope * last)
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


SOUNDS = {
    # Two bright coin dings.
    "payment": tone(1318.5, 0.09, 0.45, 18) + tone(1760.0, 0.22, 0.45, 12),
    # A rising major arpeggio.
    "purchase": tone(523.3, 0.07, 0.4, 10) + tone(659.3, 0.07, 0.4, 10) + tone(784.0, 0.2, 0.4, 9),
    # A short upward pop.
    "right": tone(880.0, 0.12, 0.4, 14, glide_to=1320.0),
    # Two low buzzes: the fundamental and its odd harmonics.
    "wrong": [s for _ in range(2) for s in mix(tone(160.0, 0.1, 0.35, 6), tone(480.0, 0.1, 0.12, 6),
                                               tone(800.0, 0.1, 0.06, 6)) + silence(0.04)],
    # A sad falling slide.
    "gave-up": tone(620.0, 0.4, 0.4, 4, glide_to=190.0),
    # A flush: water swelling and draining.
    "toilet": noise(0.5, 0.35, seed=7),
    # A sparkle: a fast glide up with a shimmer on top.
    "booster": mix(tone(800.0, 0.28, 0.3, 6, glide_to=2400.0), tone(3200.0, 0.28, 0.08, 10)),
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        clipped = (max(-1.0, min(1.0, s)) for s in samples)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in clipped))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")
    folder = sys.argv[1] if len(sys.argv) > 1 else root
    os.makedirs(folder, exist_ok=True)
    for name, samples in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
