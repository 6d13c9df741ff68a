"""The two-storey school: rooms on a 72 x 37 plan, stairs, furniture at the seats.

Objects go to three groups:
  schoolStructure  floors, every wall, stairs and stair rails: solid whichever half is shown
  schoolInternal   furniture, boards, TV sets, taps, open doors, window panes seen from inside
  schoolOutside    roof, parapet, facade trims, entrance canopy, window panes seen from outside
"""
from . import furniture as F
from . import palette as P
from . import seats as S
from .geometry import Rect, subtract
from .pieces import door, flight_length, floor, forward, sliding_door, stairs, wall, windows
from .prefab import Kind

X0, X1, Z0, Z1 = -8.0, 64.0, -18.0, 19.0
GROUND = 0.0            # ground-floor top; its seats sit at 0 to 0.45
UPPER = 4.1             # upper-floor top; its seats sit at 4.1 to 4.33
SLAB = 0.3
GROUND_WALL_TOP = UPPER - SLAB
UPPER_WALL_TOP = 7.6
OUTER_T = 0.3
INNER_T = 0.2

# Stair hall flight: rises along +x from the ground floor to the upper floor.
STAIR_X, STAIR_Z, STAIR_WIDTH = 24.0, -11.0, 3.0

GROUND_ROOMS = {
    "meetingRoom1F": (Rect(-8, -18, 3, -3), P.WOOD_FLOOR),
    "room1_3": (Rect(3, -18, 18, -3), P.WOOD_FLOOR),
    "stairHall1F": (Rect(18, -18, 37, -3), P.CORRIDOR_FLOOR),
    "room1_1": (Rect(37, -18, 53, -3), P.WOOD_FLOOR),
    "storeroom": (Rect(53, -18, 64, -3), P.CORRIDOR_FLOOR),
    "corridor1F": (Rect(-8, -3, 64, 2), P.CORRIDOR_FLOOR),
    "pcRoom": (Rect(-8, 2, 4, 19), P.TILE_FLOOR),
    "sideCorridor1F": (Rect(4, 2, 8, 19), P.CORRIDOR_FLOOR),
    "toilet1F": (Rect(8, 2, 18, 19), P.TILE_FLOOR),
    "entranceHall": (Rect(18, 2, 37, 19), P.TILE_FLOOR),
    "theater": (Rect(37, 2, 64, 19), P.WOOD_FLOOR),
}
UPPER_ROOMS = {
    "cafeteria": (Rect(-8, -18, 3, -1.5), P.WOOD_FLOOR),
    "room2_1": (Rect(3, -18, 18, -6.3), P.WOOD_FLOOR),
    "stairHall2F": (Rect(18, -18, 37, -6.3), P.CORRIDOR_FLOOR),
    "room2_3": (Rect(37, -18, 53, -6.3), P.WOOD_FLOOR),
    "meetingRoom2F": (Rect(53, -18, 64, -1.5), P.WOOD_FLOOR),
    "corridor2F": (Rect(3, -6.3, 53, -1.5), P.CORRIDOR_FLOOR),
    "staffRoom": (Rect(-8, -1.5, 4, 19), P.WOOD_FLOOR),
    "sideCorridor2F": (Rect(4, -1.5, 8, 19), P.CORRIDOR_FLOOR),
    "toiletWest2F": (Rect(8, -1.5, 18, 19), P.TILE_FLOOR),
    "library": (Rect(18, -1.5, 37, 19), P.WOOD_FLOOR),
    "toiletEast2F": (Rect(37, -1.5, 47, 19), P.TILE_FLOOR),
    "principalOffice": (Rect(47, -1.5, 64, 19), P.WOOD_FLOOR),
}

