/*
 * Drives the Box window, its optimisation options and its back test through their own buttons,
 * with modal dialogs answered from code. The fixture builds a table and a profile, links a Box to
 * both, and each test adds the terms it needs before clicking. Results are read back from the
 * terms, the Box model, the widgets, the settings files and the shared profile. The back test
 * moves the LBC on that shared profile, so a second window relearns the terms after each move and
 * the original LBC has to return at the end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../older_composite_fixture.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/composite/ui/box_back_test_window.h"
#include "models/composite/ui/box_optimization_window.h"
#include "models/composite/ui/composite_box_window.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/model_window.h"

namespace pendrel {
namespace {

using platform::ToQt;

// Stands in for the composite window: relearns the Box's terms when the
// LBC moved, and tries to close the Box meanwhile.
class RelearningStandIn : public TForm {
 public:
  // Returning false leaves the message unhandled. That covers other messages, other codes, and the
  // time before a test has set the box pointer.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    if (message != kModelWindowMessage || arg1 != kLbcMovedCode || box == nullptr) return false;
    ++relearnt;
    // Read through the Box's own profile before anything is recalculated, so the list holds the
    // LBCs in the order in which the moves were announced.
    lbcs.push_back(box->Box().Profile()->Lbc());
    box->RecalculateSum();
    box->close();
    // Latches: once the Box has been hidden after any close attempt, later messages cannot turn
    // this back to true.
    still_open = still_open && box->isVisible();
    return true;
  }
  RUR_S22NNN_SumNew3* box = nullptr;
  int relearnt = 0;
  bool still_open = true;
  std::vector<double> lbcs;
};

// A Box made by name on 60 daily points of a triangle wave, the LBC at
// bar 30, with two terms.
class BoxOptimizationWindowTest : public test_older::OlderCompositeTest {
 protected:
  void SetUp() override {
    Build(60, test_older::kDay, Triangle, SunAt(0, 1));
    table_.History().BuildTimeAxis(table_.LastMoment());
    profile_.SetLbc(table_.TimeOfBar(30));
    // Copied before the registration below, so that TearDown can put the registry back and later
    // tests do not inherit these window classes.
    saved_registry_ = WindowRegistryState();
    RegisterCompositeBoxWindow();
    TWindowHandOver hand_over;
    hand_over.Links.BarTable = &table_;
    hand_over.Links.Profile = &profile_;
    window_ =
        dynamic_cast<RUR_S22NNN_SumNew3*>(CreateWindowOfClass("RUR_S22NNN_SumNew3", hand_over));
    ASSERT_NE(window_, nullptr);
    window_->show();
  }
  void TearDown() override {
    // The window holds links to table_ and profile_. It goes first, while those fixture members
    // still exist.
    delete window_;
    WindowRegistryState() = saved_registry_;
  }
  // Period of 20 bars between 100 and 110. Bar 1 gives 110 - |0 - 10| = 100, bar 11 gives 110, and
  // bar 21 is back at 100.
  static double Triangle(std::int32_t i) { return 110 - std::abs((i - 1) % 20 - 10); }
  // Every term gets the same curve as the table's closes, so terms differ in weight and selection
  // alone. Any method that derives weights from the curves must therefore give equal weights.
  void AddTerm(double w, bool selected = true) {
    auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
    for (std::int32_t i = 1; i <= table_.Positions(); ++i) term->Curve().SetValue(i, Triangle(i));
    term->W = w;
    term->Selected = selected;
    window_->Terms().push_back(std::move(term));
    // The terms were pushed straight into the window's vector, so the visible list has to be
    // rebuilt by hand.
    window_->RefreshTermList();
  }

  RUR_S22NNN_SumNew3* window_ = nullptr;
  TWindowRegistryState saved_registry_;
};

TEST_F(BoxOptimizationWindowTest, OptimizeRunsTheMethodChosenInTheOptionsWindow) {
  platform::TestDialogs dialogs;
  AddTerm(5);
  // One term: the options window is shown but nothing is optimised.
  dialogs.Answer(platform::mrOk);
  window_->BitBtn12->click();
  EXPECT_EQ(window_->Terms()[0]->W, 5);
  ASSERT_NE(window_->OptionsWindow, nullptr);
  EXPECT_EQ(window_->OptionsWindow->OKButton->text(), "Optimize");

  AddTerm(5, false);
  // Cancel changes nothing.
  window_->BitBtn12->click();
  // No answer was queued for this second click, and the test dialogs then act as a cancel.
  EXPECT_EQ(window_->Terms()[1]->W, 5);

  dialogs.AnswerModal([](QWidget& w) {
    // A cast to a reference throws if another window opens, so the answer cannot act on the wrong
    // dialog.
    auto& options = dynamic_cast<TS_S22NNN_SumNew3_Opt_WW&>(w);
    options.ComboBox1->setCurrentIndex(kOptimizeTraining);
    options.ComboBox2->setCurrentIndex(kOptimizeWeightsMethod);
    EXPECT_TRUE(options.OKButton->isEnabled());
    EXPECT_EQ(options.Panel1->text().left(5), "from ");
    return platform::mrOk;
  });
  window_->BitBtn12->click();
  // Weights from the covariance over 1..30, every term selected.
  EXPECT_GT(window_->Terms()[0]->W, 1);
  // The curves are identical, so equal weights are the expected outcome. The second term was added
  // unselected, which shows that this route also changes the selection.
  EXPECT_EQ(window_->Terms()[0]->W, window_->Terms()[1]->W);
  EXPECT_TRUE(window_->Terms()[1]->Selected);
  EXPECT_FALSE(window_->ProgressBar1->isVisible());
  EXPECT_FALSE(window_->Optimizing());
}

TEST_F(BoxOptimizationWindowTest, PopupMenuHoldsTheOptimisationCommands) {
  QStringList captions;
  for (QAction* a : window_->PopupMenu1->actions())
    captions << (a->isSeparator() ? QString("-") : a->text());
  // Separators count as actions, so the indices below and in the trigger() calls include them. The
  // size is asserted first because the captions are then read by index.
  ASSERT_EQ(captions.size(), 9);
  EXPECT_EQ(captions[4], "-");
  EXPECT_EQ(captions[6], "-");
  EXPECT_EQ(captions[8], "Randomize Weights");
  EXPECT_EQ(captions[7], ToQt(platform::Cp1251(u8"Оптимизация весов при ОПТИМИЗАЦИИ интервала")));

  AddTerm(1);
  AddTerm(3, false);
  // The weights command: W over 1..LBC, the selection kept.
  window_->PopupMenu1->actions()[7]->trigger();
  EXPECT_FALSE(window_->Terms()[1]->Selected);
  // The weights started at 1 and 3, so equality shows that the command rewrote them. Unlike the
  // run through the options window, it leaves the second term unselected.
  EXPECT_EQ(window_->Terms()[0]->W, window_->Terms()[1]->W);
  // A correlation pass on A sets the interval combo.
  window_->PopupMenu1->actions()[2]->trigger();
  EXPECT_EQ(window_->ComboBox1->currentIndex(), kBoxIntervalA);
  EXPECT_EQ(window_->Box().IntervalKind, kBoxIntervalA);
}

TEST_F(BoxOptimizationWindowTest, OptionsSettingsNeedASection) {
  const std::string file = TS_S22NNN_SumNew3_Opt_WW::SettingsFile();
  // A file left by an earlier run would hide both the empty-section case and the design values.
  std::filesystem::remove(file);
  {
    TS_S22NNN_SumNew3_Opt_WW options;
    options.LoadOptimizationSettings("");
    // A changed value gives the window something to save. The inner scope destroys the window
    // before the file is looked for.
    options.ComboBox2->setCurrentIndex(kProfitMethod);
  }
  EXPECT_FALSE(std::filesystem::exists(file));  // an empty section writes nothing
  {
    TS_S22NNN_SumNew3_Opt_WW options;
    options.LoadOptimizationSettings("Box");  // no file: the design values
    EXPECT_EQ(options.SpinEdit1->value(), 1000);
    EXPECT_EQ(options.SpinEdit2->value(), 7);
    options.ComboBox1->setCurrentIndex(kOptimizeBarsBeforeLbc);
    options.ComboBox2->setCurrentIndex(kGeneticMethod);
    options.ComboBox3->setCurrentIndex(kSelectBestTerms);
    options.SpinEdit1->setValue(250);
    options.SpinEdit2->setValue(12);
  }
  TS_S22NNN_SumNew3_Opt_WW options;
  // The table and profile are linked before loading, because this window goes on to judge whether
  // enough bars exist. The two earlier ones only exercised the settings.
  options.PerBarTable = &table_;
  options.Profile = &profile_;
  options.LoadOptimizationSettings("Box");
  EXPECT_EQ(options.ComboBox1->currentIndex(), kOptimizeBarsBeforeLbc);
  EXPECT_EQ(options.ComboBox2->currentIndex(), kGeneticMethod);
  EXPECT_EQ(options.ComboBox3->currentIndex(), kSelectBestTerms);
  EXPECT_EQ(options.SpinEdit1->value(), 250);
  EXPECT_EQ(options.SpinEdit2->value(), 12);
  // The window is not shown, so isVisible() would be false for its children in any case.
  // isHidden() tells whether the child itself was hidden.
  EXPECT_FALSE(options.GroupBox2->isHidden());
  EXPECT_FALSE(options.SpinEdit2->isHidden());

  // Too few bars before the LBC: OK is off.
  options.SpinEdit1->setValue(14);
  options.ComboBox1->setCurrentIndex(kOptimizeBarsBeforeLbc);
  EXPECT_EQ(options.Panel1->text(), "No enough info for optimization (14 price bars only)");
  EXPECT_FALSE(options.OKButton->isEnabled());
  // Drawn intervals: none disables OK, one enables it.
  options.ComboBox1->setCurrentIndex(kOptimizeSelected);
  EXPECT_FALSE(options.OKButton->isEnabled());
  // Dragged intervals are given in pixels of the paint box, so the window gets a size first. The
  // full width, 0 to width(), then maps to bars 1 to 60.
  options.resize(400, 400);
  options.AddDraggedInterval(0, options.PaintBox1->width());
  ASSERT_EQ(options.Choice().SelectedIntervals.size(), 1u);
  EXPECT_EQ(options.Choice().SelectedIntervals[0].first, 1);
  EXPECT_EQ(options.Choice().SelectedIntervals[0].second, 60);
  EXPECT_TRUE(options.OKButton->isEnabled());
  options.ClearButton->click();
  EXPECT_FALSE(options.OKButton->isEnabled());
}

TEST_F(BoxOptimizationWindowTest, BackTestMovesTheLbcAndPutsItBack) {
  // Without a settings file the window opens with its default memo and step, which the dialog
  // answer checks.
  std::filesystem::remove(RUR_S22NNN_SumNew_BT::SettingsFile());
  AddTerm(1);
  RelearningStandIn stand_in;
  stand_in.box = window_;
  const double lbc = profile_.Lbc();
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& bt = dynamic_cast<RUR_S22NNN_SumNew_BT&>(w);
    EXPECT_EQ(bt.Memo1->toPlainText(), "100\n300\n1000");
    EXPECT_EQ(bt.SpinEdit1->value(), 50);
    bt.TimerTick();
    // 60 bars less the LBC at 30 leaves 30, and the default step of 50 does not fit once into 30.
    // The tick is called by hand to refresh the text.
    EXPECT_EQ(bt.Panel2->text(), "30 bars availale; 0 shifts");
    bt.SpinEdit1->setValue(10);
    // Two usable intervals, 10 and 40, mixed with a word and a negative number, so the run has to
    // cope with lines that give no interval.
    bt.Memo1->setPlainText("10\nabc\n-1\n40");
    return platform::mrOk;
  });
  window_->BitBtn15->click();
  // 30, 40, 50; at 60 the 10 bars no longer fit. Every move and the
  // return are relearnt, and the Box stays open meanwhile.
  EXPECT_EQ(stand_in.lbcs, (std::vector<double>{table_.TimeOfBar(30), table_.TimeOfBar(40),
                                                table_.TimeOfBar(50), lbc}));
  EXPECT_TRUE(stand_in.still_open);
  // The profile is shared with the fixture, so a moved LBC would outlast the back test if it were
  // not put back.
  EXPECT_EQ(profile_.Lbc(), lbc);

  // The back test window outlives its modal run to show the results, so it is looked up by class
  // name, and the test deletes it further down.
  auto* bt =
      dynamic_cast<RUR_S22NNN_SumNew_BT*>(platform::FindWindowByClass("RUR_S22NNN_SumNew_BT"));
  ASSERT_NE(bt, nullptr);
  EXPECT_TRUE(bt->ResultPanel->isVisible());
  EXPECT_FALSE(bt->OKButton->isVisible());
  const QTableWidget& grid = *bt->StringGrid1;
  ASSERT_EQ(grid.rowCount(), 6);
  ASSERT_EQ(grid.columnCount(), 5);
  EXPECT_EQ(grid.item(0, 0)->text(), "LBC/Interval");
  // Three LBCs were tested with the 10-bar interval and all three count as plus: 3 of 3 is 100%.
  EXPECT_EQ(grid.item(2, 1)->text(), "+3/-0 (100.00%)");
  // 40 bars from 30 reach 70: beyond the table.
  EXPECT_EQ(grid.item(3, 3)->text(), "***");
  EXPECT_EQ(grid.item(1, 3)->text(), "**");

  // The save writes the grid as HTML beside the chosen name.
  const std::string chosen = ProgramFilePath("") + "bt_result.txt";
  dialogs.AnswerText(chosen);
  EXPECT_TRUE(bt->BitBtn3Click());
  // The chosen name ended in .txt, but the page is expected under the same name with .htm.
  std::ifstream in(ProgramFilePath("") + "bt_result.htm");
  std::stringstream html;
  html << in.rdbuf();
  EXPECT_NE(html.str().find("LBC/Interval"), std::string::npos);
  // A folder that does not exist is reported with the file's name.
  dialogs.ClearShown();
  EXPECT_FALSE(bt->SaveGrid(ProgramFilePath("") + "no/such/folder/x.htm"));
  // The list was cleared just before, so the single message belongs to the failed save.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("no/such/folder/x.htm"), std::string::npos);

  // Transparency reaches the window through the broadcast.
  TWWPD_Transparent transparency;
  transparency.show();
  transparency.CheckBox1->click();
  transparency.ScrollBar1->setValue(102);
  EXPECT_TRUE(Program().PD_AlphaBlendValue_Use);
  EXPECT_EQ(Program().PD_AlphaBlendValue, 102);
  // The scroll bar runs in alpha steps of 255: 102 / 255 = 0.4. The second click on the check box
  // makes the window opaque again.
  EXPECT_NEAR(bt->windowOpacity(), 0.4, 0.01);
  transparency.CheckBox1->click();
  EXPECT_NEAR(bt->windowOpacity(), 1.0, 0.01);
  delete bt;

  // The settings came back with the memo.
  RUR_S22NNN_SumNew_BT again;
  EXPECT_EQ(again.SpinEdit1->value(), 10);
  // The memo is kept as typed, including the lines that gave no interval.
  EXPECT_EQ(again.Memo1->toPlainText(), "10\nabc\n-1\n40");
}

TEST_F(BoxOptimizationWindowTest, BackTestNeedsAnLbcOnAPriceBar) {
  AddTerm(1);
  platform::TestDialogs dialogs;
  profile_.SetLbc(kMissing);
  window_->BitBtn15->click();
  // With a missing LBC the click ends before any dialog is shown.
  EXPECT_TRUE(dialogs.Shown().empty());
  // Cancel: nothing moves.
  profile_.SetLbc(table_.TimeOfBar(30));
  RelearningStandIn stand_in;
  stand_in.box = window_;
  window_->BitBtn15->click();
  // The LBC is on a bar again, so the dialog does open. It has no queued answer and counts as
  // cancelled.
  EXPECT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(stand_in.relearnt, 0);
  EXPECT_EQ(profile_.Lbc(), table_.TimeOfBar(30));
}

}  // namespace
}  // namespace pendrel
