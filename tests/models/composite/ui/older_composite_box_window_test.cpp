// The older "Composite Box" (RUR_S22NNN_SumNew1) as the older composite
// window makes and fills it: its form, its optimisation menu and searches,
// its list files and its report.
#include "models/composite/ui/older_composite_box_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <string>

#include "../older_composite_fixture.h"
#include "foundation/files/program_files.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/progress_windows.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/ui/older_composite_window.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/state_rules/solution_defaults.h"

namespace pendrel {
namespace {

using namespace test_older;
using platform::ToQt;

// Tests the older Box through its public widgets and through the composite window that feeds it.
// The fixture builds a table of 200 daily bars, and its two helpers open either a composite
// window, which creates its own Box on the first added term, or a Box alone with ready-made terms.
// Both windows get pointers to the fixture's table and profile, so they are destroyed before the
// base fixture is torn down. Timer handlers are called by hand, so button states are checked
// without waiting for a tick.
class OlderBoxWindowTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(
        200, kDay, [](std::int32_t i) { return 100 + 10 * std::sin(i / 8.0); }, SunAt(3, 3.7));
    table_.History().BuildTimeAxis(table_.LastMoment());
    table_.SetActiveObjects(false, false);
    // Bar 150 of 200 leaves data on both sides of the LBC.
    profile_.SetLbc(table_.TimeOfBar(150));
  }
  void TearDown() override {
    // The pointers clear themselves when their window dies, so a test may delete its window early
    // and the delete here then does nothing.
    delete composite_.data();
    delete box_.data();
    OlderCompositeTest::TearDown();
  }
  // The older composite window as the main window opens it.
  RUR_S22_New& OpenComposite() {
    composite_ = new RUR_S22_New;
    composite_->SetLinks(&table_, &profile_);
    composite_->show();
    // The caller asserts a valid model right after this, so the click has to leave a finished
    // calculation behind.
    composite_->SpeedButton8->click();
    return *composite_;
  }
  // A Box alone with `count` terms whose curves follow the close.
  RUR_S22NNN_SumNew1& OpenBox(std::int32_t count) {
    box_ = new RUR_S22NNN_SumNew1;
    box_->SetContext(&table_, &profile_);
    box_->show();
    for (std::int32_t k = 0; k < count; ++k) {
      auto term = box_->Box().NewTerm();
      // Bars count from 1. Each term is shifted by 0.3 radians from the one before, so two terms
      // move alike without being identical.
      for (std::int32_t i = 1; i <= table_.Positions(); ++i)
        term->Curve().SetValue(i, std::sin(i / 8.0 + 0.3 * k));
      term->Header = "Term " + std::to_string(k);
      term->Harmonic = 1;
      box_->Terms().push_back(std::move(term));
    }
    // The terms were put straight into the container, so the visible list and the sum have to be
    // brought up to date here.
    box_->RefreshTermList();
    box_->RecalculateSum();
    return *box_;
  }
  // An unknown name also reads as disabled, so a false result proves something only if the same
  // name is found enabled elsewhere.
  bool ItemEnabled(const char* name) const {
    const QAction* action = box_->PopupMenu1->findChild<QAction*>(name);
    return action != nullptr && action->isEnabled();
  }

  QPointer<RUR_S22_New> composite_;
  QPointer<RUR_S22NNN_SumNew1> box_;
};

TEST_F(OlderBoxWindowTest, CompositeWindowAddsItsTermToTheBox) {
  RUR_S22_New& w = OpenComposite();
  ASSERT_TRUE(w.Model()->Valid);
  w.Timer1Timer();
  EXPECT_TRUE(w.BitBtn1->isEnabled());
  // A mouse click on a disabled button does nothing, so this has to hold before the click below.
  ASSERT_TRUE(w.SpeedButton4->isEnabled());
  EXPECT_EQ(w.CompositeBox, nullptr);
  QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
  ASSERT_NE(w.CompositeBox, nullptr);
  RUR_S22NNN_SumNew1& box = *w.CompositeBox;
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(box.Panel2->text(), "1 Terms");
  ASSERT_EQ(box.Terms().size(), 1u);
  const TCompositeBoxTerm& term = *box.Terms()[0];
  // Compared by address: the term must refer to the one shared rules object, not to an equal copy.
  EXPECT_EQ(&term.Rules(), &OlderBoxTermRules());
  EXPECT_EQ(term.Header, w.TermHeader());
  // The right list's object first, as the Box counts its pairs.
  EXPECT_EQ(term.Obj1, w.Model()->Options.SecondObject);
  EXPECT_EQ(term.Obj2, w.Model()->Options.FirstObject);
  EXPECT_EQ(term.ObjectModel, 1);
  EXPECT_FALSE(IsMissing(term.Curve().GetValue(100)));
  // Position 0 means the item text starts with the header and the weight, here the default 1 with
  // five decimals.
  EXPECT_EQ(box.CheckListBox1->ItemText(0).find(term.Header + "  W    1.00000  ORB "), 0u);
  EXPECT_EQ(box.Box().Offset, 0);
  EXPECT_FALSE(IsMissing(box.Box().Sum().GetValue(100)));

  // A second term goes to the same Box; "Composite Box" shows it again.
  box.hide();
  QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
  EXPECT_EQ(box.Panel2->text(), "2 Terms");
  // Adding a term updates a hidden Box but does not bring it to the front; only the other button
  // shows it.
  EXPECT_FALSE(box.isVisible());
  QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(box.isVisible());

  // Without a valid calculation there is nothing to add.
  w.Model()->Valid = false;
  // The button follows the model's validity at the next tick, not at the moment the flag changes.
  w.Timer1Timer();
  EXPECT_FALSE(w.SpeedButton4->isEnabled());
}