# Inner walls: (name, along, fixed, a, b, door centres). Doors are 1.6 wide unless (at, width).
GROUND_WALLS = [
    ("corridorSouthW", "x", -3, -8, 18, [1.3, 5.3, 16.3]),
    ("corridorSouthE", "x", -3, 37, 64, [39.3, 50.0, 55.3]),
    ("corridorNorthW", "x", 2, -8, 4, []),
    ("corridorNorthT", "x", 2, 8, 18, [9.8]),
    ("corridorNorthE", "x", 2, 37, 64, [39.3, 61.8]),
    ("meetingRoom13", "z", 3, -18, -3, []),
    ("room13Stairs", "z", 18, -18, -3, []),
    ("stairsRoom11", "z", 37, -18, -3, []),
    ("room11Store", "z", 53, -18, -3, []),
    ("pcRoomSide", "z", 4, 2, 19, [10.6]),
    ("sideToilet", "z", 8, 2, 19, []),
    ("toiletHall", "z", 18, 2, 19, []),
    ("hallTheater", "z", 37, 2, 19, [(16.5, 2.0)]),
]
UPPER_WALLS = [
    ("corridorSouthW", "x", -6.3, 3, 18, [5.8, 16.3]),
    ("corridorSouthE", "x", -6.3, 37, 53, [39.3, 49.3]),
    ("cafeteria", "z", 3, -18, -1.5, [-4.7]),
    ("meetingRoom2F", "z", 53, -18, -1.5, [-4.2]),
    ("corridorNorthW", "x", -1.5, -8, 4, []),
    ("corridorNorthE", "x", -1.5, 8, 64, [9.8, 20.8, 33.8, 42.0, 49.8]),
    ("room21Stairs", "z", 18, -18, -6.3, []),
    ("stairsRoom23", "z", 37, -18, -6.3, []),
    ("staffSide", "z", 4, -1.5, 19, [10.8]),
    ("sideToilet", "z", 8, -1.5, 19, []),
    ("toiletLibrary", "z", 18, -1.5, 19, []),
    ("libraryToilet", "z", 37, -1.5, 19, []),
    ("toiletPrincipal", "z", 47, -1.5, 19, []),
]
# Outer doors: side -> [(centre, width, height)].
OUTER_DOORS = {"N": [(6.0, 1.8, 2.2), (27.5, 6.0, 2.8), (56.0, 1.6, 2.2)], "E": [(-0.5, 2.0, 2.2)]}


def build(town):
    structure = town.group("schoolStructure")
    internal = town.group("schoolInternal")
    outside = town.group("schoolOutside")
    _floors(structure)
    _stairs(structure)
    _outer_walls(structure, internal, outside)
    for level, walls in ((GROUND, GROUND_WALLS), (UPPER, UPPER_WALLS)):
        _inner_walls(structure, internal, level, walls)
    _furnish(internal)
    _ceilings(internal)
    _stage(structure.group("TheaterStage"))
    _shell_outside(outside)


def stair_hole():
    return Rect(STAIR_X, STAIR_Z - STAIR_WIDTH / 2, STAIR_X + _stair_run(), STAIR_Z + STAIR_WIDTH / 2)


def _stair_run():
    return flight_length(GROUND, UPPER)


def _floors(structure):
    g = structure.group("Floors1F")
    for name, (rect, color) in GROUND_ROOMS.items():
        floor(g, name, rect, GROUND, color, SLAB)
    g = structure.group("Floors2F")
    for name, (rect, color) in UPPER_ROOMS.items():
        holes = [stair_hole()] if name == "stairHall2F" else []
        floor(g, name, rect, UPPER, color, SLAB, holes)


def _ceilings(internal):
    """Light ceilings under the upper floor and the roof, seen from inside only."""
    for suffix, rooms, top in (("1F", GROUND_ROOMS, GROUND_WALL_TOP),
                               ("2F", UPPER_ROOMS, UPPER_WALL_TOP)):
        g = internal.group("Ceilings" + suffix)
        for name, (rect, _) in rooms.items():
            holes = [stair_hole()] if name == "stairHall1F" else []
            for i, r in enumerate(subtract(rect, holes)):
                g.box_span(name if i == 0 else f"{name}_{i}", r.x0, top - 0.03, r.z0, r.x1, top,
                           r.z1, P.CEILING, Kind.DECOR)


