#!/usr/bin/python3
"""Outside oracle of one training step of a 3-layer net and of its linear
model, computed with numpy.

Usage: train_oracle.py CASES_FILE
Each case is ten header numbers (activation kinds of layers 2 and 3, the
logistic gain, the error kind, eta, mu, the linear eta, the input, hidden and
output counts), then the hidden weights and their last changes unit by unit,
the output weights and their last changes unit by unit, the linear weights
and their last changes input by input, the raw inputs (1e10 = none) and the
targets, all whitespace-separated. The net takes a missing input as 0.0;
the linear step weighs each input's own value.
Prints per case, one number a line: the new hidden weights and last
changes, the new output weights and last changes, the new linear weights
and last changes, in the order they were read.
"""

import sys

import numpy as np

# The activations, their slopes and the cases reader are the forward
# oracle's own.
from net_oracle import MISSING, Tokens, activate, slope  # noqa: E402


def main():
    cases = Tokens(sys.argv[1])
    take = cases.take

    while cases.more():
        k2, k3, gain, error_kind, eta, mu, eta_lin, n, h, m = take(10)
        k2, k3, n, h, m = int(k2), int(k3), int(n), int(h), int(m)
        w1 = take(h * n).reshape(h, n)
        c1 = take(h * n).reshape(h, n)
        w2 = take(m * h).reshape(m, h)
        c2 = take(m * h).reshape(m, h)
        lin = take(n * m).reshape(n, m)
        lin_c = take(n * m).reshape(n, m)
        raw = take(n)
        t = take(m)

        present = raw < MISSING
        # The forward pass takes each input as (v - 0.5) * scale + 0.5, scale 1.
        x = np.where(present, (raw - 0.5) * 1.0 + 0.5, 0.0)
        s1 = w1 @ x
        y1 = activate(k2, s1, gain)
        s2 = w2 @ y1
        y2 = activate(k3, s2, gain)
        out = np.where(np.abs(y2) <= 100, y2, MISSING)

        trained = (t < MISSING) & (out < MISSING)
        slope2 = slope(k3, y2, s2) * gain
        if int(error_kind) == 1:
            d2 = slope2 * ((t - 0.5) ** 2 - (y2 - 0.5) ** 2)
        else:
            d2 = slope2 * (t - y2)
        d2 = np.where(trained, d2, 0.0)
        d1 = slope(k2, y1, s1) * (w2.T @ d2)

        step = eta * np.outer(d2, y1)
        c2 = mu * step + step
        w2 = w2 + c2
        c1 = mu * c1 + eta * np.outer(d1, x)
        w1 = w1 + c1

        y_lin = lin[present].T @ x[present]
        for o in range(m):
            if t[o] >= MISSING:
                continue
            e = t[o] - y_lin[o]
            for i in range(n):
                if not present[i]:
                    continue
                d = eta_lin * e * raw[i]
                lin[i, o] = mu * lin_c[i, o] + lin[i, o] + d
                lin_c[i, o] = d

        for v in np.concatenate([w1.ravel(), c1.ravel(), w2.ravel(), c2.ravel(), lin.ravel(),
                                 lin_c.ravel()]):
            print(repr(float(v)))


if __name__ == "__main__":
    main()
