#!/usr/bin/env python3
"""Writes sortilux.ico, the Windows icon of the program, from the rendered PNG icons
(../icons/sortilux-SIZE.png): one PNG entry per size, as Windows Vista and later read."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
sizes = [16, 24, 32, 48, 64, 128, 256]
images = [(here.parent / "icons" / f"sortilux-{s}.png").read_bytes() for s in sizes]
offset = 6 + 16 * len(sizes)
entries = b""
for size, data in zip(sizes, images):
    entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
(here / "sortilux.ico").write_bytes(struct.pack("<HHH", 0, 1, len(sizes)) + entries + b"".join(images))
