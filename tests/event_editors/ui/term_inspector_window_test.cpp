// The term inspector, the Auto Break Inspector and the Mirror List: the
// first and the last as the start makes them, the second as the main window
// makes it on 1369.
#include "event_editors/ui/term_inspector_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_editors/auto_break.h"
#include "event_editors/ui/auto_break_window.h"
#include "event_editors/ui/mirror_list_window.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

using platform::FromQt;

// Tests three tool windows, each with its own fixture. The term inspector gets a hand-made set of
// four weighted terms and is checked for order, switching, pictures and thresholds. The Auto Break
// Inspector is opened by a message to the main window and then reads the training window it
// belongs to whenever a report is broadcast. The Mirror List shows pictures from a program-wide
// list, which its fixture empties around each test. Lines reads a list box back as text for the
// first two.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(FromQt(list.item(i)->text()));
  return out;
}

// ---- The term inspector ------------------------------------------------------

class TermInspectorTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterTermInspectorWindow();
    // The table gets its time range and forty bars before terms are built, because three of them
    // keep a pointer to it.
    table_.SetTimeRange(0, 0.1);
    ASSERT_EQ(table_.Reallocate(40), TReallocation::Done);
    // 1: a constant, 2: an angle of weight 0.25, 3: an aspect of weight
    // 0.5 whose raw value runs through the orb in runs of 8 bars, 4: a body.
    TWeightedTerm constant;
    constant.Weight = 2;
    TWeightedTerm angle;
    angle.Kind = 5;
    angle.Weight = 0.25;
    angle.ObjectA = 0;
    angle.ObjectB = 1;
    angle.Table = &table_;
    // Equal to the largest value of the ramp 1 to 40 filled in below.
    angle.Maximum = 40;
    for (int i = 1; i <= 40; ++i) angle.DoubleValues.push_back(i);
    TWeightedTerm aspect;
    aspect.Kind = 1;
    // The weight is negative on purpose: the list order, the threshold and the profile must all go
    // by its size, 0.5.
    aspect.Weight = -0.5;
    aspect.Orb = 8;
    aspect.Width = 8;
    aspect.Table = &table_;
    // Bar 9 holds 90, bar 10 holds 0 and bar 11 holds 10 again. The zeros at bars 10, 20, 30 and
    // 40 thus cut the series into four runs of nine bars.
    for (int i = 1; i <= 40; ++i)
      aspect.ByteValues.push_back(static_cast<std::uint8_t>(i % 10 == 0 ? 0 : 10 * (i % 10)));
    TWeightedTerm body;
    body.Kind = 15;
    body.ObjectA = 4;
    body.ObjectB = 1;
    body.Weight = 0.1;
    body.Table = &table_;
    // The order here fixes the numbers shown in the window: number n is Terms[n - 1].
    set_.Terms = {constant, angle, aspect, body};
    for (int i = 1; i <= 40; ++i) set_.PriceSeries.push_back(100 + i);
  }
  TNEU_INFOW& Made() {
    window_.reset(static_cast<TNEU_INFOW*>(CreateWindowOfClass("TNEU_INFOW")));
    EXPECT_NE(window_, nullptr);
    // The window works on this very set, not on a private one: switching a line changes Active in
    // set_. The set is given before the window is shown.
    window_->SetTermSet(&set_);
    window_->show();
    return *window_;
  }
  // The list is sorted by weight, so a row says nothing about the term's number. The number is
  // kept in the item's data and searched for; -1 means that no row carries it.
  int RowOf(const TNEU_INFOW& w, int number) const {
    for (int row = 0; row < w.ListBox1->count(); ++row)
      if (w.ListBox1->item(row)->data(Qt::UserRole + 1).toInt() == number) return row;
    return -1;
  }
  // Setting the row from code is not a mouse click, so the click handler is called by hand.
  void Click(TNEU_INFOW& w, int number) {
    w.ListBox1->setCurrentRow(RowOf(w, number));
    w.ListBox1Click();
  }

  TFindDynamic table_;
  TWeightedTermSet set_;
  // Declared after the table and the term set, and so destroyed before them, while the pointers it
  // holds are still valid.
  std::unique_ptr<TNEU_INFOW> window_;
  platform::TestDialogs dialogs_;
};

