#!/usr/bin/env python3
"""Runs the benchmark programs of a release build and prints each figure that
bench/recorded.json records beside the one measured now, flagging a figure that got slower
by more than the tolerance. Python 3 standard library only.

    tools/bench/compare.py BUILD_DIR [--filter REGEX] [--tolerance 1.3]
"""
import argparse
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def measured_value(bench, field, unit):
    """The benchmark's figure in `unit`: a time field carries its own time_unit; a counter
    from a rate counter (kInvert) is in seconds."""
    if field in ("real_time", "cpu_time"):
        return bench[field] * SCALE[bench.get("time_unit", "ns")] / SCALE[unit]
    return bench[field] / SCALE[unit]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--filter", default="", help="only figures whose program or name match")
    ap.add_argument("--tolerance", type=float, default=1.3)
    args = ap.parse_args()
    figures = json.loads((ROOT / "bench" / "recorded.json").read_text())["figures"]
    pattern = re.compile(args.filter)
    figures = [f for f in figures if pattern.search(f["program"] + " " + f["name"])]
    by_program = {}
    for f in figures:
        by_program.setdefault(f["program"], []).append(f)

    worse = 0
    print(f"{'benchmark':60} {'recorded':>12} {'now':>12} {'ratio':>7}")
    for program, wanted in by_program.items():
        exe = pathlib.Path(args.build_dir) / program
        if not exe.exists():
            print(f"{program}: not built (build the release preset with ST_BUILD_BENCH=ON)")
            worse += 1
            continue
        names = "|".join(re.escape(f["name"].split("/iterations:")[0].split("/min_time:")[0]) for f in wanted)
        run = subprocess.run([str(exe), "--benchmark_format=json", f"--benchmark_filter=^({names})"],
                             capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{program}: failed with exit code {run.returncode}\n{run.stderr[-2000:]}")
            worse += 1
            continue
        results = {b["name"]: b for b in json.loads(run.stdout)["benchmarks"]}
        for f in wanted:
            b = results.get(f["name"])
            if b is None:
                print(f"{f['name']:60} {f['recorded']:>10} {f['unit']:2} {'missing':>12}")
                worse += 1
                continue
            now = measured_value(b, f["field"], f["unit"])
            ratio = now / f["recorded"] if f["recorded"] else float("inf")
            flag = "  SLOWER" if ratio > args.tolerance else ""
            worse += 1 if flag else 0
            print(f"{f['name']:60} {f['recorded']:>9.3g} {f['unit']:2} {now:>9.3g} {f['unit']:2} {ratio:>7.2f}{flag}")
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
