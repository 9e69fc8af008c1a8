#include "astro_kernel/houses/house_systems.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

constexpr double kObliquity = 23.4392911;  // mean obliquity at J2000.0

double ArcGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

HouseCuspArray Cusps(int system, double ramc, double latitude, double sun = 0) {
  HouseCuspArray cusps{};
  EXPECT_TRUE(CuspsOfSystem(system, HouseFrame{ramc, kObliquity, latitude, sun}, cusps));
  return cusps;
}

// How our cusps relate to the Swiss Ephemeris' cusps for the same RAMC,
// obliquity and latitude.
enum class Relation { Same, AllTurned, MirrorOrder, OppositePairsTurned, Other };

Relation Compare(const HouseCuspArray& ours, const double* swe /* 1-based */) {
  constexpr double kTol = 2.0 / 3600;
  auto all = [&](auto expected_index, double turn) {
    for (int i = 1; i <= 12; ++i)
      if (ArcGap(ours[i - 1] + turn, swe[expected_index(i)]) >= kTol) return false;
    return true;
  };
  if (all([](int i) { return i; }, 0)) return Relation::Same;
  if (all([](int i) { return i; }, 180)) return Relation::AllTurned;
  if (all([](int i) { return (8 - i + 12) % 12 == 0 ? 12 : (8 - i + 12) % 12; }, 0))
    return Relation::MirrorOrder;
  // Some intermediate cusps taken at the opposite point, with their
  // opposite cusps; the Ascendant and the Midheaven agree.
  bool ok = true;
  for (int i = 1; i <= 12 && ok; ++i) {
    const bool angle = i % 3 == 1;
    ok = ArcGap(ours[i - 1], swe[i]) < kTol ||
         (!angle && ArcGap(ours[i - 1] + 180, swe[i]) < kTol &&
          ArcGap(ours[(i + 5) % 12] + 180, swe[(i + 5) % 12 + 1]) < kTol);
  }
  if (ok) return Relation::OppositePairsTurned;
  return Relation::Other;
}

// Reference: the Swiss Ephemeris (libswe 2.10, swe_houses_armc), fed the same
// RAMC and obliquity. Where the two differ by design the relation is named:
// - beyond the polar circles (|tan p tan e| >= 1) the Swiss library turns
//   every cusp by 180 degrees when the horizon formula puts the Ascendant in
//   the western half; ours keeps the formula's point (AllTurned);
// - there Porphyry, and Placidus and Koch, which fall back to it, trisect the
//   shorter arc from the Ascendant to the IC, so the houses run the other way
//   round that Ascendant (MirrorOrder);
// - the topocentric vector method picks one of two opposite intersections by
//   its orientation rule; from about 65 degrees of latitude some opposite
//   pairs of intermediate cusps lie on the other side at some sidereal times.
TEST(HouseSystems, AgreeWithSwissEphemeris) {
  const struct {
    int system;
    char letter;
  } kSystems[] = {{kHouseTopocentric, 'T'},    {kHousePlacidus, 'P'}, {kHouseRegiomontanus, 'R'},
                  {kHouseCampanus, 'C'},       {kHouseKoch, 'K'},     {kHouseEqualAscendant, 'E'},
                  {kHouseEqualMidheaven, 'D'}, {kHouseMorinus, 'M'},  {kHouseWholeSign, 'W'},
                  {kHousePorphyry, 'O'}};
  const double kLatitudes[] = {0, 40.4251, -33.9, 60, 66, -70};
  for (const auto& s : kSystems) {
    for (double latitude : kLatitudes) {
      const bool polar = BeyondPolarCircle(latitude, kObliquity);
      int same = 0;
      // 48 sidereal times, kept off the quadrant points where the Ascendant
      // sits exactly on a sign border and rounding decides the whole sign.
      for (double ramc = 1.3; ramc < 360; ramc += 7.5) {
        SCOPED_TRACE(std::string(1, s.letter) + " latitude " + std::to_string(latitude) + " RAMC " +
                     std::to_string(ramc));
        double swe[13], ascmc[10];
        swe_houses_armc(ramc, latitude, kObliquity, s.letter, swe, ascmc);
        const Relation r = Compare(Cusps(s.system, ramc, latitude), swe);
        if (r == Relation::Same) {
          ++same;
          continue;
        }
        if (s.system == kHouseTopocentric && std::fabs(latitude) >= 65) {
          EXPECT_EQ(r, Relation::OppositePairsTurned);
        } else if (polar && (s.system == kHousePorphyry || s.system == kHousePlacidus ||
                             s.system == kHouseKoch)) {
          EXPECT_EQ(r, Relation::MirrorOrder);
        } else if (polar) {
          EXPECT_EQ(r, Relation::AllTurned);
        } else {
          ADD_FAILURE() << "differs beyond 2 arc seconds";
        }
      }
      // Most sidereal times agree everywhere.
      EXPECT_GE(same, 36) << s.letter << " at latitude " << latitude;
    }
  }
}