TEST_F(TermInspectorTest, TheStartupRowMakesTheWindowWithItsCaptions) {
  TNEU_INFOW& w = Made();
  EXPECT_EQ(w.windowTitle(), "Vovuv Uzizazo Information");
  EXPECT_EQ(w.PageControl1->count(), 3);
  const QString recalculate = platform::ToQt(platform::Cp1251(u8"Пересчет"));
  EXPECT_EQ(w.Button1->text(), recalculate);
  EXPECT_EQ(w.Button2->text(), recalculate);
  EXPECT_EQ(w.Button3->text(), recalculate);
  EXPECT_EQ(w.CheckBox1->text(), platform::ToQt(platform::Cp1251(u8"Вид")));
  EXPECT_EQ(w.Label2->text(), platform::ToQt(platform::Cp1251(u8"Зффективность")));
  EXPECT_EQ(w.Button4->text(), "Deselect");
  EXPECT_EQ(w.Label3->text(), platform::ToQt(platform::Cp1251(u8"Профиль рынка")));
  // 'View' hides the panel under the list.
  w.CheckBox1->setChecked(false);
  // isVisible also needs the window itself to be shown, which Made has done.
  EXPECT_FALSE(w.Panel1->isVisible());
  w.CheckBox1->setChecked(true);
  EXPECT_TRUE(w.Panel1->isVisible());
}

TEST_F(TermInspectorTest, WeightsAreListedStrongestFirstAndSwitchedByLine) {
  TNEU_INFOW& w = Made();
  const std::vector<std::string> lines = Lines(*w.ListBox1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "? @ CONST  2.000000e+00");
  EXPECT_EQ(w.ListBox1->item(1)->data(Qt::UserRole + 1).toInt(), 3) << "0.5 before 0.25";
  EXPECT_EQ(w.ListBox1->item(2)->data(Qt::UserRole + 1).toInt(), 2);
  EXPECT_EQ(w.ListBox1->item(3)->data(Qt::UserRole + 1).toInt(), 4);

  // A double click switches the term off, "?" on again for the selection.
  w.ListBox1->setCurrentRow(RowOf(w, 2));
  w.ListBox1DblClick();
  EXPECT_EQ(set_.Terms[1].Active, 0);
  // A term that is on starts with "? @", one that is off with "@" alone. The row is looked up
  // again in case the list was rebuilt.
  EXPECT_EQ(Lines(*w.ListBox1)[static_cast<std::size_t>(RowOf(w, 2))].substr(0, 2), "@ ");
  // The two buttons work on the selected rows, and setSelected adds to what is already selected.
  // The selection is therefore cleared before each step, or the row of the double click would be
  // included.
  w.ListBox1->clearSelection();
  w.ListBox1->item(RowOf(w, 2))->setSelected(true);
  w.ListBox1->item(RowOf(w, 4))->setSelected(true);
  w.BitBtn2->click();
  EXPECT_EQ(set_.Terms[3].Active, 0);
  w.ListBox1->clearSelection();
  w.ListBox1->item(RowOf(w, 2))->setSelected(true);
  w.BitBtn1->click();
  EXPECT_EQ(set_.Terms[1].Active, 1);
  EXPECT_EQ(set_.Terms[3].Active, 0) << "not selected this time";
}

