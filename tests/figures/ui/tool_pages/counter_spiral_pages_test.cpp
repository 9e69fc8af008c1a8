/*
 * Tests the counter, free ellipse and spiral pages of the charting tool window by operating their
 * controls and reading the figure's fields. Open hands a figure, and optionally a group, to the
 * window, which loads the controls from it; later changes go straight back into the record. Check
 * boxes, combo boxes and spin boxes write at once, while typed texts and scales wait for their
 * button. In a group, a setting reaches only the members whose counter kind can use it. Harmonics
 * texts also go onto a stack that the window saves when it closes.
 */
#include "figures/ui/tool_pages/counter_spiral_pages.h"

#include <gtest/gtest.h>

#include <deque>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <memory>

#include "figures/editing/counter_scales.h"
#include "figures/primitive.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Reads the widget's own hidden state. isVisible would also depend on whether the window around it
// is on screen.
bool Shown(const QWidget* w) {
  return !w->isHidden();
}

class CounterSpiralPagesTest : public test::ProgramStateTest {
 protected:
  // The page group belongs to form_, so the reference is good only as long as the window exists.
  TCounterSpiralPages& Pages() { return *form_->PageGroup<TCounterSpiralPages>(); }
  void Open(TPrimitive& f, const std::vector<TPrimitive*>& group = {}) {
    form_->SetFigure(f, nullptr, "", group, 1, 1);
  }
  // The returned reference survives later calls: the vector may move its pointers, but the figures
  // stay where they are.
  TPrimitive& Counter(int counter_kind) {
    auto& f = figures_.emplace_back(std::make_unique<TPrimitive>(23, 0, &history_, 0));
    f->Counter_Kind = static_cast<std::uint8_t>(counter_kind);
    return *f;
  }
  TTime_Set history_{10, DayInCenturies};
  std::vector<std::unique_ptr<TPrimitive>> figures_;
  // Figures outlive the window, which lets go of its figure when it closes.
  TPrimitive& Keep(TPrimitive f) { return kept_.emplace_back(std::move(f)); }
  // A deque, because adding at the end leaves references to earlier elements valid, and the tests
  // hold on to them.
  std::deque<TPrimitive> kept_;
  // Declared last and so destroyed first, while the figures and history_ it may still refer to are
  // alive.
  std::unique_ptr<TWW_Primitive> form_ = std::make_unique<TWW_Primitive>();
};

TEST_F(CounterSpiralPagesTest, CaptionsAndGroupsFollowTheCounterKind) {
  struct Case {
    int counter_kind;
    const char* scale;
    const char* harmonics;
    const char* unit;
    bool objects, scale_group;
  };
  // Titles are compared exactly, including the space before "=" for bars and the trailing space in
  // some of them.
  const Case cases[] = {
      {9, "Scale: 1 degree=$X", "Harmonics (50%=50% dist;50=50\u00B0)", "deg", true, true},
      {20, "Scale: 1 degree=$X", "Harmonics (50%=50% dist;50=50\u00B0)", "deg", false, true},
      {18, "Scale: 1 day=$X", "Harmonics (50%=50% dist;50=50 d)", "days", false, true},
      {19, "Scale: 1 bar =$X", "Harmonics (50%=50% dist;50=50 b)", "bars", false, true},
      {21, "Scale 1 degree=$X ", "Radius in degrees", "deg", true, true},
      {17, "Scale 1 degree=$X ", "Harmonics (50%=50% dist;50=50\u00B0)", "deg", true, false},
      {0, "Scale 1 degree=$X ", "Harmonics (50%=50% dist;50=50\u00B0)", "deg", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter_kind);
    TPrimitive& f = Counter(c.counter_kind);
    // The same window is reused for each kind, so captions and visibility must be set again on
    // each opening: the object boxes go away for 20 and have to return for 21.
    Open(f);
    TCounterSpiralPages& p = Pages();
    EXPECT_EQ(p.GroupBox20->title(), QString::fromUtf8(c.scale));
    EXPECT_EQ(p.GroupBox21->title(), QString::fromUtf8(c.harmonics));
    EXPECT_EQ(p.ComboBox42->itemText(0), c.unit);
    EXPECT_EQ(Shown(p.ComboBox32), c.objects);
    EXPECT_EQ(Shown(p.ComboBox33), c.objects);
    EXPECT_EQ(Shown(p.GroupBox20), c.scale_group);
    EXPECT_FALSE(Shown(p.ComboBox31));
    // The kind box is hidden but still has to hold the right entry.
    EXPECT_EQ(p.ComboBox31->currentText().toStdString(), CounterKindName(c.counter_kind));
  }
}

