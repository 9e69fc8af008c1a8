// The Ruro Zuduv components: their values, the ordered list and its sum,
// the least-squares fit (against numpy's lstsq), the stored record, the
// precise buttons, the candidate a drag builds and the view's steps.
#include "models/spectrum/ruro_zuduv/single_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "python_oracle.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel {
namespace {

constexpr double kPi = std::numbers::pi;

// Each test gets its own fixture object and so its own history. Tests that need bars call Load
// first. The drawn components and the text parsing work from plain numbers and leave the history
// empty.
class RuroZuduvTest : public ::testing::Test {
 protected:
  // `bars` daily bars from 2 January 2017 whose close is `close(j)`.
  template <class F>
  void Load(int bars, F close) {
    // Bar j lies j - 1 days after the first, so the bar number and the moment grow in step. This
    // lets a test state the same range as bars 30 to 570 or as Moment(30) to Moment(570).
    const double first = DateToCenturies(2017, 1, 2, 0);
    for (int j = 1; j <= bars; ++j) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (j - 1) * kDaysToCenturies;
      const double c = close(j);
      // All four price fields hold the same value, so each bar is a single price and the expected
      // numbers depend on `close` alone.
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = c;
      // ASSERT_TRUE leaves the enclosing function on failure, which is why Load returns void and
      // hands its result over through history_.
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
    // The time axis runs 30 days past the last bar, so it holds more entries than there are bars.
    history_.BuildTimeAxis(history_.LastBarTime + 30 * kDaysToCenturies);
  }
  double Moment(int bar) const { return history_.Bar(bar)->Moment; }

  // numpy's c, a, b for the points (x, y) and the period in abscissa units.
  static std::vector<double> NumpyFit(const std::vector<std::pair<double, double>>& points,
                                      double period) {
    // The period goes on the first line and one point on each line after it; the reply is the
    // first row of the oracle's output. The caller has to pass the period in the unit of x: bars
    // in bar mode, centuries in time mode.
    test::TempProgramDir dir;
    const std::string input = dir.file("fit.txt");
    {
      // The inner block ends the stream's life, which flushes and closes the file before the
      // oracle opens it.
      std::ofstream out(input);
      // Seventeen significant digits bring a double back exactly. With the stream's default of
      // six, moments one day apart would blur together and the comparison to 1e-9 would mean
      // nothing.
      out.precision(17);
      out << period << '\n';
      for (const auto& [x, y] : points) out << x << ' ' << y << '\n';
    }
    return test::RunPythonOracle("cycle_fit_oracle.py", input, 1)[0];
  }

  TTime_Set history_{100000, kDaysToCenturies};
};

TEST_F(RuroZuduvTest, DrawnWavesTopAtTheirFirstAnchorAndLinesRunThroughBoth) {
  // Period 20 bars from x1 = 10 to x2 = 30, prices 90 (y1) and 110 (y2).
  const TSingleCycle wave = TSingleCycle::CreateHarmonic(kCycleBarMode, 10, 30, 90, 110);
  const TSingleCycle triangle = TSingleCycle::CreateTriangle(kCycleBarMode, 10, 30, 90, 110);
  const TSingleCycle line = TSingleCycle::CreateTrendLine(kCycleBarMode, 10, 30, 90, 110);
  EXPECT_EQ(wave.Period, 20);
  EXPECT_TRUE(wave.Enabled);
  EXPECT_EQ(wave.Shape, 1.0);
  EXPECT_EQ(line.Period, kTrendLinePeriod);
  EXPECT_EQ(line.Shape, 0);
  // The rows refer to the three components above instead of copying them. The wave has mean 100
  // and amplitude 10, so at x = 5 it gives 100 + 10 cos(-90 degrees) = 100. The triangle falls 20
  // in half a period of 10, so 2.5 before its top it stands at 105, where a cosine would give
  // about 107.07. The line climbs 1 per unit, giving 90 + 30 = 120 at x = 40.
  struct Row {
    const char* name;
    const TSingleCycle& c;
    double x;
    bool level;
    double value;
  } rows[] = {
      {"harmonic top at x1", wave, 10, true, 110},
      {"harmonic top a period on", wave, 30, true, 110},
      {"harmonic top two periods back", wave, -30, true, 110},
      {"harmonic bottom half a period away", wave, 20, true, 90},
      {"harmonic mean a quarter before x1", wave, 5, true, 100},
      {"harmonic without level", wave, 10, false, 10},
      {"triangle top", triangle, 10, true, 110},
      {"triangle bottom", triangle, 20, true, 90},
      {"triangle half way up is linear", triangle, 7.5, true, 105},
      {"line at x1", line, 10, false, 90},
      {"line beyond x2 keeps its level", line, 40, false, 120},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.c.ValueAt(r.x, r.level), r.value, 1e-9);
  }
  // The harmonic passes its mean rising a quarter before x1.
  EXPECT_LT(wave.ValueAt(4.9, true), wave.ValueAt(5.1, true));
  // A line with x1 = x2 is flat at y1.
  EXPECT_EQ(TSingleCycle::CreateTrendLine(kCycleBarMode, 5, 5, 7, 9).ValueAt(100, true), 7);
}

