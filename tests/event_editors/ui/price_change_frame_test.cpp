// The price-change target frame and the grade dialog it opens.
#include "event_editors/ui/price_change_frame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <string>
#include <vector>

#include "editor_test_defs.h"
#include "event_editors/ui/fuzzy_grade_dialog.h"
#include "events/targets/price_change_targets.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;
using test::Target;

// Puts a target into the price-change frame, looks at or changes its widgets and reads the target
// back. GetPriceChangeTarget() writes into a record the caller already has and leaves the fields
// that the chosen kind does not use, so the tests preset that record with values that would show a
// missing or unwanted write. The grade dialog runs modally, so AnswerGrades() must queue its
// answer before the click or call that opens it. Target() takes kind, value, grade and grade
// count, in that order.
std::vector<std::string> Rows(const QListWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->count(); ++i) rows.push_back(platform::FromQt(list->item(i)->text()));
  return rows;
}

class PriceChangeFrameTest : public test::ProgramStateTest {
 protected:
  // A frame set up by its owner: with or without the direction list and
  // "Non Active".
  TFFr_Changes& Frame(bool show_sign, bool allow_non_active) {
    // Each call replaces the frame, so a reference from an earlier call must not be used
    // afterwards.
    frame_ = std::make_unique<TFFr_Changes>();
    frame_->DoWhenFormCreate(-1, nullptr, show_sign, allow_non_active, "Up", "Down");
    return *frame_;
  }
  // The grade dialog's modal run: its spin box is set to `grades`, then OK
  // or Cancel.
  void AnswerGrades(int grades, bool ok) {
    // The values are captured by copy because the answer runs later, when AnswerGrades() has
    // already returned.
    dialogs_.AnswerModal([grades, ok](QWidget& w) {
      auto& dialog = static_cast<TDFuzzy_Grade&>(w);
      dialog.SpinEdit1->setValue(grades);
      (ok ? dialog.BitBtnOk : dialog.BitBtnCancel)->click();
      // The button stores its result in this property; handing it back ends the modal run as that
      // button would.
      return dialog.property("modalResult").toInt();
    });
  }

  platform::TestDialogs dialogs_;
  std::unique_ptr<TFFr_Changes> frame_;
};

TEST_F(PriceChangeFrameTest, SetUpShowsTheDefaultTargetAndTheOwnersCaptions) {
  // Kind 2 with value 1, grade 1 of 5 is the state a new frame is expected to show.
  EXPECT_EQ(DefaultPriceChangeTarget, Target(2, 1.0, 1, 5));
  TFFr_Changes& f = Frame(true, false);
  EXPECT_EQ(f.Tag(), -1);
  EXPECT_EQ(Rows(f.ListBoxKind),
            (std::vector<std::string>{"Changes in points", "Changes in %", "Fuzzy Grade"}));
  // Row 0 is down and row 1 is up, although the owner passes the up caption first. Later tests
  // rely on these row numbers.
  EXPECT_EQ(Rows(f.ListBoxDirection), (std::vector<std::string>{"Down", "Up"}));
  // A grade target reads its grade and count; the value stays the record's.
  TPriceChangeTarget got = Target(0, 1.0, 0, 0);
  GetPriceChangeTarget(f, got);
  EXPECT_EQ(got, DefaultPriceChangeTarget);
  // Allowing "Non Active" adds a fourth kind. This call also replaces the frame, so the next check
  // goes through frame_ and not through f.
  EXPECT_EQ(Frame(false, true).ListBoxKind->count(), 4);
  EXPECT_TRUE(frame_->ListBoxDirection->isHidden());
}

TEST_F(PriceChangeFrameTest, KindListDecidesWhatIsShown) {
  struct Case {
    int kind;
    bool show_sign;
    const char* unit;
    // Expected visibility: the number with its unit, the grade panel, and the direction list. The
    // direction needs both a signed frame and a kind other than 3.
    bool sized, grades, direction;
  };
  const Case cases[] = {
      {0, true, "pt", true, false, true},   {1, true, "%", true, false, true},
      {2, true, "pt", false, true, true},   {3, true, "pt", false, false, false},
      {0, false, "pt", true, false, false}, {2, false, "pt", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " sign " << c.show_sign);
    TFFr_Changes& f = Frame(c.show_sign, true);
    f.ListBoxKind->setCurrentRow(c.kind);
    // The unit text is checked for hidden labels too; kinds 2 and 3 leave it at "pt".
    EXPECT_EQ(platform::FromQt(f.LabelUnit->text()), c.unit);
    // The frame is not shown here, so isVisible() would be false for every child. isHidden() tells
    // whether the widget itself was hidden.
    EXPECT_EQ(!f.LabelUnit->isHidden(), c.sized);
    EXPECT_EQ(!f.NumInpValue->isHidden(), c.sized);
    EXPECT_EQ(!f.PanelGrade->isHidden(), c.grades);
    EXPECT_EQ(!f.ListBoxDirection->isHidden(), c.direction);
  }
}

