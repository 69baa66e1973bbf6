#!/usr/bin/env python3
"""Draws the particle textures, Content/Images/ParticleDot.png (a soft dot)
and Content/Images/ParticleSheet.png (a 4 x 4 sheet of a ring that grows
frame by frame, first frame top left), and writes the effect prefab over
them, Content/Resources/Effects/Sparkle.json.

The prefab is a cone of soft dots that fade and shrink, drawn alpha
blended, with a child system of sheet-animated rings drawn additively.
White on transparent; particle colours tint them. Deterministic: run it
again after changing a drawing and commit all three files.
"""
import json
import math
import os
import sys

from make_classroom_art import Canvas

DOT_SIZE = 32
SHEET_TILE = 16
SHEET_TILES = 4


def shade(canvas, x0, y0, w, h, alpha_at):
    """Fills a cell with white whose alpha is alpha_at(u, v), u and v in -1..1."""
    for row in range(y0, y0 + h):
        for col in range(x0, x0 + w):
            u = (col + 0.5 - x0) / w * 2.0 - 1.0
            v = (row + 0.5 - y0) / h * 2.0 - 1.0
            a = max(0.0, min(1.0, alpha_at(u, v)))
            canvas.pixels[row][col] = (255, 255, 255, int(round(a * 255)))


def soft_dot(u, v):
    return max(0.0, 1.0 - math.hypot(u, v)) ** 1.5


def ring_of(frame):
    """Frame 0 is a small disc; later frames are wider, thinner rings."""
    radius = 0.2 + 0.7 * frame / (SHEET_TILES * SHEET_TILES - 1)
    width = 0.25 - 0.12 * frame / (SHEET_TILES * SHEET_TILES - 1)
    return lambda u, v: 1.0 - abs(math.hypot(u, v) - radius) / width


def draw_dot():
    canvas = Canvas(DOT_SIZE, DOT_SIZE)
    shade(canvas, 0, 0, DOT_SIZE, DOT_SIZE, soft_dot)
    return canvas


def draw_sheet():
    side = SHEET_TILE * SHEET_TILES
    canvas = Canvas(side, side)
    for frame in range(SHEET_TILES * SHEET_TILES):
        col, row_from_top = frame % SHEET_TILES, frame // SHEET_TILES
        y0 = side - (row_from_top + 1) * SHEET_TILE  # texture rows run bottom up
        shade(canvas, col * SHEET_TILE, y0, SHEET_TILE, SHEET_TILE, ring_of(frame))
    return canvas


def rgba(r, g, b, a):
    """A stored 8-bit colour: one word, red in the lowest byte."""
    return {"rgba": r | (g << 8) | (b << 16) | (a << 24)}


def scalar(value):
    return {"scalar": value, "minMaxState": 0}


def line_curve(start, end):
    """A curve from start to end over the particle's life, scaled by 1."""
    slope = end - start
    keys = [{"time": 0.0, "value": start, "inSlope": slope, "outSlope": slope},
            {"time": 1.0, "value": end, "inSlope": slope, "outSlope": slope}]
    return {"scalar": 1.0, "minMaxState": 1,
            "maxCurve": {"m_Curve": keys, "m_PreInfinity": 2, "m_PostInfinity": 2}}


def fade_out():
    """White throughout, alpha from 1 to 0."""
    keys = {"key%d" % i: rgba(255, 255, 255, 255 if i == 0 else 0) for i in range(8)}
    times = {"ctime0": 0, "ctime1": 65535, "atime0": 0, "atime1": 65535}
    gradient = dict(keys, **times, m_NumColorKeys=2, m_NumAlphaKeys=2)
    return {"maxGradient": gradient, "minMaxState": 1}


def system(seed, rate, lifetime, speed, size, color, shape_angle, modules):
    fields = {
        "lengthInSec": 1.0, "randomSeed": seed, "looping": True, "playOnAwake": True,
        "InitialModule": {"startLifetime": scalar(lifetime), "startSpeed": scalar(speed),
                          "startSize": scalar(size), "startColor": {"maxColor": rgba(*color), "minMaxState": 0},
                          "startRotation": scalar(0.0), "maxNumParticles": 200},
        "ShapeModule": {"enabled": True, "type": 4, "radius": 0.1, "angle": shape_angle},
        "EmissionModule": {"enabled": True, "rate": scalar(rate)},
    }
    fields.update(modules)
    return fields


def renderer(material, sorting_order):
    return {"class": "ParticleSystemRenderer",
            "fields": {"m_Materials": [{"ref": material}], "m_SortingOrder": sorting_order, "m_RenderMode": 0,
                       "m_MaxParticleSize": 0.5}}


def material(ident, name, shader, texture, tint):
    return {"class": "Material", "id": ident,
            "fields": {"m_Name": name, "m_Shader": {"ref": shader},
                       "m_SavedProperties": {
                           "m_TexEnvs": [{"first": {"name": "_MainTex"},
                                          "second": {"m_Texture": {"ref": texture}, "m_Scale": {"x": 1, "y": 1},
                                                     "m_Offset": {"x": 0, "y": 0}}}],
                           "m_Colors": [{"first": {"name": "_TintColor"},
                                         "second": {"r": tint, "g": tint, "b": tint, "a": tint}}]}}}


def assets():
    dots = system(20261218, 30.0, 1.0, 2.0, 0.5, (255, 220, 120, 255), 25.0, {
        "ColorModule": {"enabled": True, "gradient": fade_out()},
        "SizeModule": {"enabled": True, "curve": line_curve(1.0, 0.3)},
    })
    rings = system(20261219, 4.0, 1.0, 0.5, 1.2, (120, 200, 255, 255), 10.0, {
        "UVModule": {"enabled": True, "tilesX": SHEET_TILES, "tilesY": SHEET_TILES, "animationType": 0,
                     "frameOverTime": line_curve(0.0, 1.0), "cycles": 1},
    })
    # The game object first: loading the file by path answers its first object.
    objects = [
        {"class": "GameObject", "name": "Sparkle",
         "components": [{"class": "ParticleSystem", "fields": dots}, renderer("sparkleDots", 0)],
         "children": [
             {"class": "GameObject", "name": "Rings",
              "components": [{"class": "ParticleSystem", "fields": rings}, renderer("sparkleRings", 1)]}]},
        {"class": "Texture2D", "id": "particleDot", "image": "../../Images/ParticleDot.png",
         "fields": {"m_Name": "ParticleDot"}},
        {"class": "Texture2D", "id": "particleSheet", "image": "../../Images/ParticleSheet.png",
         "fields": {"m_Name": "ParticleSheet"}},
        material("sparkleDots", "SparkleDots", "Particles/Alpha Blended", "particleDot", 0.5),
        material("sparkleRings", "SparkleRings", "Particles/Additive", "particleSheet", 0.5),
    ]
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "ParticleDot.png"), "wb") as f:
        f.write(draw_dot().png())
    with open(os.path.join(content, "Images", "ParticleSheet.png"), "wb") as f:
        f.write(draw_sheet().png())
    os.makedirs(os.path.join(content, "Resources", "Effects"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Effects", "Sparkle.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
