#!/usr/bin/python3
"""Runs every benchmark program of a build's bench/ folder and prints one
table: each figure beside the anchor measured in the same run, their ratio
and the goal it is held to. ./build.sh bench calls it after a release build.

Usage: bench/run_benches.py [--runs N] BUILD_DIR
The inputs are written afresh into BUILD_DIR/bench-inputs by
make_price_inputs (a fixed seed: the same bytes every run). Every program
and anchor runs N times (3 unless told), round after round, so each run of
a figure meets its anchor's run under about the same load; the table gives
each time and ratio as the median of the runs, and beside the ratio its
spread, the lowest and the highest of the runs' ratios. A goal is held to
the median.
"""

import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# (figure, benchmark, anchor benchmark, goal on figure / anchor, note).
# A goal of None shows the ratio without holding it to one.
ROWS = [
    ("Reading", None, None, None, None),
    ("read 1,000,000 daily bars", "BM_ReadDailyFile/iterations:2", "PandasReadDaily", 1.0,
     "aim 0.5; anchor: pandas.read_csv, dates parsed"),
    ("read 1,000,000 minute bars", "BM_ReadMinuteFile/iterations:2", "PandasReadMinute", 1.0,
     "aim 0.5; anchor: read_csv + to_datetime with the layout"),
    ("window Load of 1,000,000 ISO minute lines", "BM_LoadIsoMinuteFile/iterations:3",
     "PandasReadIsoMinute", 1.0, "analysis, import, completion; anchor: read_csv, dates parsed"),
    ("Memory", None, None, None, None),
]
LOAD_MEMORY = "BM_LoadIsoMinuteMemory/iterations:1"
LOAD_MEMORY_GOAL = 1.5
INDICATOR_GOALS = {
    "MovingAverageSimple20": 3.0, "MovingAverageExponent20": 3.0, "Macd": 3.0, "Rsi14": 3.0,
}
LOOKUPS = ["BM_AxisNearest", "BM_AxisAtOrBefore", "BM_BarAtOrBefore", "BM_NearestBar",
           "BM_UpperBound"]
DRAWING = [
    ("chart view of 2,000 bars, close line", "BM_ChartViewCloseLine", "BM_QPainterSegments/1999",
     2.0, "anchor: 1,999 QPainter segments"),
    ("chart view of 2,000 bars, bars", "BM_ChartViewBars", "BM_QPainterSegments/6000", 2.0,
     "anchor: 6,000 QPainter segments"),
    ("whole history, close line, every segment", "BM_ChartWholeCloseLine",
     "BM_QPainterSegments/999999", None, "anchor: 999,999 QPainter segments"),
]
# The whole history is held to one segment per pixel column, and where it is
# above 10x of that, the reason is shown: every bar's prices decide its
# column's picture, so reading each bar once is its floor, well above 1,600
# segments. Above 10x it is explained when it stays within the per-bar pass
# goal of the indicators (3x the plain pass); otherwise it is missed.
WHOLE_HISTORY = [
    ("whole history, close line", "BM_ChartWholeCloseLine"),
    ("whole history, bars", "BM_ChartWholeBars"),
]
COLUMN_ANCHOR = "BM_QPainterSegments/1600"
COLUMN_GOAL = 10.0
PLAIN_PASS = "BM_PlainPass/1000000"
PER_BAR_GOAL = 3.0

# Setting up the per-bar table: one block of records, each written once.
PER_BAR = [
    ("reallocate, the same count", "BM_Reallocate/1000000", "BM_ClearRecords/1000000",
     "anchor: a loop emptying as many records"),
    ("reallocate, a new count", "BM_ReallocateNewCount/1000000",
     "BM_ClearRecordsNewBlock/1000000", "anchor: the same loop over a block made for it"),
]
PER_BAR_TABLE_GOAL = 2.0

# A painter over the per-bar grid: the value curve of every bar, held to
# one polyline of the same points.
GRID_CURVE = ("value curve of 100,000 bars in 1,000 pixels", "BM_DynamicCurve",
              "BM_QPainterPolyline", 2.0, "anchor: one QPainter polyline of the same points")

# The neural-net module window's projection (bench/nn_projection_bench.cpp):
# two outputs' NN lines with their marks over 2,000 viewed bars of a
# 1,000,000-moment time axis on 1600 x 600, held to the 3,998 QPainter
# segments of the same lines.
NN_PROJECTION = [
    ("two lines with marks, 2,000 of 1,000,000 moments", "BM_NNProjectionDraw",
     "BM_NNProjectionSegments", 2.0,
     "anchor: 3,998 QPainter segments; allocations per bar: {allocations_per_bar:g}"),
]

# The neural-net engine (bench/neural_bench.cpp): a 2,000 -> 256 -> 8 net
# over 1,000 bars and its net file. The passes are held to the same
# arithmetic as plain loops, with OpenBLAS (one thread) shown beside them;
# the file to the same bytes without the format. The training steps are
# held to the same updates as plain loops (cblas_dger shown beside them), an
# input's value to a plain array read.
# The workspace's training run (bench/training_loop_bench.cpp): 10,000
# steps of a 300 -> 32 -> 2 net over 2,000 bars, held to the bare passes and
# training steps on preset bars; the all-bars calculation to the bare
# forward passes over the same bars.
TRAINING_LOOP = [
    ("training run, 10,000 steps", "BM_TrainingRun", "BM_BareTrainStep3", 1.15,
     "anchor: Forward + TrainStep3 on preset bars; allocations per step: "
     "{allocations_per_step:g}"),
    ("all-bars calculation, 2,000 bars", "BM_AllBars", "BM_BareForward", 1.2,
     "anchor: 2,000 bare forward passes"),
]
NEURAL = [
    ("Forward, 1,000 bars", "BM_NetForward", "BM_PlainForward", 2.0,
     "anchor: plain loops; allocations per bar: {allocations_per_bar:g}"),
    ("  the same with cblas_dgemv", "BM_BlasForward", "BM_PlainForward", None,
     "OpenBLAS, one thread"),
    ("LinearForward, 1,000 bars", "BM_NetLinearForward", "BM_PlainLinear", 2.0,
     "anchor: plain loops; allocations per bar: {allocations_per_bar:g}"),
    ("  the same with cblas_dgemv", "BM_BlasLinear", "BM_PlainLinear", None,
     "OpenBLAS, one thread"),
    ("SaveToFile", "BM_NetSave", "BM_BareWrite", 2.0,
     "anchor: the same bytes through the same safe write"),
    ("  the bytes in a plain stream", "BM_PlainWrite", "BM_BareWrite", None,
     "no temporary file, no flush to disk"),
    ("CreateFromFile", "BM_NetLoad", "BM_BareRead", 2.0, "anchor: the file read into memory"),
    ("TrainStep3, 1,000 steps", "BM_NetTrainStep3", "BM_PlainTrainStep3", 2.0,
     "anchor: plain loops; allocations per step: {allocations_per_bar:g}"),
    ("  the same with cblas_dger", "BM_BlasTrainStep3", "BM_PlainTrainStep3", None,
     "OpenBLAS, one thread"),
    ("TrainLinearStep, 1,000 steps", "BM_NetTrainLinearStep", "BM_PlainTrainLinearStep", 2.0,
     "anchor: plain loops; allocations per step: {allocations_per_bar:g}"),
    ("  the same with cblas_dger", "BM_BlasTrainLinearStep", "BM_PlainTrainLinearStep", None,
     "OpenBLAS, one thread"),
    ("input Value, floats, 50,000 bars", "BM_InputValue/0", "BM_PlainInputRead", 3.0,
     "anchor: a plain array read"),
    ("input Value, sparse records", "BM_InputValue/1", "BM_PlainInputRead", 3.0,
     "anchor: a plain array read"),
    ("input Value, bits", "BM_InputValue/2", "BM_PlainInputRead", 3.0,
     "anchor: a plain array read"),
    ("input Value, 16-bit fractions", "BM_InputValue/3", "BM_PlainInputRead", 3.0,
     "anchor: a plain array read"),
]

