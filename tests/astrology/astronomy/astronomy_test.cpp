// The Astronomy window's table, coordinate series, zoom ranges and daily
// file, checked against the Swiss Ephemeris (swe_calc_ut) and GNU date.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "astrology/astronomy/astronomy_table.h"
#include "astrology/astronomy/coordinate_series.h"
#include "astrology/astronomy/daily_table_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Moments are counted in Julian centuries of 36525 days from kJulianDayOfMomentZero, while
// swe_calc_ut takes a Julian day in UT. A moment of 0.5 thus lies 18262.5 days after the zero.
double JulianDay(double centuries) {
  return centuries * 36525 + kJulianDayOfMomentZero;
}

// Longitude, latitude, distance and their speeds (flags 0) or right
// ascension and declination (SEFLG_EQUATORIAL) from the Swiss Ephemeris.
std::array<double, 6> Swiss(int body, double centuries, int flags) {
  std::array<double, 6> xx{};
  char error[AS_MAXCH];
  // The library returns a negative number on failure and puts the reason into the AS_MAXCH buffer,
  // which the failed check prints. EXPECT is used because gtest's ASSERT macros need a function
  // that returns void.
  EXPECT_GE(
      swe_calc_ut(JulianDay(centuries), body, SEFLG_SWIEPH | SEFLG_SPEED | flags, xx.data(), error),
      0)
      << error;
  return xx;
}

double SwissTrueObliquity(double centuries) {
  std::array<double, 6> xx{};
  char error[AS_MAXCH];
  // SE_ECL_NUT is no body: the call gives the obliquity and nutation of the date, with the true
  // obliquity in the first element.
  swe_calc_ut(JulianDay(centuries), SE_ECL_NUT, 0, xx.data(), error);
  return xx[0];
}

TBirthData LondonAt(int year, int month, int day, double hours) {
  TBirthData b;
  b.Year = year;
  b.Month = month;
  b.Day = day;
  b.LocalTime = DecimalToPackedDMS(hours);
  b.TimeZone = 0;
  b.Latitude = DecimalToPackedDMS(51.5);
  b.Longitude = DecimalToPackedDMS(-0.1);
  return b;
}

// Holds what the window would own. `chart3_` and `moment_` stand for the same noon of 5 March 2008
// UT, `state_` takes the table and the series, and `work_` is the chart that ComputeSeries and
// WriteDailyTable calculate in.
class AstronomyTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    chart3_.BirthData = LondonAt(2008, 3, 5, 12);
    moment_ = DateToCenturies(2008, 3, 5, 12);
  }
  // The table at `moment_`, then the interval first..last (UT dates, noon).
  void FillWithInterval(int y1, int m1, int d1, int y2, int m2, int d2) {
    // The rows come from the object set as it is at this call, so a test that wants other objects
    // changes AstronomyObjectSet() before it.
    FillAstronomyTable(state_, chart3_, moment_, kMissing, nullptr);
    state_.TMinData = LondonAt(y1, m1, d1, 12);
    state_.TMaxData = LondonAt(y2, m2, d2, 12);
  }
  // ComputeSeries takes a table row, not an object number. Row 0 is the header, so the search
  // starts at 1; with the set {0, 30} object 30 is in row 2. An object without a row gives -1.
  int RowOf(int object) const {
    for (std::size_t r = 1; r < state_.RowObjects.size(); ++r)
      if (state_.RowObjects[r] == object) return static_cast<int>(r);
    return -1;
  }

  TChartRec chart3_;
  TChartRec work_;
  double moment_ = 0;
  TAstronomyState state_;
};

TEST_F(AstronomyTest, TableOfTheBodiesAgreesWithTheSwissEphemeris) {
  FillAstronomyTable(state_, chart3_, moment_, kMissing, nullptr);
  const TChartRec& c = state_.WindowChart;
  EXPECT_NEAR(c.Moment, moment_, 1e-12);
  // Objects 0 to 9 have the numbers of the Swiss Ephemeris, Sun to Pluto, so one number serves
  // both sides.
  for (int body = 0; body <= 9; ++body) {
    SCOPED_TRACE(body);
    // The Moon is allowed 0.02 degrees, or 72 arc seconds; the others 0.005, or 18 arc seconds.
    const double tol = body == 1 ? 0.02 : 0.005;
    const auto ecl = Swiss(body, moment_, 0);
    const auto equ = Swiss(body, moment_, SEFLG_EQUATORIAL);
    const auto o = static_cast<std::size_t>(body);
    // Longitude and right ascension go through ArcDifference because they wrap: 359.999 against
    // 0.001 must not count as an error of 360 degrees. Latitude and declination can be compared
    // directly.
    EXPECT_NEAR(ArcDifference(c.GeoLongitude[o], ecl[0]), 0, tol);
    EXPECT_NEAR(c.GeoLatitude[o], ecl[1], tol);
    // The tolerance is relative, since the Moon is at about 0.0026 AU and Pluto at about 31 AU. A
    // fixed one that suits Pluto would accept nearly anything for the Moon.
    EXPECT_NEAR(c.GeoDistance[o], ecl[2], 2e-4 * ecl[2]);
    EXPECT_NEAR(c.DailySpeed[o], ecl[3], tol);
    EXPECT_NEAR(ArcDifference(c.RightAscension[o], equ[0]), 0, tol);
    EXPECT_NEAR(c.Declination[o], equ[1], tol);
  }
}

