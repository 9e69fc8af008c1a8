// Aspects of a body to a planetary picture and to an asteroid. The asteroid
// is computed by libswe (Debian libswe, data from swe-standard-data) through
// the program's binding and checked against libswe called directly.
#include "astro_events/kinds/aspect_point_events.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

using test::SkySteps;

// Checks events of kind 16, where Mars aspects a picture built on the Sun, and of kind 26, where a
// body aspects an asteroid. Each test builds an event with Picture or Asteroid, fills the
// positions of successive steps, evaluates, and reads the value, deviation or moment from the
// result. Form 0 grades the aspect by its distance from exactness, and form 1 looks for the exact
// crossing between the current step and the next. The picture tests use hand-placed positions; the
// asteroid tests take Ceres from libswe, so they need the library loaded and its ephemeris path
// set first.
constexpr int kSun = 0, kMoon = 1, kMars = 4;
constexpr int kConjunction = 1, kSquare = 3, kTrine = 4;
constexpr int kWeightOne = 0, kWeightOff = 2;

// A picture of the Sun alone plus an offset, aspected by Mars, both from the
// blocks.
TEventHit Picture(int form, int aspect, double orb, int harmonic = 1) {
  TEventHit hit;
  // The kind is set before Fields<16>() is called, because the returned pointer is dereferenced at
  // once.
  hit.SetKind(16);
  hit.CM = static_cast<std::uint8_t>(form);
  auto& f = *hit.Fields<16>();
  f.PT1 = kSun;
  f.PT4 = kWeightOne;
  // With the other weights off, the picture is simply the Sun's own position, so the expected
  // deviations can be worked out by hand.
  f.PT5 = f.PT6 = f.PT65 = kWeightOff;
  f.PT7 = static_cast<std::uint8_t>(aspect);
  f.PT8 = kMars;
  f.PT9 = 2;
  f.PT10 = orb;
  f.PT11 = static_cast<std::uint8_t>(harmonic);
  return hit;
}

// With the Sun at 100, Mars at 97 and then 104 gives deviations of 3 before and 4 after the point.
// Under an orb of 2 the crossing scores a full 1, although 4 lies outside the orb. Under an orb of
// 6 the current 4 degrees lies inside it, so the ordinary weight applies. Mars at 94 starts 6
// degrees away, beyond the search, so even 1 degree off at the current step does not hold.
TEST(PictureAspect, GradedFormWithTheFiveDegreeSearch) {
  struct Case {
    const char* name;
    double orb;
    double mars_prev, mars_cur;
    bool holds;
    double value, value2;
  } cases[] = {
      {"orb 2, 3 degrees off at both steps", 2, 103, 103, false, 0, 0},
      {"orb 2, crossed from -3 to +4 within the step", 2, 97, 104, true, 1, 0},
      // The deviation is negative past the point, as ArcValueByKind counts it.
      {"orb 2, 1 degree off", 2, 101, 101, true, OrbEventWeight(1, 2), -1},
      {"orb 2, out of the 5 degree search at the previous step", 2, 94, 101, false, 0, 0},
      {"orb 6, a crossing is weighed as usual", 6, 97, 104, true, OrbEventWeight(4, 6), -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.PlaceAll(kSun, 100);
    sky.Place(kMars, 0, c.mars_prev);
    sky.Place(kMars, 1, c.mars_cur);
    // The next step repeats the current one, so only the movement from step 0 to step 1 can count
    // as a crossing.
    sky.Place(kMars, 2, c.mars_cur);
    const TEventHit hit = Picture(0, kConjunction, c.orb);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-12);
    EXPECT_NEAR(static_cast<double>(sky.result.Value2), c.value2, 1e-9);
    if (c.holds) {
      EXPECT_EQ(sky.result.OutHit.Fields<16>()->PT7, kConjunction);
    }
  }
}

