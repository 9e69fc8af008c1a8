"""Outside reference for the spectrum methods: numpy and scipy on the same data.

Usage: spectrum_oracle.py INPUT. The first line of INPUT holds the series
("nan" for an empty item); each further line is one request, answered by one
line of numbers on standard output:
  rfft                   |numpy.fft.rfft| of every bin (no empty items)
  autocov CENTERED       the masked autocovariances of lags 0..N div 2
  morlet STEP            the Morlet amplitude of every item, by a direct sum
  pearson FROM TO STEP   100 x scipy.stats.pearsonr of (item, fitted sinusoid)
  sincos STEP PHASE0     the sine and cosine sums of the items (angle j x STEP
                         + PHASE0 reduced modulo 360 degrees), then sum |x|
"""
import sys

import numpy as np
from scipy import stats


def autocov(x, centered):
    mask = ~np.isnan(x)
    mean = x[mask].mean() if centered else 0.0
    y = np.where(mask, x - mean, 0.0)
    m = mask.astype(float)
    n = len(x)
    out = []
    for k in range(n // 2 + 1):
        pairs = np.dot(m[: n - k], m[k:])
        out.append(np.dot(y[: n - k], y[k:]) / pairs if pairs > 0 else 0.0)
    return out


def morlet(x, step):
    w = step * np.pi / 180
    k = 5 * int(round(20 / w))
    y = np.where(np.isnan(x), 0.0, x)
    n = len(x)
    out = []
    for i in range(n):
        j = np.arange(max(0, i - k), min(n - 1, i + k) + 1)
        t = (j - i) * w
        g = np.exp(-t * t / 500)
        theta = np.mod(t * 180 / np.pi, 360) * np.pi / 180
        out.append(np.hypot(np.sum(y[j] * g * np.sin(theta)), np.sum(y[j] * g * np.cos(theta))))
    return out


def pearson(x, first, last, step):
    j = np.arange(first, last + 1)
    v = x[j]
    keep = ~np.isnan(v)
    j, v = j[keep], v[keep]
    angle = np.mod(j * step, 360) * np.pi / 180
    s, c = np.sum(v * np.sin(angle)), np.sum(v * np.cos(angle))
    return [100 * stats.pearsonr(v, s * np.sin(angle) + c * np.cos(angle))[0]]


def sincos(x, step, phase0):
    keep = ~np.isnan(x)
    j = np.arange(len(x))[keep]
    v = x[keep]
    angle = np.mod(j * step + phase0, 360) * np.pi / 180
    return [np.dot(v, np.sin(angle)), np.dot(v, np.cos(angle)), np.sum(np.abs(v))]


def main():
    with open(sys.argv[1]) as f:
        lines = f.read().splitlines()
    x = np.array([float(v) for v in lines[0].split()])
    for line in lines[1:]:
        words = line.split()
        if not words:
            continue
        if words[0] == "rfft":
            out = np.abs(np.fft.rfft(x))
        elif words[0] == "autocov":
            out = autocov(x, words[1] == "1")
        elif words[0] == "morlet":
            out = morlet(x, float(words[1]))
        elif words[0] == "pearson":
            out = pearson(x, int(words[1]), int(words[2]), float(words[3]))
        elif words[0] == "sincos":
            out = sincos(x, float(words[1]), float(words[2]))
        else:
            sys.exit("unknown request " + words[0])
        print(" ".join(repr(float(v)) for v in out))


main()