TEST(HouseSystems, WholeSignStartsAtTheSignOfTheAscendant) {
  // On the equator the Ascendant is the ecliptic point of right ascension
  // RAMC + 90; choose the RAMC that puts it at 75.5.
  const double e = kObliquity * M_PI / 180, asc = 75.5 * M_PI / 180;
  const double ramc = std::atan2(std::sin(asc) * std::cos(e), std::cos(asc)) * 180 / M_PI - 90;
  EXPECT_NEAR(Cusps(kHouseEqualAscendant, ramc, 0)[0], 75.5, 1e-9);
  const HouseCuspArray whole = Cusps(kHouseWholeSign, ramc, 0);
  for (int i = 0; i < 12; ++i)
    EXPECT_NEAR(whole[i], std::fmod(60.0 + 30 * i, 360.0), 1e-9) << "cusp " << i + 1;
}

TEST(HouseSystems, EqualSystemsFromTheirStartingPoint) {
  const HouseCuspArray solar = Cusps(kHouseSolar, 100, 40.4251, 350.25);
  EXPECT_DOUBLE_EQ(solar[0], 350.25);
  EXPECT_NEAR(solar[1], 20.25, 1e-12);
  // Without the Sun's longitude the solar houses have no cusps.
  for (double c : Cusps(kHouseSolar, 100, 40.4251, kMissing)) EXPECT_TRUE(IsMissing(c));
  const HouseCuspArray mc = Cusps(kHouseEqualMidheaven, 100, 40.4251);
  EXPECT_NEAR(mc[9], Cusps(kHouseRegiomontanus, 100, 40.4251)[9], 1e-9);
  EXPECT_NEAR(ArcGap(mc[0], mc[9]), 90, 1e-9);
}

TEST(HouseSystems, DayEastPointTakesTheEastPointOfLaterSiderealTimes) {
  const HouseCuspArray day = Cusps(kHouseDayEastPoint, 10, 50);
  const HouseCuspArray ep = Cusps(kHouseEqualEastPoint, 10, 50);
  EXPECT_DOUBLE_EQ(day[0], ep[0]);
  // Two sidereal hours later the RAMC is 30 degrees on (less the few arc
  // seconds by which a sidereal day falls short of a turn of the kernel's
  // sidereal time); the East Point then has not moved by 30 degrees.
  const double later = Cusps(kHouseEqualEastPoint, 40, 50)[0];
  EXPECT_NEAR(day[1], later, 1.0 / 3600);
  EXPECT_GT(ArcGap(day[1], ep[1]), 1.0);
}

TEST(HouseSystems, UnknownSystemComputesNothing) {
  HouseCuspArray cusps;
  cusps.fill(-1);
  EXPECT_FALSE(CuspsOfSystem(13, HouseFrame{10, kObliquity, 40, 0}, cusps));
  EXPECT_FALSE(CuspsOfSystem(-1, HouseFrame{10, kObliquity, 40, 0}, cusps));
  EXPECT_EQ(cusps[0], -1);
}

