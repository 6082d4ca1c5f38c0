#!/usr/bin/env python3
"""Paints the page's home-screen icons: python3 web/paint_icons.py OUT_FOLDER.

Our own picture, drawn from shapes with soft edges: a jointed figure of round limbs, tumbling, on
the game's night-blue ground. Writes icon-192.png, icon-512.png and icon-maskable-512.png (the
figure kept inside the middle 80%, which a launcher's mask never cuts).
"""
import math
import os
import struct
import sys
import zlib

BACK_TOP = (24, 34, 58)
BACK_BOTTOM = (10, 14, 28)
BODY = (242, 156, 56)
JOINT = (255, 214, 140)


def capsule(px, py, ax, ay, bx, by, r):
    """Signed distance from a point to a capsule (a segment with a radius)."""
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1.0)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) - r


# The figure in a unit square, leaning as if thrown: (from, to, radius).
def figure():
    hip = (0.52, 0.60)
    neck = (0.44, 0.36)
    head = (0.40, 0.24)
    limbs = [
        (neck, hip, 0.075),                      # body
        (neck, (0.62, 0.30), 0.04), ((0.62, 0.30), (0.76, 0.18), 0.035),  # arm up
        (neck, (0.28, 0.44), 0.04), ((0.28, 0.44), (0.22, 0.58), 0.035),  # arm down
        (hip, (0.70, 0.72), 0.05), ((0.70, 0.72), (0.80, 0.86), 0.045),   # leg
        (hip, (0.42, 0.78), 0.05), ((0.42, 0.78), (0.30, 0.86), 0.045),   # leg
    ]
    joints = [neck, hip, (0.62, 0.30), (0.28, 0.44), (0.70, 0.72), (0.42, 0.78)]
    return head, limbs, joints


def paint(size, inset):
    head, limbs, joints = figure()
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            u = ((x + 0.5) / size - 0.5) / inset + 0.5
            v = ((y + 0.5) / size - 0.5) / inset + 0.5
            k = (y + 0.5) / size
            col = [BACK_TOP[i] * (1 - k) + BACK_BOTTOM[i] * k for i in range(3)]
            aa = 1.2 / (size * inset)
            d = min(capsule(u, v, *a, *b, r) for a, b, r in limbs)
            d = min(d, math.hypot(u - head[0], v - head[1]) - 0.085)
            cover = max(0.0, min(1.0, 0.5 - d / aa))
            col = [col[i] * (1 - cover) + BODY[i] * cover for i in range(3)]
            dj = min(math.hypot(u - jx, v - jy) - 0.022 for jx, jy in joints)
            cj = max(0.0, min(1.0, 0.5 - dj / aa))
            col = [col[i] * (1 - cj) + JOINT[i] * cj for i in range(3)]
            row += bytes(int(round(c)) for c in col) + b"\xff"
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for name, size, inset in (("icon-192.png", 192, 1.0), ("icon-512.png", 512, 1.0), ("icon-maskable-512.png", 512, 0.78)):
        write_png(os.path.join(out, name), size, paint(size, inset))
    return 0


if __name__ == "__main__":
    sys.exit(main())
