"""Outside reference for the Bradley barometer: masked numpy sums.

Usage: bradley_oracle.py INPUT. INPUT holds, one per line:
  N G M
  the G weights, the G use switches,
  then G lines of N + 1 group values ("nan" for no value, index 0 first).
Prints four lines: the barometer (N + 1 values, "nan" for no value), the
speed, the zones, then the turning points.
"""
import sys

import numpy as np


def main(path):
    with open(path) as f:
        lines = [line.split() for line in f if line.strip()]
    n, g, m = (int(v) for v in lines[0])
    weights = np.array([float(v) for v in lines[1]])
    use = np.array([float(v) for v in lines[2]])
    s = np.array([[float(v) for v in row] for row in lines[3 : 3 + g]])
    first = 1 if m == -1 else max(n - m, 1)
    factor = (use * weights)[:, None]

    present = ~np.isnan(s)
    barometer = np.full(n + 1, np.nan)
    bars = slice(first, n + 1)
    any_value = present[:, bars].any(axis=0)
    sums = np.where(present, factor * np.nan_to_num(s), 0.0)[:, bars].sum(axis=0)
    barometer[bars] = np.where(any_value, sums, np.nan)

    d = np.full_like(s, np.nan)
    d[:, 1:n] = s[:, 2 : n + 1] - s[:, 1:n]
    d_present = ~np.isnan(d)
    speed = np.full(n + 1, np.nan)
    any_speed = d_present[:, bars].any(axis=0)
    speed_sums = np.where(d_present, factor * np.nan_to_num(d), 0.0)[:, bars].sum(axis=0)
    speed[bars] = np.where(any_speed, speed_sums, np.nan)

    magnitude = np.abs(speed)
    largest = np.nanmax(magnitude) if (~np.isnan(magnitude)).any() else 0.0
    zones = np.where(magnitude <= 0.2 * largest, magnitude, np.nan)

    x, y = speed[1:n], speed[2 : n + 1]
    crossing = ~np.isnan(x) & ~np.isnan(y) & (x * y <= 0)
    b = np.arange(1, n)
    with np.errstate(divide="ignore", invalid="ignore"):
        points = np.where(x == y, b, b + x / (x - y))[crossing]

    for row in (barometer, speed, zones, points):
        print(" ".join(repr(float(v)) for v in row))


if __name__ == "__main__":
    main(sys.argv[1])
