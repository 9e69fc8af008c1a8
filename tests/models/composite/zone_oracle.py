#!/usr/bin/python3
"""Outside oracle of the newer composite's zone statistics, from scipy.

Usage: zone_oracle.py REQUESTS_FILE
Each line is a request:
  "p X LO HI": prints 100 * scipy.stats.chi2.cdf(X, 1) and the straight line
      between the exact values at LO and HI read at X (the exact value when
      LO == HI), so a caller can bound the error of a table read by linear
      interpolation.
  "r A1 B1 A2 B2 ...": prints Pearson's r of the A and B columns
      (scipy.stats.pearsonr).
Debian package python3-scipy.
"""

import sys

from scipy.stats import chi2, pearsonr


def main():
    with open(sys.argv[1], encoding="ascii") as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "p":
                x, lo, hi = (float(w) for w in words[1:4])
                exact = 100 * chi2.cdf(x, 1)
                if hi > lo:
                    a, b = 100 * chi2.cdf(lo, 1), 100 * chi2.cdf(hi, 1)
                    straight = a + (b - a) * (x - lo) / (hi - lo)
                else:
                    straight = exact
                print(repr(float(exact)), repr(float(straight)))
            else:
                values = [float(w) for w in words[1:]]
                print("%.17g" % pearsonr(values[0::2], values[1::2])[0])


if __name__ == "__main__":
    main()
