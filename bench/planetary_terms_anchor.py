#!/usr/bin/python3
"""The anchor of the planetary terms benchmark: numpy on the work of
bench/planetary_terms_bench.cpp. For every range it wrote to
planetary_terms_work.txt (in $PENDREL_BENCH_INPUTS): the angles of the
pair's bars from the same even motions, the sine and cosine sums of harmonics
1..H over the training bars as matrix products, the model over the
verification bars and numpy.corrcoef of (target, model). Prints Google
Benchmark JSON (the best of five runs) to the file named by the only argument.
"""

import json
import os
import sys
import time

import numpy as np

BARS = 5000
GEO = np.array([0.98565, 13.17640, 1.38, 1.20, 0.52403, 0.08309, 0.03346, 0.01173, 0.00598,
                0.00397])
HELIO = np.array([0.98565, 0, 4.09234, 1.60213, 0.52403, 0.08309, 0.03346, 0.01173, 0.00598,
                  0.00397])


def inputs():
    day = np.arange(BARS, dtype=float)
    geo = np.mod(30.0 * np.arange(10)[:, None] + GEO[:, None] * day, 360)
    helio = np.mod(20.0 * np.arange(10)[:, None] + HELIO[:, None] * day, 360)
    row = np.arange(1, BARS + 1)
    target = np.sin(2 * np.pi * day / 29.53) + 0.01 * ((row * 7919) % 100)
    return geo, helio, target


def angles(kind, i, j, inner, geo, helio):
    if kind == 0:
        x = geo[i] - (geo[j] if i != j else 0)
    elif kind == 2:
        x = helio[i] - (helio[j] if i != j else 0)
    else:
        x = np.mod(geo[i] - geo[0], 360)
    return x if inner else np.mod(x, 360)


def search(work, geo, helio, target):
    rs = []
    cache = {}
    for kind, i, j, inner, h, start, mid, end in work:
        key = (kind, i, j)
        if key not in cache:
            cache[key] = angles(kind, i, j, inner, geo, helio)
        x = cache[key]
        harmonics = np.arange(1, max(h, 1) + 1)
        fit = slice(start - 1, mid)
        phi = np.radians(np.mod(np.outer(x[fit], harmonics), 360))
        a = np.sin(phi).T @ target[fit]
        b = np.cos(phi).T @ target[fit]
        check = slice(mid - 1, end)
        phi = np.radians(np.mod(np.outer(x[check], harmonics), 360))
        model = np.sin(phi) @ a + np.cos(phi) @ b
        rs.append(np.corrcoef(target[check], model)[0, 1])
    return rs


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: planetary_terms_anchor.py OUT.json")
    path = os.path.join(os.environ.get("PENDREL_BENCH_INPUTS", "."), "planetary_terms_work.txt")
    with open(path) as f:
        work = [tuple(int(w) for w in line.split()) for line in f if line.strip()]
    geo, helio, target = inputs()
    times = []
    for _ in range(5):
        start = time.perf_counter()
        search(work, geo, helio, target)
        times.append(time.perf_counter() - start)
    seconds = min(times)
    result = {"name": "NumpyPlanetaryTerms", "run_type": "iteration", "real_time": seconds * 1e3,
              "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1}
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"numpy": np.__version__, "ranges": len(work)},
                   "benchmarks": [result]}, out)


if __name__ == "__main__":
    main()
