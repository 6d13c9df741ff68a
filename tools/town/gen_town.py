#!/usr/bin/env python3
"""Generates the town prefab (assets/prefabs/Town.json) from the description in townlib/.

    python3 tools/town/gen_town.py            write the prefab
    python3 tools/town/gen_town.py --check    exit 1 if the committed prefab is out of date

The seats, entrances and places come from the built program (`--program PATH`, see
tools/programdata.py).

Deterministic: the same description always gives the same bytes. See docs/TOWN.md.
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import programdata  # noqa: E402

programdata.configure(sys.argv)  # --program / --registry: where the town's tables come from

from townlib import buildings, outdoors, school, seats  # noqa: E402
from townlib.check import check_targets  # noqa: E402
from townlib.prefab import BoxRegistry, Node, prefab_text  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
OUTPUT = REPO / "assets" / "prefabs" / "Town.json"
MAX_OBJECTS = 4000

NAV_SETTINGS = {"agentRadius": 0.3, "agentHeight": 1.8, "agentMaxClimb": 0.35,
                "agentMaxSlope": 45.0}


def build_town():
    registry = BoxRegistry()
    Node.registry = registry
    town = Node("Town")
    Node("NavMeshSettings", town, components=[{"type": "NavMeshSettings",
                                              "fields": NAV_SETTINGS}])
    school.build(town)
    buildings.build(town)
    outdoors.build(town)
    Node.registry = None
    return town, registry


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed prefab instead of writing it")
    parser.add_argument("--output", type=pathlib.Path, default=OUTPUT)
    args = parser.parse_args()

    town, registry = build_town()
    problems = check_targets(registry, seats.all_targets())
    count = town.count()
    if count > MAX_OBJECTS:
        problems.append(f"{count} objects, more than {MAX_OBJECTS}")
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    text = prefab_text(town)
    if args.check:
        current = args.output.read_text(encoding="utf-8") if args.output.exists() else ""
        if current != text:
            print(f"{args.output} is out of date: run tools/town/gen_town.py", file=sys.stderr)
            return 1
        return 0
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(text, encoding="utf-8")
    print(f"wrote {args.output.relative_to(REPO)}: {count} objects, {len(registry.boxes)} pieces")
    return 0


if __name__ == "__main__":
    sys.exit(main())
