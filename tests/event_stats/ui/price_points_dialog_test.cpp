/*
 * Runs the price points dialog without a user and checks the four integers in Program() that it
 * edits. A test stores starting values, queues an AnswerModal lambda that plays the user on the
 * dialog's lists, then opens the dialog and compares the integers. The lambda must be queued
 * first, because it runs inside the modal call. The illustration is checked apart from the
 * options, through the texts and pixels drawn on a canvas over a QImage.
 */
#include "event_stats/ui/price_points_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <string_view>
#include <vector>

#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

class PricePointsDialogTest : public test::ProgramStateTest {
 protected:
  // The first two values are side settings from -1 to 1, shown in a three-row list as row = value
  // + 1. The last two are used directly as row numbers of the field lists.
  void SetOptions(std::int32_t tbeg, std::int32_t tend, std::int32_t ibeg, std::int32_t iend) {
    Program().GetInvolvedPrices_TBeg = tbeg;
    Program().GetInvolvedPrices_TEnd = tend;
    Program().GetInvolvedPrices_TBeg_Index = ibeg;
    Program().GetInvolvedPrices_TEnd_Index = iend;
  }
  void ExpectOptions(std::int32_t tbeg, std::int32_t tend, std::int32_t ibeg, std::int32_t iend) {
    EXPECT_EQ(Program().GetInvolvedPrices_TBeg, tbeg);
    EXPECT_EQ(Program().GetInvolvedPrices_TEnd, tend);
    EXPECT_EQ(Program().GetInvolvedPrices_TBeg_Index, ibeg);
    EXPECT_EQ(Program().GetInvolvedPrices_TEnd_Index, iend);
  }
  platform::TestDialogs dialogs_;
};

TEST_F(PricePointsDialogTest, LoadsTheOptionsAndWritesBackOnOk) {
  SetOptions(-1, 1, 0, 1);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Involved_Prices&>(w);
    EXPECT_EQ(d.windowTitle(), "Algorithm to calculate price points");
    EXPECT_EQ(d.ListBox1->count(), 3);
    EXPECT_EQ(d.ListBox1->item(0)->text(), "Nearest  LEFT Price");
    EXPECT_EQ(d.ListBox2->item(2)->text(), "Nearest RIGHT Price");
    EXPECT_EQ(d.ListBox3->item(3)->text(), "Low");
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    EXPECT_EQ(d.ListBox2->currentRow(), 2);
    EXPECT_EQ(d.ListBox3->currentRow(), 0);
    EXPECT_EQ(d.ListBox4->currentRow(), 1);
    EXPECT_TRUE(d.ListBox3->isEnabled());
    // Row 1 of the side lists stands for the setting 0, while rows 2 and 3 of the field lists are
    // stored as they are, hence 0, 0, 2, 3 after OK.
    d.ListBox1->setCurrentRow(1);
    d.ListBox2->setCurrentRow(1);
    d.ListBox3->setCurrentRow(2);
    d.ListBox4->setCurrentRow(3);
    return static_cast<int>(platform::mrOk);
  });
  ShowPricePointsDialog(false);
  ExpectOptions(0, 0, 2, 3);

  // Cancel writes nothing.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Involved_Prices&>(w);
    d.ListBox1->setCurrentRow(2);
    d.ListBox3->setCurrentRow(0);
    return static_cast<int>(platform::mrCancel);
  });
  ShowPricePointsDialog(false);
  // These are the values left by the OK above. Had Cancel written the rows, TBeg would be 1 and
  // TBeg_Index 0.
  ExpectOptions(0, 0, 2, 3);
}

TEST_F(PricePointsDialogTest, FixedToCloseAndOutOfRangeSettingsAreKept) {
  SetOptions(5, -7, 2, 3);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Involved_Prices&>(w);
    // Settings outside -1..1 show no selection.
    EXPECT_EQ(d.ListBox1->currentRow(), -1);
    EXPECT_EQ(d.ListBox2->currentRow(), -1);
    for (QListWidget* list : {d.ListBox3, d.ListBox4}) {
      EXPECT_EQ(list->currentItem()->text(), "Close");
      EXPECT_FALSE(list->isEnabled());
    }
    return static_cast<int>(platform::mrOk);
  });
  ShowPricePointsDialog(true);
  // OK with no row selected keeps 5 and -7, and the disabled lists keep the stored 2 and 3
  // although both show "Close".
  ExpectOptions(5, -7, 2, 3);
}

