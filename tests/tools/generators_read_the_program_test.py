#!/usr/bin/env python3
"""The scene and town generators take their schema and tables from the program: with the
program's own registry they reproduce the committed files; a field the registry does not know
fails --check; a changed table changes what they make; a broken registry is a clear error.

    generators_read_the_program_test.py PATH-TO-SCHOOLTOWN
"""

import json
import pathlib
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parents[2]
SCENE = [sys.executable, str(REPO / "tools/scenes/gen_game_scene.py"), "--check"]
TOWN = [sys.executable, str(REPO / "tools/town/gen_town.py"), "--check"]


def without_field(cls, field):
    def edit(reg):
        c = next(c for c in reg["classes"] if c["name"] == cls)
        c["fields"] = [f for f in c["fields"] if f["name"] != field]
    return edit


def moved_seat(reg):
    reg["tables"]["seats"]["teacher_seatList"][0][0] += 1.0


def main(program):
    registry = json.loads(subprocess.run([program, "--print-registry"], capture_output=True, text=True,
                                         check=True).stdout)
    cases = [
        # (what, generator, edit of the registry or raw text, expected exit, text expected on stderr)
        ("the program's own registry", SCENE, None, 0, ""),
        ("the program's own tables", TOWN, None, 0, ""),
        ("a field set through the registry", SCENE, without_field("Person", "iNo"), 1,
         "error: Person.iNo: no such field"),
        ("a field written directly", SCENE, without_field("UiRect", "anchorMin"), 1,
         "error: UiRect.anchorMin: no such field"),
        ("a seat of the program's table", TOWN, moved_seat, 1, "out of date"),
        ("a registry that is no JSON", SCENE, "{not json", 1, "programdata: the registry output is no JSON"),
        ("a registry of another format", TOWN, '{"format": 2}', 1, "programdata: the registry output is not of format 1"),
    ]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for what, command, edit, want_code, want_text in cases:
            path = pathlib.Path(tmp) / "registry.json"
            if isinstance(edit, str):
                path.write_text(edit, encoding="utf-8")
            else:
                data = json.loads(json.dumps(registry))
                if edit:
                    edit(data)
                path.write_text(json.dumps(data), encoding="utf-8")
            run = subprocess.run(command + ["--registry", str(path)], capture_output=True, text=True)
            if run.returncode != want_code or want_text not in run.stderr:
                failures += 1
                print(f"FAIL {what}: exit {run.returncode} (want {want_code}), stderr:\n{run.stderr[-2000:]}")
            else:
                print(f"ok   {what}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
