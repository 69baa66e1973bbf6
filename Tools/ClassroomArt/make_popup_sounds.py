#!/usr/bin/env python3
"""Writes the popups' sounds beside the popup prefabs,
Content/Resources/Prefabs/popups/Sounds/: four short tones of the count-in
(ready, set, go and the later pings) and the pause popup's short looping
tune, as 16-bit mono WAV files, and PopupSounds.json with the audio clips
made from them. Deterministic: run it again after a change and commit the
files.
"""
import json
import math
import os
import struct
import sys
import wave

RATE = 22050

# clip id: (file name, clip name, notes as (frequency in Hz, seconds))
CLIPS = {
    "countInReadyClip": ("Ready", "CountInReady", [(440.0, 0.2)]),
    "countInSetClip": ("Set", "CountInSet", [(523.25, 0.2)]),
    "countInGoClip": ("Go", "CountInGo", [(659.25, 0.35)]),
    "countInPingClip": ("Ping", "CountInPing", [(880.0, 0.12)]),
    "pauseMusicClip": ("PauseMusic", "PauseMusic", [(392.0, 0.25), (329.63, 0.25), (261.63, 0.25), (329.63, 0.25)]),
}


def tone(frequency, seconds):
    count = int(RATE * seconds)
    frames = bytearray()
    for i in range(count):
        fade = min(1.0, (count - i) / (RATE * 0.03))  # a short fade out, no click at the end
        frames += struct.pack("<h", int(12000 * fade * math.sin(2 * math.pi * frequency * i / RATE)))
    return bytes(frames)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    folder = os.path.join(content, "Resources", "Prefabs", "popups", "Sounds")
    os.makedirs(folder, exist_ok=True)
    objects = []
    for clip_id, (file_name, clip_name, notes) in CLIPS.items():
        with wave.open(os.path.join(folder, file_name + ".wav"), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(tone(frequency, seconds) for frequency, seconds in notes))
        objects.append({"class": "AudioClip", "id": clip_id, "audio": file_name + ".wav",
                        "fields": {"m_Name": clip_name, "m_3D": False, "m_Stream": 0}})
    with open(os.path.join(folder, "PopupSounds.json"), "w") as f:
        f.write(json.dumps({"objects": objects}, indent=2) + "\n")


if __name__ == "__main__":
    main()
