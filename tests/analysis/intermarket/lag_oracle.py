#!/usr/bin/python3
"""Outside oracle of the intermarket lag correlation, computed with numpy.

Usage: lag_oracle.py CASE_FILE
The file holds four lines: "first last max_lag window"; the main closes of
bars 1 .. N; the instrument's closes; its bar map (main bar of each tick,
-1 outside). For every lag g = -max_lag .. max_lag the pairs (main close of
bar b, close of tick j) with b = map[j + g], first <= b <= last, b <= N are
collected; where there are more than window // 2 of them and neither column
is constant, one line "g r" is printed with r = numpy.corrcoef of the pairs.
"""

import sys

import numpy as np


def main():
    lines = open(sys.argv[1]).read().split("\n")
    first, last, max_lag, window = (int(t) for t in lines[0].split())
    main_close = [float(t) for t in lines[1].split()]
    ticks = [float(t) for t in lines[2].split()]
    bar_map = [int(t) for t in lines[3].split()]
    n = len(main_close)
    for g in range(-max_lag, max_lag + 1):
        xs, ys = [], []
        for j in range(len(ticks)):
            k = j + g
            if k < 0 or k >= len(ticks):
                continue
            b = bar_map[k]
            if b == -1 or b < first or b > last or b > n:
                continue
            xs.append(main_close[b - 1])
            ys.append(ticks[j])
        if len(xs) <= window // 2 or len(xs) < 3:
            continue
        if np.std(xs) == 0 or np.std(ys) == 0:
            continue
        r = np.corrcoef(np.array(xs), np.array(ys))[0, 1]
        print("%d %.17g" % (g, r))


main()
