"""Outside reference for the planetary picture fit: numpy means.

Usage: picture_fit_oracle.py INPUT. INPUT holds two lines: the picture's
values (degrees) and the target at the same rows. Prints one line: for
harmonics 1 to 10 the mean of target x sin(h v) and of target x cos(h v),
in that order.
"""
import sys

import numpy as np


def main(path):
    with open(path) as f:
        lines = [line.split() for line in f if line.strip()]
    v = np.array([float(x) for x in lines[0]])
    t = np.array([float(x) for x in lines[1]])
    out = []
    for h in range(1, 11):
        angle = np.deg2rad(h * v)
        out.append(np.mean(t * np.sin(angle)))
        out.append(np.mean(t * np.cos(angle)))
    print(" ".join(repr(float(x)) for x in out))


if __name__ == "__main__":
    main(sys.argv[1])
