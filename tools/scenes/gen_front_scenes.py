#!/usr/bin/env python3
"""Writes the front-end scenes, assets/scenes/TitleScene.json and
assets/scenes/CharacterSelectScene.json.

    python3 tools/scenes/gen_front_scenes.py          # write the files
    python3 tools/scenes/gen_front_scenes.py --check  # exit 1 if the committed files differ

Like gen_game_scene.py it reads the classes from the built program's registry
(--print-registry, see tools/programdata.py; --program PATH picks the program) and writes only
registered components, fields and bindings; what it had to leave out is printed
("pending"). Python 3 standard library only; the output is the same on every run.
"""

import sys

sys.dont_write_bytecode = True  # keep the source tree clean

import pathlib  # noqa: E402

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import programdata  # noqa: E402

programdata.configure(sys.argv)  # --program / --registry

from frontscenes import select, title
from gamescene.jsonfmt import dumps
from gamescene.registry import Registry, repo_root


def build(repo):
    reg = Registry.from_program()
    files = {
        "assets/scenes/TitleScene.json": dumps(title.scene(reg)),
        "assets/scenes/CharacterSelectScene.json": dumps(select.scene(reg)),
    }
    return files, reg.pending


def main(argv):
    check = "--check" in argv[1:]
    repo = repo_root()
    files, pending = build(repo)
    stale = []
    for rel, text in files.items():
        path = repo / rel
        old = path.read_text(encoding="utf-8") if path.exists() else None
        if old == text:
            continue
        stale.append(rel)
        if not check:
            path.write_text(text, encoding="utf-8")
    for what, why in pending:
        print(f"pending: {what}: {why}", file=sys.stderr)
    if check and stale:
        print("out of date (run tools/scenes/gen_front_scenes.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    if not check:
        print(f"wrote {len(stale)} of {len(files)} files" if stale else "files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
