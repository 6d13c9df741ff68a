"""The buildings outside the school: restaurant, dojo, raised pool, gymnasium, cafe, sushi shop,
massage shop and the teachers' lounge, each around the seats and places that lie in it."""
import math

from . import furniture as F
from . import palette as P
from . import seats as S
from .geometry import Rect, subtract
from .pieces import flight_length, shell, stair_rail, stairs
from .prefab import Kind

PAVE_TOP = -0.1  # the paving the buildings stand on


def build(town):
    restaurant(town.group("Restaurant"))
    dojo(town.group("Dojo"))
    pool(town.group("Pool"))
    gymnasium(town.group("Gymnasium"))
    cafe(town.group("Cafe"))
    sushi_shop(town.group("SushiShop"))
    massage_shop(town.group("MassageShop"))
    teachers_lounge(town.group("TeachersLounge"))


def _pairs(rows):
    """Seat rows that face each other across one table: consecutive rows of six."""
    return [(rows[i], rows[i + 1]) for i in range(0, len(rows), 2)]


def restaurant(g):
    rect = Rect(84, -46, 106, -9)
    shell(g, rect, 0.0, 3.8, P.RESTAURANT_WALL, P.SHOP_FLOOR, P.ROOF, doors=[("N", 95.4, 2.4)])
    seats = S.RESTAURANT_SEATS
    rows = [seats[6 * r:6 * r + 6] for r in range(16)]
    gap = 0.25  # seat point to the table's edge
    for i, (a, b) in enumerate(_pairs(rows)):
        x0 = min(a[0][0], b[0][0]) + gap
        x1 = max(a[0][0], b[0][0]) - gap
        zs = [s[2] for s in a]
        F.table(g, f"table{i}", x0, min(zs) - 0.4, x1, max(zs) + 0.4, 0.0)
    for i, seat in enumerate(seats):
        F.chair(g, f"chair{i}", seat, 0.0)
    F.table(g, "kitchenCounter", 103.3, -30.0, 104.3, -12.0, 0.0, 0.95, P.COUNTER)
    for i, z in enumerate((-27.0, -24.0, -21.0)):
        F.sink_with_tap(g, f"kitchenSink{i}", 105.875 - 0.225, z, 0.0, 90)
    F.table(g, "trayRack", 86.0, -12.5, 88.0, -10.0, 0.0, 1.2, P.METAL)
    F.sink_with_tap(g, "waterTap", 89.0, -9.125 - 0.225, 0.0, 0)
    F.vending_machine(g, "vending0", 99.5, -9.125 - 0.375, 0.0, 180)
    F.vending_machine(g, "vending1", 100.6, -9.125 - 0.375, 0.0, 180, P.rgb(0.15, 0.35, 0.75))
    F.tv_set(g, "tv", 84.25, 2.2, -25.0, 90)
    g.box_span("menuBoard", 103.0, 2.3, -9.2, 105.5, 3.2, -9.17, P.BLACKBOARD, Kind.DECOR)
    g.box_span("sign", 92.4, 3.0, -8.86, 98.4, 3.6, -8.8, P.VENDING, Kind.DECOR)


def dojo(g):
    rect = Rect(-9, 40, 3, 52)
    top = shell(g, rect, 0.15, 3.6, P.DOJO_WALL, P.TATAMI, P.DARK_ROOF, doors=[("S", -5.2, 1.6)],
                door_behaviour="Shoji_DoorSlide",
                roof=False)
    _pitched_roof(g, rect, top, 20.0, P.DARK_ROOF, P.DOJO_WALL)
    g.box_span("shrineShelf", 2.3, 1.7, 45.0, 2.85, 1.95, 48.0, P.DOJO_WOOD, Kind.PROP)
    g.box_span("scroll", 2.82, 0.9, 49.0, 2.86, 2.6, 50.0, P.WHITE, Kind.DECOR)
    g.box_span("swordRack", -8.85, 0.15, 42.0, -8.45, 1.3, 45.0, P.DOJO_WOOD, Kind.SOLID)
    seen = set()
    for i, seat in enumerate(S.DOJO_SEATS + [S.STUDENT_SEATS[31]]):
        key = (round(seat[0], 1), round(seat[2], 1))
        if key in seen:
            continue
        seen.add(key)
        g.box(f"cushion{i}", (seat[0], 0.165, seat[2]), (0.5, 0.03, 0.5), P.CURTAIN, Kind.DECOR)