// The set has members on both sides of the limit: 39 gets a row, 40 and 120 do not. Four objects
// and the header make five rows, in which the node, object 30, is row 3.
TEST_F(AstronomyTest, TableListsTheSetWithinZeroToThirtyNine) {
  AstronomyObjectSet() = ObjectSet{0, 1, 30, 39, 40, 120};
  FillAstronomyTable(state_, chart3_, moment_, kMissing, nullptr);
  EXPECT_EQ(state_.RowObjects, (std::vector<int>{-1, 0, 1, 30, 39}));
  // ASSERT, because the checks below index rows 1 and 3 and must not run on a shorter table.
  ASSERT_EQ(state_.Cells.size(), 5u);
  EXPECT_EQ(state_.Cells[0][1], "LONGITUDE");
  EXPECT_EQ(state_.Cells[0][8], "DECL LONGIT");
  EXPECT_EQ(state_.Cells[0][0], "");
  // The lunar node has a longitude; its other columns are marked.
  EXPECT_NE(state_.Cells[3][1], "***");
  for (int col = 2; col <= 8; ++col)
    EXPECT_EQ(state_.Cells[3][static_cast<std::size_t>(col)], "***");
  // A body shows every coordinate; the distance in "%11.7f".
  char distance[32];
  std::snprintf(distance, sizeof distance, "%11.7f", state_.WindowChart.GeoDistance[0]);
  EXPECT_EQ(state_.Cells[1][6], distance);
  // rfind with start 0 can match only at the beginning, so a result of 0 means that the text
  // starts with these words.
  EXPECT_EQ(state_.AyanamsaText.rfind("  Ayanamsa=", 0), 0u);
  EXPECT_EQ(state_.Caption.rfind("Astronomy: 05.03.2008", 0), 0u) << state_.Caption;
}

TEST_F(AstronomyTest, EmptySetGivesTheHeaderRowAndNoSeries) {
  AstronomyObjectSet().Clear();
  FillWithInterval(2008, 1, 1, 2008, 2, 1);
  EXPECT_EQ(state_.Cells.size(), 1u);
  // Row 1 does not exist here. The call has to refuse it instead of reading past the header, and
  // must leave no series behind.
  EXPECT_FALSE(ComputeSeries(state_, 1, 1, "", work_, nullptr));
  EXPECT_FALSE(state_.HasSeries());
}

TEST_F(AstronomyTest, MissingSelectionFallsBackToChartOne) {
  const double chart1 = DateToCenturies(1999, 8, 11, 11);
  FillAstronomyTable(state_, chart3_, kMissing, chart1, nullptr);
  EXPECT_NEAR(state_.WindowChart.Moment, chart1, 1e-12);
  // The same state is filled again, now with both moments present: the selection wins over chart
  // one, and nothing of the fallback remains.
  FillAstronomyTable(state_, chart3_, moment_, chart1, nullptr);
  EXPECT_NEAR(state_.WindowChart.Moment, moment_, 1e-12);
}