// The anchors are moments in centuries while Period comes out in days, so ValueAt has to convert
// one to the other. Two periods after t0 the wave is back at its top of 3, and half a period after
// it at its bottom of 1.
TEST_F(RuroZuduvTest, TimeModePeriodsAreInDays) {
  const double t0 = DateToCenturies(2020, 1, 1, 0);
  const TSingleCycle wave =
      TSingleCycle::CreateHarmonic(kCycleTimeMode, t0, t0 + 30 * kCycleDay, 1, 3);
  EXPECT_NEAR(wave.Period, 30, 1e-9);
  EXPECT_NEAR(wave.ValueAt(t0 + 60 * kCycleDay, true), 3, 1e-9);
  EXPECT_NEAR(wave.ValueAt(t0 + 15 * kCycleDay, true), 1, 1e-9);
}

TEST_F(RuroZuduvTest, ListKeepsLongestFirstWithLinesAheadAndEqualPeriodsInEntryOrder) {
  std::vector<TSingleCycle> list;
  const TSingleCycle a = TSingleCycle::CreateHarmonic(kCycleBarMode, 0, 20, 1, 2);
  // Its anchors and prices differ from those of `a` although the period is the same; otherwise the
  // equality checks below could not tell which of the two came first.
  TSingleCycle b = TSingleCycle::CreateHarmonic(kCycleBarMode, 5, 25, 3, 4);  // also 20
  const TSingleCycle longer = TSingleCycle::CreateTriangle(kCycleBarMode, 0, 50, 1, 2);
  const TSingleCycle line = TSingleCycle::CreateTrendLine(kCycleBarMode, 0, 10, 1, 2);
  // The longer components come last, so the list is sorted only if each insertion finds its place:
  // the period of 50 has to pass both 20s, and the line has to pass everything.
  for (const TSingleCycle& c : {a, b, longer, line}) AddSortedByPeriod(list, c);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], line);
  EXPECT_EQ(list[1], longer);
  EXPECT_EQ(list[2], a);
  EXPECT_EQ(list[3], b);
}

TEST_F(RuroZuduvTest, SumTakesTheFirstLevelOnlyAndNothingIsNoValue) {
  const TSingleCycle line = TSingleCycle::CreateTrendLine(kCycleBarMode, 0, 100, 100, 200);
  const TSingleCycle wave = TSingleCycle::CreateHarmonic(kCycleBarMode, 10, 30, 40, 60);
  // The anchors lie 0.01 century apart, a period of about 365 days. Sorting by the bare number
  // puts this component ahead of the 20-bar wave, so the list reads line, timed, wave.
  const TSingleCycle timed = TSingleCycle::CreateHarmonic(kCycleTimeMode, 0, 0.01, 40, 60);
  std::vector<TSingleCycle> list;
  for (const TSingleCycle& c : {line, wave, timed}) AddSortedByPeriod(list, c);
  // The flags passed to CycleSum follow the sorted list, not the order of entry. The checks below
  // rely on flag 0 belonging to the line.
  ASSERT_EQ(list[0], line);
  const std::vector<bool> all(3, true);
  // Line plus the oscillation around 0: the wave's top (10 above its mean)
  // on the line's 110 at x = 10.
  EXPECT_NEAR(CycleSum(list, all, kCycleBarMode, 10), 120, 1e-9);
  // Without the line the wave's own mean is the level.
  EXPECT_NEAR(CycleSum(list, {false, true, true}, kCycleBarMode, 10), 60, 1e-9);
  // An empty list, an unchecked list and checked items of the other mode
  // only give no value.
  EXPECT_EQ(CycleSum({}, {}, kCycleBarMode, 10), kMissing);
  EXPECT_EQ(CycleSum(list, {false, false, false}, kCycleBarMode, 10), kMissing);
  // Flag 1 belongs to the time-mode component, so nothing ticked here can be evaluated in bar
  // mode.
  EXPECT_EQ(CycleSum(list, {false, true, false}, kCycleBarMode, 10), kMissing);
  // A sum of exactly 0 counts as no value as well.
  const TSingleCycle zero = TSingleCycle::CreateTrendLine(kCycleBarMode, 0, 10, -1, 1);
  // At x = 5 the line stands at -1 + 5 * 0.2 = 0, although the component is ticked, enabled and of
  // the right mode.
  EXPECT_EQ(CycleSum(std::vector<TSingleCycle>{zero}, {true}, kCycleBarMode, 5), kMissing);
  // A disabled component never enters.
  TSingleCycle off = wave;
  off.Enabled = false;
  // The flag is set, so it is Enabled alone that keeps the component out; both have to hold for it
  // to count.
  EXPECT_EQ(CycleSum(std::vector<TSingleCycle>{off}, {true}, kCycleBarMode, 10), kMissing);
}

