/*
 * Draws text figures in their two orientations, 0 for a plain text and 1 for a data mark, which is
 * a vertical line with a date as caption. Mark builds a figure with one anchor, and the tests then
 * read the texts, fonts and pixels that a draw leaves behind. A data mark rewrites its own
 * Text_Text while drawing, so tests that draw the same figure again depend on the caption left by
 * the draw before.
 */
#include <QCoreApplication>
#include <memory>

#include "figures/charting_options.h"
#include "figures/figure_draw_fixture.h"
#include "figures/figure_frame.h"
#include "figures/figure_list_window.h"
#include "platform/forms.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

class TextMarkTest : public FigureDrawTest {
 protected:
  // Objects released with Qt's deleteLater wait for an event loop to destroy them; sending the
  // posted events here does it before the next test.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // The point (5 days, 110) is pixel (100, 100).
  static TPrimitive Mark(std::uint8_t orientation) {
    TPrimitive f(9, 0, nullptr, 0);
    f.price_max = 110;
    f.t_max = 5 * kDay;
    // Counting all clicks as done makes the figure a placed one.
    f.ClickProceessed = f.ClickCount;
    f.Text_Text = "Hello";
    f.Text_Color = static_cast<std::int32_t>(kLineRed);
    f.Text_Orientation = orientation;
    return f;
  }
  struct SeenFont {
    int y = 0;
    platform::TFontSpec font;
  };
  std::vector<SeenFont> fonts_;
  void Record() {
    // The handler belongs to the current canvas_, so Record has to come before the draw. The font
    // is copied so that it can be checked afterwards.
    canvas_->OnTextOut = [this](int, int y, std::string_view, const platform::TFontSpec& font) {
      fonts_.push_back({y, font});
    };
  }
};

TEST_F(TextMarkTest, AlignmentPutsTheTextAgainstTheAnchor) {
  // "Bottom" puts the top edge on the anchor, "Top" the bottom edge,
  // "Center" the middle.
  for (std::uint8_t alignment : {0, 1, 2}) {
    Fresh();
    TPrimitive f = Mark(0);
    f.Text_VerticalAlignment = alignment;
    Draw(f);
    ASSERT_EQ(texts_.size(), 1u) << int(alignment);
    const int h = canvas_->TextHeight("Hello");
    // The expected value is the text's top edge: for a height of 15 it is 100, 85 and 93, the half
    // being rounded down.
    const int expected[] = {100, 100 - h, 100 - h / 2};
    EXPECT_EQ(texts_[0].x, 100);
    EXPECT_EQ(texts_[0].y, expected[alignment]) << int(alignment);
    EXPECT_EQ(canvas_->font.name, "Arial");
  }
  Fresh();
  TPrimitive f = Mark(0);
  // A value past the three alignments draws no text at all.
  f.Text_VerticalAlignment = 3;
  Draw(f);
  EXPECT_TRUE(texts_.empty());
}

TEST_F(TextMarkTest, BoldAndItalicApplyUnderlineDoesNot) {
  TPrimitive f = Mark(0);
  f.Text_Style.reset();
  // All three style bits are set, so the missing underline comes from the drawing and not from the
  // figure.
  f.Text_Style.set(0).set(1).set(2);
  f.Text_Size = 14;
  Record();
  // Prices 90 to 130 and days 0 to 20 span the panel.
  f.Draw(*canvas_, panel, {50, 180, 250, 200}, 90, 130, 0, 20 * kDay, 0, false, 1, 0);
  ASSERT_EQ(fonts_.size(), 1u);
  EXPECT_TRUE(fonts_[0].font.bold);
  EXPECT_TRUE(fonts_[0].font.italic);
  EXPECT_FALSE(fonts_[0].font.underline);
  EXPECT_EQ(fonts_[0].font.size, 14);
  EXPECT_EQ(fonts_[0].font.name, "Arial");
}

TEST_F(TextMarkTest, OnlyTheForegroundPassDraws) {
  for (std::uint8_t orientation : {0, 1}) {
    Fresh();
    TPrimitive f = Mark(orientation);
    Draw(f, 0);
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(DrawnOutsideColumns(300, 300), 0);
  }
}

