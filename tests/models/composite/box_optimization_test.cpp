#include "models/composite/box/box_optimization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "models/composite/box/composite_box.h"
#include "older_composite_fixture.h"
#include "shell/run_options.h"

namespace pendrel {
namespace {

// A Box over N daily bars whose target is the close; its terms are given
// as curves.
class BoxOptimizationTest : public test_older::OlderCompositeTest {
 protected:
  void Make(std::int32_t n, const Curve& price) {
    Build(n, test_older::kDay, price, SunAt(0, 1));
    table_.History().BuildTimeAxis(table_.LastMoment());
    box_ = std::make_unique<TCompositeBoxModel>(&table_, &profile_);
    box_->Target.SetStdField(3);
    box_->RefreshTarget();
    box_->ShowAll();
    ProgramRandom().Seed(7);
  }
  TCompositeBoxTerm& AddTerm(const Curve& curve, double w = 1, bool selected = true) {
    auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
    for (std::int32_t i = 1; i <= table_.Positions(); ++i) term->Curve().SetValue(i, curve(i));
    term->W = w;
    term->Selected = selected;
    box_->Terms.push_back(std::move(term));
    return *box_->Terms.back();
  }
  std::vector<bool> Selected() const {
    std::vector<bool> out;
    for (const auto& term : box_->Terms) out.push_back(term->Selected);
    return out;
  }
  static double Triangle(std::int32_t i) { return 110 - std::abs((i - 1) % 20 - 10); }
  static double Missing(std::int32_t) { return kMissing; }
  // Against the triangle: the same shape, a weaker copy with a wobble,
  // and the opposite.
  static double Wobbly(std::int32_t i) { return Triangle(i) + ((i % 3) - 1) * 4.0; }
  static double Opposite(std::int32_t i) { return -Triangle(i); }

