#!/usr/bin/python3
"""The anchor of the picture time benchmark: numpy on the curve of
bench/picture_time_bench.cpp (the same three series and weights, every half
day over 30 years). For each of 100 values spread over the curve's range,
every pair of neighbours whose product of differences is not positive is a
crossing, its moment interpolated in proportion. Prints Google Benchmark
JSON (the best of five runs) to the file named by the only argument.
"""

import json
import sys
import time

import numpy as np

STEP = 1.3689253935e-05
DAYS = 10958
GRID_START = -0.16
FIRST = (2449718.5 - 2415020.0) / 36525.0  # 1995-01-01 0h UT


def curve():
    last = FIRST + (DAYS - 1) / 36525.0
    count = int(np.floor((last - FIRST) / STEP)) + 2
    t = FIRST + np.arange(count) * STEP
    j = (t - GRID_START) / STEP + 1  # the scale's grid index, fractional
    sun = 0.49282 * j
    moon = 6.5881 * j
    swing = 0.26 * j + 20 * np.sin(2 * np.pi * j / 1560)
    return t, sun + 2 * swing - moon / 3


def crossings(t, c, values):
    found = []
    a, b = c[:-1], c[1:]
    for v in values:
        hit = np.nonzero((v - a) * (v - b) <= 0)[0]
        d = b[hit] - a[hit]
        safe = np.where(d == 0, 1, d)
        found.append(t[hit] + np.where(d == 0, 0, STEP * (v - a[hit]) / safe))
    return found


def main():
    t, c = curve()
    values = c.min() + (c.max() - c.min()) * (np.arange(100) + 0.5) / 100
    best = None
    lines = 0
    for _ in range(5):
        start = time.perf_counter()
        found = crossings(t, c, values)
        elapsed = time.perf_counter() - start
        lines = sum(len(f) for f in found)
        best = elapsed if best is None else min(best, elapsed)
    out = {"benchmarks": [{"name": "NumpyCrossings100", "run_type": "iteration",
                           "iterations": 1, "real_time": best * 1e3, "cpu_time": best * 1e3,
                           "time_unit": "ms", "lines": lines}]}
    with open(sys.argv[1], "w") as f:
        json.dump(out, f)


if __name__ == "__main__":
    main()