TEST_F(TermInspectorTest, AnAspectTermShowsItsEfficiencyPicture) {
  TNEU_INFOW& w = Made();
  Click(w, 2);
  EXPECT_FALSE(w.Panel2->isVisible()) << "not an aspect term";
  EXPECT_EQ(FromQt(w.Label1->text()), TermDisplayName(set_.Terms[1]));
  Click(w, 3);
  EXPECT_TRUE(w.Panel2->isVisible());
  // Runs of bars 1-9, 11-19, 21-29, 31-39 between the bars whose raw is 0.
  ASSERT_EQ(w.EfficiencySeries().size(), 4u);
  EXPECT_EQ(w.EfficiencySeries()[0]->Count(), 9);
  const QImage picture = w.PaintBox2->grab().toImage();
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(0, 0, 255)) << "the blue ground";
  // The four runs fall on one line in their own ranges: the fourth, lime,
  // is drawn last.
  bool lime = false;
  // The upper three quarters are searched, which is the part where the curves are drawn; the strip
  // below belongs to the axis.
  for (int y = 0; y < picture.height() * 3 / 4; ++y)
    for (int x = 0; x < picture.width(); ++x) lime |= picture.pixelColor(x, y) == QColor(0, 255, 0);
  EXPECT_TRUE(lime);
}

// Six series are too many to be drawn one by one, as the four above were. Each is the parabola 10
// + x * x raised by s, from 0 to 5, so their mean lies 2.5 above the lowest: 12.5 at x = 0 and
// 21.5 at x = 3 or -3.
TEST(TermEfficiencyPicture, ManySeriesBecomeYellowMeansWithinTheOrb) {
  std::vector<std::unique_ptr<TDataSeries>> series;
  for (int s = 0; s < 6; ++s) {
    series.push_back(std::make_unique<TDataSeries>());
    for (int x = -3; x <= 3; ++x) series.back()->AddXY(x, 10 + x * x + s);
  }
  QImage image(200, 100, QImage::Format_RGB32);
  // The image is captured by reference, so the second call counts the pixels of the redrawn
  // picture.
  const auto yellow = [&image] {
    int n = 0;
    for (int y = 0; y < 75; ++y)
      for (int x = 0; x < 200; ++x) n += image.pixelColor(x, y) == QColor(255, 255, 0);
    return n;
  };
  {
    platform::TCanvas canvas(&image);
    // An orb of 5 takes in all the points, which run from -3 to 3.
    DrawTermEfficiency(canvas, TRect{0, 0, 200, 100}, series, 5);
  }
  EXPECT_GT(yellow(), 0);
  bool white = false, black = false;
  for (int y = 75; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      white |= image.pixelColor(x, y) == QColor(255, 255, 255);
      black |= image.pixelColor(x, y) == QColor(0, 0, 0);
    }
  EXPECT_TRUE(white) << "the degree axis is white";
  EXPECT_FALSE(black);
  // With an orb below 1 no bin from -R to R - 1 has a next one: no line.
  {
    platform::TCanvas canvas(&image);
    DrawTermEfficiency(canvas, TRect{0, 0, 200, 100}, series, 0.4);
  }
  // Zero also shows that the second drawing painted its ground over the first curve, since the
  // image was not cleared in between.
  EXPECT_EQ(yellow(), 0);
  EXPECT_EQ(image.pixelColor(5, 95), QColor(0, 0, 255)) << "no axis for a zero orb";
}

TEST_F(TermInspectorTest, SortSetsTheThresholdAndDeselectsTheWeakTerms) {
  TNEU_INFOW& w = Made();
  w.PageControl1->setCurrentIndex(1);
  w.Button2->click();
  // The constant's weight of 2 is left out when the largest is sought; with it the threshold would
  // be 0.2.
  EXPECT_DOUBLE_EQ(w.Threshold(), 0.05) << "a tenth of the largest, 0.5";
  EXPECT_EQ(w.ScrollBar1->value(), 100);
  EXPECT_EQ(FromQt(w.GroupBox1->title()), "3 from 3 terms");
  // The scroll bar counts thousandths of the largest weight: 600 gives 0.5 * 0.6 = 0.3. Of 0.5,
  // 0.25 and 0.1 just the first reaches that, hence 1 from 3.
  w.ScrollBar1->setValue(600);
  EXPECT_DOUBLE_EQ(w.Threshold(), 0.3);
  EXPECT_EQ(FromQt(w.GroupBox1->title()), "1 from 3 terms");
  w.Button4->click();
  EXPECT_EQ(set_.Terms[0].Active, 1) << "the constant stays";
  EXPECT_EQ(set_.Terms[1].Active, 0);
  EXPECT_EQ(set_.Terms[2].Active, 1);
  EXPECT_EQ(set_.Terms[3].Active, 0);
  EXPECT_EQ(Lines(*w.ListBox1)[static_cast<std::size_t>(RowOf(w, 2))].substr(0, 2), "@ ");

  w.PageControl1->setCurrentIndex(2);
  // The profile is calculated after Deselect, so it leaves out the terms just switched off.
  // Entries are indexed by object: object 4 had term 4 alone and falls to 0.
  w.Button3->click();
  EXPECT_DOUBLE_EQ(w.Profile()[0], 0.5) << "the Sun's one active term";
  EXPECT_EQ(w.Profile()[4], 0) << "Mars' term is off now";
}

