/*
 * Draws level figures from formula lists and checks their labels in texts_ and their lines as
 * pixels of image_. SetUp() puts SmallEvaluator into the formula hook, so the level prices come
 * from the formula variables. Pixels are checked after Done(), while texts_ can be read right
 * after Draw(). A price p lies at y = 180 - 4 * (p - 90), so the pivot 106 is at 116.
 */
#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "figures/figure_frame.h"
#include "figures/kinds/advanced_levels_fixture.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/program/formula_variables.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Sums and differences of terms, each a number, a variable or their
// product: enough for the level formulas of these tests.
bool SmallEvaluator(const std::string& text, double& value) {
  auto factor = [](const std::string& word, double& v) {
    if (word.empty()) return false;
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
      v = std::stod(word);
      return true;
    }
    // The index counts from 1, with 0 for an unknown name, hence the k - 1 below.
    const int k = FindFormulaVariable(word);
    if (k == 0) return false;
    v = FormulaVariables()[static_cast<std::size_t>(k - 1)].Value;
    return true;
  };
  value = 0;
  std::size_t i = 0;
  double sign = 1;
  // The bound is <= so that an operator at the end leads to one more, empty term, which factor()
  // rejects: "HLC+" fails instead of passing as HLC. Empty text and a leading sign fail the same
  // way.
  while (i <= text.size()) {
    std::size_t j = text.find_first_of("+-", i);
    if (j == std::string::npos) j = text.size();
    const std::string term = text.substr(i, j - i);
    double product = 1;
    std::size_t a = 0;
    while (true) {
      const std::size_t b = term.find('*', a);
      double v = 0;
      if (!factor(term.substr(a, b == std::string::npos ? std::string::npos : b - a), v))
        return false;
      product *= v;
      if (b == std::string::npos) break;
      a = b + 1;
    }
    // "2*HLC-H" with HLC 106 and H 112 gives 212, then 212 - 112 = 100.
    value += sign * product;
    if (j == text.size()) break;
    sign = text[j] == '-' ? -1 : 1;
    i = j + 1;
  }
  return true;
}

class AdvancedLevelsTest : public AdvancedLevelsFixture {
 protected:
  void SetUp() override {
    AdvancedLevelsFixture::SetUp();
    FormulaVariableHook().Evaluate = SmallEvaluator;
  }
  std::uint32_t Colour(const char* name) { return ColorFromName(name, 0); }
};

TEST_F(AdvancedLevelsTest, NewFigureDrawsThePivotAndItsTwoLevels) {
  TPrimitive f(12, 0, &history_, 0);
  TPrimitive g = Levels(f.Advanced_Lines);
  Draw(g);
  EXPECT_TRUE(HasText(FloatToStrPoint(106)));
  EXPECT_TRUE(HasText(FloatToStrPoint(100)));
  EXPECT_TRUE(HasText(FloatToStrPoint(112)));
  Done();
  // Mode 1 runs each level from the first anchor to the right edge.
  EXPECT_TRUE(Near(240, 116, Colour("Teal"), 0));
  EXPECT_TRUE(Near(240, 140, Colour("Blue"), 0));
  EXPECT_TRUE(Near(240, 92, Colour("Red"), 0));
  EXPECT_FALSE(Near(60, 116, Colour("Teal"), 0));
}

// X = 112 - 100 = 12 puts the level at 106 + 12 = 118. The definition itself gets no label.
TEST_F(AdvancedLevelsTest, DefinitionsFeedLaterLevels) {
  TPrimitive f = Levels("X=H-L;HLC+X:Green:R1");
  Draw(f);
  EXPECT_TRUE(HasText("R1  " + FloatToStrPoint(118)));
  EXPECT_EQ(texts_.size(), 1u);
  Done();
  EXPECT_TRUE(Near(240, 68, Colour("Green"), 0));
}

// A bad item costs only itself: HLC after NOSUCH keeps its label. In the last list the failed
// definition leaves Y unknown, so the item Y is skipped too.
TEST_F(AdvancedLevelsTest, ItemsThatDoNotEvaluateAreSkipped) {
  struct Case {
    std::int32_t mode;
    const char* list;
    std::size_t labels;
  } cases[] = {
      {2, "CURR_DAY_H:Red", 0},  // no reference bar
      {0, "CURR_DAY_H:Red", 1},
      {0, "NOSUCH:Red;HLC", 1},
      {0, ";; ;HLC+:Red;Y=NOSUCH;Y", 0},
  };
  for (const Case& c : cases) {
    Fresh();
    TPrimitive f = Levels(c.list);
    f.Advanced_Lines_Mode = c.mode;
    Draw(f);
    EXPECT_EQ(texts_.size(), c.labels) << c.list << " mode " << c.mode;
  }
}

TEST_F(AdvancedLevelsTest, EqualPricesSitOnePixelApartWithSpreadLabels) {
  TPrimitive f = Levels("HLC:Red;HLC:Blue");
  Draw(f);
  ASSERT_EQ(texts_.size(), 2u);
  EXPECT_GE(std::abs(texts_[0].y - texts_[1].y), canvas_->TextHeight("T") - 1);
  Done();
  // The two lines are adjacent rows, so only tolerance 0 can tell 116 from 117.
  EXPECT_TRUE(Near(160, 116, Colour("Red"), 0));
  EXPECT_TRUE(Near(160, 117, Colour("Blue"), 0));
}

TEST_F(AdvancedLevelsTest, ColourCarriesOverAndTheStyleStays) {
  TPrimitive f = Levels("HLC:Blue;2*HLC-H;HLC::Pivot");
  const TLineStyle before = f.Pitchfork_Line;
  Draw(f);
  // "Pivot" stands where the colour goes: no colour, no label word.
  EXPECT_EQ(texts_.size(), 3u);
  EXPECT_EQ(texts_[2].text, FloatToStrPoint(106));
  EXPECT_EQ(f.Pitchfork_Line, before);
  Done();
  EXPECT_TRUE(Near(240, 140, Colour("Blue"), 0));
}

TEST_F(AdvancedLevelsTest, WhiteSpanBandWhilePlaced) {
  // On a white image the white band would not show.
  image_.fill(QColor(0x80, 0x80, 0x80));
  TPrimitive f = Levels("HLC");
  f.ClickProceessed = 1;
  Draw(f, 0);
  Done();
  EXPECT_EQ(test::At(image_, 100, 50), kWhite);
  EXPECT_NE(test::At(image_, 200, 50), kWhite);
}

TEST_F(AdvancedLevelsTest, BacktestLevelsStartAtTheBorderBar) {
  TPrimitive f = Levels("LAST_BAR_H:Red");
  f.Advanced_Lines_Mode = 1;
  // Bar 1 lies at day 1.5, left of the first anchor.
  f.Draw(*canvas_, panel, {50, 180, 250, 200}, 90, 130, 0, 20 * kDay, 0, false, 1, 1);
  Done();
  // Day 1.5 is x = 50 + 10 * 1.5 = 65, so the level is already there at 70.
  EXPECT_TRUE(Near(70, 92, Colour("Red"), 0));
  EXPECT_TRUE(Near(245, 92, Colour("Red"), 0));
}

}  // namespace
}  // namespace pendrel
