#!/usr/bin/env python3
"""Correlation and deviation of (actual, forecast) pairs, from SciPy and numpy.

Reads lines "actual forecast" from the file named by the first argument and
prints one line: scipy.stats.pearsonr of the two columns, then the sum of
squared differences over the sum of squared actual values. Debian package
python3-scipy.
"""

import sys

import numpy as np
from scipy.stats import pearsonr


def main():
    data = np.loadtxt(sys.argv[1], ndmin=2)
    actual, forecast = data[:, 0], data[:, 1]
    r = pearsonr(actual, forecast)[0]
    deviation = np.sum((actual - forecast) ** 2) / np.sum(actual ** 2)
    print(repr(float(r)), repr(float(deviation)))


if __name__ == "__main__":
    main()
