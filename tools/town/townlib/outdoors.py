"""Ground, roads, pavements, the campus, the soccer field, the park, the parking lot and the
subway entrances.

Surface heights (tops): grass -0.2 (drawn and solid, not walked by persons), roads -0.15,
pavements and paving -0.1, fields and plazas 0.0. Surfaces that share a height never overlap,
so no two faces fight for the same pixels.
"""
from . import furniture as F
from . import palette as P
from . import seats as S
from .geometry import Rect, subtract
from .pieces import forward
from .prefab import Kind

GRASS_TOP = -0.2
ROAD_TOP = -0.15
PAVE_TOP = -0.1
FIELD_TOP = 0.0

ROADS = {
    "avenue": Rect(-110, 131, 222, 139),
    "westRoad": Rect(-66, -42, -58, 131),
    "eastRoad": Rect(72, -50, 80, 131),
    "northRoad": Rect(-40, 139, -32, 470),
    "sideRoad": Rect(152, 139, 160, 200),
}

# Pavements along the roads, cut where another road crosses them.
PAVEMENTS = {
    "avenueSouth": (Rect(-110, 125, 223, 131), ["westRoad", "eastRoad"]),
    "avenueNorth": (Rect(-110, 139, 223, 145), ["northRoad", "sideRoad"]),
    "avenueEnd": (Rect(222, 131, 223, 139), []),
    "westRoadW": (Rect(-72, -42, -66, 125), []),
    "westRoadE": (Rect(-58, -42, -54, 125), []),
    "eastRoadW": (Rect(68, -50, 72, 125), []),
    "eastRoadE": (Rect(80, -50, 84, 125), []),
    "northRoadW": (Rect(-44, 145, -40, 470), []),
    "northRoadE": (Rect(-32, 145, -28, 470), []),
    "sideRoadE": (Rect(160, 145, 166, 184), []),
}

PLAZAS = {
    "stationSquare": Rect(-110, 145, -66, 165),
    "entrance1Plaza": Rect(160, 184, 172, 202),
    "schoolApproach": Rect(25, 104, 46, 125),
    "restaurantForecourt": Rect(84, -9, 106, -3),
    "schoolEastPath": Rect(64, -3, 68, 2),
    "soccerPath": Rect(-150, 68, -72, 72),
    "westGatePath": Rect(-54, 58, -12, 62),
}

CAMPUS = Rect(-12, 19, 68, 104)
SCHOOLYARD = Rect(20, 22, 66, 46)
FIELD = Rect(-220, 18, -150, 126)
PARK = Rect(-28, 280, 30, 340)
PARK_PLAZA = Rect(-25, 300, -12, 314)
POND = Rect(15, 285, 27, 298)
PARKING = Rect(-60, 470, 10, 520)

# Crossings drawn on the avenue: x range of the stripes.
CROSSWALKS = [(27.0, 33.0), (-80.0, -74.0), (84.0, 90.0), (160.0, 166.0)]

KIOSK_MOUTH, KIOSK_END, KIOSK_HALF = 0.8, 5.3, 1.4


def build(town):
    g = town.group("Ground")
    g.box_span("grass", -240, GRASS_TOP - 0.6, -70, 250, GRASS_TOP, 540, P.GRASS, Kind.PROP,
               shadows=False)
    _roads(town.group("Roads"))
    _campus(town.group("Campus"))
    _soccer_field(town.group("SoccerField"))
    _park(town.group("Park"))
    _parking(town.group("ParkingLot"))
    _subway(town.group("SubwayEntrances"))
    _street_blocks(town.group("StreetBlocks"))


def _surface(g, name, rect, top, color, thickness=0.3):
    g.box_span(name, rect.x0, top - thickness, rect.z0, rect.x1, top, rect.z1, color,
               Kind.WALKABLE)