def _stairs(structure):
    g = structure.group("Stairs")
    run = stairs(g, "step", STAIR_X, STAIR_Z, "+x", STAIR_WIDTH, GROUND, UPPER, base=GROUND)
    assert abs(run - _stair_run()) < 1e-9
    # Rails round the well on the upper floor, open at the top of the flight.
    h = stair_hole()
    y0, y1 = UPPER, UPPER + 1.0
    g.box_span("railSouth", h.x0 - 0.1, y0, h.z0 - 0.1, h.x1, y1, h.z0, P.RAIL, Kind.SOLID)
    g.box_span("railNorth", h.x0 - 0.1, y0, h.z1, h.x1, y1, h.z1 + 0.1, P.RAIL, Kind.SOLID)
    g.box_span("railWest", h.x0 - 0.1, y0, h.z0, h.x0, y1, h.z1, P.RAIL, Kind.SOLID)


def _clip(along, a, b):
    """Inner walls stop at the inner faces of the outer walls."""
    lo, hi = (X0, X1) if along == "x" else (Z0, Z1)
    return max(a, lo + OUTER_T / 2), min(b, hi - OUTER_T / 2)


def _inner_walls(structure, internal, level, walls):
    suffix = "1F" if level == GROUND else "2F"
    g = structure.group("Walls" + suffix)
    doors_g = internal.group("Doors" + suffix)
    top = GROUND_WALL_TOP if level == GROUND else UPPER_WALL_TOP
    for name, along, fixed, a, b, door_list in walls:
        a, b = _clip(along, a, b)
        openings = [door(*d) if isinstance(d, tuple) else door(d) for d in door_list]
        wall(g, name, along, fixed, a, b, level, top, P.SCHOOL_INNER, INNER_T, openings)
        for i, o in enumerate(openings):
            sliding_door(doors_g, f"{name}Door{i}", along, fixed, o.at, o.width, level, -1,
                         behaviour="FlipOpenClose" if level == GROUND else "FlipOpenClose1")


def _outer_walls(structure, internal, outside):
    """Outer walls (ground storey down into the plinth, up to the upper floor's top) with
    windows drawn on both faces."""
    g = structure.group("OuterWalls")
    win_in = internal.group("Windows")
    win_out = outside.group("Windows")
    t = OUTER_T
    lines = {
        "N": ("x", Z1, X0 - t / 2, X1 + t / 2, +1),
        "S": ("x", Z0, X0 - t / 2, X1 + t / 2, -1),
        "E": ("z", X1, Z0 + t / 2, Z1 - t / 2, +1),
        "W": ("z", X0, Z0 + t / 2, Z1 - t / 2, -1),
    }
    for side, (along, fixed, a, b, out) in lines.items():
        door_specs = OUTER_DOORS.get(side, [])
        openings = [door(at, w, GROUND + 0.3, h) for at, w, h in door_specs]
        wall(g, f"{side}1F", along, fixed, a, b, GROUND - 0.3, UPPER, P.SCHOOL_OUTER, t, openings)
        wall(g, f"{side}2F", along, fixed, a, b, UPPER, UPPER_WALL_TOP, P.SCHOOL_OUTER, t)
        avoid = [(at - w / 2, at + w / 2) for at, w, _ in door_specs]
        for level, (y0, y1) in (("1F", (1.0, 2.6)), ("2F", (5.1, 6.6))):
            av = avoid if level == "1F" else []
            windows(win_out, f"{side}{level}", along, fixed, a + 0.4, b - 0.4, y0, y1, out, t, av)
            windows(win_in, f"{side}{level}", along, fixed, a + 0.4, b - 0.4, y0, y1, -out, t, av,
                    frame=False, operable=True)