TEST_F(OlderBoxWindowTest, FormTargetAndTheFileItDoesNotKeep) {
  // Set before the Box is opened, because the Box is expected to start with the default as its
  // target.
  DefaultPriceIndex().SetStdField(2);
  RUR_S22NNN_SumNew1& box = OpenBox(2);
  EXPECT_EQ(box.Box().Target, DefaultPriceIndex());
  EXPECT_EQ(box.BitBtn1->text(), "Del");
  EXPECT_EQ(box.BitBtn3->text(), "Del Uncheck.");
  EXPECT_EQ(box.BitBtn14->text(), "Edit");
  EXPECT_EQ(box.NumInp1->Value(), 2);
  box.NumInp1->SetValue(0);
  // The recalculation carries the input's value into the Box, so the 0 is visible there only
  // afterwards.
  box.RecalculateSum();
  EXPECT_EQ(box.Box().MinSpread, 0);
  box.TimerTick();
  EXPECT_FALSE(box.BitBtn8->isVisible());   // "Save as Template"
  EXPECT_FALSE(box.BitBtn15->isVisible());  // "BT"
  EXPECT_TRUE(box.BitBtn7->isEnabled());
  // Destroyed here so that anything written on closing would already be on disk when the file is
  // looked for.
  delete box_.data();
  const std::string target = ProgramFilePath("Solutions") + kSolutionsTargetFile;
  EXPECT_TRUE(platform::FindFileIgnoringCase(target).empty());
}

// The menu's items need more than 15 bars in their intervals.
TEST_F(OlderBoxWindowTest, OptimizeMenuItemsFollowTheirIntervals) {
  RUR_S22NNN_SumNew1& box = OpenBox(2);
  struct Case {
    // The two cases sit on either side of the limit. LBC at bar 16 has 15 bars before it and
    // profit bars 1 to 15 are also 15, which is not more than 15; bars 17 and 16 give 16 each.
    std::int32_t lbc, profit_to;
    bool training, selected;
  } const cases[] = {{16, 15, false, false}, {17, 16, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lbc);
    profile_.SetLbc(table_.TimeOfBar(c.lbc));
    box.Box().ProfitFrom = 1;
    box.Box().ProfitTo = c.profit_to;
    box.EnableOptimizeItems();
    EXPECT_EQ(ItemEnabled("OptimizeCorrelationonTRAINING1"), c.training);
    EXPECT_EQ(ItemEnabled("SimpleOPtimization1"), c.training);
    EXPECT_EQ(ItemEnabled("OptimizeCorrelationonSELECTED1"), c.selected);
    EXPECT_EQ(ItemEnabled("OPtimizeProfitonSELCTEDinterval1"), c.selected);
    EXPECT_TRUE(ItemEnabled("RandomizeWeights1"));
  }
  box.OptimizeClick();
  EXPECT_TRUE(box.PopupMenu1->isVisible());
  EXPECT_TRUE(box.BitBtnBreak->isVisible());
  box.PopupMenu1->hide();
  EXPECT_FALSE(box.BitBtnBreak->isVisible());
  // A programmatic click works on a hidden button too, as long as it is enabled.
  box.BitBtnBreak->click();
  EXPECT_TRUE(box.BreakRequested);
  // The earlier break request must be gone once a new search has been run.
  box.SimpleOptimizationClick();
  EXPECT_FALSE(box.BreakRequested);
}

