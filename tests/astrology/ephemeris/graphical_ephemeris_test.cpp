// The graphical ephemeris computation: the step moments, the span search's
// tests and limits, the special points with their numbers and their order,
// and, against the Swiss Ephemeris, the Sun's ingress into Aries and
// Mercury's stations of spring 2024 found along computed series.
#include "astrology/ephemeris/graphical_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Moments in these tests are centuries of 36525 days counted from this Julian day, so a Julian day
// is this value plus moment * 36525.
constexpr double kJulianDayOfZero = 2415020.0;
constexpr double kMinuteCenturies = DayInCenturies / 1440;

// The unique_ptr is moved into a TElementList, which then owns the element. The object number is
// narrowed to eight bits, so it must stay within 0..255.
std::unique_ptr<TTableElement> ObjectElement(int object, int coord_kind = 0) {
  return std::make_unique<TTableElement>(kTableRadixObject, static_cast<std::int16_t>(coord_kind),
                                         1, 0, 0, 1e10, static_cast<std::uint8_t>(object), nullptr);
}

// SEFLG_MOSEPH uses the library's built-in theory and needs no ephemeris data files. SEFLG_SPEED
// is required for xx[3], the speed in degrees per day.
double SwissLongitude(int body, double moment, double* speed = nullptr) {
  double xx[6];
  char error[256];
  EXPECT_GE(
      swe_calc_ut(kJulianDayOfZero + moment * 36525, body, SEFLG_MOSEPH | SEFLG_SPEED, xx, error),
      0)
      << error;
  if (speed != nullptr) *speed = xx[3];
  return xx[0];
}

// The moment between a and b where f changes sign, by bisection.
template <class F>
double Bisect(F f, double a, double b) {
  // The sign at a is read once, so rising and falling functions both work: a midpoint with the
  // sign of f(a) replaces a, any other replaces b. There must be one sign change between a and b.
  const bool rising = f(a) < 0;
  for (int i = 0; i < 60; ++i) {
    const double m = (a + b) / 2;
    ((f(m) < 0) == rising ? a : b) = m;
  }
  return (a + b) / 2;
}

