#!/usr/bin/python3
"""Outside oracle of the price pattern search, computed with numpy.

Usage: pattern_oracle.py CASES_FILE
Each case is two lines: "L K sf criterion first last", then the series from
bar 1 on (1e10 or more: no value). For each case it prints one line: the
score of the comparison pairs of every candidate start bar c from first to
last, in order, leaving out those where the measure has no value.

The pairs (X from the candidate, Y from the latest chart ending at bar K):
sf = 1: (s[c + k - 1], s[K - L + k]), k = 1..L; sf < 1: (s[c + round((k - 1)
sf)], s[K - L + k]), k = 1..L; sf > 1: (s[c + k - 1], s[K - L + round(k /
sf)]), k = 1..round(L sf); round is Python's, halves to even. Pairs holding
no value are left out; fewer than 3 pairs give none.
criterion 0: 100 numpy.corrcoef (none when a column is constant);
criterion 1: minus the mean |x' - y'| of the columns each mapped from its
own minimum..maximum onto 0..1 (none when a range is 0).
"""

import sys

import numpy as np


def pairs(s, L, K, sf, c):
    if sf == 1:
        raw = [(s[c + k - 1], s[K - L + k]) for k in range(1, L + 1)]
    elif sf < 1:
        raw = [(s[c + round((k - 1) * sf)], s[K - L + k]) for k in range(1, L + 1)]
    else:
        n = round(L * sf)
        raw = [(s[c + k - 1], s[K - L + round(k / sf)]) for k in range(1, n + 1)]
    return [(x, y) for x, y in raw if x < 1e10 and y < 1e10]


def score(criterion, kept):
    if len(kept) < 3:
        return None
    x = np.array([p[0] for p in kept])
    y = np.array([p[1] for p in kept])
    if criterion == 0:
        if np.std(x) == 0 or np.std(y) == 0:
            return None
        return 100 * np.corrcoef(x, y)[0, 1]
    rx, ry = np.ptp(x), np.ptp(y)
    if rx == 0 or ry == 0:
        return None
    return -np.mean(np.abs((x - x.min()) / rx - (y - y.min()) / ry))


def main():
    lines = open(sys.argv[1]).read().splitlines()
    for head, values in zip(lines[0::2], lines[1::2]):
        L, K, sf, criterion, first, last = head.split()
        L, K, criterion, first, last = int(L), int(K), int(criterion), int(first), int(last)
        sf = float(sf)
        s = [0.0] + [float(v) for v in values.split()]
        scores = (score(criterion, pairs(s, L, K, sf, c)) for c in range(first, last + 1))
        print(" ".join(repr(float(v)) for v in scores if v is not None))


main()