TEST_F(TermInspectorTest, TheFocusedTermBecomesAStrategyCurveOnZeroToOne) {
  TNEU_INFOW& w = Made();
  std::string offered;
  dialogs_.AnswerModal([&offered](QWidget& d) {
    auto& dialog = static_cast<RUR_S31&>(d);
    offered = FromQt(dialog.Edit1->text());
    dialog.BitBtn1->click();
    return static_cast<int>(platform::mrOk);
  });
  // The button takes the current row; no click handler has to run first.
  w.ListBox1->setCurrentRow(RowOf(w, 2));
  w.BitBtn3->click();
  EXPECT_EQ(offered, "Vovuv Uzizazo");
  // The cast gives null if the element is missing or is of another kind, and the assertion below
  // then stops the test.
  auto* element = dynamic_cast<TCurveElement*>(StrategyElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Vovuv Uzizazo");
  EXPECT_EQ(element->DrawLow, 0);
  EXPECT_EQ(element->DrawHigh, 1);
  // The stored bar value is compared with TermValue for the same bar, within 1e-6, so a curve
  // shifted by one bar would fail.
  EXPECT_NEAR(element->BarValues.GetValue(10), TermValue(set_.Terms[1], 10), 1e-6);
  // A cancelled dialog adds nothing.
  dialogs_.Answer(platform::mrCancel);
  w.BitBtn3->click();
  EXPECT_EQ(StrategyElement(2), nullptr);
}

// ---- The Auto Break Inspector ------------------------------------------------

class TTrainingWindow : public TForm, public TAutoBreakTraining {
 public:
  // Capital is a percentage of the start, so 100 means no profit and 119.9 a profit of 19.9%.
  double CapitalPercent() const override { return Capital; }
  std::string ProfitLineHead() const override { return "Net 1"; }
  double Capital = 100;
};

class AutoBreakTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    RegisterAutoBreakInspector();
  }
  void TearDown() override {
    for (const auto& w : platform::LiveWindows())
      if (auto* inspector = qobject_cast<TWBRD_Auto*>(w.data())) delete inspector;
    MainWindowTestBase::TearDown();
  }
  // A closed inspector can still be among the live windows until it is freed, so those already
  // released are left out.
  std::vector<TWBRD_Auto*> Inspectors() const {
    std::vector<TWBRD_Auto*> out;
    for (const auto& w : platform::LiveWindows())
      if (auto* inspector = qobject_cast<TWBRD_Auto*>(w.data());
          inspector != nullptr && !inspector->Released())
        out.push_back(inspector);
    return out;
  }
  TWBRD_Auto* Open(TTrainingWindow& training) {
    platform::SendUserMessage(window_.get(), kAutoBreakOpenMessage, 0,
                              reinterpret_cast<std::intptr_t>(&training));
    // The inspector is found by its training window and not by age, because the message may bring
    // back an existing one instead of making a new one.
    for (TWBRD_Auto* inspector : Inspectors())
      if (inspector->Training() == &training) return inspector;
    return nullptr;
  }
  void Report(TTrainingWindow& training, double capital) {
    // The message carries no figures: the inspector asks the training window for its capital,
    // which must be set before the broadcast.
    training.Capital = capital;
    platform::BroadcastUserMessage(kAutoBreakReportMessage, 0, 0);
  }
};

