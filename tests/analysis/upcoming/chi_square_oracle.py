#!/usr/bin/env python3
"""Upper-tail probabilities of chi-square with one degree of freedom.

Reads a file of numbers named by the first argument and prints, for each,
scipy.stats.chi2.sf(x, 1) on a line of its own. Debian package
python3-scipy.
"""

import sys

from scipy.stats import chi2


def main():
    with open(sys.argv[1]) as f:
        for word in f.read().split():
            print(repr(float(chi2.sf(float(word), 1))))


main()