TEST_F(CounterSpiralPagesTest, GroupMembersTakeTheSettingsOfTheirDistanceGroup) {
  TPrimitive& shown = Counter(9);  // time-price planetary distance
  TPrimitive& days = Counter(18);
  TPrimitive& bars = Counter(19);
  TPrimitive& other = Counter(9);
  TPrimitive& radius = Counter(21);
  TPrimitive& plain = Counter(0);  // no distance
  // Kept aside because the group edit must leave whatever default this figure started with.
  const double plain_scale = plain.Counter_Scale;
  Open(shown, {&shown, &days, &bars, &other, &radius, &plain});
  TCounterSpiralPages& p = Pages();
  p.NumInp7->SetValue(2.5);
  p.BitBtn48->click();
  // The scale goes to the five members that measure a distance, whatever their unit; kind 0 has
  // none and is passed over.
  for (TPrimitive* f : {&shown, &days, &bars, &other, &radius}) EXPECT_EQ(f->Counter_Scale, 2.5);
  EXPECT_EQ(plain.Counter_Scale, plain_scale);

  // Alignment is narrower than the scale: only the two figures of kind 9 take it.
  p.ComboBox34->setCurrentIndex(1);
  EXPECT_EQ(shown.Counter_Allign, 1);
  EXPECT_EQ(other.Counter_Allign, 1);
  for (TPrimitive* f : {&days, &bars, &radius, &plain}) EXPECT_EQ(f->Counter_Allign, 0);

  p.ComboBox32->setCurrentIndex(5);
  p.ComboBox35->setCurrentIndex(6);
  p.ComboBox33->setCurrentIndex(1);
  // Objects and zodiac reach kinds 9 and 21, for which the window shows the object boxes.
  for (TPrimitive* f : {&shown, &other, &radius}) {
    EXPECT_EQ(f->Counter_Obj, 5);
    EXPECT_EQ(f->Counter_Obj2, 6);
    EXPECT_EQ(f->Counter_Zod, 1);
  }
  EXPECT_EQ(days.Counter_Obj, 0);
  EXPECT_EQ(plain.Counter_Zod, 0);
}

TEST_F(CounterSpiralPagesTest, TheArrowsStepTheScaleLadderAndApplyIt) {
  TPrimitive& f = Counter(9);
  f.Counter_Scale = 0.000001;
  Open(f);
  TCounterSpiralPages& p = Pages();
  EXPECT_EQ(p.NumInp7->Value(), 0.000001);
  p.SpinButton2Down->click();
  // The step below the smallest positive scale is -1, so stepping never lands on 0.
  EXPECT_EQ(f.Counter_Scale, -1);
  p.NumInp7->SetValue(0.5);
  // Steps on from the number in the box: 0.5 goes up to 1, and the next click to 2.
  p.SpinButton2Up->click();
  EXPECT_EQ(f.Counter_Scale, 1);
  p.SpinButton2Up->click();
  EXPECT_EQ(f.Counter_Scale, 2);
}

