"""Outside reference for the wave fit: numpy.linalg.lstsq on sine and cosine columns.

Usage: wave_fit_oracle.py INPUT. INPUT holds one request a line:
  time PERIOD_CENTURIES TERMS m1 v1 m2 v2 ...
answered by one line: a1 b1 a2 b2 ... of the least-squares fit of the values
on the columns sin(c x) and cos(c x), x = 2 pi c moment / period, c = 1..TERMS.
"""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            period = float(words[1])
            terms = int(words[2])
            pairs = np.array([float(w) for w in words[3:]]).reshape(-1, 2)
            moments, values = pairs[:, 0], pairs[:, 1]
            columns = []
            for c in range(1, terms + 1):
                x = 2 * np.pi * c * moments / period
                columns += [np.sin(x), np.cos(x)]
            design = np.column_stack(columns)
            solution = np.linalg.lstsq(design, values, rcond=None)[0]
            print(" ".join(repr(float(v)) for v in solution))


main()
