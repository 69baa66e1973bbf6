#!/usr/bin/env python3
"""Writes every sound the game plays: its background tracks and jingles,
Content/Sounds/Music/*.wav, the effects of its actions, Content/Sounds/Effects/*.wav,
the dances' tunes (Dances/) and the abduction's beam (Abduction/): 16-bit mono
PCM at 22050 Hz, each with its clip in Content/Resources/Sounds/Music/ or
Content/Resources/Sounds/Effects/ (id "music_NAMEClip" or "effects_NAMEClip"),
or at the resource path game code loads it by (LOADED_BY_PATH, the dances,
the abduction); the popups' own sounds, POPUP_SOUNDS, beside the popups in
Content/Resources/Prefabs/popups/Sounds/ (id "popups_NAMEClip"). The output is
deterministic: run it again after changing a sound and commit the files.

A track is whole bars on a beat of a whole number of samples; every note
fades out inside its own length, so the loop point falls on silence between
notes and the track repeats without a seam.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4' = 440 Hz; sharps as 'C#4', flats as 'Bb3'."""
    semis = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def tone(buf, start, length, hz, amp, shape="sine", attack=0.01, release=0.05):
    """Adds one note into buf: a fixed-pitch voice whose envelope rises over
    attack and falls to zero over release, both inside length (seconds)."""
    n = int(length * RATE)
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    phase = 0.0
    step = hz / RATE
    for i in range(n):
        if start + i >= len(buf):
            break
        env = min(1.0, i / a, (n - i) / r)
        p = phase % 1.0
        if shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "organ":
            v = math.sin(2 * math.pi * p) + 0.35 * math.sin(4 * math.pi * p) + 0.15 * math.sin(6 * math.pi * p)
        else:
            v = math.sin(2 * math.pi * p)
        buf[start + i] += v * amp * env
        phase += step


def sweep(buf, start, length, hz_from, hz_to, amp, decay=0.0, shape="sine"):
    """Adds a note whose pitch glides from hz_from to hz_to."""
    n = int(length * RATE)
    a = max(1, int(0.004 * RATE))
    phase = 0.0
    for i in range(n):
        if start + i >= len(buf):
            break
        t = i / n
        hz = hz_from + (hz_to - hz_from) * t
        env = min(1.0, i / a, (n - i) / a) * math.exp(-decay * i / RATE)
        p = phase % 1.0
        v = math.sin(2 * math.pi * p) if shape == "sine" else (0.6 if p < 0.5 else -0.6)
        buf[start + i] += v * amp * env
        phase += hz / RATE


def noise(buf, start, length, amp, decay, seed, lowpass=0.0):
    """Adds a burst of noise (hats, steps, paper) that decays exponentially."""
    rng = random.Random(seed)
    n = int(length * RATE)
    a = max(1, int(0.002 * RATE))
    last = 0.0
    for i in range(n):
        if start + i >= len(buf):
            break
        v = rng.uniform(-1.0, 1.0)
        last = lowpass * last + (1.0 - lowpass) * v
        env = min(1.0, i / a, (n - i) / a) * math.exp(-decay * i / RATE)
        buf[start + i] += last * amp * env


def kick(buf, start, amp):
    sweep(buf, start, 0.18, 150.0, 45.0, amp, decay=14.0)