// Without a price range only the data mark is drawn; its selection mark
// then sits on the panel's bottom edge.
TEST_F(TextMarkTest, PanelWithoutPriceRange) {
  TPrimitive text = Mark(0);
  // The upper price is set to 90, the same as the lower one, so no height can be worked out from a
  // price.
  Draw(text, 1, true, 0, 90);
  Done();
  EXPECT_EQ(CountColour(kLineRed), 0);
  Fresh();
  TPrimitive mark = Mark(1);
  Draw(mark, 1, true, 0, 90);
  Done();
  // Rows 30 and 170 show that the line runs the panel's height without needing a price.
  EXPECT_EQ(test::At(image_, 100, 30), kLineRed);
  EXPECT_EQ(test::At(image_, 100, 170), kLineRed);
  const auto mark_colour = static_cast<std::uint32_t>(ChartingOptions().Primitive_Metka_Color1);
  EXPECT_TRUE(Near(98, 180, mark_colour));
}

TEST_F(TextMarkTest, DataMarkSelectionMarkIsSmallAndMayLieOutsideThePanel) {
  TPrimitive f = Mark(1);
  // The panel has 4 pixels to a price unit, so 3 above the top price of 130 is 12 pixels above row
  // 20.
  f.price_max = 133;  // y = 8, above the panel
  Draw(f, 1, true);
  Done();
  const auto mark_colour = static_cast<std::uint32_t>(ChartingOptions().Primitive_Metka_Color1);
  // The mark reaches 2 pixels to each side of the anchor at x 100.
  EXPECT_EQ(test::At(image_, 98, 8), mark_colour);
  EXPECT_EQ(test::At(image_, 102, 8), mark_colour);
  EXPECT_NE(test::At(image_, 96, 8), mark_colour);
  // A locked mark has none.
  Fresh();
  f.Locked = true;
  Draw(f, 1, true);
  Done();
  EXPECT_EQ(CountColour(mark_colour), 0);
}

TEST_F(TextMarkTest, DataMarkCaptionFollowsItsDayAndTellsTheListsOnce) {
  // The window must exist before the first draw to be told of the new caption.
  FigureListWindow window;
  TPrimitive f = Mark(1);
  Draw(f);
  // A copy is kept because a later draw replaces the caption.
  const std::string first(std::string_view(f.Text_Text));
  EXPECT_EQ(first, MomentText(f, 5 * kDay));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(window.received, 1);
  EXPECT_TRUE(HasText(first));

  Fresh();
  Draw(f);
  // The day is the same, so the caption does not change and no second notice goes out.
  EXPECT_EQ(window.received, 1);

  Fresh();
  f.t_max = 6 * kDay;
  Draw(f);
  EXPECT_EQ(window.received, 2);
  EXPECT_EQ(std::string_view(f.Text_Text), MomentText(f, 6 * kDay));
  EXPECT_NE(std::string_view(f.Text_Text), first);
}

TEST_F(TextMarkTest, DataMarkByBarReadsTheMomentOfItsColumn) {
  TTime_Set history(100, kDay);
  // Slot 0 is a filler without a moment, so that bar i stands at index i and bar 10 gives day 10.
  history.TimeAxis.Add(kNoAnchor);
  for (int i = 1; i <= 20; ++i) history.TimeAxis.Add(i * kDay);
  TPrimitive f(9, 1, &history, 0);
  f.Text_Orientation = 1;
  f.price_max = 110;
  f.t_max = 10;  // bar 10 of the axis slots 0..20: pixel 150
  f.ClickProceessed = f.ClickCount;
  Draw(f, 1, false, 1, 130, 20);
  std::string expected;
  history.FormatTime(1, false, 10 * kDay, false, expected);
  EXPECT_EQ(std::string_view(f.Text_Text), expected);
  Done();
  EXPECT_EQ(test::At(image_, 150, 100), kLineRed);

  // No axis: no moment, so no date.
  TTime_Set empty(100, kDay);
  f.Owner = &empty;
  Fresh();
  Draw(f, 1, false, 1, 130, 20);
  // The date from the earlier draw must be cleared, not left standing.
  EXPECT_TRUE(std::string_view(f.Text_Text).empty());
}

}  // namespace
}  // namespace pendrel