def _pitched_roof(g, rect, top, pitch, color, gable_color):
    """A ridge along x: two tilted slabs and stepped gables filling the ends."""
    over = 0.5
    half = rect.depth / 2 + over
    slope = half / math.cos(math.radians(pitch))
    ridge_z = rect.cz
    length = rect.width + 2 * over
    tan, cos = math.tan(math.radians(pitch)), math.cos(math.radians(pitch))
    thickness = 0.25
    # The slab's underside rests on the wall tops; its middle lies halfway from ridge to eave.
    mid_y = top + (rect.depth / 2 - over) / 2 * tan + thickness / 2 / cos
    for name, sign in (("roofSouth", -1), ("roofNorth", +1)):
        cz = ridge_z + sign * half / 2
        g.box(name, (rect.cx, mid_y, cz), (length, thickness, slope), color, Kind.SOLID,
              rotation=(sign * pitch, 0, 0))
    steps = 3
    inner_rise = (rect.depth / 2) * math.tan(math.radians(pitch))
    for end, x in (("W", rect.x0), ("E", rect.x1)):
        for k in range(steps):
            w = rect.depth * (1 - (k + 0.5) / steps)
            y0 = top + inner_rise * k / steps
            g.box_span(f"gable{end}{k}", x - 0.12, y0, ridge_z - w / 2, x + 0.12,
                       y0 + inner_rise / steps, ridge_z + w / 2, gable_color, Kind.SOLID)


POOL_BASE = Rect(-11, 64, 16, 95)
POOL_BASIN = Rect(-9.5, 66, 0.5, 90)
POOL_DECK = 4.12
POOL_FLOOR = 3.0
POOL_WATER = 4.0


def pool(g):
    """A pool on a raised deck: stairs from the ground on the east side, steps into the basin
    at its north end."""
    for i, r in enumerate(subtract(POOL_BASE, [POOL_BASIN])):
        g.box_span(f"deck{i}", r.x0, PAVE_TOP, r.z0, r.x1, POOL_DECK, r.z1, P.POOL_DECK,
                   Kind.WALKABLE, shadows=True)
    b = POOL_BASIN
    g.box_span("basinFloor", b.x0, PAVE_TOP, b.z0, b.x1, POOL_FLOOR, b.z1, P.POOL_FLOOR,
               Kind.WALKABLE)
    run = flight_length(POOL_FLOOR, POOL_DECK)
    stairs(g, "basinSteps", b.x0 + 1.0, b.z1 - run, "+z", 2.0, POOL_FLOOR, POOL_DECK, P.POOL_DECK,
           base=POOL_FLOOR)
    g.box_span("water", b.x0, POOL_FLOOR, b.z0, b.x1, POOL_WATER, b.z1, P.WATER, Kind.DECOR,
               shadows=False)
    for i, x in enumerate((-7.5, -5.5, -3.5, -1.5)):
        g.box_span(f"laneRope{i}", x - 0.03, POOL_WATER - 0.03, b.z0, x + 0.03,
                   POOL_WATER + 0.03, b.z1, P.LANE, Kind.DECOR)
    for i, x in enumerate((-6.5, -4.5, -2.5, -0.5)):
        g.box_span(f"startBlock{i}", x - 0.25, POOL_DECK, b.z0 - 0.7, x + 0.25, POOL_DECK + 0.5,
                   b.z0 - 0.15, P.WHITE, Kind.SOLID)
    # Stairs up from the campus, landing on the deck's east edge.
    sz, sw = 81.25, 2.5
    run = flight_length(PAVE_TOP, POOL_DECK)
    stairs(g, "stairs", POOL_BASE.x1 + run, sz, "-x", sw, PAVE_TOP, POOL_DECK, P.STAIR,
           base=PAVE_TOP)
    for name, z in (("railSouth", sz - sw / 2 - 0.03), ("railNorth", sz + sw / 2 + 0.03)):
        stair_rail(g, name, POOL_BASE.x1 + run, z, "-x", run, PAVE_TOP, POOL_DECK)
    # Fence round the deck, open at the top of the stairs.
    f0, f1 = POOL_DECK, POOL_DECK + 1.2
    r = POOL_BASE
    g.box_span("fenceN", r.x0, f0, r.z1 - 0.08, r.x1, f1, r.z1, P.FENCE, Kind.SOLID)
    g.box_span("fenceS", r.x0, f0, r.z0, r.x1, f1, r.z0 + 0.08, P.FENCE, Kind.SOLID)
    g.box_span("fenceW", r.x0, f0, r.z0 + 0.08, r.x0 + 0.08, f1, r.z1 - 0.08, P.FENCE, Kind.SOLID)
    g.box_span("fenceE0", r.x1 - 0.08, f0, r.z0 + 0.08, r.x1, f1, sz - sw / 2, P.FENCE, Kind.SOLID)
    g.box_span("fenceE1", r.x1 - 0.08, f0, sz + sw / 2, r.x1, f1, r.z1 - 0.08, P.FENCE, Kind.SOLID)
    g.box_span("changingRoomDoor", 4.0, PAVE_TOP, r.z0 - 0.04, 5.6, 2.1, r.z0, P.DOOR, Kind.DECOR)
    g.box_span("showerTap", 14.0, POOL_DECK, 70.0, 14.4, POOL_DECK + 2.0, 70.4, P.TAP, Kind.SOLID)