TEST(HouseSystems, PlacidusSearchIsBoundedBeyondThePolarCircle) {
  // cos x + a sin(30 + x/3) keeps one sign for every x when a > 2.
  const double a80 = std::tan(80 * M_PI / 180) * std::tan(kObliquity * M_PI / 180);
  EXPECT_TRUE(IsMissing(PlacidusSearch(a80, 1.0 / 3, 30, 0)));
  // Inside the circle the search stops within a few ten-thousandths of a
  // degree below the sign change.
  const double a40 = std::tan(40 * M_PI / 180) * std::tan(kObliquity * M_PI / 180);
  const double x = PlacidusSearch(a40, -1.0 / 3, 123, 0);
  ASSERT_FALSE(IsMissing(x));
  auto f = [&](double v) {
    return std::cos(v * M_PI / 180) + a40 * std::sin((123 - v / 3) * M_PI / 180);
  };
  EXPECT_GT(f(x) * f(x - 0.0001), 0);
  EXPECT_LT(f(x) * f(x + 0.0003), 0);
  // Arguments that are not numbers end the search too, and Placidus (and
  // Koch) then return whatever cusps the fall-back gives.
  EXPECT_TRUE(IsMissing(PlacidusSearch(std::nan(""), 1.0 / 3, 30, 0)));
  EXPECT_TRUE(IsMissing(PlacidusSearch(a40, 1.0 / 3, std::nan(""), 0)));
  EXPECT_TRUE(IsMissing(PlacidusSearch(HUGE_VAL, 1.0 / 3, 30, 0)));
  for (int system : {kHousePlacidus, kHouseKoch}) {
    HouseCuspArray cusps{};
    EXPECT_TRUE(CuspsOfSystem(system, HouseFrame{std::nan(""), kObliquity, 50, 0}, cusps));
    EXPECT_TRUE(CuspsOfSystem(system, HouseFrame{10, kObliquity, std::nan(""), 0}, cusps));
  }
}

TEST(HouseSystems, PlacidusAndKochFallBackToPorphyryBeyondThePolarCircle) {
  for (double latitude : {-70.0, 70.0, 89.9}) {
    for (double ramc : {0.0, 61.3, 200.0}) {
      SCOPED_TRACE(latitude);
      const HouseCuspArray porphyry = Cusps(kHousePorphyry, ramc, latitude);
      EXPECT_EQ(Cusps(kHousePlacidus, ramc, latitude), porphyry);
      EXPECT_EQ(Cusps(kHouseKoch, ramc, latitude), porphyry);
    }
  }
  // Just inside the circle Placidus keeps its own cusps.
  EXPECT_NE(Cusps(kHousePlacidus, 30, 66.5), Cusps(kHousePorphyry, 30, 66.5));
}

TEST(HouseSystems, EveryCuspIsANumberAtThePoles) {
  for (int system = 0; system < kHouseSystemCount; ++system) {
    for (double latitude : {-90.0, 90.0}) {
      for (double c : Cusps(system, 77, latitude)) {
        EXPECT_TRUE(std::isfinite(c) && c >= 0 && c < 360)
            << "system " << system << " latitude " << latitude;
      }
    }
  }
}

TEST(HouseSystems, HighLatitudeChoiceOnlyNorthOfTheLimit) {
  const struct {
    int system;
    double latitude;
    bool asks;
  } kCases[] = {
      {kHousePlacidus, 66.0, false},
      {kHousePlacidus, 66.01, true},
      {kHousePlacidus, -70, false},
      {kHouseTopocentric, 70, true},
      {kHouseRegiomontanus, 70, true},
      {kHouseCampanus, 70, true},
      {kHouseKoch, 70, true},
      {kHousePorphyry, 70, true},
      {kHouseEqualAscendant, 70, false},
      {kHouseEqualMidheaven, 70, false},
      {kHouseSolar, 70, false},
      {kHouseEqualEastPoint, 70, false},
      {kHouseDayEastPoint, 70, false},
      {kHouseMorinus, 70, false},
      {kHouseWholeSign, 70, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(HouseSystemNeedsHighLatitudeChoice(c.system, c.latitude), c.asks)
        << "system " << c.system << " latitude " << c.latitude;
  }
}

}  // namespace
}  // namespace pendrel
