#!/usr/bin/env python3
"""Pearson correlation of (target, forecast) pairs from numpy.corrcoef.

Reads lines "target forecast" from the file named by the first argument and
prints the correlation of the two columns. Debian package python3-numpy.
"""

import sys

import numpy as np


def main():
    data = np.loadtxt(sys.argv[1], ndmin=2)
    print(repr(float(np.corrcoef(data[:, 0], data[:, 1])[0, 1])))


if __name__ == "__main__":
    main()