// The two steps are tested as they are used: CycleSumRange finds the lowest and highest sum over a
// span, or nothing, and WidenMainPanelScales then stretches the scales to take that range in.
TEST_F(RuroZuduvTest, PanelScalesWidenOnlyWhereTheSumHasValues) {
  Load(100, [](int j) { return 100.0 + j % 3; });
  history_.FieldNames[kClose] = "Close";
  history_.Slots.ScaleGroup[kClose] = 1;
  history_.ViewMin[kClose] = 99;
  history_.ViewMax[kClose] = 103;
  history_.FieldMin[kClose] = 0;
  history_.FieldMax[kClose] = 0;  // unordered: becomes the sum's range
  // The span is given as moments in either mode; in bar mode it selects the positions at which the
  // sum is sampled.
  const double from = Moment(1), to = Moment(100);
  EXPECT_FALSE(CycleSumRange({}, {}, kCycleTimeMode, history_, from, to));
  const std::vector<TSingleCycle> list{
      TSingleCycle::CreateHarmonic(kCycleBarMode, 10, 30, 80, 120)};
  EXPECT_FALSE(CycleSumRange(list, {true}, kCycleTimeMode, history_, from, to));
  const auto range = CycleSumRange(list, {true}, kCycleBarMode, history_, from, to);
  ASSERT_TRUE(range);
  // The wave tops at bar 10 and bottoms at bar 20, both whole bars, so sampling bar by bar meets
  // the exact extremes 80 and 120.
  EXPECT_NEAR(range->first, 80, 1e-9);
  EXPECT_NEAR(range->second, 120, 1e-9);
  WidenMainPanelScales(history_, range->first, range->second);
  EXPECT_NEAR(history_.ViewMin[kClose], 80, 1e-9);
  EXPECT_NEAR(history_.ViewMax[kClose], 120, 1e-9);
  // The field's range was 0 to 0. Widening it in the usual way would have kept 0 as the minimum;
  // the 80 shows that it was replaced.
  EXPECT_NEAR(history_.FieldMin[kClose], 80, 1e-9);
  EXPECT_NEAR(history_.FieldMax[kClose], 120, 1e-9);
  // Bar mode samples only the axis entries inside the moments: two bars.
  const auto two = CycleSumRange(list, {true}, kCycleBarMode, history_, Moment(10), Moment(11));
  ASSERT_TRUE(two);
  EXPECT_NEAR(two->second, 120, 1e-9);
  // Bar 10 gives the top, 120, and bar 11 gives 100 + 20 cos(18 degrees), about 119.02. A further
  // sample from deeper in the wave would pull the minimum down.
  EXPECT_GT(two->first, 110);
}

// The model is C + A sin + B cos, with the phase counted from moment 0 and not from the start of
// the range. The prices are built in that form, so the fit has no residual and must return the
// coefficients themselves, even though 361 bars are not a whole number of 40-day periods.
TEST_F(RuroZuduvTest, FitRecoversASineAndItsLevel) {
  // Close = 50 + 3 sin + 4 cos of the bar's moment at a 40-day period.
  const double l = 40 * kCycleDay;
  Load(400, [&](int j) {
    const double t = DateToCenturies(2017, 1, 2, 0) + (j - 1) * kDaysToCenturies;
    return 50 + 3 * std::sin(2 * kPi * t / l) + 4 * std::cos(2 * kPi * t / l);
  });
  const TSingleCycle fit =
      TSingleCycle::CreateFitted(history_, Moment(380), Moment(20), kCycleTimeMode, nullptr, 40);
  EXPECT_EQ(fit.Kind, kFittedHarmonic);
  EXPECT_TRUE(fit.Enabled);
  EXPECT_NEAR(fit.A, 3, 1e-6);
  EXPECT_NEAR(fit.B, 4, 1e-6);
  EXPECT_NEAR(fit.C, 50, 1e-6);
  // The amplitude joins the two coefficients: the square root of 3 * 3 + 4 * 4 is 5.
  EXPECT_NEAR(fit.Amplitude(), 5, 1e-6);
  EXPECT_NEAR(fit.ValueAt(Moment(200), true), history_.Bar(200)->Fields[kClose], 1e-6);
  // The range's ends may come in either order.
  const TSingleCycle swapped =
      TSingleCycle::CreateFitted(history_, Moment(20), Moment(380), kCycleTimeMode, nullptr, 40);
  EXPECT_NEAR(swapped.A, fit.A, 1e-12);
}

