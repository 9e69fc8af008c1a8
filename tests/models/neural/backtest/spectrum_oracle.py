#!/usr/bin/env python3
"""Root mean square per record and the smoothed amplitudes, from numpy.

Reads the file named by the first argument: a first line with the number of
smoothing rounds k, then one line per record holding its values. Prints two
lines: sqrt(mean(v**2)) of each record, then those amplitudes after k rounds
of the three-point mean with both ends kept. Debian package python3-numpy.
"""

import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        rounds = int(f.readline())
        records = [np.array([float(w) for w in line.split()]) for line in f if line.strip()]
    amplitudes = np.array([np.sqrt(np.mean(v ** 2)) for v in records])
    smoothed = amplitudes.copy()
    for _ in range(rounds):
        smoothed[1:-1] = (smoothed[:-2] + smoothed[1:-1] + smoothed[2:]) / 3
    print(" ".join(repr(float(a)) for a in amplitudes))
    print(" ".join(repr(float(a)) for a in smoothed))


if __name__ == "__main__":
    main()
