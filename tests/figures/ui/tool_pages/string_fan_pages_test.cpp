/*
 * Tests the string, slice and planetary fan pages on a TWW_Primitive form that the fixture owns,
 * without the shared tool page fixture. A test builds a figure, parks it in kept_, sets its fields
 * and then calls Open(), since the widgets are filled at that point. Afterwards widget changes are
 * read back from the figure. Fields such as Primitive1617_Val1 serve several string kinds, so part
 * of the checks is that a widget of another kind leaves them alone.
 */
#include "figures/ui/tool_pages/string_fan_pages.h"

#include <gtest/gtest.h>

#include <deque>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// isVisible() would be false for a child of a window not yet shown, so the explicit hidden flag is
// read instead.
bool Shown(const QWidget* w) {
  return !w->isHidden();
}

class StringFanPagesTest : public test::ProgramStateTest {
 protected:
  TStringFanPages& Pages() { return *form_.PageGroup<TStringFanPages>(); }
  void Open(TPrimitive& f) { form_.SetFigure(f, nullptr, "", {}, 1, 1); }
  // Returned by value; pass it to Keep() before Open(), because the form goes on using the figure
  // it is given.
  TPrimitive String(int string_kind, int time_bar = 0) {
    TPrimitive f(16, time_bar, &history_, 0);
    f.Primitive1617_Kind = string_kind;
    return f;
  }
  // Declared before the figures and the form, so it is destroyed after them; the figures are built
  // with its address.
  TTime_Set history_{10, DayInCenturies};
  // Figures outlive the window, which lets go of its figure when it closes.
  TPrimitive& Keep(TPrimitive f) { return kept_.emplace_back(std::move(f)); }
  // A deque, because adding at its end leaves references to earlier elements valid, and the tests
  // hold such references.
  std::deque<TPrimitive> kept_;
  // Declared last so that it is destroyed first, while its figure still exists.
  TWW_Primitive form_;
};

TEST_F(StringFanPagesTest, StringPageShowsTheTabOfItsKindAndTheCyclesOfItsText) {
  TPrimitive& f = Keep(String(2, 1));
  f.Advanced_Lines = "30@@60.5@";
  f.Primitive1617_Val1 = 20;
  f.Primitive1617_Val4 = 3;
  Open(f);
  TStringFanPages& p = Pages();
  EXPECT_EQ(p.PageControl4->currentIndex(), 2);
  // The empty piece between the two @ signs gives no line, so two cycles are shown.
  EXPECT_EQ(p.MemoC->toPlainText(), "30\n60.5");
  EXPECT_EQ(p.Panel6->text(), "bars");
  EXPECT_EQ(p.SpinEdit8->value(), 20);
  ASSERT_EQ(p.ListBox2->count(), 111);
  EXPECT_EQ(p.ListBox2->item(0)->text(), platform::ToQt(PriceFieldNames()[0]));
  EXPECT_EQ(p.ListBox2->currentRow(), 3);
  EXPECT_EQ(f.Advanced_Lines, "30@@60.5@");  // opening stores nothing

  // The user cannot pick another tab.
  form_.show();
  QTabBar* tabs = p.PageControl4->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(p.PageControl4->currentIndex(), 2);

  p.MemoC->setPlainText("10\n\n20\n");
  p.BitBtn42->click();
  // Storing is not the mirror of loading: the blank middle line is kept as an empty piece, while
  // the final line break adds none.
  EXPECT_EQ(f.Advanced_Lines, "10@@20@");
  p.MemoC->clear();
  p.BitBtn42->click();
  EXPECT_EQ(f.Advanced_Lines, "");

  // The signal is sent by hand, as a user's click would send it, and row 7 is stored as Val4.
  emit p.ListBox2->itemClicked(p.ListBox2->item(7));
  EXPECT_EQ(f.Primitive1617_Val4, 7);
}