// The prices hold a trend and a second sine that a fit of one period cannot follow. The residuals
// are therefore large, and agreement shows that the same sum of squares is being minimised, not
// just that an exact solution is found.
TEST_F(RuroZuduvTest, FitAgreesWithNumpyOnTwoSinesAndALine) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  Load(600, [](int j) {
    return 10 + 0.05 * j + 2 * std::sin(2 * kPi * j / 37.0) + 1.5 * std::sin(2 * kPi * j / 90 + 1);
  });
  struct Row {
    const char* name;
    std::uint8_t mode;
    double period;
  } rows[] = {{"bar mode", kCycleBarMode, 37.0}, {"time mode", kCycleTimeMode, 90.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double start = r.mode == kCycleBarMode ? 30 : Moment(30);
    const double end = r.mode == kCycleBarMode ? 570 : Moment(570);
    const TSingleCycle fit =
        TSingleCycle::CreateFitted(history_, end, start, r.mode, nullptr, r.period);
    std::vector<std::pair<double, double>> points;
    // Both ends belong to the range, 541 points in all. Leaving one out would shift the
    // coefficients by far more than 1e-9.
    for (int i = 30; i <= 570; ++i)
      points.emplace_back(r.mode == kCycleBarMode ? i : Moment(i), history_.Bar(i)->Fields[kClose]);
    // The fit takes a time-mode period in days, whereas the oracle needs it in the unit of its x
    // values, hence the conversion to centuries.
    const double l = r.mode == kCycleBarMode ? r.period : r.period * kCycleDay;
    const std::vector<double> numpy = NumpyFit(points, l);
    ASSERT_EQ(numpy.size(), 3u);
    // The oracle gives the constant first, then the sine and the cosine coefficient.
    EXPECT_NEAR(fit.C, numpy[0], 1e-9);
    EXPECT_NEAR(fit.A, numpy[1], 1e-9);
    EXPECT_NEAR(fit.B, numpy[2], 1e-9);
  }
}

TEST_F(RuroZuduvTest, FitToASeriesCountsOnlyBarsWithValues) {
  Load(300, [](int) { return 1000.0; });
  // Bars are counted from 1, so 301 items let the bar number serve directly as the index; item 0
  // belongs to no bar.
  TTempArray series(301);
  // Values begin at bar 101 and fill 200 bars, eight periods of 25. The sine is counted from bar
  // 0, as the fit counts it, so A is 1 and B is 0.
  for (int i = 0; i <= 300; ++i) series[i] = i <= 100 ? kMissing : 2 + std::sin(2 * kPi * i / 25.0);
  const TSingleCycle fit = TSingleCycle::CreateFitted(history_, 300, 1, kCycleBarMode, &series, 25);
  // The close (1000) and the empty bars would pull the level; only the
  // bars with values count.
  EXPECT_NEAR(fit.C, 2, 1e-9);
  EXPECT_NEAR(fit.A, 1, 1e-9);
  EXPECT_NEAR(fit.B, 0, 1e-9);
}

// Two failures are kept apart here. A range of a single bar gives a disabled component that still
// carries the requested period. A longer range without usable values gives zero coefficients but
// leaves the component enabled.
TEST_F(RuroZuduvTest, OneBarRangeGivesADisabledZeroComponent) {
  Load(50, [](int j) { return 10.0 + j; });
  struct Row {
    const char* name;
    double start, end;
  } rows[] = {{"one bar", 7, 7}, {"both ends past the history clamp to one", 80, 90}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const TSingleCycle fit =
        TSingleCycle::CreateFitted(history_, r.end, r.start, kCycleBarMode, nullptr, 10);
    EXPECT_FALSE(fit.Enabled);
    EXPECT_EQ(fit.A, 0);
    EXPECT_EQ(fit.B, 0);
    EXPECT_EQ(fit.C, 0);
    EXPECT_EQ(fit.Period, 10);
  }
  // A series with no value in the range gives a system that cannot be
  // solved: zero coefficients, still enabled.
  TTempArray empty(51);
  empty.Fill(kMissing);
  const TSingleCycle unsolved =
      TSingleCycle::CreateFitted(history_, 40, 1, kCycleBarMode, &empty, 10);
  EXPECT_TRUE(unsolved.Enabled);
  EXPECT_EQ(unsolved.C, 0);
}

