/*
 * Drives the level, zone and label pages through their widgets and reads the results back from the
 * TPrimitive that Open() returned, so a check covers the whole path from a click to the stored
 * field. Traffic the other way needs a reload: a test that writes the figure's fields directly
 * calls Reopen() when the widgets have to show them. Dialog answers are queued in TestDialogs
 * before the click that opens the dialog.
 */
#include "figures/ui/tool_pages/fibonacci_pages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "figures/editing/level_edits.h"
#include "figures/editing/swing_bars.h"
#include "figures/ui/line_style_edit.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "price/series/per_bar_table.h"

namespace pendrel {
namespace {

class FibonacciPagesTest : public test::ToolPageTest {
 protected:
  TFibonacciPages& Pages() { return *Form().PageGroup<TFibonacciPages>(); }
  // Texts in row order, copied out, so front() and back() are the first and last listed levels.
  std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int i = 0; i < Pages().CheckListBox1->count(); ++i)
      items.push_back(Pages().CheckListBox1->ItemText(i));
    return items;
  }
};

TEST_F(FibonacciPagesTest, TheLevelListShowsTheUsedRowsAndTheirShownFlags) {
  Open(2);
  TFibonacciPages& p = Pages();
  ASSERT_EQ(p.CheckListBox1->count(), 12);
  EXPECT_EQ(p.CheckListBox1->ItemText(0), "38.2%");
  EXPECT_EQ(p.CheckListBox1->ItemText(3), "100.0%");
  EXPECT_EQ(p.CheckListBox1->ItemText(4), "Ex: 138.2%");
  // Rows 7 and 8 are both listed but just row 7 is checked: a place in the list and the Shown flag
  // are separate things.
  EXPECT_TRUE(p.CheckListBox1->Checked(7));
  EXPECT_FALSE(p.CheckListBox1->Checked(8));
  EXPECT_FALSE(p.ComboBox3->isEnabled());
  EXPECT_FALSE(p.BitBtn9->isEnabled());  // nothing selected
  EXPECT_FALSE(p.BitBtn5->isEnabled());
}

TEST_F(FibonacciPagesTest, CheckingALevelShowsItAndItsAxesFollowTheList) {
  TPrimitive& f = Open(2);
  TFibonacciPages& p = Pages();
  p.CheckListBox1->SetChecked(9, true);  // as a click on the box does
  EXPECT_TRUE(f.FibRatios[9].Shown);
  EXPECT_EQ(p.CheckListBox1->currentRow(), 9);
  EXPECT_TRUE(p.ComboBox3->isEnabled());
  // Checking row 9 also made it the current row, which is why index 2 lands in FibRatios[9].
  p.ComboBox3->setCurrentIndex(2);
  EXPECT_EQ(f.FibRatios[9].Axes, 2);

  // Hiding the level disables the axes choice but keeps its stored value: Axes is still 2 further
  // down.
  p.CheckListBox1->SetChecked(9, false);
  EXPECT_FALSE(f.FibRatios[9].Shown);
  EXPECT_FALSE(p.ComboBox3->isEnabled());
  p.CheckListBox1->setCurrentRow(0);  // selecting writes nothing
  EXPECT_TRUE(p.ComboBox3->isEnabled());
  EXPECT_EQ(p.ComboBox3->currentIndex(), 0);
  EXPECT_EQ(f.FibRatios[9].Axes, 2);
  // The delete and style buttons are checked after this refresh, now that row 0 is selected.
  Form().UpdateControlStates();
  EXPECT_TRUE(p.BitBtn9->isEnabled());
  EXPECT_TRUE(p.BitBtn5->isEnabled());
}

TEST_F(FibonacciPagesTest, AddAndDeleteLevels) {
  TPrimitive& f = Open(2);
  TFibonacciPages& p = Pages();
  EXPECT_EQ(p.NumInp1->Value(), 70);
  p.NumInp1->SetValue(23.6);
  // The 12 used rows are 0 to 11, so the new level goes to row 12, is selected and starts out
  // checked.
  p.BitBtn10->click();
  ASSERT_EQ(p.CheckListBox1->count(), 13);
  EXPECT_EQ(p.CheckListBox1->currentRow(), 12);
  EXPECT_EQ(f.FibRatios[12].Ratio, 23.6);
  EXPECT_TRUE(p.CheckListBox1->Checked(12));

  p.CheckListBox1->setCurrentRow(0);
  // Deleting row 0 (38.2%) takes the list from 13 to 12. The old row 1 comes to the front, 23.6
  // slides from index 12 to 11, and kEmptyRatio marks the freed row 12 as unused.
  p.BitBtn9->click();
  EXPECT_EQ(Items().front(), "50.0%");
  EXPECT_EQ(Items().back(), "23.6%");
  EXPECT_EQ(Items().size(), 12u);
  EXPECT_EQ(f.FibRatios[11].Ratio, 23.6);  // the used rows moved up
  EXPECT_EQ(f.FibRatios[12].Ratio, kEmptyRatio);

  for (int i = 0; i < 12; ++i) {
    // Deletion acts on the current row, so row 0 is selected anew before each of the twelve
    // clicks.
    p.CheckListBox1->setCurrentRow(0);
    p.BitBtn9->click();
  }
  EXPECT_EQ(p.CheckListBox1->count(), 0);
  EXPECT_TRUE(ListedLevelRows(f.FibRatios).empty());
  p.BitBtn9->click();  // nothing selected: nothing happens
  EXPECT_EQ(p.CheckListBox1->count(), 0);
}