# The similar-periods search (bench/similarity_bench.cpp): order 50 over a
# 200,000-tick model, beside the same sums over the same stretches in a
# plain loop without classes or result list.
SIMILARITY = [
    ("SearchSimilarByPrice, order 50", "BM_SearchSimilarByPrice", "BM_PlainSimilaritySums", 1.2,
     "anchor: the sums in a plain loop; allocations per stretch: {allocations_per_stretch:g}"),
    ("back test, 1,000 bars, default lists", "BM_SimilarityBackTest/iterations:2",
     "BM_SimilaritySearchesAlone/iterations:2", 1.1,
     "anchor: the same searches and committees called directly; {bars:g} bars drawn"),
]

# The chaos tools (bench/chaos_bench.cpp) over 100,000 bars: the R/S Hurst
# run with the overlap "90%" beside a plain loop of the same window
# statistics; the index periodogram beside a plain loop of the same sums.
CHAOS = [
    ("Hurst R/S run, \"90%\"", "BM_HurstRescaledRange", "BM_PlainRescaledRangeLoop", 1.5,
     "anchor: the same statistics over a double array; windows: {windows:g}, "
     "allocations per window: {allocations_per_window:g}"),
    ("index periodogram", "BM_IndexPeriodogram", "BM_PlainPeriodogramSums", 1.2,
     "anchor: the same sine and cosine sums in a plain loop"),
]

# The price pattern search (bench/pattern_bench.cpp): "Correlation", L = 100,
# stretch factor 1 over 200,000 daily bars from the last bar, beside a plain
# loop of the Pearson sums over the same stretches.
PATTERNS = [
    ("FindPatterns, L = 100, sf 1", "BM_FindPatterns", "BM_PlainPatternSums", 1.3,
     "anchor: the sums in one plain pass; candidates: {candidates:g}, results: {results:g}, "
     "allocations per candidate: {allocations_per_candidate:g}"),
]

# The event-indicator correlation (bench/event_correlation_bench.cpp):
# "Calculate" over 1,000,000 bars with 5 bins and an event on every bar,
# beside ResampleToBars of the same record, which it does first.
EVENT_CORRELATION = [
    ("event-indicator correlation, 1,000,000 bars", "BM_EventCorrelation",
     "BM_ResampleToBarsAlone", 1.3,
     "anchor: the indicator laid on the bars alone; points: {points:g}, "
     "allocations per bar: {allocations_per_bar:g}"),
]

# The Square of Nine (bench/square_of_nine_bench.cpp): 10,000 hovers and
# 10,000 cells of moments at 100 cycles, beside 10,000 std::upper_bound
# calls on the cells' moments.
SQUARE_OF_NINE = [
    ("Square of Nine look-ups, 100 cycles", "BM_Sq9Lookups", "BM_Sq9UpperBound", 3.0,
     "anchor: 10,000 upper_bound calls; allocations per look-up: {allocations_per_lookup:g}"),
]

# The Statistics window and the golden-mean points (bench/statistics_bench.cpp):
# the correlation matrix of 20 fields over 100,000 bars beside the same
# Pearson sums over double arrays, and the "New Moon" list beside the same
# kernel longitude calls.
STATISTICS = [
    ("CorrelationMatrix, 20 fields x 100,000 bars", "BM_CorrelationMatrix20",
     "BM_PlainPearsonSums20", 2.0, "anchor: the Pearson sums of the 190 pairs in a plain loop"),
    ("\"New Moon\" list, 100,000 bars", "BM_NewMoonList", "BM_PlainMoonCalls", 1.1,
     "anchor: the Sun's and the Moon's longitude at every bar; new moons: {new_moons:g}"),
]

# The turning-point model (bench/turning_points_bench.cpp): BuildTurningPoints
# with CollectRatios over 1,000,000 bars, beside the zigzag engine alone on
# the same series.
TURNING_POINTS = [
    ("BuildTurningPoints + CollectRatios, 1,000,000 bars", "BM_BuildTurningPoints",
     "BM_ReadSeriesAndZigzag", 1.3, "anchor: the same work, the four series read from the bars "
     "then ZigzagHighLow on them; turning points: {turning_points:g}, allocations per bar: "
     "{allocations_per_bar:g}"),
    ("  ZigzagHighLow alone", "BM_ZigzagHighLowAlone", "BM_ReadSeriesAndZigzag", None,
     "on the series filled beforehand"),
    ("  the four series read from the bars", "BM_ReadBarSeries", "BM_ReadSeriesAndZigzag", None,
     "the reads of the anchor alone"),
]

# The simple strategy search (bench/event_stats_bench.cpp): 'Optimize Profit'
# over -20..20 for 2,000 occurrences on 100,000 daily bars beside a plain
# loop of the same GetInvolvedPrices calls and products.
EVENT_STATS = [
    ("Optimize Profit, 820 pairs x 2,000 occurrences", "BM_OptimizeProfit20",
     "BM_PlainInvolvedPrices20", 1.3, "anchor: the same price calls in a plain loop; "
     "allocations per occurrence and pair: {allocations_per_occurrence_and_pair:g}"),
]

