"""Furniture and small props. Seat-bound pieces keep the seat point itself free: the desk or
table stands in front of it (in the heading's direction), the chair just behind it, so a person
walking to the seat can stand exactly there."""
import itertools

from . import palette as P
from . import props
from .pieces import forward
from .prefab import Kind

DESK_GAP = 0.35      # seat point to the desk's near edge
CHAIR_GAP = 0.04     # seat point to the chair's front edge


def _footprint(f, along, across):
    """World (x, z) size of a piece `along` deep in the facing direction and `across` wide."""
    return (along, across) if abs(f[0]) > abs(f[1]) else (across, along)


def desk(g, name, seat, floor_top, width=0.65, depth=0.45, height=0.72, color=P.DESK):
    x, _, z, h = seat
    f = forward(h)
    d = DESK_GAP + depth / 2
    sx, sz = _footprint(f, depth, width)
    g.box(name, (x + f[0] * d, floor_top + height / 2, z + f[1] * d), (sx, height, sz), color,
          Kind.SOLID)


def chair(g, name, seat, floor_top, width=0.42, depth=0.42, color=P.CHAIR):
    """Seat block and back rest behind the seat point; solid but not an obstacle to navigation,
    so the seat stays on the navigation mesh."""
    x, _, z, h = seat
    f = forward(h)
    d = CHAIR_GAP + depth / 2
    sx, sz = _footprint(f, depth, width)
    g.box(name, (x - f[0] * d, floor_top + 0.225, z - f[1] * d), (sx, 0.45, sz), color, Kind.PROP)
    d2 = CHAIR_GAP + depth - 0.03
    bx, bz = _footprint(f, 0.06, width)
    g.box(name + "Back", (x - f[0] * d2, floor_top + 0.7, z - f[1] * d2), (bx, 0.5, bz), color,
          Kind.PROP)


def desk_and_chair(g, name, seat, floor_top):
    desk(g, name + "Desk", seat, floor_top)
    chair(g, name + "Chair", seat, floor_top)


def table(g, name, x0, z0, x1, z1, floor_top, height=0.72, color=P.DESK):
    g.box_span(name, x0, floor_top, z0, x1, floor_top + height, z1, color, Kind.SOLID)


def monitor(g, name, x, z, top, facing, color=P.TV):
    """A computer screen standing on a desk at height `top`, its face towards `facing`."""
    f = forward(facing)
    sx, sz = _footprint(f, 0.06, 0.5)
    g.box(name, (x, top + 0.22, z), (sx, 0.36, sz), color, Kind.PROP)


_programmes = itertools.cycle(props.TV_PROGRAMMES)


def tv_set(g, name, x, y, z, facing, width=1.1, programme=None):
    """A TV on a wall bracket (bottom at y), screen turned towards `facing`, showing its
    programme (the next of the four in turn unless given) until it is switched off."""
    f = forward(facing)
    sx, sz = _footprint(f, 0.12, width)
    body = g.box(name, (x, y + 0.33, z), (sx, 0.66, sz), P.TV, Kind.PROP)
    ix, iz = _footprint(f, 0.02, width - 0.1)
    screen = g.box(name + "Screen", (x + f[0] * 0.065, y + 0.35, z + f[1] * 0.065), (ix, 0.56, iz),
                   P.SCREEN, Kind.DECOR)
    props.tv(body, screen, programme or next(_programmes))


def sink_with_tap(g, name, x, z, floor_top, facing, width=0.55):
    """A wash basin against a wall (its user faces `facing`), with a tap at the back."""
    f = forward(facing)
    sx, sz = _footprint(f, 0.45, width)
    g.box(name, (x, floor_top + 0.42, z), (sx, 0.84, sz), P.SINK, Kind.SOLID)
    tap = g.box(name + "Tap", (x + f[0] * 0.16, floor_top + 0.93, z + f[1] * 0.16), (0.07, 0.18, 0.07),
                P.TAP, Kind.PROP)
    water = g.box(name + "Water", (x + f[0] * 0.09, floor_top + 0.8, z + f[1] * 0.09), (0.03, 0.2, 0.03),
                  P.WATER, Kind.DECOR)
    props.tap(tap, water)


