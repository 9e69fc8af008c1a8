"""Outside reference for the one-harmonic least-squares fit: numpy's lstsq.

Usage: cycle_fit_oracle.py INPUT. The first line of INPUT holds the period L
in abscissa units; every further line one point "x y". The design matrix has
the columns 1, sin(a), cos(a) with a = 360 x / L degrees reduced to [0, 360);
the answer is one line "c a b".
"""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        period = float(f.readline())
        points = np.array([[float(w) for w in line.split()] for line in f if line.strip()])
    x, y = points[:, 0], points[:, 1]
    angle = np.radians(np.mod(360.0 * x / period, 360.0))
    design = np.column_stack([np.ones_like(x), np.sin(angle), np.cos(angle)])
    coefficients, *_ = np.linalg.lstsq(design, y, rcond=None)
    print(" ".join(repr(float(v)) for v in coefficients))


if __name__ == "__main__":
    main()
