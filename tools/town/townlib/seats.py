"""Seat, entrance and place coordinates of the town, read from the program's tables
(`schooltown --print-registry`: PlaceInfo's default seats, the director's places; see
tools/programdata.py). The geometry is built around these.

Each entry: (x, y, z, heading in degrees).
"""
import programdata


SUBWAY_ENTRANCES = programdata.seats("subway_entrance_list", "subway_entrance_angleList")
STUDENT_SEATS = programdata.seats("student_seatList", "student_seatAngleList")  # entry 0: the origin, not a seat
DOJO_SEATS = programdata.seats("student_dojoSeatList", "student_dojoAngleList")
PCROOM_SEATS = programdata.seats("student_pcroomSeatList", "student_pcroomAngleList")
POOL_POSITIONS = programdata.seats("student_poolPositionList", "student_poolAngleList")
TEACHER_SEATS = programdata.seats("teacher_seatList", "teacher_seatAngleList")
TOILET_SEATS = programdata.seats("toilet_seatList", "toilet_seatAngleList")
RESTAURANT_SEATS = programdata.seats("restaurant_seatList", "restaurant_seatAngleList")

# The director's teleport places; 16, 17 and 21 lie at the origin and have no label.
PLACES = [(*p["position"], programdata.heading([0, p["rotation"], 0])) for p in programdata.table("places")]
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