def shelf(g, name, x0, z0, x1, z1, floor_top, height=1.8, color=P.SHELF, books=True):
    g.box_span(name, x0, floor_top, z0, x1, floor_top + height, z1, color, Kind.SOLID)
    if books:
        # Rows of spines on both long faces, drawn only.
        thin_x = (x1 - x0) < (z1 - z0)
        for i, y in enumerate((0.5, 1.1, 1.6)):
            if y + 0.3 > height:
                break
            if thin_x:
                g.box_span(f"{name}Books{i}", x0 - 0.02, floor_top + y - 0.25, z0 + 0.1,
                           x1 + 0.02, floor_top + y, z1 - 0.1, P.BOOKS, Kind.DECOR)
            else:
                g.box_span(f"{name}Books{i}", x0 + 0.1, floor_top + y - 0.25, z0 - 0.02,
                           x1 - 0.1, floor_top + y, z1 + 0.02, P.BOOKS, Kind.DECOR)


def blackboard(g, name, along, fixed, a, b, floor_top, side, wall_thickness=0.2):
    """A board on a wall face (side +1/-1 along the wall's normal)."""
    at = fixed + side * (wall_thickness / 2 + 0.03)
    if along == "x":
        g.box_span(name, a, floor_top + 0.9, at - 0.03, b, floor_top + 2.1, at + 0.03,
                   P.BLACKBOARD, Kind.DECOR)
    else:
        g.box_span(name, at - 0.03, floor_top + 0.9, a, at + 0.03, floor_top + 2.1, b,
                   P.BLACKBOARD, Kind.DECOR)


def podium(g, name, x, z, floor_top):
    g.box(name, (x, floor_top + 0.5, z), (0.6, 1.0, 1.0), P.SHELF, Kind.SOLID)


def vending_machine(g, name, x, z, floor_top, facing, color=P.VENDING):
    f = forward(facing)
    sx, sz = _footprint(f, 0.75, 1.0)
    g.box(name, (x, floor_top + 0.9, z), (sx, 1.8, sz), color, Kind.SOLID)
    px, pz = _footprint(f, 0.02, 0.7)
    g.box(name + "Panel", (x + f[0] * 0.385, floor_top + 1.15, z + f[1] * 0.385), (px, 0.9, pz),
          P.WHITE, Kind.DECOR)


def sofa(g, name, x0, z0, x1, z1, floor_top):
    g.box_span(name, x0, floor_top, z0, x1, floor_top + 0.75, z1, P.SOFA, Kind.SOLID)


def tree(g, name, x, z, ground, height=5.0, crown=3.0, color=P.LEAVES):
    g.box(name + "Trunk", (x, ground + height * 0.3, z), (0.35, height * 0.6, 0.35), P.TRUNK,
          Kind.SOLID)
    g.box(name + "Crown", (x, ground + height * 0.6 + crown * 0.35, z), (crown, crown * 0.8, crown),
          color, Kind.DECOR, shadows=True, mesh="Sphere")


def bench(g, name, x, z, ground, along="x", length=1.8):
    sx, sz = (length, 0.45) if along == "x" else (0.45, length)
    g.box(name, (x, ground + 0.225, z), (sx, 0.45, sz), P.BENCH, Kind.SOLID)


def car(g, name, x, z, ground, along, color):
    sx, sz = (4.2, 1.8) if along == "x" else (1.8, 4.2)
    g.box(name, (x, ground + 0.45, z), (sx, 0.7, sz), color, Kind.SOLID)
    cx, cz = (2.2, 1.6) if along == "x" else (1.6, 2.2)
    g.box(name + "Cabin", (x, ground + 1.1, z), (cx, 0.6, cz), P.WINDOW, Kind.PROP)


def lamp_post(g, name, x, z, ground, height=4.5):
    g.box(name, (x, ground + height / 2, z), (0.15, height, 0.15), P.METAL, Kind.SOLID)
    g.box(name + "Light", (x, ground + height + 0.1, z), (0.5, 0.2, 0.5), P.WHITE, Kind.DECOR)
