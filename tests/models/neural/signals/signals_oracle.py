#!/usr/bin/python3
"""Outside oracle of the trading signals and the trade simulation.

Usage: signals_oracle.py CASES_FILE
Each case: swing, kind, min, max, first, last, axis count n, bar count b;
then n line values, n indicator values, n moments (Julian centuries) and b
closes, whitespace-separated; 1e10 is a missing value.

Prints per case, one number a line: the n signals; the transaction count;
index, capital and holding of each transaction; then net profit, buy and
hold, gross profit, gross loss, average win, average loss, largest win and
its index, largest loss and its index, gross ratio, wins, losses, longest
winning and losing run, average, shortest and longest length, trading
period and last priced position.

The swing rule is applied as stated, value by value: a low must be the least
value since the last mark and be followed by a rise of the threshold before
any lower value; a high the mirror; the first low searched from `first`,
marks up to `last`, the look-ahead to the end of the line.
"""

import sys

import numpy as np

MISSING = 1e10
DAY = 2.737850787e-5  # one day in Julian centuries, as the price histories count it
START = 100.0


def missing(v):
    return v >= MISSING


def is_turn(values, since, i, threshold, low):
    v = values[i]
    if missing(v):
        return False
    for w in values[max(since, 0):i]:
        if not missing(w) and (w < v if low else w > v):
            return False
    for w in values[i + 1:]:
        if missing(w):
            continue
        if (w < v) if low else (w > v):
            return False
        if (w >= v + threshold) if low else (w <= v - threshold):
            return True
    return False


def swing_marks(values, first, last, threshold):
    n = len(values)
    marks = [0] * n
    t = next((i for i in range(max(first, 0), n) if is_turn(values, first, i, threshold, True)), -1)
    if t == -1 or t > last:
        return marks
    marks[t] = -1
    since, want_low = t, False
    for i in range(t + 1, min(last, n - 1) + 1):
        if is_turn(values, since, i, threshold, want_low):
            marks[i] = -1 if want_low else 1
            since, want_low = i, not want_low
    return marks


def zone(kind, lo, hi, v):
    if missing(v) or kind not in (1, 2):
        return 0
    if v <= lo:
        return -1
    if v >= hi:
        return 1
    return 0


def signals_of(swing, kind, lo, hi, first, last, line, indicator):
    marks = swing_marks(line, first, last, 0.01 * swing)
    if kind not in (1, 2):
        return marks
    out, wanted = [0] * len(marks), -1
    for i, m in enumerate(marks):
        if m != 0 and zone(kind, lo, hi, indicator[i]) == wanted:
            out[i] = wanted
            wanted = 1 if wanted == -1 else -1
    return out


def simulate(case):
    swing, kind, lo, hi, first, last, line, indicator, moments, closes = case
    signals = signals_of(swing, kind, lo, hi, first, last, line, indicator)
    trades = []  # [index, signal, close, capital, holding]
    for i in range(max(first, 0), min(last, len(line) - 1) + 1):
        if signals[i] != 0:
            close = closes[i] if i < len(closes) else MISSING
            trades.append([i, signals[i], close, 0.0, 0.0])
    capital, holding = START, 0.0
    for k, t in enumerate(trades):
        if missing(t[2]):
            continue
        if k == 0:
            if t[2] == 0:
                continue
            holding = START / t[2]
        elif t[2] != 0:
            if t[1] == -1:
                holding = capital / t[2]
            else:
                capital = t[2] * holding
        t[3], t[4] = capital, holding
    net = capital - START

    days = np.array([(moments[trades[k][0]] - moments[trades[k - 1][0]]) / DAY
                     for k in range(1, len(trades))])
    lengths = (days.mean(), days.min(), days.max()) if len(days) > 3 else (MISSING,) * 3

    priced = [not missing(t[2]) for t in trades]
    period, position = MISSING, -1
    for p in range(1, len(trades) - 1):
        if priced[p] and not priced[p + 1]:
            position = p
            break
    if position < 0 and len(trades) > 2 and priced[-1]:
        position = len(trades) - 1
    if position >= 0:
        period = (moments[trades[position][0]] - moments[trades[0][0]]) / DAY

    buy_hold = MISSING
    a, b = max(first, 0), min(last, len(closes) - 1)
    if b > a and not missing(closes[a]) and not missing(closes[b]) and closes[a] != 0:
        buy_hold = (closes[b] / closes[a] - 1) * 100

    profits = [(t[3] - trades[k - 1][3], t[0]) for k, t in enumerate(trades)
               if k > 0 and t[1] == 1 and priced[k] and priced[k - 1]]
    stats = [MISSING, MISSING, MISSING, MISSING, MISSING, -1, MISSING, -1, MISSING]
    if len(profits) > 2:
        values = np.array([p for p, _ in profits])
        wins, losses = values[values > 0], values[values < 0]
        if len(wins):
            stats[0], stats[2] = wins.sum(), wins.mean()
        if len(losses):
            stats[1], stats[3] = losses.sum(), losses.mean()
        low = int(np.argmin(values))   # the first of equal smallest
        high = len(values) - 1 - int(np.argmax(values[::-1]))  # the last of equal greatest
        stats[4], stats[5] = values[high], profits[high][1]
        if values[low] <= 0:
            stats[6], stats[7] = values[low], profits[low][1]
        if not missing(stats[0]) and not missing(stats[1]):
            stats[8] = stats[0] / stats[1]

    results = []
    for k, t in enumerate(trades):
        if k == 0 or missing(t[2]) or missing(trades[k - 1][2]):
            results.append(0)
        elif t[1] == -1:
            results.append(1 if t[2] < trades[k - 1][2] else -1)
        else:
            results.append(1 if t[2] > trades[k - 1][2] else -1)

    def run(wanted):
        best = cur = 0
        for r in results:
            cur = cur + 1 if r == wanted else 0
            best = max(best, cur)
        return min(best, 250)

    out = list(signals) + [len(trades)]
    for t in trades:
        out += [t[0], t[3], t[4]]
    out += [net, buy_hold] + stats + [results.count(1), results.count(-1), run(1), run(-1)]
    out += list(lengths) + [period, position]
    return out


def main():
    tokens = open(sys.argv[1]).read().split()
    pos = 0

    def take(n):
        nonlocal pos
        values = [float(t) for t in tokens[pos:pos + n]]
        pos += n
        return values

    while pos < len(tokens):
        swing, kind, lo, hi, first, last, n, b = take(8)
        n, b = int(n), int(b)
        case = (swing, int(kind), lo, hi, int(first), int(last), take(n), take(n), take(n), take(b))
        for v in simulate(case):
            print(repr(float(v)))


main()
