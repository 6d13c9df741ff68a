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
from gamescene.jsonfmt import dumps  # noqa: E402
from gamescene.registry import Registry  # noqa: E402


def main(argv):
    check = "--check" in argv[1:]
    showcases.check()
    reg = Registry.from_program()
    texts = {name: dumps(build_scene(reg, name, *spec)) for name, spec in showcases.SCENES.items()}
    texts[drag_pad.NAME] = dumps(drag_pad.build(reg))
    if reg.errors:
        for what, why in reg.errors:
            print(f"error: {what}: {why}", file=sys.stderr)
        print("the program cannot load what the generator would write; nothing written", file=sys.stderr)
        return 1
    stale = []
    for name, text in texts.items():
        path = REPO / "assets" / "scenes" / f"{name}.json"
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        stale.append(name)
        if not check:
            path.write_text(text, encoding="utf-8")
    for what, why in reg.pending:
        print(f"pending: {what}: {why}", file=sys.stderr)
    if check and stale:
        print("out of date (run tools/scenes/gen_demo_scenes.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    if not check:
        print(f"wrote {len(stale)} of {len(texts)} scenes" if stale else "scenes up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