// Mercury's three retrograde loops of 2008: every step whose libswe speed is
// negative is shaded, and every shaded step is retrograde, but for the
// steps within one step of a station.
TEST_F(AstronomyTest, MercuryRetrogradeIntervalsFollowTheSwissSpeed) {
  // The interval of 366 days over 1500 steps makes a step of about a quarter of a day, which is
  // also how far a shaded edge may be off.
  FillWithInterval(2008, 1, 1, 2009, 1, 1);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(2), 1, "Mercury", work_, nullptr));
  // The work chart has the Sun and Mercury only.
  for (int o = 0; o < kChartObjectCount; ++o)
    EXPECT_EQ(work_.ObjectFlags[static_cast<std::size_t>(o)] != 0, o == 0 || o == 2) << o;
  EXPECT_EQ(state_.Intervals.Count(), 3);
  // The degree sign is the single byte B0 of the Windows and Latin-1 character sets, not the two
  // bytes of UTF-8.
  EXPECT_EQ(state_.UnitText, " \xB0");
  // Starts at 2 so that step i - 1, asked for below, is still a step of the series.
  for (int i = 2; i <= kSeriesSteps; ++i) {
    const bool shaded = state_.Intervals.IndexOfX(i) >= 0;
    const bool retro = Swiss(2, StepMoment(state_, i), 0)[3] < 0;
    if (shaded == retro) continue;
    const bool before = Swiss(2, StepMoment(state_, i - 1), 0)[3] < 0;
    const bool after = Swiss(2, StepMoment(state_, i + 1), 0)[3] < 0;
    // A disagreement is accepted only where the Swiss speed changes its sign between this step and
    // a neighbour. In the middle of a loop both neighbours have the same sign, and the step fails.
    const bool near_station = before != retro || after != retro;
    EXPECT_TRUE(near_station) << "step " << i;
  }
}

// The major lunar standstill of 2006 takes the Moon beyond the obliquity.
TEST_F(AstronomyTest, MoonDeclinationBeyondTheObliquityIsFlagged) {
  FillWithInterval(2006, 3, 1, 2006, 4, 1);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(1), 4, "Moon", work_, nullptr));
  int flagged = 0;
  for (int i = 1; i <= kSeriesSteps; ++i) {
    const double t = StepMoment(state_, i);
    // Positive when the Moon stands farther from the equator, north or south, than the Sun can get
    // on that date.
    const double excess = std::fabs(Swiss(1, t, SEFLG_EQUATORIAL)[1]) - SwissTrueObliquity(t);
    const bool out = state_.OutFlags[static_cast<std::size_t>(i)] == 1;
    flagged += out;
    // Within 0.03 degrees of the limit the small difference between the two calculations can
    // decide the flag either way, so only clear cases are compared.
    if (std::fabs(excess) > 0.03) {
      EXPECT_EQ(out, excess > 0) << "step " << i;
    }
    // A flagged step must also lie in a shaded interval; the flags and the intervals are stored
    // separately and could drift apart.
    if (out) {
      EXPECT_GE(state_.Intervals.IndexOfX(i), 0) << i;
    }
  }
  // Keeps the test from passing on a month in which the Moon never gets beyond the limit. A step
  // is about 30 minutes here, so 100 steps are about two days.
  EXPECT_GT(flagged, 100);
}

// At the equinox the longitude drops from just under 360 to just over 0. Taken as a plain
// difference that is a large backward step, which must not be shaded as retrograde motion.
TEST_F(AstronomyTest, SunCrossingZeroAriesIsDirect) {
  FillWithInterval(2008, 3, 10, 2008, 3, 30);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(0), 1, "Sun", work_, nullptr));
  bool wrapped = false;
  for (int i = 2; i <= kSeriesSteps; ++i)
    wrapped = wrapped || (state_.Values[static_cast<std::size_t>(i - 1)] > 359 &&
                          state_.Values[static_cast<std::size_t>(i)] < 1);
  // Proves that the jump is really in the data; without it the count of 0 below would say nothing.
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(state_.Intervals.Count(), 0);
}

TEST_F(AstronomyTest, SpeedColumnAgreesWithTheSwissSpeed) {
  FillWithInterval(2008, 1, 1, 2008, 12, 1);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(2), 5, "Mercury", work_, nullptr));
  EXPECT_EQ(state_.UnitText, " \xB0/d");
  for (int i : {1, 400, 777, 1500}) {
    SCOPED_TRACE(i);
    // The column is compared with the Swiss speed 0.05 day, or 72 minutes, after the step and not
    // at the step itself. This is the middle of a span of 0.1 day that begins at the step.
    const double t = StepMoment(state_, i) + 0.05 * kDaysToCenturies;
    EXPECT_NEAR(state_.Values[static_cast<std::size_t>(i)], Swiss(2, t, 0)[3], 0.01);
  }
}

TEST_F(AstronomyTest, ReversedIntervalIsSwappedBeforeComputing) {
  // The first date is the later one. After the swap step 1 is noon of 1 January, and the values
  // have to follow the new order, not just the dates.
  FillWithInterval(2008, 6, 1, 2008, 1, 1);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(0), 1, "Sun", work_, nullptr));
  EXPECT_LT(StepMoment(state_, 1), StepMoment(state_, kSeriesSteps));
  EXPECT_NEAR(StepMoment(state_, 1), DateToCenturies(2008, 1, 1, 12), 1e-12);
  // A plain difference will do: the Sun is near 280 degrees in early January, far from the wrap at
  // 0.
  EXPECT_NEAR(state_.Values[1], Swiss(0, DateToCenturies(2008, 1, 1, 12), 0)[0], 0.005);
}

