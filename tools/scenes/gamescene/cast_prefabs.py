"""Prefabs of the cast: the head widgets and the sensor every person carries, the
animal persons, and the decorative cats and animals.

Students, teachers and police officers are instances of the existing Student,
Teacher and Police prefabs (person, agent, animated body); the game scene adds the
two child prefabs below to each of them.
"""

from .layers import LAYER_PERSON_SENSOR, LAYER_PLAYER
from .looks import figure
from .nodes import obj, instance
from .ui import image, text

# The animation states a person's controller must hold.
PERSON_STATES = ["Idle", "Walk", "Run", "Sit", "Crawl", "Swim01", "Typing", "Guard", "Kick", "Attack",
                 "Shoot", "Idle_Aim", "Damage", "Down", "Die", "Greet", "ShakeHand", "Kiss", "Hug", "Refuse"]
CAT_STATES = ["A_idle", "A_walk", "A_play", "A_cry", "B_idle", "C_idle", "D_idle", "E_idle"]


def _prefab(root):
    return {"format": 1, "root": root}


def head_widgets(reg):
    """CastHead: the world-space canvas above a person. Persons find, in this order, the
    first image (the bubble), the first two texts (name plate, then message) and the
    first slider (the HP bar), so Name comes before Bubble and nothing before the
    bubble carries an image."""
    rect = lambda amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5): {"type": "UiRect", "fields": {
        "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}
    return _prefab(obj(
        "Head",
        rect((0.5, 0.5), (0.5, 0.5), size=(220, 120), pivot=(0.5, 0)),
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "worldUnitsPerPixel": 0.007,
                                      "faceCamera": True, "dynamicPixelsPerUnit": 2}},
        position=(0, 1.95, 0),
        children=[
            obj("Name", rect((0, 0), (1, 0), (0, 14), (0, 28), (0.5, 0)),
                text("", 20, [1, 0.96, 0.75, 1], "MiddleCenter", wrap=False)),
            obj("Bubble", rect((0, 0), (1, 0), (0, 46), (0, 72), (0.5, 0)), image([1, 1, 1, 0.92], raycast=False),
                children=[obj("Message", rect((0, 0), (1, 1), (0, 0), (-12, -8)),
                              text("", 18, [0.1, 0.1, 0.12, 1], "MiddleCenter"))]),
            obj("HP", rect((0.15, 0), (0.85, 0), (0, 4), (0, 8), (0.5, 0)), image([0.15, 0.15, 0.15, 0.8], raycast=False),
                reg.component("Slider", {"minValue": 0, "maxValue": 100, "value": 100, "interactable": False,
                                         "fillRect": "./Fill"}),
                children=[obj("Fill", rect((0, 0), (1, 1)), image([0.85, 0.2, 0.2, 1], raycast=False))]),
        ]))


# The melee reach: a person strikes a player closer than sqrt(2) units (squared distance 2).
MELEE_REACH = 1.415
# The player's body is a capsule of this radius (player.py).
PLAYER_RADIUS = 0.35


def sensor(reg):
    """CastSensor: the trigger volume by which the player notices a person and through which
    they hurt each other. A flat box at chest height: its half width plus the player's radius
    covers the melee reach, and it stays clear of the floor and of desks and chairs below the
    waist (a volume resting on the town's geometry overlaps it on every physics step for
    nothing)."""
    half = round(MELEE_REACH - PLAYER_RADIUS + 0.05, 2)
    return _prefab(obj(
        "PersonSensor",
        reg.component("BoxCollider", {"isTrigger": True, "size": [2 * half, 0.5, 2 * half], "center": [0, 1.3, 0],
                                      # Meets only the player's layer: no pairs with other sensors or the town.
                                      "layer": LAYER_PERSON_SENSOR, "layerMask": 1 << LAYER_PLAYER},
                      "the sensor is a tagged object without a volume until colliders load from scene files"),
        reg.component("PersonSensor", note="the sensor's behaviour comes with person combat"),
        tag="PersonSensor"))


def person_children():
    return [instance("CastSensor", "PersonSensor"), instance("CastHead", "Head")]


def animal_person(reg):
    """CastAnimal: a four-legged person (kind Animal or Cat) that walks, follows and bites."""
    return _prefab(obj(
        "Animal",
        reg.component("Person", {"personType": "Animal", "defaultState": "Idle"}),
        reg.component("NavAgent", {"radius": 0.3, "height": 0.8}),
        figure(reg, {"rig": "Quadruped", "scale": 0.8}),
        children=[
            obj("Body", reg.component("Animator", {"states": PERSON_STATES, "defaultState": "Idle",
                                                   "rig": "Quadruped"})),
            instance("CastSensor", "PersonSensor"),
            instance("CastHead", "Head", position=(0, 1.1, 0)),
        ]))


def decorative_cat(reg):
    """CastCat: a cat that only shows one looping animation."""
    return _prefab(obj(
        "Cat",
        reg.component("Cat", {"defaultState": "A_idle"}, "the animator's default state shows the pose meanwhile"),
        reg.component("Animator", {"states": CAT_STATES, "defaultState": "A_idle", "rig": "Quadruped"}),
        figure(reg, {"rig": "Quadruped", "scale": 0.45,
                                         "skinColor": [0.93, 0.6, 0.3, 1], "hairColor": [0.55, 0.3, 0.12, 1]})))


def decorative_animal(reg):
    """CastCritter: an animal object that is merely marked as one."""
    return _prefab(obj(
        "Critter",
        reg.component("Animal", note="animal objects stand without their marker"),
        reg.component("Animator", {"defaultState": "Idle", "rig": "Quadruped"}),
        figure(reg, {"rig": "Quadruped", "scale": 0.7})))


def prefabs(reg):
    return {
        "CastHead": head_widgets(reg),
        "CastSensor": sensor(reg),
        "CastAnimal": animal_person(reg),
        "CastCat": decorative_cat(reg),
        "CastCritter": decorative_animal(reg),
    }