# The Upcoming Events calculation (bench/upcoming_bench.cpp): the 1,464
# "Active Degress" events of daily bars over 10,000 daily bars, beside the
# same FindEventHits calls alone.
UPCOMING = [
    ("Upcoming Events, 1,464 events x 10,000 bars", "BM_UpcomingCalculate",
     "BM_FindEventHitsAlone", 1.1, "anchor: the same FindEventHits calls alone; occurrences: "
     "{occurrences:g}, effects: {effects:g}, allocations per occurrence: "
     "{allocations_per_occurrence:g}"),
]

# The cycle-chart models (bench/cycle_bench.cpp): the build of new-moon and
# sunrise charts over ten years of daily bars beside the same crossing
# searches and casts alone, and the scoring of 100,000 bars with three
# events beside the same CalcEventSeries calls.
CYCLES = [
    ("new-moon charts over ten years", "BM_BuildCycleHistory/1", "BM_SearchesAndCastsAlone/1",
     1.2, "anchor: the same searches and ComputeChart casts alone; charts: {charts:g}"),
    ("sunrise charts over ten years", "BM_BuildCycleHistory/0", "BM_SearchesAndCastsAlone/0",
     1.2, "anchor: the same searches and ComputeChart casts alone; charts: {charts:g}"),
    ("scores of 100,000 bars, three events", "BM_ComputeScores", "BM_EventSeriesAlone", 1.1,
     "anchor: the same CalcEventSeries calls alone; charts: {charts:g}, "
     "occurrences: {occurrences:g}"),
]

# The natal multi-search (bench/multi_search_bench.cpp): 2,000 natal charts
# against one transit moment with three events, beside the chart
# computations and formula evaluations alone (three computations of each
# chart, one per natal slot; and one, as the search makes).
MULTI_SEARCH = [
    ("multi-search of 2,000 natal charts", "BM_NatalSearch", "BM_ThreeComputationsAndSeries",
     1.1, "anchor: three ComputeChart and one CalcEventListSeries per chart; found: {found:g}"),
    ("multi-search of 2,000 natal charts", "BM_NatalSearch", "BM_OneComputationAndSeries",
     None, "anchor: one ComputeChart and one CalcEventListSeries per chart, as the search makes"),
]

# The criteria chooser's aspect builder (bench/chooser_bench.cpp): 5,000
# candidates with their duplicate test into a list of 5,000 events, beside
# the same 5,000 appends without a test.
CHOOSER = [
    ("BuildAspects, 5,000 into 5,000", "BM_BuildAspectsWithDuplicateTest", "BM_PlainListAdds",
     3.0, "anchor: the same appends, no test; allocations per candidate: "
     "{allocations_per_candidate:g}"),
]

# Planetary picture time (bench/picture_time_bench.cpp): the curve of a
# three-term picture over 30 years beside the same planetary-time calls in a
# plain loop; the crossings of 100 values beside numpy on the same curve
# (bench/picture_time_anchor.py), whose ratio is shown without a goal.
PICTURE_TIME = [
    ("ComputePicture, 3 terms x 30 years", "BM_ComputePicture", "BM_PlainPlanetaryTimeLoop", 1.1,
     "anchor: the same PlanetaryTime calls in a plain loop; allocations per value: "
     "{allocations_per_value:g}"),
    ("AddLinesForValue, 100 values", "BM_AddLinesForValue", "NumpyCrossings100", None,
     "anchor: numpy crossing test of the same curve"),
]

# The natural cycles (bench/natural_cycles_bench.cpp) beside numpy's matrix
# products of the same sums (bench/natural_cycles_anchor.py), and the Black
# Box index beside one plain pass over the same cells.
NATURAL_CYCLES = [
    ("eight daily natural curves, H = 100, 20,000 bars, 25,000 axis entries", "BM_NaturalCycles",
     "NumpyNaturalCycles", 1.5, "anchor: numpy matrix products; allocations per bar: "
     "{allocations_per_bar:g}"),
    ("Black Box index, 200 events x 20,000 slots", "BM_BlackBoxIndex", "BM_PlainCellPass", 1.3,
     "anchor: one plain pass over the same cells; allocations per bar: {allocations_per_bar:g}"),
]

# The spectrum methods (bench/spectrum_bench.cpp) beside numpy on the same
# series (bench/spectrum_anchor.py), with the plain loop of the same sums
# shown beside them.
SPECTRUM = [
    ("CalculateSpectrum, 1,800 points x 10,000 items", "BM_CalculateSpectrum",
     "NumpySpectrumSums", 1.0, "\"Fourier\", mode 0; anchor: numpy, chunked matrix product"),
    ("  a plain loop of the same sums", "BM_PlainSpectrumLoop", "NumpySpectrumSums", None,
     "one sine and cosine per item"),
    ("Init_AutoCovariation, 20,000 items", "BM_InitAutoCovariation/20000",
     "NumpyAutocovariance/20000", 1.0, "anchor: scipy.signal.correlate by FFT, values and mask"),
    ("wavelet diagram, 500 rows x 10,000 items", "BM_WaveletRows/iterations:2",
     "ScipyWaveletRows", 1.0, "amplitudes and phases; anchor: scipy.signal.fftconvolve per row"),
    ("cycle activity, a 500-item period x 10,000 items", "BM_CycleActivity",
     "ScipyCycleActivity", 1.0, "one Morlet row; anchor: scipy.signal.fftconvolve of its kernel"),
    ("W-cycle spectrum, 400 periods x 10,000 items", "BM_WCycleSpectrum", "BM_PlainWCycleLoop",
     1.0, "before smoothing; anchor: a plain loop of the same sums"),
    ("turbo ComputeSpectrum, 501 periods x 5,000 bars", "BM_TurboComputeSpectrum",
     "BM_PlainTurboLoop", 1.0, "windows of 3 periods; anchor: a plain loop of the same sums"),
    ("planetary terms, 10 objects x 3 intervals x 12 harmonics, 5,000 bars",
     "BM_PlanetaryTermsSearch", "NumpyPlanetaryTerms", 2.0,
     "anchor: numpy matrix products of the same ranges"),
    ("Mesa fit and prediction, order 100, 100,000 bars", "BM_MesaPredict", "BM_LapackDgesv",
     3.0, "anchor: LAPACK dgesv of the same 100 x 100 system"),
]