def track(bpm_beat_samples, bars, chords, bass, melody, lead="square", drums=True, seed=1, swing_hat=True):
    """A looping track: a chord pad per bar, a bass note per beat, a melody of
    (beat, beats long, note) and, when drums, kick on 1 and 3, snare on 2 and 4,
    hats on eighths. Everything is placed on the beat grid."""
    beat = bpm_beat_samples
    total = beat * 4 * bars
    buf = [0.0] * total
    beat_s = beat / RATE
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        at = bar * 4 * beat
        for note in chord:
            tone(buf, at, 4 * beat_s, freq(note), 0.045, "organ", attack=0.25, release=0.6)
        for b in range(4):
            root = bass[(bar * 4 + b) % len(bass)]
            if root:
                tone(buf, at + b * beat, beat_s * 0.9, freq(root), 0.16, "triangle", attack=0.005, release=0.12)
            if drums:
                if b % 2 == 0:
                    kick(buf, at + b * beat, 0.35)
                else:
                    noise(buf, at + b * beat, 0.14, 0.16, 28.0, seed * 1000 + bar * 4 + b, lowpass=0.3)
                for h in range(2):
                    noise(buf, at + b * beat + h * beat // 2, 0.05, 0.05 if (h == 0 or not swing_hat) else 0.035,
                          70.0, seed * 7000 + bar * 8 + b * 2 + h)
    for start_beat, beats, note in melody:
        at = int(start_beat * beat)
        if at < total:
            tone(buf, at, min(beats * beat_s * 0.92, (total - at) / RATE), freq(note), 0.10, lead,
                 attack=0.008, release=0.07)
    return buf


def phrase(notes, beats=1.0, offset=0.0):
    """[(beat, beats, note)] for notes one after another (None = rest)."""
    out, at = [], offset
    for n in notes:
        if isinstance(n, tuple):
            n, length = n
        else:
            length = beats
        if n:
            out.append((at, length, n))
        at += length
    return out


BEAT_120 = RATE // 2            # 120 beats a minute
BEAT_100 = RATE * 3 // 5        # 100 beats a minute
BEAT_140 = RATE * 3 // 7        # about 140 beats a minute (whole samples)


def loading_track():
    # Warm and welcoming: a slow major progression under a gentle melody.
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    bass = ["C3", None, "G2", None, "A2", None, "E2", None, "F2", None, "C3", None, "G2", None, "D3", None]
    melody = phrase(["E5", "G5", "A5", "G5", "E5", ("D5", 2), None,
                     "C5", "E5", "G5", "E5", "D5", ("C5", 2), None,
                     "E5", "G5", "A5", "C6", "B5", ("G5", 2), None,
                     "A5", "G5", "E5", "D5", "C5", ("C5", 2), None], beats=0.5)
    melody = [(b * 2, l * 2, n) for b, l, n in melody]
    return track(BEAT_100, 8, chords, bass, melody, lead="sine", drums=False, seed=2)


def story_track():
    # Curious and light, for the story pages: minor to major, plucked.
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]]
    bass = ["A2", "E3", "A2", "E3", "F2", "C3", "F2", "C3", "C3", "G3", "C3", "G3", "G2", "D3", "G2", "D3"]
    melody = phrase(["A4", "C5", "E5", "C5", "F5", "E5", "C5", "A4",
                     "G4", "C5", "E5", "G5", "F5", "D5", "B4", "G4"], beats=1.0)
    melody = melody + [(b + 16, l, n) for b, l, n in melody]
    return track(BEAT_120, 8, chords, bass, melody, lead="triangle", drums=False, seed=3)


