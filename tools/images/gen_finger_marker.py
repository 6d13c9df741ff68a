#!/usr/bin/env python3
"""Writes the orbit camera's finger marker, assets/images/finger.png: a white ring with a soft
translucent fill, 64 x 64 pixels, transparent around it.

    python3 tools/images/gen_finger_marker.py          # write the picture
    python3 tools/images/gen_finger_marker.py --check  # exit 1 if the committed picture differs

Python 3 standard library only; the same bytes on every run.
"""
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from gen_digits import png  # noqa: E402

SIZE = 64
RING_OUTER, RING_INNER = 30.0, 25.0


def coverage(d, inner, outer):
    """How much of the pixel at distance d lies between the radii (one pixel of edge blur)."""
    return max(0.0, min(1.0, outer - d + 0.5)) * max(0.0, min(1.0, d - inner + 0.5))


def picture():
    rows = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            d = math.hypot(x - c, y - c)
            ring = coverage(d, RING_INNER, RING_OUTER)
            fill = coverage(d, -1.0, RING_INNER) * 0.3
            alpha = round(255 * max(ring, fill))
            row += bytes((255, 255, 255, alpha))
        rows.append(bytes(row))
    return png(b"".join(rows), SIZE, SIZE)


def main(argv):
    path = pathlib.Path(__file__).resolve().parents[2] / "assets" / "images" / "finger.png"
    data = picture()
    if path.exists() and path.read_bytes() == data:
        return 0
    if "--check" in argv:
        print("out of date (run tools/images/gen_finger_marker.py): finger.png", file=sys.stderr)
        return 1
    path.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
