"""Outside reference for the cycle activity: numpy on the same data.

Usage: cycle_activity_oracle.py INPUT. INPUT holds three lines: the activity
(one value per item), the envelope of the same items, and
"PMIN PMAX UNIT FROM TO". The answer, one line each: the 400 amplitudes
hypot(sum a sin, sum a cos) of the angle item j x 360 UNIT / P reduced modulo
360, P evenly from PMIN to PMAX, as one matrix product of the activity with
the sine and cosine rows; then numpy.corrcoef of activity and envelope over
items FROM..TO.
"""
import sys

import numpy as np


def main():
    with open(sys.argv[1]) as f:
        activity = np.array([float(w) for w in f.readline().split()])
        envelope = np.array([float(w) for w in f.readline().split()])
        pmin, pmax, unit, first, last = f.readline().split()
    pmin, pmax, unit, first, last = float(pmin), float(pmax), float(unit), int(first), int(last)
    periods = pmin + (pmax - pmin) * np.arange(400) / 399
    j = np.arange(len(activity))
    angle = np.radians(np.mod(np.outer(360 * unit / periods, j), 360))
    s = np.sin(angle) @ activity
    c = np.cos(angle) @ activity
    print(" ".join(repr(float(v)) for v in np.hypot(s, c)))
    r = np.corrcoef(activity[first:last + 1], envelope[first:last + 1])[0, 1]
    print(repr(float(r)))


main()