TEST_F(RuroZuduvTest, RecordStringRoundTripsAndReadsLeniently) {
  TSingleCycle fit;
  fit.Kind = kFittedHarmonic;
  fit.Period = 123.456789012345;
  fit.AxisMode = kCycleBarMode;
  fit.Enabled = true;
  // A third has no finite decimal form, and the next value is small and negative. Together with
  // the seven-digit price they try the number format at different magnitudes and signs.
  fit.X1 = 1.0 / 3;
  fit.X2 = -2e-7;
  fit.Y1 = 1234567.891;
  fit.Y2 = 0;
  fit.A = 0.1;
  fit.B = -7.25;
  fit.C = 99.5;
  const std::vector<TSingleCycle> cycles{
      fit, TSingleCycle::CreateHarmonic(kCycleTimeMode, 1.17, 1.18, 95.5, 101.25),
      TSingleCycle::CreateTrendLine(kCycleTimeMode, 1.17, 1.2, 1, 2)};
  for (const TSingleCycle& c : cycles) {
    const std::string text = c.ToRecordString();
    SCOPED_TRACE(text);
    // Eleven separators mean twelve fields. All twelve are written for every kind, including those
    // the kind does not use.
    EXPECT_EQ(std::count(text.begin(), text.end(), '@'), 11);
    const TSingleCycle back = TSingleCycle::FromRecordString(text);
    EXPECT_EQ(back.Kind, c.Kind);
    EXPECT_EQ(back.AxisMode, c.AxisMode);
    EXPECT_EQ(back.Enabled, c.Enabled);
    for (auto [got, want] : {std::pair{back.Period, c.Period},
                             {back.X1, c.X1},
                             {back.X2, c.X2},
                             {back.Y1, c.Y1},
                             {back.Y2, c.Y2},
                             {back.Shape, c.Shape},
                             {back.A, c.A},
                             {back.B, c.B},
                             {back.C, c.C}})
      EXPECT_NEAR(got, want, 1e-10 * std::max(1.0, std::fabs(want)));
  }
  // The fields run kind, period, mode, enabled, X1, X2 and so on. A comma is read as the decimal
  // point, \"yes\" does not count as enabled, the unreadable X1 becomes 0 without stopping the
  // fields after it, and those absent at the end stay 0.
  const TSingleCycle partial = TSingleCycle::FromRecordString("3@12,5@1@yes@x@2");
  EXPECT_EQ(partial.Kind, kTriangleCycle);
  EXPECT_EQ(partial.Period, 12.5);
  EXPECT_EQ(partial.AxisMode, kCycleBarMode);
  EXPECT_FALSE(partial.Enabled);
  EXPECT_EQ(partial.X1, 0);
  EXPECT_EQ(partial.X2, 2);
  EXPECT_EQ(partial.C, 0);
}