// The arrow's ends show as the field texts beside its points: the point's
// x less 15 pixels.
TEST_F(PricePointsDialogTest, IllustrationJoinsTheChosenPoints) {
  // The points are numbered from 0 at the left edge. The nearest bars give points 1 and 5, so the
  // texts start at 50 + 80 - 15 = 115 and 50 + 400 - 15 = 435; the other case gives 195 and 355.
  struct Case {
    bool nearest_left;
    bool nearest_right;
    int left_point;
    int right_point;
  };
  const Case cases[] = {{true, true, 1, 5}, {false, false, 2, 4}};
  const TRect box{0, 0, 500, 300};
  for (const Case& c : cases) {
    QImage image(500, 300, QImage::Format_RGB32);
    std::vector<std::pair<int, std::string>> texts;
    {
      platform::TCanvas canvas(&image);
      canvas.OnTextOut = [&](int x, int, std::string_view text, const platform::TFontSpec& font) {
        EXPECT_TRUE(font.bold);
        texts.emplace_back(x, std::string(text));
      };
      DrawPricePointsIllustration(canvas, box, c.nearest_left, c.nearest_right, "Close", "Open");
    }
    // The drawing rectangle spans 50..450; points sit at x = 50 + 80 i.
    ASSERT_EQ(texts.size(), 2u);
    // Comparing by index also fixes the drawing order: the left text comes before the right one.
    EXPECT_EQ(texts[0], std::make_pair(50 + 80 * c.left_point - 15, std::string("Close")));
    EXPECT_EQ(texts[1], std::make_pair(50 + 80 * c.right_point - 15, std::string("Open")));
    // The mask drops the alpha byte that QImage::pixel returns. The first pixel lies left of the
    // drawing rectangle, the second within its horizontal span.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(60, 40) & 0xFFFFFF, 0xFFFE85u);  // light yellow, RGB
  }
}

// Where the dialog's own paint writes the two field texts: the arrow's ends
// less 15 pixels.
std::vector<int> FieldTextColumns(TDD_Involved_Prices& d) {
  // The image takes the paint box's current size, so a caller expecting fixed columns must resize
  // the box first.
  QImage image(d.PaintBox1->width(), d.PaintBox1->height(), QImage::Format_RGB32);
  std::vector<int> columns;
  platform::TCanvas canvas(&image);
  canvas.OnTextOut = [&](int x, int, std::string_view, const platform::TFontSpec&) {
    columns.push_back(x);
  };
  d.PaintBox1Paint(canvas);
  return columns;
}

TEST_F(PricePointsDialogTest, TheListsChooseThePointsOfTheIllustration) {
  SetOptions(-1, 1, 0, 1);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Involved_Prices&>(w);
    // A width of 500 gives the same 50..450 span as in the illustration test, so the same point
    // formula holds.
    d.PaintBox1->resize(500, 300);
    auto point = [](int i) { return 50 + 80 * i - 15; };
    EXPECT_EQ(FieldTextColumns(d), (std::vector<int>{point(1), point(5)}));
    d.ListBox1->setCurrentRow(1);
    d.ListBox2->setCurrentRow(1);
    EXPECT_EQ(FieldTextColumns(d), (std::vector<int>{point(2), point(4)}));
    // No selection in the left list counts as the nearest left bar.
    d.ListBox1->setCurrentRow(-1);
    // The right list still has row 1 selected, so only the left end moves, from point 2 to point
    // 1.
    EXPECT_EQ(FieldTextColumns(d), (std::vector<int>{point(1), point(4)}));
    return static_cast<int>(platform::mrCancel);
  });
  ShowPricePointsDialog(false);
}

TEST_F(PricePointsDialogTest, TheOptionsWindowsEntryOpensIt) {
  // Emptied first, so that the assertion below proves the registration filled the entry.
  ShellDialogs().ShowPricePointsDialog = nullptr;
  RegisterPricePointsDialog();
  ASSERT_TRUE(ShellDialogs().ShowPricePointsDialog);
  SetOptions(-1, 1, 0, 1);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Involved_Prices&>(w);
    // An enabled field list shows that this entry opens the dialog without fixing the fields to
    // "Close".
    EXPECT_TRUE(d.ListBox4->isEnabled());
    d.ListBox4->setCurrentRow(0);
    return static_cast<int>(platform::mrOk);
  });
  ShellDialogs().ShowPricePointsDialog();
  ExpectOptions(-1, 1, 0, 0);
  // The entry outlives the test body, so it is emptied again.
  ShellDialogs().ShowPricePointsDialog = nullptr;
}

}  // namespace
}  // namespace pendrel
