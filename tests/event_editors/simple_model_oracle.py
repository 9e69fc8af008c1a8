"""Pearson correlations of the rows of a file with its first row.

The first line holds the target, each further line one series of the same
length; one line of output per series: numpy.corrcoef of target and series.
"""
import sys

import numpy

rows = [numpy.array([float(v) for v in line.split()]) for line in open(sys.argv[1]) if line.strip()]
target = rows[0]
for series in rows[1:]:
    print("%.17g" % numpy.corrcoef(series, target)[0, 1])
