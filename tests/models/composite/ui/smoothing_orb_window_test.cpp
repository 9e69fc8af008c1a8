/*
 * Drives the grid in which a smoothing orb is set for a pair of objects, and compares its cells
 * with the program-wide SmoothingOrbTable(). The table is addressed by coordinate, first and
 * second object, the grid by column and row, each one higher than its object: column 4, row 10 is
 * the pair 3, 9. Input goes into the table at once and for both orders of the pair, while typed
 * text is put into its final form at the next refresh.
 */
#include "models/composite/ui/smoothing_orb_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "foundation/chart/glyph_tables.h"
#include "foundation/text/angle_text.h"
#include "models/composite/smoothing_orbs.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::ToQt;

class SmoothingOrbWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { window_.show(); }
  // Takes the column first, as the table takes the first object first; QTableWidget::item wants
  // the row first, so the two are swapped here.
  QString Cell(int column, int row) const { return window_.StringGrid1->item(row, column)->text(); }
  // What a user's edit of a cell leaves: the cell's new text.
  void Type(int column, int row, const char* text) {
    window_.StringGrid1->item(row, column)->setText(text);
  }
  static QString AngleText(double degrees) { return ToQt(AngleToStr(1, degrees)); }

  RUR_S22_Orb window_;
};

TEST_F(SmoothingOrbWindowTest, GridOfGlyphsAndOrbs) {
  EXPECT_EQ(window_.windowTitle(), "Smoothing Orb");
  QTableWidget& grid = *window_.StringGrid1;
  // 41 is one heading row or column plus 40 objects, which is why column 5 carries glyph 4 and row
  // 40 glyph 39.
  EXPECT_EQ(grid.rowCount(), 41);
  EXPECT_EQ(grid.columnCount(), 41);
  EXPECT_EQ(grid.font().family(), "QoraFont");
  EXPECT_EQ(grid.font().pixelSize(), 15);
  ASSERT_EQ(window_.ComboBox5->count(), 7);
  EXPECT_EQ(window_.ComboBox5->itemText(6), "In Mundo");
  EXPECT_EQ(window_.ComboBox5->currentIndex(), 0);
  EXPECT_NEAR(window_.HEditMask1->RealValue(), 15, 1e-12);
  EXPECT_EQ(Cell(5, 0), ToQt(ObjectGlyphs()[4]));
  EXPECT_EQ(Cell(0, 40), ToQt(ObjectGlyphs()[39]));
  EXPECT_EQ(Cell(1, 1), "*");
  // The table's entries show for the chosen coordinate: column c is the
  // first object c - 1.
  SmoothingOrbTable().At(2, 3, 9) = 7.5;
  window_.ComboBox5->setCurrentIndex(2);
  EXPECT_EQ(Cell(4, 10), AngleText(7.5));
  EXPECT_EQ(Cell(10, 4), "*");
}

TEST_F(SmoothingOrbWindowTest, TypedValuesGoIntoBothHalvesOfThePair) {
  TSmoothingOrbTable& table = SmoothingOrbTable();
  // The comma counts as a decimal sign and the minus is dropped, so "-2,5" is stored as 2.5.
  Type(4, 10, "-2,5");
  EXPECT_EQ(table.At(0, 3, 9), 2.5f);
  EXPECT_EQ(table.At(0, 9, 3), 2.5f);
  // The typed text stands in both cells until the next refresh.
  EXPECT_EQ(Cell(4, 10), "-2,5");
  EXPECT_EQ(Cell(10, 4), "-2,5");
  // Called directly, since choosing the coordinate that is already shown would send no signal.
  window_.ComboBox5Change();
  EXPECT_EQ(Cell(4, 10), AngleText(2.5));
  EXPECT_EQ(Cell(10, 4), AngleText(2.5));

  // No number: the entry stays.
  Type(4, 10, "abc");
  EXPECT_EQ(table.At(0, 3, 9), 2.5f);
  // "0" removes the pair's special orb.
  Type(4, 10, "0");
  EXPECT_EQ(table.At(0, 9, 3), 0);
  window_.ComboBox5Change();
  EXPECT_EQ(Cell(4, 10), "*");
  EXPECT_EQ(Cell(10, 4), "*");
}

TEST_F(SmoothingOrbWindowTest, DoubleClickSetSelectedAndClear) {
  TSmoothingOrbTable& table = SmoothingOrbTable();
  window_.HEditMask1->SetValue(20.3);  // 20 degrees 30 minutes
  QTableWidget& grid = *window_.StringGrid1;
  // Qt takes the row first: row 6, column 5 is the pair 4, 5. Cell(6, 5) below is the mirrored
  // cell, column 6, row 5.
  grid.setCurrentCell(6, 5);
  window_.StringGrid1DblClick();
  EXPECT_EQ(table.At(0, 4, 5), 20.5f);
  EXPECT_EQ(table.At(0, 5, 4), 20.5f);
  EXPECT_EQ(Cell(6, 5), AngleText(20.5));

  window_.ComboBox5->setCurrentIndex(2);  // "Helio"
  window_.HEditMask1->SetValue(3);
  // The cell made current above would otherwise stay selected and receive the new orb too.
  grid.clearSelection();
  // The range runs from row 5, column 2 to row 6, column 3, so first objects 1 and 2 meet second
  // objects 4 and 5.
  grid.setRangeSelected(QTableWidgetSelectionRange(5, 2, 6, 3), true);
  QTest::mouseClick(window_.BitBtn1, Qt::LeftButton);
  for (int first : {1, 2})
    for (int second : {4, 5}) {
      EXPECT_EQ(table.At(2, first, second), 3.0f);
      EXPECT_EQ(table.At(2, second, first), 3.0f);
    }
  EXPECT_EQ(Cell(2, 5), AngleText(3));

  // "Clear" on "Helio" leaves "Geo".
  QTest::mouseClick(window_.SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(table.At(2, 1, 4), 0);
  EXPECT_EQ(Cell(2, 5), "*");
  EXPECT_EQ(table.At(0, 4, 5), 20.5f);
}

TEST_F(SmoothingOrbWindowTest, ShownModallyInTheCallersFont) {
  platform::TestDialogs dialogs;
  QFont font("DejaVu Sans", 11);
  bool driven = false;
  dialogs.AnswerModal([&](QWidget& w) {
    auto* orb = qobject_cast<RUR_S22_Orb*>(&w);
    EXPECT_NE(orb, nullptr);
    if (orb != nullptr) {
      EXPECT_EQ(orb->font().pointSize(), 11);
      // Row 2, column 3 is the pair 2, 1, which is read from the table after the window has
      // closed.
      orb->StringGrid1->item(2, 3)->setText("4");
    }
    driven = true;
    return int(platform::mrOk);
  });
  ShowSmoothingOrbWindow(font);
  // The checks inside the lambda count for nothing if no window was shown, so this makes sure that
  // it ran.
  EXPECT_TRUE(driven);
  EXPECT_EQ(SmoothingOrbTable().At(0, 2, 1), 4.0f);
}

}  // namespace
}  // namespace pendrel