TEST_F(CounterSpiralPagesTest, HarmonicScalesAreOfferedOnlyForKnownSpans) {
  // One angle per line; the commented 30 must be skipped.
  ASSERT_TRUE(test::WriteFileBytes(HarmonicAnglesFileName(), "5\r\n26\r\n/* 30 */\r\n"));
  TPrimitive& f = Counter(9);
  Open(f);
  TCounterSpiralPages& p = Pages();
  p.SpeedButton25->click();  // the spans are not measured yet
  EXPECT_EQ(p.ScaleMenu, nullptr);

  f.CounterTimeSpan = 10;
  f.CounterPriceSpan = -20;
  p.SpeedButton25->click();
  ASSERT_NE(p.ScaleMenu, nullptr);
  // Only 26 gives an entry. A distance of 5 is shorter than the time span of 10, so no scale could
  // produce it.
  ASSERT_EQ(p.ScaleMenu->actions().size(), 1);
  EXPECT_TRUE(p.ScaleMenu->actions()[0]->text().startsWith("distance="));
  p.ScaleMenu->actions()[0]->trigger();
  // Time and scaled price form a right triangle with the distance as its long side: 26² - 10² =
  // 576 = 24². The price span of 20, taken without its sign, must therefore count as 24, which
  // makes the scale 20 / 24.
  EXPECT_DOUBLE_EQ(f.Counter_Scale, 20.0 / 24);
  p.ScaleMenu->hide();

  f.CounterTimeSpan = 0;
  f.Counter_Scale = 3;
  p.SpeedButton25->click();
  EXPECT_EQ(f.Counter_Scale, 3);
  // The menu object from the earlier click still exists, so a null check would not do here; it was
  // hidden above to make this test meaningful.
  EXPECT_FALSE(p.ScaleMenu->isVisible());
}

TEST_F(CounterSpiralPagesTest, HarmonicsGoIntoTheFigureAndOnceIntoTheStack) {
  TPrimitive& f = Counter(21);
  // With this off the harmonics have no use, and their group stays hidden until the check box
  // turns it on.
  f.Counter_Vew_Equdistant = false;
  Open(f);
  TCounterSpiralPages& p = Pages();
  EXPECT_FALSE(Shown(p.GroupBox21));
  p.CheckBox34->setChecked(true);
  EXPECT_TRUE(f.Counter_Vew_Equdistant);
  EXPECT_TRUE(Shown(p.GroupBox21));
  EXPECT_TRUE(Shown(p.CheckBox33));
  p.CheckBox33->setChecked(true);
  EXPECT_TRUE(f.Counter_PointXY);

  form_->StackList = {"30 60"};
  p.Edit8->setText("50% 100%");
  p.BitBtn49->click();
  EXPECT_EQ(f.Counter_Vew_Harmonics, "50% 100%");
  // Applying the same text a second time must not add a second entry. New texts go to the front,
  // ahead of "30 60".
  p.Edit8->setText("50% 100%");
  p.BitBtn49->click();
  EXPECT_EQ(form_->StackList, (std::vector<std::string>{"50% 100%", "30 60"}));

  p.SpeedButton24->click();
  ASSERT_NE(p.StackMenu, nullptr);
  ASSERT_EQ(p.StackMenu->actions().size(), 2);
  // Menu entries follow the stack order. Picking one fills the box and the figure without the
  // apply button, and leaves the order of the stack as it was.
  p.StackMenu->actions()[1]->trigger();
  p.StackMenu->hide();
  EXPECT_EQ(p.Edit8->text(), "30 60");
  EXPECT_EQ(f.Counter_Vew_Harmonics, "30 60");
  EXPECT_EQ(form_->StackList, (std::vector<std::string>{"50% 100%", "30 60"}));

  // Closing the window keeps the stack in its file, the last text once.
  form_.reset();
  // The window is gone, and p with it; only the file is read here, one text per line, newest
  // first.
  EXPECT_EQ(test::ReadFileBytes(TWW_Primitive::StackFileName()), "50% 100%\r\n30 60\r\n");
}

TEST_F(CounterSpiralPagesTest, CounterTextSettings) {
  platform::TestDialogs dialogs;
  TPrimitive& f = Counter(14);
  f.Counter_FontSize = 12;
  Open(f);
  TCounterSpiralPages& p = Pages();
  EXPECT_EQ(p.SpinEdit13->value(), 12);
  p.SpinEdit13->setValue(30);
  p.ComboBox42->setCurrentIndex(1);
  // The answer has to be queued before the click, since the colour dialog opens and returns inside
  // it.
  dialogs.AnswerColor(0x00FF00);
  p.BitBtn45->click();
  EXPECT_EQ(f.Counter_FontSize, 30);
  EXPECT_EQ(f.Counter_Distance_Price, 1);
  EXPECT_EQ(f.Trend_Line.PenColor, 0x00FF00);
}

