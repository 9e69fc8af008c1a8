#!/usr/bin/python3
"""Outside oracle of the newer composite's correlation, from scipy.

Usage: newer_correlation_oracle.py PAIRS_FILE
The file holds one pair a line, "composite target", blank-separated.
Prints Pearson's r of the two columns (scipy.stats.pearsonr) on one line.
"""

import sys

from scipy.stats import pearsonr


def main():
    x, y = [], []
    with open(sys.argv[1]) as f:
        for line in f:
            a, b = line.split()
            x.append(float(a))
            y.append(float(b))
    print("%.17g" % pearsonr(x, y)[0])


if __name__ == "__main__":
    main()
