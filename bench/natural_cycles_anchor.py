#!/usr/bin/python3
"""The anchor of the natural-cycles benchmark: numpy on the work of
bench/natural_cycles_bench.cpp. The eight daily curves over 20,000 daily
bars, each with the harmonics it keeps of 100 (annual 30, weekly 1,
monthly 3, free 100): the sine and cosine sums of the weighted target as
matrix products over the bars, then the fit over the 25,000 axis entries.
Prints Google Benchmark JSON (the best of five runs) to the file named by
the only argument.
"""

import json
import sys
import time

import numpy as np

BARS = 20000
AXIS = 25000
YEAR = 365.24219879
# (period in days, harmonics kept) of curves 0..7.
CURVES = [(YEAR, 30), (YEAR, 30), (YEAR, 30), (7.0, 1), (7.0, 1), (YEAR / 12, 3),
          (40 * YEAR / 12, 100), (40 * YEAR / 12, 100)]


def curves(days, target, weights):
    out = []
    for period, h_count in CURVES:
        h = np.arange(1, h_count + 1, dtype=float)
        phase = np.mod(360.0 * days / period, 360.0)
        angles = np.deg2rad(np.mod(np.outer(phase[:BARS], h), 360.0))
        wx = weights * target
        s = np.sin(angles).T @ wx
        c = np.cos(angles).T @ wx
        every = np.deg2rad(np.mod(np.outer(phase, h), 360.0))
        out.append(np.sin(every) @ s + np.cos(every) @ c)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: natural_cycles_anchor.py OUT.json")
    days = np.arange(AXIS, dtype=float)
    j = np.arange(1, BARS + 1, dtype=float)
    target = np.sin(j / 37.0) + 0.5 * np.cos(j / 11.0)
    weights = np.where(days[:BARS] > days[BARS - 1] - YEAR, 3.0, 1.0)
    times = []
    for _ in range(5):
        start = time.perf_counter()
        curves(days, target, weights)
        times.append(time.perf_counter() - start)
    seconds = min(times)
    result = {"name": "NumpyNaturalCycles", "run_type": "iteration", "real_time": seconds * 1e3,
              "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1}
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"numpy": np.__version__}, "benchmarks": [result]}, out)


if __name__ == "__main__":
    main()
