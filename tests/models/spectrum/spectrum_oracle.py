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
  barpearson A B P       scipy.stats.pearsonr of (item, fitted sinusoid) over
                         items A..B, the phase of item j being j x 360 / P
  barfit A B P H F L     the harmonic sums over items A..B (sin 1..H, then
                         cos 1..H, harmonic h at h x the phase of item j),
                         the projection of items F..L, then sum |x| of A..B
  fftconvolve STEP       |scipy.signal.fftconvolve| of the series with the
                         Morlet kernel of the step, one value per item
"""
import sys

import numpy as np
from scipy import signal, stats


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


def bar_phase(j, period):
    return np.mod(j * 360.0 / period, 360) * np.pi / 180


def bar_pearson(x, first, last, period):
    j = np.arange(first, last + 1)
    v = x[j]
    keep = ~np.isnan(v)
    j, v = j[keep], v[keep]
    phase = bar_phase(j, period)
    s, c = np.dot(v, np.sin(phase)), np.dot(v, np.cos(phase))
    return [stats.pearsonr(v, s * np.sin(phase) + c * np.cos(phase))[0]]


def bar_fit(x, first, last, period, harmonics, proj_first, proj_last):
    j = np.arange(first, last + 1)
    v = x[j]
    keep = ~np.isnan(v)
    j, v = j[keep], v[keep]
    phase = bar_phase(j, period)
    h = np.arange(1, harmonics + 1)
    sin_sums = np.array([np.dot(v, np.sin(k * phase)) for k in h])
    cos_sums = np.array([np.dot(v, np.cos(k * phase)) for k in h])
    i = np.arange(proj_first, proj_last + 1)
    phase_i = bar_phase(i, period)
    projection = [np.dot(sin_sums, np.sin(h * p)) + np.dot(cos_sums, np.cos(h * p)) for p in phase_i]
    return list(sin_sums) + list(cos_sums) + projection + [np.sum(np.abs(v))]


def fft_morlet(x, step):
    w = step * np.pi / 180
    k = 5 * int(round(20 / w))
    n = len(x)
    k = min(k, n)
    d = np.arange(-k, k + 1)
    t = d * w
    g = np.exp(-t * t / 500)
    theta = np.mod(t * 180 / np.pi, 360) * np.pi / 180
    kernel = g * (np.cos(theta) + 1j * np.sin(theta))
    y = np.where(np.isnan(x), 0.0, x)
    # out(i) = sum_j y(j) kernel(j - i): a convolution with the reversed kernel.
    full = signal.fftconvolve(y, kernel[::-1])
    return np.abs(full[k : k + n])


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
        elif words[0] == "barpearson":
            out = bar_pearson(x, int(words[1]), int(words[2]), float(words[3]))
        elif words[0] == "barfit":
            out = bar_fit(x, int(words[1]), int(words[2]), float(words[3]), int(words[4]),
                          int(words[5]), int(words[6]))
        elif words[0] == "fftconvolve":
            out = fft_morlet(x, float(words[1]))
        else:
            sys.exit("unknown request " + words[0])
        print(" ".join(repr(float(v)) for v in out))


main()
