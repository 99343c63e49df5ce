#!/usr/bin/env python3
"""Min / median / max of the repetitions in Google Benchmark JSON files (--benchmark_out=FILE)."""
import json
import statistics
import sys

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        runs = json.load(f)["benchmarks"]
    times = {}
    units = {}
    for run in runs:
        if run.get("run_type") != "iteration":
            continue
        name = run.get("run_name", run["name"])
        times.setdefault(name, []).append(run["real_time"])
        units[name] = run["time_unit"]
    for name, values in times.items():
        print(f"{name:50} min {min(values):12.3f}  median {statistics.median(values):12.3f}  "
              f"max {max(values):12.3f} {units[name]}  ({len(values)} runs)")
