#!/usr/bin/python3
"""Outside oracle of the event-indicator correlation, computed with scipy.

Usage: correlation_oracle.py INPUT_FILE
The file holds one line per case: the event values and the indicator values
of the bars, alternating (x1 y1 x2 y2 ...), 1e10 or more meaning no value.
Prints one line per case: scipy.stats.pearsonr of the pairs in which both
values are present. Then one line: the quantiles of Student's t with one
degree of freedom at 0.90, 0.95, 0.975, 0.99 and 0.995.
"""

import sys

import numpy as np
from scipy import stats


def main():
    for line in open(sys.argv[1]).read().splitlines():
        v = np.array([float(t) for t in line.split()])
        x, y = v[0::2], v[1::2]
        keep = (x < 1e10) & (y < 1e10)
        r, _ = stats.pearsonr(x[keep], y[keep])
        print(repr(float(r)))
    print(" ".join(repr(float(stats.t.ppf(q, 1))) for q in (0.90, 0.95, 0.975, 0.99, 0.995)))


main()
