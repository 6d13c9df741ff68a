#!/usr/bin/env python3
"""Writes the front-end scenes, assets/scenes/TitleScene.json and
assets/scenes/CharacterSelectScene.json.

    python3 tools/scenes/gen_front_scenes.py          # write the files
    python3 tools/scenes/gen_front_scenes.py --check  # exit 1 if the committed files differ
        [--program PATH | --registry FILE]            # the program to ask (tools/programdata.py)

Like gen_game_scene.py it asks the built program for its registry (`schooltown
--print-registry`) and writes only registered components, fields and bindings; what it had to
leave out is printed ("pending"), a field a registered class does not have fails the run.
Python 3 standard library only; the output is the same on every run.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import pathlib  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import programdata  # noqa: E402

programdata.configure(sys.argv)  # --program / --registry

from frontscenes import select, title  # noqa: E402
from generated import write_or_check  # noqa: E402
from gamescene.jsonfmt import dumps  # noqa: E402
from gamescene.registry import Registry, repo_root  # noqa: E402


def build():
    reg = Registry.from_program()
    scenes = {
        "assets/scenes/TitleScene.json": title.scene(reg),
        "assets/scenes/CharacterSelectScene.json": select.scene(reg),
    }
    for scene in scenes.values():
        reg.validate(scene)
    return {rel: dumps(scene) for rel, scene in scenes.items()}, reg.pending, reg.errors


def main(argv):
    files, pending, errors = build()
    return write_or_check(repo_root(), files, pending, errors, "--check" in argv[1:],
                          "tools/scenes/gen_front_scenes.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
