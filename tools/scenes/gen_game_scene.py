#!/usr/bin/env python3
"""Writes the game scene, assets/scenes/GameScene.json, and its Cast* prefabs.

    python3 tools/scenes/gen_game_scene.py          # write the files
    python3 tools/scenes/gen_game_scene.py --check  # exit 1 if the committed files differ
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


def build(repo):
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
    ])
    scene = {"format": 1, "name": "GameScene", "objects": [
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
    files = {"assets/scenes/GameScene.json": dumps(scene)}
    reg.validate(scene)
    for name, prefab in prefabs(reg).items():
        reg.validate(prefab)
        files[f"assets/prefabs/{name}.json"] = dumps(prefab)
    return files, reg.pending, reg.errors


def main(argv):
    repo = repo_root()
    files, pending, errors = build(repo)
    return write_or_check(repo, files, pending, errors, "--check" in argv[1:],
                          "tools/scenes/gen_game_scene.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
