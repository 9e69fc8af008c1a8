#!/usr/bin/env python3
# The chi-square tail and the Student t quantiles of one degree of freedom,
# from scipy, for the tables the statistics routines read. Line 1: the upper
# tail at the chi-square values; line 2: the t quantiles at the one-sided
# levels.
import sys

from scipy.stats import chi2, t

CHI = [0.1, 0.5, 3, 10, 15]
LEVELS = [0.90, 0.95, 0.975, 0.99, 0.995]
print(" ".join(repr(float(chi2.sf(x, df=1))) for x in CHI))
print(" ".join(repr(float(t.ppf(q, df=1))) for q in LEVELS))
