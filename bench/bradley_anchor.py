#!/usr/bin/python3
"""The anchor of the Bradley barometer benchmark: numpy on the group series
of bench/bradley_bench.cpp (50 groups over 1,000,000 bars, made by the same
rule). The masked weighted sums of the values and of their bar-to-bar
changes, the zones (speeds at most a fifth of the largest) and the zero
crossings of the speed. Prints Google Benchmark JSON (the best of three
runs) to the file named by the only argument.
"""

import json
import sys
import time

import numpy as np

BARS = 1_000_000
GROUPS = 50


def series():
    g = np.arange(GROUPS)[:, None]
    b = np.arange(1, BARS + 1)[None, :]
    s = ((g * 7919 + b * 104729) % 1000) / 100.0 - 5
    s[(g + b) % 17 == 0] = np.nan
    d = np.full_like(s, np.nan)
    d[:, :-1] = s[:, 1:] - s[:, :-1]
    weights = (np.arange(GROUPS) % 7 - 3).astype(float)
    use = np.where(np.arange(GROUPS) % 10 == 9, 0.0, 1.0)
    return s, d, use * weights


def barometer(s, d, factor):
    f = factor[:, None]
    present = ~np.isnan(s)
    value = np.where(present.any(axis=0), np.where(present, f * np.nan_to_num(s), 0).sum(axis=0),
                     np.nan)
    moving = ~np.isnan(d)
    speed = np.where(moving.any(axis=0), np.where(moving, f * np.nan_to_num(d), 0).sum(axis=0),
                     np.nan)
    magnitude = np.abs(speed)
    zones = np.where(magnitude <= 0.2 * np.nanmax(magnitude), magnitude, np.nan)
    x, y = speed[:-1], speed[1:]
    crossing = ~np.isnan(x) & ~np.isnan(y) & (x * y <= 0)
    bars = np.arange(1, BARS)
    with np.errstate(divide="ignore", invalid="ignore"):
        points = np.where(x == y, bars, bars + x / (x - y))[crossing]
    return value, speed, zones, points


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: bradley_anchor.py OUT.json")
    data = series()
    times = []
    for _ in range(3):
        start = time.perf_counter()
        barometer(*data)
        times.append(time.perf_counter() - start)
    seconds = min(times)
    results = [{"name": "NumpyBarometer", "run_type": "iteration", "real_time": seconds * 1e3,
                "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1}]
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"numpy": np.__version__}, "benchmarks": results}, out)


if __name__ == "__main__":
    main()