def map_track():
    # An easy walk across the map: bouncy bass, whistled tune.
    chords = [["G3", "B3", "D4"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"], ["G3", "B3", "D4"]]
    bass = ["G2", "D3", "G2", "D3", "C3", "G3", "C3", "G3", "D3", "A3", "D3", "A3", "G2", "D3", "G2", "B2"]
    melody = phrase(["B4", "D5", "G5", "D5", ("E5", 2), ("C5", 2),
                     "D5", "F#5", "A5", "F#5", ("G5", 3), None,
                     "B4", "D5", "G5", "B5", ("A5", 2), ("F#5", 2),
                     "E5", "D5", "C5", "A4", ("G4", 3), None])
    return track(BEAT_120, 8, chords, bass, melody, lead="sine", drums=True, seed=4)


def classroom_track(variant):
    # Sneaky and busy, for copying behind the teacher's back: a walking bass
    # under a staccato lead; each classroom in a key and a pace of its own.
    keys = [
        (BEAT_140, [["D4", "F4", "A4"], ["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["A3", "C#4", "E4"]],
         ["D3", "F3", "A3", "F3", "D3", "F3", "A3", "C4", "Bb2", "D3", "F3", "D3", "A2", "C#3", "E3", "A2"],
         ["D5", None, "F5", "E5", "D5", None, "A4", None, "D5", "E5", "F5", "G5", "A5", None, "F5", None,
          "Bb4", None, "D5", "C5", "Bb4", None, "F4", None, "A4", "C#5", "E5", "G5", ("A5", 2), None, None]),
        (BEAT_120, [["E4", "G4", "B4"], ["C4", "E4", "G4"], ["A3", "C4", "E4"], ["B3", "D#4", "F#4"]],
         ["E3", "B2", "E3", "G3", "C3", "G2", "C3", "E3", "A2", "E3", "A2", "C3", "B2", "F#2", "B2", "D#3"],
         ["E5", "G5", None, "B4", "E5", "G5", "B5", None, "C5", "E5", None, "G4", "C5", "E5", "G5", None,
          "A4", "C5", None, "E4", "A4", "C5", "E5", None, "B4", "D#5", "F#5", "B5", ("A5", 2), ("F#5", 2)]),
        (BEAT_140, [["F4", "A4", "C5"], ["G4", "Bb4", "D5"], ["C4", "E4", "G4"], ["F4", "A4", "C5"]],
         ["F2", "C3", "F3", "C3", "G2", "D3", "G3", "D3", "C3", "G3", "C4", "G3", "F2", "A2", "C3", "F3"],
         ["C5", "A4", "C5", "F5", None, "C5", "A4", None, "D5", "Bb4", "D5", "G5", None, "D5", "Bb4", None,
          "E5", "G5", "C6", "G5", "E5", "C5", "G4", None, "F5", "C5", "A4", "F4", ("F5", 2), None, None]),
    ]
    beat, chords, bass, tune = keys[variant]
    melody = phrase(tune, beats=0.5)
    melody = melody + [(b + 16, l, n) for b, l, n in melody]
    return track(beat, 8, chords, bass, melody, lead="square", drums=True, seed=10 + variant)


def store_track():
    # A bright shop counter: bell-like lead over a steady groove.
    chords = [["F4", "A4", "C5"], ["D4", "F4", "A4"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"]]
    bass = ["F2", None, "C3", None, "D3", None, "A2", None, "Bb2", None, "F2", None, "C3", None, "G2", None]
    melody = phrase(["A5", "C6", "A5", "F5", "D5", "F5", "A5", None, "F5", "Bb5", "D6", "Bb5", ("C6", 2), None, None],
                    beats=1.0)
    melody = melody + [(b + 16, l, n) for b, l, n in melody]
    return track(BEAT_120, 8, chords, bass, melody, lead="sine", drums=True, seed=20)


def results_track():
    # The level's results: a relaxed, pleased groove while the score counts up.
    chords = [["C4", "E4", "G4", "B4"], ["F3", "A3", "C4", "E4"], ["D4", "F4", "A4", "C5"], ["G3", "B3", "D4", "F4"]]
    bass = ["C3", None, "E3", "G3", "F2", None, "A2", "C3", "D3", None, "F3", "A3", "G2", None, "B2", "D3"]
    melody = phrase([("E5", 3), "D5", ("C5", 2), ("A4", 2), ("D5", 3), "C5", ("B4", 4)], beats=1.0)
    melody = melody + [(b + 16, l, n) for b, l, n in melody]
    return track(BEAT_100, 8, chords, bass, melody, lead="sine", drums=True, seed=30)


def jingle(notes, beat_seconds, lead="square", final_chord=None, amp=0.16):
    """A short tune that ends on a held chord and fades to silence."""
    length = sum(l for _, l in notes) * beat_seconds + (1.2 if final_chord else 0.3)
    buf = [0.0] * int(length * RATE)
    at = 0.0
    for note, beats in notes:
        if note:
            tone(buf, int(at * RATE), beats * beat_seconds * 0.9, freq(note), amp, lead, attack=0.006, release=0.06)
        at += beats * beat_seconds
    if final_chord:
        for note in final_chord:
            tone(buf, int(at * RATE), 1.15, freq(note), amp * 0.55, "organ", attack=0.01, release=0.9)
    return buf


TRACKS = {
    "loading": loading_track,
    "story": story_track,
    "map": map_track,
    "classroom1": lambda: classroom_track(0),
    "classroom2": lambda: classroom_track(1),
    "classroom3": lambda: classroom_track(2),
    "store": store_track,
}

JINGLES = {
    # Level won: a rising fanfare to a bright major chord.
    "level_won": lambda: jingle([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2)], 0.12, final_chord=["C5", "E5", "G5", "C6"]),
    # A new power-up: a sparkling upward run.
    "new_powerup": lambda: jingle([("C6", 0.5), ("E6", 0.5), ("G6", 0.5), ("C7", 0.5), ("G6", 0.5), ("C7", 1.5)],
                                  0.12, lead="sine", final_chord=["C6", "G6"]),
    # The power-ups' own music while they last: short looped-feel tunes.
    "powerup_speed": lambda: jingle([(n, 0.5) for n in ["C5", "D5", "E5", "G5", "E5", "G5", "A5", "C6"] * 3], 0.16),
    "powerup_ghost": lambda: jingle([(n, 1) for n in ["E5", "D#5", "E5", "B4", "C5", "A4", "B4", "G#4"] * 2], 0.25,
                                    lead="sine"),
    "powerup_candy": lambda: jingle([(n, 0.5) for n in ["G5", "E5", "C5", "E5", "G5", "C6", "G5", "E5"] * 3], 0.16,
                                    lead="triangle"),
    "powerup_abduction": lambda: jingle([(n, 1) for n in ["C4", "F#4", "C5", "F#5", "C5", "F#4"] * 2], 0.22,
                                        lead="sine"),
}


def fx_buffer(seconds):
    return [0.0] * int(seconds * RATE)


def fx_steps():
    # The hero's steps, looped while walking: two footfalls a loop.
    b = fx_buffer(0.56)
    for k in range(2):
        at = int(k * 0.28 * RATE)
        noise(b, at, 0.09, 0.35, 45.0, 31 + k, lowpass=0.85)
        sweep(b, at, 0.05, 120.0, 70.0, 0.25, decay=40.0)
    return b


def fx_writing():
    # Pencil scratches while copying: three quick strokes.
    b = fx_buffer(0.36)
    for k in range(3):
        noise(b, int(k * 0.12 * RATE), 0.09, 0.22, 18.0, 40 + k, lowpass=0.7)
    return b


def fx_chunk():
    # A chunk of the copy finished: a short bright plink.
    b = fx_buffer(0.18)
    tone(b, 0, 0.18, freq("E6"), 0.28, "sine", attack=0.002, release=0.15)
    tone(b, 0, 0.18, freq("B6"), 0.12, "sine", attack=0.002, release=0.15)
    return b


def fx_catch():
    # The teacher's catch: a hard "gotcha" sting, low and dissonant.
    b = fx_buffer(0.7)
    for hz in (98.0, 104.0, 147.0):
        sweep(b, 0, 0.7, hz * 1.5, hz, 0.2, decay=3.0, shape="square")
    noise(b, 0, 0.1, 0.3, 30.0, 50)
    return b


def fx_cough():
    # A teacher's cough: two chesty noise bursts.
    b = fx_buffer(0.5)
    noise(b, 0, 0.16, 0.45, 14.0, 70, lowpass=0.8)
    noise(b, int(0.22 * RATE), 0.2, 0.38, 12.0, 71, lowpass=0.8)
    sweep(b, 0, 0.14, 220.0, 160.0, 0.12, decay=12.0)
    return b


def fx_time_tick():
    b = fx_buffer(0.08)
    tone(b, 0, 0.08, 1760.0, 0.35, "square", attack=0.001, release=0.06)
    return b


def fx_time_out():
    # Time's up: a buzzer.
    b = fx_buffer(0.9)
    tone(b, 0, 0.9, 180.0, 0.3, "square", attack=0.005, release=0.2)
    tone(b, 0, 0.9, 186.0, 0.2, "square", attack=0.005, release=0.2)
    return b


def fx_grade(step):
    # A grade mark passed: a rising bell, higher for better grades.
    b = fx_buffer(0.45)
    root = freq(["C5", "E5", "G5", "C6"][step])
    tone(b, 0, 0.45, root, 0.28, "sine", attack=0.002, release=0.4)
    tone(b, 0, 0.45, root * 2.0, 0.1, "sine", attack=0.002, release=0.3)
    tone(b, int(0.08 * RATE), 0.37, root * 1.5, 0.16, "sine", attack=0.002, release=0.3)
    return b


def fx_coin():
    # One coin counted up: a quick two-note ding.
    b = fx_buffer(0.16)
    tone(b, 0, 0.05, freq("B5"), 0.25, "square", attack=0.001, release=0.02)
    tone(b, int(0.05 * RATE), 0.11, freq("E6"), 0.25, "square", attack=0.001, release=0.09)
    return b


def fx_popup_shrink():
    b = fx_buffer(0.22)
    sweep(b, 0, 0.22, 900.0, 250.0, 0.25, decay=8.0)
    return b


def fx_powerup_show():
    b = fx_buffer(0.35)
    sweep(b, 0, 0.35, 500.0, 1500.0, 0.22, decay=5.0)
    tone(b, int(0.15 * RATE), 0.2, freq("E6"), 0.15, "sine", attack=0.002, release=0.15)
    return b


def fx_powerup_unshow():
    b = fx_buffer(0.3)
    sweep(b, 0, 0.3, 1200.0, 400.0, 0.2, decay=6.0)
    return b


def fx_mate_out():
    # A classmate leaving the room: quick footsteps and a door.
    b = fx_buffer(0.7)
    for k in range(4):
        noise(b, int(k * 0.11 * RATE), 0.08, 0.3, 45.0, 90 + k, lowpass=0.85)
    sweep(b, int(0.5 * RATE), 0.2, 90.0, 60.0, 0.35, decay=15.0)
    return b


def fx_paper():
    # A book's page or a thrown paper: a soft rustle.
    b = fx_buffer(0.3)
    noise(b, 0, 0.3, 0.25, 9.0, 100, lowpass=0.1)
    return b


def fx_poof():
    b = fx_buffer(0.45)
    noise(b, 0, 0.45, 0.4, 8.0, 110, lowpass=0.9)
    sweep(b, 0, 0.3, 400.0, 120.0, 0.15, decay=8.0)
    return b


def fx_laugh():
    b = fx_buffer(0.9)
    for k in range(5):
        tone(b, int(k * 0.16 * RATE), 0.13, 330.0 - 15 * k, 0.25, "organ", attack=0.01, release=0.08)
    return b


def fx_door(opening):
    b = fx_buffer(0.5)
    sweep(b, 0, 0.35, 300.0 if opening else 500.0, 500.0 if opening else 280.0, 0.12, decay=5.0)
    sweep(b, int(0.3 * RATE), 0.18, 95.0, 60.0, 0.4, decay=16.0)
    return b


def fx_alarm():
    b = fx_buffer(0.8)
    for k in range(4):
        tone(b, int(k * 0.2 * RATE), 0.18, 988.0 if k % 2 == 0 else 784.0, 0.3, "square", attack=0.002, release=0.03)
    return b


def fx_stop_sign():
    b = fx_buffer(0.3)
    tone(b, 0, 0.3, 440.0, 0.3, "square", attack=0.002, release=0.1)
    tone(b, 0, 0.3, 466.0, 0.2, "square", attack=0.002, release=0.1)
    return b


def fx_gate_fill():
    b = fx_buffer(0.6)
    sweep(b, 0, 0.6, 300.0, 900.0, 0.2, decay=1.0)
    return b


def loop_voice(buf, partials, tremolo_hz=0.0, depth=0.0):
    """Adds a steady hum that loops without a seam: every partial and the
    tremolo run whole periods in the buffer's length, with no fade."""
    n = len(buf)
    seconds = n / RATE
    for hz, amp in partials:
        cycles = round(hz * seconds)
        for i in range(n):
            wobble = 1.0 - depth * 0.5 * (1.0 - math.cos(2 * math.pi * round(tremolo_hz * seconds) * i / n))
            buf[i] += amp * wobble * math.sin(2 * math.pi * cycles * i / n)


def fx_beam():
    # The teacher's beam, looped while it is open: a low electric hum that throbs.
    b = fx_buffer(1.0)
    loop_voice(b, [(110.0, 0.3), (220.0, 0.14), (330.0, 0.07), (880.0, 0.03)], tremolo_hz=6.0, depth=0.4)
    return b


def trill(buf, start, length, hz, amp, rate_hz, spread, attack=0.01, release=0.06):
    """Adds a note whose pitch wobbles by spread around hz rate_hz times a second."""
    n = int(length * RATE)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    phase = 0.0
    for i in range(n):
        if start + i >= len(buf):
            break
        env = min(1.0, i / a, (n - i) / r)
        buf[start + i] += math.sin(2 * math.pi * phase) * amp * env
        phase += (hz + spread * math.sin(2 * math.pi * rate_hz * i / RATE)) / RATE


def fx_whistle():
    # The gym teacher's whistle: a short and a long trilled blast with breath in it.
    b = fx_buffer(0.75)
    trill(b, 0, 0.16, 2800.0, 0.3, 32.0, 140.0)
    trill(b, int(0.22 * RATE), 0.5, 2800.0, 0.3, 32.0, 140.0, release=0.12)
    noise(b, 0, 0.72, 0.05, 2.0, 120, lowpass=0.2)
    return b


def fx_exclamation():
    # A teacher notices something: a quick rising "huh?" of two notes.
    b = fx_buffer(0.32)
    tone(b, 0, 0.08, freq("G5"), 0.25, "square", attack=0.002, release=0.03)
    tone(b, int(0.08 * RATE), 0.24, freq("D6"), 0.25, "square", attack=0.002, release=0.16)
    return b


def fx_school_bell():
    # The school bell: a bright bell struck fast by its hammer, then let ring.
    b = fx_buffer(1.4)
    strikes = int(0.9 * 18)
    for k in range(strikes):
        at = int(k * RATE / 18)
        for hz, amp in ((1046.5, 0.22), (2637.0, 0.08), (3520.0, 0.05)):
            tone(b, at, 0.5 if k == strikes - 1 else 0.06, hz, amp, "sine", attack=0.001,
                 release=0.45 if k == strikes - 1 else 0.04)
    return b


def fx_click():
    # A button pressed: a short bright tick.
    b = fx_buffer(0.06)
    tone(b, 0, 0.05, freq("E6"), 0.3, "triangle", attack=0.001, release=0.04)
    noise(b, 0, 0.012, 0.2, 200.0, 130)
    return b


def fx_alien(arriving):
    # The alien classmate beamed into or out of the room: a warbling glide.
    b = fx_buffer(0.6)
    n = len(b)
    phase = 0.0
    for i in range(n):
        t = i / n
        hz = (300.0 + 900.0 * t if arriving else 1200.0 - 900.0 * t) * (1.0 + 0.06 * math.sin(2 * math.pi * 14 * i / RATE))
        env = min(1.0, i / (0.01 * RATE), (n - i) / (0.12 * RATE))
        b[i] += (0.3 * math.sin(2 * math.pi * phase) + 0.1 * math.sin(6 * math.pi * phase)) * env
        phase += hz / RATE
    return b


def fx_beam_open():
    # The abduction's beam opens: a shimmering rise.
    b = fx_buffer(0.45)
    sweep(b, 0, 0.45, 600.0, 1800.0, 0.2, decay=3.0)
    for k, note in enumerate(("C6", "G6", "C7")):
        tone(b, int(k * 0.1 * RATE), 0.2, freq(note), 0.1, "sine", attack=0.002, release=0.15)
    return b


def fx_beam_carry(up):
    # The teacher carried up into the ship and set back down: a long glide with a wobble.
    b = fx_buffer(0.8)
    trill(b, 0, 0.8, 500.0, 0.18, 9.0, 40.0, release=0.2)
    sweep(b, 0, 0.8, 300.0 if up else 900.0, 900.0 if up else 300.0, 0.2, decay=1.5)
    return b


def dance_tune(root_name):
    # A dance's tune: one bar of bass and an arpeggio up from the dance's own root.
    beat = BEAT_120
    b = [0.0] * (beat * 4)
    root = freq(root_name)
    for k in range(4):
        kick(b, k * beat, 0.25) if k % 2 == 0 else noise(b, k * beat, 0.1, 0.12, 30.0, 140 + k, lowpass=0.3)
        tone(b, k * beat, 0.2, root / 2, 0.16, "triangle", attack=0.004, release=0.08)
    for k, step in enumerate((1.0, 1.25, 1.5, 2.0, 1.5, 1.25, 1.5, 2.0)):
        tone(b, k * beat // 2, 0.2, root * step, 0.12, "square", attack=0.004, release=0.06)
    return b


EFFECTS = {
    "steps": fx_steps,
    "writing": fx_writing,
    "copy_chunk": fx_chunk,
    "caught": fx_catch,
    "teacher_cough": fx_cough,
    "time_tick": fx_time_tick,
    "time_out": fx_time_out,
    "grade_c": lambda: fx_grade(0),
    "grade_b": lambda: fx_grade(1),
    "grade_a": lambda: fx_grade(2),
    "grade_aplus": lambda: fx_grade(3),
    "coin": fx_coin,
    "powerup_show": fx_powerup_show,
    "powerup_unshow": fx_powerup_unshow,
    "mate_out": fx_mate_out,
    "paper": fx_paper,
    "poof": fx_poof,
    "laugh": fx_laugh,
    "door_open": lambda: fx_door(True),
    "door_close": lambda: fx_door(False),
    "alarm": fx_alarm,
    "stop_sign": fx_stop_sign,
    "gate_fill": fx_gate_fill,
    "beam": fx_beam,
    "whistle": fx_whistle,
    "exclamation": fx_exclamation,
    "school_bell": fx_school_bell,
    "click_button": fx_click,
    "alien_in": lambda: fx_alien(True),
    "alien_out": lambda: fx_alien(False),
}


# Effects heard over and over (copying, walking) sit lower than the rest.
QUIET_EFFECTS = {"writing": 0.22, "steps": 0.35}


def write(path, buf, peak):
    """Normalises to the given peak (so every sound sits at one loudness
    ceiling) and writes 16-bit mono PCM."""
    top = max(1e-9, max(abs(v) for v in buf))
    gain = peak / top
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * gain * 32767.0)))))
                                 for v in buf))