TEST(GraphicalEphemeris, StepsQualitiesAndThresholds) {
  // The arguments are index, last index, start and end. With a last index of 0 there is no
  // interval to divide by, and the start is expected. Index 1 of 4 over 2..6 gives 2 + 4/4 = 3.
  EXPECT_EQ(StepMoment(0, 0, 2.0, 9.0), 2.0);
  EXPECT_EQ(StepMoment(3, 3, 2.0, 8.0), 8.0);
  EXPECT_EQ(StepMoment(1, 4, 2.0, 6.0), 3.0);
  // Qualities outside 0..3, here 4 and -1, fall back to the 700 steps of quality 0.
  const int counts[][2] = {{0, 700}, {1, 7000}, {2, 70000}, {3, 350000}, {4, 700}, {-1, 700}};
  for (const auto& [quality, steps] : counts)
    EXPECT_EQ(QualityStepCount(quality), steps) << quality;
  EXPECT_EQ(SpanThreshold(1), 3);
  EXPECT_EQ(SpanThreshold(10), 3);
  EXPECT_EQ(SpanThreshold(3), 20);
  for (int kind : {0, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(SpanThreshold(kind), 100) << kind;
}

// Rows 0.. with values at index 0 and 1.
T2DArray TwoStepRows(const std::vector<std::pair<double, double>>& rows) {
  // Both bounds given to Init are inclusive, hence size() - 1. The list must not be empty, or the
  // cast would turn the last row into 255.
  T2DArray series;
  series.Init(0, static_cast<std::uint8_t>(rows.size() - 1), 0, 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    series.SetValue(static_cast<int>(r), 0, rows[r].first);
    series.SetValue(static_cast<int>(r), 1, rows[r].second);
  }
  return series;
}

TEST(GraphicalEphemeris, TheSpanTestsOfPositionsAndAspects) {
  // 1e10 marks an object without a value. Only object 0 has a starting position, 100, and row 0 of
  // each case is measured against it.
  std::array<double, 256> at_t0{};
  at_t0.fill(1e10);
  at_t0[0] = 100;
  struct Case {
    // The distance is taken at index 0 and must exceed the threshold: latitude at 102.9 has moved
    // 2.9 and fails although 105 follows, and a declination move of exactly 20 fails too. Index 1
    // shows the direction: 100, 102.5, 101 goes out 2.5 and comes back, which counts as a
    // reversal, while 100, 101.5, 100.5 went out too little.
    const char* name;
    double a1, a2;
    int coord_kind;
    bool reached, reversal;
  } cases[] = {
      {"turns back within 2 degrees", 101.5, 100.5, 0, false, false},
      {"turns back after more than 2", 102.5, 101.0, 0, true, true},
      {"latitude moves 3.5", 103.5, 107.0, 1, true, false},
      {"latitude moves 2.9", 102.9, 105.0, 1, false, false},
      {"declination moves 20", 120, 140, 3, false, false},
      {"longitude 100.5 across 0", 200.5, 300, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TSpanTest test = PositionSpanReached(TwoStepRows({{c.a1, c.a2}}), at_t0, c.coord_kind);
    EXPECT_EQ(test.Reached, c.reached);
    EXPECT_EQ(test.Reversal, c.reversal);
  }
  // Aspects: the share out of orb at the first index, half of them counts.
  EXPECT_TRUE(AspectSpanReached(TwoStepRows({{1e10, 0}, {1.0, 0}})).Reached);
  // One row of three is out of orb, less than half. In the case above it was one of two, which is
  // just enough.
  EXPECT_FALSE(AspectSpanReached(TwoStepRows({{1e10, 0}, {1.0, 0}, {2.0, 0}})).Reached);
  EXPECT_FALSE(AspectSpanReached(T2DArray()).Reached);
}

// A series that never moves: the search runs to its limits.
void StandingSeries(const TElementList&, const TChartRec&, const TChartRec&,
                    TEphemerisSeries& series, int n, double, double, const TSeriesProgress*) {
  // The same 0.5 at every index gives no movement, no reversal and no row out of orb, so neither
  // kind of span test can end the search.
  series.Clear();
  series.Values.Init(0, 0, 0, n - 1);
  series.Values.Fill(0.5);
  series.RowElement[0] = 0;
}

TEST(GraphicalEphemeris, ASearchThatNeverMeetsItsTestStopsJustBeyondItsLimits) {
  TElementList elements;
  elements.push_back(ObjectElement(0));
  TEphemerisSeries series;
  const TChartRec chart;
  const double year = 365 * DayInCenturies;
  const TSpan positions =
      AutomaticSpan(&StandingSeries, false, elements, chart, chart, 1.0, series);
  const double d = positions.End - 1.0;
  // The two bounds pin the growth step of 1.3: the final length is past the limit, and the length
  // before it was not. For 15 years of 365 days, d lies above 5475 and up to 7117.5 days. The
  // start lies a fifth of d before the moment.
  EXPECT_GT(d, 15 * year);
  EXPECT_LE(d / 1.3, 15 * year);
  EXPECT_NEAR(1.0 - positions.Start, d / 5, 1e-12);
  const TSpan aspects = AutomaticSpan(&StandingSeries, true, elements, chart, chart, 1.0, series);
  // An aspect search reaches back half its length, so doubling that part recovers the length to
  // compare with the shorter limit of 10 years.
  const double back = 2 * (1.0 - aspects.Start);
  EXPECT_GT(back, 10 * year);
  EXPECT_LE(back / 1.3, 10 * year);
}

class GraphicalEphemerisSky : public test::ProgramStateTest {
 protected:
  // Only birth data and object flags are set and no chart is computed here, so a test that needs
  // house cusps must write them into the record itself.
  void SetUp() override {
    TChartRec& natal = ProgramCharts()[0];
    natal.BirthData.Year = 1990;
    natal.BirthData.Month = 6;
    natal.BirthData.Day = 15;
    natal.BirthData.LocalTime = 12;
    natal.BirthData.TimeZone = 0;
    natal.BirthData.Latitude = 51.3;
    natal.BirthData.Longitude = 0;
    natal.ObjectFlags.fill(1);
  }
};

TEST_F(GraphicalEphemerisSky, OneStepHoldsTheStartAndRowsFollowTheObjects) {
  TElementList elements;
  elements.push_back(ObjectElement(2));
  elements.push_back(ObjectElement(0));
  elements.push_back(ObjectElement(2));
  TEphemerisSeries series;
  // The end is passed before the start in ComputePositionSeries, while ComputeSpecialPoints takes
  // the start first. With a single step the value must belong to t, not to the end a century
  // later.
  const double t = DateToCenturies(2024, 3, 1, 0);
  ComputePositionSeries(elements, ProgramCharts()[0], ProgramCharts()[2], series, 1, t + 1, t,
                        nullptr);
  EXPECT_NEAR(ArcDifference(series.Values.GetValue(0, 0), SwissLongitude(SE_SUN, t)), 0, 0.003);
  // Rows are numbered by object, not by element. Object 1 was not asked for, so its row is null
  // although rows 0 and 2 exist on either side.
  EXPECT_EQ(series.Values.Row(1), nullptr);
  EXPECT_NE(series.Values.Row(2), nullptr);
  // The last element of an object stands for its row.
  EXPECT_EQ(series.RowElement[2], 2);
  EXPECT_EQ(series.RowElement[0], 1);

  // Progress above five steps; a stop leaves every row empty.
  int shown = 0, closed = 0, pumped = 0, last_percent = 0;
  // Step returns whether to go on, so this run of ten steps is stopped at 50 percent. Close must
  // still be called once after the stop, to match Show.
  TSeriesProgress progress;
  progress.Show = [&] { ++shown; };
  progress.Close = [&] { ++closed; };
  progress.Pump = [&] { ++pumped; };
  progress.Step = [&](int percent) {
    last_percent = percent;
    return percent < 50;
  };
  ComputePositionSeries(elements, ProgramCharts()[0], ProgramCharts()[2], series, 10, t + 1, t,
                        &progress);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(last_percent, 50);
  EXPECT_EQ(pumped, 5);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(series.Values.GetValue(0, i), 1e10);
  // This Step never stops the run, so a count of 0 for Show can only come from the number of
  // steps.
  progress.Step = [&](int) { return true; };
  shown = 0;
  ComputePositionSeries(elements, ProgramCharts()[0], ProgramCharts()[2], series, 5, t + 1, t,
                        &progress);
  EXPECT_EQ(shown, 0);  // five steps show nothing
}

TEST_F(GraphicalEphemerisSky, TheSunsAriesIngressOf2024AsTheSwissEphemerisHasIt) {
  TElementList elements;
  elements.push_back(ObjectElement(0));
  TEphemerisSeries series;
  const double start = DateToCenturies(2024, 3, 18, 0);
  const double end = DateToCenturies(2024, 3, 22, 0);
  ComputePositionSeries(elements, ProgramCharts()[0], ProgramCharts()[2], series, kBaseStepCount,
                        end, start, nullptr);
  // The braces set every option to false, so only sign changes are looked for and the size check
  // below can demand a single point.
  SpecialPointOptions options{};
  options[0] = true;
  const TSpecialPointList points =
      ComputeSpecialPoints(series, elements, options, start, end, ProgramCharts()[0]);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0]->Kind, kSpecPointSign);
  EXPECT_EQ(points[0]->Param, 1);  // Aries
  // The longitude itself jumps from 360 to 0 at the ingress. The arc difference from 0 passes
  // smoothly through zero there, which gives the bisection its change of sign.
  const double swiss =
      Bisect([](double t) { return ArcDifference(0, SwissLongitude(SE_SUN, t)); }, start, end);
  EXPECT_LT(std::fabs(points[0]->Moment - swiss), 2 * kMinuteCenturies);
}

TEST_F(GraphicalEphemerisSky, MercurysStationsOfApril2024AsTheSwissEphemerisHasThem) {
  TElementList elements;
  elements.push_back(ObjectElement(2));
  // A station is where the speed passes zero, so the bisection runs on the speed and the returned
  // longitude is dropped.
  const auto speed = [](double t) {
    double v = 0;
    SwissLongitude(SE_MERCURY, t, &v);
    return v;
  };
  struct Station {
    int day;
    int number;  // 2 direct to retrograde, 1 the reverse
  } stations[] = {{1, 2}, {25, 1}};
  for (const Station& s : stations) {
    SCOPED_TRACE(s.day);
    // For the station of the 1st this asks for day 0 of April and relies on DateToCenturies taking
    // it as 31 March.
    const double start = DateToCenturies(2024, 4, s.day - 1, 0);
    const double end = DateToCenturies(2024, 4, s.day + 2, 0);
    TEphemerisSeries series;
    ComputePositionSeries(elements, ProgramCharts()[0], ProgramCharts()[2], series, kBaseStepCount,
                          end, start, nullptr);
    SpecialPointOptions options{};
    options[2] = true;
    const TSpecialPointList points =
        ComputeSpecialPoints(series, elements, options, start, end, ProgramCharts()[0]);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->Kind, kSpecPointStation);
    EXPECT_EQ(points[0]->Param, s.number);
    EXPECT_LT(points[0]->Value, 1e10);
    const double swiss = Bisect(speed, start, end);
    // The tolerance is wider than for the Sun's ingress because the longitude hardly changes
    // around a station, which makes the moment of the turn less sharp.
    EXPECT_LT(std::fabs(points[0]->Moment - swiss), 5 * kMinuteCenturies);
  }
}

