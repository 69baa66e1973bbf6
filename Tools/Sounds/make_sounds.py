#!/usr/bin/env python3
"""Writes the game's sound effects and its music, Content/Sounds/*.wav, the
dance tunes, Content/Sounds/Dances/*.wav, and the abduction's beam sounds,
Content/Sounds/Abduction/*.wav: short decaying tones, 16-bit mono PCM at
22050 Hz. SOUNDS, DANCE_ROOTS and ABDUCTION list them. The output is
deterministic: run it again after changing a sound and commit the files.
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
    # The interface's click: short and bright.
    "click_button": (0.08, [(1200.0, 0.4), (2400.0, 0.15)], 40.0),
    # The music's jingle, played over the track: one second, a fifth.
    "jingle": (1.0, [(523.25, 0.3), (784.0, 0.15)], 2.5),
    # The looping music: whole periods of every partial in its length, no decay.
    "music": (2.0, [(220.0, 0.2), (330.0, 0.12), (440.0, 0.08)], 0.0),
    # The teacher's beam, looping while it is open: a low hum, whole periods.
    "beam": (1.0, [(110.0, 0.2), (220.0, 0.1)], 0.0),
    # The gym teacher's whistle: two close tones that trill against each other.
    "whistle": (0.4, [(2500.0, 0.3), (2530.0, 0.2)], 3.0),
    # The hero caught (a low buzz) and passing (a rising pair).
    "busted": (0.4, [(110.0, 0.4), (116.0, 0.3)], 4.0),
    "thumbsUp": (0.3, [(660.0, 0.3), (880.0, 0.25)], 6.0),
    # A teacher clearing her throat: a short low rasp of close partials.
    "cough": (0.3, [(180.0, 0.35), (187.0, 0.3), (420.0, 0.1)], 9.0),
    # The principal's door creaking open and shutting, and his alarm light's beep.
    "door_open": (0.6, [(300.0, 0.2), (305.0, 0.2), (610.0, 0.08)], 3.0),
    "door_close": (0.2, [(90.0, 0.5), (135.0, 0.2)], 14.0),
    "alarm": (0.2, [(1000.0, 0.3), (1500.0, 0.1)], 2.0),
    # Pages of the teacher's book turning.
    "paper_fold": (0.15, [(3100.0, 0.08), (4700.0, 0.06), (6100.0, 0.05)], 25.0),
}
# The dance tunes, Content/Sounds/Dances/*.wav: a quarter second each, a
# chord of its own per dance.
DANCE_ROOTS = {
    "chicken_noodle_soup": 262.0, "cross": 294.0, "saturday_night_live": 330.0, "hiphop": 349.0,
    "zorblet": 392.0, "jump": 440.0, "egyptian": 494.0, "wave": 523.0, "running_man": 587.0,
    "quimmet": 659.0,
}

# The abduction power-up's beam, Content/Sounds/Abduction/*.wav: the beam
# opening (a bright ping), the teacher beamed up (falling fifth) and back
# down (rising fifth).
ABDUCTION = {
    "beamOpen": (0.3, [(1320.0, 0.3), (1980.0, 0.15)], 8.0),
    "beamIn": (0.6, [(495.0, 0.3), (330.0, 0.2)], 3.0),
    "beamOut": (0.6, [(330.0, 0.3), (495.0, 0.2)], 3.0),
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
    dances = os.path.join(folder, "Dances")
    os.makedirs(dances, exist_ok=True)
    for name, root in DANCE_ROOTS.items():
        write_sound(os.path.join(dances, name + ".wav"), 0.25, [(root, 0.3), (root * 1.25, 0.2), (root * 1.5, 0.15)], 3.0)
    abduction = os.path.join(folder, "Abduction")
    os.makedirs(abduction, exist_ok=True)
    for name, (seconds, partials, decay) in ABDUCTION.items():
        write_sound(os.path.join(abduction, name + ".wav"), seconds, partials, decay)
    return 0


if __name__ == "__main__":
    sys.exit(main())
