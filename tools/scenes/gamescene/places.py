"""Coordinates of the town that the game scene's content is placed by, read from the program's
tables (`schooltown --print-registry`, see tools/programdata.py): the teleport places, the
toilet seats, the pool.

The seat tables themselves live in the program (PlaceInfo's defaults) and are not repeated in
the scene.
"""

import programdata

# Teleport places, in go-list order: (x, y, z), heading.
PLACES = [(tuple(p["position"]), programdata.heading([0, p["rotation"], 0])) for p in programdata.table("places")]
PLACE = {
    "cafeteria_upstairs": 4, "staff_room": 5, "pc_room": 8, "cafeteria": 11, "soccer": 12,
    "gym": 13, "main_entrance": 14, "massage": 15, "parking": 18, "subway": 19, "cafe": 20,
    "sushi": 22, "pool": 23, "park": 24,
}


def place(name):
    return PLACES[PLACE[name]][0]


_TOILET_SEATS = programdata.seats("toilet_seatList", "toilet_seatAngleList")


def toilet_seat(entry):
    """Toilet seat `entry` of PlaceInfo: (x, y, z), heading."""
    x, y, z, heading = _TOILET_SEATS[entry]
    return (x, y, z), heading


# The raised pool's positions lie at this height.
POOL_Y = programdata.seats("student_poolPositionList", "student_poolAngleList")[0][1]