  std::unique_ptr<TCompositeBoxModel> box_;
};

TEST_F(BoxOptimizationTest, WeightIsTheCovarianceOverBarsWhereBothExist) {
  Make(30, [](std::int32_t i) { return 2.0 * i; });
  TCompositeBoxTerm& near = AddTerm([](std::int32_t i) { return i <= 3 ? 1.0 * i : kMissing; }, 9);
  // Values only outside the interval: no pair, no weight.
  TCompositeBoxTerm& apart = AddTerm([](std::int32_t i) { return i >= 10 ? 1.0 : kMissing; }, 9);
  TCompositeBoxTerm& off = AddTerm([](std::int32_t i) { return 1.0 * i; }, 9, false);
  box_->Offset = 5;
  TBoxOptimizer optimizer(*box_);
  optimizer.OptimizeWeights(1, 3);
  // Curve 1, 2, 3 against target 2, 4, 6: sum of (x - 2)(y - 4) / 3.
  EXPECT_NEAR(near.W, 4.0 / 3, 1e-12);
  EXPECT_EQ(apart.W, 0);
  EXPECT_NEAR(off.W, 4.0 / 3, 1e-12);
  EXPECT_TRUE(off.Selected);  // every term takes part
  EXPECT_EQ(box_->Offset, 0);

  // The same bars as drawn intervals, in either order.
  off.Selected = false;
  near.W = apart.W = off.W = 9;
  optimizer.OptimizeWeightsOnIntervals({{3, 2}, {1, 1}});
  EXPECT_NEAR(near.W, 4.0 / 3, 1e-12);
  EXPECT_EQ(apart.W, 0);
  EXPECT_TRUE(off.Selected);

  // Two pairs are too few.
  optimizer.OptimizeWeights(1, 2);
  EXPECT_EQ(near.W, 0);
}

TEST_F(BoxOptimizationTest, SimpleOptimizationUsesTheBarsUpToTheLbc) {
  Make(40, [](std::int32_t i) { return 2.0 * i; });
  profile_.SetLbcPercent(50);
  const std::int32_t lbc = profile_.LbcTableBar();
  ASSERT_GT(lbc, 5);
  ASSERT_LT(lbc, 40);
  TCompositeBoxTerm& t = AddTerm([](std::int32_t i) { return 1.0 * i; }, 9, false);
  TBoxOptimizer(*box_).SimpleOptimization();
  // Over 1..L the target is twice the curve: the covariance is twice the
  // curve's variance, (L^2 - 1) / 12.
  EXPECT_NEAR(t.W, 2 * (lbc * lbc - 1) / 12.0, 1e-9);
  EXPECT_FALSE(t.Selected);
}

TEST_F(BoxOptimizationTest, RunNeedsTwoTermsAndFollowsTheMethod) {
  Make(41, Triangle);
  TCompositeBoxTerm& a = AddTerm(Triangle, 5);
  TBoxOptimizationChoice choice;
  choice.FirstBar = 1;
  choice.LastBar = 41;
  TBoxOptimizer optimizer(*box_);
  optimizer.Run(choice);
  EXPECT_EQ(a.W, 5);  // one term: nothing

  TCompositeBoxTerm& b = AddTerm(Opposite, 5, false);
  optimizer.Run(choice);
  EXPECT_GT(a.W, 0);
  EXPECT_LT(b.W, 0);
  EXPECT_TRUE(b.Selected);

  // Weight + genetic: the opposite term has a negative weight, so both
  // curves now follow the target and the search keeps them.
  choice.Method = kWeightAndGeneticMethod;
  choice.Variant = kSelectBestTerms;
  choice.LastBar = 31;  // from a low to a high: the close went up
  b.Selected = false;
  optimizer.Run(choice);
  EXPECT_GT(box_->Correlation, 0.99);
  EXPECT_EQ(box_->CloseDirection, 1);

  // Kind 5 with the weight method works on the drawn intervals only.
  choice.Method = kOptimizeWeightsMethod;
  choice.IntervalKind = kOptimizeSelected;
  choice.SelectedIntervals = {{1, 2}};
  optimizer.Run(choice);
  EXPECT_EQ(a.W, 0);
}

TEST_F(BoxOptimizationTest, OneDimensionalSearchKeepsAToggleWithoutScore) {
  Make(41, Triangle);
  TCompositeBoxTerm& only = AddTerm(Triangle);
  // Five toggles of the only term: off (no sum, no score: kept), on (as
  // good: kept), off, on, off.
  TBoxOptimizer(*box_).SelectTerms(1, 41, kSelect1D, 7);
  EXPECT_FALSE(only.Selected);
}

TEST_F(BoxOptimizationTest, OneDimensionalSearchNeverEndsBelowItsStart) {
  Make(41, Triangle);
  AddTerm(Triangle);
  AddTerm(Wobbly, 1, false);
  AddTerm(Opposite, 0.5);
  AddTerm(Opposite, 0.3);
  TBoxOptimizer optimizer(*box_);
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ProgramRandom().Seed(seed);
    for (auto& term : box_->Terms) term->Selected = true;
    box_->RecalculateSum();
    box_->CorrelationOnRange(1, 41, false);
    const double start = box_->Correlation;
    // A kept selection never scores below the best so far (a selection
    // without a score has Correlation 1e10).
    optimizer.SelectTerms(1, 41, kSelect1D, 7);
    EXPECT_GE(box_->Correlation, start);
  }
}

TEST_F(BoxOptimizationTest, BestTermsSelectsTheHighestSingleScores) {
  Make(41, Triangle);
  AddTerm(Wobbly);
  AddTerm(Missing);
  AddTerm(Triangle);
  AddTerm(Opposite);
  struct Case {
    std::int32_t terms;
    std::vector<bool> selected;
  } const cases[] = {
      {1, {false, false, true, false}},
      {2, {true, false, true, false}},
      // More than the scored terms: all scored ones, the unscored left out.
      {100, {true, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    TBoxOptimizer(*box_).SelectTerms(1, 41, kSelectBestTerms, c.terms);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(BoxOptimizationTest, TwoDimensionalSearchGrowsWhileTheScoreHolds) {
  Make(41, Triangle);
  AddTerm(Opposite, 4);
  AddTerm(Wobbly);
  AddTerm(Triangle);
  AddTerm(Triangle);  // with the first copy r stays 1: equal, accepted
  TBoxOptimizer(*box_).SelectTerms(1, 41, kSelect2D, 7);
  // The wobble and the opposite lower r: the search stops before them.
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, true}));
  EXPECT_NEAR(box_->Correlation, 1, 1e-12);
}

TEST_F(BoxOptimizationTest, SearchesWithoutAStartingScoreChangeNothing) {
  Make(41, Triangle);
  AddTerm(Missing);
  AddTerm(Missing, 1, false);
  AddTerm(Missing);
  for (const std::int32_t variant : {kSelect1D, kSelectBestTerms, kSelect2D}) {
    SCOPED_TRACE(variant);
    TBoxOptimizer(*box_).SelectTerms(1, 41, variant, 7);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true}));
  }
  TBoxOptimizer(*box_).SelectTermsOnIntervals({{1, 41}});
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true}));
  TBoxOptimizer(*box_).OptimizeCorrelationOnKind(kBoxIntervalAB);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true}));
}

