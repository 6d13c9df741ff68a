"""Townsfolk: extra persons who walk rounds of the town's pavements for ever, for measuring the
game with a crowd (gen_game_scene.py --extra-persons N writes the variant GameSceneCrowd).
They are not on the director's lists, so the school day's commands leave them alone.

Each walks a round of four points on the middle lines of the pavements, drawn with a fixed
seed, so the variant is the same on every run.
"""
import pathlib
import random
import sys

from .cast_prefabs import person_children
from .jsonfmt import vec
from .looks import figure
from .nodes import instance

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "town"))

from townlib.outdoors import PAVE_TOP, PAVEMENTS  # noqa: E402

SEED = 20261225
WAYPOINTS = 4
SPEED = 1.4  # a stroll, as the caretaker's
FIRST_NO = 200  # above every table index a person's number picks
COLORS = {"topColor": [0.55, 0.4, 0.3, 1], "bottomColor": [0.25, 0.25, 0.3, 1]}


def _middle_lines():
    """(start, end) of each pavement's middle line, 1 unit in from its ends."""
    lines = []
    for rect, _cuts in PAVEMENTS.values():
        if rect.x1 - rect.x0 >= rect.z1 - rect.z0:
            z = (rect.z0 + rect.z1) / 2
            lines.append(((rect.x0 + 1, z), (rect.x1 - 1, z)))
        else:
            x = (rect.x0 + rect.x1) / 2
            lines.append(((x, rect.z0 + 1), (x, rect.z1 - 1)))
    return [line for line in lines if abs(line[1][0] - line[0][0]) + abs(line[1][1] - line[0][1]) > 4]


def _point(rng, lines):
    (x0, z0), (x1, z1) = rng.choice(lines)
    t = rng.random()
    return (round(x0 + (x1 - x0) * t, 2), PAVE_TOP, round(z0 + (z1 - z0) * t, 2))


def townsfolk(reg, count):
    rng = random.Random(SEED)
    lines = _middle_lines()
    out = []
    for i in range(count):
        route = [_point(rng, lines) for _ in range(WAYPOINTS)]
        fields = {"Person.iNo": FIRST_NO + i, "Person.personType": "Staff", "Person.personMode": "Loop",
                  "Person.defaultState": "Walk", "Person.personNameEN": "Passer-by",
                  "Person.personNameJP": "通行人", "Person.positionList": [vec(*p) for p in route],
                  "NavAgent.speed": SPEED}
        out.append(instance("Teacher", f"Walker{i}", figure(reg, COLORS), overrides=reg.overrides(fields),
                            position=route[0], rotation=(0, 0, 0), children=person_children()))
    return out
