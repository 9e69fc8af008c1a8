#include "shell/commands/indicator_choice.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(IndicatorChoice, ListsOfTheAddIndicatorWindow) {
  const auto& kinds = IndicatorKindNames();
  EXPECT_EQ(kinds[kDefaultIndicatorKind], "Relative Price Oscillator");
  EXPECT_EQ(kinds[kMoreIndicatorsKind], "More ...");
  const std::vector<std::string> extra = ExtraSeriesNames();
  ASSERT_EQ(extra.size(), 104u);
  EXPECT_EQ(extra.front(), "% High-Low (True range)");
  EXPECT_EQ(extra[1], "% Close-Open");
}

TEST(IndicatorChoice, PreviewKindsAndPalette) {
  for (int kind = 0; kind < 13; ++kind)
    EXPECT_EQ(KindHasPreview(kind), kind == 3 || kind == 5 || kind == 12) << kind;
  EXPECT_EQ(PaletteIndex(0), 0);
  EXPECT_EQ(PaletteIndex(255), 9);  // red
  EXPECT_EQ(PaletteIndex(16777215), 15);
  EXPECT_EQ(PaletteIndex(0x123456), std::nullopt);
}

}  // namespace
}  // namespace pendrel
