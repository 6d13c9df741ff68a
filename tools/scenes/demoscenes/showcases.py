"""What each demonstration scene shows: a building of the town (built by the town's own
description in tools/town/townlib) or a room of furniture, and which switcher and camera it
carries. Every name a switcher's key opens is here, so every key leads somewhere."""

import itertools

from townlib import buildings, furniture as F, palette as P, school
from townlib.prefab import Kind, Node

SWITCH, WINE, CT = "SceneSwitch", "SceneSwitchWineLiquor", "SceneSwitch_CT"
FREE, FLY = "CameraFreeflight", "Fly"

# The switchers' tables (game/props/scene_switch.cpp): key -> scene.
KEYS = {
    SWITCH: ["Structure 01", "Structure 02", "Structure 03", "Structure 04", "Structure 05",
             "Props Furniture and Textures Demo"],
    WINE: ["Structure_01", "Structure_02", "Structure_03", "Structure_04", "Structure_05", "Structure_06",
           "Props Furniture Showcase"],
    CT: ["Demo 1 Structure 1", "Demo 2 Structure 2", "Demo 3 Structure 3", "Demo 4 Structure 4",
         "Demo 5 Structure 5", "Props Furniture and Textures Demo"],
}


def _furniture_room(g):
    """Rows of the town's furniture on a floor, with one of each TV programme and two taps."""
    g.box_span("Floor", -12, -0.3, -8, 12, 0.0, 8, P.WOOD_FLOOR, Kind.WALKABLE)
    g.box_span("BackWall", -12, 0.0, 8, 12, 3.0, 8.25, P.SCHOOL_INNER, Kind.SOLID)
    for i, (programme, x) in enumerate(zip(("Cooking", "Interview", "Nature", "Sport"), (-9, -3, 3, 9))):
        F.tv_set(g, f"tv{i}", x, 1.3, 7.9, 180, programme=programme)
    for i, x in enumerate((-10.0, -7.5, -5.0)):
        F.desk_and_chair(g, f"desk{i}", (x, 0.0, 3.5, 180), 0.0)
    F.sink_with_tap(g, "sink0", 0.0, 7.65, 0.0, 0)
    F.sink_with_tap(g, "sink1", 1.0, 7.65, 0.0, 0)
    F.shelf(g, "shelf", 4.0, 6.6, 7.0, 7.6, 0.0)
    F.vending_machine(g, "vending0", 9.0, 7.4, 0.0, 180)
    F.vending_machine(g, "vending1", 10.2, 7.4, 0.0, 180, P.rgb(0.15, 0.35, 0.75))
    F.sofa(g, "sofa", 4.0, 1.0, 7.0, 2.0, 0.0)
    F.table(g, "table", -2.0, 0.5, 0.0, 2.0, 0.0)
    F.bench(g, "bench", 8.0, -3.0, 0.0)
    F.tree(g, "tree", -9.0, -5.0, 0.0)
    F.lamp_post(g, "lamp", 10.0, -6.0, 0.0)


def _pool(g):
    """The pool, with a wash basin and its tap on the deck by the basin's south end."""
    buildings.pool(g)
    b = buildings.POOL_BASIN
    F.sink_with_tap(g, "deckSink", b.x0 + 1.0, b.z0 - 1.2, buildings.POOL_DECK, 180)


def _furniture_textures(g):
    _furniture_room(g)
    F.car(g, "car", 0.0, -5.0, 0.0, "x", P.rgb(0.8, 0.2, 0.2))


# Scene name -> (what it shows, switcher, camera)
SCENES = {
    "Structure 01": (buildings.cafe, SWITCH, FREE),
    "Structure 02": (buildings.sushi_shop, SWITCH, FREE),
    "Structure 03": (buildings.dojo, SWITCH, FREE),
    "Structure 04": (buildings.teachers_lounge, SWITCH, FREE),
    "Structure 05": (buildings.massage_shop, SWITCH, FREE),
    "Props Furniture and Textures Demo": (_furniture_textures, SWITCH, FREE),
    "Structure_01": (buildings.restaurant, WINE, FREE),
    "Structure_02": (buildings.gymnasium, WINE, FREE),
    "Structure_03": (_pool, WINE, FREE),
    "Structure_04": (buildings.cafe, WINE, FREE),
    "Structure_05": (buildings.sushi_shop, WINE, FREE),
    "Structure_06": (school.build, WINE, FREE),
    "Props Furniture Showcase": (_furniture_room, WINE, FLY),
    "Demo 1 Structure 1": (buildings.teachers_lounge, CT, FREE),
    "Demo 2 Structure 2": (buildings.massage_shop, CT, FREE),
    "Demo 3 Structure 3": (buildings.restaurant, CT, FREE),
    "Demo 4 Structure 4": (buildings.gymnasium, CT, FREE),
    "Demo 5 Structure 5": (buildings.dojo, CT, FREE),
}


def check():
    """Every scene a key names has its showcase."""
    named = set(itertools.chain.from_iterable(KEYS.values()))
    missing = sorted(named - set(SCENES))
    if missing:
        raise SystemExit("no showcase for " + ", ".join(missing))
