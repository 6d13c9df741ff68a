"""Everything under "Vehicles": the bus on its line, a tram, bikes, cars and a helicopter.

A vehicle object carries the Vehicle behaviour, the tag "Vehicle" and a trigger volume
the player's vehicle sensor finds. A vehicle in automatic operation drives straight
from stop to stop (its own movement rule, not navigation), waiting stoptimeList[k]
before setting off toward stop k, and closes its route from the last stop to stop 0.
"""

from .jsonfmt import vec
from .nodes import obj

# Trigger volumes float this far above the ground so that they do not overlap the road.
LIFT = 0.2
# Trigger box (x, y, z) and seat 0 offset per kind.
SHAPES = {
    "Bike": ((1.0, 1.6, 2.2), (0, 0.55, -0.2)),
    "Car": ((2.2, 1.8, 4.6), (-0.4, 0.45, 0.2)),
    "Bus": ((2.8, 3.4, 11.5), (0, 0.9, 2.5)),
    "Tram": ((2.8, 3.6, 14.5), (0, 1.0, 3.0)),
    "Helicopter": ((3.2, 3.2, 11.0), (0, 0.9, 1.0)),
}

ROAD = -0.15
# The bus line along the avenue: east in the south lane, west in the north lane, stopping at
# the school, the subway entrances and the station square. Stops in driving order with the
# wait before setting off toward each.
BUS_STOPS = [
    ((-100.0, ROAD, 133.0), 2.0),   # west end, into the eastbound lane
    ((30.0, ROAD, 133.0), 6.0),     # the school
    ((165.0, ROAD, 133.0), 5.0),    # subway entrance 3
    ((215.0, ROAD, 133.0), 2.0),    # east end
    ((215.0, ROAD, 137.0), 2.0),    # into the westbound lane
    ((47.5, ROAD, 137.0), 5.0),     # subway entrance 4
    ((8.0, ROAD, 137.0), 5.0),      # subway entrance 2
    ((-80.0, ROAD, 137.0), 6.0),    # the station square
    ((-100.0, ROAD, 137.0), 2.0),   # west end
]
# The tram runs up and down the north road between the avenue and the parking lot.
TRAM_STOPS = [((-36.0, ROAD, 150.0), 8.0), ((-36.0, ROAD, 460.0), 8.0)]

# (name, kind, position, heading, body colour, accent colour)
PARKED = [
    ("Bike0", "Bike", (27.0, -0.1, 118.0), 90, [0.15, 0.45, 0.75, 1], [0.1, 0.1, 0.1, 1]),
    ("Bike1", "Bike", (27.0, -0.1, 119.5), 90, [0.8, 0.2, 0.2, 1], [0.1, 0.1, 0.1, 1]),
    ("Car0", "Car", (-20.0, -0.12, 478.0), 0, [0.9, 0.9, 0.92, 1], [0.2, 0.4, 0.8, 1]),
    ("Car1", "Car", (-29.0, -0.12, 478.0), 0, [0.75, 0.1, 0.12, 1], [0.9, 0.9, 0.9, 1]),
    ("Car2", "Car", (212.0, -0.1, 128.0), 90, [0.15, 0.15, 0.18, 1], [0.8, 0.8, 0.8, 1]),
    ("Helicopter", "Helicopter", (-50.0, -0.12, 510.0), 90, [0.95, 0.8, 0.15, 1], [0.15, 0.15, 0.15, 1]),
]


def _vehicle(reg, name, kind, position, heading, body, accent, route=None, capacity=1):
    box, seat = SHAPES[kind]
    fields = {"isAbleRide": kind != "Helicopter", "vehicleType": kind, "iCapacity": capacity,
              "seatList": [vec(*seat)], "seatAngleList": [[0, 0, 0]]}
    if route:
        fields.update({
            "isAutomaticOperation": True,
            "positionList": [vec(*p) for p, _ in route],
            "positionRangeList": [[1, 1, 1] for _ in route],
            "stoptimeList": [t for _, t in route],
        })
    return obj(name,
               reg.component("Vehicle", fields, "vehicles stand as tagged objects without their behaviour"),
               reg.component("BoxCollider", {"isTrigger": True, "size": vec(*box), "center": vec(0, box[1] / 2 + LIFT, 0)}),
               reg.component("VehicleModel", {"kind": kind, "bodyColor": body, "accentColor": accent}),
               tag="Vehicle", position=position, rotation=(0, heading, 0))


def vehicles(reg):
    bus_start = BUS_STOPS[-1][0]
    tram_start = TRAM_STOPS[-1][0]
    kids = [
        _vehicle(reg, "Bus", "Bus", bus_start, 90, [0.2, 0.55, 0.3, 1], [0.95, 0.95, 0.9, 1], BUS_STOPS, 20),
        _vehicle(reg, "Tram", "Tram", tram_start, 270, [0.9, 0.55, 0.15, 1], [0.95, 0.95, 0.95, 1], TRAM_STOPS, 40),
    ]
    kids += [_vehicle(reg, *p) for p in PARKED]
    return obj("Vehicles", children=kids)
