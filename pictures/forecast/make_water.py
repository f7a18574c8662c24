#!/usr/bin/env python3
"""Draws water.png, the forecast window's background: a light-blue water surface
with the bright rippling light lines that sunlight throws through waves.

The picture is 1600 x 1067 pixels and is drawn unscaled from the window's top left
corner, so the interesting part is the top left. It is written as an 8-bit palette
PNG (a ramp from deep to pale blue indexed by light intensity), which keeps it small.
Needs only the Python standard library:  python3 make_water.py [out.png [width height]]
"""
import math
import struct
import sys
import zlib

TAU = 2 * math.pi


def caustic(x, y, t):
    """Light intensity 0..1 of the rippling pattern at (x, y), in units of one tile."""
    px = x * TAU - 250.0
    py = y * TAU - 250.0
    ix, iy = px, py
    c = 1.0
    inten = 0.005
    for n in range(5):
        tt = t * (1.0 - 3.5 / (n + 1))
        ix, iy = (px + math.cos(tt - ix) + math.sin(tt + iy),
                  py + math.sin(tt - iy) + math.cos(tt + ix))
        sx = math.sin(ix + tt) / inten
        sy = math.cos(iy + tt) / inten
        ax = px / sx if sx else 1e9
        ay = py / sy if sy else 1e9
        c += 1.0 / max(math.hypot(ax, ay), 1e-9)
    c /= 5.0
    c = 1.17 - c ** 1.4
    c = abs(c) ** 7
    return min(max(c, 0.0), 1.0)


def palette():
    """256 colours from the body of the water to the brightest light line."""
    deep = (92, 160, 206)
    mid = (138, 198, 230)
    light = (238, 250, 255)
    out = []
    for i in range(256):
        v = i / 255.0
        if v < 0.45:
            k = v / 0.45
            a, b = deep, mid
        else:
            k = (v - 0.45) / 0.55
            a, b = mid, light
        out.append(tuple(int(round(a[j] + (b[j] - a[j]) * k)) for j in range(3)))
    return out


def render(width, height):
    rows = []
    scale = 430.0  # pixels per tile of the pattern
    for y in range(height):
        row = bytearray(width)
        # Light falls from the top left: the water is a little paler there.
        for x in range(width):
            u = x / scale
            v = y / scale
            # Two layers of ripples, slightly apart, give the mesh of light lines.
            a = caustic(u, v, 3.0)
            b = caustic(u * 1.7 + 0.31, v * 1.7 + 0.17, 7.0)
            shade = 0.42 - 0.12 * (x / width + y / height) / 2
            value = shade + 0.55 * a + 0.25 * b
            row[x] = max(0, min(255, int(value * 255)))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows, colours):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + r for r in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in colours))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "water.png"
    width = int(sys.argv[2]) if len(sys.argv) > 2 else 1600
    height = int(sys.argv[3]) if len(sys.argv) > 3 else 1067
    write_png(out, width, height, render(width, height), palette())


if __name__ == "__main__":
    main()
