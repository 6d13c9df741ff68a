"""Weapon pickups and the weapon holder; the action points: toilet seats, a standing
toilet, changing places for every clothes kind and the chairs.

A pickup carries its Weapon and the tag "WeaponSensor" on a trigger volume; an action
point carries its ActionEventObject and the tag "ActionObject" on a trigger volume (a
changing place carries no tag: it switches clothes on arrival and shows no comment). The
volumes start 0.2 above the floor: resting on it they would overlap it every physics step.
"""

import programdata

from . import places
from .jsonfmt import vec
from .nodes import obj
from .ui import caption_en

# Weapon models in the holder, indexed by weapon number: (name, kind, mesh, size, colour).
WEAPONS = [
    ("Pistol", "Pistol", "Box", (0.06, 0.14, 0.22), [0.15, 0.15, 0.17, 1]),
    ("Rifle", "Rifle", "Box", (0.07, 0.16, 0.9), [0.3, 0.22, 0.15, 1]),
    ("RPG", "RPG", "Cylinder", (0.16, 0.55, 0.16), [0.25, 0.35, 0.2, 1]),
]
# Pickups in the town: (weapon number, position).
PICKUPS = [(0, (40.0, -0.1, 116.0)), (1, (-110.0, 0, 70.0)), (2, (0.0, -0.12, 515.0))]

ACTION_CLOTH_CHANGE = 7
ACTION_SIT = 12            # also ACTION_TOILET_PISS
ACTION_TOILET_STAND_PISS = 13
_CLOTHES = programdata.table("clothes")  # the clothes-kind numbers of the program
CLOTH_NORMAL, CLOTH_BATHING, CLOTH_BATHTOWEL, CLOTH_POOL = (
    _CLOTHES["CLOTH_NORMAL"], _CLOTHES["CLOTH_BATHING"], _CLOTHES["CLOTH_BATHTOWEL"], _CLOTHES["CLOTH_POOL"])

# Toilet seats for the player: the third row, which no student's number reaches.
TOILET_SEAT_ENTRIES = [14, 15, 16]
STANDING_TOILET_ENTRY = 17

# Changing places: (name, clothes kind, position, heading, message). Swimwear on the pool
# deck, towel and bath in the massage shop, normal clothes back at both. Every message is a key
# of the game's caption table: the comment box shows it in the chosen language.
CHANGING = [
    ("ChangeSwimwear", CLOTH_POOL, (12.5, 4.12, 87.0), 270, "CommentSwimwear"),
    ("ChangeBackPool", CLOTH_NORMAL, (12.5, 4.12, 84.0), 270, "CommentPoolClothes"),
    ("ChangeBathTowel", CLOTH_BATHTOWEL, (227.0, 0, 121.0), 90, "CommentBathTowel"),
    ("ChangeBathing", CLOTH_BATHING, (227.0, 0, 124.0), 90, "CommentBathing"),
    ("ChangeBackBath", CLOTH_NORMAL, (227.0, 0, 136.5), 90, "CommentBathClothes"),
]

# Chairs the player sits on, at the town's seats: (name, position, heading)
CHAIRS = [
    ("CafeteriaBench0", (-3.0, 4.1, -15.9), 0), ("CafeteriaBench1", (-3.0, 4.1, -11.9), 0),
    ("CafeChair0", (42.25, 0.1, 64.5), 90), ("CafeChair1", (42.25, 0.1, 71.5), 90),
    ("SushiStool0", (7.6, 0.1, 55.0), 270), ("SushiStool1", (7.6, 0.1, 56.2), 270),
    ("ParkBench0", (-5.0, -0.15, 304.6), 0), ("ParkBench1", (0.0, -0.15, 304.6), 0),
    ("CampusBench0", (30.0, -0.1, 60.0), 180), ("CampusBench1", (56.0, -0.1, 48.5), 180),
]


