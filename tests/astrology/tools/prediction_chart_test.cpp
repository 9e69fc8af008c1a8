// The prediction window's computations: the offered techniques, the
// dignity grid from the kernel's ruler tables, the half-bar stepping, the
// transparency, the planet colours and the price scale.
#include "astrology/tools/prediction_chart.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_events/techniques/technique.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "program_state.h"

namespace pendrel {
namespace {

class PredictionChartTest : public test::ProgramStateTest {};

std::array<double, 40> NoValues() {
  std::array<double, 40> v;
  v.fill(kMissing);
  return v;
}

TEST_F(PredictionChartTest, TheSunOfNewYear2024AndAHarmonic) {
  // libswe's Sun at 2024-01-01 0h UT: 280.04 degrees, Capricorn 10 02'.
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  double xx[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_calc_ut(swe_julday(2024, 1, 1, 0, SE_GREG_CAL), SE_SUN, 0, xx, error), 0);
  EXPECT_NEAR(xx[0], 280.04, 0.01);
  std::array<double, 40> values = NoValues();
  values[0] = xx[0];
  std::vector<TDignityRow> rows = DignityRows(values, 0, 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Object, 0);
  // Saturn, Saturn, Jupiter, Mercury, Mars, Venus.
  EXPECT_EQ(rows[0].Rulers, (std::array<int, 6>{6, 6, 5, 2, 4, 3}));

  // Harmonic 3 with the Sun at 100 degrees: 300 degrees, and its rulers.
  values[0] = 100;
  values[4] = 200;
  rows = DignityRows(values, 0, 3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(rows[0].Position, 300);
  EXPECT_EQ(rows[0].Rulers[0], 6);  // Aquarius: Saturn
  EXPECT_EQ(rows[0].Rulers[1], 7);  // and Uranus
  EXPECT_DOUBLE_EQ(rows[1].Position, 240);
  // Kinds without longitudes give no grid.
  for (int kind : {1, 3, 5, 7, 10}) EXPECT_TRUE(DignityRows(values, kind, 1).empty()) << kind;
  EXPECT_FALSE(DignityRows(values, 2, 1).empty());
  EXPECT_EQ(DignityHeader1()[7], "Decanate");
  EXPECT_EQ(DignityHeader2()[3], "Modern");
}

TEST_F(PredictionChartTest, SteppingStaysWithinTheTable) {
  const double bar = 1.0 / 36525;
  const double first = 1.0, last = 1.0 + 10 * bar;
  EXPECT_DOUBLE_EQ(*SteppedMoment(first, +1, bar, first, last), first + bar / 2);
  EXPECT_FALSE(SteppedMoment(first, -1, bar, first, last));
  EXPECT_FALSE(SteppedMoment(last, +1, bar, first, last));
  EXPECT_DOUBLE_EQ(*SteppedMoment(last, -1, bar, first, last), last - bar / 2);
  EXPECT_FALSE(SteppedMoment(kMissing, +1, bar, first, last));
}

TEST_F(PredictionChartTest, OfferedTechniquesColoursAlphaAndPrices) {
  const std::string file = dir_.file("t.scn");
  {
    TSpecIniFile ini(file);
    for (const char* section : {"A", "B", "C"}) {
      ini.WriteString(section, "Name", std::string("Odd ") + section);
      ini.WriteString(section, "Kind", "5");
    }
    ini.WriteString("B", "Use", "0");
    ini.UpdateFile();
  }
  TScanList list;
  list.LoadFromFile(file);
  ASSERT_EQ(list.Count(), 3);
  const TOfferedTechniques offered = OfferedTechniques(list);
  EXPECT_EQ(offered.Names, (std::vector<std::string>{"Odd A", "Odd C"}));
  EXPECT_EQ(offered.Positions, (std::vector<int>{0, 2}));

  EXPECT_EQ(AlphaForBar(200), 55);
  EXPECT_EQ(AlphaForBar(0), 255);
  EXPECT_EQ(TechniquePlanetColor(0), 0x4080FFu);
  EXPECT_EQ(TechniquePlanetColor(30), 0xFFFF00u);
  EXPECT_EQ(TechniquePlanetColor(12), 255u);  // 12 mod 6 = 0
  EXPECT_EQ(TechniquePlanetColor(17), 0u);

  EXPECT_FALSE(PriceRange(100, 100));
  const TPriceRange range = *PriceRange(300, 100);
  EXPECT_EQ(range.Low, 100);
  EXPECT_EQ(range.High, 300);
  EXPECT_DOUBLE_EQ(PriceOfLongitude(range, 180), 200);
}

TEST_F(PredictionChartTest, TheNatalMaskAndTheWheelMode) {
  const ObjectFlags mask = PredictionNatalMask();
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const int expected = (i <= 9 || i == 18) ? 1 : (i >= 19 && i <= 29) ? 9 : 0;
    EXPECT_EQ(mask[static_cast<std::size_t>(i)], expected);
  }
  // The natal ring (mode 2) goes with "Nat"; the technique alone without.
  EXPECT_EQ(PredictionWheelMode(true), 2);
  EXPECT_EQ(PredictionWheelMode(false), 0);
}

}  // namespace
}  // namespace pendrel