TEST_F(RuroZuduvTest, PreciseButtonsChangeEachKindAsTheUserExpects) {
  TSingleCycle wave = TSingleCycle::CreateHarmonic(kCycleBarMode, 10, 30, 90, 110);
  // One press changes the amplitude by 2 % around an unchanged mean: 10 becomes 10.2, so the
  // prices move from 90 and 110 to 89.8 and 110.2.
  wave.ScaleAmplitude(true);
  EXPECT_NEAR(wave.Y1, 89.8, 1e-9);
  EXPECT_NEAR(wave.Y2, 110.2, 1e-9);
  TSingleCycle triangle = TSingleCycle::CreateTriangle(kCycleBarMode, 10, 30, 90, 110);
  triangle.ScaleAmplitude(false);
  EXPECT_NEAR(triangle.Amplitude(), 9.8, 1e-9);
  TSingleCycle line = TSingleCycle::CreateTrendLine(kCycleBarMode, 0, 10, 100, 110);
  // A line has no amplitude, so both ends rise by 2 % of their difference, 0.2, and the slope
  // stays as it was. A phase shift leaves a line alone.
  line.ScaleAmplitude(true);
  EXPECT_NEAR(line.Y1, 100.2, 1e-9);
  EXPECT_NEAR(line.Y2, 110.2, 1e-9);
  line.ShiftPhase(0.01);
  EXPECT_EQ(line.X1, 0);

  // Phase up moves every wave later: the top follows.
  wave = TSingleCycle::CreateHarmonic(kCycleBarMode, 10, 30, 90, 110);
  // The shift is a fraction of the period: 0.005 * 20 = 0.1 bar. Both anchors move together, which
  // keeps the period.
  wave.ShiftPhase(0.005);
  EXPECT_NEAR(wave.X1, 10.1, 1e-9);
  EXPECT_NEAR(wave.X2, 30.1, 1e-9);
  triangle.ShiftPhase(-0.01);
  EXPECT_NEAR(triangle.X1, 9.8, 1e-9);
  TSingleCycle fit;
  fit.Kind = kFittedHarmonic;
  fit.AxisMode = kCycleBarMode;
  fit.Period = 20;
  fit.Enabled = true;
  fit.A = 0;
  fit.B = 2;  // top at x = 0
  // A fitted wave keeps its phase in its coefficients. A shift of a quarter period has to turn A =
  // 0, B = 2 into A = 2, B = 0, leaving the amplitude at 2.
  fit.ShiftPhase(0.25);
  EXPECT_NEAR(fit.ValueAt(5, false), 2, 1e-9);  // top a quarter period later
  EXPECT_NEAR(fit.Amplitude(), 2, 1e-12);
  fit.ScaleAmplitude(false);
  EXPECT_NEAR(fit.Amplitude(), 1.96, 1e-12);

  // The first anchor stays at 10.1 and the second moves: 20 * 1.01 = 20.2, and 10.1 + 20.2 = 30.3.
  // The top at X1 thus keeps its place while the later ones spread out.
  wave.ChangePeriod(0.01);
  EXPECT_NEAR(wave.X2, 30.3, 1e-9);
  EXPECT_NEAR(wave.Period, 20.2, 1e-9);
  fit.ChangePeriod(-0.02);
  EXPECT_NEAR(fit.Period, 19.6, 1e-12);
  EXPECT_EQ(PreciseStep(0), 0.02);
  EXPECT_EQ(PreciseStep(2), 0.005);
  EXPECT_EQ(PreciseStep(6), 0.00025);
}