// The square to the Sun at 100 falls at 190, so Mars going from 188 to 191 crosses it, while 191
// to 193 starts past it. In the harmonic 2 case Mars at 80 is 20 short of the Sun, or 40 once
// doubled; both exceed 17, so the case holds only through the wider search.
TEST(PictureAspect, ExactFormAndItsMoment) {
  struct Case {
    const char* name;
    int harmonic;
    double mars_cur, mars_next;
    bool holds;
  } cases[] = {
      {"square crossed from -2 to +1", 1, 188, 191, true},
      {"40 degrees from the square at both steps", 1, 230, 230, false},
      {"no crossing", 1, 191, 193, false},
      {"harmonic 1: -20 lies outside the search of 17", 1, 170, 196, false},
      {"harmonic 2 searches within 120", 2, 80, 106, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.call.RefineMoment = true;
    sky.PlaceAll(kSun, 100);
    sky.Place(kMars, 1, c.mars_cur);
    sky.Place(kMars, 2, c.mars_next);
    const int aspect = c.harmonic == 1 ? kSquare : kConjunction;
    const TEventHit hit = Picture(1, aspect, 1, c.harmonic);
    ASSERT_EQ(sky.Evaluate(hit), c.holds);
    if (!c.holds) continue;
    EXPECT_EQ(sky.result.Value, 1);
    EXPECT_EQ(sky.result.OutHit.Fields<16>()->PT7, aspect);
    // Mars meets the point two thirds of the way in the first case.
    if (c.harmonic == 1) {
      // From 188 to 191 Mars reaches 190 after 2 of its 3 degrees, hence two thirds of a one-day
      // step. The tolerance of 1e-12 centuries is about 3 milliseconds.
      EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 2.0 / 3 * DayInCenturies,
                  1e-12);
    }
  }
  // Without RefineMoment no moment is written.
  SkySteps sky;
  sky.PlaceAll(kSun, 100);
  sky.Place(kMars, 1, 188);
  sky.Place(kMars, 2, 191);
  ASSERT_TRUE(sky.Evaluate(Picture(1, kSquare, 1)));
  EXPECT_EQ(sky.result.OutHit.Moment, 1e10);
  // No third form.
  EXPECT_FALSE(sky.Evaluate(Picture(2, kSquare, 1)));
}

TEST(PictureAspect, DeclinationsAreReducedLikeLongitudes) {
  SkySteps sky;
  for (auto& chart : sky.charts) {
    chart.Declination[kSun] = -3;
    chart.Declination[kMars] = 355;  // the picture of -5 is taken as 355
  }
  TEventHit hit = Picture(0, kConjunction, 1);
  auto& f = *hit.Fields<16>();
  f.PT9 = 3;
  f.PT12 = 5;
  // The offset is added to the Sun's declination: -3 - 2 = -5, which equals 355 modulo 360 and so
  // matches Mars exactly.
  f.PT100 = -2;
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_NEAR(static_cast<double>(sky.result.Value2), 0, 1e-12);
  // A body or picture without a position: never.
  sky.charts[0].Declination[kMars] = kMissing;
  // One missing step is enough: the other charts still hold Mars at 355, but the graded form also
  // needs the previous position.
  EXPECT_FALSE(sky.Evaluate(hit));
}