def _shell_outside(g):
    t = OUTER_T
    r = g.group("Roof")
    r.box_span("slab", X0 - t / 2 - 0.3, UPPER_WALL_TOP, Z0 - t / 2 - 0.3,
               X1 + t / 2 + 0.3, UPPER_WALL_TOP + 0.3, Z1 + t / 2 + 0.3, P.ROOF, Kind.SOLID)
    top = UPPER_WALL_TOP + 0.3
    ex0, ex1, ez0, ez1 = X0 - t / 2 - 0.3, X1 + t / 2 + 0.3, Z0 - t / 2 - 0.3, Z1 + t / 2 + 0.3
    r.box_span("parapetN", ex0, top, ez1 - 0.2, ex1, top + 0.6, ez1, P.SCHOOL_OUTER, Kind.SOLID)
    r.box_span("parapetS", ex0, top, ez0, ex1, top + 0.6, ez0 + 0.2, P.SCHOOL_OUTER, Kind.SOLID)
    r.box_span("parapetE", ex1 - 0.2, top, ez0 + 0.2, ex1, top + 0.6, ez1 - 0.2, P.SCHOOL_OUTER,
               Kind.SOLID)
    r.box_span("parapetW", ex0, top, ez0 + 0.2, ex0 + 0.2, top + 0.6, ez1 - 0.2, P.SCHOOL_OUTER,
               Kind.SOLID)
    r.box_span("stairHouse", 20, top, -14, 26, top + 2.6, -8, P.SCHOOL_OUTER, Kind.SOLID)
    r.box_span("waterTank", 10, top + 1.0, 0, 13, top + 3.0, 3, P.SCHOOL_TRIM, Kind.SOLID)
    r.box_span("waterTankStand", 10.3, top, 0.3, 12.7, top + 1.0, 2.7, P.METAL, Kind.SOLID)

    # Trim bands at the plinth and between the storeys.
    b = g.group("Trim")
    for name, y0, y1, color in (("plinth", -0.2, 0.35, P.SCHOOL_TRIM),
                                ("band", UPPER - 0.35, UPPER + 0.05, P.SCHOOL_TRIM)):
        d = t / 2 + 0.05
        north_doors = [(at - w / 2, at + w / 2) for at, w, _ in OUTER_DOORS["N"]]
        if name == "plinth":
            _band_with_gaps(b, name + "N", X0 - d, X1 + d, Z1, +1, d, y0, y1, color, north_doors)
        else:
            b.box_span(name + "N", X0 - d, y0, Z1, X1 + d, y1, Z1 + d, color, Kind.DECOR)
        b.box_span(name + "S", X0 - d, y0, Z0 - d, X1 + d, y1, Z0, color, Kind.DECOR)
        b.box_span(name + "W", X0 - d, y0, Z0, X0, y1, Z1, color, Kind.DECOR)
        if name == "plinth":
            b.box_span(name + "E0", X1, y0, Z0, X1 + d, y1, -1.6, color, Kind.DECOR)
            b.box_span(name + "E1", X1, y0, 0.6, X1 + d, y1, Z1, color, Kind.DECOR)
        else:
            b.box_span(name + "E", X1, y0, Z0, X1 + d, y1, Z1, color, Kind.DECOR)

    # Main entrance: canopy on two pillars, name board, clock.
    e = g.group("MainEntrance")
    e.box_span("canopy", 23.2, 3.0, Z1, 31.8, 3.25, 22.4, P.SCHOOL_TRIM, Kind.SOLID)
    e.box("pillarW", (23.6, 1.5, 22.0), (0.3, 3.0, 0.3), P.SCHOOL_OUTER, Kind.SOLID)
    e.box("pillarE", (31.4, 1.5, 22.0), (0.3, 3.0, 0.3), P.SCHOOL_OUTER, Kind.SOLID)
    e.box_span("nameBoard", 24.5, 3.35, Z1 + 0.15, 30.5, 3.75, Z1 + 0.2, P.SCHOOL_TRIM, Kind.DECOR)
    e.box_span("clock", 26.9, 6.0, Z1 + 0.15, 28.1, 7.2, Z1 + 0.22, P.WHITE, Kind.DECOR)
    e.box_span("clockHand", 27.45, 6.55, Z1 + 0.22, 27.55, 7.05, Z1 + 0.25, P.TV, Kind.DECOR)
    e.box_span("glassDoorW", 22.5, 0.05, Z1 + 0.16, 24.4, 2.7, Z1 + 0.2, P.GLASS, Kind.DECOR)
    e.box_span("glassDoorE", 30.6, 0.05, Z1 + 0.16, 32.5, 2.7, Z1 + 0.2, P.GLASS, Kind.DECOR)


