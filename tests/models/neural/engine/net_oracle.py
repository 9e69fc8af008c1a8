#!/usr/bin/python3
"""Outside oracle of the neural-net engine's passes, computed with numpy.

Usage: net_oracle.py CASES_FILE
Each case is six header numbers (activation kinds of layers 2 and 3, the
logistic gain, the input, hidden and output counts), then the hidden weights
unit by unit, the output weights unit by unit, the linear weights input by
input, and each input's raw value and scale, all whitespace-separated.
Prints per case the two passes' outputs, one number a line: the net's
outputs, then the linear model's.
"""

import sys

import numpy as np

MISSING = 1e10


def activate(kind, s, gain):
    logistic = 1.0 / (1.0 + np.exp(-gain * s))
    linear = 0.25 * s + 0.5
    if kind == 1:
        return linear
    if kind == 2:
        return np.where(s >= 0, linear, logistic)
    return logistic


def slope(kind, y, s):
    """The derivative of `activate` at s, from its output y (gain left out)."""
    logistic = y * (1.0 - y)
    if kind == 1:
        return np.full_like(y, 0.25)
    if kind == 2:
        return np.where(s >= 0, 0.25, logistic)
    return logistic


class Tokens:
    """The whitespace-separated numbers of a cases file, taken in order."""

    def __init__(self, path):
        self.tokens = open(path).read().split()
        self.pos = 0

    def more(self):
        return self.pos < len(self.tokens)

    def take(self, n):
        values = np.array([float(t) for t in self.tokens[self.pos:self.pos + n]])
        self.pos += n
        return values


def main():
    cases = Tokens(sys.argv[1])
    take = cases.take

    while cases.more():
        k2, k3, gain, n, h, m = take(6)
        n, h, m = int(n), int(h), int(m)
        w1 = take(h * n).reshape(h, n)
        w2 = take(m * h).reshape(m, h)
        lin = take(n * m).reshape(n, m)
        pairs = take(2 * n).reshape(n, 2)
        raw, scale = pairs[:, 0], pairs[:, 1]
        present = raw < MISSING
        x = np.where(present, (raw - 0.5) * scale + 0.5, 0.0)
        hidden = activate(int(k2), w1 @ x, gain)
        out = activate(int(k3), w2 @ hidden, gain)
        out = np.where(np.abs(out) <= 100, out, MISSING)
        linear = lin[present].T @ x[present]
        for v in list(out) + list(linear):
            print(repr(float(v)))


if __name__ == "__main__":
    main()
