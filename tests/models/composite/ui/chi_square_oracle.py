#!/usr/bin/env python3
"""Upper tail of the chi-square distribution with one degree of freedom.

Reads lines "x lo hi" from the file named by the first argument and prints,
per line, scipy.stats.chi2.sf(x, 1) and the straight line between the exact
tails at lo and hi read at x (the exact tail itself when lo == hi), so a
caller can bound the error of a table read by linear interpolation. Debian
package python3-scipy.
"""

import sys

from scipy.stats import chi2


def main():
    with open(sys.argv[1], encoding="ascii") as f:
        for line in f:
            if not line.strip():
                continue
            x, lo, hi = (float(w) for w in line.split())
            exact = chi2.sf(x, 1)
            if hi > lo:
                a, b = chi2.sf(lo, 1), chi2.sf(hi, 1)
                straight = a + (b - a) * (x - lo) / (hi - lo)
            else:
                straight = exact
            print(repr(float(exact)), repr(float(straight)))


if __name__ == "__main__":
    main()