TEST_F(CounterSpiralPagesTest, FreeEllipseAndSpiralPagesWriteTheirFields) {
  platform::TestDialogs dialogs;
  TPrimitive& ellipse = Keep(TPrimitive(25, 0, &history_, 0));
  // Set before opening, so the spin box check shows that the value was read from the record.
  ellipse.Free_Ellipse_Draw_Figure_Order = 9;
  Open(ellipse);
  TCounterSpiralPages& p = Pages();
  EXPECT_EQ(p.SpinEdit15->value(), 9);
  EXPECT_EQ(p.Edit10->text(), "50% 200%");
  p.Edit10->setText("25% 75%");
  p.BitBtn53->click();
  // Flipped from the current value: setting a check box to the state it already has emits no
  // signal, and nothing would be written.
  p.CheckBox36->setChecked(!ellipse.Free_Ellipse_View_Axis);
  p.CheckBox37->setChecked(true);
  p.CheckBox38->setChecked(false);
  p.SpinEdit15->setValue(4);
  dialogs.AnswerColor(0x0A0B0C);
  p.BitBtn52->click();
  dialogs.AnswerColor(0x0D0E0F);
  p.BitBtn55->click();
  EXPECT_EQ(ellipse.Free_Ellipse_Harmonics, "25% 75%");
  EXPECT_EQ(ellipse.Free_Ellipse_View_Axis, p.CheckBox36->isChecked());
  EXPECT_TRUE(ellipse.Free_Ellipse_Draw_Figure);
  EXPECT_FALSE(ellipse.Free_Ellipse_Draw_Figure_Chords);
  EXPECT_EQ(ellipse.Free_Ellipse_Draw_Figure_Order, 4);
  // The ellipse keeps its two colours in line styles that are not named after it, as the spiral
  // does with Parallel_Line_Base_Line.
  EXPECT_EQ(ellipse.Fib_Base_Line.PenColor, 0x0A0B0C);
  EXPECT_EQ(ellipse.Pitchfork_Angle_Style.PenColor, 0x0D0E0F);

  TPrimitive& spiral = Keep(TPrimitive(26, 0, &history_, 0));
  spiral.Spiral_Direction = 5;
  // A second figure in the same window: p stays valid, and its controls now have to show the
  // spiral's values.
  Open(spiral);
  EXPECT_EQ(p.ComboBox41->currentIndex(), 5);
  EXPECT_EQ(p.ComboBox41->count(), 9);
  EXPECT_EQ(p.Edit11->text(), "120 240");
  p.SpinEdit16->setValue(25);
  p.ComboBox40->setCurrentIndex(2);
  p.ComboBox41->setCurrentIndex(7);
  p.CheckBox39->setChecked(true);
  p.CheckBox40->setChecked(false);
  p.CheckBox41->setChecked(false);
  p.Edit11->setText("90 180 270");
  p.BitBtn60->click();
  dialogs.AnswerColor(0x000001);
  p.BitBtn58->click();
  EXPECT_EQ(spiral.Spiral_Cycles, 25);
  EXPECT_EQ(spiral.Spiral_Function, 2);
  EXPECT_EQ(spiral.Spiral_Direction, 7);
  EXPECT_TRUE(spiral.Spiral_Inverse);
  EXPECT_FALSE(spiral.Spiral_Axis);
  EXPECT_FALSE(spiral.Spiral_View_Ellipse);
  EXPECT_EQ(spiral.Spiral_Add_Lines, "90 180 270");
  EXPECT_EQ(spiral.Parallel_Line_Base_Line.PenColor, 0x000001);
}

}  // namespace
}  // namespace pendrel