// Series rows written by hand over indexes 0..n-1.
TEphemerisSeries HandSeries(const std::vector<std::vector<double>>& rows) {
  // Row r is tied to element r, so the caller's elements must stand in row order. The first row
  // sets the index range, and no row may be longer than it.
  TEphemerisSeries series;
  series.Values.Init(0, static_cast<std::uint8_t>(rows.size() - 1), 0,
                     static_cast<std::int32_t>(rows[0].size() - 1));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    series.RowElement[r] = static_cast<int>(r);
    for (std::size_t i = 0; i < rows[r].size(); ++i)
      series.Values.SetValue(static_cast<int>(r), static_cast<int>(i), rows[r][i]);
  }
  return series;
}

TEST_F(GraphicalEphemerisSky, SpecialPointsKeepTheirFindingOrderAndTheirNumbers) {
  TChartRec& natal = ProgramCharts()[0];
  // Objects 18 to 29 hold the twelve cusps, here at 15, 45 and so on to 345, kept away from the
  // sign boundaries so that no value crosses both at once.
  for (int c = 0; c < 12; ++c) natal.GeoLongitude[static_cast<std::size_t>(18 + c)] = 15.0 + 30 * c;
  TElementList elements;
  elements.push_back(ObjectElement(0));
  elements.push_back(ObjectElement(1));
  elements.push_back(ObjectElement(2, 2));  // right ascension: no houses
  SpecialPointOptions options{};
  options[0] = options[1] = true;
  // Rows 0 and 1 cross 0 backward at the same moment; row 0 then crosses
  // 0 forward and the first cusp (15 degrees); row 2, in right ascension,
  // crosses that cusp too but enters no house.
  const TEphemerisSeries series = HandSeries({{2, -2, 10, 20}, {2, -2, -4, -6}, {10, 14, 16, 20}});
  // Four indexes over the moments 0 to 3 make each moment equal to its index, so the expected
  // moments can be read from the rows.
  const TSpecialPointList points = ComputeSpecialPoints(series, elements, options, 0, 3, natal);
  ASSERT_EQ(points.size(), 4u);
  // Equal moments: row order.
  EXPECT_EQ(points[0]->Element.Object, 0);
  EXPECT_EQ(points[1]->Element.Object, 1);
  // From 2 to -2 the row covers 4 degrees and meets 0 after 2 of them, half a step.
  EXPECT_DOUBLE_EQ(points[0]->Moment, 0.5);
  EXPECT_DOUBLE_EQ(points[1]->Moment, 0.5);
  for (int i : {0, 1}) {
    EXPECT_EQ(points[i]->Kind, kSpecPointSign);
    EXPECT_EQ(points[i]->Param, 12);  // backward through 0: Pisces
  }
  EXPECT_EQ(points[2]->Kind, kSpecPointSign);
  EXPECT_EQ(points[2]->Param, 1);
  // Between indexes 1 and 2 row 0 climbs 12 degrees, from -2 to 10, and reaches 0 after the first
  // 2.
  EXPECT_NEAR(points[2]->Moment, 1 + 2.0 / 12, 1e-9);
  EXPECT_EQ(points[3]->Kind, kSpecPointHouse);
  EXPECT_EQ(points[3]->Param, 1);
  // Row 2 passes 15 halfway between 14 and 16, at moment 1.5, so a house point wrongly made for it
  // would stand before this one.
  EXPECT_EQ(points[3]->Element.Object, 0);
  // The cusp at 15 lies halfway between 10 at index 2 and 20 at index 3.
  EXPECT_NEAR(points[3]->Moment, 2.5, 1e-9);
  for (const auto& p : points) EXPECT_EQ(p->Value, 1e10);

  // Stations carry their angle; aspects' options do nothing for positions.
  SpecialPointOptions stations{};
  stations[2] = stations[3] = stations[4] = stations[5] = true;
  const TSpecialPointList turns =
      ComputeSpecialPoints(HandSeries({{10, 12, 11, 9}}), elements, stations, 0, 3, natal);
  ASSERT_EQ(turns.size(), 1u);
  EXPECT_EQ(turns[0]->Kind, kSpecPointStation);
  EXPECT_EQ(turns[0]->Param, 2);  // a maximum: direct to retrograde
  EXPECT_LT(turns[0]->Value, 1e10);
}