TEST_F(PriceChangeFrameTest, PointsAndPerCentCarryTheirDirectionInTheSign) {
  TFFr_Changes& f = Frame(true, false);
  // The grade 3 of 7 does not belong to a points target. It is there to show that the frame
  // ignores it and that the record keeps it.
  SetPriceChangeTarget(f, Target(0, -2.5, 3, 7));
  // The edit holds the size without its sign; the minus is carried by row 0 of the direction list.
  EXPECT_DOUBLE_EQ(f.NumInpValue->Value(), 2.5);
  EXPECT_EQ(platform::FromQt(f.LabelUnit->text()), "pt");
  EXPECT_EQ(f.ListBoxDirection->currentRow(), 0);
  // The grade part is reset to two grades, grade 1.
  EXPECT_EQ(f.SpinEditGrades->value(), 2);
  EXPECT_EQ(f.ListBoxGrade->currentRow(), 1);
  // The value starts at 0 so that -2.5 can come from nowhere but the frame, while 3 and 7 have to
  // survive the read.
  TPriceChangeTarget back = Target(0, 0, 3, 7);
  GetPriceChangeTarget(f, back);
  EXPECT_EQ(back, Target(0, -2.5, 3, 7));

  // Without the direction list the sign still comes back.
  TFFr_Changes& unsigned_frame = Frame(false, true);
  // Both signs are tried because the user cannot see or change the direction here, and a negative
  // value must not turn positive by passing through.
  for (double value : {3.0, -3.0}) {
    SetPriceChangeTarget(unsigned_frame, Target(1, value, 1, 2));
    TPriceChangeTarget got = Target(1, 0, 1, 2);
    GetPriceChangeTarget(unsigned_frame, got);
    EXPECT_DOUBLE_EQ(got.Value, value);
  }
}

TEST_F(PriceChangeFrameTest, FuzzyGradesAreListedAndSigned) {
  TFFr_Changes& f = Frame(true, true);
  SetPriceChangeTarget(f, Target(2, 7.5, -3, 12));
  const std::vector<std::string> rows = Rows(f.ListBoxGrade);
  // Twelve grades plus the "No Changes" row. The later index checks depend on this size.
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], "No Changes");
  // With 12 grades a row shows its share of the whole, rounded: 1/12 is 8.3%, 2/12 is 16.7% and
  // 3/12 is 25%.
  EXPECT_EQ(rows[1], "8%");
  EXPECT_EQ(rows[2], "17%");
  EXPECT_EQ(rows[3], "25%");
  EXPECT_EQ(rows[12], "100%");
  // Grade -3 is split into row 3 and the down direction.
  EXPECT_EQ(f.ListBoxGrade->currentRow(), 3);
  EXPECT_EQ(f.ListBoxDirection->currentRow(), 0);
  // The stored 7.5 is not put in the number edit, which shows 1 for a grade target.
  EXPECT_DOUBLE_EQ(f.NumInpValue->Value(), 1);
  // A count above the frame's ten grades comes back as it was stored, and
  // the value of a grade target is left alone.
  TPriceChangeTarget back = Target(2, 7.5, 0, 0);
  GetPriceChangeTarget(f, back);
  EXPECT_EQ(back, Target(2, 7.5, -3, 12));
}

TEST_F(PriceChangeFrameTest, UnofferedKindsAreKeptWhole) {
  // The value itself, and "Non Active" where the frame does not offer it:
  // no kind is chosen and the read keeps the record.
  struct Case {
    TPriceChangeTarget target;
    bool allow_non_active;
  };
  // Kind 4 has no row even in the longer list, and kind 3 loses its row when "Non Active" is not
  // allowed.
  for (const Case& c : {Case{Target(4, 12.0, -2, 6), true}, Case{Target(3, 5.0, 2, 4), false}}) {
    SCOPED_TRACE(c.target.Kind);
    TFFr_Changes& f = Frame(true, c.allow_non_active);
    SetPriceChangeTarget(f, c.target);
    EXPECT_EQ(f.ListBoxKind->currentRow(), -1);
    // Starting from a full copy means that any field the read touched would break the equality.
    TPriceChangeTarget back = c.target;
    GetPriceChangeTarget(f, back);
    EXPECT_EQ(back, c.target);
  }
  // "Non Active" chosen sets only the kind.
  TFFr_Changes& f = Frame(false, true);
  SetPriceChangeTarget(f, Target(3, 0, 0, 0));
  // Points, 4.0, 2 and 9 all differ from what was put in the frame, so the result shows that the
  // kind alone was taken over.
  TPriceChangeTarget back = Target(0, 4.0, 2, 9);
  GetPriceChangeTarget(f, back);
  EXPECT_EQ(back, Target(3, 4.0, 2, 9));
}

