#!/usr/bin/env python3
"""Draws content/sprites/ripple.png, the ring a press leaves: 128 x 128 white pixels whose alpha
makes a soft ring. Running it again gives the same file:  python3 scripts/make-ripple.py [file]"""
import math
import os
import struct
import sys
import zlib

SIZE = 128


def alpha(x, y):
    centre = (SIZE - 1) / 2.0
    r = math.hypot(x - centre, y - centre) / centre  # 0 in the middle, 1 at the edge
    # A ring around 0.8 of the radius, fading over 0.12 either side.
    return max(0.0, 1.0 - abs(r - 0.8) / 0.12)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "ripple.png")
    target = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    rows = [bytes(v for x in range(SIZE) for v in (255, 255, 255, int(round(255 * alpha(x, y))))) for y in range(SIZE)]
    with open(target, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