# The popups' own sounds live beside the popups (Resources/Prefabs/popups/Sounds),
# so that the popups folder carries everything it plays: name: (make, peak).
POPUP_SOUNDS = {
    # The results screen's track while the score counts up.
    "results": (results_track, 0.3),
    # Level lost: a falling, deflating line to a low minor chord.
    "level_lost": (lambda: jingle([("G4", 1), ("F#4", 1), ("F4", 1), ("E4", 3)], 0.2, lead="triangle",
                                  final_chord=["C3", "Eb3", "G3"]), 0.45),
    "popup_shrink": (fx_popup_shrink, 0.4),
}


def write_clip(path, clip_id, name, wav):
    """The clip's entry for the bundle: one AudioClip, named as the sound."""
    text = ('{\n  "objects": [\n    {"class": "AudioClip", "id": "%s", "audio": "%s",\n'
            '     "fields": {"m_Name": "%s", "m_3D": false, "m_Stream": 0}}\n  ]\n}\n') % (clip_id, wav, name)
    with open(path, "w") as out:
        out.write(text)


# Sounds that game code loads by a resource path of its own: each one's
# clip sits at that path (under Content/Resources) with the id and name the
# content and the code use, its sound file beside the others of its kind:
# name: (folder under Content/Sounds, resource path, clip id, clip name).
LOADED_BY_PATH = {
    "click_button": ("", "Sounds/click_button", "clickButtonClip", "click_button"),
    "whistle": ("Effects", "Audio/Teachers/whistle", "whistleClip", "whistle"),
    "alien_in": ("Effects", "Audio/SmokeSounds/alienIn", "smokeSoundAlienIn", "alienIn"),
    "alien_out": ("Effects", "Audio/SmokeSounds/alienOut", "smokeSoundAlienOut", "alienOut"),
}

