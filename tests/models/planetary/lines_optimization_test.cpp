// The planetary lines optimization: the combinations it tries, turning
// points of a wave, the touch test of a copy against tops and bottoms
// counted apart, breaking off, and the clone "Add Checked" makes.
#include "models/planetary/lines_optimization.h"

#include <gtest/gtest.h>

#include <vector>

#include "line_fixture.h"

namespace pendrel::test {
namespace {

class LinesOptimizationTest : public PlanetaryLineTest {
 protected:
  // 100 bars with a price bar at each; the Sun's longitude is 10 + bar.
  void SetUp() override {
    PlanetaryLineTest::SetUp();
    MakeTable(100);
    std::vector<double> sun;
    for (int i = 1; i <= 100; ++i) sun.push_back(10.0 + i);
    SetLongitudes(0, sun);
    TTime_Set& h = table_->History();
    for (int i = 1; i <= 100; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = table_->TimeOfBar(i);
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
  }
  static double OnCopy(int copy, int bar) { return 10.0 + bar + 360.0 * copy; }
  TLinesOptimizationOptions Options(int min_touch) const {
    TLinesOptimizationOptions o;
    o.MinTouch = min_touch;
    o.PriceLow = 600;
    o.PriceHigh = 900;
    return o;
  }
};

TEST_F(LinesOptimizationTest, CountsTheCombinations) {
  for (const auto& [max_multiply, count] :
       std::vector<std::pair<int, std::int64_t>>{{5, 19'440}, {1, 120 * 18}, {2, 120 * 3 * 18}}) {
    TLinesOptimizationOptions o = Options(3);
    o.MaxMultiply = max_multiply;
    EXPECT_EQ(TLinesOptimization(*table_, o, {}).CountCandidates(), count) << max_multiply;
  }
}

TEST_F(LinesOptimizationTest, TurningPointsAreStrictExtremes) {
  // A peak at bar 3, a flat top over bars 6 and 7, a trough at bar 9.
  const std::vector<double> wave = {1, 2, 5, 2, 3, 4, 4, 3, 1, 2, kMissing, 5, 1};
  const std::vector<WavePoint> points = WaveTurningPoints(*table_, wave);
  EXPECT_EQ(points, (std::vector<WavePoint>{{3, 1, 5}, {4, -1, 2}, {9, -1, 1}}));
}

TEST_F(LinesOptimizationTest, ACopyWithEnoughTopsKeepsEveryTouchingPoint) {
  const auto line = Line(SingleBody(0), 600, 900);
  // Three tops and two bottoms on copy 2, in two waves; a top of value 0.
  const std::vector<std::vector<WavePoint>> waves = {
      {{20, 1, OnCopy(2, 20)}, {50, -1, OnCopy(2, 50)}, {30, 1, OnCopy(2, 30)}},
      {{40, 1, OnCopy(2, 40)}, {60, -1, OnCopy(2, 60)}, {70, 1, 0}}};
  TLinesOptimization three(*table_, Options(3), waves);
  ASSERT_TRUE(three.TestLine(*line));
  EXPECT_EQ(line->HitKinds, ObjectSet{kHitTops});
  EXPECT_EQ(line->Points, (std::vector<TIntersect>{
                              {2, 20, 1}, {2, 50, -1}, {2, 30, 1}, {2, 40, 1}, {2, 60, -1}}));
  line->ClearPoints();
  TLinesOptimization two(*table_, Options(2), waves);
  ASSERT_TRUE(two.TestLine(*line));
  EXPECT_EQ(line->HitKinds, (ObjectSet{kHitTops, kHitBottoms}));
  line->ClearPoints();
  TLinesOptimization four(*table_, Options(4), waves);
  EXPECT_FALSE(four.TestLine(*line));
  EXPECT_TRUE(line->Points.empty());
  // A value of 0 has no tolerance: never touched, even on the line.
  const auto zero_line = Line(SingleBody(0), -500, 500);
  TLinesOptimization zero(*table_, Options(1), {{{70, 1, 0}}});
  EXPECT_FALSE(zero.TestLine(*zero_line));
}

TEST_F(LinesOptimizationTest, TheSearchFindsTheLineAndBreakingOffKeepsWhatItFound) {
  const std::vector<std::vector<WavePoint>> waves = {
      {{20, 1, OnCopy(2, 20)}, {30, 1, OnCopy(2, 30)}, {40, 1, OnCopy(2, 40)}}};
  TLinesOptimizationOptions o = Options(3);
  o.MaxMultiply = 1;
  TLinesOptimization search(*table_, o, waves);
  std::vector<std::unique_ptr<TPlanetsLine>> out;
  const TLinesOptimizationResult r = search.Run(out);
  EXPECT_EQ(r.Done, 120 * 18);
  ASSERT_FALSE(out.empty());
  const auto sun = std::find_if(out.begin(), out.end(), [](const auto& l) {
    return l->ObjectA == 0 && l->ObjectB == 0 && l->ScaleIndex == 4 && l->Sign == 1;
  });
  ASSERT_NE(sun, out.end());
  EXPECT_EQ((*sun)->Points.size(), 3u);
  // Stopped after the first combination: nothing found, nothing more tried.
  TLinesOptimization broken(*table_, o, waves);
  broken.Step = [](const TLinesOptimizationResult&) { return false; };
  std::vector<std::unique_ptr<TPlanetsLine>> none;
  const TLinesOptimizationResult b = broken.Run(none);
  EXPECT_TRUE(b.Stopped);
  EXPECT_EQ(b.Done, 1);
  EXPECT_TRUE(none.empty());
}

TEST_F(LinesOptimizationTest, AddCheckedEnablesExactlyTheHitCopies) {
  const auto line = Line(SingleBody(0), 600, 900);
  TLinesOptimization search(*table_, Options(2),
                            {{{20, 1, OnCopy(2, 20)}, {30, 1, OnCopy(2, 30)}}});
  ASSERT_TRUE(search.TestLine(*line));
  const auto clone = CloneWithHitCopies(*line);
  const auto* planets = dynamic_cast<const TPlanetsLine*>(clone.get());
  ASSERT_NE(planets, nullptr);
  EXPECT_TRUE(planets->Points.empty());
  for (std::int64_t k = line->FirstCopy; k <= line->LastCopy; ++k)
    EXPECT_EQ(planets->EnabledCopies.Contains(static_cast<int>(k - line->FirstCopy)), k == 2) << k;
}

}  // namespace
}  // namespace pendrel::test