def _band_with_gaps(g, name, a, b, z, out, d, y0, y1, color, gaps):
    cur = a
    k = 0
    for lo, hi in sorted(gaps):
        if lo > cur:
            g.box_span(f"{name}{k}", cur, y0, z, lo, y1, z + out * d, color, Kind.DECOR)
            k += 1
        cur = hi
    g.box_span(f"{name}{k}", cur, y0, z, b, y1, z + out * d, color, Kind.DECOR)


def _furnish(internal):
    _classrooms(internal)
    _pc_room(internal.group("pcRoom"))
    _staff_room(internal.group("staffRoom"))
    _principal(internal.group("principalOffice"))
    _toilets(internal)
    _meeting_rooms(internal)
    _cafeteria(internal.group("cafeteria"))
    _theater(internal.group("theater"))
    _library(internal.group("library"))
    _entrance_hall(internal.group("entranceHall"))
    _storeroom(internal.group("storeroom"))


def _seat_range(table, lo, hi):
    return [(i, table[i]) for i in range(lo, hi + 1)]


def _classrooms(internal):
    # Room 2-1 (upper): pupils face -x, board on the wall at x = 3.
    g = internal.group("room2_1")
    for i, seat in _seat_range(S.STUDENT_SEATS, 1, 10):
        F.desk_and_chair(g, f"seat{i}", seat, UPPER)
    F.blackboard(g, "blackboard", "z", 3, -15.5, -8.5, UPPER, +1)
    F.podium(g, "podium", 4.6, -12.0, UPPER)
    F.tv_set(g, "tv", 3.25, UPPER + 2.3, -16.4, 90)
    F.shelf(g, "lockers", 17.45, -17.5, 17.85, -9.0, UPPER, 1.2, P.LOCKER, books=False)

    # Room 1-3 (ground): pupils face +x, board on the wall at x = 18.
    g = internal.group("room1_3")
    for i, seat in _seat_range(S.STUDENT_SEATS, 11, 20):
        F.desk_and_chair(g, f"seat{i}", seat, GROUND)
    F.blackboard(g, "blackboard", "z", 18, -15.5, -8.5, GROUND, -1)
    F.podium(g, "podium", 16.4, -11.0, GROUND)
    F.tv_set(g, "tv", 17.75, GROUND + 2.3, -16.4, 270)
    F.shelf(g, "lockers", 3.15, -17.5, 3.55, -9.5, GROUND, 1.2, P.LOCKER, books=False)

    # Room 1-1 (ground): pupils face +x, the teacher faces them from behind the podium.
    g = internal.group("room1_1")
    for i, seat in _seat_range(S.STUDENT_SEATS, 21, 30):
        F.desk_and_chair(g, f"seat{i}", seat, GROUND)
    tx, _, tz, th = S.TEACHER_SEATS[9]
    f = forward(th)
    F.podium(g, "podium", tx + f[0] * 0.65, tz, GROUND)
    F.blackboard(g, "blackboard", "z", 53, -15.5, -7.5, GROUND, -1)
    F.tv_set(g, "tv", 52.75, GROUND + 2.3, -16.4, 270)
    F.shelf(g, "lockers", 37.15, -17.5, 37.55, -9.5, GROUND, 1.2, P.LOCKER, books=False)

    # Room 2-3 (upper): a room of desks facing +x; nothing is seated here by default.
    g = internal.group("room2_3")
    for ix, x in enumerate((40.0, 42.6, 45.2)):
        for iz, z in enumerate((-9.5, -12.0, -14.5)):
            F.desk_and_chair(g, f"desk{ix}{iz}", (x, UPPER, z, 90), UPPER)
    F.blackboard(g, "blackboard", "z", 53, -15.5, -8.5, UPPER, -1)
    F.podium(g, "podium", 51.2, -12.0, UPPER)
    F.tv_set(g, "tv", 52.75, UPPER + 2.3, -16.4, 270)


