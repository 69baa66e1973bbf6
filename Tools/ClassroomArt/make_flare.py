#!/usr/bin/env python3
"""Draws the lens-flare texture, Content/Images/Flare.png, and writes the
flare asset over it, Content/Resources/Flares/Sun.json.

The texture uses flare layout 0: one wide cell in the lower half (a
horizontal streak) and four cells of a 2 x 2 grid above it (glow, ring,
soft dot, star). White on transparent; the elements tint it. Deterministic:
run it again after changing a drawing and commit both files.
"""
import json
import math
import os
import sys

from make_classroom_art import Canvas

SIZE = 128


def shade(canvas, x0, y0, w, h, alpha_at):
    """Fills a cell with white whose alpha is alpha_at(u, v), u and v in -1..1."""
    for row in range(y0, y0 + h):
        for col in range(x0, x0 + w):
            u = (col + 0.5 - x0) / w * 2.0 - 1.0
            v = (row + 0.5 - y0) / h * 2.0 - 1.0
            a = max(0.0, min(1.0, alpha_at(u, v)))
            canvas.pixels[row][col] = (255, 255, 255, int(round(a * 255)))


def glow(u, v):
    return (1.0 - math.hypot(u, v)) ** 2


def ring(u, v):
    return 1.0 - abs(math.hypot(u, v) - 0.7) / 0.12


def dot(u, v):
    return 1.0 - math.hypot(u, v) ** 0.5


def star(u, v):
    r = math.hypot(u, v)
    rays = abs(math.cos(3.0 * math.atan2(v, u))) ** 16
    return (1.0 - r) * (0.3 + 0.7 * rays)


def streak(u, v):
    return (1.0 - abs(u)) * max(0.0, 1.0 - abs(v) * 6.0)


def draw():
    canvas = Canvas(SIZE, SIZE)
    half, quarter = SIZE // 2, SIZE // 4
    shade(canvas, 0, 0, SIZE, half, streak)
    for index, body in enumerate((glow, ring, dot, star)):
        col, row = index % 2, index // 2
        shade(canvas, col * half, half + row * quarter, half, quarter, body)
    return canvas


def element(image, position, size, color):
    return {"m_ImageIndex": image, "m_Position": position, "m_Size": size,
            "m_Color": {"r": color[0], "g": color[1], "b": color[2], "a": color[3]},
            "m_UseLightColor": True, "m_Rotate": False, "m_Zoom": True, "m_Fade": True}


def assets():
    elements = [element(1, 0.0, 60.0, (1.0, 0.95, 0.8, 1.0)), element(0, 0.0, 90.0, (1.0, 0.9, 0.7, 0.6)),
                element(2, 0.6, 12.0, (0.6, 0.8, 1.0, 0.5)), element(3, 1.1, 8.0, (1.0, 0.7, 0.5, 0.5)),
                element(4, 1.6, 20.0, (0.7, 1.0, 0.7, 0.4))]
    objects = [
        {"class": "Texture2D", "id": "flareTexture", "image": "../../Images/Flare.png",
         "fields": {"m_Name": "Flare"}},
        {"class": "Flare", "id": "sunFlare",
         "fields": {"m_Name": "Sun", "m_FlareTexture": {"ref": "flareTexture"}, "m_TextureLayout": 0,
                    "m_Elements": elements, "m_UseFog": False}},
    ]
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Flare.png"), "wb") as f:
        f.write(draw().png())
    os.makedirs(os.path.join(content, "Resources", "Flares"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Flares", "Sun.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
