/*
 * Checks the cusps computed for the program's current house system, and above all when a hook is
 * asked to choose another system at high northern latitudes. The hook may change the program-wide
 * HouseSystem, and the cusps then follow the system it leaves there. An answer is remembered for
 * its latitude and system, so the tests count calls to see when the question is put again.
 */
#include "astro_kernel/houses/house_cusps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kT = 1.2419;  // early 2024, centuries from 1900

// The hook, removed after, counts its calls and answers with `answer` (-1 for
// Cancel).
class HouseCuspsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Calculation().HouseSystem = kHousePlacidus;
    SetHighLatitudeHouseHook([this] {
      ++asked_;
      if (answer_ >= 0) Calculation().HouseSystem = static_cast<std::uint8_t>(answer_);
    });
  }
  // The hook holds a pointer to this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { SetHighLatitudeHouseHook(nullptr); }
  HouseCuspArray Cusps(double latitude, double longitude = -74.0, double t = kT) {
    HouseCuspArray c{};
    HouseCusps(c, latitude, longitude, t, 123.0);
    return c;
  }

  int asked_ = 0;
  int answer_ = -1;
};

TEST_F(HouseCuspsTest, AsksOnlyNorthOfSixtySixDegrees) {
  Cusps(66.0);
  EXPECT_EQ(asked_, 0);
  Cusps(-70.0);
  EXPECT_EQ(asked_, 0);
  Cusps(66.01);
  EXPECT_EQ(asked_, 1);
  // Morinus needs no choice at any latitude, so 80 degrees adds no question.
  Calculation().HouseSystem = kHouseMorinus;
  Cusps(80.0);
  EXPECT_EQ(asked_, 1);
}

TEST_F(HouseCuspsTest, PlacidusInTheSouthernPolarRegionReturnsPorphyryCusps) {
  const HouseCuspArray placidus = Cusps(-70.0);
  Calculation().HouseSystem = kHousePorphyry;
  EXPECT_EQ(placidus, Cusps(-70.0));
}

TEST_F(HouseCuspsTest, AnAnswerIsRememberedForItsLatitudeAndSystem) {
  // A search over many moments at one place asks once, Cancel included.
  for (int i = 0; i < 5; ++i) Cusps(70.0, -74.0, kT + i * 0.001);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(Calculation().HouseSystem, kHousePlacidus);
  Cusps(70.5);
  EXPECT_EQ(asked_, 2);
  Calculation().HouseSystem = kHouseKoch;
  Cusps(70.5);
  EXPECT_EQ(asked_, 3);
  ForgetHighLatitudeHouseAnswer();
  Cusps(70.5);
  EXPECT_EQ(asked_, 4);
}

TEST_F(HouseCuspsTest, TheChosenSystemIsUsedAtOnce) {
  answer_ = kHouseDayEastPoint;
  const HouseCuspArray chosen = Cusps(70.0);
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(Calculation().HouseSystem, kHouseDayEastPoint);
  // The setting is now the chosen system, which never asks, so the count stays at 1.
  EXPECT_EQ(chosen, Cusps(70.0));
  EXPECT_EQ(asked_, 1);
}

TEST_F(HouseCuspsTest, WithoutAHookTheCurrentSystemStays) {
  SetHighLatitudeHouseHook(nullptr);
  const HouseCuspArray c = Cusps(70.0);
  EXPECT_EQ(Calculation().HouseSystem, kHousePlacidus);
  Calculation().HouseSystem = kHousePorphyry;
  EXPECT_EQ(c, Cusps(70.0));  // Placidus beyond the polar circle
}

TEST_F(HouseCuspsTest, TheTrueMidheavenDirectedGivesTheSameCusps) {
  Calculation().HouseSystem = kHouseRegiomontanus;
  // Index 9 is the tenth cusp. It is taken from Regiomontanus, where it is the Midheaven; in some
  // other systems, such as the equal houses from the Ascendant, it is not.
  const double mc = Cusps(40.4251)[9];
  for (int system = 0; system < kHouseSystemCount; ++system) {
    Calculation().HouseSystem = static_cast<std::uint8_t>(system);
    const HouseCuspArray from_moment = Cusps(40.4251);
    HouseCuspArray from_mc{};
    HouseCuspsFromMC(from_mc, 40.4251, -74.0, kT, 123.0, mc);
    for (int i = 0; i < 12; ++i) {
      EXPECT_NEAR(std::remainder(from_mc[i] - from_moment[i], 360.0), 0, 1e-7)
          << "system " << system << " cusp " << i + 1;
    }
  }
}

TEST_F(HouseCuspsTest, UnknownSettingComputesNothing) {
  // No system has this number, so the -1 put in beforehand must survive.
  Calculation().HouseSystem = 13;
  HouseCuspArray c;
  c.fill(-1);
  HouseCusps(c, 40, -74, kT, 0);
  EXPECT_EQ(c[0], -1);
}

}  // namespace
}  // namespace pendrel