def _pc_room(g):
    seats = S.PCROOM_SEATS
    # Two double rows of desks, pupils facing each other across them.
    F.table(g, "deskRowA", 0.1 + F.DESK_GAP, 4.2, 2.14 - F.DESK_GAP, 9.4, GROUND)
    F.table(g, "deskRowB", -4.1 + F.DESK_GAP, 4.2, -2.13 - F.DESK_GAP, 9.5, GROUND)
    F.table(g, "deskRowC", -4.1 + F.DESK_GAP, 12.3, -2.13 - F.DESK_GAP, 15.8, GROUND)
    for i, seat in enumerate(seats):
        x, _, z, h = seat
        f = forward(h)
        F.chair(g, f"chair{i}", seat, GROUND)
        F.monitor(g, f"monitor{i}", x + f[0] * 0.55, z, GROUND + 0.72, h + 180)
    F.table(g, "teacherDesk", -6.5, 16.8, -4.5, 17.6, GROUND)
    F.monitor(g, "teacherMonitor", -5.5, 17.3, GROUND + 0.72, 180)
    F.blackboard(g, "whiteboard", "x", 2, -6.5, -1.0, GROUND, +1)
    F.tv_set(g, "tv", 3.75, GROUND + 2.3, 17.5, 270)


def _staff_room(g):
    for i in range(2, 7):
        F.desk_and_chair(g, f"teacher{i}", S.TEACHER_SEATS[i], UPPER)
    F.shelf(g, "shelfWest", -7.8, 1.0, -7.4, 17.5, UPPER)
    F.sink_with_tap(g, "teaSink", -2.0, -1.4 + 0.225, UPPER, 180)
    F.table(g, "teaCounter", -4.2, -1.4, -2.4, -0.95, UPPER, 0.84, P.COUNTER)
    F.tv_set(g, "tv", 3.75, UPPER + 2.3, 1.0, 270)
    F.table(g, "meetingTable", -2.0, 8.0, 0.0, 12.0, UPPER)


def _principal(g):
    for i in (0, 1):
        F.desk_and_chair(g, f"teacher{i}", S.TEACHER_SEATS[i], UPPER)
    F.sofa(g, "sofaSouth", 58.0, 5.6, 62.0, 6.4, UPPER)
    F.sofa(g, "sofaNorth", 58.0, 9.6, 62.0, 10.4, UPPER)
    F.table(g, "lowTable", 58.8, 7.2, 61.2, 8.8, UPPER, 0.4)
    F.shelf(g, "trophies", 63.4, 1.0, 63.8, 7.0, UPPER)
    g.box_span("portrait", 47.1, UPPER + 1.7, 12.0, 47.14, UPPER + 2.6, 13.5, P.SHELF, Kind.DECOR)
    F.tv_set(g, "tv", 47.25, UPPER + 2.3, 4.0, 90)