def weapon_holder(reg):
    """Root/WeaponHolder: hidden under "Root" while no weapon is held."""
    models = [obj(name, reg.component("Weapon", {"iWeaponNo": i, "weaponType": kind},
                                      "weapon models stand without their behaviour"),
                  reg.component("MeshRenderer", {"mesh": mesh, "color": color, "scale": vec(*size)}),
                  active=(i == 0))
              for i, (name, kind, mesh, size, color) in enumerate(WEAPONS)]
    return obj("WeaponHolder", reg.component("RightWeapon"), children=models, active=False)


def weapon_list():
    return [f"Root/WeaponHolder/{name}" for name, *_ in WEAPONS]


def pickups(reg):
    kids = []
    for no, pos in PICKUPS:
        name, kind, mesh, size, color = WEAPONS[no]
        kids.append(obj(f"{name}Pickup",
                        reg.component("Weapon", {"iWeaponNo": no, "weaponType": kind}),
                        reg.component("BoxCollider", {"isTrigger": True, "size": [1.4, 1.6, 1.4], "center": [0, 1.0, 0]}),
                        reg.component("MeshRenderer", {"mesh": mesh, "color": color, "scale": vec(*size),
                                                       "offset": [0, 0.9, 0]}),
                        tag="WeaponSensor", position=pos))
    return obj("Weapons", children=kids)


def _action_point(reg, name, position, heading, action, message, title, cloth=0, size=(1.0, 1.6, 1.0),
                  mesh=None, tag="ActionObject"):
    caption_en(message)  # a key the caption table holds, or the run fails here
    fields = {"title": title, "message": message, "iCost": 0, "iActionId": action, "iItemNo": 0, "iShopId": 0,
              "iClothId": cloth, "iVehicleId": 0, "targetPosition": vec(*position),
              "targetRotation": [0, heading, 0]}
    return obj(name,
               reg.component("ActionEventObject", fields, "action points stand as tagged volumes without their behaviour"),
               reg.component("ActionObject"),
               reg.component("BoxCollider", {"isTrigger": True, "size": vec(*size), "center": vec(0, size[1] / 2 + 0.2, 0)}),
               mesh,
               tag=tag, position=position, rotation=(0, heading, 0))


def _seat_mesh(reg, color):
    return reg.component("MeshRenderer", {"mesh": "Box", "color": color, "scale": [0.5, 0.45, 0.5],
                                          "offset": [0, 0.5, 0]})


def action_points(reg):
    kids = []
    for i, entry in enumerate(TOILET_SEAT_ENTRIES):
        pos, heading = places.toilet_seat(entry)
        kids.append(_action_point(reg, f"ToiletSeat{i}", pos, heading, ACTION_SIT,
                                  "CommentToilet", "Toilet"))
    pos, heading = places.toilet_seat(STANDING_TOILET_ENTRY)
    kids.append(_action_point(reg, "StandingToilet", pos, heading, ACTION_TOILET_STAND_PISS,
                              "CommentUrinal", "Urinal"))
    # A changing place works by walking in and shows no comment: its volume is not tagged
    # "ActionObject", so only the point's own trigger (which switches the clothes) answers.
    for name, cloth, pos, heading, message in CHANGING:
        kids.append(_action_point(reg, name, pos, heading, ACTION_CLOTH_CHANGE, message, "Changing place",
                                  cloth, size=(1.6, 2.0, 1.6), tag=None,
                                  mesh=reg.component("MeshRenderer", {"mesh": "Plane", "color": [0.3, 0.6, 0.9, 0.6],
                                                                      "scale": [1.6, 1, 1.6], "offset": [0, 0.02, 0]})))
    return obj("ActionPoints", children=kids)


def chairs(reg):
    kids = [_action_point(reg, name, pos, heading, ACTION_SIT, "CommentSit", "Chair",
                          mesh=_seat_mesh(reg, [0.55, 0.35, 0.2, 1]))
            for name, pos, heading in CHAIRS]
    return obj("ChairObjects", children=kids)
