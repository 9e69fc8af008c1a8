#!/usr/bin/python3
"""The fits of the naive forecast test done by numpy, one request a line:
"line v0 v1 ..." prints the slope and intercept of numpy.polyfit of degree 1
through (index, value); "parabola x0 y0 x1 y1 ..." prints the coefficients
a b c of a x^2 + b x + c (numpy.polyfit of degree 2); "ar p v0 .. v(2p-1)"
prints the next value forecast by an autoregression of order p fitted with
numpy.linalg.lstsq on the p equations the last 2p values give."""
import sys

import numpy


def main():
    for line in open(sys.argv[1]):
        words = line.split()
        if not words:
            continue
        kind, values = words[0], [float(w) for w in words[1:]]
        if kind == "line":
            y = numpy.array(values)
            slope, intercept = numpy.polyfit(numpy.arange(len(y)), y, 1)
            print(repr(float(slope)), repr(float(intercept)))
        elif kind == "parabola":
            xy = numpy.array(values).reshape(-1, 2)
            a, b, c = numpy.polyfit(xy[:, 0], xy[:, 1], 2)
            print(repr(float(a)), repr(float(b)), repr(float(c)))
        elif kind == "ar":
            p = int(values[0])
            x = numpy.array(values[1:])
            a = numpy.array([[x[i + j] for j in range(p)] for i in range(p)])
            b = numpy.array([x[p + i] for i in range(p)])
            c = numpy.linalg.lstsq(a, b, rcond=None)[0]
            print(repr(float(numpy.dot(c, x[p:]))))


if __name__ == "__main__":
    main()