def _roads(g):
    for name, r in ROADS.items():
        _surface(g, name, r, ROAD_TOP, P.ROAD, 0.25)
        if r.width > r.depth:
            g.box_span(name + "Line", r.x0 + 1, ROAD_TOP - 0.01, r.cz - 0.08, r.x1 - 1,
                       ROAD_TOP + 0.02, r.cz + 0.08, P.ROAD_LINE, Kind.DECOR)
        else:
            g.box_span(name + "Line", r.cx - 0.08, ROAD_TOP - 0.01, r.z0 + 1, r.cx + 0.08,
                       ROAD_TOP + 0.02, r.z1 - 1, P.ROAD_LINE, Kind.DECOR)
    for name, (rect, cut_by) in PAVEMENTS.items():
        pieces = subtract(rect, [ROADS[c] for c in cut_by])
        for i, r in enumerate(pieces):
            _surface(g, name if i == 0 else f"{name}_{i}", r, PAVE_TOP, P.PAVEMENT)
    for name, r in PLAZAS.items():
        _surface(g, name, r, PAVE_TOP, P.PAVING)
    av = ROADS["avenue"]
    for i, (x0, x1) in enumerate(CROSSWALKS):
        k = 0
        x = x0
        while x + 0.5 <= x1 + 1e-9:
            g.box_span(f"crosswalk{i}_{k}", x, ROAD_TOP - 0.01, av.z0 + 0.5, x + 0.5,
                       ROAD_TOP + 0.02, av.z1 - 0.5, P.ROAD_LINE, Kind.DECOR)
            x += 1.0
            k += 1
    _street_furniture(g.group("StreetFurniture"))


def _kiosk_rects():
    out = []
    for x, _, z, h in S.SUBWAY_ENTRANCES:
        f = forward(h)
        ax = [x + f[0] * KIOSK_MOUTH, x + f[0] * KIOSK_END]
        az = [z + f[1] * KIOSK_MOUTH, z + f[1] * KIOSK_END]
        if abs(f[0]) > abs(f[1]):
            out.append(Rect(min(ax), z - KIOSK_HALF, max(ax), z + KIOSK_HALF))
        else:
            out.append(Rect(x - KIOSK_HALF, min(az), x + KIOSK_HALF, max(az)))
    return out


def _street_furniture(g):
    """Trees and lamps along the avenue's pavements, kept off crossings, junctions and the
    subway entrances."""
    keep_clear = [k.grown(4.0) for k in _kiosk_rects()]
    keep_clear += [Rect(x0 - 2, 120, x1 + 2, 150) for x0, x1 in CROSSWALKS]
    for name in ("westRoad", "eastRoad", "northRoad", "sideRoad"):
        r = ROADS[name]
        keep_clear.append(Rect(r.x0 - 4, 120, r.x1 + 4, 150))
    keep_clear.append(Rect(20, 120, 50, 126))
    n = 0
    for side, z in (("S", 130.2), ("N", 139.8)):
        x = -100.0
        while x < 215:
            if not any(k.contains(x, z) for k in keep_clear):
                if n % 2 == 0:
                    F.tree(g, f"tree{side}{n}", x, z, PAVE_TOP, 5.0, 2.6)
                else:
                    F.lamp_post(g, f"lamp{side}{n}", x, z, PAVE_TOP)
            x += 12.0
            n += 1


