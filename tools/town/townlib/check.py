"""The generator's own quick checks of the boxes it placed (the C++ checker test is the
authority; this catches slips while editing the description)."""
import math

from .prefab import Kind

ABOVE_MAX = 1.0    # a target may lie up to this far above the floor under it
BELOW_TOL = 0.02   # ...and this little below it (rounding of the tables)
HEADROOM = 1.8     # nothing of the solid world in this height above the floor


def _rotation_matrix(euler):
    """The engine's Euler order: yaw * pitch * roll (Y * X * Z), degrees."""
    x, y, z = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def _to_local(box, p):
    d = [p[i] - box.center[i] for i in range(3)]
    if box.axis_aligned:
        return d
    r = _rotation_matrix(box.rotation)
    return [sum(r[k][i] * d[k] for k in range(3)) for i in range(3)]  # R^T d


def inside(box, p, margin=0.0):
    q = _to_local(box, p)
    return all(abs(q[i]) < box.size[i] / 2 - margin for i in range(3))


def floor_under(walkables, p):
    """Highest walkable top (axis-aligned boxes) at p's x/z that is not above p + tolerance."""
    best = None
    for b in walkables:
        if not b.axis_aligned:
            continue
        if b.lo(0) <= p[0] <= b.hi(0) and b.lo(2) <= p[2] <= b.hi(2):
            top = b.hi(1)
            if top <= p[1] + BELOW_TOL and (best is None or top > best):
                best = top
    return best


def _near(boxes, x, z):
    """Boxes whose plan could hold (x, z): a rotated box counts by its bounding circle."""
    out = []
    for b in boxes:
        reach = (b.size[0] / 2, b.size[2] / 2) if b.axis_aligned else (math.hypot(*b.size) / 2,) * 2
        if abs(x - b.center[0]) <= reach[0] and abs(z - b.center[2]) <= reach[1]:
            out.append(b)
    return out


def check_targets(registry, targets):
    """Problems found, one line each."""
    problems = []
    for label, (x, y, z, _) in targets:
        near = _near(registry.boxes, x, z)
        walkables = [b for b in near if b.kind in (Kind.WALKABLE, Kind.RAMP)]
        blockers = [b for b in near if b.kind in (Kind.SOLID, Kind.BLOCKER)]
        solid = [b for b in near if b.kind != Kind.DECOR]
        p = (x, y, z)
        top = floor_under(walkables, p)
        if top is None or y - top > ABOVE_MAX:
            problems.append(f"{label} {p}: no walkable floor within {ABOVE_MAX} below")
            continue
        for b in blockers:
            if inside(b, p):
                problems.append(f"{label} {p}: inside obstacle {b.path}")
        for b in solid:
            for h in (0.3, 1.0, HEADROOM - 0.05):
                if inside(b, (x, top + h, z)):
                    problems.append(f"{label} {p}: {b.path} within {HEADROOM} above the floor")
                    break
    return problems