def toilet_row(g, name, x, zs, heading, floor_top, back_face, spacing=1.5):
    """Stalls along a wall: bowl behind each seat point, partitions between neighbours."""
    f = forward(heading)
    back = -1 if f[0] > 0 else 1      # direction of the wall behind the seats, along x
    front = x - back * 0.7            # partitions reach 0.7 in front of the seat point
    for i, z in enumerate(zs):
        g.box_span(f"{name}Bowl{i}", x + back * 0.05, floor_top, z - 0.2,
                   x + back * 0.65, floor_top + 0.42, z + 0.2, P.WHITE, Kind.PROP)
    edges = sorted({round(z + d * spacing / 2, 4) for z in zs for d in (-1, 1)})
    for i, ze in enumerate(edges):
        g.box_span(f"{name}Partition{i}", min(front, back_face), floor_top, ze - 0.03,
                   max(front, back_face), floor_top + 1.9, ze + 0.03, P.PARTITION, Kind.SOLID)
    g.box_span(f"{name}Header", min(front, back_face), floor_top + 1.9, edges[0] - 0.03,
               max(front, back_face), floor_top + 2.0, edges[-1] + 0.03, P.PARTITION, Kind.DECOR)


def _toilets(internal):
    zs = [s[2] for s in S.TOILET_SEATS[0:6]]
    g = internal.group("toiletEast2F")
    toilet_row(g, "row0", S.TOILET_SEATS[0][0], zs, S.TOILET_SEATS[0][3], UPPER, 47 - INNER_T / 2)
    toilet_row(g, "row1", S.TOILET_SEATS[6][0], zs, S.TOILET_SEATS[6][3], UPPER, 37 + INNER_T / 2)
    for i, x in enumerate((40.0, 41.0, 43.0, 44.0)):
        F.sink_with_tap(g, f"sink{i}", x, Z1 - OUTER_T / 2 - 0.225, UPPER, 0)

    g = internal.group("toiletWest2F")
    toilet_row(g, "row2", S.TOILET_SEATS[12][0], zs, S.TOILET_SEATS[12][3], UPPER, 18 - INNER_T / 2)
    for i, z in enumerate((2.0, 3.2, 4.4)):
        F.sink_with_tap(g, f"sink{i}", 8 + INNER_T / 2 + 0.225, z, UPPER, 270)
    g.box_span("mirror", 8.1, UPPER + 1.2, 1.5, 8.14, UPPER + 2.0, 4.9, P.GLASS, Kind.DECOR)

    g = internal.group("toilet1F")
    toilet_row(g, "row", 16.2, [16.5, 15.0, 13.5, 12.0, 10.5, 9.0], -90, GROUND, 18 - INNER_T / 2)
    for i, z in enumerate((4.0, 5.2, 6.4)):
        F.sink_with_tap(g, f"sink{i}", 8 + INNER_T / 2 + 0.225, z, GROUND, 270)


def _meeting_rooms(internal):
    g = internal.group("meetingRoom1F")
    F.table(g, "table", -5.5, -13.0, -0.5, -8.0, GROUND)
    for i, z in enumerate((-12.2, -10.5, -8.8)):
        F.chair(g, f"chairW{i}", (-6.0, GROUND, z, 90), GROUND)
        F.chair(g, f"chairE{i}", (0.0, GROUND, z, 270), GROUND)
    F.blackboard(g, "whiteboard", "z", 3, -14.0, -8.0, GROUND, -1)
    F.tv_set(g, "tv", 2.75, GROUND + 1.5, -5.5, 270)

    g = internal.group("meetingRoom2F")
    F.table(g, "table", 56.0, -13.0, 61.0, -8.0, UPPER)
    for i, z in enumerate((-12.2, -10.5, -8.8)):
        F.chair(g, f"chairW{i}", (55.5, UPPER, z, 90), UPPER)
        F.chair(g, f"chairE{i}", (61.5, UPPER, z, 270), UPPER)
    F.tv_set(g, "tv", 53.25, UPPER + 1.5, -15.5, 90)


