#!/usr/bin/env python3
"""Writes the scoreboard's ten digit pictures, assets/images/digit0.png ... digit9.png: amber
seven-segment digits on a dark face, 48 x 80 pixels.

    python3 tools/images/gen_digits.py          # write the pictures
    python3 tools/images/gen_digits.py --check  # exit 1 if a committed picture differs

Python 3 standard library only (zlib for the PNG data); the same bytes on every run.
"""
import pathlib
import struct
import sys
import zlib

W, H = 48, 80
FACE = (24, 22, 20, 255)
OFF = (52, 40, 30, 255)
ON = (255, 176, 40, 255)
T = 8  # segment thickness

# Segments a..g: (x0, y0, x1, y1) rectangles.
SEGMENTS = {
    "a": (10, 6, 38, 6 + T), "b": (38 - T + 4, 8, 42, 40), "c": (38 - T + 4, 40, 42, 72),
    "d": (10, 74 - T, 38, 74), "e": (6, 40, 6 + T - 2, 72), "f": (6, 8, 6 + T - 2, 40),
    "g": (10, 36, 38, 36 + T),
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def picture(digit):
    rows = []
    lit = DIGITS[digit]
    for y in range(H):
        row = bytearray([0])  # filter: none
        for x in range(W):
            colour = FACE
            for name, (x0, y0, x1, y1) in SEGMENTS.items():
                if x0 <= x < x1 and y0 <= y < y1:
                    colour = ON if name in lit else OFF
            row += bytes(colour)
        rows.append(bytes(row))
    return png(b"".join(rows))


def png(raw, width=W, height=H):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main(argv):
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "images"
    stale = []
    for d in range(10):
        path = out / f"digit{d}.png"
        data = picture(d)
        if path.exists() and path.read_bytes() == data:
            continue
        stale.append(path.name)
        if "--check" not in argv:
            out.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if "--check" in argv and stale:
        print("out of date (run tools/images/gen_digits.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
