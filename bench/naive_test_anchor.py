#!/usr/bin/python3
"""The anchor of the naive forecast test benchmark: numpy on the series of
bench/naive_test_bench.cpp (20,000 bars, made by the same rule). At each of
the 1,001 shifts the nine straight lines of orders 2..10 through the last k
values (numpy.polyfit of degree 1) and the five autoregressions of orders
1..5 on the last 2p values (numpy.linalg.lstsq), each judged against the
next bar. Prints Google Benchmark JSON (the best of three runs) to the file
named by the only argument.
"""

import json
import sys
import time

import numpy as np

BARS = 20_000
LBC = 18_000
SHIFTS = 1_000


def series():
    i = np.arange(BARS)
    return 100 + 10 * np.sin(i / 9.0) + (((i * 7919) % 1000) / 500.0 - 1)


def fits(q):
    correct = 0
    for i in range(LBC, LBC + SHIFTS + 1):
        now, later = q[i], q[i + 1]
        for k in range(2, 11):
            slope = np.polyfit(np.arange(k), q[i - k + 1:i + 1], 1)[0]
            correct += (slope > 0) == (now < later)
        for p in range(1, 6):
            x = q[i - 2 * p + 1:i + 1]
            a = np.array([x[r:r + p] for r in range(p)])
            c = np.linalg.lstsq(a, x[p:2 * p], rcond=None)[0]
            f = float(np.dot(c, x[p:]))
            correct += (f > now) == (later > now)
    return correct


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: naive_test_anchor.py OUT.json")
    q = series()
    times = []
    for _ in range(3):
        start = time.perf_counter()
        fits(q)
        times.append(time.perf_counter() - start)
    seconds = min(times)
    results = [{"name": "NumpyNaiveFits", "run_type": "iteration", "real_time": seconds * 1e3,
                "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1}]
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"numpy": np.__version__}, "benchmarks": results}, out)


if __name__ == "__main__":
    main()
