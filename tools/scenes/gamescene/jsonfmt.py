"""Deterministic, diff-friendly JSON: a value that fits on one line stays on one line."""

import json

WIDTH = 110


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _format(value, indent, prefix_len):
    flat = _flat(value)
    if not isinstance(value, (dict, list)) or not value or indent + prefix_len + len(flat) <= WIDTH:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, item in value.items():
            head = json.dumps(key, ensure_ascii=False) + ": "
            items.append(pad + head + _format(item, indent + 2, len(head)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _format(item, indent + 2, 0) for item in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def dumps(value):
    return _format(value, 0, 0) + "\n"


def num(x, digits=4):
    """A coordinate rounded for the file: integral values as ints, others to `digits` places."""
    x = round(float(x), digits)
    return int(x) if x == int(x) else x


def vec(*xs):
    return [num(x) for x in xs]