TEST_F(StringFanPagesTest, OvertonesAndOrderGoToTheirOwnStringKinds) {
  struct Case {
    const char* name;
    int string_kind;
    int after_overtones, after_order;
  };
  // Val1 starts at 9; the overtones spin sets 30, the order spin 40.
  const Case cases[] = {{"Fourier", 0, 30, 30}, {"AR", 1, 9, 40}, {"harmonic", 2, 30, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new figure for each case, so Val1 starts at 9 again.
    TPrimitive& f = Keep(String(c.string_kind));
    f.Primitive1617_Val1 = 9;
    Open(f);
    // Both spins write Val1, but only for their own kinds. For Fourier 9 becomes 30 and the order
    // spin's 40 is ignored; for AR the 30 is ignored and 40 is stored.
    Pages().SpinEdit8->setValue(30);
    EXPECT_EQ(f.Primitive1617_Val1, c.after_overtones);
    Pages().SpinEdit10->setValue(40);
    EXPECT_EQ(f.Primitive1617_Val1, c.after_order);
  }
  TPrimitive& f = Keep(String(0));
  Open(f);
  Pages().ComboBox21->setCurrentIndex(2);
  Pages().ComboBox24->setCurrentIndex(1);
  Pages().CheckBox30->setChecked(true);
  EXPECT_EQ(f.Primitive1617_Val2, 2);
  EXPECT_EQ(f.Primitive1617_Val5, 1);
  EXPECT_EQ(f.Primitive1617_Val3, 1);
  Pages().CheckBox30->setChecked(false);
  EXPECT_EQ(f.Primitive1617_Val3, 0);
}

TEST_F(StringFanPagesTest, CyclePatternFilesOpenIntoTheMemoAndSaveWithTheirExtension) {
  TPrimitive& f = Keep(String(2));
  Open(f);
  TStringFanPages& p = Pages();
  // The last line has no line break, yet 28 must be read as a cycle too.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("week.c_p"), "7\r\n14\r\n28"));
  platform::TestDialogs dialogs;
  dialogs.AnswerText(dir_.file("week.c_p"));
  p.BitBtn43->click();
  EXPECT_EQ(p.MemoC->toPlainText(), "7\n14\n28");
  EXPECT_EQ(f.Advanced_Lines, "7@14@28@");  // stored at once
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::OpenFile);

  dialogs.AnswerText(dir_.file("month.txt"));
  p.BitBtn44->click();
  // The .txt extension gives way to .c_p, and each line is written with a line break, the last one
  // included.
  EXPECT_EQ(test::ReadFileBytes(dir_.file("month.c_p")), "7\r\n14\r\n28\r\n");

  // Cancelling must not store the memo: 99 stays there unsaved and the figure keeps 7@14@28@.
  dialogs.AnswerText("", platform::mrCancel);
  p.MemoC->setPlainText("99");
  p.BitBtn43->click();
  EXPECT_EQ(f.Advanced_Lines, "7@14@28@");

  // Forgets the earlier dialogs, so that back() below can only be one from this last click.
  dialogs.ClearShown();
  dialogs.AnswerText(dir_.file("missing.c_p"));
  dialogs.Answer(platform::mrOk);
  p.BitBtn43->click();
  EXPECT_EQ(p.MemoC->toPlainText(), "99");
  EXPECT_EQ(dialogs.Shown().back().kind, platform::DialogKind::Message);
}

TEST_F(StringFanPagesTest, SlicePagesWriteTheirFields) {
  platform::TestDialogs dialogs;
  TPrimitive& f = Keep(TPrimitive(21, 0, &history_, 0));
  f.Pitchfork_Angle_Style = {0x111111, 0x222222, 2, 3};
  Open(f);
  TStringFanPages& p = Pages();
  dialogs.AnswerColor(0x0000FF);
  p.BitBtn41->click();
  // The colour dialog replaces the pen colour alone; the other three style fields stay.
  EXPECT_EQ(f.Pitchfork_Angle_Style, (TLineStyle{0x0000FF, 0x222222, 2, 3}));
  // The opposite of the stored value is used because setChecked() sends no signal when nothing
  // changes.
  p.CheckBox31->setChecked(!f.Chart_View_Scale);
  EXPECT_EQ(f.Chart_View_Scale, p.CheckBox31->isChecked());
  p.SpinEdit9->setValue(8);
  p.ComboBox23->setCurrentIndex(0);
  EXPECT_EQ(f.Pl_Adjusted_Chart_Amount, 8);
  EXPECT_EQ(f.Pl_Adjusted_Chart_Location, 0);
  p.ComboBox15A->setCurrentIndex(4);
  p.ComboBox17A->setCurrentIndex(1);
  EXPECT_EQ(p.ComboBox16A->count(), 12);
  EXPECT_EQ(p.ComboBox16A->itemText(11), "MC");
  EXPECT_EQ(f.Pl_Time_Lines_Obj1, 4);
  EXPECT_EQ(f.Pl_Time_Lines_Obj2, p.ComboBox16A->currentIndex());
  EXPECT_EQ(f.Pl_Time_Lines_Zod, 1);
}

