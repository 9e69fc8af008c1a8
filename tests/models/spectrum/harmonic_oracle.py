"""Outside reference for the harmonic fits of the natural cycles and Turbo
Astro: numpy matrix products of the same weights, sines and cosines.

Usage: harmonic_oracle.py INPUT. INPUT holds four lines:
  H DIVISOR PERIOD WEIGHT_AFTER
  the fitted items: moments (PERIOD > 0: the phase is 360 t / PERIOD
                    degrees) or phases in degrees (PERIOD = 0)
  their values x (an item after WEIGHT_AFTER weighs 3)
  the evaluated items, as the fitted ones
Answers, one line each: S(1..H), C(1..H) (the sums of w x sin(h phase) and
w x cos(h phase), divided by DIVISOR), the fit at the evaluated items
(sum over h of sin(h phase) S(h) + cos(h phase) C(h)), and sum |x|.
"""
import sys

import numpy as np


def phases(items, period):
    return np.mod(360.0 * items / period, 360.0) if period > 0 else items


def main():
    with open(sys.argv[1]) as f:
        lines = f.read().split("\n")
    h_count, divisor, period, weight_after = lines[0].split()
    h = np.arange(1, int(h_count) + 1, dtype=float)
    divisor, period, weight_after = float(divisor), float(period), float(weight_after)
    fit_items = np.array(lines[1].split(), dtype=float)
    x = np.array(lines[2].split(), dtype=float)
    eval_items = np.array(lines[3].split(), dtype=float)
    w = np.where(fit_items > weight_after, 3.0, 1.0)
    angles = np.deg2rad(np.mod(np.outer(phases(fit_items, period), h), 360.0))
    s = np.sin(angles).T @ (w * x) / divisor
    c = np.cos(angles).T @ (w * x) / divisor
    eval_angles = np.deg2rad(np.mod(np.outer(phases(eval_items, period), h), 360.0))
    fit = np.sin(eval_angles) @ s + np.cos(eval_angles) @ c
    for row in (s, c, fit, [np.abs(x).sum()]):
        print(" ".join(repr(float(v)) for v in row))


main()