TEST_F(BoxOptimizationTest, MenuPassDropsTermsThatLowerTheCorrelation) {
  Make(41, Triangle);
  profile_.SetLbcPercent(50);
  AddTerm(Triangle);
  AddTerm(Wobbly);
  AddTerm(Opposite, 4, false);
  TBoxOptimizer(*box_).OptimizeCorrelationOnKind(kBoxIntervalA);
  EXPECT_EQ(box_->IntervalKind, kBoxIntervalA);
  // The triangle alone is better than with the wobble; the opposite would
  // turn the sum over.
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
}

TEST_F(BoxOptimizationTest, ProfitSearchRestoresTheInterval) {
  Make(41, Triangle);
  box_->ProfitFrom = 5;
  box_->ProfitTo = 30;
  box_->ShowBuySell = false;
  // A flat sum has no marks, no trades and a profit of 0: nothing changes.
  AddTerm([](std::int32_t) { return 3.0; });
  AddTerm([](std::int32_t) { return 4.0; }, 1, false);
  TBoxOptimizer optimizer(*box_);
  optimizer.OptimizeProfit(1, 41);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(box_->ShowBuySell);
  EXPECT_EQ(box_->ProfitFrom, 5);
  EXPECT_EQ(box_->ProfitTo, 30);

  // Trading on the triangle gains; the opposite curve turns the sum over,
  // trades it wrong and is dropped.
  box_->Terms.clear();
  AddTerm(Triangle);
  AddTerm(Opposite, 2, false);
  optimizer.OptimizeProfitOnIntervals({{41, 1}});
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(box_->ShowBuySell);
  EXPECT_EQ(box_->ProfitFrom, 5);
  EXPECT_EQ(box_->ProfitTo, 30);
  // No drawn interval: nothing at all.
  optimizer.OptimizeProfitOnIntervals({});
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
}

TEST_F(BoxOptimizationTest, HooksSeeProgressAndRepaints) {
  Make(41, Triangle);
  for (int k = 0; k < 12; ++k) AddTerm(Triangle);
  std::vector<std::int32_t> progress;
  int repaints = 0, steps = 0, refreshed = 0;
  TBoxOptimizationHooks hooks;
  hooks.Progress = [&](std::int32_t p) { progress.push_back(p); };
  hooks.Repaint = [&] { ++repaints; };
  hooks.Step = [&] { ++steps; };
  hooks.TermsChanged = [&] { ++refreshed; };
  TBoxOptimizer(*box_, hooks).OptimizeWeights(1, 41);
  EXPECT_EQ(repaints, 2);  // after terms 0 and 10
  EXPECT_EQ(steps, 12);
  ASSERT_EQ(progress.size(), 13u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress[11], 100);
  EXPECT_EQ(progress.back(), -1);  // hidden at the end
  EXPECT_EQ(refreshed, 1);
}

// The older Box's search: random inversions, each kept unless the score
// falls; three passes of as many steps as terms.
TEST_F(BoxOptimizationTest, RandomInversionsKeepWhatDoesNotLowerTheScore) {
  Make(41, Triangle);
  profile_.SetLbcPercent(50);
  AddTerm(Triangle);
  AddTerm(Opposite, 4);
  AddTerm(Wobbly, 1, false);
  std::vector<std::int32_t> progress;
  TBoxOptimizationHooks hooks;
  hooks.Progress = [&](std::int32_t p) { progress.push_back(p); };
  TBoxOptimizer(*box_, hooks).CorrelationByInversions(kBoxIntervalA);
  EXPECT_EQ(box_->IntervalKind, kBoxIntervalA);
  // The opposite curve, four times as heavy, turns the sum over: once drawn
  // it goes and never comes back.
  const double r = box_->Correlation;
  EXPECT_FALSE(box_->Terms[1]->Selected);
  EXPECT_GT(r, 0.9);
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(progress[0], 100 / 9);
  EXPECT_EQ(progress[8], 100);
  EXPECT_EQ(progress.back(), -1);

  // Aborted after the first step: one inversion at most, the selection
  // reached kept and the list refreshed.
  const std::vector<bool> before = Selected();
  int asked = 0, refreshed = 0;
  TBoxOptimizationHooks abort;
  abort.Aborted = [&] { return ++asked > 0; };
  abort.TermsChanged = [&] { ++refreshed; };
  TBoxOptimizer(*box_, abort).CorrelationByInversions(kBoxIntervalA);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(refreshed, 1);
  int changed = 0;
  for (std::size_t k = 0; k < before.size(); ++k) changed += Selected()[k] != before[k];
  EXPECT_LE(changed, 1);

  // A profit of exactly 0 (a flat sum trades nothing) changes nothing, and
  // "Buy/Sell Points" comes back as it was.
  box_->Terms.clear();
  AddTerm([](std::int32_t) { return 3.0; });
  AddTerm([](std::int32_t) { return 4.0; }, 1, false);
  box_->ShowBuySell = false;
  TBoxOptimizer(*box_).ProfitByInversions();
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(box_->ShowBuySell);
}