TEST_F(PriceChangeFrameTest, ValueEditHoldsItsLimitButShowsAStoredValueBeyondIt) {
  TFFr_Changes& f = Frame(true, true);
  // Far above what may be typed, yet it must come back unchanged if the user does not edit it.
  SetPriceChangeTarget(f, Target(0, 250000.0, 1, 2));
  TPriceChangeTarget back = Target(0, 0, 1, 2);
  GetPriceChangeTarget(f, back);
  EXPECT_DOUBLE_EQ(back.Value, 250000.0);

  SetPriceChangeTarget(f, Target(0, 12.0, 1, 2));
  // setText() changes just the text; the limit is applied when AcceptInput() judges it. A refused
  // text leaves the last good value, here 12.
  f.NumInpValue->setText("100000.5");
  EXPECT_FALSE(f.NumInpValue->AcceptInput());
  EXPECT_DOUBLE_EQ(f.NumInpValue->Value(), 12.0);
  // A value just under the limit is accepted with its five decimals intact.
  f.NumInpValue->setText("99999.12345");
  EXPECT_TRUE(f.NumInpValue->AcceptInput());
  EXPECT_DOUBLE_EQ(f.NumInpValue->Value(), 99999.12345);
}

TEST_F(PriceChangeFrameTest, GradeButtonKeepsTheRowOrTakesTheLast) {
  TFFr_Changes& f = Frame(true, true);
  // Row 7 of 9 is chosen so that the next answer, 4 grades, makes the selected row disappear.
  SetPriceChangeTarget(f, Target(2, 1, 7, 9));
  AnswerGrades(4, true);
  f.BitBtnGrade->click();
  EXPECT_EQ(f.SpinEditGrades->value(), 4);
  // Row 7 no longer exists, so the selection falls to the last row, which is 4 because row 0 is
  // "No Changes".
  EXPECT_EQ(f.ListBoxGrade->currentRow(), 4);
  EXPECT_EQ(platform::FromQt(f.ListBoxGrade->currentItem()->text()), "High");

  // Grown again the row stays; Cancel keeps the count and the row.
  AnswerGrades(8, true);
  f.BitBtnGrade->click();
  // Eight grades and the "No Changes" row.
  EXPECT_EQ(f.ListBoxGrade->count(), 9);
  EXPECT_EQ(f.ListBoxGrade->currentRow(), 4);
  // The spin box is set to 2 before Cancel, so a leaked value would show in both checks that
  // follow.
  AnswerGrades(2, false);
  f.BitBtnGrade->click();
  EXPECT_EQ(f.SpinEditGrades->value(), 8);
  EXPECT_EQ(f.ListBoxGrade->currentRow(), 4);
}

TEST_F(PriceChangeFrameTest, CombinationCounts) {
  struct Case {
    TPriceChangeTarget target;
    bool show_sign, exclude_zero;
    int count;
  };
  // Five grades give 5 * 2 + 1 = 11 targets when signed, and 10 without "No Changes"; unsigned
  // they give 6 and 5. Points and per cent count 2 whether or not the direction list is shown.
  // Kinds 3 and 4 have nothing to vary and count 1.
  const Case cases[] = {
      {Target(2, 1, 1, 5), true, false, 11}, {Target(2, 1, 1, 5), true, true, 10},
      {Target(2, 1, 1, 5), false, false, 6}, {Target(2, 1, 1, 5), false, true, 5},
      {Target(0, 1, 1, 2), true, false, 2},  {Target(1, -1, 1, 2), false, true, 2},
      {Target(3, 0, 0, 0), true, false, 1},  {Target(4, 1, 1, 2), true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.target.Kind) << " " << c.show_sign << " " << c.exclude_zero);
    TFFr_Changes& f = Frame(c.show_sign, true);
    SetPriceChangeTarget(f, c.target);
    EXPECT_EQ(TargetCombinationCount(f, c.exclude_zero), c.count);
  }
}

TEST_F(PriceChangeFrameTest, TargetsSurviveTheFrameAndTheirText) {
  // The grade cases cover a negative grade and grade 0, which selects the "No Changes" row.
  const TPriceChangeTarget targets[] = {Target(0, -2.5, 1, 2), Target(1, 0.125, 1, 2),
                                        Target(2, 1, -4, 6), Target(2, 1, 0, 10),
                                        Target(3, 1, 1, 2)};
  for (const TPriceChangeTarget& t : targets) {
    SCOPED_TRACE(TargetToText(t));
    TFFr_Changes& f = Frame(true, true);
    SetPriceChangeTarget(f, t);
    // Starts as the target itself, so this test finds fields that the read changes wrongly but not
    // fields it fails to write.
    TPriceChangeTarget back = t;
    GetPriceChangeTarget(f, back);
    EXPECT_EQ(back, t);
    // The text form is checked on the record that came out of the frame, so both conversions have
    // to agree.
    EXPECT_EQ(TextToTarget(TargetToText(back)), t);
  }
}

