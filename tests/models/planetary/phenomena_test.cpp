// The phenomena bands: the steps, the crossing search of every kind on a
// made-up sky whose angles move linearly (so every crossing has an exact
// moment), the planetary hours, a break, and on the real sky the Moon's
// ingresses and Mercury's stations against the Swiss Ephemeris; then the
// change list and the calendar lines.
#include "models/planetary/phenomena.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/time/planetary_hours.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

constexpr double D = 1.0 / 36525;
constexpr double kJulianDayOfEpoch = 2415020.0;

// Angles by object and coordinate kind as functions of the day (moment /
// D); a pair not given has no value.
class TFakeSky : public TPhenomenaSky {
 public:
  using Angle = std::function<double(double day)>;
  void Set(int object, int kind, Angle angle) { angles_[{object, kind}] = std::move(angle); }
  // Moving at `rate` degrees a day from `at_zero` at day 0.
  void Linear(int object, int kind, double at_zero, double rate) {
    Set(object, kind, [at_zero, rate](double day) { return at_zero + rate * day; });
  }
  double Value(int object, int kind, double moment) override {
    ++Calls;
    const auto it = angles_.find({object, kind});
    if (it == angles_.end()) return kMissing;
    return FloatMod(360, it->second(moment / D));
  }
  void PlanetaryHours(TQoraDoubleAndIntList& hours, int hours_per_day, double first,
                      double last) override {
    HoursAsked = {hours_per_day, first, last};
    for (const auto& [start, ruler] : Hours) hours.Add(start, ruler, 0);
  }

  std::vector<std::pair<double, int>> Hours;
  struct {
    int per_day = 0;
    double first = 0, last = 0;
  } HoursAsked;
  int Calls = 0;

 private:
  std::map<std::pair<int, int>, Angle> angles_;
};

struct Item {
  double day;
  std::string text;
  std::uint32_t fill;
};

std::vector<Item> Items(const TQoraDoubleAndStringList& band) {
  std::vector<Item> items;
  for (std::int32_t i = 0; i < band.Count(); ++i)
    items.push_back({band.Get(i).Value / D, band.Get(i).Text, band.Get(i).BackColor});
  return items;
}

void ExpectItems(const TQoraDoubleAndStringList& band, const std::vector<Item>& expected) {
  const std::vector<Item> items = Items(band);
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(items[i].day, expected[i].day, 1e-9);
    EXPECT_EQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].fill, expected[i].fill);
    EXPECT_EQ(band.Get(static_cast<std::int32_t>(i)).FontColor, 0u);
    EXPECT_EQ(band.Get(static_cast<std::int32_t>(i)).Tag, 0);
  }
}

std::string Glyph(int object) {
  return ObjectGlyphs()[static_cast<std::size_t>(object)];
}
std::string Sign(int sign) {
  return SignGlyphs()[static_cast<std::size_t>(sign)];
}
std::uint32_t SignFill(int sign) {
  return SignColors[static_cast<std::size_t>(sign)];
}
std::string Ruler(int object, int ruler) {
  return Glyph(object) + Glyph(ruler);
}
std::uint32_t RulerFill(int ruler) {
  return RulerColors[static_cast<std::size_t>(ruler)];
}

class PhenomenaTest : public ProgramStateTest {
 protected:
  TPhenomenaRequest Request(int kind, ObjectSet planets, double first_day, double last_day) {
    TPhenomenaRequest r;
    r.Kind = kind;
    r.Planets = planets;
    r.First = first_day * D;
    r.Last = last_day * D;
    return r;
  }
  bool Run(const TPhenomenaRequest& r, const TPhenomenaProgress& progress = {}) {
    return ComputePhenomena(r, sky_, bands_, progress);
  }
  const TQoraDoubleAndStringList& Band(int object) const {
    return bands_.ObjectBands[static_cast<std::size_t>(object)];
  }
  TFakeSky sky_;
  TPhenomenaBands bands_;
};