# The dances' tunes, played when the hero dances: Resources/Audio/Dances/NAME,
# each on its own root.
DANCE_ROOTS = {
    "chicken_noodle_soup": "C5", "cross": "D5", "saturday_night_live": "E5", "hiphop": "F5", "zorblet": "G5",
    "jump": "A5", "egyptian": "B4", "wave": "C5", "running_man": "D5", "quimmet": "E5",
}

# The abduction power-up's beam: Resources/Audio/PowerUp/Abduction/NAME.
ABDUCTION = {
    "beamOpen": fx_beam_open,
    "beamIn": lambda: fx_beam_carry(True),
    "beamOut": lambda: fx_beam_carry(False),
}


def write_at(root, folder, name, buf, peak, resource, clip_id, clip_name):
    """Writes Content/Sounds/FOLDER/NAME.wav and its clip at Resources/RESOURCE.json."""
    sounds = os.path.join(root, "Content", "Sounds", folder)
    os.makedirs(sounds, exist_ok=True)
    write(os.path.join(sounds, name + ".wav"), buf, peak)
    clip = os.path.join(root, "Content", "Resources", resource + ".json")
    os.makedirs(os.path.dirname(clip), exist_ok=True)
    wav = os.path.relpath(os.path.join(sounds, name + ".wav"), os.path.dirname(clip))
    write_clip(clip, clip_id, clip_name, wav.replace(os.sep, "/"))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    # Tracks sit below the jingles and effects so that actions cut through.
    for kind, table, peak in (("Music", TRACKS, 0.3), ("Music", JINGLES, 0.45), ("Effects", EFFECTS, 0.4)):
        for name, make in table.items():
            folder, resource, clip_id, clip_name = LOADED_BY_PATH.get(
                name, (kind, "Sounds/%s/%s" % (kind, name), kind.lower() + "_" + name + "Clip", name))
            write_at(root, folder, name, make(), QUIET_EFFECTS.get(name, peak), resource, clip_id, clip_name)
    for name, note in DANCE_ROOTS.items():
        write_at(root, "Dances", name, dance_tune(note), 0.4, "Audio/Dances/" + name, "dance_" + name + "Clip", name)
    for name, make in ABDUCTION.items():
        write_at(root, "Abduction", name, make(), 0.4, "Audio/PowerUp/Abduction/" + name,
                 "abduction_" + name + "Clip", name)
    popups = os.path.join(root, "Content", "Resources", "Prefabs", "popups", "Sounds")
    for name, (make, peak) in POPUP_SOUNDS.items():
        write(os.path.join(popups, name + ".wav"), make(), peak=peak)
        write_clip(os.path.join(popups, name + ".json"), "popups_" + name + "Clip", name, name + ".wav")
    return 0

if __name__ == "__main__":
    sys.exit(main())