TEST(PictureAspect, BadInputNeverHolds) {
  struct Case {
    const char* name;
    int aspect, body, coordinate, weight;
  } cases[] = {
      {"aspect beyond the table", 200, kMars, 0, kWeightOne},
      {"body above 39", kConjunction, 99, 0, kWeightOne},
      {"no such coordinate", kConjunction, kMars, 3, kWeightOne},
      {"no such weight code", kConjunction, kMars, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    // Mars stands on the Sun at every step, so with valid codes the graded conjunction would be
    // exact, and a refusal there comes from the one bad field.
    sky.PlaceAll(kSun, 100);
    sky.PlaceAll(kMars, 100);
    for (int form : {0, 1}) {
      TEventHit hit = Picture(form, c.aspect, 3);
      auto& f = *hit.Fields<16>();
      f.PT8 = static_cast<std::uint8_t>(c.body);
      f.PT12 = static_cast<std::uint8_t>(c.coordinate);
      f.PT4 = static_cast<std::uint8_t>(c.weight);
      EXPECT_FALSE(sky.Evaluate(hit));
    }
  }
}

// Moments count Julian centuries of 36525 days from Julian day 2415020.0; a moment of 1 is
// therefore 2451545.0.
double JdOf(double moment) {
  return moment * 36525.0 + 2415020.0;
}
double MomentOfJd(double jd) {
  return (jd - 2415020.0) / 36525.0;
}

// libswe's apparent geocentric longitude at a moment of universal time,
// computed at its dynamical time as the binding does.
double LibraryLongitude(int body, double jd_ut) {
  double xx[6];
  char error[AS_MAXCH];
  // ASSERT_GE cannot be used in a function that returns a value. A negative return from swe_calc
  // means failure, and the text in error then explains it.
  EXPECT_GE(swe_calc(jd_ut + swe_deltat(jd_ut), body, SEFLG_SWIEPH, xx, error), 0) << error;
  return xx[0];
}

class AsteroidAspect : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    LoadSwissLibrary();
    ASSERT_TRUE(SwissBinding().loaded);
    Calculation().SwessPath.clear();
    Calculation().SwessPathAdd.clear();
    Calculation().UseVLight = 1;  // apparent positions, libswe's default
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
  // Runs even after a failed assertion, so a test that hid the library cannot leave it hidden for
  // the next one.
  void TearDown() override { SetSwissLibraryHiddenForTests(false); }

  // ATA7 keeps its default here; tests that need another coordinate set it, or ATA4, on the
  // returned event.
  static TEventHit Asteroid(int form, int number, int aspect, int body, double orb) {
    TEventHit hit;
    hit.SetKind(26);
    hit.CM = static_cast<std::uint8_t>(form);
    auto& f = *hit.Fields<26>();
    f.ATA1 = 1;
    f.ATA2 = number;
    f.ATA3 = static_cast<std::uint8_t>(aspect);
    f.ATA4 = 0;
    f.ATA5 = static_cast<std::uint8_t>(body);
    f.ATA6 = orb;
    return hit;
  }
};

constexpr int kCeres = 1;  // minor planet 1, library body 10001

TEST_F(AsteroidAspect, GradedFormOneDegreeFromATrine) {
  SkySteps sky;
  const double jd = swe_julday(2025, 2, 1, 0.0, SE_GREG_CAL);
  sky.call.CurBarMoment = MomentOfJd(jd);
  const double ceres = LibraryLongitude(SE_AST_OFFSET + kCeres, jd);
  // A trine is 120 degrees, so 121 leaves a deviation of 1. FloatMod brings the sum back below
  // 360: 300 + 121 would become 61.
  sky.Place(kMars, 1, FloatMod(360, ceres + 121));
  sky.Place(kMars, 2, FloatMod(360, ceres + 121));
  const TEventHit hit = Asteroid(0, kCeres, kTrine, kMars, 2);
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_NEAR(std::fabs(static_cast<double>(sky.result.Value2)), 1, 1e-6);
  EXPECT_NEAR(static_cast<double>(sky.result.Value), OrbEventWeight(1, 2), 1e-6);
  // Out of the orb: nothing.
  EXPECT_FALSE(sky.Evaluate(Asteroid(0, kCeres, kTrine, kMars, 0.5)));
}

TEST_F(AsteroidAspect, NeverWithoutTheLibraryAnAsteroidOrAValue) {
  SkySteps sky;
  const double jd = swe_julday(2025, 2, 1, 0.0, SE_GREG_CAL);
  sky.call.CurBarMoment = MomentOfJd(jd);
  const double ceres = LibraryLongitude(SE_AST_OFFSET + kCeres, jd);
  sky.PlaceAll(kMars, ceres);
  sky.PlaceAll(kMoon, ceres);
  for (auto& bar : sky.bars) bar.Arrays[4][kMoon] = 0;  // heliocentric latitude
  // This valid event must hold first; it shows that each refusal below is due to the input changed
  // there.
  ASSERT_TRUE(sky.Evaluate(Asteroid(0, kCeres, kConjunction, kMars, 3)));

  EXPECT_FALSE(sky.Evaluate(Asteroid(0, 0, kConjunction, kMars, 3)));
  EXPECT_FALSE(sky.Evaluate(Asteroid(0, kCeres, 200, kMars, 3)));
  EXPECT_FALSE(sky.Evaluate(Asteroid(1, kCeres, 200, kMars, 3)));
  EXPECT_FALSE(sky.Evaluate(Asteroid(0, kCeres, kConjunction, 99, 3)));
  TEventHit bad_coordinate = Asteroid(0, kCeres, kConjunction, kMars, 3);
  bad_coordinate.Fields<26>()->ATA7 = 5;
  EXPECT_FALSE(sky.Evaluate(bad_coordinate));
  // An orb of 360 rules out distance as the reason for refusal, leaving the Moon's value of 0,
  // which counts as no position.
  TEventHit moon_helio = Asteroid(0, kCeres, kConjunction, kMoon, 360);
  moon_helio.Fields<26>()->ATA4 = 1;
  moon_helio.Fields<26>()->ATA7 = 4;
  EXPECT_FALSE(sky.Evaluate(moon_helio));

  // Hidden last, since the checks above are meant to fail for their own reasons with the library
  // available.
  SetSwissLibraryHiddenForTests(true);
  EXPECT_FALSE(sky.Evaluate(Asteroid(0, kCeres, kConjunction, kMars, 3)));
}