TEST_F(PhenomenaTest, StepsFollowTheirRulesEachOverridingTheOnesBefore) {
  const ObjectSet defaults{0, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    int kind;
    ObjectSet planets;
    int subdivision = kFacesDivision;
    int coordinate = kGeoCoordinate;
    bool intraday = false;
    bool topocentric = false;
    double step;
  };
  const Case cases[] = {
      {"Moon", kPhenomenaMoon, defaults, kFacesDivision, 0, false, false, D / 4},
      {"signs", kPhenomenaSigns, defaults, kFacesDivision, 0, false, false, D},
      {"motion", kPhenomenaMotion, defaults, kFacesDivision, 0, false, false, D},
      {"faces", kPhenomenaSubdivisions, defaults, kFacesDivision, 0, false, false, D / 3},
      {"terms", kPhenomenaSubdivisions, defaults, kEgyptianTermsDivision, 0, false, false, D / 8},
      {"degrees, fast planets", kPhenomenaSubdivisions, defaults, kDegreesDivision, 0, false, false,
       D / 8},
      {"degrees, slow planets",
       kPhenomenaSubdivisions,
       {5, 6},
       kDegreesDivision,
       0,
       false,
       false,
       D},
      {"degrees with the Moon",
       kPhenomenaSubdivisions,
       {1, 5},
       kDegreesDivision,
       0,
       false,
       false,
       D / 36},
      {"degrees with a cusp",
       kPhenomenaSubdivisions,
       {1, 18},
       kDegreesDivision,
       0,
       false,
       false,
       D / 120},
      {"degrees with Fortune",
       kPhenomenaSubdivisions,
       {35},
       kDegreesDivision,
       0,
       false,
       false,
       D / 120},
      {"duad zodiac", kPhenomenaSubdivisions, {5}, kDuadZodiacDivision, 0, false, false, D},
      {"72 parts", kPhenomenaSubdivisions, {5}, kPartsDivision, 0, false, false, 5 * D},
      {"terms of the duads",
       kPhenomenaSubdivisions,
       {0},
       kEgyptianDuadTermsDivision,
       0,
       false,
       false,
       D / 96},
      {"faces in mundo",
       kPhenomenaSubdivisions,
       {5},
       kFacesDivision,
       kInMundoCoordinate,
       false,
       false,
       D / 144},
      {"sectors in mundo", kPhenomenaInMundo, {5}, kFacesDivision, 0, false, false, D / 144},
      {"phases", kPhenomenaPhases, defaults, kFacesDivision, 0, false, false, D / 5},
      {"topocentric intraday", kPhenomenaSigns, {0}, kFacesDivision, 0, true, true, D / 24},
      {"topocentric intraday Moon", kPhenomenaSigns, {1}, kFacesDivision, 0, true, true, D / 144},
      {"topocentric daily", kPhenomenaSigns, {1}, kFacesDivision, 0, false, true, D},
      {"topocentric keeps a shorter step",
       kPhenomenaSubdivisions,
       {1},
       kEgyptianDuadTermsDivision,
       0,
       true,
       true,
       D / 432},
      {"cusp intraday overrides topocentric",
       kPhenomenaSubdivisions,
       {18},
       kDegreesDivision,
       0,
       true,
       true,
       D / 2400},
      {"cusp intraday", kPhenomenaSigns, {18}, kFacesDivision, 0, true, false, D / 2400},
      {"cusp daily", kPhenomenaSigns, {18}, kFacesDivision, 0, false, false, D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPhenomenaRequest r = Request(c.kind, c.planets, 0, 1);
    r.Subdivision = c.subdivision;
    r.Coordinate = c.coordinate;
    r.Intraday = c.intraday;
    r.Topocentric = c.topocentric;
    EXPECT_NEAR(PhenomenaStep(r) / c.step, 1, 1e-12);
  }
}

TEST_F(PhenomenaTest, EachKindKeepsTheObjectsItAllows) {
  const ObjectSet all = ObjectSet::Range(0, 39);
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaSigns, all), all);
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaSubdivisions, all), all);
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaMotion, all), ObjectSet::Range(2, 14) | ObjectSet{30});
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaInMundo, all), ObjectSet::Range(0, 9));
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaPhases, all), ObjectSet::Range(1, 9));
  EXPECT_EQ(PhenomenaBandSet(kPhenomenaPhases, ObjectSet{0, 4}), ObjectSet{4});
}

