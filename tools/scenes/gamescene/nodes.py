"""Scene-file nodes (see engine/scene/scene_file.h for the format)."""

from .jsonfmt import vec
from .registry import components as _kept


def obj(name, *comps, children=None, position=None, rotation=None, scale=None, tag=None, active=None,
        id=None):
    n = {"name": name}
    if id is not None:
        n["id"] = id
    if tag is not None:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = vec(*position)
    if rotation is not None:
        n["rotation"] = vec(*rotation)
    if scale is not None:
        n["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else scale
    kept = _kept(*comps)
    if kept:
        n["components"] = kept
    kids = [c for c in (children or []) if c is not None]
    if kids:
        n["children"] = kids
    return n


def instance(prefab, name, *comps, overrides=None, children=None, position=None, rotation=None,
             tag=None, active=None):
    n = {"prefab": prefab, "name": name}
    if tag is not None:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = vec(*position)
    if rotation is not None:
        n["rotation"] = vec(*rotation)
    if overrides:
        n["overrides"] = overrides
    kept = _kept(*comps)
    if kept:
        n["components"] = kept
    kids = [c for c in (children or []) if c is not None]
    if kids:
        n["children"] = kids
    return n


def child(node, path):
    """The descendant of a node at a slash path of names, or None."""
    for part in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == part), None)
        if node is None:
            return None
    return node
