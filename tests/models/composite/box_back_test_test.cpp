#include "models/composite/box/box_back_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/text/number_text.h"
#include "models/composite/box/composite_box.h"
#include "older_composite_fixture.h"

namespace pendrel {
namespace {

// 100 daily bars of a triangle wave, a Box whose one term is the same
// wave, and the LBC at bar 50.
class BoxBackTestTest : public test_older::OlderCompositeTest {
 protected:
  void SetUp() override {
    Build(100, test_older::kDay, Triangle, SunAt(0, 1));
    table_.History().BuildTimeAxis(table_.LastMoment());
    box_ = std::make_unique<TCompositeBoxModel>(&table_, &profile_);
    box_->Target.SetStdField(3);
    box_->RefreshTarget();
    auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
    for (std::int32_t i = 1; i <= table_.Positions(); ++i) term->Curve().SetValue(i, Triangle(i));
    box_->Terms.push_back(std::move(term));
    box_->RecalculateSum();
    profile_.SetLbc(table_.TimeOfBar(50));
    hooks_.LbcMoved = [this] { moves_.push_back(profile_.Lbc()); };
  }
  static double Triangle(std::int32_t i) { return 110 - std::abs((i - 1) % 20 - 10); }

  std::unique_ptr<TCompositeBoxModel> box_;
  TBackTestHooks hooks_;
  std::vector<double> moves_;
  TBackTestResults results_;
};

TEST(BoxBackTestText, HorizonsSkipLinesThatAreNoInteger) {
  const std::vector<std::string> lines = {"100", "abc", " 10 ", "-1", "", "3.5", "20x", "300"};
  const std::vector<std::int32_t> horizons = BackTestHorizons(lines);
  EXPECT_EQ(horizons, (std::vector<std::int32_t>{100, 10, 300}));
  EXPECT_EQ(SmallestHorizon(horizons), 10);
  EXPECT_EQ(SmallestHorizon({}), 100000);
}

TEST_F(BoxBackTestTest, StepsTheLbcWhileTheSmallestHorizonFitsAndPutsItBack) {
  EXPECT_EQ(BarsAfterLbc(profile_), 50);
  const double lbc = profile_.Lbc();
  ASSERT_TRUE(RunBackTest(*box_, profile_, 15, {100, 10, 20}, hooks_, results_));
  // 50, 65, 80; at 95 the 10 bars no longer fit.
  const std::vector<double> expected = {table_.TimeOfBar(50), table_.TimeOfBar(65),
                                        table_.TimeOfBar(80)};
  EXPECT_EQ(results_.LbcMoments, expected);
  ASSERT_EQ(moves_.size(), 4u);
  EXPECT_EQ(moves_.back(), lbc);
  EXPECT_EQ(profile_.Lbc(), lbc);

  ASSERT_EQ(results_.Columns.size(), 6u);
  for (std::int32_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    // 100 bars reach beyond the table everywhere.
    EXPECT_TRUE(IsMissing(results_.Columns[0][static_cast<std::size_t>(p)]));
    EXPECT_NEAR(results_.Columns[2][static_cast<std::size_t>(p)], 1, 1e-9);
    EXPECT_NEAR(results_.Columns[4][static_cast<std::size_t>(p)], 1, 1e-9);
    EXPECT_FALSE(IsMissing(results_.Columns[3][static_cast<std::size_t>(p)]));
  }

  const auto rows = BackTestTable(results_, table_.History());
  ASSERT_EQ(rows.size(), 6u);
  ASSERT_EQ(rows[0].size(), 7u);
  EXPECT_EQ(rows[0][0], "LBC/Interval");
  EXPECT_EQ(rows[1][0], "Average");
  EXPECT_EQ(rows[2][0], "+/- stat.");
  EXPECT_EQ(rows[3][1], "***");
  EXPECT_EQ(rows[1][1], "**");
  EXPECT_EQ(rows[2][1], "+0/-0");
  EXPECT_EQ(rows[1][3], "R=" + FloatToAdaptive(false, results_.Columns[2][0]));
  EXPECT_EQ(rows[1][4].rfind("CD=", 0), 0u);
  EXPECT_EQ(rows[2][3], "+3/-0 (100.00%)");
  EXPECT_EQ(rows[0][1], rows[0][2]);  // both columns of a horizon name it
  EXPECT_NE(rows[0][1], rows[0][3]);
}

TEST_F(BoxBackTestTest, EdgesOfTheRun) {
  // A step beyond the bars after the LBC still measures the LBC itself.
  ASSERT_TRUE(RunBackTest(*box_, profile_, 1000, {10}, hooks_, results_));
  EXPECT_EQ(results_.Positions(), 1);
  // No horizon: nothing measured, the table holds its first column only.
  ASSERT_TRUE(RunBackTest(*box_, profile_, 10, {}, hooks_, results_));
  EXPECT_EQ(results_.Positions(), 0);
  const auto rows = BackTestTable(results_, table_.History());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 1u);
  // A horizon of no length or below must not carry the LBC past the last
  // price bar.
  ASSERT_TRUE(RunBackTest(*box_, profile_, 20, {-15}, hooks_, results_));
  EXPECT_EQ(results_.LbcMoments.back(), table_.TimeOfBar(90));
  EXPECT_EQ(profile_.Lbc(), table_.TimeOfBar(50));

  // Without an LBC, or before the first price bar, nothing runs.
  moves_.clear();
  for (const double lbc : {kMissing, table_.TimeOfBar(1) - 10}) {
    profile_.SetLbc(lbc);
    EXPECT_FALSE(RunBackTest(*box_, profile_, 10, {10}, hooks_, results_));
    EXPECT_EQ(BarsAfterLbc(profile_), 0);
  }
  EXPECT_TRUE(moves_.empty());
}

// A history made here sets the program's bar limit, which later tests'
// tables take: the state test puts it back.
class BoxBackTestTable : public test::ProgramStateTest {};

TEST_F(BoxBackTestTable, StatisticsSkipValuesWithoutValueAndZeros) {
  TBackTestResults r;
  r.Horizons = {5};
  r.LbcMoments = {1, 2, 3, 4};
  r.Columns = {{0.5, -0.25, 0, kMissing}, {kMissing, kMissing, kMissing, kMissing}};
  TTime_Set history(10, 1.0 / 36525);
  const auto rows = BackTestTable(r, history);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1][1], "R=" + FloatToAdaptive(false, 0.25 / 3));
  EXPECT_EQ(rows[2][1], "+1/-1 (50.00%)");
  EXPECT_EQ(rows[6][1], "***");
  EXPECT_EQ(rows[1][2], "**");
  EXPECT_EQ(rows[2][2], "+0/-0");
}

}  // namespace
}  // namespace pendrel