TEST_F(RuroZuduvTest, CaptionsByKindAndMode) {
  Load(10, [](int) { return 1.0; });
  const double t = Moment(1);
  struct Row {
    const char* name;
    TSingleCycle c;
    std::string starts;
    std::string ends;
  } rows[] = {
      {"line", TSingleCycle::CreateTrendLine(kCycleTimeMode, t, t + 0.01, 1, 2), "Line ", ""},
      {"bar line", TSingleCycle::CreateTrendLine(kCycleBarMode, 1, 2, 1, 2), "Line ", ""},
      {"bar harmonic", TSingleCycle::CreateHarmonic(kCycleBarMode, 1, 13.5, 1, 2), "12.500 bars",
       ""},
      {"drawn harmonic", TSingleCycle::CreateHarmonic(kCycleTimeMode, t, t + 30 * kCycleDay, 1, 2),
       "Cycle 30", ")"},
      {"triangle", TSingleCycle::CreateTriangle(kCycleTimeMode, t, t + 30 * kCycleDay, 1, 2),
       "Triangle Wave 30", " d"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string caption = r.c.Caption(history_);
    // Finding the prefix at position 0 is a starts-with test. An empty `ends` matches every
    // caption, so rows with one are checked by their beginning alone.
    EXPECT_EQ(caption.rfind(r.starts, 0), 0u) << caption;
    EXPECT_TRUE(caption.ends_with(r.ends)) << caption;
    // This caption must hold nothing besides the bar count, which the prefix test would let pass.
    if (r.starts == "12.500 bars") {
      EXPECT_EQ(caption, "12.500 bars");
    }
  }
  // Row 3 is the drawn harmonic in time mode.
  EXPECT_NE(rows[3].c.Caption(history_).find("->"), std::string::npos);
}

// The rows a term's pen reached, top and bottom; nothing drawn gives -1.
std::pair<int, int> InkedRows(const QImage& image) {
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test::At(image, x, y) == 0x0000FF) {
        // Rows are scanned downwards, so the first hit fixes the top while the bottom is
        // overwritten until the last one.
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

// The rectangle covers rows 20 to 120. The fitted wave runs from 495 to 505; on the scale 490 to
// 510 its top lies a quarter of the way down, at row 45, and its bottom at row 95. When the scale
// is not given, 490 and 510 must have no effect. Lines and components of another mode draw
// nothing.
TEST_F(RuroZuduvTest, ATermFillsItsRectangleOnItsOwnScale) {
  const TRect rect{10, 20, 210, 120};
  TSingleCycle fitted;
  fitted.Kind = kFittedHarmonic;
  fitted.AxisMode = kCycleBarMode;
  fitted.Period = 25;
  fitted.Enabled = true;
  fitted.A = 3;
  fitted.B = 4;
  fitted.C = 500;
  struct Row {
    const char* name;
    TSingleCycle c;
    std::uint8_t mode;
    bool scale_given;
    std::pair<int, int> rows;
  } rows[] = {
      // Several periods over the range: the wave reaches both edges.
      {"fitted, own scale c - r .. c + r", fitted, kCycleBarMode, false, {20, 120}},
      {"drawn, own scale y1 .. y2",
       TSingleCycle::CreateHarmonic(kCycleBarMode, 3, 23, 40, 10),
       kCycleBarMode,
       false,
       {20, 120}},
      // The given scale 490 .. 510 is twice the wave's range: the middle half.
      {"fitted at a given scale", fitted, kCycleBarMode, true, {45, 95}},
      {"line",
       TSingleCycle::CreateTrendLine(kCycleBarMode, 1, 100, 1, 2),
       kCycleBarMode,
       false,
       {-1, -1}},
      {"another mode", fitted, kCycleTimeMode, false, {-1, -1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QImage image = test::White(220, 140);
    {
      // The canvas goes out of scope before the pixels are read.
      platform::TCanvas canvas(&image);
      canvas.pen.color = 0x0000FF;
      r.c.DrawTerm(canvas, rect, r.scale_given, r.mode, 490, 510, 1, 200);
    }
    const auto [top, bottom] = InkedRows(image);
    // One row of slack allows for the rounding of a curve to pixels.
    EXPECT_NEAR(top, r.rows.first, 1);
    EXPECT_NEAR(bottom, r.rows.second, 1);
  }
}

// The number must open the text, after optional blanks, and the unit follows it; whatever stands
// in brackets is ignored. M alone means months, but M followed by a colon means minutes, so \"12
// M: 30 S\" is 12.5 minutes, or 12.5 / 1440 of a day. Bars are passed on unconverted.
TEST_F(RuroZuduvTest, DroppedCycleTextsGiveTheirPeriodInDays) {
  struct Row {
    const char* text;
    std::optional<double> period;
  } rows[] = {
      {"100 D", 100},
      {"  12.3456 BAR (FIT: 51.2)", 12.3456},
      {"6.00000 Y", 6 * 365.24219879},
      {"40.00000 M (1217.474 D)", 40 * 30.436849899},
      {"12 M: 30 S", 12.5 / 1440},
      {"4H0M:0S", std::nullopt},
      {"", std::nullopt},
      {"CYCLE 5", std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const auto got = DroppedCyclePeriod(r.text);
    // This has to be an ASSERT: a mismatch must end the test before either optional is
    // dereferenced.
    ASSERT_EQ(got.has_value(), r.period.has_value());
    if (got) {
      EXPECT_NEAR(*got, *r.period, 1e-9);
    }
  }
}

TEST_F(RuroZuduvTest, BottomToTopDragPutsTheTopAtTheDragsEndAndDoublesThePeriod) {
  // A 1000-pixel box over moments 10..20 and positions 100..200, prices
  // 0 (bottom pixel 500) to 50 (top pixel 0).
  const TCycleView view{10, 20, 100, 200};
  const TDragGeometry geometry{0, 1000, 0, 500, 0, 50};
  // From a bottom at pixel (200, 400) to a top at (300, 100).
  const double t0 = 12, t1 = 13, p0 = 10, p1 = 40;
  for (std::uint8_t mode : {kCycleTimeMode, kCycleBarMode}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const TCycleCandidate c =
        CandidateFromDrag(view, geometry, 200, 300, 100, 400, false, kBottomToTop, mode);
    ASSERT_TRUE(c.Exists());
    EXPECT_NEAR(c.P1, p0, 1e-9);
    EXPECT_NEAR(c.P2, p1, 1e-9);
    const double x0 = mode == kCycleTimeMode ? t0 : 120, x1 = mode == kCycleTimeMode ? t1 : 130;
    EXPECT_NEAR(c.X1(mode), x1, 1e-9);
    // From a bottom to the next top is half a cycle, so one unit of time dragged gives a period of
    // two, and ten bars give twenty.
    EXPECT_NEAR(c.X2(mode) - c.X1(mode), 2 * (x1 - x0), 1e-9);
    const TSingleCycle wave =
        TSingleCycle::CreateHarmonic(kCycleBarMode, c.X1(mode), c.X2(mode), c.P1, c.P2);
    EXPECT_NEAR(wave.ValueAt(x1, true), p1, 1e-9);
    EXPECT_NEAR(wave.ValueAt(x1 + 3 * wave.Period, true), p1, 1e-9);
    EXPECT_NEAR(wave.ValueAt(x0, true), p0, 1e-9);
  }
  // The other mode's abscissas keep the drag's plain values; the bar span
  // shown is the drag's distance.
  const TCycleCandidate bars =
      CandidateFromDrag(view, geometry, 200, 300, 100, 400, false, kBottomToTop, kCycleBarMode);
  EXPECT_NEAR(bars.T1, t0, 1e-9);
  EXPECT_NEAR(bars.T2, t1, 1e-9);
  // The displayed span stays at 130 - 120 = 10, although the period of the candidate is 20.
  EXPECT_NEAR(CandidateBarSpan(bars, view), 10, 1e-9);
  // A drag to the left: a negative distance by the same formulas.
  const TCycleCandidate left =
      CandidateFromDrag(view, geometry, 300, 200, 400, 100, false, kBottomToTop, kCycleTimeMode);
  // The top still belongs where the drag ended, now at moment 12. The period is 2 * (12 - 13) =
  // -2, so the second top lies before the first.
  EXPECT_NEAR(left.T1, t0, 1e-9);
  EXPECT_NEAR(left.T2 - left.T1, -2, 1e-9);
  // No movement, no candidate; the trend tool takes the plain drag.
  EXPECT_FALSE(
      CandidateFromDrag(view, geometry, 200, 200, 100, 400, false, kBottomToTop, kCycleTimeMode)
          .Exists());
  const TCycleCandidate trend =
      CandidateFromDrag(view, geometry, 200, 300, 100, 400, true, kBottomToTop, kCycleTimeMode);
  EXPECT_NEAR(trend.T1, t0, 1e-9);
  EXPECT_NEAR(trend.T2, t1, 1e-9);
}

// With tops as the reference and a period of 4, a bottom needs half a period to reach the next
// top, a rising mean a quarter and a falling mean three quarters. Hence the shifts of 2, 1 and 3.
// Bottom to top differs: 4 is then half the period, so the tops are 14 and 14 + 8.
TEST_F(RuroZuduvTest, MouseActionsMoveBothEndsOntoTops) {
  struct Row {
    int action;
    double first, second;
  } rows[] = {{kTopToTop, 10, 14},
              {kBottomToBottom, 12, 16},
              {kBeginningToBeginning, 11, 15},
              {kHalfWayToHalfWay, 13, 17},
              {kBottomToTop, 14, 22}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.action);
    double a = 10, b = 14;
    ApplyMouseAction(r.action, a, b);
    EXPECT_DOUBLE_EQ(a, r.first);
    EXPECT_DOUBLE_EQ(b, r.second);
  }
}

// A step moves the ends by 0.065 of the span, 6.5 for a span of 100. An end that would cross the
// border is held there while the other still moves, so panning at the border shortens the view.
// Narrowing 3.2 units leaves 3.2 * 0.87 = 2.784, which is refused.
TEST_F(RuroZuduvTest, ViewStepsShrinkAtTheBorderAndStopAtThreeUnits) {
  struct Row {
    const char* name;
    double start, end;
    int button;
    std::optional<std::pair<double, double>> want;
  } rows[] = {
      {"wider inside", 50, 150, 0, std::pair{43.5, 156.5}},
      {"later at the right border shrinks", 100, 200, 2, std::pair{106.5, 200.0}},
      {"earlier at the left border shrinks", 1, 101, 3, std::pair{1.0, 94.5}},
      {"narrower", 100, 200, 1, std::pair{106.5, 193.5}},
      {"narrower below three units refused", 10, 13.2, 1, std::nullopt},
      {"exactly three units refused", 1, 4, 2, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto got = StepCycleView(r.start, r.end, r.button, 1, 200, 3);
    ASSERT_EQ(got.has_value(), r.want.has_value());
    if (got) {
      EXPECT_NEAR(got->first, r.want->first, 1e-9);
      EXPECT_NEAR(got->second, r.want->second, 1e-9);
    }
  }
  // Narrowing again and again ends above three units.
  std::pair<double, double> range{1, 200};
  int steps = 0;
  // The loop ends because a step that would leave too little is refused. Each step keeps 0.87 of
  // the span, so 199 units last for 30 steps, down to about 3.05.
  while (const auto next = StepCycleView(range.first, range.second, 1, 1, 200, 3)) {
    range = *next;
    ++steps;
  }
  EXPECT_GT(steps, 10);
  EXPECT_GT(range.second - range.first, 3);
  // One more step would have reached the minimum, so narrowing did not stop too early.
  EXPECT_LE((range.second - range.first) * (1 - 0.13), 3);
}

}  // namespace
}  // namespace pendrel
