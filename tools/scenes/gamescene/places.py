"""Coordinates of the town that the game scene's content is placed by.

The seat tables themselves live in the program (PlaceInfo's defaults) and are not
repeated in the scene; the few positions below are the ones this generator puts
things by: the teleport places, the toilet rows, the pool.
"""

# Teleport places, in go-list order: (x, y, z), heading.
PLACES = [
    ((5.84526, 4.29231, -6.837548), 180), ((49.75, 4.3, -8.03), 180), ((50, 0.25, -5), 180),
    ((5.46, 0.25, -4.36), 180), ((5, 4.1, -4.7), 270), ((5.6, 4.29, 10.8), 270),
    ((54.28, 4.29, 10.43), 180), ((1.022, 0.45, -3.53), 180), ((5.5, 0.25, 10.6), 270),
    ((50, 4.1, -4.2), 90), ((50, 0.25, 15.5), 90), ((95.4, 0, -12), 180),
    ((-185, 0.02, 24.5), 0), ((-77.5, 0, -24), 270), ((35.28, 0.05, 102.5), 180),
    ((221.7, -0.1, 128), 90), ((0, 0, 0), 180), ((0, 0, 0), 180), ((-24.5, 0, 492), 0),
    ((-75, 0, 151.5), 270), ((45, 0.1, 68), 90), ((0, 0, 0), 180), ((11.23, 0.1, 58), 270),
    ((12.409, 4.12, 91.015), 270), ((-18.43, 0.1, 307), 0),
]
PLACE = {
    "cafeteria_upstairs": 4, "staff_room": 5, "pc_room": 8, "cafeteria": 11, "soccer": 12,
    "gym": 13, "main_entrance": 14, "massage": 15, "parking": 18, "subway": 19, "cafe": 20,
    "sushi": 22, "pool": 23, "park": 24,
}


def place(name):
    return PLACES[PLACE[name]][0]


# Toilet seats: entry 6 * row + k at (x of the row, 4.1, TOILET_Z[k]).
TOILET_ROWS_X = [45.2, 39.1, 16.2]
TOILET_ROWS_HEADING = [-90, 90, -90]
TOILET_Z = [14.3, 12.8, 11.3, 9.8, 8.3, 6.8]
TOILET_Y = 4.1


def toilet_seat(entry):
    row, k = divmod(entry, 6)
    return (TOILET_ROWS_X[row], TOILET_Y, TOILET_Z[k]), TOILET_ROWS_HEADING[row]


# The raised pool's positions lie at this height.
POOL_Y = 3.846