# The Turbo Wavelet projection (bench/mesa_bench.cpp), with its allocations
# per entry.
TURBO_WAVELET = ("Turbo Wavelet, 1,000 periods x 50,000 entries",
                 "BM_TurboWaveletProjection/iterations:2", "BM_PlainTurboWaveletLoop/iterations:1",
                 1.2, "anchor: a plain loop of the same wavelet products over every entry")

# The fast ephemeris at 10,000 daily moments, beside swe_calc of 16 bodies
# (geocentric and heliocentric) at the same moments.
FAST_EPHEMERIS = [
    ("read at 10,000 daily moments", "BM_ReadFastEphemeris"),
    ("fill 10,000 daily bars from it", "BM_FillBarsFromCache"),
]
FAST_EPHEMERIS_ANCHOR = "BM_SweCalcDailyMoments"
FAST_EPHEMERIS_GOAL = 0.1

# Event series over 1,000 filled daily bars: an aspect event with full sets
# through CalcEventSeries, beside its usable variants built once and handed to
# EventValueAt (bench/event_bench.cpp).
EVENT_SERIES = [
    ("kind 2, full sets, CalcEventSeries", "BM_CalcEventSeriesKind2",
     "BM_EventValueAtUsableVariants", 1.5),
]

# Planetary lines over 100,000 bars (bench/planetary_line_bench.cpp).
# A line keeps its values as a TDArray of 6-byte reals, so the anchor of
# Compute stores into the same array: the same work.
PLANETARY_LINES = [
    ("Compute", "BM_LineCompute", "BM_PlainComputeLoopIntoTDArray", 1.3,
     "anchor: the same reads, unwrapping and scaling into a TDArray of 6-byte reals, "
     "as Values is kept; allocations per bar: {allocations_per_bar:g}"),
    ("  the anchor into doubles", "BM_PlainComputeLoop", "BM_PlainComputeLoopIntoTDArray", None,
     "the same loop into a plain array of doubles"),
    ("DrawOnHistory, 200 copies on 600 x 400", "BM_LineDrawOnHistory",
     "BM_QPainterColumnSegments", 3.0,
     "aim; anchor: QPainter, one segment per pixel column per copy; "
     "allocations per bar: {allocations_per_bar:g}, all in the canvas's LineTo"),
]

# The chart wheel's object layer (bench/wheel_bench.cpp): two full rings in
# the radial presentation on 600 x 600, beside the two label spreadings it
# runs on the same angles.
WHEEL = [
    ("DrawWheelObjects, 2 rings x 40 objects", "BM_WheelObjects", "BM_SpreadTwice", 1.5,
     "anchor: two SpreadZodiacLabels; allocations per glyph: {allocations_per_glyph:g}"),
]

# The Asteroid List's sort (bench/asteroid_bench.cpp): 600,000 file lines by
# speed beside std::stable_sort of their keys alone.
ASTEROIDS = [
    ("sort 600,000 asteroid lines by speed", "BM_SortAsteroidLinesBySpeed",
     "BM_StableSortSpeedKeys", 3.0, "fields read and lines moved; anchor: the keys alone"),
]

# Trading signals (bench/signals_bench.cpp) of a 100,000-bar random walk at
# minimum swings of 2 and 10 hundredths, held to 3x of one plain pass over
# the line that only compares neighbours; the simulation on as many bars.
# The back-testing record (bench/backtest_bench.cpp): 20 models x 3 outputs
# x 2 parts x 500 steps x 10 criteria. The statistics beside one plain pass
# over the same outcomes; the results file written beside the same bytes of
# both its files through the safe writer, and read beside fread of its
# companion's bytes.
BACKTEST = [
    ("RecountBackTestingStat", "BM_RecountBackTestingStat", "BM_PlainOutcomePass", 2.0,
     "anchor: one plain pass over the same outcomes"),
    ("WriteBackTestingInfo with results", "BM_WriteBackTestingInfo", "BM_SafeWriteRecordBytes",
     1.3, "anchor: the same bytes of both files through the safe writer, as the record "
     "must be written atomically"),
    ("  the companion's bytes through the safe writer", "BM_SafeWriteBytes", "BM_BareFwrite",
     None, "temporary file, flush to disk, rename; beside fwrite of the same bytes"),
    ("ReadBackTestingInfo with results", "BM_ReadBackTestingInfo", "BM_BareFread", 2.0,
     "anchor: fread of the companion's bytes"),
]

# The back-testing run (bench/backtest_bench.cpp): 2 models, 1 output, 3
# criteria, 50 shifts of 2,000 training steps on 3,000 bars through the
# runner over a workspace, beside the same trainings and the scoring's
# forward passes on the engine, each model's inputs calculated once.
BACKTEST_RUN = [
    ("run of 2 models x 50 shifts x 2,000 steps", "BM_BackTestingRun/iterations:3",
     "BM_EngineTrainings/iterations:3", 1.2,
     "anchor: each model's inputs calculated once, Forward + TrainStep3 at the same training "
     "bars and the scoring's forward passes; "
     "allocations per step: {allocations_per_step:g}, per shift: {allocations_per_shift:g}"),
]

SIGNALS = [
    ("MakeSignals, swing 2", "BM_MakeSignals/2"),
    ("MakeSignals, swing 10", "BM_MakeSignals/10"),
    ("SimulateTrades, swing 2", "BM_SimulateTrades/2"),
    ("SimulateTrades, swing 10", "BM_SimulateTrades/10"),
]
SIGNALS_ANCHOR = "BM_NeighbourPass"
SIGNALS_GOAL = 3.0

# The signals editor (bench/signals_editor_bench.cpp): its Kind-1 scan of
# 1331 settings on 5,000 indexes beside the same settings' engine calls with
# the scan's own per-setting work but nothing shown; the settlement of
# 100,000 signals beside one plain pass doing the settlement's arithmetic.
SIGNALS_EDITOR = [
    ("editor scan, 1331 settings, shown", "BM_EditorKindOneScan/1/iterations:2",
     "BM_ScanWithoutShowing/iterations:2", 1.1,
     "anchor: engine calls, frame, messages, gauge, listing and sort, nothing painted"),
    ("  the engine calls alone", "BM_DirectEngineCalls/iterations:2", None, None,
     "MakeIndicatorSignals + SimulateTrades"),
    ("Trades, kind 0", "BM_Trades/0", "BM_SettlementPass/0", 2.0,
     "anchor: one pass settling the same trades into plain arrays"),
    ("Trades, kind 1", "BM_Trades/1", "BM_SettlementPass/1", 2.0,
     "anchor: one pass settling the same trades into plain arrays"),
    ("  one pass over the closes", "BM_ClosePass", None, None, "no settlement"),
]

