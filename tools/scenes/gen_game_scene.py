#!/usr/bin/env python3
"""Writes the game scene, assets/scenes/GameScene.json, and its Cast* prefabs.

    python3 tools/scenes/gen_game_scene.py          # write the files
    python3 tools/scenes/gen_game_scene.py --check  # exit 1 if the committed files differ
    python3 tools/scenes/gen_game_scene.py --extra-persons N  # only the variant GameSceneCrowd
        [--program PATH | --registry FILE]          # the program to ask (tools/programdata.py)

Run it again after changing the generator or when a class that the scene uses lands in
the program: the generator asks the built program for its registry and tables
(`schooltown --print-registry`) and writes only the components, fields and button bindings
the program registers. What it had to leave out is printed at the end ("pending"); a field
that a registered class does not have is an error and fails the run (also with --check).
The output depends on nothing but the repository and the program built from it (Python 3
standard library only), so it is the same on every run.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import pathlib  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import programdata  # noqa: E402

programdata.configure(sys.argv)  # --program / --registry, read before the tables are

from gamescene import cast, director, panels, player, props, scenery, scoreboard, switches, town, vehicles
from gamescene.cast_prefabs import prefabs
from generated import write_or_check
from gamescene.jsonfmt import dumps
from gamescene.nodes import obj
from gamescene.registry import Registry, repo_root


def build(repo, extra_persons=0):
    reg = Registry.from_program()
    ui = panels.Panels(reg)
    canvases = ui.build()
    world, halves = town.world(reg, repo)
    students, teachers, police = cast.students(reg), cast.teachers(reg), cast.police(reg)
    cats, critters = cast.decorative(reg)
    persons = obj("Persons", children=[
        obj("Students", children=students),
        obj("Teachers", children=teachers),
        obj("Police", children=police),
        obj("Staff", children=cast.staff(reg)),
        obj("Animals", children=cast.animal_persons(reg)),
        obj("Cats", children=cats),
        obj("Critters", children=critters),
        _townsfolk(reg, extra_persons),
    ])
    name = "GameSceneCrowd" if extra_persons else "GameScene"
    scene = {"format": 1, "name": name, "objects": [
        director.root(reg, ui.refs, halves, students, teachers, police),
        director.place_info(reg),
        director.message_data(reg),
        world,
        player.player_group(reg, ui.refs),
        persons,
        vehicles.vehicles(reg),
        props.pickups(reg),
        props.action_points(reg),
        props.chairs(reg),
        scoreboard.scoreboard(reg),
        switches.switches(reg),
        scenery.scenery(reg),
        canvases,
    ]}
    files = {f"assets/scenes/{name}.json": dumps(scene)}
    reg.validate(scene)
    if extra_persons:
        return files, reg.pending, reg.errors  # the variant shares the game scene's prefabs
    for name, prefab in prefabs(reg).items():
        reg.validate(prefab)
        files[f"assets/prefabs/{name}.json"] = dumps(prefab)
    return files, reg.pending, reg.errors


def _townsfolk(reg, count):
    if not count:
        return None
    from gamescene.townsfolk import townsfolk
    return obj("Townsfolk", children=townsfolk(reg, count))


def _extra_persons(argv):
    """The N of --extra-persons N (taken out of argv), 0 without the option."""
    if "--extra-persons" not in argv:
        return 0
    i = argv.index("--extra-persons")
    value = argv[i + 1] if i + 1 < len(argv) else ""
    del argv[i:i + 2]
    if not value.isdigit() or not 1 <= int(value) <= 20000:
        raise SystemExit("--extra-persons needs a number of persons from 1 to 20000")
    return int(value)


def main(argv):
    repo = repo_root()
    extra = _extra_persons(argv)
    if extra and "--check" in argv[1:]:
        raise SystemExit("--extra-persons writes a local variant; there is nothing committed to check")
    files, pending, errors = build(repo, extra)
    return write_or_check(repo, files, pending, errors, "--check" in argv[1:],
                          "tools/scenes/gen_game_scene.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
