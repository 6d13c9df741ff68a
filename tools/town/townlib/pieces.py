"""Structural pieces: walls with openings, window panes, floors, stairs, simple building shells."""
import math

from . import palette as P
from . import props
from .geometry import Opening, Rect, subtract, wall_pieces
from .prefab import Kind

# A flight of stairs is drawn as solid steps (obstacles to navigation) with an invisible walkable
# ramp laid over their nosings: the navigation mesh and the character both follow the ramp.
# The voxelised navigation mesh only accepts slopes whose rise per cell keeps neighbouring cells
# within the climb (0.35), which a staircase's sharp edges break but a plane below about 30
# degrees keeps; the rise of a step stays under the character's step offset (0.3) anyway.
STEP_RISE_MAX = 0.18
STEP_RUN = 0.33
DOOR_HEIGHT = 2.2
SWING = props.SWING_DEGREES


def forward(heading):
    """Unit vector (x, z) a heading faces: 0 is +z, 90 is +x."""
    r = math.radians(heading)
    return (round(math.sin(r), 9), round(math.cos(r), 9))


def door(at, width=1.6, bottom=0.0, height=DOOR_HEIGHT):
    return Opening(at, width, bottom, bottom + height)


def wall(g, name, along, fixed, a, b, y0, y1, color, thickness=0.2, doors=(), kind=Kind.SOLID):
    """A straight wall on the line `along`-axis ('x' or 'z') = a..b at the other axis = fixed,
    from height y0 to y1, with door openings (Openings whose heights are relative to y0)."""
    openings = [Opening(d.at, d.width, y0 + d.bottom, min(y1, y0 + d.top)) for d in doors]
    pieces = wall_pieces(a, b, y0, y1, openings)
    for i, r in enumerate(pieces):
        if along == "x":
            g.box_span(f"{name}_{i}", r.x0, r.z0, fixed - thickness / 2,
                       r.x1, r.z1, fixed + thickness / 2, color, kind)
        else:
            g.box_span(f"{name}_{i}", fixed - thickness / 2, r.z0, r.x0,
                       fixed + thickness / 2, r.z1, r.x1, color, kind)
    return pieces