// Daily blocks with libswe's Sun from 2024 to March 2025: the only Sun-Ceres
// conjunction among them is that of 2025 February 14, found within an hour
// of the moment libswe's own positions give.
TEST_F(AsteroidAspect, SunCeresConjunctionMatchesTheLibrary) {
  const double first = swe_julday(2024, 1, 1, 0.0, SE_GREG_CAL);
  const double last = swe_julday(2025, 3, 31, 0.0, SE_GREG_CAL);
  std::vector<TElementRecord> bars;
  // One extra day before and two after give each day from first to last a full window of four
  // bars.
  for (double jd = first - 1; jd <= last + 2; jd += 1) {
    TElementRecord bar;
    ClearElementRecord(bar);
    SetEpochValues(bar, MomentOfJd(jd));
    bar.Longitudes[kSun] = *DoubleToReal6(LibraryLongitude(SE_SUN, jd));
    bars.push_back(bar);
  }
  TEventHit hit = Asteroid(1, kCeres, kConjunction, kSun, 1);
  hit.Fields<26>()->ATA4 = 1;
  std::vector<double> found;
  for (std::size_t i = 1; i + 2 < bars.size(); ++i) {
    EventCall call;
    call.Hit = &hit;
    // Bars[1] is the evaluated day, between the previous day and the two that follow. The pointers
    // refer into the vector, so it must not grow from here on.
    for (std::size_t k = 0; k < 4; ++k) call.Bars[k] = &bars[i - 1 + k];
    call.BarStepDays = 1;
    call.CurBarMoment = bars[i].Moment;
    EventResult result;
    if (EventValueAt(call, result)) {
      EXPECT_EQ(result.Value, 1);
      found.push_back(result.OutHit.Moment);
    }
  }
  // Fatal on a mismatch, because found[0] is read below.
  ASSERT_EQ(found.size(), 1u);

  // The library's own conjunction by bisection within the found day.
  const auto gap = [](double jd) {
    return ArcDifference(LibraryLongitude(SE_SUN, jd),
                         LibraryLongitude(SE_AST_OFFSET + kCeres, jd));
  };
  double a = swe_julday(2025, 2, 14, 0.0, SE_GREG_CAL) - 1, b = a + 2;
  // Bisection needs the gap to change sign between the two ends, here 0h on 13 and 15 February.
  ASSERT_LT(gap(a) * gap(b), 0);
  for (int k = 0; k < 50; ++k) {
    // The midpoint replaces the end whose sign it shares, so the crossing stays between a and b.
    // Two days shrink to the spacing of doubles at this size after about 32 halvings, so 50 are
    // ample.
    const double m = (a + b) / 2;
    (gap(m) * gap(a) > 0 ? a : b) = m;
  }
  const double library_ut = (a + b) / 2;
  const double ours_ut = JdOf(found[0]);
  // Compared in dynamical time, as both were computed.
  EXPECT_NEAR(ours_ut + swe_deltat(ours_ut), library_ut + swe_deltat(library_ut), 1.0 / 24);
}

}  // namespace
}  // namespace pendrel