TEST(GraphicalEphemeris, AspectRowsGiveExactTurnsBeginningsAndEnds) {
  TAspElement aspect;
  aspect.Kind = kEventNatal;
  aspect.Aspect = 1;
  TElementList elements;
  elements.push_back(std::make_unique<TTableElement>(aspect));
  SpecialPointOptions options{};
  // The position options are on as well. The row passes through 0 and turns at -2, yet it must
  // give no sign, house or station point.
  options.fill(true);
  // Each value is the signed distance from the exact aspect, and 1e10 means out of orb. The sign
  // changes from 1 to -1, and -2 is the farthest point before the distance shrinks again.
  TEphemerisSeries series = HandSeries({{1e10, 2, 1, -1, -2, -1, 1e10}});
  const TSpecialPointList points =
      ComputeSpecialPoints(series, elements, options, 0, 6, TChartRec{});
  std::vector<std::int32_t> kinds;
  for (const auto& p : points) kinds.push_back(p->Kind);
  // Begins at 1, exact between 2 and 3, the orb turns at 4, ends at 5.
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{kSpecPointBegins, kSpecPointExact, kSpecPointOrbTurn,
                                              kSpecPointEnds}));
}

TEST(GraphicalEphemeris, TheNearestCuspCountsWithinAHundredDegrees) {
  TChartRec natal;
  for (int c = 0; c < 12; ++c) natal.GeoLongitude[static_cast<std::size_t>(18 + c)] = 30.0 * c;
  EXPECT_EQ(NearestCuspHouse(natal, 61), 3);
  // The distance is measured around the circle: 359 is 1 degree from the cusp at 0 and 29 from the
  // one at 330, so the first house is given although that cusp still lies ahead.
  EXPECT_EQ(NearestCuspHouse(natal, 359), 1);
  EXPECT_EQ(NearestCuspHouse(natal, 15), 1);  // a tie: the earlier cusp
  TChartRec far;
  far.GeoLongitude[18] = 0;
  // The cusp at 0 is 150 degrees away, too far to count, and 0 stands for no house. At 99 degrees
  // the same cusp is accepted.
  EXPECT_EQ(NearestCuspHouse(far, 150), 0);
  EXPECT_EQ(NearestCuspHouse(far, 99), 1);
}

}  // namespace
}  // namespace pendrel
