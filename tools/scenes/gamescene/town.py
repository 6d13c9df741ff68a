""""World": the town and the sun.

Once assets/prefabs/Town.json exists the town is one instance of it, and the
director's two world halves are the objects named schoolInternal / schoolOutside
(any capitalisation) inside it. Until then a flat ground stands in for the town and
the two halves are empty groups; the ground has no navigation geometry, so persons
walk straight to their seats, upper floors included.
"""

import json

from . import prop_players
from .nodes import instance, obj

HALVES = ("schoolInternal", "schoolOutside")


def _find(node, wanted, path=""):
    here = f"{path}/{node['name']}" if path else node["name"]
    if node.get("name", "").lower() == wanted.lower():
        return here
    for kid in node.get("children", []):
        if "name" in kid:
            found = _find(kid, wanted, here)
            if found:
                return found
    return None


def _sun(reg):
    return obj("Sun",
               reg.component("DirectionalLight", {"color": [1, 0.96, 0.9], "ambient": [0.45, 0.46, 0.5],
                                                  "shadows": True, "shadowDistance": 60}),
               reg.component("RenderSettings", {"fog": True, "fogColor": [0.62, 0.75, 0.9], "fogStart": 120,
                                                "fogEnd": 420}),
               rotation=(50, -30, 0))


def world(reg, repo):
    """The World node and the paths of the two world halves."""
    town_file = repo / "assets" / "prefabs" / "Town.json"
    if town_file.exists():
        root = json.loads(town_file.read_text(encoding="utf-8"))["root"]
        root = dict(root, name="Town")
        paths = {}
        for half in HALVES:
            found = _find(root, half)
            if not found:
                raise SystemExit(f"assets/prefabs/Town.json has no object named {half}")
            paths[half] = "World/" + found
        town = instance("Town", "Town", overrides=prop_players.overrides(reg, root))
        return obj("World", children=[town, _sun(reg)]), paths
    reg.note("Town prefab", "assets/prefabs/Town.json is not there yet; a flat ground stands in")
    ground = obj("Ground",
                 reg.component("MeshRenderer", {"mesh": "Box", "color": [0.45, 0.58, 0.38, 1]}),
                 reg.component("BoxCollider", {"isStatic": True}),
                 position=(18, -0.1, 225), scale=(460, 0.2, 620))
    node = obj("World", children=[ground, obj("SchoolInternal", active=False), obj("SchoolOutside"), _sun(reg)])
    return node, {"schoolInternal": "World/SchoolInternal", "schoolOutside": "World/SchoolOutside"}
