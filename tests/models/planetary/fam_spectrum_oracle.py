"""Outside reference for the FAM spectrum preview: numpy sums.

Usage: fam_spectrum_oracle.py INPUT. INPUT holds three lines: the shortest
and the longest period in days, the bar moments (Julian centuries), the bar
values. Prints the 400 amplitudes after five rounds of three-point means,
one line.
"""
import sys

import numpy as np

PERIODS = 400
DAYS_PER_CENTURY = 36525.0


def main(path):
    with open(path) as f:
        lines = [line.split() for line in f if line.strip()]
    shortest, longest = (float(v) for v in lines[0])
    t = np.array([float(v) for v in lines[1]])
    v = np.array([float(v) for v in lines[2]])
    i = np.arange(PERIODS)
    periods = shortest * np.exp(np.log(longest / shortest) * i / (PERIODS - 1))
    p = periods / DAYS_PER_CENTURY
    phase = np.deg2rad(np.mod(360.0 * t[None, :] / p[:, None], 360.0))
    s = (v[None, :] * np.sin(phase)).sum(axis=1)
    c = (v[None, :] * np.cos(phase)).sum(axis=1)
    amplitude = np.hypot(c, s)
    for _ in range(5):
        smoothed = amplitude.copy()
        smoothed[1:-1] = (amplitude[:-2] + amplitude[1:-1] + amplitude[2:]) / 3
        amplitude = smoothed
    print(" ".join(repr(float(a)) for a in amplitude))


if __name__ == "__main__":
    main(sys.argv[1])
