#!/usr/bin/env python3
"""Writes the demonstration scenes the scene switchers open (assets/scenes/<name>.json).

    python3 tools/scenes/gen_demo_scenes.py          # write the files
    python3 tools/scenes/gen_demo_scenes.py --check  # exit 1 if a committed file differs

Each scene is a small showcase of one of the town's buildings (built by the town's own
description, tools/town/townlib) or of its furniture, on a ground with the sun, with:
  - its scene switcher (keys 1 to 6 or 7 open the other showcases, Escape quits),
  - a free-flight camera ("MainCamera": CameraFreeflight, or Fly in the furniture showcase),
  - the demonstration character ("Character": controller) in front of the building, set as
    the Player of the building's doors, windows, TV sets and taps,
  - a label with the scene's name and its keys, turned toward the camera.
The scene list is tools/scenes/demoscenes/showcases.py. Beside them, "Drag Pad Demo"
(tools/scenes/demoscenes/drag_pad.py) plays the drag pad and the orbit camera on their own. Python 3 standard library only; the
same bytes on every run. Like the other generators it reads the built program's registry
(--program PATH or --registry FILE, tools/programdata.py).
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools" / "town"))
sys.path.insert(0, str(REPO / "tools"))

import programdata  # noqa: E402

programdata.configure(sys.argv)  # --program / --registry: the registry and tables of the built program

from demoscenes import drag_pad, showcases  # noqa: E402
from demoscenes.scene import build_scene  # noqa: E402
from generated import write_or_check  # noqa: E402
from gamescene.jsonfmt import dumps  # noqa: E402
from gamescene.registry import Registry  # noqa: E402


def main(argv):
    showcases.check()
    reg = Registry.from_program()
    files = {f"assets/scenes/{name}.json": dumps(build_scene(reg, name, *spec))
             for name, spec in showcases.SCENES.items()}
    files[f"assets/scenes/{drag_pad.NAME}.json"] = dumps(drag_pad.build(reg))
    return write_or_check(REPO, files, reg.pending, reg.errors, "--check" in argv[1:],
                          "tools/scenes/gen_demo_scenes.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