TEST_F(AstronomyTest, MinorPointOutsideLongitudeKeepsThePreviousSeries) {
  AstronomyObjectSet() = ObjectSet{0, 30};
  FillWithInterval(2008, 1, 1, 2008, 6, 1);
  ASSERT_TRUE(ComputeSeries(state_, RowOf(30), 1, "Node", work_, nullptr));
  // The kept value must be a real one, or the comparison after the refused call could be met by
  // two missing values.
  EXPECT_FALSE(IsMissing(state_.Values[700]));
  // Stands for a zoomed view. The refused declination column must leave the view, the values, the
  // column and the title as they were.
  state_.FirstStep = 100;
  const double kept = state_.Values[700];
  EXPECT_FALSE(ComputeSeries(state_, RowOf(30), 4, "Node DECLIN", work_, nullptr));
  EXPECT_EQ(state_.Values[700], kept);
  EXPECT_EQ(state_.SeriesColumn, 1);
  EXPECT_EQ(state_.SeriesTitle, "Node");
  EXPECT_EQ(state_.FirstStep, 100);
}

TEST_F(AstronomyTest, SeriesTitleIsCutAndProgressRunsToAHundred) {
  FillWithInterval(2008, 1, 1, 2008, 2, 1);
  std::vector<int> percents;
  int pumps = 0;
  TSeriesProgress progress;
  // Returning true lets the calculation go on; false would stop it.
  progress.Step = [&](int p) {
    percents.push_back(p);
    return true;
  };
  progress.Pump = [&] { ++pumps; };
  ASSERT_TRUE(ComputeSeries(state_, RowOf(1), 6, std::string(40, 'x'), work_, &progress));
  EXPECT_EQ(state_.SeriesTitle.size(), 25u);
  // Pump runs at every step of the series, apart from the percentages that Step receives.
  EXPECT_EQ(pumps, kSeriesSteps);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(state_.UnitText, " AU");
}