def _campus(g):
    for i, r in enumerate(subtract(CAMPUS, [SCHOOLYARD])):
        _surface(g, f"paving{i}", r, PAVE_TOP, P.PAVING)
    _surface(g, "schoolyard", SCHOOLYARD, PAVE_TOP, P.SCHOOLYARD)
    c = CAMPUS
    f0, f1, t = PAVE_TOP, PAVE_TOP + 1.6, 0.08
    fence = [
        ("fenceN0", c.x0, c.z1 - t, 31.0, c.z1), ("fenceN1", 39.5, c.z1 - t, c.x1, c.z1),
        ("fenceW0", c.x0, c.z0, c.x0 + t, 58.0), ("fenceW1", c.x0, 62.0, c.x0 + t, c.z1 - t),
        ("fenceE0", c.x1 - t, c.z0, c.x1, 30.0), ("fenceE1", c.x1 - t, 34.0, c.x1, c.z1 - t),
        ("fenceSW", c.x0 + t, c.z0, -8.15, c.z0 + t), ("fenceSE", 64.15, c.z0, c.x1 - t, c.z0 + t),
    ]
    for name, x0, z0, x1, z1 in fence:
        g.box_span(name, x0, f0, z0, x1, f1, z1, P.FENCE, Kind.SOLID)
    g.box("gatePillarW", (30.6, PAVE_TOP + 1.1, c.z1 - 0.4), (0.8, 2.2, 0.8), P.SCHOOL_OUTER,
          Kind.SOLID)
    g.box("gatePillarE", (39.9, PAVE_TOP + 1.1, c.z1 - 0.4), (0.8, 2.2, 0.8), P.SCHOOL_OUTER,
          Kind.SOLID)
    g.box_span("gatePlate", 30.1, PAVE_TOP + 1.0, c.z1 + 0.0, 31.1, PAVE_TOP + 1.9, c.z1 + 0.03,
               P.SCHOOL_TRIM, Kind.DECOR)
    # Outdoor taps by the schoolyard, a flagpole, bike racks, goals, trees.
    y = PAVE_TOP
    g.box_span("tapTrough", 30.0, y, 46.8, 34.0, y + 0.75, 47.4, P.SINK, Kind.SOLID)
    for i, x in enumerate((30.5, 31.5, 32.5, 33.5)):
        g.box(f"tap{i}", (x, y + 0.9, 47.3), (0.07, 0.25, 0.07), P.TAP, Kind.PROP)
    g.box("flagpole", (40.0, y + 4.0, 21.0), (0.12, 8.0, 0.12), P.METAL, Kind.SOLID)
    g.box_span("flag", 40.06, y + 6.8, 21.0, 41.6, y + 7.8, 21.03, P.WHITE, Kind.DECOR)
    g.box_span("bikeRack", 45.0, y, 100.5, 52.0, y + 0.8, 101.3, P.METAL, Kind.SOLID)
    for name, x in (("goalW", 20.6), ("goalE", 65.4)):
        g.box_span(name + "PostS", x - 0.06, y, 32.4, x + 0.06, y + 2.0, 32.52, P.WHITE, Kind.SOLID)
        g.box_span(name + "PostN", x - 0.06, y, 35.48, x + 0.06, y + 2.0, 35.6, P.WHITE, Kind.SOLID)
        g.box_span(name + "Bar", x - 0.06, y + 2.0, 32.4, x + 0.06, y + 2.12, 35.6, P.WHITE,
                   Kind.PROP)
    # Lawns and flower beds, drawn only: persons may cross them.
    for name, r, color in (("lawnWest", Rect(-10.5, 21.0, 2.0, 38.0), P.PARK_LAWN),
                           ("lawnNorth", Rect(25.0, 74.0, 38.0, 97.0), P.PARK_LAWN),
                           ("lawnGate", Rect(42.0, 84.0, 64.0, 98.0), P.PARK_LAWN),
                           ("flowersW", Rect(9.0, 19.4, 22.0, 20.4), P.BLOSSOM),
                           ("flowersE", Rect(33.0, 19.4, 46.0, 20.4), P.GYM_LINE)):
        g.box_span(name, r.x0, PAVE_TOP - 0.02, r.z0, r.x1, PAVE_TOP + 0.04, r.z1, color,
                   Kind.DECOR, shadows=False)
    trees = [(-10, 24), (-10, 30), (-10, 36), (-10, 100), (0, 100), (10, 100), (20, 100),
             (50, 96), (60, 100), (66, 90), (66, 80), (66, 64), (66, 40), (66, 24), (20, 60),
             (26, 70), (26, 90), (58, 80), (58, 90)]
    for i, (x, z) in enumerate(trees):
        F.tree(g, f"cherry{i}", x, z, y, 5.0, 3.0, P.BLOSSOM)
    for i, (x, z) in enumerate(((30.0, 60.0), (30.0, 80.0), (56.0, 44.0 + 4.5))):
        F.bench(g, f"bench{i}", x, z, y, "x")


