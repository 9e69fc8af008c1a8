"""Outside reference for the chaos tools: numpy on the same data.

Usage: chaos_oracle.py INPUT. The first line of INPUT holds the series, the
second the moments of its bars in Julian centuries; each further line is one
request, answered by one line of numbers on standard output:
  rs START N        the rescaled range of the values START..START+N-1 (from 1):
                    the range of the cumulative deviations from the mean over
                    the population standard deviation
  dfa START N       the root mean square distance of the profile (running sum,
                    no mean taken off) from its least-squares line
  polyfit X.. Y..   numpy.polyfit(x, y, 1)[0] of the two halves of the numbers
  periodogram MIN MAX
                    the 400 amplitudes |sum v sin + i sum v cos| at the periods
                    MIN (MAX/MIN)^(k/399) days, then the same after five passes
                    of the three-point mean that keeps both ends (800 numbers)
"""
import sys

import numpy as np


def rs(x):
    y = np.cumsum(x - x.mean())
    return (y.max() - y.min()) / x.std()


def dfa(x):
    z = np.cumsum(x)
    k = np.arange(len(z), dtype=float)
    b, a = np.polyfit(k, z, 1)
    return np.sqrt(np.mean((z - (a + b * k)) ** 2))


def periodogram(v, t, lo, hi):
    k = np.arange(400)
    periods = (lo * (hi / lo) ** (k / 399.0) if hi != 0 else np.full(400, lo)) / 36525.0
    raw = []
    for p in periods:
        phase = np.mod(360.0 * t / p, 360.0) * np.pi / 180.0
        raw.append(np.hypot(np.sum(v * np.sin(phase)), np.sum(v * np.cos(phase))))
    raw = np.array(raw)
    smooth = raw.copy()
    for _ in range(5):
        smooth[1:-1] = (smooth[:-2] + smooth[1:-1] + smooth[2:]) / 3.0
    return list(raw) + list(smooth)


def main():
    with open(sys.argv[1]) as f:
        lines = f.read().splitlines()
    x = np.array([float(w) for w in lines[0].split()])
    t = np.array([float(w) for w in lines[1].split()])
    for request in lines[2:]:
        words = request.split()
        if not words:
            continue
        if words[0] in ("rs", "dfa"):
            start, n = int(words[1]), int(words[2])
            w = x[start - 1 : start - 1 + n]
            out = [rs(w) if words[0] == "rs" else dfa(w)]
        elif words[0] == "polyfit":
            v = np.array([float(w) for w in words[1:]])
            half = len(v) // 2
            out = [np.polyfit(v[:half], v[half:], 1)[0]]
        elif words[0] == "periodogram":
            out = periodogram(x, t, float(words[1]), float(words[2]))
        else:
            raise SystemExit("unknown request " + words[0])
        print(" ".join(repr(float(o)) for o in out))


main()
