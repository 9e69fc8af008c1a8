"""Outside reference for the planetary terms fit: numpy on the same data.

Usage: planetary_terms_oracle.py INPUT. The first line of INPUT holds
"START MID END HARMONICS"; each further line one bar from bar 1 on: its angle
in degrees and its target value ("nan" for none). The answer, one line each:
the sine sums A[1..H] over bars START..MID, the cosine sums B[1..H], the
Pearson correlation (numpy.corrcoef) of (target, model) over MID..END, and
sum |v| over START..MID. The angle of harmonic h is h x reduced modulo 360.
"""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        start, mid, end, h = (int(w) for w in f.readline().split())
        rows = np.array([[float(w) for w in line.split()] for line in f if line.strip()])
    x, v = rows[:, 0], rows[:, 1]
    bars = np.arange(1, len(x) + 1)
    ok = ~np.isnan(x) & ~np.isnan(v)
    harmonics = np.arange(1, h + 1)
    fit = ok & (bars >= start) & (bars <= mid)
    phi = np.radians(np.mod(np.outer(x[fit], harmonics), 360.0))
    a = np.sin(phi).T @ v[fit]
    b = np.cos(phi).T @ v[fit]
    check = ok & (bars >= mid) & (bars <= end)
    phi = np.radians(np.mod(np.outer(x[check], harmonics), 360.0))
    model = np.sin(phi) @ a + np.cos(phi) @ b
    r = np.corrcoef(v[check], model)[0, 1]
    print(" ".join(repr(float(c)) for c in a))
    print(" ".join(repr(float(c)) for c in b))
    print(repr(float(r)))
    print(repr(float(np.abs(v[fit]).sum())))


main()
