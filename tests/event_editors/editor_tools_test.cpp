// The rules behind the events model editor's pickers and page tools.
#include "event_editors/editor_tools.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/chart/aspect_table.h"
#include "foundation/text/angle_text.h"

namespace pendrel {
namespace {

// Checks which members the pickers offer, how a picked set becomes one object, and a group of
// small helpers for phases, combination search, angle ranges, file names, asteroid lists and a
// sample track. Each test passes in plain values and compares what comes back, so the tests can
// run in any order. The combination search and the asteroid check lines get their data through
// callbacks, which lets the tests give fixed answers.
TEST(EditorToolsTest, PickersOfferTheirAllowedSets) {
  TChartRec natal;
  // Only objects 0 to 8 get a longitude. Object 9 keeps the value of a fresh TChartRec, which
  // counts as not in the chart.
  for (int object = 0; object <= 8; ++object) natal.GeoLongitude[object] = 10.0 * object + 1;
  // A natal frame offers what the chart has: no Pluto here.
  const ObjectSet from_natal = AllowedObjects(std::uint8_t{0}, natal);
  EXPECT_EQ(from_natal, ObjectSet::Range(0, 8));
  EXPECT_FALSE(from_natal.Contains(9));
  // Transit: 0..35, 38 and 39; no frame field: every object.
  ObjectSet transit = ObjectSet::Range(0, 35);
  transit.Add(38).Add(39);
  EXPECT_EQ(AllowedObjects(std::uint8_t{1}, natal), transit);
  EXPECT_EQ(AllowedObjects(std::nullopt, natal), ObjectSet::Range(0, 39));
  // Aspects: those in use without the parallels.
  ObjectSet aspects = ObjectSet::Range(1, AspectsInUse());
  aspects.Remove(22).Remove(23);
  // The first argument picks the kind of set: 1 gives the aspects, 2 and 3 give 1 to 12. Of these
  // calls only the one for kind 2 passes a frame.
  EXPECT_EQ(AllowedMembers(1, std::nullopt, natal), aspects);
  EXPECT_FALSE(AllowedAspects().Contains(22));
  // Leaving out 22 and 23 makes a gap in the set and does not cut it off there.
  EXPECT_TRUE(AllowedAspects().Contains(24));
  EXPECT_EQ(AllowedMembers(2, std::uint8_t{0}, natal), ObjectSet::Range(1, 12));
  EXPECT_EQ(AllowedMembers(3, std::nullopt, natal), ObjectSet::Range(1, 12));
}

TEST(EditorToolsTest, SingleObjectIsTheLowestMemberAndNoneIsObjectZero) {
  EXPECT_EQ(SingleObjectFromAnswer({}, 39), 0);
  EXPECT_EQ(SingleObjectFromAnswer({7, 3}, 39), 3);
  // Members past the last one count as none.
  EXPECT_EQ(SingleObjectFromAnswer({45}, 39), 0);
  // The second argument is the last valid member, so the 45 that is dropped against 39 is accepted
  // against 255.
  EXPECT_EQ(SingleObjectFromAnswer({45}, 255), 45);
}

TEST(EditorToolsTest, WaxingAndWaningByPlanet) {
  using P = std::array<bool, 8>;
  // Item 0 is the Moon, item 3 Mars.
  EXPECT_EQ(WaxingPhases(0), (P{true, true, true, true, false, false, false, false}));
  EXPECT_EQ(WaxingPhases(3), (P{false, false, true, true, false, false, true, true}));
  EXPECT_EQ(WaningPhases(2), (P{false, false, false, false, true, true, true, true}));
  // For Mars the phases alternate in pairs: 2, 3, 6 and 7 wax while 0, 1, 4 and 5 wane. The two
  // answers for one planet are complements.
  EXPECT_EQ(WaningPhases(3), (P{true, true, false, false, true, true, false, false}));
}

TEST(EditorToolsTest, BestCombinationTriesEveryRowAndKeepsTheFirstBest) {
  // Two rows tie at 7.0, and {1, 0, 0, 1} is visited before {1, 1, 0, 0}, so a later equal value
  // must not replace the best. 1e10 means no value and must lose although it is the largest
  // number.
  std::map<std::array<int, 4>, double> values = {
      {{0, 1, 2, 0}, 5.0}, {{1, 0, 0, 1}, 7.0}, {{1, 1, 0, 0}, 7.0}, {{0, 0, 0, 0}, 1e10}};
  std::vector<std::array<int, 4>> asked;
  const TCombinationSearch search =
      BestCombination({2, 2, 3, 2}, [&](const std::array<int, 4>& rows) {
        asked.push_back(rows);
        const auto found = values.find(rows);
        return found == values.end() ? 1e10 : found->second;
      });
  // Rows without a value are counted as well, so this is the full product, 24.
  EXPECT_EQ(search.Evaluated, 2 * 2 * 3 * 2);
  EXPECT_EQ(asked.size(), 24u);
  // The first list is the outermost loop.
  EXPECT_EQ(asked[1], (std::array<int, 4>{0, 0, 0, 1}));
  ASSERT_TRUE(search.Best);
  EXPECT_EQ(*search.Best, (std::array<int, 4>{1, 0, 0, 1}));
  EXPECT_EQ(search.BestValue, 7.0);

  // No value anywhere: no best.
  const TCombinationSearch none =
      BestCombination({3, 2, 1, 1}, [](const std::array<int, 4>&) { return 1e10; });
  EXPECT_FALSE(none.Best);
  EXPECT_EQ(none.Evaluated, 6);
}

TEST(EditorToolsTest, AngleRangeLineInTheCoordinatesForm) {
  // 1 degree, step 2, three below and two above: -5 ... 5.
  EXPECT_EQ(AngleRangeLine(0, 1, 2, 3, 2),
            "ANGLE RANGE: " + ZodiacPosToStr(2, -5) + " ... " + ZodiacPosToStr(2, 5));
  // Coordinate 4 writes signed degrees where coordinate 0 writes zodiac positions; the bounds are
  // worked out in the same way.
  EXPECT_EQ(AngleRangeLine(4, 1, 2, 3, 2),
            "ANGLE RANGE: " + AngleToStrFixed(2, -5) + " ... " + AngleToStrFixed(2, 5));
  // The literal is split after the degree sign because a hex escape takes in all hex digits that
  // follow, and the zeros of the minutes would become part of it.
  EXPECT_EQ(AngleToStrFixed(2, -5),
            "-005\xB0"
            "00'00\"");
}

TEST(EditorToolsTest, FundamentalsFileNameDecidesTheMode) {
  // The mode is 1 when the extension FND_D occurs in any letter case, even with another extension
  // behind it, as in b.Fnd_D.txt. The name loses its folder and everything from the first dot.
  const struct {
    const char* file;
    const char* name;
    int mode;
  } cases[] = {{"/data/Fundamentals/GDP.FND_D", "GDP", 1},
               {"GDP.fnd_d", "GDP", 1},
               {"GDP.fnd", "GDP", 0},
               {"/x/GDP", "GDP", 0},
               {"a/b.Fnd_D.txt", "b", 1}};
  for (const auto& c : cases) {
    const TFundamentalChoice choice = FundamentalFileChoice(c.file);
    EXPECT_EQ(choice.Name, c.name) << c.file;
    EXPECT_EQ(choice.Mode, c.mode) << c.file;
  }
}

TEST(EditorToolsTest, AsteroidTools) {
  const auto& numbers = MostImportantAsteroids();
  EXPECT_EQ(numbers.front(), 1);
  // The list keeps an order of its own and is not sorted: 34 stands at index 7 and 30 comes last.
  EXPECT_EQ(numbers[7], 34);
  EXPECT_EQ(numbers.back(), 30);

  TAsteroidSlots asteroids{};
  // The lines are unsorted and hold 2 twice; AsteroidNumbers gives the numbers back ascending and
  // without the repeat.
  ASSERT_TRUE(AsteroidSlotsFromLines({"9", "2", "1", "2"}, asteroids));
  EXPECT_EQ(AsteroidNumbers(asteroids), (std::vector<int>{1, 2, 9}));
  // The callback returns false for a number it has no data for, and the line for 9 then carries no
  // name.
  const auto lines = AsteroidCheckLines(AsteroidNumbers(asteroids), [](int n, std::string& name) {
    if (n > 2) return false;
    name = n == 1 ? "Ceres" : "Pallas";
    return true;
  });
  EXPECT_EQ(lines, (std::vector<std::string>{"# 1 (Ceres) available", "# 2 (Pallas) available",
                                             "# 9 unvailable"}));

  // The number is the part between the first @ and the next one or the end of the line. A line
  // without an @ is dropped.
  EXPECT_EQ(AsteroidNumbersFromDialogLines({"Ceres@1@x", "Vesta@4", "no number"}),
            (std::vector<std::string>{"1", "4"}));
}

TEST(EditorToolsTest, SampleTrackIsARetrogradeLoop) {
  const auto& track = SampleTrack();
  EXPECT_NEAR(track.front(), 172.45, 1e-9);
  EXPECT_NEAR(track.back(), 275.98, 1e-9);
  const double lowest = *std::min_element(track.begin(), track.end());
  EXPECT_NEAR(lowest, 169.0, 0.01);
  // The track falls from 172.45 to about 169 and then climbs to 275.98, so an early pair of points
  // decreases and a later pair increases.
  EXPECT_GT(track[0], track[10]);
  EXPECT_LT(track[100], track[150]);
}

}  // namespace
}  // namespace pendrel