def _soccer_field(g):
    f = FIELD
    _surface(g, "field", f, FIELD_TOP, P.FIELD)
    y0, y1 = FIELD_TOP, FIELD_TOP + 0.015
    gl0, gl1 = 22.0, 122.0  # goal lines
    lx0, lx1 = f.x0 + 2, f.x1 - 2
    w = 0.12
    lines = [("touchW", lx0, gl0, lx0 + w, gl1), ("touchE", lx1 - w, gl0, lx1, gl1),
             ("goalLineS", lx0, gl0, lx1, gl0 + w), ("goalLineN", lx0, gl1 - w, lx1, gl1),
             ("halfway", lx0, 72.0 - w / 2, lx1, 72.0 + w / 2)]
    for name, bz0, bz1 in (("boxS", gl0, gl0 + 16.5), ("boxN", gl1 - 16.5, gl1)):
        bx0, bx1 = -185.0 - 20.16, -185.0 + 20.16
        edge = bz1 if name == "boxS" else bz0
        lines += [(name + "W", bx0, bz0, bx0 + w, bz1), (name + "E", bx1 - w, bz0, bx1, bz1),
                  (name + "Front", bx0, edge - w / 2, bx1, edge + w / 2)]
    for name, x0, z0, x1, z1 in lines:
        g.box_span(name, x0, y0, z0, x1, y1, z1, P.FIELD_LINE, Kind.DECOR)
    g.box_span("centreSpot", -185.5, y0, 71.5, -184.5, y1, 72.5, P.FIELD_LINE, Kind.DECOR)
    for name, line, back in (("goalS", gl0, gl0 - 2.0), ("goalN", gl1, gl1 + 2.0)):
        z0, z1 = min(line, back), max(line, back)
        for side, x in (("W", -185.0 - 3.66), ("E", -185.0 + 3.66)):
            g.box_span(f"{name}Post{side}", x - 0.06, y0, line - 0.06, x + 0.06, y0 + 2.44,
                       line + 0.06, P.WHITE, Kind.SOLID)
            g.box_span(f"{name}Net{side}", x - 0.03, y0, z0, x + 0.03, y0 + 2.44, z1, P.WHITE,
                       Kind.SOLID)
        g.box_span(f"{name}Bar", -185.0 - 3.72, y0 + 2.44, line - 0.06, -185.0 + 3.72,
                   y0 + 2.56, line + 0.06, P.WHITE, Kind.PROP)
        bz = back
        g.box_span(f"{name}NetBack", -185.0 - 3.66, y0, bz - 0.03, -185.0 + 3.66, y0 + 2.44,
                   bz + 0.03, P.rgb(0.9, 0.9, 0.9, 0.6), Kind.SOLID)
    g.box_span("benchHome", -151.0, y0, 62.0, -150.5, y0 + 0.45, 70.0 - 0.5, P.BENCH, Kind.SOLID)
    g.box_span("benchAway", -151.0, y0, 74.5, -150.5, y0 + 0.45, 82.0, P.BENCH, Kind.SOLID)


def _park(g):
    _surface(g, "lawn", PARK, ROAD_TOP, P.PARK_LAWN)
    _surface(g, "plaza", PARK_PLAZA, FIELD_TOP, P.PAVING)
    path_ew = Rect(PARK.x0, 305.5, PARK.x1, 308.5)
    path_ns = Rect(8.0, PARK.z0, 11.0, PARK.z1)
    for i, r in enumerate(subtract(path_ew, [PARK_PLAZA])):
        _surface(g, f"pathEW{i}", r, PAVE_TOP, P.PAVEMENT)
    for i, r in enumerate(subtract(path_ns, [path_ew])):
        _surface(g, f"pathNS{i}", r, PAVE_TOP, P.PAVEMENT)
    p = POND
    g.box_span("pond", p.x0, ROAD_TOP - 0.05, p.z0, p.x1, PAVE_TOP, p.z1, P.POND, Kind.DECOR,
               shadows=False)
    g.box_span("pondBlock", p.x0, ROAD_TOP, p.z0, p.x1, ROAD_TOP + 0.8, p.z1, P.POND,
               Kind.BLOCKER)
    g.box("clockTower", (-18.5, FIELD_TOP + 2.0, 312.5), (0.8, 4.0, 0.8), P.METAL, Kind.SOLID)
    g.box_span("clockFace", -18.9, FIELD_TOP + 3.2, 312.05, -18.1, FIELD_TOP + 4.0, 312.1,
               P.WHITE, Kind.DECOR)
    trees = [(-24, 286), (-14, 292), (-4, 284), (2, 296), (-6, 322), (-22, 330), (2, 334),
             (20, 320), (26, 332), (16, 312), (28, 302), (-2, 312)]
    for i, (x, z) in enumerate(trees):
        F.tree(g, f"tree{i}", x, z, ROAD_TOP, 6.0, 3.5)
    for i, (x, z, along) in enumerate(((-5.0, 304.6, "x"), (0.0, 304.6, "x"), (5.0, 309.4, "x"),
                                        (12.0, 315.0, "z"), (7.0, 290.0, "z"))):
        F.bench(g, f"bench{i}", x, z, ROAD_TOP, along)
    # Playground.
    g.box_span("slideDeck", 18.0, ROAD_TOP, 326.0, 19.5, ROAD_TOP + 1.5, 327.5, P.CAR_COLORS[4],
               Kind.SOLID)
    g.box("slide", (18.75, ROAD_TOP + 0.75, 329.3), (0.6, 0.1, 3.4), P.CAR_COLORS[0], Kind.SOLID,
          rotation=(-26.0, 0, 0))
    g.box_span("swingFrame", 22.0, ROAD_TOP + 2.2, 316.0, 26.0, ROAD_TOP + 2.35, 316.15,
               P.METAL, Kind.PROP)
    for i, x in enumerate((22.0, 25.85)):
        g.box_span(f"swingLeg{i}", x, ROAD_TOP, 316.0, x + 0.15, ROAD_TOP + 2.2, 316.15, P.METAL,
                   Kind.SOLID)
    g.box_span("sandbox", 12.5, ROAD_TOP, 322.0, 16.5, ROAD_TOP + 0.2, 326.0, P.SCHOOLYARD,
               Kind.SOLID)


