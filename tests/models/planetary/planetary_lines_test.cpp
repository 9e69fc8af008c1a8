// The planetary line classes: the computation of a line against the Swiss
// Ephemeris and on made-up series, its copies and texts, captions, the text
// form, clones and equality, natal levels, hand lines and the owning list.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "line_fixture.h"
#include "platform/text_codec.h"

namespace pendrel {
namespace {

using platform::Cp1251;

constexpr double kJulianDayOfEpoch = 2415020.0;

// Apparent geocentric ecliptic longitude (or, equatorial, declination) from
// the Swiss Ephemeris at a moment in UT centuries.
double Swiss(int body, double moment, bool declination) {
  // swe_calc_ut writes six doubles whatever the flags, so the buffer must hold all six although
  // one is used.
  double xx[6];
  char error[AS_MAXCH];
  const int flags = SEFLG_SWIEPH | (declination ? SEFLG_EQUATORIAL : 0);
  // A negative return means failure, with the reason in the error buffer. With SEFLG_EQUATORIAL
  // the first two results are right ascension and declination instead of longitude and latitude,
  // which is why the declination is read from xx[1].
  EXPECT_GE(swe_calc_ut(kJulianDayOfEpoch + moment * 36525.0, body, flags, xx, error), 0) << error;
  return declination ? xx[1] : xx[0];
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PlanetaryLinesTest : public test::PlanetaryLineTest {};

// Daily bars over 2024, filled by the chart computation on the Swiss
// Ephemeris; the reference is swe_calc_ut at each bar's moment, so what is
// measured is the line's reading of the bars, its differences, unwrapping
// and equatorial conversion.
TEST_F(PlanetaryLinesTest, MoonMinusSunAndMarsDeclinationFollowTheSwissEphemeris) {
  LoadSwissLibrary();
  ASSERT_TRUE(SwissBinding().loaded);
  Calculation().UseSwissEphemStatus = 2;
  std::string folder = "/usr/share/libswe/ephe";
  Calculation().SwessPath = folder;
  // Swiss() calls the library directly, so the library itself is given the folder too, and before
  // the first calculation. The string is not const because data() then yields the writable char
  // pointer that this C interface may ask for.
  swe_set_ephe_path(folder.data());
  MakeTable(366);
  // Only the Sun, Moon and Mars (objects 0, 1 and 4) are switched on before the bars are filled,
  // since the two lines below read no other body.
  table_->ActiveObjects.fill(0);
  for (int k : {0, 1, 4}) table_->ActiveObjects[static_cast<std::size_t>(k)] = 1;
  ASSERT_TRUE(table_->FillBars(false, false));

  TPlanetsLineSettings pair = SingleBody(0);
  pair.ObjectB = 1;  // Moon minus Sun
  const auto synodic = Line(pair, 0, 5000);
  TPlanetsLineSettings mars = SingleBody(4);
  mars.Coordinate = kCoordinateDeclination;
  const auto declination = Line(mars, -30, 30);

  // The reference is unwrapped here separately from the line: each bar adds the signed short arc
  // from the running value to the new raw difference. The Moon gains about 12 degrees a day on the
  // Sun, far below half a turn, so the short arc is the true motion. Bar 1 starts from the raw
  // difference as it is, even if negative, and the line has to start there too.
  double unwrapped = 0;
  for (std::int32_t i = 1; i <= 366; ++i) {
    SCOPED_TRACE(i);
    const double t = table_->TimeOfBar(i);
    const double raw = Swiss(SE_MOON, t, false) - Swiss(SE_SUN, t, false);
    unwrapped = i == 1 ? raw : unwrapped + ArcDifference(unwrapped, raw);
    // Bars are numbered from 1. ASSERT ends the test at the first bar that is off, because an
    // unwrapping error would repeat on the bars after it.
    ASSERT_NEAR(synodic->Values.GetValue(i), unwrapped, 0.01);
    ASSERT_NEAR(declination->Values.GetValue(i), Swiss(SE_MARS, t, true), 0.01);
  }
  // Thirteen synodic turns and more: the curve climbs without a jump.
  EXPECT_GT(synodic->Values.GetValue(366) - synodic->Values.GetValue(1), 12 * 360);
}

TEST_F(PlanetaryLinesTest, UnwrappingCarriesTheLongitudeOnPast360) {
  MakeTable(5);
  // The step from 359 to 1 is read as +2 and gives 361, and the step back from 2 to 0.5 gives 362
  // - 1.5 = 360.5, so a retrograde move after the crossing stays on the upper turn.
  SetLongitudes(0, {358, 359, 1, 2, 0.5});
  const auto line = Line(SingleBody(0), 0, 1000);
  EXPECT_EQ(ValuesOf(*line), (std::vector<double>{358, 359, 361, 362, 360.5}));
  EXPECT_EQ(line->Step, 360);
  // The extremes are those of the unwrapped series; the raw longitudes would have given 0.5 and
  // 359.
  EXPECT_DOUBLE_EQ(line->Values.Minimum, 358);
  EXPECT_DOUBLE_EQ(line->Values.Maximum, 362);
}

TEST_F(PlanetaryLinesTest, PairsAreBodyBMinusBodyA) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  SetLongitudes(1, {50, 80, 110});
  // The natal Sun stands at 5 degrees for every bar, which makes the mixed pairs easy to check: 10
  // - 5 = 5 with the transit as B, and 5 - 10 = -5 with the natal chart as B.
  ProgramCharts()[0].GeoLongitude[0] = 5;

  // When A and B name the same object of the same chart, the line is that body's own position and
  // not a difference of 0; the last case expects 5, 5, 5. The same object in two different charts
  // is a real pair.
  struct Case {
    const char* name;
    int chart_a, object_a, chart_b, object_b;
    std::vector<double> expected;
  } cases[] = {
      {"Moon minus Sun, both transit", kChartTransit, 0, kChartTransit, 1, {40, 60, 80}},
      {"transit Sun minus natal Sun", kChartNatal, 0, kChartTransit, 0, {5, 15, 25}},
      {"natal Sun minus transit Sun", kChartTransit, 0, kChartNatal, 0, {-5, -15, -25}},
      {"natal Sun alone", kChartNatal, 0, kChartNatal, 0, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPlanetsLineSettings s = SingleBody(0);
    s.ChartA = c.chart_a;
    s.ObjectA = c.object_a;
    s.ChartB = c.chart_b;
    s.ObjectB = c.object_b;
    EXPECT_EQ(ValuesOf(*Line(s, -1000, 1000)), c.expected);
  }
}

TEST_F(PlanetaryLinesTest, SignHarmonicMultiplierAndStartPoint) {
  MakeTable(4);
  SetLongitudes(0, {10, 20, 30, 40});
  // Sign, harmonic and multiplier scale the longitude first: 10 degrees times 2 times 10 units
  // gives 200. A start point then shifts the whole series so that it meets the price at its bar.
  // With {3, 1000} bar 3 holds 30, the shift is 970, and bar 1 becomes 980. Dividing by harmonic 0
  // yields zeros instead of infinities, and the shift still applies to them.
  struct Case {
    const char* name;
    int sign, harmonic, mode;
    double multiplier;
    std::optional<TStartPoint> start;
    std::vector<double> expected;
  } cases[] = {
      {"mirrored", -1, 1, 1, 1, std::nullopt, {-10, -20, -30, -40}},
      {"divide by 2", 1, 2, 0, 1, std::nullopt, {5, 10, 15, 20}},
      {"multiply by 2, ten units a degree", 1, 2, 1, 10, std::nullopt, {200, 400, 600, 800}},
      {"harmonic 0 divides into a flat line", 1, 0, 0, 1, std::nullopt, {0, 0, 0, 0}},
      {"flat at the start point's price", 1, 0, 0, 1, TStartPoint{2, 77}, {77, 77, 77, 77}},
      {"through the start point", 1, 1, 1, 1, TStartPoint{3, 1000}, {980, 990, 1000, 1010}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPlanetsLineSettings s = SingleBody(0);
    s.Sign = c.sign;
    s.Harmonic = c.harmonic;
    // Mode 0 divides the longitude by the harmonic, mode 1 multiplies by it.
    s.HarmonicMode = static_cast<std::uint8_t>(c.mode);
    s.Multiplier = c.multiplier;
    const auto line = Line(s, -5000, 5000, c.start);
    EXPECT_EQ(ValuesOf(*line), c.expected);
    EXPECT_EQ(line->StartPoint, c.start.value_or(TStartPoint{}));
  }
  // Copy 0 passes through the start point; copy k is k steps above it.
  const auto anchored = Line(SingleBody(0), 0, 5000, TStartPoint{3, 1000});
  EXPECT_EQ(anchored->CopyValue(0, 3), 1000);
  // Two steps of 360 above the anchor: 1000 + 720.
  EXPECT_EQ(anchored->CopyValue(2, 3), 1720);
  // A start point past the series cannot anchor the line.
  const auto outside = Line(SingleBody(0), 0, 5000, TStartPoint{9, 1000});
  // Bar -1 is the mark for no start point. The rejected anchor leaves the series unshifted, so bar
  // 1 keeps its longitude of 10.
  EXPECT_EQ(outside->StartPoint.Bar, -1);
  EXPECT_EQ(outside->Values.GetValue(1), 10);
}

TEST_F(PlanetaryLinesTest, StepsByDensityMode) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  // The step is 360 over the harmonic factor. Multiplying by 4 gives 360 / 4 = 90, while dividing
  // makes the factor 1/4 and the step 360 * 4 = 1440. Density 2 splits that step by the base of
  // the numeral system: 90 / 10 = 9, or 90 / 60 = 1.5. Harmonic 0 has no usable factor, so the
  // whole turn takes its place: 360, or 36 after the split.
  struct Case {
    const char* name;
    int density, harmonic, mode, numerals;
    double step;
  } cases[] = {
      {"one turn", 0, 4, 1, 0, 360},
      {"a turn over the factor", 1, 4, 1, 0, 90},
      {"a turn over a divided factor", 1, 4, 0, 0, 1440},
      {"harmonic 0 falls back to a turn", 1, 0, 0, 0, 360},
      {"a tenth of it", 2, 4, 1, 0, 9},
      {"a sixtieth in the Babylonian system", 2, 4, 1, 4, 1.5},
      {"harmonic 0 falls back to a tenth of a turn", 2, 0, 0, 0, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The numeral system is shared state outside the line, so each case sets it before computing;
    // otherwise the last case would inherit base 60 from the one before.
    CurrentNumeralSystem() = c.numerals;
    TPlanetsLineSettings s = SingleBody(0);
    s.DensityMode = static_cast<std::uint8_t>(c.density);
    s.Harmonic = c.harmonic;
    s.HarmonicMode = static_cast<std::uint8_t>(c.mode);
    EXPECT_DOUBLE_EQ(Line(s, 0, 1000)->Step, c.step);
  }
}

TEST_F(PlanetaryLinesTest, NumeralPower) {
  // The system number selects a base, not the base itself: 0 is 10, 1 is 7, 3 is 12 and 4 is 60,
  // while the unknown 9 falls back to 10. Negative powers are allowed, as in 12 to the power -2 =
  // 1/144.
  struct Case {
    int system, n;
    double expected;
  } cases[] = {{0, 0, 1},          {0, 2, 100}, {0, -1, 0.1}, {1, 3, 343},
               {3, -2, 1.0 / 144}, {4, 1, 60},  {9, 1, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " " << c.n);
    CurrentNumeralSystem() = c.system;
    EXPECT_DOUBLE_EQ(NumeralPower(c.n), c.expected);
  }
  EXPECT_EQ(NumeralSystemName(4), "60x Babilonian");
}

// Copies of a flat line at 0 are k * 360; the range decides their numbers,
// how many lie strictly inside it, and when there are too many.
TEST_F(PlanetaryLinesTest, CopiesAndTheirTexts) {
  // The limit applies to the span, last copy minus first, and not to the lines counted. Up to 199
  // * 360 + 1 the copies run from 0 to 200, a span of 200, and copies 1 to 199 lie strictly
  // inside. From 0 to 360 both copies sit on the edges, so none counts. From -800 to -100 only
  // -720 and -360 are inside, although the numbers run from -2 to 1.
  struct Case {
    const char* name;
    int bars;
    double low, high, multiplier;
    std::int64_t first, last;
    double step;
    const char* status;
    bool error;
  } cases[] = {
      {"a span of 200 is counted", 2, 0, 199 * 360 + 1, 1, 0, 200, 360, "There are 199 Lines",
       false},
      {"a span of 201 is too many", 2, 0, 200 * 360 + 1, 1, 0, 201, 360, "Too many lines (201)",
       true},
      {"a single bar shows none", 1, 0, 1000, 1, 0, 3, 360, "No Planetary Lines", true},
      {"no copy strictly inside", 2, 0, 360, 1, 0, 2, 360, "No Planetary Lines", true},
      {"negative prices", 2, -800, -100, 1, -2, 1, 360, "There are 2 Lines", false},
      {"multiplier 0 leaves no step", 2, 0, 1000, 0, 0, 0, 0, "No Planetary Lines", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTable(c.bars);
    SetLongitudes(0, {0, 0});
    TPlanetsLineSettings s = SingleBody(0);
    // Multiplier 0 makes the step 0 as well, and the copy numbers must then come out as 0 without
    // a division by that step.
    s.Multiplier = c.multiplier;
    const auto line = Line(s, c.low, c.high);
    EXPECT_EQ(line->FirstCopy, c.first);
    EXPECT_EQ(line->LastCopy, c.last);
    EXPECT_DOUBLE_EQ(line->Step, c.step);
    EXPECT_EQ(line->StatusText, c.status);
    EXPECT_EQ(line->ErrorText, c.error ? c.status : "");
    // The flags are probed at 0 and at the span, not at the copy numbers, which can be negative.
    // The probe is capped at the set's last index because the span may be larger than the set.
    EXPECT_TRUE(line->EnabledCopies.Contains(0));
    EXPECT_TRUE(line->EnabledCopies.Contains(
        static_cast<int>(std::min<std::int64_t>(line->CopySpan(), TFlagSet4096::kLast))));
  }
  // Copy numbers past 32 bits are worked out, not overflowed.
  TPlanetsLineSettings s = SingleBody(0);
  // The step shrinks to 360 * 0.0001 = 0.036, so a range of 1e13 needs about 2.8e14 copies, well
  // past what 32 bits hold.
  s.Multiplier = 1e-4;
  const auto far = Line(s, 0, 1e13);
  EXPECT_GT(far->LastCopy, std::int64_t{1} << 40);
  EXPECT_EQ(far->FirstCopy, 0);
  // The text reports the span, which equals the last copy number here because the first copy is 0.
  EXPECT_EQ(far->StatusText, "Too many lines (" + std::to_string(far->LastCopy) + ")");
  EXPECT_EQ(far->ErrorText, far->StatusText);
}

TEST_F(PlanetaryLinesTest, ComputeKeepsErrorTextAndClearsPoints) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  // The curve runs from 10 to 30, entirely above the range 0 to 5, so this first computation fails
  // and fills the error text.
  const auto line = Line(SingleBody(0), 0, 5);
  EXPECT_EQ(line->ErrorText, "No Planetary Lines");
  // Added by hand so that the next Compute has something to drop; code that attaches points must
  // do so after computing, not before.
  line->Points.push_back({0, 1, 1});
  // With the range widened to 1000 copies 0, 1 and 2 fit, the highest reaching 750. Success
  // rewrites the status but leaves the earlier error text standing, so only StatusText tells the
  // outcome of the latest computation.
  line->Compute(SingleBody(0), 0, 1000, std::nullopt);
  EXPECT_EQ(line->StatusText, "There are 3 Lines");
  EXPECT_EQ(line->ErrorText, "No Planetary Lines");
  EXPECT_TRUE(line->Points.empty());
}

// Velocity and acceleration come from the bars' motion per day; the
// coordinates without motion, and the declination longitude of the bodies
// past Pluto, leave the series as it was.
TEST_F(PlanetaryLinesTest, MotionsAndSeriesLeftAsTheyWere) {
  MakeTable(4);
  SetLongitudes(0, {10, 12, 16, 22});
  SetLongitudes(1, {100, 113, 126, 139});
  // On daily bars the velocity is the bar's longitude minus that of the bar before: 12 - 10 = 2,
  // 16 - 12 = 4, 22 - 16 = 6.
  TPlanetsLineSettings velocity = SingleBody(0);
  velocity.Quantity = kQuantityVelocity;
  // Bar 0 holds bar 1's longitude, bar 5 bar 4's.
  EXPECT_EQ(ValuesOf(*Line(velocity, 0, 100)), (std::vector<double>{0, 2, 4, 6}));
  velocity.ObjectB = 1;  // the Moon's motion minus the Sun's
  // The Moon moves 0, 13, 13, 13 and the Sun 0, 2, 4, 6, so bar 2 gives 13 - 2 = 11.
  EXPECT_EQ(ValuesOf(*Line(velocity, 0, 100)), (std::vector<double>{0, 11, 9, 7}));
  TPlanetsLineSettings acceleration = SingleBody(0);
  acceleration.Quantity = kQuantityAcceleration;
  // Acceleration looks ahead: the next bar's velocity minus this bar's. Velocities 0, 2, 4, 6 give
  // 2 three times. On the last bar the next velocity is 0, since bar 5 repeats bar 4's longitude,
  // hence 0 - 6 = -6.
  EXPECT_EQ(ValuesOf(*Line(acceleration, 0, 100)), (std::vector<double>{2, 2, 2, -6}));

  struct Case {
    const char* name;
    int coordinate, quantity, object_a, object_b;
  } kept[] = {
      {"velocity of the sidereal longitude", kCoordinateSidereal, kQuantityVelocity, 0, 0},
      {"acceleration of the declination longitude", kCoordinateDeclinationLongitude,
       kQuantityAcceleration, 0, 0},
      {"declination longitude of Chiron", kCoordinateDeclinationLongitude, kQuantityPosition, 10,
       10},
      {"declination longitude of a pair with Chiron", kCoordinateDeclinationLongitude,
       kQuantityPosition, 10, 0},
  };
  for (const Case& c : kept) {
    SCOPED_TRACE(c.name);
    // The line first gets a known series from an ordinary computation, so the second Compute on
    // the same object can show that it wrote nothing. One body past Pluto is enough for that, as
    // the pair of Chiron and the Sun shows.
    const auto line = Line(SingleBody(0), 0, 1000);
    TPlanetsLineSettings s = SingleBody(0);
    s.Coordinate = c.coordinate;
    s.Quantity = c.quantity;
    s.ObjectA = c.object_a;
    s.ObjectB = c.object_b;
    line->Compute(s, 0, 1000, std::nullopt);
    EXPECT_EQ(ValuesOf(*line), (std::vector<double>{10, 12, 16, 22}));
  }
  // A new line has no earlier series to keep, so the same unsupported setting leaves it at its
  // initial zeros.
  TPlanetsLineSettings chiron = SingleBody(10);
  chiron.Coordinate = kCoordinateDeclinationLongitude;
  EXPECT_EQ(ValuesOf(*Line(chiron, 0, 1000)), (std::vector<double>{0, 0, 0, 0}));
}

TEST_F(PlanetaryLinesTest, MissingValuesStayMissing) {
  MakeTable(4);
  // 1e10 is the missing mark. Unwrapping passes over it and goes on from the last real value: from
  // 350 to 10 is +20, giving 370. The mark is also kept out of the maximum, which would otherwise
  // be 1e10.
  SetLongitudes(0, {350, 1e10, 10, 20});
  const auto line = Line(SingleBody(0), 0, 1000);
  EXPECT_EQ(ValuesOf(*line), (std::vector<double>{350, 1e10, 370, 380}));
  EXPECT_DOUBLE_EQ(line->Values.Maximum, 380);
  // A body the bars do not hold has no value at all: no copy, no step past
  // 64 bits.
  const auto empty = Line(SingleBody(7), 0, 1000);
  EXPECT_EQ(empty->StatusText, "No Planetary Lines");
  EXPECT_EQ(empty->CopySpan(), 0);
}

TEST_F(PlanetaryLinesTest, SeriesFollowsANewBarCount) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  const auto line = Line(SingleBody(0), 0, 1000);
  ASSERT_EQ(table_->Reallocate(6), TReallocation::Done);
  SetLongitudes(0, {1, 2, 3, 4, 5, 6});
  // Reallocating the table does not touch an existing line: its last value is still that of the
  // old third bar. The next Compute is what adopts the new length.
  EXPECT_EQ(line->Values.Last(), 3);
  line->Compute(SingleBody(0), 0, 1000, std::nullopt);
  EXPECT_EQ(ValuesOf(*line), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(line->Values.Last(), 6);
}

TEST_F(PlanetaryLinesTest, Captions) {
  MakeTable(2);
  const std::string moon = Cp1251(u8"Луна"), sun = Cp1251(u8"Солнце");
  // Captions are single-byte Windows-1251 text in which the degree sign is the byte B0, so the
  // expected strings are built from bytes and converted names, not from UTF-8.
  const std::string scale = "1\xB0 / 1 $";
  // Equal objects in one chart are named once; a pair is written B first, then A, each with its
  // chart tag. Divide mode writes 1:n before the H, multiply mode just n. The density text for
  // harmonic 4 shows the step 360 / 4 = 90 and is left out for harmonics 0 and 1. Scale indices -1
  // and 9 lie outside the scale table and add no text.
  struct Case {
    const char* name;
    TPlanetsLineSettings s;
    std::string expected;
  } cases[] = {
      {"one body, multiply", SingleBody(1), "GEO  " + moon + " TRS   1H  " + scale},
      {"one body, divide",
       [] {
         auto s = SingleBody(1);
         s.HarmonicMode = 0;
         return s;
       }(),
       "GEO  " + moon + " TRS   1:1H  " + scale},
      {"a mirrored pair names B first",
       [] {
         auto s = SingleBody(0);
         s.ChartA = kChartNatal;
         s.ObjectB = 1;
         s.Sign = -1;
         s.Coordinate = kCoordinateDeclination;
         s.Quantity = kQuantityVelocity;
         s.ScaleIndex = 8;
         return s;
       }(),
       "DECL.  " + moon + " TRS -" + sun + " NAT  -1H VELOCITY 1 \xB0/ 10000 $"},
      {"density text for harmonic 4",
       [] {
         auto s = SingleBody(1);
         s.DensityMode = 1;
         s.Harmonic = 4;
         s.ScaleIndex = -1;
         return s;
       }(),
       "GEO  " + moon + " TRS   4H    (DENSITY " + AngleToStr(1, 90) + ")"},
      {"no density text for harmonic 1",
       [] {
         auto s = SingleBody(1);
         s.DensityMode = 1;
         return s;
       }(),
       "GEO  " + moon + " TRS   1H  " + scale},
      {"no density text for harmonic 0",
       [] {
         auto s = SingleBody(1);
         s.DensityMode = 1;
         s.Harmonic = 0;
         s.ScaleIndex = 9;
         return s;
       }(),
       "GEO  " + moon + " TRS   0H  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Line(c.s, 0, 1000)->GetCaption(), c.expected);
  }
  // Divide and multiply by 1 draw the same line.
  auto divide = SingleBody(1);
  // The two captions differ, 1:1H against 1H, but x / 1 and x * 1 are the same values.
  divide.HarmonicMode = 0;
  SetLongitudes(1, {100, 110});
  EXPECT_EQ(ValuesOf(*Line(divide, 0, 1000)), ValuesOf(*Line(SingleBody(1), 0, 1000)));
}

TEST_F(PlanetaryLinesTest, TextFormRoundTrip) {
  MakeTable(10);
  SetLongitudes(0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  SetLongitudes(1, {5, 25, 45, 65, 85, 105, 125, 145, 165, 185});
  TPlanetsLineSettings s = SingleBody(0);
  s.ChartA = kChartNatal;
  s.ObjectB = 1;
  s.Harmonic = 3;
  s.HarmonicMode = 0;
  s.Multiplier = 0.01;
  s.DensityMode = 2;
  s.Sign = -1;
  s.ScaleIndex = 2;
  ProgramCharts()[0].GeoLongitude[0] = 33;
  // Bar 1, a middle bar and bar N: the moments at both ends of the table
  // read back as their bars.
  for (std::int32_t bar : {-1, 1, 4, 10}) {
    SCOPED_TRACE(bar);
    std::optional<TStartPoint> start;
    // Bar -1 stands for a line without a start point, which must also survive the round trip.
    if (bar != -1) start = TStartPoint{bar, 123.25};
    const auto line = Line(s, 0, 3, start);
    // The top bit is set, so a colour read back through a signed 32-bit number would not survive.
    line->Color = 0x8000000F;
    // The points are set after Line() has computed, since computing clears them, and they use bars
    // 1 and 10 to test both ends of the table.
    line->Points = {{-2, 1, -1}, {0, 10, 1}, {5, 4, 0}};
    const std::string text = line->ToText();

    TPlanetsLine back(table_.get());
    // Visible starts as false to prove that FromText turns it on.
    back.Visible = false;
    // The text does not carry the price range, so the caller hands it over again. FromText also
    // recomputes the series, which is why the values can be compared below.
    back.FromText(text, 0, 3);
    EXPECT_TRUE(back.Visible);
    EXPECT_EQ(back.ChartA, kChartNatal);
    EXPECT_EQ(back.ObjectB, 1);
    EXPECT_EQ(back.Harmonic, 3);
    EXPECT_EQ(back.HarmonicMode, 0);
    EXPECT_EQ(back.Multiplier, 0.01);
    EXPECT_EQ(back.DensityMode, 2);
    EXPECT_EQ(back.Sign, -1);
    EXPECT_EQ(back.ScaleIndex, 2);
    EXPECT_EQ(back.Color, 0x8000000Fu);
    EXPECT_EQ(back.StartPoint, start.value_or(TStartPoint{}));
    EXPECT_EQ(back.Points, line->Points);
    EXPECT_EQ(ValuesOf(back), ValuesOf(*line));
    // Writing the restored line again must give the identical text, which also catches a field
    // that is written but not compared above.
    EXPECT_EQ(back.ToText(), text);
  }
}

TEST_F(PlanetaryLinesTest, TextFormDefaultsAndSkippedRecords) {
  MakeTable(10);
  ProgramCharts()[0].GeoLongitude[0] = 10;
  // One byte 01 ends each record. The records are the settings, the start point, the number of
  // points and then one record for each point.
  const std::string end(1, '\x01');
  const double inside = table_->TimeOfBar(5);
  // to_string keeps six decimals, and a millionth of a century is about 53 minutes. The written
  // moment can thus be off by up to some 26 minutes and must still be found as bar 5.
  const std::string moment = std::to_string(inside);
  // The settings record holds, in order, chart and object of A, chart and object of B, coordinate,
  // quantity, harmonic, harmonic mode, multiplier, density, sign, scale and colour. A field that
  // cannot be read falls back to its default, and the harmonic mode 7 also ends as the default 1.
  // A default-constructed settings object therefore describes the expected result wherever a case
  // changes nothing.
  struct Case {
    const char* name;
    std::string text;
    TPlanetsLineSettings expected;
    std::int32_t start_bar;
    std::vector<TIntersect> points;
  } cases[] = {
      {"empty text", "", {}, -1, {}},
      {"unreadable fields",
       "x,y,1,2,3,1,q,7,z,,," + end,
       [] {
         TPlanetsLineSettings s;
         s.ChartB = 1;
         s.ObjectB = 2;
         s.Coordinate = 3;
         s.Quantity = 1;
         return s;
       }(),
       -1,
       {}},
      {"a blank start record",
       "0,0,0,0,0,0,1,1,1.0,1,1,1,0," + end + " " + end + "1" + end + "3," + moment + ",-1" + end,
       {},
       -1,
       {{3, 5, -1}}},
      {"a start point inside the table",
       "0,0,0,0,0,0,2,0,0.5,0,1,4,255," + end + moment + ",12.5" + end + "0" + end,
       [] {
         TPlanetsLineSettings s;
         s.Harmonic = 2;
         s.HarmonicMode = 0;
         s.Multiplier = 0.5;
         s.DensityMode = 0;
         s.ScaleIndex = 4;
         return s;
       }(),
       5,
       {}},
      {"points outside the table or without a moment are skipped",
       "0,0,0,0,0,0,1,1,1,1,1,1,0," + end + "-5,0" + end + "4" + end + "1,0.5,1" + end + "2,," +
           end + "q," + moment + ",q" + end + "2," + moment + ",7" + end,
       {},
       -1,
       {{1, 5, 1}, {2, 5, 1}}},
      {"the count says how many points",
       "0,0,0,0,0,0,1,1,1,1,1,1,0," + end + "-5,0" + end + "1" + end + "1," + moment + ",0" + end +
           "2," + moment + ",0" + end,
       {},
       -1,
       {{1, 5, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPlanetsLine line(table_.get());
    line.FromText(c.text, 0, 1000);
    const TPlanetsLineSettings got = line.Settings();
    EXPECT_EQ(got.ChartA, c.expected.ChartA);
    EXPECT_EQ(got.ObjectA, c.expected.ObjectA);
    EXPECT_EQ(got.ChartB, c.expected.ChartB);
    EXPECT_EQ(got.ObjectB, c.expected.ObjectB);
    EXPECT_EQ(got.Coordinate, c.expected.Coordinate);
    EXPECT_EQ(got.Quantity, c.expected.Quantity);
    EXPECT_EQ(got.Harmonic, c.expected.Harmonic);
    EXPECT_EQ(got.HarmonicMode, c.expected.HarmonicMode);
    EXPECT_EQ(got.Multiplier, c.expected.Multiplier);
    EXPECT_EQ(got.DensityMode, c.expected.DensityMode);
    EXPECT_EQ(got.Sign, c.expected.Sign);
    EXPECT_EQ(got.ScaleIndex, c.expected.ScaleIndex);
    EXPECT_EQ(line.StartPoint.Bar, c.start_bar);
    // A point record is a number, a moment and a direction. The moment 0.5 is outside the table
    // and an empty one names no bar, so both records are dropped, though they still use up the
    // count of 4. An unreadable number becomes 1, and so does a direction that is unreadable or 7.
    EXPECT_EQ(line.Points, c.points);
  }
}

TEST_F(PlanetaryLinesTest, ClonesAndEquality) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  TPlanetsLineSettings s = SingleBody(0);
  const auto source = Line(s, 0, 2000, TStartPoint{2, 500});
  // Colour, visibility, a switched-off copy, a point and a hit kind are all moved off their
  // initial state, so that the check can tell what a clone carries over from what it starts
  // afresh.
  source->Color = platform::clAqua;
  source->Visible = false;
  source->EnabledCopies.Exclude(1);
  source->Points.push_back({1, 2, 1});
  source->HitKinds.Add(kHitTops);

  const auto check = [&](const TPlanetsLine& clone) {
    // A clone takes the series, colour, visibility, start point and copy flags but loses its scale
    // index. Its caption is therefore the source's without the scale text at the end. Points and
    // hit kinds start empty.
    EXPECT_EQ(clone.ScaleIndex, -1);
    EXPECT_EQ(clone.GetCaption(),
              source->GetCaption().substr(0, source->GetCaption().size() - ScaleText(4).size()));
    EXPECT_EQ(clone.Color, platform::clAqua);
    EXPECT_FALSE(clone.Visible);
    EXPECT_EQ(clone.StartPoint, source->StartPoint);
    EXPECT_EQ(ValuesOf(clone), ValuesOf(*source));
    EXPECT_EQ(clone.FirstCopy, source->FirstCopy);
    EXPECT_EQ(clone.LastCopy, source->LastCopy);
    for (int j = 0; j <= 10; ++j)
      EXPECT_EQ(clone.EnabledCopies.Contains(j), source->EnabledCopies.Contains(j)) << j;
    EXPECT_TRUE(clone.Points.empty());
    EXPECT_TRUE(clone.HitKinds.Empty());
    EXPECT_TRUE(clone.SameAs(*source));
  };
  const auto clone = source->Clone();
  // The cast to a reference throws if Clone returned another line class, so a wrong type fails the
  // test here.
  check(dynamic_cast<const TPlanetsLine&>(*clone));
  std::unique_ptr<TPlanetsLine> copied;
  source->CopyTo(copied);
  ASSERT_TRUE(copied);
  check(*copied);
  const auto strategy_copy = source->CopyLine();
  EXPECT_NE(dynamic_cast<TPlanetsLine*>(strategy_copy.get()), nullptr);

  // Equality: chart codes, scale, start point, colour and range do not
  // count; every other setting does.
  TPlanetsLineSettings natal = s;
  // Changed together, so that the pair still reads as a single body and only the chart codes
  // differ.
  natal.ChartA = natal.ChartB = kChartNatal;
  natal.ScaleIndex = 7;
  EXPECT_TRUE(source->SameAs(*Line(natal, -5, 5)));
  struct Case {
    const char* name;
    void (*change)(TPlanetsLineSettings&);
  } differ[] = {
      {"object A", [](TPlanetsLineSettings& x) { x.ObjectA = 3; }},
      {"object B", [](TPlanetsLineSettings& x) { x.ObjectB = 3; }},
      {"coordinate", [](TPlanetsLineSettings& x) { x.Coordinate = 1; }},
      {"quantity", [](TPlanetsLineSettings& x) { x.Quantity = 1; }},
      {"harmonic", [](TPlanetsLineSettings& x) { x.Harmonic = 2; }},
      {"harmonic mode", [](TPlanetsLineSettings& x) { x.HarmonicMode = 0; }},
      {"multiplier", [](TPlanetsLineSettings& x) { x.Multiplier = 1.0000001; }},
      {"density", [](TPlanetsLineSettings& x) { x.DensityMode = 1; }},
      {"sign", [](TPlanetsLineSettings& x) { x.Sign = -1; }},
  };
  // Each case changes one setting of an otherwise equal line. The multiplier 1.0000001 shows that
  // numbers are compared without a tolerance.
  for (const Case& c : differ) {
    SCOPED_TRACE(c.name);
    TPlanetsLineSettings other = s;
    c.change(other);
    EXPECT_FALSE(source->SameAs(*Line(other, 0, 2000)));
  }
  // The hand line has the same object on both sides, as the source does, so it is the class that
  // must tell them apart, whichever line asks.
  TPlanetsLineHand hand(table_.get(), 0, 2000, 0, 0, 0, 0);
  EXPECT_FALSE(source->SameAs(hand));
  EXPECT_FALSE(hand.SameAs(*source));
}

TEST_F(PlanetaryLinesTest, HandLines) {
  MakeTable(3);
  TPlanetsLineHand hand(table_.get(), 10, 20, 0, 1, kCoordinateHelio, 0);
  // A hand line's values are written straight into its series; no Compute is called on it.
  hand.Values.SetValue(2, 15);
  hand.Color = platform::clGreen;
  EXPECT_EQ(hand.GetCaption(), "HELIO  " + Cp1251(u8"Солнце") + "-" + Cp1251(u8"Луна") + " USER");
  const auto clone = hand.Clone();
  const auto& copy = dynamic_cast<const TPlanetsLineHand&>(*clone);
  EXPECT_EQ(copy.Values.GetValue(2), 15);
  EXPECT_EQ(copy.Color, platform::clGreen);
  EXPECT_TRUE(copy.SameAs(hand));
  // Unlike computed lines, hand lines differ when only their range differs, here 21 against 20.
  TPlanetsLineHand wider(table_.get(), 10, 21, 0, 1, kCoordinateHelio, 0);
  EXPECT_FALSE(wider.SameAs(hand));
  // Changing the source after cloning shows that the clone holds its own series.
  hand.Values.SetValue(2, 16);
  EXPECT_EQ(copy.Values.GetValue(2), 15);
}

TEST_F(PlanetaryLinesTest, NatalLevels) {
  MakeTable(2);
  ProgramCharts()[0].GeoLongitude[4] = 100;
  ProgramCharts()[0].HelioLongitude[4] = 200;
  struct Case {
    const char* name;
    int coordinate;
    std::optional<double> value;
    std::string caption;
  } cases[] = {
      {"geocentric", kCoordinateGeo, 100 * 10 * 0.5,
       "NATAL  " + Cp1251(u8"Марс") + "1:2H  1 \xB0/ 10 $"},
      {"heliocentric", kCoordinateHelio, 200 * 10 * 0.5,
       "NATAL  " + Cp1251(u8"Марс") + "1:2H  1 \xB0/ 10 $ HELIO"},
      {"declination has no level", kCoordinateDeclination, std::nullopt,
       "NATAL  " + Cp1251(u8"Марс") + "1:2H  1 \xB0/ 10 $"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is the natal longitude times the two numbers after the object: 100 * 10 * 0.5 =
    // 500. The coordinate picks which longitude is read, and a declination yields no value at all.
    TLineNatal natal(table_.get(), 4, 10, 0.5, platform::clRed, c.coordinate);
    natal.ScaleIndex = 5;
    // The harmonic set here appears only in the caption as 1:2H; the halving of the value comes
    // from the 0.5 given to the constructor.
    natal.Harmonic = 2;
    EXPECT_EQ(natal.Value(), c.value);
    EXPECT_EQ(natal.GetCaption(), c.caption);
    // The label is the caption without its first seven characters, the word NATAL and two spaces.
    EXPECT_EQ(natal.LabelText(), c.caption.substr(7));
    // Natal levels cannot be cloned, so code that clones through the base class has to expect
    // null.
    EXPECT_EQ(natal.Clone(), nullptr);
  }
  // A missing longitude must give no level, not a level at 1e10.
  ProgramCharts()[0].GeoLongitude[4] = 1e10;
  EXPECT_EQ(TLineNatal(table_.get(), 4, 1, 1, 0, kCoordinateGeo).Value(), std::nullopt);
}

TEST_F(PlanetaryLinesTest, ListOwnsAndFindsTheSameLine) {
  MakeTable(3);
  SetLongitudes(0, {10, 20, 30});
  TLineList list;
  list.Add(Line(SingleBody(1), 0, 100));
  // A hand line sits between the others so that the search has to pass over a line of another
  // class.
  list.Add(std::make_unique<TPlanetsLineHand>(table_.get(), 0, 1, 0, 0, 0, 0));
  list.Add(Line(SingleBody(0), 0, 100));
  // The range 5 to 6 differs from the stored line's and still matches, since the range is not part
  // of equality for computed lines.
  EXPECT_TRUE(list.ContainsSame(*Line(SingleBody(0), 5, 6)));
  auto other = SingleBody(0);
  other.Sign = -1;
  EXPECT_FALSE(list.ContainsSame(*Line(other, 0, 100)));
  // Positions count from 0, so this removes the third line, the Sun's, and the same search then
  // finds nothing.
  list.Delete(2);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_FALSE(list.ContainsSame(*Line(SingleBody(0), 5, 6)));
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

TEST(PlanetaryLineTables, Texts) {
  EXPECT_EQ(LineCoordinateName(7), "Dec Long");
  EXPECT_EQ(LineCoordinateName(8), "");
  EXPECT_EQ(ChartTag(0), " NAT ");
  EXPECT_EQ(ChartTag(1), " TRS ");
  EXPECT_EQ(SignCharacter(-1), "-");
  EXPECT_EQ(SignCharacter(0), " ");
  EXPECT_EQ(QuantityText(2), "ACCELER.");
  // Indices run from 0 to 8, and the checked multipliers fit 10 to the power index - 4: 0.0001, 1
  // and 10000. Just outside on either side, -1 and 9 return an empty text and 0 instead of reading
  // past the table.
  struct Scale {
    int index;
    const char* text;
    double multiplier;
  } scales[] = {{0, "10000\xB0 / 1 $", 0.0001},
                {4, "1\xB0 / 1 $", 1},
                {8, "1 \xB0/ 10000 $", 10000},
                {-1, "", 0},
                {9, "", 0}};
  for (const Scale& s : scales) {
    SCOPED_TRACE(s.index);
    EXPECT_EQ(ScaleText(s.index), s.text);
    EXPECT_EQ(ScaleMultiplier(s.index), s.multiplier);
  }
}

}  // namespace
}  // namespace pendrel
