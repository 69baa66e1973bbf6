#!/usr/bin/env python3
"""Draws the built-in warning sign, Content/BuiltinResources/WarningSign.png:
a yellow triangle with a dark rim and an exclamation mark, 32 x 32, on a
transparent ground. Deterministic: run it again after changing the drawing
and commit the file.
"""
import os
import sys

from make_classroom_art import Canvas

SIZE = 32
YELLOW = (250, 204, 40, 255)
RIM = (70, 50, 10, 255)


def inside_triangle(x, y, inset):
    # Apex at the top (high y, texture space), base along the bottom.
    top, bottom = SIZE - 2 - inset, 2 + inset
    if y < bottom or y > top:
        return False
    half = (top - y) / (top - bottom) * (SIZE / 2 - 2 - inset)
    return abs(x + 0.5 - SIZE / 2) <= half


def draw():
    canvas = Canvas(SIZE, SIZE)
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_triangle(x, y, 2):
                canvas.rect(x, y, 1, 1, YELLOW)
            elif inside_triangle(x, y, 0):
                canvas.rect(x, y, 1, 1, RIM)
    canvas.rect(15, 12, 2, 11, RIM)  # the mark's bar
    canvas.rect(15, 7, 2, 2, RIM)    # and its dot
    return canvas


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "BuiltinResources", "WarningSign.png"), "wb") as f:
        f.write(draw().png())


if __name__ == "__main__":
    main()
