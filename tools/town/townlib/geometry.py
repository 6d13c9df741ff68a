"""Plan rectangles and their subtraction: floors with holes, walls with openings.

A Rect is an axis-aligned rectangle in some 2-D plane: (x, z) for plans, (along, y) for walls.
"""
from dataclasses import dataclass


@dataclass(frozen=True)
class Rect:
    x0: float
    z0: float
    x1: float
    z1: float

    def __post_init__(self):
        if not (self.x0 < self.x1 and self.z0 < self.z1):
            raise ValueError(f"empty or inverted rectangle {self}")

    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def depth(self):
        return self.z1 - self.z0

    @property
    def cx(self):
        return (self.x0 + self.x1) / 2

    @property
    def cz(self):
        return (self.z0 + self.z1) / 2

    def contains(self, x, z, margin=0.0):
        return (self.x0 + margin <= x <= self.x1 - margin
                and self.z0 + margin <= z <= self.z1 - margin)

    def overlaps(self, other):
        return (self.x0 < other.x1 and other.x0 < self.x1
                and self.z0 < other.z1 and other.z0 < self.z1)

    def grown(self, d):
        return Rect(self.x0 - d, self.z0 - d, self.x1 + d, self.z1 + d)


EPS = 1e-6


def _subtract_intervals(lo, hi, cuts):
    """[lo, hi] minus the union of the (a, b) cuts, as sorted intervals."""
    out = []
    cur = lo
    for a, b in sorted(cuts):
        if b <= cur + EPS:
            continue
        if a > cur + EPS:
            out.append((cur, min(a, hi)))
        cur = max(cur, b)
        if cur >= hi - EPS:
            break
    if cur < hi - EPS:
        out.append((cur, hi))
    return [(a, b) for a, b in out if b - a > EPS]


def subtract(rect, holes):
    """The rectangle minus the holes, as few non-overlapping rectangles (deterministic order).

    The plane is cut into columns at every hole edge; within a column each hole covers the whole
    column width or none of it, so the column is a set of intervals along z. Neighbouring columns
    with the same intervals are merged back.
    """
    holes = [h for h in holes if h.overlaps(rect)]
    xs = {rect.x0, rect.x1}
    for h in holes:
        for x in (h.x0, h.x1):
            if rect.x0 < x < rect.x1:
                xs.add(x)
    xs = sorted(xs)
    columns = []  # (x0, x1, intervals)
    for xa, xb in zip(xs, xs[1:]):
        mid = (xa + xb) / 2
        cuts = [(h.z0, h.z1) for h in holes if h.x0 < mid < h.x1]
        intervals = _subtract_intervals(rect.z0, rect.z1, cuts)
        if columns and columns[-1][2] == intervals:
            columns[-1] = (columns[-1][0], xb, intervals)
        else:
            columns.append((xa, xb, intervals))
    return [Rect(xa, a, xb, b) for xa, xb, intervals in columns for a, b in intervals]


@dataclass(frozen=True)
class Opening:
    """A gap in a wall: centre and width along the wall, bottom and top heights."""
    at: float
    width: float
    bottom: float
    top: float

    def rect(self):
        return Rect(self.at - self.width / 2, self.bottom, self.at + self.width / 2, self.top)


def wall_pieces(start, end, bottom, top, openings):
    """Solid pieces of a wall running from `start` to `end` (along its axis) between the two
    heights, around the openings: rectangles in (along, y)."""
    lo, hi = min(start, end), max(start, end)
    for o in openings:
        if o.at - o.width / 2 < lo - EPS or o.at + o.width / 2 > hi + EPS:
            raise ValueError(f"opening at {o.at} (width {o.width}) lies outside the wall {lo}..{hi}")
    return subtract(Rect(lo, bottom, hi, top), [o.rect() for o in openings])