def windows(g, name, along, fixed, a, b, y0, y1, side, thickness, avoid=(), width=1.8,
            spacing=2.6, color=P.WINDOW, frame=True, operable=False):
    """Window panes drawn on one face of a wall (side +1 or -1 along the wall's normal), spread
    evenly over a..b, skipping the stretches in `avoid` ((lo, hi) along the wall)."""
    n = int((b - a - 0.6) // spacing)
    if n <= 0:
        return
    start = a + (b - a - (n - 1) * spacing) / 2
    offset = fixed + side * (thickness / 2 + 0.02)
    k = 0
    for i in range(n):
        c = start + i * spacing
        lo, hi = c - width / 2, c + width / 2
        if any(lo < hi2 + 0.3 and lo2 - 0.3 < hi for lo2, hi2 in avoid):
            continue
        if frame:
            fx0, fx1, fy0, fy1 = lo - 0.08, hi + 0.08, y0 - 0.08, y1 + 0.08
            _pane(g, f"{name}Frame_{k}", along, offset + side * -0.005, fx0, fx1, fy0, fy1,
                  0.03, P.FRAME)
        # The pane has a collider so that a window behaviour can catch the pointer on it; an
        # operable one (seen from inside) slides half its width along the wall.
        pane = _pane(g, f"{name}_{k}", along, offset + side * 0.025, lo, hi, y0, y1, 0.03, color,
                     Kind.PROP)
        if operable:
            shift = width * 0.45
            props.two_way(pane, "Window_Slide", slide=(shift, 0, 0) if along == "x" else (0, 0, shift))
        k += 1


def _pane(g, name, along, at, lo, hi, y0, y1, t, color, kind=Kind.DECOR):
    if along == "x":
        return g.box_span(name, lo, y0, at - t / 2, hi, y1, at + t / 2, color, kind)
    return g.box_span(name, at - t / 2, y0, lo, at + t / 2, y1, hi, color, kind)


def floor(g, name, rect, top, color, thickness=0.3, holes=()):
    """A walkable slab over the rectangle with its top at `top`, minus holes."""
    for i, r in enumerate(subtract(rect, list(holes))):
        g.box_span(name if i == 0 else f"{name}_{i}", r.x0, top - thickness, r.z0,
                   r.x1, top, r.z1, color, Kind.WALKABLE)


def flight_length(y0, y1):
    """Horizontal length of the steps of a flight from y0 to y1 (see stairs)."""
    n = max(1, math.ceil((y1 - y0) / STEP_RISE_MAX - 1e-9))
    return STEP_RUN * (n - 1)


def stairs(g, name, x, z, direction, width, y0, y1, color=P.STAIR, base=None):
    """A straight flight from height y0 up to y1, starting at (x, z) and rising along
    `direction` ('+x', '-x', '+z', '-z'); `width` is across, centred on the start line.

    The flight has n rises of at most STEP_RISE_MAX: n - 1 solid steps down to `base`, then the
    n-th rise onto the upper floor, which must start at the returned distance from (x, z). The
    ramp over the nosings begins one step's run before the first step, on the lower floor.
    """
    n = max(1, math.ceil((y1 - y0) / STEP_RISE_MAX - 1e-9))
    rise = (y1 - y0) / n
    base = y0 - 0.3 if base is None else base
    sign = 1 if direction[0] == "+" else -1
    axis = direction[1]
    for k in range(1, n):
        a, b = sorted((sign * STEP_RUN * (k - 1), sign * STEP_RUN * k))
        top = y0 + k * rise
        if axis == "x":
            g.box_span(f"{name}_{k}", x + a, base, z - width / 2, x + b, top, z + width / 2,
                       color, Kind.SOLID)
        else:
            g.box_span(f"{name}_{k}", x - width / 2, base, z + a, x + width / 2, top, z + b,
                       color, Kind.SOLID)
    length = STEP_RUN * (n - 1)
    _ramp(g, name + "Ramp", x, z, axis, sign, width, -STEP_RUN, length, y0, y1)
    return length


def _ramp(g, name, x, z, axis, sign, width, start, end, y0, y1, thickness=0.3):
    """A slab whose top runs from (start, y0) to (end, y1) along the flight's axis."""
    run = end - start
    slope = math.degrees(math.atan2(y1 - y0, run))
    span = math.hypot(run, y1 - y0)
    mid = (start + end) / 2
    # The centre lies half the thickness below the middle of the top line.
    down = thickness / 2
    c_along = mid + down * math.sin(math.radians(slope))
    c_y = (y0 + y1) / 2 - down * math.cos(math.radians(slope))
    if axis == "x":
        center = (x + sign * c_along, c_y, z)
        g.box(name, center, (span, thickness, width), P.STAIR, Kind.RAMP,
              rotation=(0, 0, slope if sign > 0 else -slope))
    else:
        center = (x, c_y, z + sign * c_along)
        g.box(name, center, (width, thickness, span), P.STAIR, Kind.RAMP,
              rotation=(-slope if sign > 0 else slope, 0, 0))


def stair_rail(g, name, x, z, direction, length, y0, y1, height=0.9, color=P.RAIL):
    """A balustrade panel following a flight's slope at the given side line."""
    sign = 1 if direction[0] == "+" else -1
    axis = direction[1]
    rise = y1 - y0
    slope = math.degrees(math.atan2(rise, length))
    span = math.hypot(length, rise)
    cy = (y0 + y1) / 2 + height / 2
    if axis == "x":
        cx = x + sign * length / 2
        rot = (0, 0, slope if sign > 0 else -slope)
        g.box(name, (cx, cy, z), (span, height, 0.05), color, Kind.SOLID, rotation=rot)
    else:
        cz = z + sign * length / 2
        rot = (-slope if sign > 0 else slope, 0, 0)
        g.box(name, (x, cy, cz), (0.05, height, span), color, Kind.SOLID, rotation=rot)


SIDES = ("N", "S", "E", "W")


def sliding_door(g, name, along, fixed, at, width, floor_top, side, color=P.DOOR,
                 wall_thickness=0.2, behaviour="SlideDoor"):
    """A door panel closing its opening on the wall face toward `side`, with its behaviour: a
    sliding door opens along the wall, a hinged one (FlipOpenClose, FlipOpenClose1) swings
    toward `side` about the edge at the opening's lower end. Its collider catches the pointer
    and stops the player while it is shut; navigation ignores it."""
    off = fixed + side * (wall_thickness / 2 + 0.04)
    lo, hi = at - width / 2, at + width / 2
    if along == "x":
        node = g.box_span(name, lo, floor_top + 0.02, off - 0.03, hi, floor_top + 2.15, off + 0.03,
                          color, Kind.PROP)
        slide, hinge, yaw = (width * 0.95, 0, 0), (-0.5, 0, 0), -side * SWING
    else:
        node = g.box_span(name, off - 0.03, floor_top + 0.02, lo, off + 0.03, floor_top + 2.15, hi,
                          color, Kind.PROP)
        slide, hinge, yaw = (0, 0, width * 0.95), (0, 0, -0.5), side * SWING
    if behaviour in ("FlipOpenClose", "FlipOpenClose1"):
        props.two_way(node, behaviour, swing=(hinge, yaw))
    else:
        props.two_way(node, behaviour, slide=slide)


def shell(g, rect, floor_top, height, wall_color, floor_color, roof_color, doors=(),
          thickness=0.25, window_band=(1.0, 2.4), roof=True, floor_piece=True,
          window_color=P.WINDOW, inner_color=None, door_behaviour="SlideDoor"):
    """A one-storey building: floor, four walls with doors, window panes inside and out, a flat
    roof. doors: (side, at, width) with side in N/S/E/W and `at` along the wall's axis."""
    if floor_piece:
        floor(g, "Floor", rect, floor_top, floor_color)
    t = thickness
    by_side = {s: [] for s in SIDES}
    for side, at, width in doors:
        by_side[side].append(door(at, width))
    top = floor_top + height
    lines = {
        "N": ("x", rect.z1, rect.x0 - t / 2, rect.x1 + t / 2, +1),
        "S": ("x", rect.z0, rect.x0 - t / 2, rect.x1 + t / 2, -1),
        "E": ("z", rect.x1, rect.z0 + t / 2, rect.z1 - t / 2, +1),
        "W": ("z", rect.x0, rect.z0 + t / 2, rect.z1 - t / 2, -1),
    }
    for side in SIDES:
        along, fixed, a, b, out = lines[side]
        wall(g, f"Wall{side}", along, fixed, a, b, floor_top, top, wall_color, t, by_side[side])
        for i, d in enumerate(by_side[side]):
            sliding_door(g, f"Door{side}{i}", along, fixed, d.at, d.width, floor_top, out,
                         wall_thickness=t, behaviour=door_behaviour)
        avoid = [(d.at - d.width / 2, d.at + d.width * 1.4) for d in by_side[side]]
        wy0, wy1 = floor_top + window_band[0], floor_top + window_band[1]
        if wy1 < top - 0.2:
            windows(g, f"Window{side}", along, fixed, a + 0.5, b - 0.5, wy0, wy1, out, t, avoid,
                    color=window_color)
            windows(g, f"WindowIn{side}", along, fixed, a + 0.5, b - 0.5, wy0, wy1, -out, t,
                    avoid, color=window_color, frame=False, operable=True)
    if roof:
        g.box_span("Roof", rect.x0 - 0.5, top, rect.z0 - 0.5, rect.x1 + 0.5, top + 0.25,
                   rect.z1 + 0.5, roof_color, Kind.SOLID)
    return top


def sign_board(g, name, center, size, color):
    g.box(name, center, size, color, Kind.DECOR)


def rect_of(x0, z0, x1, z1):
    return Rect(x0, z0, x1, z1)