def _parking(g):
    p = PARKING
    _surface(g, "asphalt", p, -0.12, P.PARKING)
    k = 0
    for row, (z0, z1) in enumerate(((471.0, 477.0), (510.0, 516.0))):
        x = p.x0 + 2.0
        i = 0
        while x + 2.6 <= p.x1 - 2.0:
            g.box_span(f"stallLine{row}_{i}", x - 0.06, -0.12, z0, x + 0.06, -0.1, z1, P.WHITE,
                       Kind.DECOR)
            if (i * 7 + row * 3) % 5 != 0 and x + 2.6 <= p.x1 - 2.0:
                F.car(g, f"car{k}", x + 1.3, (z0 + z1) / 2, -0.12, "z",
                      P.CAR_COLORS[(i + row) % len(P.CAR_COLORS)])
                k += 1
            x += 2.6
            i += 1
    g.box_span("booth", -44.0, -0.12, 471.0, -41.5, 2.4, 473.5, P.SCHOOL_OUTER, Kind.SOLID)
    for i, x in enumerate((-50.0, -20.0, 5.0)):
        F.lamp_post(g, f"lamp{i}", x, 505.0, -0.12, 6.0)


def _subway(g):
    """Each entrance: a shelter over the stairs down, its mouth facing the way a person arriving
    there turns. The entrance point itself stays on the pavement in front of the mouth."""
    for i, ((x, _, z, h), rect) in enumerate(zip(S.SUBWAY_ENTRANCES, _kiosk_rects())):
        e = g.group(f"entrance{i}")
        f = forward(h)
        along_x = abs(f[0]) > abs(f[1])
        t, top = 0.15, PAVE_TOP + 2.6
        if along_x:
            e.box_span("wallL", rect.x0, PAVE_TOP, rect.z0, rect.x1, top, rect.z0 + t, P.SUBWAY,
                       Kind.SOLID)
            e.box_span("wallR", rect.x0, PAVE_TOP, rect.z1 - t, rect.x1, top, rect.z1, P.SUBWAY,
                       Kind.SOLID)
            end_x = rect.x1 - t if f[0] > 0 else rect.x0
            e.box_span("wallEnd", end_x, PAVE_TOP, rect.z0 + t, end_x + t, top, rect.z1 - t,
                       P.SUBWAY, Kind.SOLID)
            inner = Rect(rect.x0 + (0 if f[0] > 0 else t), rect.z0 + t,
                         rect.x1 - (t if f[0] > 0 else 0), rect.z1 - t)
            sign_at = (x + f[0] * 0.9, z + (KIOSK_HALF + 0.5))
        else:
            e.box_span("wallL", rect.x0, PAVE_TOP, rect.z0, rect.x0 + t, top, rect.z1, P.SUBWAY,
                       Kind.SOLID)
            e.box_span("wallR", rect.x1 - t, PAVE_TOP, rect.z0, rect.x1, top, rect.z1, P.SUBWAY,
                       Kind.SOLID)
            end_z = rect.z1 - t if f[1] > 0 else rect.z0
            e.box_span("wallEnd", rect.x0 + t, PAVE_TOP, end_z, rect.x1 - t, top, end_z + t,
                       P.SUBWAY, Kind.SOLID)
            inner = Rect(rect.x0 + t, rect.z0 + (0 if f[1] > 0 else t), rect.x1 - t,
                         rect.z1 - (t if f[1] > 0 else 0))
            sign_at = (x + (KIOSK_HALF + 0.5), z + f[1] * 0.9)
        e.box_span("roof", rect.x0 - 0.15, top, rect.z0 - 0.15, rect.x1 + 0.15, top + 0.15,
                   rect.z1 + 0.15, P.SUBWAY, Kind.SOLID)
        e.box_span("stairwell", inner.x0, PAVE_TOP, inner.z0, inner.x1, PAVE_TOP + 0.02, inner.z1,
                   P.STAIRWELL, Kind.DECOR, shadows=False)
        # Nobody walks into the stairwell: it leads off the map.
        deep = Rect(*_deep_part(inner, f))
        e.box_span("stairwellBlock", deep.x0, PAVE_TOP, deep.z0, deep.x1, PAVE_TOP + 2.0,
                   deep.z1, P.STAIRWELL, Kind.BLOCKER)
        e.box("signPost", (sign_at[0], PAVE_TOP + 1.3, sign_at[1]), (0.12, 2.6, 0.12), P.METAL,
              Kind.SOLID)
        e.box("sign", (sign_at[0], PAVE_TOP + 2.9, sign_at[1]), (0.7, 0.7, 0.7), P.SUBWAY_SIGN,
              Kind.DECOR)