TEST_F(PriceChangeFrameTest, SelectedRowsArePaintedOnTheHighlightColour) {
  TFFr_Changes& f = Frame(true, true);
  // A real size and a shown frame are needed for the lists to lay out their rows before they are
  // grabbed.
  f.resize(600, 120);
  f.show();
  f.ListBoxKind->setCurrentRow(0);
  f.ListBoxDirection->setCurrentRow(1);
  // Between the picture and the text of the row.
  for (auto [list, gap] : {std::pair{f.ListBoxKind, 17}, std::pair{f.ListBoxDirection, 11}}) {
    // The viewport is grabbed and not the list, because visualItemRect() is given in viewport
    // coordinates.
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->currentItem());
    EXPECT_EQ(image.pixelColor(row.left() + gap, row.center().y()), QColor(40, 160, 255))
        << platform::FromQt(list->objectName());
  }
  // The direction box: light red with the up arrow for row 1.
  const QImage direction = f.ListBoxDirection->viewport()->grab().toImage();
  const QRect up = f.ListBoxDirection->visualItemRect(f.ListBoxDirection->item(1));
  // One pixel in from the left lies in the arrow's box, which keeps its own colour although the
  // row is selected.
  EXPECT_EQ(direction.pixelColor(up.left() + 1, up.center().y()), QColor(255, 196, 193));
}

TEST_F(PriceChangeFrameTest, GradeDialogAnswersTheChosenNumber) {
  int grade = 3;
  AnswerGrades(7, true);
  // The grade is both the starting value and the result, and the second argument is the highest
  // number the dialog accepts.
  EXPECT_TRUE(EditFuzzificationGrade(grade, 10));
  EXPECT_EQ(grade, 7);
  AnswerGrades(4, false);
  EXPECT_FALSE(EditFuzzificationGrade(grade, 10));
  // Cancel returns false and leaves the earlier 7, not the 4 that was set in the spin box.
  EXPECT_EQ(grade, 7);

  // Through the shell's hook, as the windows that only know the shell call it.
  RegisterFuzzificationGrade();
  ASSERT_TRUE(EventEditorHooks().EditFuzzificationGrade);
  AnswerGrades(5, true);
  EXPECT_TRUE(EventEditorHooks().EditFuzzificationGrade(grade, 10));
  EXPECT_EQ(grade, 5);
}

TEST_F(PriceChangeFrameTest, GradeDialogListsTheNamesOfItsCount) {
  int grade = 3;
  std::vector<std::vector<std::string>> seen;
  int maximum = 0;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = static_cast<TDFuzzy_Grade&>(w);
    maximum = dialog.SpinEdit1->maximum();
    // The dialog opens on the caller's grade of 3, so the list already has three names before
    // anything is changed.
    seen.push_back(Rows(dialog.ListBox1));
    dialog.SpinEdit1->setValue(2);
    seen.push_back(Rows(dialog.ListBox1));
    // The highest allowed number is entered last and then cancelled, so grade must still be 3 at
    // the end.
    dialog.SpinEdit1->setValue(12);
    return int(mrCancel);
  });
  EditFuzzificationGrade(grade, 12);
  EXPECT_EQ(maximum, 12);
  // Makes sure that the answer ran and both lists were recorded before they are indexed.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"Low", "Meddium", "High"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Low", "High"}));
  EXPECT_EQ(grade, 3);
}

TEST_F(PriceChangeFrameTest, GradeRowsRunFromBlueToRed) {
  TDFuzzy_Grade dialog;
  dialog.SpinEdit1->setValue(3);
  dialog.show();
  const QImage image = dialog.ListBox1->viewport()->grab().toImage();
  // The most saturated pixel of a row's text tells its colour.
  auto text_colour = [&](int row) {
    const QRect r = dialog.ListBox1->visualItemRect(dialog.ListBox1->item(row));
    // White has saturation 0, so any coloured pixel replaces it. Smoothed letter edges are blends
    // with the background, and the strongest pixel comes closest to the text colour itself.
    QColor best(Qt::white);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x < r.left() + 60; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.saturation() > best.saturation()) best = c;
      }
    return best;
  };
  // With three grades, rows 0 and 2 are the two ends of the colour run.
  const QColor first = text_colour(0), last = text_colour(2);
  // Comparing two channels, not an exact colour, keeps the test independent of how the font is
  // drawn.
  EXPECT_GT(first.blue(), first.red());
  EXPECT_GT(last.red(), last.blue());
}

}  // namespace
}  // namespace pendrel