TEST_F(OlderBoxWindowTest, CorrelationSearchWithOneTermDrawsItEveryStep) {
  RUR_S22NNN_SumNew1& box = OpenBox(1);
  // Each of the three steps inverts the one term: without it the sum has
  // no correlation and the inversion stays, with it the correlation is
  // the best again.
  box.OptimizeCorrelationClick(kBoxIntervalA);
  // The term goes from selected to off, on and off again, so the odd number of steps leaves it
  // unselected.
  EXPECT_FALSE(box.Terms()[0]->Selected);
  EXPECT_EQ(box.CheckListBox1->Checked(0), false);
  EXPECT_EQ(box.ComboBox1->currentIndex(), kBoxIntervalA);
  EXPECT_FALSE(TT_Progr()->isVisible());

  // Nothing to correlate: nothing changes.
  box.OptimizeCorrelationClick(kBoxIntervalA);
  // Three inversions from the unselected state would have ended selected, so this shows that the
  // search did not run its steps.
  EXPECT_FALSE(box.Terms()[0]->Selected);
}

TEST_F(OlderBoxWindowTest, MissingListEmptiesTheBoxSilentlyAndListsRoundTrip) {
  RUR_S22NNN_SumNew1& box = OpenBox(2);
  const std::string file = ProgramFilePath("DYN") + "older";
  ASSERT_TRUE(QDir().mkpath(ToQt(ProgramFilePath("DYN"))));
  platform::TestDialogs dialogs;
  // The answer must be waiting before the click that opens the dialog. The name has no extension;
  // saving adds ".cmss", while loading below is given the full name.
  dialogs.AnswerText(file);
  QTest::mouseClick(box.BitBtn7, Qt::LeftButton);
  ASSERT_TRUE(QFile::exists(ToQt(file + ".cmss")));
  dialogs.AnswerText(file + ".cmss");
  QTest::mouseClick(box.BitBtn5, Qt::LeftButton);
  ASSERT_EQ(box.Terms().size(), 2u);
  EXPECT_EQ(&box.Terms()[1]->Rules(), &OlderBoxTermRules());
  EXPECT_EQ(box.Panel2->text(), "2 Terms");
  // Drops what the save and the first load showed, so the loop at the end sees only the failed
  // load.
  dialogs.ClearShown();
  dialogs.AnswerText(ProgramFilePath("DYN") + "none.cmss");
  QTest::mouseClick(box.BitBtn5, Qt::LeftButton);
  EXPECT_TRUE(box.Terms().empty());
  EXPECT_EQ(box.Panel2->text(), "0 Terms");
  for (const auto& shown : dialogs.Shown()) EXPECT_EQ(shown.text.find("Cannot"), std::string::npos);
}

// The report's sum picture carries the watermark at its bottom; the panel
// on screen has none.
TEST_F(OlderBoxWindowTest, ReportTitleAndTheWatermarkOnItsSumPicture) {
  RUR_S22NNN_SumNew1& box = OpenBox(2);
  const std::string folder = ProgramFilePath("Temp");
  ASSERT_TRUE(QDir().mkpath(ToQt(folder)));
  ASSERT_TRUE(box.WriteReport(folder + "old.htm"));
  QFile page(ToQt(folder + "old.htm"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(page.readAll().contains("<b>Kestrane Software composite report</b>"));

  // The picture's name comes from the page's: "old.htm" loses its dot and gains "_sum.jpg".
  const QImage saved(ToQt(folder + "oldhtm_sum.jpg"));
  ASSERT_FALSE(saved.isNull());
  QImage screen(saved.size(), QImage::Format_RGB32);
  {
    // The inner block ends the canvas before the image's pixels are read.
    platform::TCanvas canvas(&screen);
    box.DrawSumPanel(canvas, TRect{0, 0, screen.width(), screen.height()}, false);
  }
  // Mean difference per pixel in the top and bottom fifths.
  const auto difference = [&](int top, int bottom) {
    // JPEG is lossy, so even equal drawings differ a little; an average is compared instead of
    // exact pixels.
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < screen.width(); ++x, ++count) {
        const QColor a = saved.pixelColor(x, y), b = screen.pixelColor(x, y);
        sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
      }
    return count > 0 ? sum / count : 0;
  };
  const int h = screen.height();
  // The top fifth measures the compression noise alone. With a height of 200, rows 160 to 199 are
  // set against rows 0 to 39, and a top mean of 2 requires more than 9 at the bottom. The added 1
  // keeps the test meaningful when the top mean is 0.
  EXPECT_GT(difference(h * 4 / 5, h), 4 * difference(0, h / 5) + 1);
}

}  // namespace
}  // namespace pendrel
