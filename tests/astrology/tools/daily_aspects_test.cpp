// The daily aspects list's plain parts: the step counts and moments, the
// interpretation lines and their codes, and the settings file.
#include "astrology/tools/daily_aspects.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "astro_kernel/time/planetary_hours.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Planets alone take 60 steps a day, so 30 days give 1800. The ascendant or a lot raises that to
// 600 a day, as in 4 * 600 = 2400, but the five-day case with the ascendant has only 300 a day,
// 1500 in all.
TEST(DailyAspects, StepCountsFollowTheFastPoints) {
  const ObjectSet planets{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  ObjectSet with_ascendant = planets;
  with_ascendant.Add(18);
  ObjectSet with_lot{0, 35};
  struct Case {
    const char* name;
    int days;
    ObjectSet objects;
    int steps;
  } cases[] = {{"one day, planets", 1, planets, 60},
               {"one day, the ascendant", 1, with_ascendant, 600},
               {"five days, the ascendant", 5, with_ascendant, 1500},
               {"four days, a lot", 4, with_lot, 2400},
               {"thirty days, planets", 30, planets, 1800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DailyStepCount(c.days, c.objects), c.steps);
  }
}

// Moments are in centuries of 36525 days, so one day is 1 / 36525. Steps count from 1 and both
// ends are included: 60 steps make 59 intervals of about 24.4 minutes.
TEST(DailyAspects, StepOneIsMidnightAndTheLastTheMidnightAfter) {
  const double s = DateToCenturies(2024, 4, 8, 0);
  EXPECT_DOUBLE_EQ(DailyStepMoment(1, 60, s, 1), s);
  EXPECT_NEAR(DailyStepMoment(60, 60, s, 1), s + 1 / 36525.0, 1e-15);
  // Steps outside 1 to 60 are not held to the day; they continue the same spacing before and after
  // it.
  EXPECT_LT(DailyStepMoment(0, 60, s, 1), s);
  EXPECT_GT(DailyStepMoment(62, 60, s, 1), s + 1 / 36525.0);
  // A single step has no interval to divide the day by, so whatever the step number, the result is
  // the start.
  EXPECT_DOUBLE_EQ(DailyStepMoment(5, 1, s, 1), s);
}

TEST(DailyAspects, InterpretationCodesOfObjectsAndAspects) {
  EXPECT_EQ(InterpretationObjectCode(0), 1);
  EXPECT_EQ(InterpretationObjectCode(9), 10);
  EXPECT_EQ(InterpretationObjectCode(30), 11);
  EXPECT_EQ(InterpretationObjectCode(18), 12);
  EXPECT_EQ(InterpretationObjectCode(27), 13);
  EXPECT_EQ(InterpretationObjectCode(10), -1);
  // Pairs of aspect and code. From 2 to 5 the codes run backwards, 7 minus the aspect, so aspect 5
  // has code 2; aspect 1 keeps 1, and -1 stands for no code.
  const int aspects[][2] = {{1, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}, {6, -1}, {22, -1}};
  for (const auto& [aspect, code] : aspects) EXPECT_EQ(InterpretationAspectCode(aspect), code);
}

class DailyAspectFiles : public test::ProgramStateTest {};

TEST_F(DailyAspectFiles, InterpretationLinesAreFoundByTheirCodes) {
  const std::string file = ProgramFilePath("") + kInterpretationFileName;
  {
    // Binary mode keeps the line ends as given: two lines end in CR LF and the last in LF alone,
    // and the reader must cope with both.
    std::ofstream out(file, std::ios::binary);
    out << "1 1 1 'Sun on the Sun'\r\n"
        << "5 1 3 'Mars trine the Sun\r\n"
        << "11 11 1 no quote here\n";
  }
  const TMemoInfo memo(file);
  // The arguments are two objects and an aspect, turned into codes before the search. For the next
  // lookup, object 4 becomes 5, object 0 becomes 1 and aspect 4 becomes 3, which matches the line
  // "5 1 3".
  EXPECT_EQ(memo.FindText(0, 0, 1), "Sun on the Sun");
  EXPECT_EQ(memo.FindText(4, 0, 4), "Mars trine the Sun");  // no closing quote
  // The line exists but has no quoted text, so the answer is an empty text. That differs from the
  // lookups below, which find nothing and test as false.
  EXPECT_EQ(memo.FindText(30, 30, 1), "");
  EXPECT_FALSE(memo.FindText(1, 0, 1));   // no such line
  EXPECT_FALSE(memo.FindText(10, 0, 1));  // Chiron has no code
  EXPECT_FALSE(memo.FindText(0, 0, 6));
  const TMemoInfo missing(ProgramFilePath("") + "nothing.lst");
  EXPECT_TRUE(missing.Lines.empty());
  EXPECT_FALSE(missing.FindText(0, 0, 1));
}

TEST_F(DailyAspectFiles, SettingsRoundTripAndAMissingFileKeepsTheStartValues) {
  const std::string file = ProgramFilePath("") + kDailyAspectsFileName;
  TDailyAspectSettings start;
  // The file does not exist yet, so the values checked next are the ones the structure starts
  // with.
  ReadDailyAspectSettings(file, start);
  EXPECT_EQ(start.UseTrans, (ObjectSet{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(start.UseAspects, (ObjectSet{1, 2, 3, 4, 5}));
  EXPECT_TRUE(start.CheckBox5);
  EXPECT_EQ(start.SpinEdit2, 1);
  TDailyAspectSettings s;
  s.RadixSet = ObjectSet{0, 18};
  s.UseTrans = ObjectSet{4};
  s.UseAspects = ObjectSet{};
  s.CheckBox3 = false;
  s.SpinEdit2 = 7;
  ASSERT_TRUE(WriteDailyAspectSettings(file, s));
  TDailyAspectSettings back;
  ReadDailyAspectSettings(file, back);
  EXPECT_EQ(back.RadixSet, s.RadixSet);
  EXPECT_EQ(back.UseTrans, s.UseTrans);
  // An empty set has to come back empty and not as the starting set of aspects 1 to 5. The file
  // marks it with "*", as checked at the end.
  EXPECT_EQ(back.UseAspects, ObjectSet{});
  EXPECT_FALSE(back.CheckBox3);
  // Never changed above, so it shows that switching off one check box does not spill over to
  // another.
  EXPECT_TRUE(back.CheckBox1);
  EXPECT_EQ(back.SpinEdit2, 7);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_LT(text.find("RadixSet"), text.find("UseTrans"));
  EXPECT_LT(text.find("CheckBox5"), text.find("SpinEdit2"));
  EXPECT_NE(text.find("UseAspects=*"), std::string::npos);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// Julian day of moment 0. Adding one century of 36525 days gives 2451545.0, the epoch J2000.
constexpr double kJulianDayOfZero = 2415020.0;
// One minute expressed in centuries, about 1.9e-8; the tolerances below are multiples of it.
constexpr double kMinute = 1.0 / 36525 / 1440;

// Reference longitude in degrees, taken straight from the Swiss Ephemeris and not through the
// program's own position code. SEFLG_MOSEPH selects the built-in Moshier model, which needs no
// data files. Errors come back as a negative result, hence the check for 0 or more.
double SwissLongitude(int body, double moment) {
  double xx[6];
  char error[256];
  EXPECT_GE(swe_calc_ut(kJulianDayOfZero + moment * 36525, body, SEFLG_MOSEPH, xx, error), 0);
  return xx[0];
}

// Finds the zero of f between a and b by halving the interval 60 times. It needs exactly one
// change of sign in between, and no jump of the angle from +180 to -180.
template <class F>
double Bisect(F f, double a, double b) {
  // Noting the direction first lets the same loop serve rising and falling functions: the midpoint
  // replaces a while it is still on a's side of zero, otherwise b.
  const bool rising = f(a) < 0;
  for (int i = 0; i < 60; ++i) {
    const double m = (a + b) / 2;
    ((f(m) < 0) == rising ? a : b) = m;
  }
  return (a + b) / 2;
}

class DailyAspectSky : public test::ProgramStateTest {
 protected:
  // Zone 0 at 40.7 N, 74 W.
  static TBirthData Place(int month, int day) {
    TBirthData b;
    b.Year = 2024;
    b.Month = month;
    b.Day = day;
    // Zone 0 makes the local day begin at the same moment as DateToCenturies with hour 0, which
    // the tests use as the start of their search.
    b.TimeZone = 0;
    // Degrees and minutes packed into one number: 40.42 is 40 deg 42', or 40.7 in decimal degrees.
    // West longitude is negative.
    b.Latitude = 40.42;
    b.Longitude = -74.0;
    return b;
  }
  // Picks the hits of one kind and keeps their order in the list. The tests ask for 2 (aspects), 0
  // (sign entries) and 32 (planetary hours).
  static std::vector<TEventHit> Hits(const TSingleEventsList& list, int kind) {
    std::vector<TEventHit> out;
    for (int i = 0; i < list.Count(); ++i) {
      TEventHit hit;
      list.GetHit(i, hit);
      if (hit.T == kind) out.push_back(hit);
    }
    return out;
  }
};

TEST_F(DailyAspectSky, TheNewMoonAndTheAriesEntryOfSpring2024) {
  TDailyAspectSettings s;
  // With only objects 0 and 1, the Sun and the Moon, and only aspect 1, the conjunction, the one
  // aspect of the day is the new moon.
  s.UseTrans = ObjectSet{0, 1};
  s.UseAspects = ObjectSet{1};
  s.CheckBox1 = s.CheckBox4 = s.CheckBox5 = false;
  TSingleEventsList hits;
  ASSERT_TRUE(ComputeDailyEvents(s, Place(4, 8), ProgramCharts()[0], hits, {}));
  const std::vector<TEventHit> aspects = Hits(hits, 2);
  ASSERT_EQ(aspects.size(), 1u);
  const double start = DateToCenturies(2024, 4, 8, 0);
  // The difference between Sun and Moon passes through zero at the conjunction. Within one day the
  // Moon gains only some 12 degrees, so the search meets a single change of sign.
  const double swiss = Bisect(
      [](double t) { return ArcDifference(SwissLongitude(SE_SUN, t), SwissLongitude(SE_MOON, t)); },
      start, start + 1 / 36525.0);
  EXPECT_LT(std::fabs(aspects[0].Moment - swiss), 2 * kMinute);

  s.UseTrans = ObjectSet{0};
  ASSERT_TRUE(ComputeDailyEvents(s, Place(3, 20), ProgramCharts()[0], hits, {}));
  const std::vector<TEventHit> entries = Hits(hits, 0);
  ASSERT_EQ(entries.size(), 1u);
  const double march = DateToCenturies(2024, 3, 20, 0);
  // Measuring the signed arc from 0 deg keeps the function continuous where the longitude itself
  // falls from 360 to 0, so the bisection can cross the Aries point.
  const double ingress =
      Bisect([](double t) { return ArcDifference(0, SwissLongitude(SE_SUN, t)); }, march,
             march + 1 / 36525.0);
  EXPECT_LT(std::fabs(entries[0].Moment - ingress), 2 * kMinute);
  // Sorted by moment.
  for (int i = 1; i < hits.Count(); ++i) {
    TEventHit a, b;
    hits.GetHit(i - 1, a);
    hits.GetHit(i, b);
    EXPECT_LE(a.Moment, b.Moment);
  }
  // A stop leaves nothing.
  EXPECT_FALSE(ComputeDailyEvents(s, Place(3, 20), ProgramCharts()[0], hits,
                                  [](int percent) { return percent < 60; }));
  // The list still held the March hits when this run began, so a count of 0 shows that a stopped
  // run clears earlier results as well as its own.
  EXPECT_EQ(hits.Count(), 0);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// Aspects 22 and 23 are taken out of the plain set and turn on the parallel definitions, whose own
// set is {1, 20} whichever of the two was chosen.
TEST(DailyAspectDefinitions, TheParallelsAreAskedForOnlyWithAspects22Or23) {
  struct Case {
    const char* name;
    ObjectSet aspects;
    ObjectSet plain;      // "A2" of A and B
    ObjectSet parallels;  // "A2" of C and D
  } cases[] = {{"a square and the parallel", {3, 22}, {3}, {1, 20}},
               {"the parallel alone", {22}, {}, {1, 20}},
               {"the contraparallel and the trine", {4, 23}, {4}, {1, 20}},
               {"a square alone", {3}, {3}, {}}};
  TDailyAspectSettings s;
  s.RadixSet = ObjectSet{0, 18};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.UseAspects = c.aspects;
    const std::vector<TEventDef> defs = DailyEventDefinitions(s);
    // The number of definitions does not depend on the aspects: one whose aspect set is empty
    // still keeps its place, so the positions used below hold in every case.
    ASSERT_EQ(defs.size(), 7u);  // A, C, B, D, signs, houses, directions
    for (int k = 0; k < 4; ++k) {
      // Fields gives null when the definition is of another kind, so the pointer is checked before
      // it is read.
      const auto* f = defs[static_cast<std::size_t>(k)].Fields<2>();
      ASSERT_NE(f, nullptr);
      // Odd positions are the parallels, and positions 2 and 3 are the pair that takes the natal
      // objects from RadixSet in place of the moving ones.
      const bool parallel = k % 2 == 1;
      const bool natal = k >= 2;
      EXPECT_EQ(f->A2, parallel ? c.parallels : c.plain);
      EXPECT_EQ(f->V7, parallel ? 5 : 0);
      EXPECT_EQ(f->A3, natal ? 0 : 1);
      EXPECT_EQ(f->A4, natal ? s.RadixSet : s.UseTrans);
      EXPECT_EQ(f->A6, 6.0);
      EXPECT_EQ(defs[static_cast<std::size_t>(k)].CM, 1);
    }
  }
}

TEST(DailyAspectDefinitions, GroupsSwitchedOffAreLeftOutAndTheHoursHaveOneRulerEach) {
  TDailyAspectSettings s;
  s.CheckBox1 = s.CheckBox2 = s.CheckBox4 = false;
  s.UseTrans = ObjectSet{0, 4, 18, 30};
  s.PlanetaryHours = true;
  const std::vector<TEventDef> defs = DailyEventDefinitions(s);
  // Signs, directions and seven planetary-hour definitions, one for each ruler from 0 to 6; the
  // aspects and the houses are gone.
  ASSERT_EQ(defs.size(), 9u);
  ASSERT_NE(defs[0].Fields<0>(), nullptr);
  EXPECT_EQ(defs[0].Fields<0>()->P3.Count(), 12);  // signs, not houses
  EXPECT_EQ(defs[0].Fields<0>()->P2, ObjectSet{});
  ASSERT_NE(defs[1].Fields<1>(), nullptr);
  EXPECT_EQ(defs[1].Fields<1>()->V1, (ObjectSet{0, 4, 30}));  // the ascendant has no direction
  for (int ruler = 0; ruler <= 6; ++ruler) {
    const TEventDef& hour = defs[static_cast<std::size_t>(2 + ruler)];
    ASSERT_NE(hour.Fields<32>(), nullptr);
    EXPECT_EQ(hour.Fields<32>()->PL_HOURS1, ObjectSet{ruler});
    EXPECT_EQ(hour.CM, 1);
  }
}

// The changes of the planetary hour of Monday 2024-04-08 at 40.7 N, 74 W:
// the first hour of the day begins at sunrise (the Sun's centre, no
// refraction, by swe_rise_trans) and is the Moon's; the rulers follow one
// another in the Chaldean order.
TEST_F(DailyAspectSky, ThePlanetaryHoursChangeAtSunriseInTheChaldeanOrder) {
  TDailyAspectSettings s;
  s.CheckBox1 = s.CheckBox2 = s.CheckBox3 = s.CheckBox4 = s.CheckBox5 = false;
  s.PlanetaryHours = true;
  TSingleEventsList hits;
  ASSERT_TRUE(ComputeDailyEvents(s, Place(4, 8), ProgramCharts()[0], hits, {}));
  const std::vector<TEventHit> hours = Hits(hits, 32);
  // Day and night are each divided into twelve, so the hours differ in length with the season and
  // a calendar day does not hold exactly 24 changes. The lower limit also guarantees that the
  // nearest-hit search below has something to find.
  ASSERT_GE(hours.size(), 22u);
  ASSERT_LE(hours.size(), 26u);
  // Swiss Ephemeris order: longitude, latitude, height. These are decimal degrees, so 40.7 here is
  // the same latitude as the packed 40.42 in Place.
  double geopos[3] = {-74.0, 40.7, 0};
  double rise = 0;
  char error[AS_MAXCH];
  const double start = DateToCenturies(2024, 4, 8, 0);
  // Gives the first sunrise after the start of the day as a Julian day, which is converted to the
  // program's centuries below.
  ASSERT_EQ(swe_rise_trans(kJulianDayOfZero + start * 36525, SE_SUN, nullptr, SEFLG_MOSEPH,
                           SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0,
                           &rise, error),
            0)
      << error;
  const double sunrise = (rise - kJulianDayOfZero) / 36525;
  // Takes the change nearest to sunrise, whatever its place in the list; the next check then
  // limits how far away it may be.
  const auto at_sunrise =
      std::min_element(hours.begin(), hours.end(), [&](const TEventHit& a, const TEventHit& b) {
        return std::fabs(a.Moment - sunrise) < std::fabs(b.Moment - sunrise);
      });
  EXPECT_LT(std::fabs(at_sunrise->Moment - sunrise), 2 * kMinute);
  EXPECT_EQ(at_sunrise->Fields<32>()->PL_HOURS1, 1);  // the Moon
  const auto& order = ChaldeanOrder();
  for (std::size_t i = 1; i < hours.size(); ++i) {
    SCOPED_TRACE(i);
    const auto place = [&](const TEventHit& h) {
      return std::find(order.begin(), order.end(), h.Fields<32>()->PL_HOURS1) - order.begin();
    };
    // The order is a ring of seven, so the remainder takes the last ruler back to the first: after
    // the Moon comes Saturn.
    EXPECT_EQ(place(hours[i]), (place(hours[i - 1]) + 1) % 7);
    EXPECT_LT(hours[i - 1].Moment, hours[i].Moment);
  }
}

}  // namespace
}  // namespace pendrel
