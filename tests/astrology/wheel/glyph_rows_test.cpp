// The glyph rows of one ring: which objects go out into a second or third
// row and which slide along their row.
#include "astrology/wheel/glyph_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pendrel {
namespace {

struct TLayout {
  std::array<double, kChartObjectCount> radial{}, angular{};
};

// Objects placed at the given angles, all others off; the house cusps as
// the group.
TLayout Lay(const std::vector<std::pair<int, double>>& objects, double g, double step) {
  std::array<double, kChartObjectCount> angles{};
  std::array<std::uint16_t, kChartObjectCount> flags{};
  for (const auto& [o, a] : objects) {
    angles[static_cast<std::size_t>(o)] = a;
    flags[static_cast<std::size_t>(o)] = 1;
  }
  TLayout out;
  out.radial.fill(-7);  // unflagged entries keep what they held
  out.angular.fill(-7);
  LayoutGlyphRows(angles, flags, out.radial, out.angular, ObjectSet::Range(18, 29), g, step);
  return out;
}

using Offsets = std::vector<std::pair<double, double>>;  // (radial, angular)

Offsets Of(const TLayout& l, const std::vector<int>& objects) {
  Offsets o;
  for (int n : objects)
    o.emplace_back(l.radial[static_cast<std::size_t>(n)], l.angular[static_cast<std::size_t>(n)]);
  return o;
}

TEST(GlyphRows, PlacementRules) {
  const struct {
    const char* name;
    std::vector<std::pair<int, double>> objects;
    double step;
    Offsets expected;
  } kCases[] = {
      {"a near second slides along row 0", {{0, 10.0}, {1, 12.0}}, 5, {{0, 0}, {0, 5}}},
      {"four at one angle fill the rows, the fourth slides",
       {{0, 100.0}, {1, 100.0}, {2, 100.0}, {3, 100.0}},
       5,
       {{0, 0}, {20, 0}, {40, 0}, {40, 5}}},
      {"late in a sector the next row comes before a slide",
       {{0, 26.0}, {1, 27.0}},
       5,
       {{0, 0}, {20, 0}}},
      {"slide, sector guard and nudge",
       {{0, 26.0}, {1, 27.0}, {2, 29.0}},
       5,
       {{5, 0}, {20, 0}, {0, -1}}},
      {"no step: only exact ties leave row 0",
       {{0, 50.0}, {1, 50.5}, {2, 50.5}, {3, 50.5}, {4, 51.0}},
       0,
       {{0, 0}, {0, 0}, {20, 0}, {40, 0}, {0, 0}}},
      // They do not push each other; the sector guard alone keeps 359 two
      // degrees before 360.
      {"the wrap at 360 is not treated", {{0, 359.0}, {1, 1.0}}, 5, {{0, -1}, {0, 0}}},
      {"sorted by angle, not by number", {{5, 12.0}, {6, 10.0}}, 5, {{0, 5}, {0, 0}}},
      {"a step above 1e8 counts as 0", {{0, 10.0}, {1, 12.0}}, 2e8, {{0, 0}, {0, 0}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<int> objects;
    for (const auto& [o, a] : c.objects) objects.push_back(o);
    EXPECT_EQ(Of(Lay(c.objects, 20, c.step), objects), c.expected);
  }
}

TEST(GlyphRows, TheSecondOfTwoNeighboursEndsTheRowCursorAtOneAndAHalfSteps) {
  // After 10.0 (row 0, cursor 15) and 12.0 (slid, cursor 22.5), a body at
  // 22.0 finds row 0 taken but 22 + 5 beyond the cursor: it slides too;
  // at 23.0 it would have stood in row 0.
  const TLayout a = Lay({{0, 10.0}, {1, 12.0}, {2, 22.0}}, 20, 5);
  EXPECT_EQ(Of(a, {2}), (Offsets{{0, 5}}));
  const TLayout b = Lay({{0, 10.0}, {1, 12.0}, {2, 23.0}}, 20, 5);
  EXPECT_EQ(b.radial[2], 0);
  EXPECT_EQ(b.angular[2], 0);
}

TEST(GlyphRows, CuspsAreLaidOutAmongThemselvesAndNeverMoved) {
  // A body among three cusps: the cusps do not push it, and the cusp that
  // slides past its sector's end is not brought back.
  const TLayout l = Lay({{0, 28.0}, {18, 28.0}, {19, 28.5}, {20, 28.7}}, 20, 5);
  EXPECT_EQ(Of(l, {0}), (Offsets{{0, 0}}));
  EXPECT_EQ(Of(l, {18, 19, 20}), (Offsets{{0, 0}, {20, 0}, {0, 5}}));
  // Unflagged objects keep their entries.
  EXPECT_EQ(l.radial[5], -7);
  EXPECT_EQ(l.angular[39], -7);
}

TEST(GlyphRows, GlyphsShownOutOfOrderChangePlacesAndRows) {
  // 10 stays, 12 slides to 17 in row 0, 13 takes row 1 at 13 and 14
  // slides to 19 in row 1: 13 now shows before 12. The two exchange their
  // shown angles and their rows.
  const TLayout l = Lay({{0, 10.0}, {1, 12.0}, {2, 14.0}, {3, 13.0}}, 20, 5);
  EXPECT_EQ(Of(l, {0, 1, 2, 3}), (Offsets{{0, 0}, {20, 1}, {20, 5}, {0, 4}}));
}

}  // namespace
}  // namespace pendrel
