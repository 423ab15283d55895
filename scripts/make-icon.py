#!/usr/bin/env python3
"""Draws the game's icon (app/install/comfort-station.png): a white toilet bowl on a blue tile.
Run it again to remake the picture; it needs nothing beyond Python's standard library."""
import math
import struct
import sys
import zlib

SIZE = 128


def coverage(inside, x, y, samples=4):
    """How much of pixel (x, y) the shape covers, from a few samples per axis."""
    hits = 0
    for i in range(samples):
        for j in range(samples):
            if inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def rounded_square(px, py, margin=6, radius=24):
    lo, hi = margin + radius, SIZE - margin - radius
    dx = max(lo - px, 0, px - hi)
    dy = max(lo - py, 0, py - hi)
    return dx * dx + dy * dy <= radius * radius and margin <= px <= SIZE - margin and margin <= py <= SIZE - margin


def bowl(px, py):
    # A tank on top, and the bowl below it seen from the side.
    tank = 40 <= px <= 88 and 24 <= py <= 52
    seat = ((px - 64) / 34) ** 2 + ((py - 70) / 14) ** 2 <= 1
    base = 50 <= px <= 78 and 70 <= py <= 102 and abs(px - 64) <= 14 + (py - 70) * -0.1
    return tank or seat or base


def pixel(x, y):
    tile = coverage(rounded_square, x, y)
    white = coverage(bowl, x, y)
    blue = (46, 110, 200)
    r = blue[0] * (1 - white) + 250 * white
    g = blue[1] * (1 - white) + 250 * white
    b = blue[2] * (1 - white) + 252 * white
    return (round(r), round(g), round(b), round(255 * tile))


def png(path):
    rows = b"".join(b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    png(sys.argv[1] if len(sys.argv) > 1 else "app/install/comfort-station.png")