TEST_F(BoxOptimizationTest, WeightRunEndsWhenAborted) {
  Make(41, Triangle);
  for (int k = 0; k < 5; ++k) AddTerm(Triangle, 7);
  TBoxOptimizationHooks hooks;
  hooks.Aborted = [] { return true; };
  TBoxOptimizer(*box_, hooks).SimpleOptimization();
  EXPECT_NE(box_->Terms[0]->W, 7);
  EXPECT_EQ(box_->Terms[1]->W, 7);
}

TEST_F(BoxOptimizationTest, IntervalChoiceAndInformationPanel) {
  Make(60, Triangle);
  profile_.SetLbcPercent(50);
  const std::int32_t lbc = profile_.LbcTableBar();
  TBoxOptimizationChoice choice;
  UpdateOptimizationInterval(profile_, choice);
  EXPECT_EQ(choice.FirstBar, 1);
  EXPECT_EQ(choice.LastBar, lbc);
  EXPECT_TRUE(OptimizationAllowed(choice));
  EXPECT_EQ(OptimizationInfoText(table_, choice).rfind("from ", 0), 0u);
  EXPECT_NE(OptimizationInfoText(table_, choice).find("  (" + std::to_string(lbc - 1) + " bars)"),
            std::string::npos);

  // The last n bars before the LBC; at the program's minimum OK is off.
  const std::int32_t least = RunOptions().MinCorrelationPoints;
  struct Case {
    std::int32_t ticks;
    bool allowed;
  } const cases[] = {{least, false}, {least + 1, true}, {1000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    choice.IntervalKind = kOptimizeBarsBeforeLbc;
    choice.TicksBeforeLbc = c.ticks;
    UpdateOptimizationInterval(profile_, choice);
    EXPECT_EQ(choice.LastBar, lbc);
    EXPECT_EQ(OptimizationAllowed(choice), c.allowed);
  }
  choice.LastBar = 15;
  choice.FirstBar = 1;
  choice.IntervalKind = kOptimizeTraining;
  EXPECT_EQ(OptimizationInfoText(table_, choice),
            "No enough info for optimization (14 price bars only)");
  EXPECT_FALSE(OptimizationAllowed(choice));
  choice.IntervalKind = kOptimizeBarsBeforeLbc;
  choice.LastBar = 1 + lbc / 4;
  EXPECT_EQ(BarsBeforeLbcShare(profile_, choice),
            StrFormat("%5.1f", (lbc / 4) * 100.0 / lbc) + "%");
  choice.LastBar = 1 + 3 * lbc;
  EXPECT_EQ(BarsBeforeLbcShare(profile_, choice), "100.0%");

  // Drawn intervals: the bars they span, their number; none disables OK.
  choice.IntervalKind = kOptimizeSelected;
  choice.FirstBar = choice.LastBar = 7;  // left as they were
  UpdateOptimizationInterval(profile_, choice);
  EXPECT_EQ(choice.FirstBar, 7);
  EXPECT_FALSE(OptimizationAllowed(choice));
  choice.SelectedIntervals = {{10, 20}, {40, 30}};
  EXPECT_EQ(OptimizationBarCount(choice), 20);
  EXPECT_TRUE(OptimizationAllowed(choice));
  EXPECT_EQ(OptimizationInfoText(table_, choice), "2 intervals");
}

}  // namespace
}  // namespace pendrel
