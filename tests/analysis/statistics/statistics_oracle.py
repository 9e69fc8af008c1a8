#!/usr/bin/env python3
"""Sample moments and pairwise correlations from NumPy and SciPy.

Reads a file of rows of numbers (one column per series, "nan" for a missing
value) named by the first argument. Prints, per column, over its present
values: numpy.mean, numpy.std (divisor n), scipy.stats.skew and
scipy.stats.kurtosis (fisher=False), both biased; then, per pair of columns
i < j, numpy.corrcoef over the rows where both are present ("nan" when it
is undefined). Debian packages python3-numpy, python3-scipy.
"""

import sys

import numpy
from scipy import stats


def main():
    data = numpy.loadtxt(sys.argv[1], ndmin=2)
    columns = data.shape[1]
    for c in range(columns):
        x = data[:, c][~numpy.isnan(data[:, c])]
        print(repr(float(numpy.mean(x))), repr(float(numpy.std(x))),
              repr(float(stats.skew(x))), repr(float(stats.kurtosis(x, fisher=False))))
    for i in range(columns):
        for j in range(i + 1, columns):
            both = ~numpy.isnan(data[:, i]) & ~numpy.isnan(data[:, j])
            a, b = data[both, i], data[both, j]
            if len(a) < 3 or numpy.std(a) == 0 or numpy.std(b) == 0:
                print("nan")
            else:
                print(repr(float(numpy.corrcoef(a, b)[0, 1])))


if __name__ == "__main__":
    main()