# The neural-net output targets (bench/signals_bench.cpp) over 1,000,000
# daily bars, each held to ComputeIndicator of the indicator it reads, alone
# in the same run.
TARGETS = [
    ("price change, up 1 %", "BM_OutputTarget/0", "BM_TargetIndicator/0",
     "anchor: the close alone"),
    ("turning points, TOP of a 5 % zigzag", "BM_OutputTarget/1", "BM_TargetIndicator/1",
     "anchor: the zigzag alone"),
    ("trend changes, 5 % zigzag", "BM_OutputTarget/2", "BM_TargetIndicator/1",
     "anchor: the zigzag alone"),
    ("detrended zigzag, 5 %", "BM_OutputTarget/3", "BM_TargetIndicator/1",
     "anchor: the zigzag alone"),
    ("price index, the default index", "BM_OutputTarget/4", "BM_TargetIndicator/4",
     "anchor: the index alone"),
]
TARGETS_GOAL = 1.5

# The Bradley term model (bench/bradley_bench.cpp): Calculate beside the same
# engine calls in a plain loop; ComputeBarometer beside numpy
# (bench/bradley_anchor.py); the training step beside the bare barometer
# recomputation of its bar.
BRADLEY = [
    ("Calculate, 20 events x 10,000 bars", "BM_BradleyCalculate", "BM_PlainEventSeriesLoop", 1.15,
     "anchor: the same CalcEventSeries calls in a plain loop; allocations per bar: "
     "{allocations_per_bar:g}"),
    ("ComputeBarometer, 50 groups x 1,000,000 bars", "BM_ComputeBarometer/iterations:3",
     "NumpyBarometer", 2.0, "anchor: numpy, the same masked weighted sums"),
    ("TrainStep x 100,000, 50 events x 5,000 bars", "BM_TrainStep", "BM_RecomputeBar", 1.3,
     "anchor: as many bare RecomputeBar calls at the same bars; allocations per step: "
     "{allocations_per_step:g}"),
]

# The FAM builder's spectrum preview (bench/fam_bench.cpp) beside a plain loop
# of the same 400 x 10,000 sine and cosine sums.
FAM = [
    ("ComputeSpectrum, 400 periods x 10,000 bars", "BM_FamComputeSpectrum",
     "BM_PlainSpectrumSums", 1.2,
     "anchor: the same sums in a plain loop; allocations per bar: {allocations_per_bar:g}"),
]

# The newer composite (bench/composite_bench.cpp): CalculateComposite on
# 10,000 cells beside the same number of bare spreads of its orb; its report
# run (bench/composite_report_bench.cpp) beside as many bare calculations of
# the window's model on the same table.
COMPOSITE = [
    ("CalculateComposite, 10,000 cells, Geo 1H, orb 10", "BM_CalculateComposite",
     "BM_BareSpreads", 2.0, "anchor: 10,000 bare AddSpread calls"),
    ("report run, 10 objects x 3 harmonics, 165 terms kept", "BM_ReportRun",
     "BM_BareCalculations", 1.5, "anchor: 165 bare CalculateComposite calls"),
]

# The naive forecast test (bench/naive_test_bench.cpp) beside numpy's polyfit
# and lstsq of the same fits (bench/naive_test_anchor.py).
NAIVE = [
    ("naive test, 1,000 shifts x 20,000 bars, orders 2..10", "BM_NaiveForecastTest",
     "NumpyNaiveFits", 2.0,
     "anchor: numpy polyfit and lstsq of the same fits; allocations per shift: "
     "{allocations_per_shift:g}"),
]

# Outside anchors of the other benchmarks: figure prefix -> anchor.
OTHER_ANCHORS = [
    (re.compile(r"^Series/(\d+)_"), lambda m: f"SweCalc/{m.group(1)}"),
    (re.compile(r"^BM_ComputeChart/"), lambda m: "BM_SweCalc"),
    (re.compile(r"^BM_ChartLibraryCalls$"), lambda m: "BM_SweCalc"),
    (re.compile(r"^BM_TenBodiesInTimeOrder$"), lambda m: "BM_SweCalcTenBodiesInTimeOrder"),
    (re.compile(r"^BM_EclipsePointsOver40Years/"), lambda m: "BM_SwissEclipsesOver40Years"),
    (re.compile(r"^BM_EclipsePathHighest$"), lambda m: "BM_PlainAscendantTopocentricLoop"),
    (re.compile(r"^BM_Indicator/(0|2|10)$"), lambda m: "BM_Indicator/6"),
    (re.compile(r"^BM_PositionSeriesTenPlanets$"), lambda m: "BM_PlainChartLoopTenPlanets"),
    (re.compile(r"^BM_AstronomySeriesMoon$"), lambda m: "BM_AstronomyDirectCharts"),
    (re.compile(r"^BM_EphemerisRows$"), lambda m: "BM_PlainTechniqueCalls"),
    (re.compile(r"^BM_EphemerisAspects$"), lambda m: "BM_ArcTestPerPair"),
    (re.compile(r"^BM_(Horizontal|Vertical)Diagram$"), lambda m: "BM_PlainCanvasLines"),
    (re.compile(r"^BM_HorizontalPointerMove$"), lambda m: "BM_PlainBandRepaint"),
]

# Goals of some of the other benchmarks (figure / anchor), with their notes.
# The chart of modes 0 and 1 makes library calls of its own (the node and
# Chiron .. Vesta, BM_ChartLibraryCalls); mode 2 takes the Sun .. Pluto from
# the library as well, so it is shown without a goal.
OTHER_GOALS = {
    "BM_ComputeChart/0": (0.5, "the chart, mode 0"),
    "BM_ComputeChart/1": (0.5, "the chart, mode 1"),
    "Series/1_Moon": (0.5, "the Moon's series"),
    "BM_TenBodiesInTimeOrder": (1 / 3, "Sun .. Pluto, a day apart, apparent places"),
    "BM_ChartLibraryCalls": (None, "the library calls inside the chart of modes 0 and 1"),
    "BM_PositionSeriesTenPlanets": (1.1, "graphical ephemeris, ten planets x 7,000 steps"),
    "BM_AstronomySeriesMoon": (1.1, "Astronomy window, the Moon's longitude x 1,500 steps"),
    "BM_EphemerisRows": (1.1, "ephemeris generator, 10,000 daily rows of ten objects"),
    "BM_EphemerisAspects": (3.0, "its aspect search over them, module 90, both kinds"),
    "BM_HorizontalDiagram": (1.5, "horizontal diagram, 20,000 rows x 10 objects, 1600 x 1000"),
    "BM_VerticalDiagram": (1.5, "vertical diagram, 20,000 rows x 10 objects, 1600 x 1000"),
    "BM_HorizontalPointerMove": (3.0, "a pointer move over that horizontal diagram: the bands its "
                                 "cursor lines leave and reach, each copied from the kept picture "
                                 "with the lines drawn over it; anchor: the same bands copied "
                                 "plainly"),
    "BM_EclipsePathHighest": (1.3, "eclipse grid of 2024-04-08 at Highest, 43 steps x 240 x 120"),
    "BM_SearchEventsTenYearsSolar": (None, "eclipse finder, solar eclipses of 2015..2024"),
}
CHART_LIBRARY_CALLS = "BM_ChartLibraryCalls"