TEST_F(FibonacciPagesTest, A143rdLevelIsRefusedWithAMessage) {
  TPrimitive& f = Open(2);
  // Leaves no empty row for the add button to use. Equal ratios are not merged: the list still
  // counts 142 rows.
  for (TRatioLevel& level : f.FibRatios) level.Ratio = 10;
  Reopen();
  // A copy by value, so the later comparison shows that the refused click changed nothing in the
  // table.
  const TRatioTable full = f.FibRatios;
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrOk);
  Pages().BitBtn10->click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::Message);
  EXPECT_EQ(dialogs.Shown()[0].text, "Nor more than 142 retracements!");
  EXPECT_EQ(dialogs.Shown()[0].caption, "");
  EXPECT_EQ(f.FibRatios, full);
  EXPECT_EQ(Pages().CheckListBox1->count(), 142);
}

TEST_F(FibonacciPagesTest, TheStyleOfTheSelectedLevelGoesThroughTheDialog) {
  TPrimitive& f = Open(2);
  TLineStyle seen;
  // Takes the place of the style dialog: it records the style handed in, replaces it and returns
  // true to accept the change.
  SetEditLineStyleHook([&seen](TLineStyle& style) {
    seen = style;
    style = {0x111111, 0x222222, 2, 3};
    return true;
  });
  // Axes is not part of TLineStyle. A value set here shows that copying the style back leaves the
  // level's other fields alone.
  f.FibRatios[1].Axes = 1;
  Pages().CheckListBox1->setCurrentRow(1);
  Pages().BitBtn5->click();
  EXPECT_EQ(seen, LevelToLineStyle(DefaultRatioTable()[1]));
  const TRatioLevel& level = f.FibRatios[1];
  EXPECT_EQ(level.PenColor, 0x111111);
  EXPECT_EQ(level.BrushColor, 0x222222);
  EXPECT_EQ(level.PenStyle, 2);
  EXPECT_EQ(level.PenWidth, 3);
  EXPECT_EQ(level.Ratio, 50);
  EXPECT_EQ(level.Axes, 1);
}

TEST_F(FibonacciPagesTest, ZonesAreAddedWithTheChosenColourAndCleared) {
  TPrimitive& f = Open(2);
  TFibonacciPages& p = Pages();
  EXPECT_EQ(LastZoneColor(), 0x7CFFFBu);
  EXPECT_EQ(p.NumInp2->Value(), 50);
  EXPECT_EQ(p.NumInp3->Value(), 60);
  platform::TestDialogs dialogs;
  p.NumInp2->SetValue(-12.5);
  p.NumInp3->SetValue(200);
  p.BitBtn22->click();  // the empty queue cancels
  EXPECT_EQ(f.Fib_AZ, "");
  EXPECT_EQ(LastZoneColor(), 0x7CFFFBu);

  dialogs.AnswerColor(255);
  p.BitBtn22->click();
  // An entry is low, high and colour, with two decimals for the bounds and a closing semicolon
  // that the list box leaves out.
  EXPECT_EQ(f.Fib_AZ, "-12.50,200.00,255;");
  EXPECT_EQ(LastZoneColor(), 255u);
  ASSERT_EQ(p.ListBox1->count(), 1);
  EXPECT_EQ(p.ListBox1->item(0)->text(), "-12.50,200.00,255");

  // Too long to fit whole into the field: nothing is added.
  f.Fib_AZ = std::string(110, '1') + ";";
  dialogs.AnswerColor(255);
  p.BitBtn22->click();
  // The 111 characters held plus the 18 of "-12.50,200.00,255;" would make 129. The entry is
  // dropped whole, not cut, because half an entry could not be read back as a zone.
  EXPECT_EQ(f.Fib_AZ.size(), 111u);

  p.BitBtn23->click();
  EXPECT_EQ(f.Fib_AZ, "");
  EXPECT_EQ(p.ListBox1->count(), 0);
}

TEST_F(FibonacciPagesTest, The128PageLabelRatiosAndSnap) {
  TPrimitive& f = Open(4);
  f.t_min = 6 * DayInCenturies, f.t_max = 11 * DayInCenturies, f.t_grid = 14 * DayInCenturies;
  f.price_min = 115, f.price_max = 125, f.price_grid = 100;
  f.Ratio_128 = "1.5;2.5";
  Reopen();
  TFibonacciPages& p = Pages();
  EXPECT_EQ(p.Panel2->text(), "High-Low-High");
  EXPECT_EQ(p.Edit1->text(), "1.5;2.5");
  EXPECT_EQ(p.SpinEdit3->value(), 3);
  p.Edit1->setText(QString(300, '7'));  // cut to the field's room
  p.BitBtn3->click();
  EXPECT_EQ(f.Ratio_128.size(), 255u);

  p.BitBtn4->click();  // no main price history: nothing moves
  EXPECT_EQ(f.price_min, 115);
  test::AddSwingBars(history_);
  THistoryBarTable table(history_);
  // Snapping works once the history holds the swing bars and this pointer leads to a table over
  // them, so both come before the click. The three prices then go from 115, 125 and 100 to 160,
  // 130 and 50.
  ProgramPerBarTable() = &table;
  p.BitBtn4->click();
  EXPECT_EQ(f.price_min, 160);
  EXPECT_EQ(f.price_max, 130);
  EXPECT_EQ(f.price_grid, 50);

  // With three equal prices neither shape fits, and the tie reads Low-High-Low.
  f.price_min = f.price_max = f.price_grid;
  Reopen();
  EXPECT_EQ(Pages().Panel2->text(), "Low-High-Low");
}

}  // namespace
}  // namespace pendrel
