"""Prefab objects and the static pieces of the town, written as a scene-file prefab.

Every piece is a unit box placed by its object's transform: position = the box centre in world
units, scale = the box's full size, rotation (Euler degrees) only where a piece is tilted or
turned. Its components all work in the object's own space, so they keep the defaults:
MeshRenderer draws the unit "Box", BoxCollider and NavGeometry use size [1, 1, 1] and centre
[0, 0, 0]. Group objects sit at the origin with no rotation or scale, so a piece's transform is
its world transform.
"""
import json
from dataclasses import dataclass
from enum import Enum


class Kind(Enum):
    """What a piece is for; decides its components."""
    WALKABLE = "walkable"   # floors, stairs, ramps, pavements: drawn, solid, walked on
    SOLID = "solid"         # walls, furniture: drawn, solid, an obstacle to navigation
    PROP = "prop"           # chairs, glass, small things: drawn and solid, ignored by navigation
    DECOR = "decor"         # lines, panels, water, open doors: drawn only
    BLOCKER = "blocker"     # invisible obstacle: solid and blocks navigation, not drawn
    RAMP = "ramp"           # invisible walkable slope over a flight of steps: solid, walked on


@dataclass(frozen=True)
class Box:
    """One piece as placed, kept for the generator's own checks."""
    path: str
    kind: Kind
    center: tuple
    size: tuple
    rotation: tuple  # Euler degrees, (0, 0, 0) when axis-aligned

    @property
    def axis_aligned(self):
        return self.rotation == (0.0, 0.0, 0.0)

    def lo(self, axis):
        return self.center[axis] - self.size[axis] / 2

    def hi(self, axis):
        return self.center[axis] + self.size[axis] / 2


def _num(v):
    """Fixed rounding so the output is the same on every run and platform."""
    r = round(float(v), 4)
    if r == 0:
        r = 0.0  # no "-0.0"
    return int(r) if r == int(r) and abs(r) < 1e9 else r


def _vec(v):
    return [_num(c) for c in v]


def mesh_renderer(color, shadows=True, mesh="Box"):
    return {"type": "MeshRenderer",
            "fields": {"mesh": mesh, "color": _vec(color), "castShadows": shadows}}


def box_collider():
    return {"type": "BoxCollider",
            "fields": {"size": [1, 1, 1], "center": [0, 0, 0], "isStatic": True}}


def nav_geometry(area):
    return {"type": "NavGeometry",
            "fields": {"size": [1, 1, 1], "center": [0, 0, 0], "area": area}}


def components_for(kind, color, shadows, mesh):
    comps = []
    if kind not in (Kind.BLOCKER, Kind.RAMP):
        comps.append(mesh_renderer(color, shadows, mesh))
    if kind != Kind.DECOR:
        comps.append(box_collider())
    if kind in (Kind.WALKABLE, Kind.RAMP):
        comps.append(nav_geometry("Walkable"))
    elif kind in (Kind.SOLID, Kind.BLOCKER):
        comps.append(nav_geometry("Obstacle"))
    return comps


class Node:
    """A prefab object: name, optional transform and components, ordered children."""

    registry = None  # a BoxRegistry collecting every piece, set by the generator

    def __init__(self, name, parent=None, position=None, rotation=None, scale=None,
                 components=None, active=True):
        if not name or "/" in name:
            raise ValueError(f"bad object name {name!r}")
        self.name = name
        self.parent = parent
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.components = list(components or [])
        self.active = active
        self.children = []
        self._names = set()
        if parent is not None:
            parent._adopt(self)

    def _adopt(self, child):
        if child.name in self._names:
            raise ValueError(f"two children named {child.name!r} under {self.path()}")
        self._names.add(child.name)
        self.children.append(child)

    def path(self):
        return self.name if self.parent is None else f"{self.parent.path()}/{self.name}"

    def group(self, name):
        """A child group at the origin."""
        return Node(name, self)

    def unique(self, stem):
        """stem, or stem_2, stem_3... whichever is not yet a child's name."""
        if stem not in self._names:
            return stem
        i = 2
        while f"{stem}_{i}" in self._names:
            i += 1
        return f"{stem}_{i}"

    def box(self, name, center, size, color, kind, rotation=None, shadows=None, mesh="Box"):
        """A piece: a unit box scaled to `size`, centred on `center`."""
        if any(s <= 0 for s in size):
            raise ValueError(f"{self.path()}/{name}: size {size} must be positive")
        if shadows is None:
            shadows = kind not in (Kind.WALKABLE, Kind.DECOR)
        rot = tuple(float(r) for r in rotation) if rotation else (0.0, 0.0, 0.0)
        node = Node(self.unique(name), self, position=center,
                    rotation=rot if rotation else None, scale=size,
                    components=components_for(kind, color, shadows, mesh))
        if Node.registry is not None:
            Node.registry.add(Box(node.path(), kind, tuple(map(float, center)),
                                  tuple(map(float, size)), rot))
        return node

    def box_span(self, name, x0, y0, z0, x1, y1, z1, color, kind, **kw):
        """A piece given by two opposite corners."""
        return self.box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                        (abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)), color, kind, **kw)

    def to_json(self):
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.position is not None:
            out["position"] = _vec(self.position)
        if self.rotation is not None:
            out["rotation"] = _vec(self.rotation)
        if self.scale is not None:
            out["scale"] = _vec(self.scale)
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out

    def count(self):
        return 1 + sum(c.count() for c in self.children)


class BoxRegistry:
    def __init__(self):
        self.boxes = []

    def add(self, box):
        self.boxes.append(box)

    def of_kind(self, *kinds):
        return [b for b in self.boxes if b.kind in kinds]


def _write_node(node, out, indent):
    """One line per object without children; groups open and close on their own lines."""
    pad = " " * indent
    data = node.to_json()
    children = data.pop("children", None)
    if not children:
        out.append(pad + json.dumps(data, separators=(", ", ": ")))
        return
    head = json.dumps(data, separators=(", ", ": "))[:-1]
    out.append(pad + head + ', "children": [')
    for i, child in enumerate(node.children):
        _write_node(child, out, indent + 1)
        if i + 1 < len(node.children):
            out[-1] += ","
    out.append(pad + "]}")


def prefab_text(root):
    lines = ['{"format": 1, "root":']
    _write_node(root, lines, 0)
    lines.append("}")
    return "\n".join(lines) + "\n"
