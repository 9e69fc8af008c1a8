#!/usr/bin/python3
"""Outside oracle of the similar-periods search, computed with numpy and scipy.

Usage: similarity_oracle.py CASES_FILE
Each case holds, whitespace-separated: the key length n and the key's
values, the model length m and the model's closes, then the smoothing period
P (0: the price search, compared on the closes themselves).
With P > 0 both series are smoothed exponentially (alpha 2 / (P + 1), each
starting from its own first value) with scipy.signal.lfilter.
Prints per case a line "case", the key as compared (one line, the values
blank-separated), then one line per stretch i = 0 .. m - 2n - 1:
numpy.corrcoef of the key with values i .. i + n - 1, or "nan" where either
is constant.
"""

import sys

import numpy as np
from scipy.signal import lfilter


def smooth(x, period):
    a = 2.0 / (period + 1.0)
    y, _ = lfilter([a], [1.0, -(1.0 - a)], x, zi=[(1.0 - a) * x[0]])
    return y


def main():
    tokens = open(sys.argv[1]).read().split()
    pos = 0
    while pos < len(tokens):
        n = int(tokens[pos])
        key = np.array([float(t) for t in tokens[pos + 1:pos + 1 + n]])
        pos += 1 + n
        m = int(tokens[pos])
        model = np.array([float(t) for t in tokens[pos + 1:pos + 1 + m]])
        period = int(tokens[pos + 1 + m])
        pos += 2 + m
        if period > 0:
            key = smooth(key, period)
            model = smooth(model, period)
        print("case")
        print(" ".join(repr(float(v)) for v in key))
        for i in range(m - 2 * n):
            stretch = model[i:i + n]
            if np.ptp(stretch) == 0 or np.ptp(key) == 0:
                print("nan")
            else:
                print(repr(float(np.corrcoef(key, stretch)[0, 1])))


if __name__ == "__main__":
    main()
