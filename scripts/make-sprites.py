#!/usr/bin/env python3
"""Draws the game's UI sprites (coin, timer ring, dirt, paper, booster, lock) as small RGBA PNG
files under content/sprites/. Only the standard library is used: shapes are tested per pixel,
four by four samples a pixel for smooth edges, and the PNG is written with zlib.

    scripts/make-sprites.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 64
SAMPLES = 4


def write_png(path, pixels, size):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def render(shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 for a point of the unit square (y down), or None."""
    pixels = []
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    c = shade(x, y)
                    if c:
                        acc[0] += c[0] * c[3]
                        acc[1] += c[1] * c[3]
                        acc[2] += c[2] * c[3]
                        acc[3] += c[3]
            n = SAMPLES * SAMPLES
            a = acc[3] / n
            rgb = [acc[i] / acc[3] if acc[3] > 0 else 0.0 for i in range(3)]
            pixels += [round(v * 255) for v in rgb] + [round(a * 255)]
    return pixels


def dist(x, y, cx, cy):
    return math.hypot(x - cx, y - cy)


def coin(x, y):
    d = dist(x, y, 0.5, 0.5)
    if d > 0.46:
        return None
    if d > 0.40 or 0.28 < d < 0.31:
        return (0.78, 0.52, 0.08, 1)
    return (0.98, 0.80, 0.20, 1)


def timer_ring(x, y):
    d = dist(x, y, 0.5, 0.5)
    return (1, 1, 1, 1) if 0.34 <= d <= 0.46 else None


def dirt(x, y):
    blobs = [(0.5, 0.58, 0.30), (0.30, 0.45, 0.16), (0.70, 0.42, 0.15), (0.55, 0.30, 0.12), (0.22, 0.70, 0.08)]
    if any(dist(x, y, cx, cy) <= r for cx, cy, r in blobs):
        return (0.42, 0.27, 0.12, 1)
    return None


def paper(x, y):
    if dist(x, y, 0.5, 0.5) <= 0.12:
        return (0.55, 0.45, 0.35, 1)
    if dist(x, y, 0.5, 0.5) <= 0.36:
        return (0.97, 0.97, 0.95, 1)
    if 0.5 <= x <= 0.86 and 0.14 <= y <= 0.86 and dist(x, y, 0.5, 0.5) > 0.36 and y >= 0.5:
        return (0.90, 0.90, 0.88, 1)
    return None


def booster(x, y):
    bolt = [(0.56, 0.10), (0.26, 0.56), (0.48, 0.56), (0.40, 0.90), (0.74, 0.42), (0.52, 0.42), (0.62, 0.10)]
    if inside(x, y, bolt):
        return (1.0, 0.92, 0.25, 1)
    if dist(x, y, 0.5, 0.5) <= 0.46:
        return (0.95, 0.45, 0.10, 1)
    return None


def lock(x, y):
    if 0.22 <= x <= 0.78 and 0.44 <= y <= 0.88:
        if dist(x, y, 0.5, 0.62) <= 0.06 or (0.47 <= x <= 0.53 and 0.62 <= y <= 0.76):
            return (0.25, 0.25, 0.28, 1)
        return (0.62, 0.62, 0.66, 1)
    d = dist(x, y, 0.5, 0.44)
    if y <= 0.46 and 0.17 <= d <= 0.25:
        return (0.50, 0.50, 0.54, 1)
    return None


def inside(x, y, polygon):
    hit = False
    j = len(polygon) - 1
    for i, (xi, yi) in enumerate(polygon):
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


SPRITES = {"coin": coin, "timer-ring": timer_ring, "dirt": dirt, "paper": paper, "booster": booster, "lock": lock}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sprites")
    os.makedirs(out, exist_ok=True)
    for name, shade in SPRITES.items():
        write_png(os.path.join(out, name + ".png"), render(shade), SIZE)


if __name__ == "__main__":
    main()
