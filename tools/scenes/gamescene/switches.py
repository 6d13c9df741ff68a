""""InnerPlaceSwitches": trigger volumes in the doorways that tell the director when the
player walks into or out of an inner place.

Each doorway has a pair: the volume on the inner side shows the place (flag true), the one
on the outer side hides it (flag false). Walking through, the player enters both; the last
one entered leaves the right state whichever way it went.
"""

from .nodes import obj

# (name, inner place, doorway centre (x, floor, z), axis across the doorway, width, inside sign)
# The axis is the direction the player walks through: "z" for a door in a wall along x.
DOORWAYS = [
    ("SchoolMainEntrance", "SchoolInner", (27.5, 0.0, 19.0), "z", 6.0, -1),
    ("SchoolRearDoor", "SchoolInner", (6.0, 0.0, 19.0), "z", 1.8, -1),
    ("SchoolEastDoor", "SchoolInner", (64.0, 0.0, -0.5), "x", 2.0, -1),
    ("CafeDoor", "Cafe", (40.0, 0.1, 68.0), "x", 1.6, 1),
    ("PoolStairsTop", "Pool", (16.0, 4.12, 81.25), "x", 2.5, -1),
]
DEPTH = 0.8    # along the walking direction
HEIGHT = 2.4
OFFSET = 0.9   # from the wall's middle to each volume's middle
LIFT = 0.2     # clear of the floor


def switches(reg):
    kids = []
    for name, place, (x, y, z), axis, width, inside in DOORWAYS:
        size = [DEPTH, HEIGHT, width] if axis == "x" else [width, HEIGHT, DEPTH]
        for side, flag in (("In", True), ("Out", False)):
            d = OFFSET * (inside if flag else -inside)
            pos = (x + d, y, z) if axis == "x" else (x, y, z + d)
            kids.append(obj(name + side,
                            reg.component("BoxCollider", {"isTrigger": True, "size": size,
                                                          "center": [0, HEIGHT / 2 + LIFT, 0]}),
                            reg.component("SwitchObject", {"flag": flag, "switchPlace": place},
                                          "doorway volumes stand without their behaviour"),
                            position=pos))
    return obj("InnerPlaceSwitches", children=kids)
