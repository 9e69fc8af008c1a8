#!/usr/bin/python3
"""The least-squares line through the pairs of a file ("x y" per line),
printed as its slope and intercept: numpy's polyfit of degree 1."""
import sys

import numpy


def main():
    pairs = numpy.loadtxt(sys.argv[1], ndmin=2)
    slope, intercept = numpy.polyfit(pairs[:, 0], pairs[:, 1], 1)
    print(repr(float(slope)), repr(float(intercept)))


if __name__ == "__main__":
    main()