TEST_F(AutoBreakTest, TheMainWindowMakesOneInspectorPerTrainingWindow) {
  Shown();
  TTrainingWindow first, second;
  TWBRD_Auto* inspector = Open(first);
  ASSERT_NE(inspector, nullptr);
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_EQ(inspector->windowTitle(), "Auto Break Inspector");
  EXPECT_TRUE(inspector->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(inspector->Label1->text(), platform::ToQt(platform::Cp1251(u8"Доходность модели")));
  EXPECT_EQ(inspector->BitBtn2->text(), platform::ToQt(platform::Cp1251(u8"Очистка")));
  EXPECT_EQ(inspector->LongEditMask1->Value(), 100);
  EXPECT_FALSE(inspector->SpinEdit1->isVisible()) << "break settings hidden";
  inspector->CheckBox1->setChecked(true);
  EXPECT_TRUE(inspector->SpinEdit1->isVisible());
  EXPECT_EQ(inspector->SpinEdit1->value(), 20);

  // Hiding does not release the window, so the next message for the same training window finds it
  // again. Closing, further down, does release it.
  inspector->hide();
  EXPECT_EQ(Open(first), inspector) << "the existing one, shown again";
  EXPECT_TRUE(inspector->isVisible());
  EXPECT_EQ(Inspectors().size(), 1u);
  TWBRD_Auto* other = Open(second);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, inspector);

  // 1370 closes only the inspector of that window.
  platform::BroadcastUserMessage(kAutoBreakCloseMessage, 0,
                                 reinterpret_cast<std::intptr_t>(&second));
  EXPECT_TRUE(other->Released());
  EXPECT_FALSE(inspector->Released());
  // Closing frees it; the next 1369 for that window makes a new one.
  inspector->close();
  EXPECT_TRUE(inspector->Released());
  TWBRD_Auto* again = Open(first);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, inspector);
}

TEST_F(AutoBreakTest, ProfitLinesStopTheTrainingOnceTheProfitIsReached) {
  Shown();
  TTrainingWindow training;
  TWBRD_Auto* inspector = Open(training);
  ASSERT_NE(inspector, nullptr);
  inspector->CheckBox1->setChecked(true);
  // The beep counter belongs to the whole program, so the test compares against its value at this
  // point.
  const int beeps = platform::BeepCount();
  // The limit is the 20 in SpinEdit1. A profit of 19.9 stays below it and training goes on; 120
  // gives exactly 20 and already stops it, so the limit itself counts as reached.
  Report(training, 119.9);
  EXPECT_EQ(training.TrainingFlag1, 1);
  EXPECT_EQ(platform::BeepCount(), beeps);
  Report(training, 120);
  EXPECT_EQ(training.TrainingFlag1, 0);
  EXPECT_EQ(training.TrainingFlag2, 1);
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_EQ(Lines(*inspector->ListBox1), (std::vector<std::string>{"Net 1       Profit=   19.9%",
                                                                   "Net 1       Profit=   20.0%"}));
  // The newest line becomes the current one.
  EXPECT_EQ(inspector->ListBox1->currentRow(), 1);

  // Without 'Auto Stop' a report only adds its line.
  training.TrainingFlag1 = 1;
  training.TrainingFlag2 = 0;
  inspector->CheckBox1->setChecked(false);
  Report(training, 150);
  EXPECT_EQ(training.TrainingFlag1, 1);
  platform::BroadcastUserMessage(kAutoBreakClearMessage, 0, 0);
  EXPECT_EQ(inspector->ListBox1->count(), 0);
  // A new line is added first, so that the button has something to clear.
  Report(training, 101);
  inspector->BitBtn2->click();
  EXPECT_EQ(inspector->ListBox1->count(), 0);
}

