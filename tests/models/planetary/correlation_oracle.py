"""Outside reference for the Bradley training correlation: numpy.corrcoef.

Usage: correlation_oracle.py INPUT. INPUT holds one pair "x y" per line.
Prints the Pearson correlation with 17 significant digits.
"""
import sys

import numpy as np


def main(path):
    pairs = np.loadtxt(path, ndmin=2)
    print("%.17g" % np.corrcoef(pairs[:, 0], pairs[:, 1])[0, 1])


if __name__ == "__main__":
    main(sys.argv[1])