def gymnasium(g):
    rect = Rect(-98, -38, -72, -10)
    top = shell(g, rect, 0.0, 7.0, P.GYM_WALL, P.GYM_FLOOR, P.GYM_ROOF, doors=[("E", -24.0, 3.0)],
                window_band=(4.5, 6.0))
    g.box_span("roofRidge", rect.x0 + 2, top + 0.25, rect.z0 + 4, rect.x1 - 2, top + 1.25,
               rect.z1 - 4, P.GYM_ROOF, Kind.SOLID)
    # Court lines, drawn only.
    x0, x1, z0, z1 = -94.0, -76.0, -33.0, -15.0
    y0, y1 = 0.0, 0.015
    for name, a in (("lineS", (x0, z0, x1, z0 + 0.08)), ("lineN", (x0, z1 - 0.08, x1, z1)),
                    ("lineW", (x0, z0, x0 + 0.08, z1)), ("lineE", (x1 - 0.08, z0, x1, z1)),
                    ("lineMid", (-85.04, z0, -84.96, z1))):
        g.box_span(name, a[0], y0, a[1], a[2], y1, a[3], P.GYM_LINE, Kind.DECOR)
    for name, x, d in (("hoopW", -95.6, 1), ("hoopE", -74.4, -1)):
        g.box_span(name + "Board", x - 0.05, 2.9, -25.0, x + 0.05, 3.9, -23.0, P.WHITE, Kind.PROP)
        g.box_span(name + "Arm", min(x, x - d * 1.4), 3.2, -24.1, max(x, x - d * 1.4), 3.4, -23.9,
                   P.METAL, Kind.PROP)
    g.box_span("stage", -97.875, 0.0, -34.0, -93.0, 1.0, -14.0, P.STAGE, Kind.WALKABLE)
    g.box_span("curtain", -97.85, 1.0, -34.0, -97.6, 5.0, -14.0, P.CURTAIN, Kind.DECOR)


def cafe(g):
    rect = Rect(40, 62, 54, 74)
    shell(g, rect, 0.1, 3.4, P.CAFE_WALL, P.WOOD_FLOOR, P.ROOF, doors=[("W", 68.0, 1.6)])
    g.box_span("awning", 39.2, 2.8, 66.0, 39.875, 3.0, 70.0, P.CAFE_AWNING, Kind.DECOR)
    g.box_span("sign", 39.8, 2.5, 66.5, 39.85, 3.0, 69.5, P.WHITE, Kind.DECOR)
    F.table(g, "counter", 50.5, 64.0, 51.5, 72.0, 0.1, 1.0, P.COUNTER)
    g.box_span("coffeeMachine", 50.7, 1.1, 70.5, 51.3, 1.6, 71.2, P.METAL, Kind.PROP)
    F.sink_with_tap(g, "sink", 53.875 - 0.225, 66.0, 0.1, 90)
    F.shelf(g, "shelf", 53.3, 68.0, 53.85, 72.5, 0.1)
    for i, (x, z) in enumerate(((43.0, 64.5), (43.0, 71.5), (47.5, 64.5), (47.5, 71.5))):
        F.table(g, f"table{i}", x - 0.4, z - 0.4, x + 0.4, z + 0.4, 0.1)
        F.chair(g, f"chair{i}a", (x - 0.75, 0.1, z, 90), 0.1)
        F.chair(g, f"chair{i}b", (x + 0.75, 0.1, z, 270), 0.1)
    F.tv_set(g, "tv", 47.0, 2.1, 73.75, 180)


