"""What the program's class registry holds, as the program prints it.

Every class that scene data may name registers itself next to its code; `schooltown
--print-registry` prints those classes with their base, fields and operations (see
tools/programdata.py). The generator only writes components, fields and button bindings the
program can load. A class or operation that has not landed yet is left out and collected in
`Registry.pending` (printed), so it is picked up by running the generator again once it lands; a
field the generator sets on a class the program registers but that the class does not have is a
mistake of the generator and collected in `Registry.errors`, which fails the run.
"""

import pathlib

import programdata


class Registry:
    def __init__(self, classes):
        # name -> {"base": str|None, "fields": set, "ops": set}
        self._classes = classes
        self.pending = []  # (what, why) pairs the generator had to leave out
        self.errors = []   # (what, why) pairs the program cannot load

    @classmethod
    def from_program(cls):
        classes = {}
        for name, c in programdata.classes().items():
            classes[name] = {
                "base": c.get("base"),
                "fields": {f["name"] for f in c.get("fields", [])},
                "ops": {o["name"] for o in c.get("operations", [])},
            }
        return cls(classes)

    def has(self, cls):
        return cls in self._classes

    def _lineage(self, cls):
        while cls in self._classes:
            yield self._classes[cls]
            cls = self._classes[cls]["base"]

    def has_field(self, cls, field):
        return any(field in c["fields"] for c in self._lineage(cls))

    def has_op(self, cls, op):
        return any(op in c["ops"] for c in self._lineage(cls))

    def note(self, what, why):
        if (what, why) not in self.pending:
            self.pending.append((what, why))

    def unknown_field(self, cls, field):
        """A field the generator sets: pending while its class has not landed, an error when the
        class is registered without it."""
        if not self.has(cls):
            self.note(f"{cls}.{field}", "field of a class not registered")
        elif (f"{cls}.{field}", "no such field") not in self.errors:
            self.errors.append((f"{cls}.{field}", "no such field"))

    def component(self, cls, fields=None, note=""):
        """A component entry with only the registered fields, or None if the class is not
        registered. Everything left out is noted as pending."""
        if not self.has(cls):
            self.note(cls, "class not registered" + (f" ({note})" if note else ""))
            return None
        kept = {}
        for name, value in (fields or {}).items():
            if self.has_field(cls, name):
                kept[name] = value
            else:
                self.unknown_field(cls, name)
        entry = {"type": cls}
        if kept:
            entry["fields"] = kept
        return entry

    def overrides(self, values):
        """Prefab overrides ("Class.field" or "path:Class.field") with only registered fields."""
        kept = {}
        for key, value in values.items():
            cls, field = key.split(":")[-1].split(".", 1)
            if self.has_field(cls, field):
                kept[key] = value
            else:
                self.unknown_field(cls, field)
        return kept or None

    def binding(self, target, cls, op, arg=None):
        """A click binding, or None (noted) when the operation is not registered."""
        if not self.has_op(cls, op):
            self.note(f"{cls}.{op}", "operation not registered; button left unbound")
            return None
        b = {"target": target, "component": cls, "op": op}
        if arg is not None:
            b["arg"] = arg
        return b


    def validate(self, node):
        """Checks every component and prefab override of a scene or prefab (nested nodes) against
        the registry, also those written without component(): unknown fields land in `errors`."""
        if isinstance(node, list):
            for item in node:
                self.validate(item)
            return
        if not isinstance(node, dict):
            return
        for comp in node.get("components", []):
            cls = comp.get("type")
            if not self.has(cls):
                self.errors.append((str(cls), "component class not registered"))
                continue
            for field in comp.get("fields", {}):
                if not self.has_field(cls, field):
                    self.unknown_field(cls, field)
        for key in node.get("overrides", {}) or {}:
            cls, field = key.split(":")[-1].split(".", 1)
            if self.has(cls) and not self.has_field(cls, field):
                self.unknown_field(cls, field)
        for kid in node.get("children", []):
            self.validate(kid)
        for top in node.get("objects", []):
            self.validate(top)


def components(*entries):
    """The component list without the entries a registry left out."""
    return [e for e in entries if e is not None]


def repo_root():
    return pathlib.Path(__file__).resolve().parents[3]