// A step of a day: the Sun forward into Taurus, Mercury backward into
// Aries, Venus forward across 0; each object's band begins at the first
// moment of the range.
TEST_F(PhenomenaTest, SignsBeginAtTheFirstMomentAndChangeAtEachCrossing) {
  sky_.Linear(0, 0, 28.5, 1);
  sky_.Linear(2, 0, 31.5, -1);
  sky_.Linear(3, 0, 359.5, 1);
  sky_.Linear(4, 0, 100, 1);  // not chosen
  ASSERT_TRUE(Run(Request(kPhenomenaSigns, {0, 2, 3}, 0, 3)));
  EXPECT_EQ(bands_.BandKind, kPhenomenaSigns);
  EXPECT_EQ(bands_.BandSet, (ObjectSet{0, 2, 3}));
  ExpectItems(Band(0),
              {{0, Glyph(0) + Sign(1), SignFill(1)}, {1.5, Glyph(0) + Sign(2), SignFill(2)}});
  // Moving backward, the band names the sign the object moves into.
  ExpectItems(Band(2),
              {{0, Glyph(2) + Sign(2), SignFill(2)}, {1.5, Glyph(2) + Sign(1), SignFill(1)}});
  ExpectItems(Band(3),
              {{0, Glyph(3) + Sign(12), SignFill(12)}, {0.5, Glyph(3) + Sign(1), SignFill(1)}});
  EXPECT_EQ(Band(4).Count(), 0);
  EXPECT_EQ(bands_.MainBand.Count(), 0);
}

TEST_F(PhenomenaTest, SiderealSignsAndMundaneSectorsFollowTheirOwnCoordinates) {
  sky_.Linear(0, 0, 10, 1);
  sky_.Linear(0, 5, 28, 1);
  TPhenomenaRequest r = Request(kPhenomenaSigns, {0}, 0, 3);
  r.Sidereal = true;
  ASSERT_TRUE(Run(r));
  ExpectItems(Band(0),
              {{0, Glyph(0) + Sign(1), SignFill(1)}, {2, Glyph(0) + Sign(2), SignFill(2)}});
  // In mundo the positions run backward through the sectors, a turn a day.
  sky_.Linear(5, 7, 65, -360);
  ASSERT_TRUE(Run(Request(kPhenomenaInMundo, {5}, 0, 0.2)));
  ExpectItems(Band(5), {{0, Glyph(5) + SectorGlyphs()[3], SignFill(3)},
                        {5.0 / 360, Glyph(5) + SectorGlyphs()[2], SignFill(2)},
                        {35.0 / 360, Glyph(5) + SectorGlyphs()[1], SignFill(1)},
                        {65.0 / 360, Glyph(5) + SectorGlyphs()[12], SignFill(12)}});
}

// Jupiter (a step of a day) moving 2.5 degrees a step passes two degrees in
// most steps; Saturn passes three backward across 0.
TEST_F(PhenomenaTest, EveryBoundaryOfAStepGivesItsItemInTheOrderItIsMet) {
  sky_.Linear(5, 0, 10.2, 2.5);
  sky_.Linear(6, 0, 1.2, -2.5);
  TPhenomenaRequest r = Request(kPhenomenaSubdivisions, {5, 6}, 0, 0.5);
  r.Subdivision = kDegreesDivision;
  ASSERT_TRUE(Run(r));
  ExpectItems(Band(5), {{0, Glyph(5) + "11", SignFill(11)},
                        {0.32, Glyph(5) + "12", SignFill(12)},
                        {0.72, Glyph(5) + "13", SignFill(1)}});
  // Backward over 0 the degree is the 360th.
  ExpectItems(Band(6), {{0, Glyph(6) + "2", SignFill(2)},
                        {0.08, Glyph(6) + "1", SignFill(1)},
                        {0.48, Glyph(6) + "360", SignFill(12)},
                        {0.88, Glyph(6) + "359", SignFill(11)}});
  // Two terms in one step of an eighth of a day: Aries 6 (Venus) and 12
  // (Mercury) from 4 degrees at 10 degrees a step.
  sky_.Linear(2, 0, 4, 80);
  r = Request(kPhenomenaSubdivisions, {2}, 0, 0.1);
  r.Subdivision = kEgyptianTermsDivision;
  ASSERT_TRUE(Run(r));
  ExpectItems(Band(2), {{0, Ruler(2, 5), RulerFill(5)},
                        {0.025, Ruler(2, 3), RulerFill(3)},
                        {0.1, Ruler(2, 2), RulerFill(2)}});
}

