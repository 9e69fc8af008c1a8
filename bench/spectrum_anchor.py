#!/usr/bin/python3
"""The anchor of the spectrum benchmark: numpy on the series of
bench/spectrum_bench.cpp. The 1,800 amplitudes of the plain Fourier method
over 10,000 items as a chunked matrix product of the sines and cosines of
the reduced angles with the series, and the autocovariances of 20,000 items
for lags 0..N div 2 by scipy.signal.correlate (its FFT method) of the values
and of the mask, and the 500 Morlet rows of the wavelet diagram over 10,000
items (periods 10 to 1,000 items, linear) by scipy.signal.fftconvolve of
each row's kernel with the series, and the one row of the cycle activity
(a period of 500 items) in the same way. Prints Google Benchmark JSON (the best of five runs each)
to the file named by the only argument.
"""

import json
import sys
import time

import numpy as np
from scipy import signal

ITEMS = 10_000
GRID = 1800
PERIOD_MIN = 10.0
PERIOD_MAX = 2000.0
CHUNK = 100


def series(n):
    i = np.arange(n)
    return (np.sin(2 * np.pi * i / 37.3) + 0.5 * np.cos(2 * np.pi * i / 11.1)
            + 0.001 * ((i * 7919) % 1000))


def spectrum(x):
    periods = PERIOD_MIN * (PERIOD_MAX / PERIOD_MIN) ** (np.arange(GRID) / (GRID - 1))
    steps = 360 / periods
    j = np.arange(len(x))
    out = np.empty(GRID)
    for first in range(0, GRID, CHUNK):
        angle = np.radians(np.mod(np.outer(steps[first:first + CHUNK], j), 360))
        s = np.sin(angle) @ x
        c = np.cos(angle) @ x
        out[first:first + CHUNK] = np.hypot(s, c) / periods[first:first + CHUNK] ** 0.75
    return out


def autocovariance(x):
    n = len(x)
    mask = (x != 1e10).astype(float)
    y = np.where(mask > 0, x, 0.0)
    products = signal.correlate(y, y, mode="full", method="fft")[n - 1:n + n // 2]
    pairs = np.rint(signal.correlate(mask, mask, mode="full", method="fft")[n - 1:n + n // 2])
    return np.divide(products, pairs, out=np.zeros_like(products), where=pairs > 0)


def wavelet_rows(x):
    n = len(x)
    periods = 10 + np.arange(500) * (1000 - 10) / 499
    amplitudes = np.empty((500, n))
    phases = np.empty((500, n))
    for r, period in enumerate(periods):
        w = 2 * np.pi / period
        k = min(5 * int(round(20 / w)), n)
        t = np.arange(-k, k + 1) * w
        kernel = np.exp(-t * t / 500) * np.exp(1j * np.radians(np.mod(np.degrees(t), 360)))
        row = signal.fftconvolve(x, kernel[::-1])[k:k + n]
        amplitudes[r] = np.abs(row)
        phases[r] = w * row.real / np.where(amplitudes[r] > 0, amplitudes[r], 1)
    return amplitudes, phases


def activity_row(x):
    n = len(x)
    w = 2 * np.pi / 500
    k = min(5 * int(round(20 / w)), n)
    t = np.arange(-k, k + 1) * w
    kernel = np.exp(-t * t / 500) * np.exp(1j * np.radians(np.mod(np.degrees(t), 360)))
    return np.abs(signal.fftconvolve(x, kernel[::-1])[k:k + n])


def best(work, *args):
    times = []
    for _ in range(5):
        start = time.perf_counter()
        work(*args)
        times.append(time.perf_counter() - start)
    return min(times)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: spectrum_anchor.py OUT.json")
    results = []
    for name, work, data in (("NumpySpectrumSums", spectrum, series(ITEMS)),
                             ("NumpyAutocovariance/20000", autocovariance, series(20_000)),
                             ("ScipyWaveletRows", wavelet_rows, series(ITEMS)),
                             ("ScipyCycleActivity", activity_row, series(ITEMS))):
        seconds = best(work, data)
        results.append({"name": name, "run_type": "iteration", "real_time": seconds * 1e3,
                        "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1})
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"numpy": np.__version__}, "benchmarks": results}, out)


if __name__ == "__main__":
    main()
