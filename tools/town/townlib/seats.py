"""Seat, entrance and place coordinates of the town, as the person and director tables hold them
(game/persons/tables/place_info_defaults.h, game/director/tables/game_manager_places.h).
The geometry is built around these; the checker test compares the prefab against the C++ tables
themselves, so a slip here shows up there.

Each entry: (x, y, z, heading in degrees).
"""


def _rows(rows, y):
    """Rows of seats (x, heading, [z...]): entry = len(z) * row + k."""
    return [(x, y, z, h) for x, h, zs in rows for z in zs]


SUBWAY_ENTRANCES = [
    (-94.45, 0.0, 152.1, 270), (164.5, 0.0, 193.0, 90), (8.0, 0.0, 142.5, 270),
    (165.0, 0.0, 129.0, 90), (47.5, 0.0, 142.5, 90),
]

_UPPER = 4.29231
STUDENT_SEATS = (
    [(0.0, 0.0, 0.0, 0)]  # placeholder at the origin, not a seat
    + [(x, _UPPER, z, 270) for x in (7.506522, 10.113, 13.106) for z in (-7.863, -10.441, -13.039)]
    + [(15.365, _UPPER, -7.863, 270)]
    + [(x, 0.25, z, 90) for x in (13.3, 11.1, 8.8) for z in (-14.0, -11.0, -8.0)]
    + [(6.5, 0.25, -14.0, 90)]
    + [(x, 0.0, z, 90) for x, z in ((46.634, -8.562), (46.634, -11.027), (44.09, -8.539),
                                     (44.09, -11.027), (44.09, -13.64), (41.648, -8.539),
                                     (41.648, -13.64), (41.648, -11.027), (39.1, -11.027),
                                     (39.1, -13.64))]
    + [(-2.351462, 0.2, 46.6528, 90)]
)

DOJO_SEATS = [(-2.3, 0.2, 48.0, 90), (-4.8, 0.2, 46.6, 90), (-2.3, 0.2, 46.6, 90),
              (-2.3, 0.2, 43.5, 90)]

PCROOM_SEATS = _rows([(2.14, -90, [4.7, 6.6, 8.7]), (0.1, 90, [5.1, 7.0, 8.9]),
                      (-2.13, -90, [4.7, 6.8, 8.9, 12.8, 14.8]),
                      (-4.1, 90, [5.1, 7.1, 9.0, 13.2, 15.3])], 0.25)

POOL_POSITIONS = [(-2.23, 3.846, 69.0, 0), (-3.737, 3.846, 87.0, 180),
                  (-5.0, 3.846, 79.0, 180), (-7.0, 3.846, 72.0, 0)]

TEACHER_SEATS = [
    (58.16, 4.328, 15.996, 180), (54.324, 4.328, 15.996, 180), (-4.87, 4.1, 6.136, 90),
    (-4.863, 4.1, 11.122, 90), (-4.652, 4.1, 15.16, 90), (2.293, 4.1, 5.8, -90),
    (2.293, 4.1, 13.51, -90), (57.8, 0.0, 52.9, 90), (59.1, 0.0, 52.9, 270),
    (51.32, 0.0, -11.33, 270),
]

_TOILET_Z = [14.3, 12.8, 11.3, 9.8, 8.3, 6.8]
TOILET_SEATS = _rows([(45.2, -90, _TOILET_Z), (39.1, 90, _TOILET_Z), (16.2, -90, _TOILET_Z)], 4.1)

_RZ0 = [-29.8, -30.6, -31.6, -32.4, -33.4, -34.2]
_RZ6 = [-37.8, -38.6, -39.6, -40.4, -41.4, -42.2]
_RZ10 = [-37.2, -38.0, -39.0, -39.8, -40.8, -41.6]
RESTAURANT_SEATS = _rows(
    [(94.8, 270, _RZ0), (93.8, 90, _RZ0), (91.8, 270, _RZ0), (90.8, 90, _RZ0),
     (88.8, 270, _RZ0), (87.8, 90, _RZ0),
     (87.65, 90, _RZ6), (89.0, 270, _RZ6), (90.65, 90, _RZ6), (92.0, 270, _RZ6),
     (93.65, 90, _RZ10), (95.0, 270, _RZ10), (96.65, 90, _RZ10), (98.0, 270, _RZ10),
     (99.65, 90, _RZ10), (101.0, 270, _RZ10)], 0.0)

# The director's teleport places; 16, 17 and 21 lie at the origin and have no label.
PLACES = [
    (5.84526, 4.29231, -6.837548, 180), (49.75, 4.3, -8.03, 180), (50.0, 0.25, -5.0, 180),
    (5.46, 0.25, -4.36, 180), (5.0, 4.1, -4.7, 270), (5.6, 4.29, 10.8, 270),
    (54.28, 4.29, 10.43, 180), (1.022, 0.45, -3.53, 180), (5.5, 0.25, 10.6, 270),
    (50.0, 4.1, -4.2, 90), (50.0, 0.25, 15.5, 90), (95.4, 0.0, -12.0, 180),
    (-185.0, 0.02, 24.5, 0), (-77.5, 0.0, -24.0, 270), (35.28, 0.05, 102.5, 180),
    (221.7, -0.1, 128.0, 90), (0.0, 0.0, 0.0, 180), (0.0, 0.0, 0.0, 180),
    (-24.5, 0.0, 492.0, 0), (-75.0, 0.0, 151.5, 270), (45.0, 0.1, 68.0, 90),
    (0.0, 0.0, 0.0, 180), (11.23, 0.1, 58.0, 270), (12.409, 4.12, 91.015, 270),
    (-18.43, 0.1, 307.0, 0),
]
PLACES_AT_ORIGIN = (16, 17, 21)


def all_targets():
    """(label, (x, y, z, heading)) for every position a person or the player is sent to."""
    out = []
    for name, table in (("subway", SUBWAY_ENTRANCES), ("student", STUDENT_SEATS),
                        ("dojo", DOJO_SEATS), ("pcroom", PCROOM_SEATS), ("pool", POOL_POSITIONS),
                        ("teacher", TEACHER_SEATS), ("toilet", TOILET_SEATS),
                        ("restaurant", RESTAURANT_SEATS)):
        for i, seat in enumerate(table):
            if name == "student" and i == 0:
                continue
            out.append((f"{name}[{i}]", seat))
    for i, place in enumerate(PLACES):
        if i not in PLACES_AT_ORIGIN:
            out.append((f"place[{i}]", place))
    return out