TEST_F(PhenomenaTest, SubdivisionsNameTheirRulersSignsAndParts) {
  struct Case {
    const char* name;
    int subdivision;
    int coordinate_kind;  // of the fake sky
    int coordinate;
    double at_zero, rate;
    std::vector<Item> items;
  };
  // Jupiter, a step of an eighth of a day (F = D for a slow planet, S as
  // the subdivision's rule).
  const Case cases[] = {
      {"Ptolemaic terms",
       kPtolemaicTermsDivision,
       0,
       kGeoCoordinate,
       13,
       1,
       {{0, Ruler(5, 3), RulerFill(3)}, {1, Ruler(5, 2), RulerFill(2)}}},
      {"faces, heliocentric",
       kFacesDivision,
       4,
       kHelioCoordinate,
       9,
       1,
       {{0, Ruler(5, 4), RulerFill(4)}, {1, Ruler(5, 0), RulerFill(0)}}},
      {"decanates, right ascension",
       kDecanatesDivision,
       2,
       kRightAscensionCoordinate,
       19,
       1,
       {{0, Ruler(5, 0), RulerFill(0)}, {1, Ruler(5, 5), RulerFill(5)}}},
      {"classic duads, sidereal",
       kClassicDuadsDivision,
       5,
       kSiderealCoordinate,
       2,
       0.5,
       {{0, Ruler(5, 4), RulerFill(4)}, {1, Ruler(5, 3), RulerFill(3)}}},
      {"modern duads",
       kModernDuadsDivision,
       0,
       kGeoCoordinate,
       17,
       1,
       {{0, Ruler(5, 3), RulerFill(3)}, {0.5, Ruler(5, 9), RulerFill(9)}}},
      // Taurus 0 to 2.5 is the duad of Taurus, 2.5 to 5 that of Gemini.
      {"duad zodiac",
       kDuadZodiacDivision,
       0,
       kGeoCoordinate,
       32,
       1,
       {{0, Glyph(5) + Sign(2), SignFill(2)}, {0.5, Glyph(5) + Sign(3), SignFill(3)}}},
      // The duad angle of 0.45 is 5.4, of 0.55 is 6.6: the Egyptian term
      // of Venus from 6.
      {"Egyptian terms of the duads",
       kEgyptianDuadTermsDivision,
       0,
       kGeoCoordinate,
       0.45,
       1,
       {{0, Ruler(5, 5), RulerFill(5)}, {0.05, Ruler(5, 3), RulerFill(3)}}},
      {"Ptolemaic terms of the duads",
       kPtolemaicDuadTermsDivision,
       0,
       kGeoCoordinate,
       1.1,
       1,
       {{0, Ruler(5, 3), RulerFill(3)}, {0.0666666667, Ruler(5, 2), RulerFill(2)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sky_ = TFakeSky();
    sky_.Linear(5, c.coordinate_kind, c.at_zero, c.rate);
    TPhenomenaRequest r = Request(kPhenomenaSubdivisions, {5}, 0, 1);
    r.Subdivision = c.subdivision;
    r.Coordinate = c.coordinate;
    r.Last = (c.items.back().day + 0.01) * D;
    ASSERT_TRUE(Run(r));
    ExpectItems(Band(5), c.items);
  }
}

// N = 72: a boundary every 5 degrees, part n showing the position 5n; a
// part met moving backward carries the retrograde mark.
TEST_F(PhenomenaTest, SeventyTwoPartsMarkTheirPositionsAndBackwardMotion) {
  sky_.Linear(5, 0, 2, 1);
  sky_.Linear(6, 0, 12, -1);
  TPhenomenaRequest r = Request(kPhenomenaSubdivisions, {5, 6}, 0, 9);
  r.Subdivision = kPartsDivision;
  r.Parts = 72;
  ASSERT_TRUE(Run(r));
  const auto at = [](double degrees) { return TrimShort(ZodiacPosToStr(1, degrees)); };
  ExpectItems(Band(5), {{0, Glyph(5) + at(0), SignFill(1)},
                        {3, Glyph(5) + at(5) + "  ", SignFill(2)},
                        {8, Glyph(5) + at(10) + "  ", SignFill(3)}});
  ExpectItems(Band(6), {{0, Glyph(6) + at(10), SignFill(3)},
                        {2, Glyph(6) + at(5) + "#", SignFill(2)},
                        {7, Glyph(6) + at(0) + "#", SignFill(1)}});
  // Seven parts are no whole degrees: their positions are written with
  // the minutes style, and in mundo with the house glyphs, every crossing
  // counted backward and unmarked.
  sky_.Linear(5, 7, 100, -360);
  r = Request(kPhenomenaSubdivisions, {5}, 0, 0.14);
  r.Subdivision = kPartsDivision;
  r.Parts = 7;
  r.Coordinate = kInMundoCoordinate;
  ASSERT_TRUE(Run(r));
  const double part = 360.0 / 7;
  const auto house = [](double degrees) { return TrimShort(ZodiacPosToHouseGlyphStr(5, degrees)); };
  ExpectItems(Band(5), {{0, Glyph(5) + house(part), SignFill(2)},
                        {(100 - part) / 360, Glyph(5) + house(0) + "  ", SignFill(1)}});
}

TEST_F(PhenomenaTest, MoonBandBeginsWithTheIngressOfTheThreeDaysBefore) {
  // 15 degrees at day 10, 13 degrees a day: Aries began 15/13 of a day
  // before the range.
  sky_.Set(1, 0, [](double day) { return 15 + 13 * (day - 10); });
  ASSERT_TRUE(Run(Request(kPhenomenaMoon, {0, 2, 3, 4, 5, 6}, 10, 15)));
  EXPECT_EQ(bands_.BandKind, kPhenomenaMoon);
  ExpectItems(bands_.MainBand, {{10 - 15.0 / 13, Sign(1), SignFill(1)},
                                {10 + 15.0 / 13, Sign(2), SignFill(2)},
                                {10 + 45.0 / 13, Sign(3), SignFill(3)}});
  for (int j = 0; j < 40; ++j) EXPECT_EQ(Band(j).Count(), 0);
}

TEST_F(PhenomenaTest, StationsAreDatedByTheMotionAtEachStepsEnd) {
  // Mercury: retrograde until day 5, direct after; each day's motion
  // (2 t - 11) / 10, dated at the day's end, is 0 at day 5.5.
  sky_.Set(2, 0, [](double day) { return 100 + (day - 5) * (day - 5) / 10; });
  // Venus does not move: a motion of exactly 0 is retrograde.
  sky_.Linear(3, 0, 50, 0);
  sky_.Linear(4, 0, 10, 0.5);
  ASSERT_TRUE(Run(Request(kPhenomenaMotion, {0, 2, 3, 4}, 0, 10)));
  EXPECT_EQ(bands_.BandSet, (ObjectSet{2, 3, 4}));
  ExpectItems(Band(2), {{0, Glyph(2) + "#", kRetrogradeMotionColor},
                        {5.5, Glyph(2) + "D", kDirectMotionColor}});
  ExpectItems(Band(3), {{0, Glyph(3) + "#", kRetrogradeMotionColor}});
  ExpectItems(Band(4), {{0, Glyph(4) + "D", kDirectMotionColor}});
  EXPECT_EQ(Band(0).Count(), 0);
}

TEST_F(PhenomenaTest, PhaseOctantsCountFromOne) {
  sky_.Linear(1, 9, 359.9, 12);
  sky_.Linear(4, 9, 44, 0.5);
  ASSERT_TRUE(Run(Request(kPhenomenaPhases, {0, 1, 4}, 0, 4)));
  ExpectItems(Band(1), {{0, Glyph(1) + "8", PhaseColors[7]},
                        {0.1 / 12, Glyph(1) + "1", PhaseColors[0]},
                        {45.1 / 12, Glyph(1) + "2", PhaseColors[1]}});
  ExpectItems(Band(4), {{0, Glyph(4) + "1", PhaseColors[0]}, {2, Glyph(4) + "2", PhaseColors[1]}});
  EXPECT_EQ(Band(0).Count(), 0);
}

// Heliocentric positions of the Moon do not exist: its band stays empty
// while Mars's fills.
TEST_F(PhenomenaTest, AnObjectWithoutTheCoordinateKeepsAnEmptyBand) {
  sky_.Linear(4, 4, 5, 1);
  TPhenomenaRequest r = Request(kPhenomenaSubdivisions, {1, 4}, 0, 10);
  r.Subdivision = kFacesDivision;
  r.Coordinate = kHelioCoordinate;
  ASSERT_TRUE(Run(r));
  EXPECT_EQ(Band(1).Count(), 0);
  ExpectItems(Band(4), {{0, Ruler(4, 4), RulerFill(4)}, {5, Ruler(4, 0), RulerFill(0)}});
}

TEST_F(PhenomenaTest, PlanetaryHoursAndTheirChaldeanParts) {
  // Five hours of an hour each from day 2, ruled by the Sun, Venus,
  // Mercury, the Moon and Saturn.
  const double hour = 1.0 / 24;
  const std::vector<int> rulers = {0, 3, 2, 1, 6};
  for (int i = 0; i < 5; ++i) sky_.Hours.emplace_back((2 + i * hour) * D, rulers[i]);
  TPhenomenaRequest r = Request(kPhenomenaHours, {0, 2}, 2, 3);
  ASSERT_TRUE(Run(r));
  EXPECT_EQ(sky_.HoursAsked.per_day, 24);
  EXPECT_DOUBLE_EQ(sky_.HoursAsked.first, 2 * D);
  EXPECT_NEAR(sky_.HoursAsked.last / D, 4, 1e-12);
  std::vector<Item> hours;
  for (int i = 0; i < 5; ++i)
    hours.push_back({2 + i * hour, Glyph(rulers[i]), RulerFill(rulers[i])});
  ExpectItems(bands_.MainBand, hours);

  r.SubdivideHours = true;
  r.HourParts = 7;
  r.HoursPerDay = 12;
  ASSERT_TRUE(Run(r));
  EXPECT_EQ(sky_.HoursAsked.per_day, 12);
  // Seven parts an hour, none for the last hour; each hour's parts begin
  // with its own ruler and follow the Chaldean order.
  ASSERT_EQ(bands_.MainBand.Count(), 28);
  const std::array<std::uint8_t, 7>& order = ChaldeanOrder();
  for (int i = 0; i < 4; ++i) {
    const int i0 =
        static_cast<int>(std::find(order.begin(), order.end(), rulers[i]) - order.begin());
    for (int c = 0; c < 7; ++c) {
      SCOPED_TRACE(i * 7 + c);
      const TDoubleAndString& item = bands_.MainBand.Get(i * 7 + c);
      const int ruler = order[static_cast<std::size_t>((i0 + c) % 7)];
      EXPECT_NEAR(item.Value / D, 2 + (i + c / 7.0) * hour, 1e-9);
      EXPECT_EQ(item.Text, Glyph(ruler));
      EXPECT_EQ(item.BackColor, RulerFill(ruler));
    }
    EXPECT_EQ(bands_.MainBand.Get(i * 7).Text, Glyph(rulers[i]));
  }
}

TEST_F(PhenomenaTest, ProgressRunsAlongTheRangeAndCanStopTheRun) {
  sky_.Linear(0, 0, 0, 1);
  sky_.Linear(2, 0, 0, 1);
  std::vector<std::int32_t> shown;
  const TPhenomenaRequest r = Request(kPhenomenaSigns, {0, 2}, 0, 10.5);
  ASSERT_TRUE(Run(r, [&](std::int32_t percent) {
    shown.push_back(percent);
    return true;
  }));
  // Eleven steps an object (days 0 to 10), each shown at its start.
  ASSERT_EQ(shown.size(), 22u);
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[5], 48);
  EXPECT_EQ(shown[10], 95);
  EXPECT_EQ(shown[11], 0);
  int steps = 0;
  EXPECT_FALSE(Run(r, [&](std::int32_t) { return ++steps < 3; }));
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Band(2).Count(), 0);
  // A new run empties what the last one left.
  sky_ = TFakeSky();
  ASSERT_TRUE(Run(Request(kPhenomenaSigns, {0}, 0, 1)));
  EXPECT_EQ(Band(0).Count(), 0);
}

// ---- the real sky

double SwissLongitude(int body, double moment) {
  double xx[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(kJulianDayOfEpoch + moment * 36525.0, body, SEFLG_SWIEPH, xx, error), 0)
      << error;
  return xx[0];
}

double SwissSpeed(int body, double moment) {
  double xx[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc_ut(kJulianDayOfEpoch + moment * 36525.0, body, SEFLG_SWIEPH | SEFLG_SPEED, xx,
                        error),
            0)
      << error;
  return xx[3];
}

// The moment in [a, b] at which f changes sign, by bisection.
double Bisect(const std::function<double(double)>& f, double a, double b) {
  double fa = f(a);
  for (int i = 0; i < 60; ++i) {
    const double m = (a + b) / 2, fm = f(m);
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

class PhenomenaSwissTest : public PhenomenaTest {
 protected:
  void SetUp() override {
    PhenomenaTest::SetUp();
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
  }
};

// The Moon's sign ingresses over 2024 as the chart computation finds them,
// against the moments at which the Swiss Ephemeris longitude crosses 30k.
TEST_F(PhenomenaSwissTest, MoonIngressesOfAYearMatchTheSwissEphemeris) {
  const double first = DateToCenturies(2024, 1, 1, 0), last = DateToCenturies(2024, 12, 31, 0);
  TChartSky sky(40.7, -74.0);
  TPhenomenaRequest r = Request(kPhenomenaMoon, {0}, 0, 1);
  r.First = first;
  r.Last = last;
  ASSERT_TRUE(ComputePhenomena(r, sky, bands_));
  // About 13.4 ingresses a month, the first before the year.
  ASSERT_GE(bands_.MainBand.Count(), 160);
  EXPECT_LT(bands_.MainBand.Get(0).Value, first);
  EXPECT_GT(bands_.MainBand.Get(0).Value, first - 3 * D);
  double worst = 0;
  for (std::int32_t i = 0; i < bands_.MainBand.Count(); ++i) {
    SCOPED_TRACE(i);
    const TDoubleAndString& item = bands_.MainBand.Get(i);
    const double moment = item.Value;
    const double swiss_at = SwissLongitude(SE_MOON, moment);
    const double boundary = 30 * std::round(swiss_at / 30);
    const double swiss =
        Bisect([&](double t) { return ArcDifference(boundary, SwissLongitude(SE_MOON, t)); },
               moment - D / 4, moment + D / 4);
    const double minutes = (moment - swiss) / D * 1440;
    worst = std::max(worst, std::fabs(minutes));
    EXPECT_LT(std::fabs(minutes), 2);
    const int sign = static_cast<int>(FloatMod(360, boundary) / 30) + 1;
    EXPECT_EQ(item.Text, Sign(sign));
  }
  std::printf("Moon ingresses: %d, largest difference %.3f minutes\n", bands_.MainBand.Count(),
              worst);
}

// Mercury's stations at a step of a day: the Part's dating of each step's
// motion at its end puts them half a step after the zero of the daily
// motion.
TEST_F(PhenomenaSwissTest, MercuryStationsLieHalfAStepAfterTheZeroOfItsMotion) {
  // From January 10th, after the station of January 1st.
  const double first = DateToCenturies(2024, 1, 10, 0), last = DateToCenturies(2024, 12, 31, 0);
  TChartSky sky(40.7, -74.0);
  TPhenomenaRequest r = Request(kPhenomenaMotion, {2}, 0, 1);
  r.First = first;
  r.Last = last;
  ASSERT_TRUE(ComputePhenomena(r, sky, bands_));
  const TQoraDoubleAndStringList& band = Band(2);
  // 2024: three retrograde periods, six stations (and the first item).
  ASSERT_EQ(band.Count(), 7);
  double worst = 0;
  for (std::int32_t i = 1; i < band.Count(); ++i) {
    SCOPED_TRACE(i);
    const double moment = band.Get(i).Value;
    const double zero =
        Bisect([](double t) { return SwissSpeed(SE_MERCURY, t); }, moment - 2 * D, moment + 1 * D);
    const double hours = (moment - (zero + D / 2)) / D * 24;
    worst = std::max(worst, std::fabs(hours));
    EXPECT_LT(std::fabs(hours), 3);
    EXPECT_EQ(band.Get(i).Text, Glyph(2) + (SwissSpeed(SE_MERCURY, moment + D) > 0 ? "D" : "#"));
  }
  std::printf("Mercury stations: largest difference from half a step %.3f hours\n", worst);
}

// ---- the change list and the calendar

TEST_F(PhenomenaTest, ChangeListIsInTimeOrderWithoutTheFirstMoment) {
  sky_.Linear(0, 0, 29, 1);
  sky_.Linear(2, 0, 28, 1);
  sky_.Linear(3, 0, 29, 1);
  ASSERT_TRUE(Run(Request(kPhenomenaSigns, {0, 2, 3}, 0, 3)));
  const auto list = PhenomenaChangeList(bands_, 0);
  // The objects' first items at day 0 go; the Sun and Venus both enter
  // Taurus at day 1, in the order of the objects.
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Get(0).Text, Glyph(0) + Sign(2));
  EXPECT_EQ(list->Get(1).Text, Glyph(3) + Sign(2));
  EXPECT_EQ(list->Get(2).Text, Glyph(2) + Sign(2));
  EXPECT_NEAR(list->Get(2).Value / D, 2, 1e-9);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(list->Get(i).BackColor, 0u);

  // The Moon's first item lies before the range and stays.
  sky_.Linear(1, 0, 5, 13);
  ASSERT_TRUE(Run(Request(kPhenomenaMoon, {0}, 0, 1)));
  const auto moon = PhenomenaChangeList(bands_, 0);
  ASSERT_EQ(moon->Count(), 2);
  EXPECT_NEAR(moon->Get(0).Value / D, -35.0 / 13, 1e-9);
  EXPECT_NEAR(moon->Get(1).Value / D, -5.0 / 13, 1e-9);

  // Empty bands give nothing.
  bands_.Clear();
  EXPECT_EQ(PhenomenaChangeList(bands_, 0)->Count(), 0);
  EXPECT_TRUE(PhenomenaCalendarLines(*PhenomenaChangeList(bands_, 0)).empty());
}

TEST(PhenomenaCalendar, LinesHoldTheMomentAndTheShortText) {
  struct Case {
    const char* text;
    std::string short_text;
  } cases[] = {
      {"ab",
       "a\xF7"
       "b"},
      {"abc", "abc"},
      {"a", "a"},
      {"abcdefghijkl", "abcdefghij"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CalendarShortText(c.text), c.short_text);
  }
  TQoraDoubleAndStringList changes;
  changes.Add("ab", 1.25, 0, 0, 0);
  changes.Add("xyz", -0.5, 0, 0, 0);
  EXPECT_EQ(PhenomenaCalendarLines(changes),
            (std::vector<std::string>{" 1.250000000000000\x01"
                                      "a\xF7"
                                      "b",
                                      "-0.500000000000000\x01xyz"}));
}

TEST(PhenomenaCalendar, FileNameAndProgramArgument) {
  EXPECT_EQ(CalendarFileName("/w/Work/moon"), "/w/Work/moon.pd_ics");
  EXPECT_EQ(CalendarFileName("/w/Work/moon.txt"), "/w/Work/moon.pd_ics");
  EXPECT_EQ(CalendarFileName("/w/Work/moon.pd_ics"), "/w/Work/moon.pd_ics");
  EXPECT_EQ(CalendarProgramArgument("/my files/Work/new moon.pd_ics"),
            "/my%20files/Work/new%20moon.pd_ics");
}

}  // namespace
}  // namespace pendrel::test