TEST_F(StringFanPagesTest, MultiPlanetaryFanObjectsChecksBasisAndColours) {
  TPrimitive& f = Keep(TPrimitive(22, 0, &history_, 0));
  f.PlLines_Kind = 0;
  f.PlLines_Obj.reset();
  f.PlLines_Obj.set(1);
  f.PlLines_Obj.set(5);
  f.PlLines_Zod = 0;
  f.PlLines_BasisObj = 2;
  Open(f);
  TStringFanPages& p = Pages();
  EXPECT_TRUE(Shown(p.ScaleRow));
  EXPECT_FALSE(Shown(p.ScaleToRow));
  EXPECT_TRUE(p.CheckListBox3->Checked(1));
  EXPECT_TRUE(p.CheckListBox3->Checked(5));
  EXPECT_FALSE(p.CheckListBox3->Checked(0));
  // Index 0 stands for no basis object (-1), so object n sits at index n + 1, here 2 at 3.
  EXPECT_EQ(p.ComboBox30->currentIndex(), 3);

  // Heliocentric: the Moon greys out but stays checked.
  p.ComboBox27->setCurrentIndex(1);
  EXPECT_EQ(f.PlLines_Zod, 1);
  EXPECT_TRUE(f.PlLines_Obj.test(1));
  EXPECT_TRUE(p.CheckListBox3->Checked(1));

  p.CheckListBox3->SetChecked(10, true);  // the ascendant is not stored
  p.CheckListBox3->SetChecked(5, false);
  // Objects 1 and 5 were set. Unchecking 5 leaves the greyed Moon, and checking row 10 adds
  // nothing, so the count is 1.
  EXPECT_EQ(f.PlLines_Obj.count(), 1u);
  EXPECT_TRUE(f.PlLines_Obj.test(1));

  p.ComboBox30->setCurrentIndex(0);
  EXPECT_EQ(f.PlLines_BasisObj, -1);
  p.ComboBox28->setCurrentIndex(9);
  p.ComboBox29->setCurrentIndex(1);
  EXPECT_EQ(f.PlLines_Scale, 9);
  EXPECT_EQ(f.PlLines_Allign, 1);
  p.SpeedButton23->click();
  EXPECT_TRUE(f.PlLines_PlusMinus);
  EXPECT_EQ(p.SpeedButton23->text(), "-");
  p.SpinEdit11->setValue(12);
  p.SpinEdit12->setValue(4);
  p.CheckBox32->setChecked(true);
  EXPECT_EQ(f.PlLines_H, 12);
  EXPECT_EQ(f.PlLines_Width, 4);
  EXPECT_TRUE(f.PlLines_Mirror);

  platform::TestDialogs dialogs;
  dialogs.AnswerColor(0x00AA00);
  emit p.CheckListBox3->itemDoubleClicked(p.CheckListBox3->item(3));
  EXPECT_EQ(f.PlLines_Color[3], 0x00AA00);
  emit p.CheckListBox3->itemDoubleClicked(p.CheckListBox3->item(11));  // the midheaven
  // Still the one dialog from row 3: the midheaven has no colour to choose.
  EXPECT_EQ(dialogs.Shown().size(), 1u);

  // The kind is written straight into the figure, so the form must be opened again to swap the two
  // scale rows.
  f.PlLines_Kind = 1;
  Open(f);
  EXPECT_FALSE(Shown(p.ScaleRow));
  EXPECT_TRUE(Shown(p.ScaleToRow));
  p.ComboBox26->setCurrentIndex(6);
  EXPECT_EQ(f.PlLines_ScaleObj, 6);
}