def sushi_shop(g):
    rect = Rect(4, 53, 16, 63)
    shell(g, rect, 0.1, 3.2, P.SUSHI_WALL, P.SHOP_FLOOR, P.DARK_ROOF, doors=[("E", 58.0, 1.6)])
    g.box_span("noren", 16.13, 1.7, 57.1, 16.17, 2.35, 58.9, P.NOREN, Kind.DECOR)
    g.box_span("lantern", 16.15, 2.0, 59.3, 16.55, 2.6, 59.7, P.CURTAIN, Kind.DECOR)
    g.box_span("sign", 16.13, 2.5, 55.0, 16.17, 3.1, 56.8, P.SUSHI_WOOD, Kind.DECOR)
    F.table(g, "counter", 6.0, 54.5, 7.0, 61.5, 0.1, 1.0, P.SUSHI_WOOD)
    g.box_span("fishCase", 6.1, 1.1, 55.0, 6.9, 1.35, 61.0, P.GLASS, Kind.DECOR)
    F.sink_with_tap(g, "sink", 4.125 + 0.225, 56.0, 0.1, 270)
    for i, z in enumerate((55.0, 56.2, 57.4, 58.6, 59.8, 61.0)):
        g.box_span(f"stool{i}", 7.45, 0.1, z - 0.15, 7.75, 0.75, z + 0.15, P.SUSHI_WOOD, Kind.PROP)
    for i, z in enumerate((54.5, 61.5)):
        F.table(g, f"table{i}", 12.6, z - 0.45, 14.4, z + 0.45, 0.1, 0.7, P.SUSHI_WOOD)


def massage_shop(g):
    rect = Rect(223, 118, 237, 138)
    shell(g, rect, 0.0, 3.4, P.MASSAGE_WALL, P.WOOD_FLOOR, P.ROOF, doors=[("W", 128.0, 1.6)])
    g.box_span("sign", 222.82, 2.5, 125.5, 222.86, 3.2, 130.5, P.SOFA, Kind.DECOR)
    F.table(g, "reception", 225.0, 131.0, 226.0, 135.0, 0.0, 1.0, P.COUNTER)
    for i, z in enumerate((120.0, 124.0, 130.0, 134.0)):
        g.box_span(f"bed{i}", 230.0, 0.0, z, 232.0, 0.6, z + 2.0, P.WHITE, Kind.SOLID)
        g.box_span(f"curtain{i}", 229.5, 0.0, z + 2.6, 234.0, 2.0, z + 2.65, P.BLOSSOM,
                   Kind.DECOR)
    F.sink_with_tap(g, "sink", 236.875 - 0.225, 128.0, 0.0, 90)


def teachers_lounge(g):
    rect = Rect(53, 48, 63, 58)
    shell(g, rect, 0.0, 3.2, P.SCHOOL_OUTER, P.WOOD_FLOOR, P.ROOF, doors=[("W", 50.5, 1.6)])
    a, b = S.TEACHER_SEATS[7], S.TEACHER_SEATS[8]
    gap = 0.42
    F.table(g, "table", a[0] + gap, a[2] - 0.45, b[0] - gap, b[2] + 0.45, 0.0, 0.7)
    F.chair(g, "chair7", a, 0.0)
    F.chair(g, "chair8", b, 0.0)
    F.sofa(g, "sofa", 55.0, 56.5, 59.0, 57.6, 0.0)
    F.shelf(g, "bookshelf", 62.3, 49.0, 62.85, 53.0, 0.0)
    F.sink_with_tap(g, "teaSink", 62.875 - 0.225, 55.0, 0.0, 90)
    F.tv_set(g, "tv", 58.4, 1.6, 48.15, 0)
