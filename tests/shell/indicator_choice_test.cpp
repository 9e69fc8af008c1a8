/*
 * Pins the positions of names in the indicator lists and which kinds offer a preview, since
 * callers address kinds by index.
 */
#include "shell/state_rules/indicator_choice.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(IndicatorChoice, ListsOfTheAddIndicatorWindow) {
  const auto& kinds = IndicatorKindNames();
  EXPECT_EQ(kinds[kDefaultIndicatorKind], "Relative Price Oscillator");
  EXPECT_EQ(kinds[3], "MACD Histogram (12,26,9)");
  EXPECT_EQ(kinds[11], "Smooth Momentum");
  EXPECT_EQ(kinds[kMoreIndicatorsKind], "More ...");
  const std::vector<std::string> extra = ExtraSeriesNames();
  ASSERT_EQ(extra.size(), 104u);
  EXPECT_EQ(extra.front(), "% High-Low (True range)");
  EXPECT_EQ(extra[1], "% Close-Open");
}

// Kinds 0 to 12 are all tried, so a preview gained or lost by a kind in that range fails here.
TEST(IndicatorChoice, OnlyKindsWithoutParametersPreview) {
  for (int kind = 0; kind < 13; ++kind)
    EXPECT_EQ(KindHasPreview(kind), kind == 3 || kind == 5 || kind == 12) << kind;
}

}  // namespace
}  // namespace pendrel