TEST_F(StringFanPagesTest, TheHeliocentricMoonIsDrawnGrey) {
  TPrimitive& f = Keep(TPrimitive(22, 0, &history_, 0));
  f.PlLines_Zod = 1;
  f.PlLines_BasisObj = -1;
  // One colour for all objects, so a grey text can only come from the heliocentric rule.
  f.PlLines_Color.fill(0x0000FF);
  Open(f);
  form_.show();
  TCheckListBox* list = Pages().CheckListBox3;
  const QImage image = list->viewport()->grab().toImage();
  const auto count = [&image](const QRect& r, QRgb colour) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // image bounds are checked as well because an item may reach past the visible part.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (r.contains(x, y) && x < image.width() && y < image.height() &&
            (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
          ++n;
    return n;
  };
  // The texts, right of the check boxes.
  const auto text_part = [list](int item) {
    // Skips 22 pixels on the left, so that the check box's own pixels are not counted as text.
    return list->visualItemRect(list->item(item)).adjusted(22, 0, 0, 0);
  };
  const QRect moon = text_part(1);
  const QRect mercury = text_part(2);

  EXPECT_GT(count(moon, qRgb(0x80, 0x80, 0x80)), 0);
  EXPECT_EQ(count(moon, qRgb(0xFF, 0, 0)), 0);
  // Mercury is the control: drawn in its own colour, it shows that the grey is the Moon's alone.
  EXPECT_GT(count(mercury, qRgb(0xFF, 0, 0)), 0);  // 0x0000FF is red
  EXPECT_EQ(count(mercury, qRgb(0x80, 0x80, 0x80)), 0);
}

TEST_F(StringFanPagesTest, PlanetaryFanWritesItsSixFieldsTogether) {
  platform::TestDialogs dialogs;
  TPrimitive& f = Keep(TPrimitive(24, 0, &history_, 0));
  f.PlLines1_Obj = 3;
  f.PlLines1_Scale = 8;
  f.PlLines1_H = "1 2";
  Open(f);
  TStringFanPages& p = Pages();
  EXPECT_EQ(p.ComboBox39->currentText(), "Venus");
  EXPECT_EQ(p.Edit9->text(), "1 2");
  p.ComboBox37->setCurrentIndex(1);
  EXPECT_EQ(f.PlLines1_Allign, 1);
  // Changing one combo writes the fields as a group, so the untouched widgets must already hold
  // the loaded 3 and 8 or they would overwrite them.
  EXPECT_EQ(f.PlLines1_Obj, 3);
  EXPECT_EQ(f.PlLines1_Scale, 8);
  p.SpeedButton26->click();
  p.CheckBox35->setChecked(true);
  EXPECT_TRUE(f.PlLines1_PlusMinus);
  EXPECT_TRUE(f.PlLines1_Mirror);
  p.Edit9->setText("3 5 8");
  p.BitBtn50->click();
  EXPECT_EQ(f.PlLines1_H, "3 5 8");
  dialogs.AnswerColor(0x0000AA);
  p.BitBtn51->click();
  EXPECT_EQ(f.Fib_Base_Line.PenColor, 0x0000AA);
}

TEST_F(StringFanPagesTest, PagesOfOtherKindsAreNotFilled) {
  TPrimitive& f = Keep(TPrimitive(13, 0, &history_, 0));
  // Text that the cycle memo could show and a basis that would select index 5; both widgets must
  // stay at their empty state for kind 13.
  f.Advanced_Lines = "1@2@";
  f.PlLines_BasisObj = 4;
  Open(f);
  EXPECT_EQ(Pages().MemoC->toPlainText(), "");
  EXPECT_EQ(Pages().ComboBox30->currentIndex(), 0);
}

}  // namespace
}  // namespace pendrel