def _deep_part(inner, f):
    """The part of the stairwell beyond 0.6 from its mouth."""
    if abs(f[0]) > abs(f[1]):
        if f[0] > 0:
            return inner.x0 + 0.6, inner.z0, inner.x1, inner.z1
        return inner.x0, inner.z0, inner.x1 - 0.6, inner.z1
    if f[1] > 0:
        return inner.x0, inner.z0 + 0.6, inner.x1, inner.z1
    return inner.x0, inner.z0, inner.x1, inner.z1 - 0.6


# Town blocks along the avenue: (name, rect, height, colour).
BLOCKS = [
    ("blockA", Rect(-50, 108, -30, 122), 9.0, P.rgb(0.80, 0.72, 0.62)),
    ("blockB", Rect(-26, 110, -14, 122), 6.0, P.rgb(0.70, 0.76, 0.80)),
    ("blockC", Rect(0, 108, 20, 122), 12.0, P.rgb(0.86, 0.84, 0.78)),
    ("blockD", Rect(88, 100, 110, 122), 15.0, P.rgb(0.74, 0.70, 0.78)),
    ("blockE", Rect(120, 104, 150, 122), 9.0, P.rgb(0.85, 0.78, 0.66)),
    ("blockF", Rect(176, 100, 214, 122), 18.0, P.rgb(0.68, 0.72, 0.74)),
    ("blockG", Rect(-26, 148, -4, 165), 12.0, P.rgb(0.82, 0.80, 0.72)),
    ("blockH", Rect(2, 148, 22, 162), 9.0, P.rgb(0.76, 0.66, 0.60)),
    ("blockI", Rect(56, 148, 80, 166), 15.0, P.rgb(0.70, 0.74, 0.70)),
    ("blockJ", Rect(90, 148, 120, 170), 21.0, P.rgb(0.84, 0.82, 0.80)),
    ("blockK", Rect(124, 148, 148, 168), 9.0, P.rgb(0.78, 0.70, 0.64)),
    ("blockL", Rect(172, 148, 205, 176), 12.0, P.rgb(0.72, 0.76, 0.82)),
]


def _street_blocks(g):
    """Plain blocks with rows of windows on the face towards the avenue."""
    for name, r, h, color in BLOCKS:
        g.box_span(name, r.x0, GRASS_TOP, r.z0, r.x1, GRASS_TOP + h, r.z1, color, Kind.SOLID)
        face_z, out = (r.z1, +1) if r.z1 < 131 else (r.z0, -1)
        floors = int(h // 3)
        for k in range(floors):
            y0 = GRASS_TOP + 3 * k + 1.0
            g.box_span(f"{name}Windows{k}", r.x0 + 1.0, y0, face_z + out * 0.0,
                       r.x1 - 1.0, y0 + 1.4, face_z + out * 0.04, P.WINDOW, Kind.DECOR)
