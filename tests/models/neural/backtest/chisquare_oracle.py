#!/usr/bin/env python3
"""Chi-square of counts for and against a forecast, from SciPy.

Reads lines "P M" from the file named by the first argument and prints, per
line, the statistic of scipy.stats.chisquare([P, M]) against equal expected
counts (P + M) / 2. Debian package python3-scipy.
"""

import sys

from scipy.stats import chisquare


def main():
    with open(sys.argv[1], encoding="ascii") as f:
        for line in f:
            if not line.strip():
                continue
            p, m = (int(w) for w in line.split())
            print(repr(float(chisquare([p, m]).statistic)))


if __name__ == "__main__":
    main()