TEST_F(AutoBreakTest, OkStoresTheProgramWideStepsAndTells1371) {
  Shown();
  TTrainingWindow training;
  TWBRD_Auto* inspector = Open(training);
  ASSERT_NE(inspector, nullptr);
  // The recorder must exist before the click, or the notice would go unheard.
  test::TNoticeRecorder recorder;
  inspector->LongEditMask1->SetText("250");
  inspector->BitBtn1->click();
  EXPECT_EQ(RecalculateAfterSteps(), 250);
  bool heard = false;
  // Other messages may have been recorded as well, so the whole list is searched for this one with
  // the argument 100.
  for (const auto& [message, arg] : recorder.Heard)
    heard |= message == kRecalculateStepsMessage && arg == 100;
  EXPECT_TRUE(heard);
  // Only wParam 10 makes the inspectors show the number again.
  RecalculateAfterSteps() = 77;
  platform::BroadcastUserMessage(kRecalculateStepsMessage, 100, 0);
  EXPECT_EQ(inspector->LongEditMask1->Value(), 250);
  platform::BroadcastUserMessage(kRecalculateStepsMessage, 10, 0);
  EXPECT_EQ(inspector->LongEditMask1->Value(), 77);
}

// ---- The Mirror List -----------------------------------------------------------

class MirrorListTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The list is shared by the whole program, so it is emptied before the window is made and
    // again in TearDown.
    MirrorList().clear();
    RegisterMirrorListWindow();
    window_.reset(static_cast<RUR_Mirror*>(CreateWindowOfClass("RUR_Mirror")));
  }
  void TearDown() override { MirrorList().clear(); }
  // Pictures are appended, so the last one added is the one the window chooses when it opens.
  static void Add(const std::string& name, int w, int h, QColor colour) {
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    MirrorList().push_back({name, picture});
  }
  std::unique_ptr<RUR_Mirror> window_;
};

TEST_F(MirrorListTest, AnEmptyListHidesTheNamesAndPaintsNothing) {
  ASSERT_NE(window_, nullptr);
  window_->show();
  EXPECT_EQ(window_->windowTitle(), "Mirror List");
  EXPECT_FALSE(window_->ComboBox1->isVisible());
  QImage before(window_->PaintBox1->size(), QImage::Format_RGB32);
  before.fill(Qt::magenta);
  QImage after = before;
  // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's own background.
  // Any pixel that is no longer magenta would come from the paint handler.
  window_->PaintBox1->render(&after, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(after, before);
}

TEST_F(MirrorListTest, TheLastItemIsShownAndDelAndClearFreeItems) {
  // Size and colour differ from item to item, so either is enough to tell which picture is shown.
  Add("first", 30, 20, Qt::red);
  Add("second", 50, 40, Qt::green);
  Add("third", 70, 60, Qt::blue);
  window_->show();
  EXPECT_TRUE(window_->ComboBox1->isVisible());
  EXPECT_EQ(window_->ComboBox1->count(), 3);
  EXPECT_EQ(window_->ComboBox1->currentText(), "third");
  // The paint box takes the size of the chosen picture.
  EXPECT_EQ(window_->PaintBox1->size(), QSize(70, 60));
  EXPECT_EQ(window_->PaintBox1->grab().toImage().pixelColor(10, 10), QColor(Qt::blue));

  window_->ComboBox1->setCurrentIndex(0);
  // The choice was made from code, so the display is updated by a direct call before the size is
  // checked.
  window_->ShowChosen();
  EXPECT_EQ(window_->PaintBox1->size(), QSize(30, 20));
  // Deletes the chosen item, which is "first" here. The others move up, so "second" is now at
  // index 0.
  window_->Button1->click();
  ASSERT_EQ(MirrorList().size(), 2u);
  EXPECT_EQ(MirrorList()[0].Name, "second");
  EXPECT_EQ(window_->ComboBox1->currentText(), "third") << "the last chosen again";

  window_->Button2->click();
  EXPECT_TRUE(MirrorList().empty());
  EXPECT_FALSE(window_->ComboBox1->isVisible());
  window_->Button1->click();  // nothing left to delete
  EXPECT_TRUE(MirrorList().empty());
}

}  // namespace
}  // namespace pendrel
