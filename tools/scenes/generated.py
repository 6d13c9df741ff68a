"""Writes (or, with --check, compares) the files a scene generator produced.

The scene generators share this last step: refuse to write anything when the program could
not load it, write only the files whose text changed, print what had to be left out.
"""

import pathlib
import sys


def write_or_check(repo, files, pending, errors, check, generator):
    """files maps a path relative to repo to its text; returns the exit status."""
    if errors:
        for what, why in errors:
            print(f"error: {what}: {why}", file=sys.stderr)
        print("the program cannot load what the generator would write; nothing written", file=sys.stderr)
        return 1
    stale = []
    for rel, text in files.items():
        path = pathlib.Path(repo) / rel
        if path.exists() and path.read_text(encoding="utf-8") == text:
            continue
        stale.append(rel)
        if not check:
            path.write_text(text, encoding="utf-8")
    for what, why in pending:
        print(f"pending: {what}: {why}", file=sys.stderr)
    if check and stale:
        print(f"out of date (run {generator}): " + ", ".join(stale), file=sys.stderr)
        return 1
    if not check:
        print(f"wrote {len(stale)} of {len(files)} files" if stale else "files up to date")
    return 0
