"""The program's own description of its scene data, for the generators.

`schooltown --print-registry` prints every registered class (its base, fields with type and
default, operations) and the data tables the program is built with (the director's places,
PlaceInfo's seats and entrances, the clothes numbers). The generators read that instead of
keeping copies of the tables or reading the C++ sources, so they need a built program:

    --program PATH          the schooltown binary to ask (also the SCHOOLTOWN_PROGRAM variable)
    --registry FILE         a saved --print-registry output instead of a program

Without either, the program of build/release or else build/debug of this repository is used.
"""

import json
import os
import pathlib
import subprocess

REPO = pathlib.Path(__file__).resolve().parents[1]
_DEFAULT_PROGRAMS = ("build/release/apps/schooltown/schooltown", "build/debug/apps/schooltown/schooltown")

_source = {"program": None, "registry": None}
_data = None


class ProgramDataError(SystemExit):
    """Raised (as an exit with a message) when the program's data cannot be read."""

    def __init__(self, message):
        super().__init__("programdata: " + message)


def configure(argv):
    """Takes --program PATH / --registry FILE out of argv (a list, changed in place)."""
    for option in ("--program", "--registry"):
        while option in argv:
            i = argv.index(option)
            if i + 1 >= len(argv):
                raise ProgramDataError(f"{option} needs a value")
            _source[option[2:]] = argv[i + 1]
            del argv[i:i + 2]
    return argv


def _program():
    given = _source["program"] or os.environ.get("SCHOOLTOWN_PROGRAM")
    if given:
        return pathlib.Path(given)
    for rel in _DEFAULT_PROGRAMS:
        if (REPO / rel).is_file():
            return REPO / rel
    raise ProgramDataError("no schooltown program found: build it first (cmake --build --preset release) "
                           "or name one with --program PATH")


def _read():
    if _source["registry"]:
        try:
            return pathlib.Path(_source["registry"]).read_text(encoding="utf-8")
        except OSError as e:
            raise ProgramDataError(f"cannot read {_source['registry']}: {e}")
    program = _program()
    try:
        run = subprocess.run([str(program), "--print-registry"], capture_output=True, text=True, check=False,
                             timeout=120)
    except OSError as e:
        raise ProgramDataError(f"cannot run {program}: {e}")
    if run.returncode != 0:
        raise ProgramDataError(f"{program} --print-registry failed ({run.returncode}): {run.stderr.strip()}")
    return run.stdout


def data():
    """The parsed --print-registry output (read once)."""
    global _data
    if _data is None:
        try:
            parsed = json.loads(_read())
        except json.JSONDecodeError as e:
            raise ProgramDataError(f"the registry output is no JSON: {e}")
        if not isinstance(parsed, dict) or parsed.get("format") != 1 or "classes" not in parsed:
            raise ProgramDataError("the registry output is not of format 1")
        _data = parsed
    return _data


def classes():
    return {c["name"]: c for c in data()["classes"]}


def table(name):
    tables = data().get("tables", {})
    if name not in tables:
        raise ProgramDataError(f"the program has no table '{name}'")
    return tables[name]


def heading(angles):
    """The heading of Euler angles, as the sources write it (an int when whole)."""
    y = angles[1]
    return int(y) if float(y).is_integer() else y


def seats(positions, angles):
    """(x, y, z, heading) for entry i of a PlaceInfo seat list and its angle list."""
    s = table("seats")
    return [(p[0], p[1], p[2], heading(a)) for p, a in zip(s[positions], s[angles])]
