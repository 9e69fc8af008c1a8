#!/usr/bin/python3
"""The anchor of the price-file reading benchmark: pandas.read_csv with the
dates parsed, on the files make_price_inputs wrote. Prints Google Benchmark
JSON (the best of three runs each) to the file named by the only argument.

pandas keeps dates in nanoseconds, which end in the year 2262, so the daily
anchor reads daily_pandas.txt: the lines of daily.txt with the years taken
back by whole 400-year cycles, the same bytes to read and dates to parse.
"""

import json
import os
import sys
import time

try:
    import pandas
except ImportError:
    sys.exit("pandas_anchor: pandas is missing (Debian package python3-pandas)")

NAMES = ["Date", "Open", "High", "Low", "Close", "Volume"]


def daily(path):
    # pandas finds the layout from the first date and parses the column in C.
    frame = pandas.read_csv(path, skiprows=1, header=None, names=NAMES, parse_dates=["Date"])
    assert str(frame["Date"].dtype).startswith("datetime64"), frame["Date"].dtype
    return len(frame)


def minute(path):
    # With the layout given: the inferred route parses these date-and-time
    # texts one by one in Python, over ten times slower.
    frame = pandas.read_csv(path, skiprows=1, header=None, names=NAMES)
    frame["Date"] = pandas.to_datetime(frame["Date"], format="%m/%d/%Y   %H:%M:%S")
    return len(frame)


def iso_minute(path):
    # The header names the columns; the ISO dates and times are pandas' fast
    # path.
    frame = pandas.read_csv(path, parse_dates=["Date"])
    assert str(frame["Date"].dtype).startswith("datetime64"), frame["Date"].dtype
    return len(frame)


def best(read, path):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        rows = read(path)
        times.append(time.perf_counter() - start)
    if rows != 1_000_000:
        sys.exit(f"pandas_anchor: {path} gave {rows} rows")
    return min(times)


def main():
    folder = os.environ.get("PENDREL_BENCH_INPUTS")
    if not folder or len(sys.argv) != 2:
        sys.exit("usage: PENDREL_BENCH_INPUTS=FOLDER pandas_anchor.py OUT.json")
    results = []
    for name, read, file in (("PandasReadDaily", daily, "daily_pandas.txt"),
                             ("PandasReadMinute", minute, "minute.txt"),
                             ("PandasReadIsoMinute", iso_minute, "iso_minute.txt")):
        seconds = best(read, os.path.join(folder, file))
        results.append({"name": name, "run_type": "iteration", "real_time": seconds * 1e3,
                        "cpu_time": seconds * 1e3, "time_unit": "ms", "iterations": 1})
    with open(sys.argv[1], "w") as out:
        json.dump({"context": {"pandas": pandas.__version__}, "benchmarks": results}, out)


if __name__ == "__main__":
    main()
