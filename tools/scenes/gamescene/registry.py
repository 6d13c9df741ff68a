"""What the program's class registry holds, read from the sources.

Every class that scene data may name registers itself next to its code with
ST_REGISTER(Class) { c.Base("..."); c.Field("name", ...); c.Op("name", ...); }.
The generator reads those blocks so that it only writes components, fields and
button bindings the program can load; what it had to leave out is collected in
`Registry.pending` and printed, so a class that lands later is picked up by
running the generator again.
"""

import pathlib
import re

_REGISTER = re.compile(r"ST_REGISTER\((\w+)\)\s*\{")
_BASE = re.compile(r'c\.Base\("(\w+)"\)')
_FIELD = re.compile(r'c\.Field(?:<[^>]*>)?\("(\w+)"')
_OP = re.compile(r'c\.Op\("(\w+)"')


def _block(text, start):
    """The text from `start` (just after an opening brace) to its closing brace."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return text[start:i - 1]


class Registry:
    def __init__(self, classes):
        # name -> {"base": str|None, "fields": set, "ops": set}
        self._classes = classes
        self.pending = []  # (what, why) pairs the generator had to leave out

    @classmethod
    def scan(cls, repo):
        classes = {}
        for top in ("engine", "game"):
            for path in sorted((repo / top).rglob("*.cpp")):
                text = path.read_text(encoding="utf-8")
                for m in _REGISTER.finditer(text):
                    body = _block(text, m.end())
                    base = _BASE.search(body)
                    classes[m.group(1)] = {
                        "base": base.group(1) if base else None,
                        "fields": set(_FIELD.findall(body)),
                        "ops": set(_OP.findall(body)),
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
                self.note(f"{cls}.{name}", "field not registered")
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
                self.note(f"{cls}.{field}", "field not registered")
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


def components(*entries):
    """The component list without the entries a registry left out."""
    return [e for e in entries if e is not None]


def repo_root():
    return pathlib.Path(__file__).resolve().parents[3]
