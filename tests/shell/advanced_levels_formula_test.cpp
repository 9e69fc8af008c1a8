// The advanced support and resistance levels evaluated by the formula
// language itself, as the workbench binds it at start: the figures' own
// tests stand in a small evaluator that knows only sums and products.
#include <memory>
#include <string>

#include "figures/kinds/advanced_levels_fixture.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"
#include "shell/startup_hooks.h"

namespace pendrel {
namespace {

class AdvancedLevelsFormulaTest : public AdvancedLevelsFixture {
 protected:
  void SetUp() override {
    AdvancedLevelsFixture::SetUp();
    RegisterComputationHooks();
  }
};

TEST_F(AdvancedLevelsFormulaTest, LevelsFollowTheFormulaLanguage) {
  ASSERT_NE(FigureServices(), nullptr);
  TPrimitive f = Levels(
      // A bracket group, then the product: (112 - 100) * 10.
      "(H-L)*10:Green:Q;"
      // A definition, evaluated alone, used by a later level.
      "X=(H-L)/2;HLC+X:Blue:R1;"
      // Calls: 12 + 106 - 4.
      "ABS(L-H)+HLC-SQRT(16):Red:S1;"
      // A division by zero and an unclosed bracket end their own level only.
      "HLC/(H-H):Red:Z;"
      "HLC+(H:Red:U;"
      "L:Navy:B");
  Draw(f);
  struct Level {
    const char* label;
    double price;
    const char* colour;
  } const drawn[] = {
      {"Q", 120, "Green"}, {"R1", 112, "Blue"}, {"S1", 114, "Red"}, {"B", 100, "Navy"}};
  EXPECT_EQ(texts_.size(), std::size(drawn));
  for (const Level& level : drawn)
    EXPECT_TRUE(HasText(std::string(level.label) + "  " + FloatToStrPoint(level.price)))
        << level.label;
  EXPECT_EQ(TextStarting("Z"), nullptr);
  EXPECT_EQ(TextStarting("U"), nullptr);
  Done();
  for (const Level& level : drawn) {
    SCOPED_TRACE(level.label);
    EXPECT_TRUE(Near(160, Row(level.price), ColorFromName(level.colour, 0), 0));
  }
}

}  // namespace
}  // namespace pendrel