TEST(SeriesZoomTest, ButtonsAndDrag) {
  // `result` counts only when `applied` is true; refused cases leave it at its default.
  struct Case {
    const char* name;
    SeriesZoom button;
    TStepRange view;
    bool applied;
    TStepRange result;
  };
  // The shift is 6 per cent of last minus first, at least 1. From 500..1000 it is 30, so wider
  // gives 470..1030. From 100..105 it is 0.3, rounded to 0 and raised to 1. Earlier from 10..510
  // gives -20..480, cut to 1..480. Earlier from 1..6 would leave 1..5, which is too narrow and is
  // refused.
  const Case cases[] = {
      {"whole from a narrow view", SeriesZoom::Whole, {700, 703}, true, {1, 1500}},
      {"wider by 6 per cent", SeriesZoom::Wider, {500, 1000}, true, {470, 1030}},
      {"wider clamped", SeriesZoom::Wider, {1, 1500}, true, {1, 1500}},
      {"wider by one when d is 0", SeriesZoom::Wider, {100, 105}, true, {99, 106}},
      {"narrower", SeriesZoom::Narrower, {500, 1000}, true, {530, 970}},
      {"narrower below 5 steps refused", SeriesZoom::Narrower, {100, 104}, false, {}},
      {"later", SeriesZoom::Later, {500, 1000}, true, {530, 1030}},
      {"earlier clamped at 1", SeriesZoom::Earlier, {10, 510}, true, {1, 480}},
      // 75 steps: 4.5 rounds to 4, not 5.
      {"half rounds to even", SeriesZoom::Later, {100, 175}, true, {104, 179}},
      {"earlier squeezed under 5 refused", SeriesZoom::Earlier, {1, 6}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No zoom can give -1, so finding it afterwards shows that a refused button did not touch the
    // output.
    TStepRange out{-1, -1};
    EXPECT_EQ(ZoomSeriesRange(c.button, c.view, out), c.applied);
    EXPECT_EQ(out, c.applied ? c.result : (TStepRange{-1, -1}));
  }
  TStepRange out{-1, -1};
  // Plot 0..1499 over steps 1..1500: a pixel is a step.
  EXPECT_FALSE(DragSeriesRange(100, 118, 0, 1499, TStepRange{}, out));
  // Dragged from right to left: pixel 300 is step 301 and pixel 100 is step 101, and the ends are
  // put in order. The drag of 18 pixels above is too short to count.
  EXPECT_TRUE(DragSeriesRange(300, 100, 0, 1499, TStepRange{}, out));
  EXPECT_EQ(out, (TStepRange{101, 301}));
  // Ends outside the plot are cut to its edges, pixels 0 and 1499.
  EXPECT_TRUE(DragSeriesRange(-50, 3000, 0, 1499, TStepRange{}, out));
  EXPECT_EQ(out, (TStepRange{1, 1500}));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Takes the CR off a CR LF ending, so that lengths can be compared. The last line break adds
    // no empty line, so the count is that of the lines written.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// GNU date's text of the day k days after the date.
std::string GnuDate(const char* date, int k) {
  // "-u" keeps every day at 24 hours, free of summer time, and "%-d.%-m" drops leading zeros:
  // 5.3.2008.
  const std::string command =
      "date -u -d '" + std::string(date) + " + " + std::to_string(k) + " days' +%-d.%-m.%Y";
  // If the shell or a GNU date is not there the result is an empty text, which the caller checks
  // before it compares.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  char buffer[64] = {};
  const char* got = std::fgets(buffer, sizeof buffer, pipe);
  pclose(pipe);
  std::string text = got != nullptr ? got : "";
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST_F(AstronomyTest, DailyFileRunsToTheDayAfterTheLastDate) {
  const std::string file = dir_.file("moon.DAT");
  // 25 February to 5 March are ten dates in the leap year 2008, and the day after makes eleven
  // lines. The times of 20 h and 1 h must not matter, though they lie only 8.2 days apart.
  const auto result = WriteDailyTable(file, LondonAt(2008, 2, 25, 20), LondonAt(2008, 3, 5, 1), 1,
                                      1, work_, nullptr);
  ASSERT_TRUE(result.Written);
  const auto lines = Lines(test::ReadFileBytes(file));
  ASSERT_EQ(lines.size(), 11u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    const std::string date = GnuDate("2008-02-25", static_cast<int>(k));
    ASSERT_FALSE(date.empty());
    // A line is the date, two blanks and a value in 12 characters.
    EXPECT_EQ(lines[k].substr(0, date.size() + 2), date + "  ");
    EXPECT_EQ(lines[k].size(), date.size() + 2 + 12);
  }
  EXPECT_EQ(lines[9].substr(0, 10), "5.3.2008  ");
  // The value is the Moon's longitude just after 0 h UT.
  const double t = DateToCenturies(2008, 3, 5, 0) + kDaysToCenturies / 24000;
  // The value starts at 10, behind the eight characters of the date and the two blanks. The moment
  // is 1/24000 day, or 3.6 seconds, after midnight.
  EXPECT_NEAR(std::stod(lines[9].substr(10)), Swiss(1, t, 0)[0], 0.02);
}

TEST_F(AstronomyTest, DailyFileEdgeCases) {
  // One date: two lines.
  const std::string one = dir_.file("one.DAT");
  ASSERT_TRUE(
      WriteDailyTable(one, LondonAt(2008, 3, 5, 1), LondonAt(2008, 3, 5, 23), 0, 6, work_, nullptr)
          .Written);
  // The date itself and the day after it.
  EXPECT_EQ(Lines(test::ReadFileBytes(one)).size(), 2u);
  // An object without the column writes nothing.
  const std::string none = dir_.file("none.DAT");
  // Object 30 is the node, whose column 2 is marked "***" in the table.
  EXPECT_FALSE(
      WriteDailyTable(none, LondonAt(2008, 3, 5, 1), LondonAt(2008, 3, 9, 1), 30, 2, work_, nullptr)
          .Written);
  EXPECT_TRUE(test::ReadFileBytes(none).empty());
  // A stop keeps the lines written so far.
  const std::string stopped = dir_.file("stopped.DAT");
  TSeriesProgress progress;
  // Asks for a stop from 10 per cent on. The year has 366 dates, so that comes after about 37
  // lines, inside the bounds of 30 and 60 below.
  progress.Step = [](int percent) { return percent < 10; };
  const auto result = WriteDailyTable(stopped, LondonAt(2008, 1, 1, 1), LondonAt(2008, 12, 31, 1),
                                      0, 1, work_, &progress);
  // A stopped file counts as both stopped and written, and `Lines` gives what is really in it.
  EXPECT_TRUE(result.Stopped);
  EXPECT_TRUE(result.Written);
  const auto lines = Lines(test::ReadFileBytes(stopped));
  EXPECT_EQ(static_cast<int>(lines.size()), result.Lines);
  EXPECT_GT(lines.size(), 30u);
  EXPECT_LT(lines.size(), 60u);
}

}  // namespace
}  // namespace pendrel