def _cafeteria(g):
    for i, z in enumerate((-15.0, -11.0, -7.0)):
        F.table(g, f"table{i}", -6.0, z - 0.45, 0.5, z + 0.45, UPPER)
        g.box_span(f"benchS{i}", -6.0, UPPER, z - 1.05, 0.5, UPPER + 0.45, z - 0.7, P.BENCH,
                   Kind.SOLID)
        g.box_span(f"benchN{i}", -6.0, UPPER, z + 0.7, 0.5, UPPER + 0.45, z + 1.05, P.BENCH,
                   Kind.SOLID)
    F.table(g, "servingCounter", -7.8, -16.5, -7.0, -4.0, UPPER, 0.95, P.COUNTER)
    F.sink_with_tap(g, "sink", -7.4, -3.0, UPPER, 270)
    F.vending_machine(g, "vending", 1.9, -2.0, UPPER, 180)
    F.tv_set(g, "tv", -2.0, UPPER + 2.3, -1.65, 180)


STAGE = Rect(59.0, 3.5, 63.85, 17.5)


def _stage(g):
    """The theater's stage is a floor: it stays with the structure."""
    s = STAGE
    g.box_span("stage", s.x0, GROUND, s.z0, s.x1, GROUND + 0.8, s.z1, P.STAGE, Kind.WALKABLE)
    stairs(g, "stageSteps", s.x0 - flight_length(GROUND, GROUND + 0.8), 16.5, "+x", 1.5, GROUND,
           GROUND + 0.8, P.STAGE, base=GROUND)


def _theater(g):
    g.box_span("curtain", 63.5, GROUND + 0.8, 3.5, 63.8, GROUND + 3.7, 17.5, P.CURTAIN, Kind.DECOR)
    for i, x in enumerate((40.5, 43.0, 45.5, 48.0, 50.5, 53.0, 55.5)):
        g.box_span(f"bench{i}", x - 0.2, GROUND, 4.0, x + 0.2, GROUND + 0.45, 13.0, P.BENCH,
                   Kind.SOLID)


def _library(g):
    for i, z in enumerate((9.0, 12.0, 15.0, 18.0)):
        F.shelf(g, f"shelfW{i}", 19.5, z - 0.25, 26.5, z + 0.25, UPPER)
        F.shelf(g, f"shelfE{i}", 29.0, z - 0.25, 36.0, z + 0.25, UPPER)
    for i, x in enumerate((21.0, 25.0, 30.0, 34.0)):
        F.table(g, f"table{i}", x - 1.0, 2.5, x + 1.0, 4.5, UPPER)
    F.table(g, "counter", 18.5, 0.0, 19.1, 2.0, UPPER, 0.95, P.COUNTER)


def _entrance_hall(g):
    for i, x in enumerate((20.5, 23.0, 32.0, 34.5)):
        F.shelf(g, f"shoeLockers{i}", x - 0.25, 5.0, x + 0.25, 13.0, GROUND, 1.6, P.LOCKER,
                books=False)
    F.vending_machine(g, "vending", 36.9 - 0.375, 3.5, GROUND, 270)
    g.box_span("noticeBoard", 18.12, 1.0, 14.0, 18.16, 2.2, 17.5, P.SHELF, Kind.DECOR)
    g.box_span("trophyCase", 33.0, GROUND, 17.9, 36.5, GROUND + 1.8, 18.75, P.GLASS, Kind.SOLID)


def _storeroom(g):
    for i, x in enumerate((55.0, 58.0, 61.0)):
        F.shelf(g, f"shelf{i}", x - 0.3, -17.5, x + 0.3, -9.0, GROUND, 2.0, P.METAL, books=False)
    g.box_span("boxes", 60.5, GROUND, -7.5, 62.5, GROUND + 1.0, -5.0, P.SHELF, Kind.SOLID)
