"""Outside reference for the Mesa prediction: numpy.linalg.solve.

Usage: mesa_oracle.py INPUT. The first line of INPUT holds the series of one
value per bar from bar 1 on ("nan" for an empty one); each further line is a
request "ORDER LASTBAR", answered by one line: the weights w(1) .. w(p) (w(1)
for the value p bars back, w(p) for the one just before), then the p
predicted values.
"""
import sys

import numpy as np


def answer(series, order, last_bar):
    kept = [v for v in series[:last_bar] if not np.isnan(v)]
    x = np.array(kept[-2 * order:])
    # Each of the p newest values from the p values before it, oldest first.
    rows = np.array([x[t - order:t] for t in range(order, 2 * order)])
    weights = np.linalg.solve(rows, x[order:])
    run = list(x[order:])
    for _ in range(order):
        run.append(float(np.dot(weights, run[-order:])))
    return list(weights) + run[order:]


def main():
    with open(sys.argv[1]) as f:
        lines = f.read().splitlines()
    series = [float(w) for w in lines[0].split()]
    for line in lines[1:]:
        if not line.strip():
            continue
        order, last_bar = (int(w) for w in line.split())
        print(" ".join(repr(v) for v in answer(series, order, last_bar)))


main()