def fail(message):
    sys.exit(f"bench: {message}")


def run(command, env=None):
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed:\n{result.stdout[-2000:]}")
    return result.stdout


def load(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate":
            continue
        if b.get("error_occurred"):
            fail(f"{b['name']}: {b.get('error_message')}")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        b["seconds"] = b["real_time"] * scale
        out[b["name"]] = b
    return out


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    return (ordered[middle - 1] + ordered[middle]) / 2


def merge_runs(rounds):
    """One result per benchmark: the first run's record with its seconds
    the median of every run's, and the runs' own seconds under "runs"."""
    merged = {}
    for name, b in rounds[0].items():
        times = []
        for k, results in enumerate(rounds):
            if name not in results:
                fail(f"no result {name} in run {k + 1}")
            times.append(results[name]["seconds"])
        m = dict(b)
        m["runs"] = times
        m["seconds"] = median(times)
        merged[name] = m
    return merged


def spread_text(low, high):
    return f"{low:.2f}..{high:.2f}"


def seconds_text(s):
    if s >= 1:
        return f"{s:.3f} s"
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    if s >= 1e-6:
        return f"{s * 1e6:.2f} us"
    return f"{s * 1e9:.1f} ns"


ANCHOR_SCRIPTS = [
    ("the numpy anchor of the picture time", "picture_time_anchor"),
    ("the pandas anchor", "pandas_anchor"),
    ("the numpy anchor of the spectrum", "spectrum_anchor"),
    ("the numpy anchor of the natural cycles", "natural_cycles_anchor"),
    ("the numpy anchor of the planetary terms", "planetary_terms_anchor"),
    ("the numpy anchor of the Bradley barometer", "bradley_anchor"),
    ("the numpy anchor of the naive forecast test", "naive_test_anchor"),
]


def main():
    args = sys.argv[1:]
    runs = 3
    if len(args) == 3 and args[0] == "--runs" and args[1].isdigit() and int(args[1]) >= 1:
        runs = int(args[1])
        args = args[2:]
    if len(args) != 1:
        fail("usage: run_benches.py [--runs N] BUILD_DIR")
    build = os.path.abspath(args[0])
    bench_dir = os.path.join(build, "bench")
    if not os.path.isdir(bench_dir):
        fail(f"{bench_dir} is missing: Google Benchmark (Debian libbenchmark-dev) was not found")
    try:
        import pandas  # noqa: F401  the reading anchor
    except ImportError:
        fail("pandas, the anchor of the reading benchmark, is missing: "
             "install the Debian package python3-pandas")

    inputs = os.path.join(build, "bench-inputs")
    os.makedirs(inputs, exist_ok=True)
    print("bench: writing the inputs", flush=True)
    run([os.path.join(bench_dir, "make_price_inputs"), inputs])
    # OpenBLAS, an anchor of the neural-net passes, runs on one thread as the
    # engine does, and starts no idle workers beside the other programs.
    env = dict(os.environ, PENDREL_BENCH_INPUTS=inputs, QT_QPA_PLATFORM="offscreen",
               OPENBLAS_NUM_THREADS="1")

    programs = sorted(p for p in os.listdir(bench_dir)
                      if p.endswith("_bench") and os.access(os.path.join(bench_dir, p), os.X_OK))
    owner = {}
    rounds = []
    for k in range(runs):
        this_round = {}
        label = f"run {k + 1} of {runs}: " if runs > 1 else ""
        for program in programs:
            print(f"bench: {label}running {program}", flush=True)
            out = os.path.join(inputs, f"{program}.{k + 1}.json")
            run([os.path.join(bench_dir, program), f"--benchmark_out={out}",
                 "--benchmark_out_format=json"], env)
            for name, b in load(out).items():
                this_round[name] = b
                owner[name] = program
        for text, script in ANCHOR_SCRIPTS:
            print(f"bench: {label}running {text}", flush=True)
            out = os.path.join(inputs, f"{script}.{k + 1}.json")
            run([sys.executable, os.path.join(HERE, script + ".py"), out], env)
            for name, b in load(out).items():
                this_round[name] = b
                owner[name] = script + ".py"
        rounds.append(this_round)
    results = merge_runs(rounds)

    def ratio_of(figure_seconds):
        """The median, lowest and highest over the runs of figure_seconds(k),
        a ratio worked out from run k's times alone."""
        values = [figure_seconds(k) for k in range(runs)]
        return median(values), min(values), max(values)

    def at(name, k):
        return results[name]["runs"][k]

    table = []
    used = set()

    def row(figure, name, anchor, goal, note):
        if name not in results:
            fail(f"no result {name}")
        used.add(name)
        t = results[name]["seconds"]
        a = results[anchor]["seconds"] if anchor in results else None
        if anchor:
            used.add(anchor)
        ratio = spread = None
        if a:
            ratio, low, high = ratio_of(lambda k: at(name, k) / at(anchor, k))
            spread = spread_text(low, high)
        verdict = ""
        if goal is not None and ratio is not None:
            verdict = "met" if ratio <= goal else "MISSED"
        table.append([figure, seconds_text(t), anchor or "", seconds_text(a) if a else "",
                      f"{ratio:.2f}" if ratio is not None else "", spread or "",
                      f"<= {goal:.3g}" if goal is not None else "", verdict, note or ""])

    def heading(text):
        table.append([text] + [""] * 8)

    for figure, name, anchor, goal, note in ROWS:
        if name is None:
            heading(figure)
        else:
            row(figure, name, anchor, goal, note)
    for name in ("BM_ReadDailyFile/iterations:2", "BM_ReadMinuteFile/iterations:2"):
        b = results[name]
        ratio = b["bytes_per_bar"] / b["record_bytes"]
        kind = "daily" if "Daily" in name else "minute"
        table.append([f"memory of the {kind} history",
                      f"{b['bytes_per_bar']:.0f} B/bar", "bar record",
                      f"{b['record_bytes']:.0f} B", f"{ratio:.2f}", "", "<= 1.1",
                      "met" if ratio <= 1.1 else "MISSED", "heap held per bar"])

    b = results[LOAD_MEMORY]
    used.add(LOAD_MEMORY)
    ratio = b["peak_resident_bytes"] / b["history_heap_bytes"]
    table.append(["peak memory of the window Load",
                  f"{b['peak_resident_bytes'] / 2**20:.0f} MiB", "history heap",
                  f"{b['history_heap_bytes'] / 2**20:.0f} MiB", f"{ratio:.2f}", "",
                  f"<= {LOAD_MEMORY_GOAL:g}", "met" if ratio <= LOAD_MEMORY_GOAL else "MISSED",
                  "resident peak the load added"])

    heading("Indicators over 1,000,000 bars")
    floor = "BM_PlainPass/1000000"
    # Linear in the bars: growing from 100k to 1M as the plain pass does.
    plain_growth = results[floor]["seconds"] / results["BM_PlainPass/100000"]["seconds"]
    for name in sorted(n for n in results if n.startswith("BM_Indicator_") and
                       n.endswith("/1000000")):
        kind = name[len("BM_Indicator_"):-len("/1000000")]
        small = results[name.replace("/1000000", "/100000")]["seconds"]
        used.add(name.replace("/1000000", "/100000"))
        growth = results[name]["seconds"] / small
        note = (f"100k: {seconds_text(small)}, 1M/100k = {growth:.1f} "
                f"(the plain pass: {plain_growth:.1f})")
        row(kind, name, floor, INDICATOR_GOALS.get(kind), note)
    used.add("BM_PlainPass/100000")

    heading("Bar lookup, one moment (10k and 1M minute bars)")
    # The growth from 10k to 1M bars, held to twice that of a binary search
    # over the same moments: 1M moments no longer fit the caches, so even
    # std::upper_bound grows far more than its log2 ratio of 1.5.
    bound, _, _ = ratio_of(lambda k: at("BM_UpperBound/1000000", k) /
                           at("BM_UpperBound/10000", k))
    for name in LOOKUPS:
        small, large = results[f"{name}/10000"], results[f"{name}/1000000"]
        used.update({f"{name}/10000", f"{name}/1000000"})
        growth, low, high = ratio_of(lambda k: at(f"{name}/1000000", k) / at(f"{name}/10000", k))
        goal = None if name == "BM_UpperBound" else 2 * bound
        note = ("the anchor: std::upper_bound" if goal is None else
                f"growth beside std::upper_bound's x{bound:.1f}")
        table.append([f"{name[3:]} at 1M", seconds_text(large["seconds"]), "same at 10k",
                      seconds_text(small["seconds"]), f"{growth:.2f}", spread_text(low, high),
                      f"<= {goal:.1f}" if goal else "",
                      ("met" if growth <= goal else "MISSED") if goal else "", note])

    heading("Drawing on 1600 x 900")
    for figure, name, anchor, goal, note in DRAWING[:2]:
        row(figure, name, anchor, goal, note)
    for figure, name in WHOLE_HISTORY:
        for needed in (name, COLUMN_ANCHOR, PLAIN_PASS):
            if needed not in results:
                fail(f"no result {needed}")
        used.update({name, COLUMN_ANCHOR, PLAIN_PASS})
        t = results[name]["seconds"]
        columns, low, high = ratio_of(lambda k: at(name, k) / at(COLUMN_ANCHOR, k))
        per_bar, _, _ = ratio_of(lambda k: at(name, k) / at(PLAIN_PASS, k))
        if columns <= COLUMN_GOAL:
            verdict = "met"
        elif per_bar <= PER_BAR_GOAL:
            verdict = "explained"
        else:
            verdict = "MISSED"
        table.append([figure, seconds_text(t), COLUMN_ANCHOR,
                      seconds_text(results[COLUMN_ANCHOR]["seconds"]), f"{columns:.2f}",
                      spread_text(low, high), f"<= {COLUMN_GOAL:g} or why", verdict,
                      f"reads every bar once: {per_bar:.2f}x the plain pass "
                      f"(goal <= {PER_BAR_GOAL:g}x)"])
    for figure, name, anchor, goal, note in DRAWING[2:]:
        row(figure, name, anchor, goal, note)

    heading("Per-bar table, 1,000,000 bars")
    for figure, name, anchor, note in PER_BAR:
        allocations = results.get(name, {}).get("allocations")
        row(figure, name, anchor, PER_BAR_TABLE_GOAL,
            f"{note}; allocations per run: {allocations:g}" if allocations is not None else note)

    figure, name, anchor, goal, note = GRID_CURVE
    allocations = results.get(name, {}).get("allocations_per_bar")
    row(figure, name, anchor, goal,
        f"{note}; allocations per bar: {allocations:g}" if allocations is not None else note)

    def per_bar_allocations(name, note):
        allocations = results.get(name, {}).get("allocations_per_bar")
        return note if allocations is None else f"{note}; allocations per bar: {allocations:g}"

    heading("Fast ephemeris of 1950..2030")
    for figure, name in FAST_EPHEMERIS:
        row(figure, name, FAST_EPHEMERIS_ANCHOR, FAST_EPHEMERIS_GOAL,
            per_bar_allocations(name, "anchor: swe_calc, 16 bodies twice, the same moments"))
    row("fill 10,000 daily bars by the kernel", "BM_FillBarsByKernel", "BM_FillBarsFromCache",
        None, "the fill without the cache, beside the fill with it")
    row("build of both record files", "BM_BuildFastEphemeris/iterations:1", None, None,
        "58,441 moments twice, once")
    row("load of the visible positions", "BM_LoadFastEphemeris", None, None, "33 MB")

    heading("Event series, 1,000 daily bars")
    for figure, name, anchor, goal in EVENT_SERIES:
        b = results.get(name, {})
        note = "anchor: the usable variants built once, through EventValueAt"
        if "allocations_per_bar" in b:
            note += (f"; evaluations per bar: {b['evaluations_per_bar']:g}, "
                     f"allocations per bar: {b['allocations_per_bar']:g}")
        row(figure, name, anchor, goal, note)

    heading("Add from File, 100,000 lines")
    detect = results["BM_DetectLayout"]
    per = detect["seconds"] / detect["candidates"]
    used.add("BM_DetectLayout")
    table.append(["layout detection", seconds_text(detect["seconds"]),
                  f"{detect['candidates']:.0f} candidates", seconds_text(per) + " each", "", "",
                  "< 1 s each", "met" if per < 1 else "MISSED", "every date layout and time format"])
    row("append import of the file", "BM_AppendDetectedFile", None, None, "no outside anchor")

    heading("Neural net 2,000 -> 256 -> 8")
    for figure, name, anchor, goal, note in NEURAL:
        if name not in results:
            fail(f"no result {name}: neural_bench needs OpenBLAS (Debian package libopenblas-dev)")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Neural-net workspace: training run and all-bars calculation")
    for figure, name, anchor, goal, note in TRAINING_LOOP:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Similar periods, 200,000 ticks")
    for figure, name, anchor, goal, note in SIMILARITY:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Chaos tools, 100,000 bars")
    for figure, name, anchor, goal, note in CHAOS:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Price patterns, 200,000 bars")
    for figure, name, anchor, goal, note in PATTERNS:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Event-indicator correlation, 1,000,000 bars")
    for figure, name, anchor, goal, note in EVENT_CORRELATION:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Square of Nine look-ups")
    for figure, name, anchor, goal, note in SQUARE_OF_NINE:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Statistics and golden-mean points, 100,000 bars")
    for figure, name, anchor, goal, note in STATISTICS:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Turning-point model, 1,000,000 bars")
    for figure, name, anchor, goal, note in TURNING_POINTS:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Simple strategy search")
    for figure, name, anchor, goal, note in EVENT_STATS:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Upcoming events")
    for figure, name, anchor, goal, note in UPCOMING:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Cycle-chart models")
    for figure, name, anchor, goal, note in CYCLES:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Natal multi-search")
    for figure, name, anchor, goal, note in MULTI_SEARCH:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Criteria chooser")
    for figure, name, anchor, goal, note in CHOOSER:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Spectrum")
    for figure, name, anchor, goal, note in SPECTRUM:
        row(figure, name, anchor, goal, note)

    figure, name, anchor, goal, note = TURBO_WAVELET
    allocations = results.get(name, {}).get("allocations_per_entry")
    row(figure, name, anchor, goal,
        f"{note}; allocations per entry: {allocations:g}" if allocations is not None else note)

    heading("Natural cycles and the Black Box")
    for figure, name, anchor, goal, note in NATURAL_CYCLES:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Planetary picture time")
    for figure, name, anchor, goal, note in PICTURE_TIME:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Planetary lines, 100,000 bars")
    for figure, name, anchor, goal, note in PLANETARY_LINES:
        row(figure, name, anchor, goal, note.format(**results.get(name, {})))

    heading("Chart wheel")
    for figure, name, anchor, goal, note in WHEEL:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Asteroid List")
    for figure, name, anchor, goal, note in ASTEROIDS:
        row(figure, name, anchor, goal, note)

    heading("Neural-net projection on the main chart")
    for figure, name, anchor, goal, note in NN_PROJECTION:
        row(figure, name, anchor, goal, note.format(**results.get(name, {})))

    heading("Back-testing record, 20 x 3 x 2 x 500 x 10")
    for figure, name, anchor, goal, note in BACKTEST:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note)

    heading("Back-testing run, 2 models x 50 shifts on 3,000 bars")
    for figure, name, anchor, goal, note in BACKTEST_RUN:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Trading signals of 100,000 bars")
    for figure, name in SIGNALS:
        row(figure, name, SIGNALS_ANCHOR, SIGNALS_GOAL,
            per_bar_allocations(name, "anchor: one pass comparing neighbours"))

    heading("Signals editor and trade settlement")
    for figure, name, anchor, goal, note in SIGNALS_EDITOR:
        row(figure, name, anchor, goal, note)

    heading("Neural-net output targets, 1,000,000 bars")
    for figure, name, anchor, note in TARGETS:
        row(figure, name, anchor, TARGETS_GOAL, per_bar_allocations(name, note))

    heading("Bradley term model")
    for figure, name, anchor, goal, note in BRADLEY:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("FAM builder")
    for figure, name, anchor, goal, note in FAM:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Naive forecast test")
    for figure, name, anchor, goal, note in NAIVE:
        if name not in results:
            fail(f"no result {name}")
        row(figure, name, anchor, goal, note.format(**results[name]))

    heading("Newer composite")
    for figure, name, anchor, goal, note in COMPOSITE:
        row(figure, name, anchor, goal, note)

    heading("Other benchmarks")
    anchors = set()
    for name in results:
        for pattern, make in OTHER_ANCHORS:
            m = pattern.match(name)
            if m and make(m) != name:
                anchors.add(make(m))
    for name in sorted(n for n in results if n not in used and n not in anchors):
        anchor = None
        for pattern, make in OTHER_ANCHORS:
            m = pattern.match(name)
            if m:
                anchor = make(m)
        if anchor == name:
            anchor = None
        goal, note = OTHER_GOALS.get(name, (None, ""))
        if name == "BM_ComputeChart/2":
            note = "mode 2: the library gives the Sun .. Pluto too"
        elif name.startswith("BM_ComputeChart/") and CHART_LIBRARY_CALLS in results and anchor:
            library = results[CHART_LIBRARY_CALLS]["seconds"]
            share = library / results[anchor]["seconds"]
            note = f"{note}; its own library calls alone: {share:.2f}"
            # The part the chart computes itself, beside the library's time
            # for those same bodies: both sides without the calls they share.
            rest = results[anchor]["seconds"] - library
            if rest > 0:
                own = (results[name]["seconds"] - library) / rest
                note = f"{note}; without them: {own:.2f}"
        if name.startswith("BM_ComputeChart/") and "allocations_per_chart" in results[name]:
            note = f"{note}; allocations per chart: {results[name]['allocations_per_chart']:g}"
        if "allocations_per_step" in results[name]:
            note = f"{note}; allocations per step: {results[name]['allocations_per_step']:g}"
        if not anchor:
            note = "no outside anchor"
        row(f"{owner[name]}: {name}", name, anchor, goal, note)

    widths = [max(len(r[i]) for r in table + [HEAD]) for i in range(len(HEAD))]
    print()
    for r in [HEAD] + table:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    missed = sum(1 for r in table if r[7] == "MISSED")
    print(f"\nbench: {missed} goal(s) missed" if missed else "\nbench: every goal met")


HEAD = ["figure", "time", "anchor", "anchor time", "ratio", "spread", "goal", "", "note"]

if __name__ == "__main__":
    main()
