#!/usr/bin/env python3
"""Writes the plain tones of the engine's own test scene ("Main", through
Content/Assets/Sounds.json) and of the bundle builder's audio tests,
Content/Sounds/{bell,chime,music}.wav: short decaying tones, 16-bit mono PCM
at 22050 Hz. The game's own sounds are make_music.py's. The output is
deterministic: run it again after changing a tone and commit the files.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050

# name: (seconds, [(frequency in Hz, amplitude)], decay per second)
SOUNDS = {
    "bell": (0.25, [(880.0, 0.5), (1760.0, 0.2), (2640.0, 0.1)], 12.0),
    "chime": (0.5, [(660.0, 0.45), (990.0, 0.2)], 5.0),
    # A loop: whole periods of every partial in its length, no decay.
    "music": (2.0, [(220.0, 0.2), (330.0, 0.12), (440.0, 0.08)], 0.0),
}


def samples(seconds, partials, decay):
    count = int(seconds * RATE)
    attack = int(0.005 * RATE)
    for i in range(count):
        t = i / RATE
        envelope = math.exp(-decay * t) * min(1.0, i / attack)
        value = sum(a * math.sin(2.0 * math.pi * f * t) for f, a in partials) * envelope
        yield max(-32768, min(32767, int(round(value * 32767.0))))


def write_sound(path, seconds, partials, decay):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in samples(seconds, partials, decay)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    folder = os.path.join(root, "Content", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (seconds, partials, decay) in SOUNDS.items():
        write_sound(os.path.join(folder, name + ".wav"), seconds, partials, decay)
    return 0


if __name__ == "__main__":
    sys.exit(main())
