// 'PD Add-On: The Best Planetary Picture' as the user opens it from the
// main window's "Tools" menu, on a sky of made-up steady motions and a
// price history driven by one picture of it: the defaults, the search with
// its counts, order and break, viewing and the Pictures Box, the strategy
// element, the chart's navigation, and a search that the window outlives.
#include "models/planetary/ui/best_picture_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"

namespace pendrel::test {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Degrees a day of objects 0 .. 9, as the real ones move on average.
constexpr std::array<double, 10> kSpeeds = {0.9856, 13.176, 1.383,  1.602, 0.524,
                                            0.0831, 0.0335, 0.0117, 0.006, 0.004};

double Longitude(int object, double day) {
  return std::fmod(kSpeeds[static_cast<std::size_t>(object)] * day + 17.0 * object, 360.0);
}

// The picture that drives the closes: Sun + Moon - Mars, a period of
// 360 / 13.64 days (about 26).
TPictureDef Driver() {
  TPictureDef def;
  def.Codes = {1, 2, -5, 0, 0, 0};
  return def;
}

class BestPictureWindowTest : public MainWindowTestBase {
 protected:
  static constexpr int kBars = 900, kLbc = 700;
  void TearDown() override {
    for (const QPointer<TWAdd_Ons_2>& w : opened_) delete w.data();
    if (saved_share_ >= 0) Program().VerificationShare = saved_share_;
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars whose closes follow the
  // driving picture, the sky in its table, the LBC at `lbc`; then the
  // user's "Tools" > "Best Planetary Picture".
  TWAdd_Ons_2* Open(int bars = kBars, int lbc = kLbc) {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(bars);
      InstallMainWindowCommands(w);
      RegisterBestPictureWindow();
      TFindDynamic& table = w.BarTable();
      TTime_Set& history = table.History();
      for (std::int32_t b = -kBarsBefore; b <= table.BarCount() + kBarsAfter; ++b)
        for (int j = 0; j < 10; ++j)
          table.Bar(b)->Longitudes[static_cast<std::size_t>(j)] = *DoubleToReal6(Longitude(j, b));
      for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
        std::array<double, 40> sky{};
        sky.fill(kMissing);
        for (int j = 0; j < 10; ++j) sky[static_cast<std::size_t>(j)] = Longitude(j, i);
        const double v = PictureValue(Driver(), sky);
        history.Bar(i)->Fields[kClose] = 100 + 5 * std::sin(v * std::numbers::pi / 180);
      }
      if (lbc <= bars) {
        // Half the bars after the LBC verify, the rest test.
        saved_share_ = Program().VerificationShare;
        Program().VerificationShare = 50;
        w.LbcProfile()->SetLbc(history.Bar(lbc)->Moment);
        w.LbcProfile()->SetVerifyEnd();
      }
      // The sky stands in the table as "Calculate" would have left it.
      table.BarsFilled = true;
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("BestPlanetaryPicture1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWAdd_Ons_2* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TWAdd_Ons_2*>(top); p != nullptr && !p->Released())
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // Three-object pictures only, for a short search.
  static void ThreeObjectsOnly(TWAdd_Ons_2& w) {
    for (std::size_t i = 1; i < w.SizeBoxes.size(); ++i) w.SizeBoxes[i]->setChecked(false);
  }
  std::string Status(const TWAdd_Ons_2& w, int panel) {
    return platform::FromQt(w.StatusPanels[static_cast<std::size_t>(panel)]->text());
  }
  std::vector<QPointer<TWAdd_Ons_2>> opened_;
  std::int32_t saved_share_ = -1;
};

TEST_F(BestPictureWindowTest, OpensFromTheToolsMenuWithItsDefaults) {
  TWAdd_Ons_2* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "PD Add-On: The Best Planetary Picture");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->ComboBox1->currentText(), "Back Testing Mode");
  EXPECT_EQ(w->ComboBox4->currentText(), "Auto RPO");
  EXPECT_EQ(w->ComboBox5->currentIndex(), 3);
  EXPECT_FALSE(w->ComboBox5->isEnabled()) << "only for 'Simple Index'";
  EXPECT_TRUE(w->SizeBoxes[0]->isChecked());
  EXPECT_TRUE(w->SizeBoxes[2]->isChecked());
  EXPECT_FALSE(w->SizeBoxes[3]->isChecked());
  EXPECT_TRUE(w->SpeedButton14->isChecked());
  EXPECT_TRUE(w->CheckBoxTraining->isChecked() && w->CheckBoxValidation->isChecked() &&
              w->CheckBoxTesting->isChecked());
  EXPECT_TRUE(w->CheckBoxView->isChecked());
  EXPECT_TRUE(w->CheckBoxBoxView->isChecked());
  EXPECT_TRUE(w->BitBtn3ABC->isHidden());
  EXPECT_EQ(w->Objects, ObjectSet::Range(0, 9));
  EXPECT_EQ(w->FirstRow, 1);
  EXPECT_EQ(w->LastRow, kBars);
  EXPECT_EQ(w->Criteria.Algorithm, 0);
  EXPECT_DOUBLE_EQ(w->Criteria.VerifyCycles, 1.5);
  EXPECT_EQ(w->Criteria.IndependentIntervals, 2);
  EXPECT_EQ(w->Criteria.MinOvertoneTicks, 7);
  EXPECT_TRUE(w->SpeedButton1->isEnabled());
  EXPECT_FALSE(w->BitBtnAdd->isEnabled());
  EXPECT_FALSE(w->SpeedButton13->isEnabled()) << "the box is empty";
  // The target by period, and 'Simple Index' in its place.
  EXPECT_NE(&w->ChooseTarget(300), &w->ChooseTarget(700));
  EXPECT_EQ(&w->ChooseTarget(300), &w->ChooseTarget(210));
  EXPECT_EQ(&w->ChooseTarget(700), &w->ChooseTarget(5000));
  w->ComboBox4->setCurrentIndex(1);
  w->Timer1Timer();
  EXPECT_TRUE(w->ComboBox5->isEnabled());
  EXPECT_EQ(&w->ChooseTarget(20), &w->ChooseTarget(5000));
}

TEST_F(BestPictureWindowTest, FewerThanElevenBarsCannotBeSearched) {
  TWAdd_Ons_2* w = Open(10, 11);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->SpeedButton1->isEnabled());
  w->SpeedButton1Click();
  EXPECT_TRUE(w->Candidates.empty());
}

TEST_F(BestPictureWindowTest, TheSearchFindsTheDrivingPictureFirst) {
  TWAdd_Ons_2* w = Open();
  ASSERT_NE(w, nullptr);
  ThreeObjectsOnly(*w);
  w->SpeedButton1->click();
  EXPECT_FALSE(w->Busy);
  EXPECT_TRUE(w->BitBtn3ABC->isHidden());
  EXPECT_TRUE(w->Gauge1->isHidden());
  EXPECT_TRUE(w->ListBox1->isEnabled());
  EXPECT_EQ(w->Candidates.size(), 1340u);
  ASSERT_FALSE(w->Found.empty());
  ASSERT_EQ(w->ListBox1->count(), static_cast<int>(w->Found.size()));
  // Every picture found has an added first object; the list is by rating.
  for (std::size_t i = 0; i < w->Found.size(); ++i) {
    EXPECT_GT(w->Found[i]->Def.Codes[0], 0);
    EXPECT_EQ(platform::FromQt(w->ListBox1->item(static_cast<int>(i))->text()), w->Found[i]->Text);
    if (i > 0) {
      EXPECT_GE(w->Found[i - 1]->Rating, w->Found[i]->Rating);
    }
  }
  EXPECT_EQ(w->Found.front()->Def.Codes, Driver().Codes) << w->Found.front()->Text;
  const std::string text = w->Found.front()->Text;
  EXPECT_EQ(text.rfind(PictureName(Driver()) + ";  Period=", 0), 0u) << text;
  EXPECT_NE(text.find(";    r="), std::string::npos);
  EXPECT_NE(text.find("; r valid="), std::string::npos);
  EXPECT_NE(text.find("; r test="), std::string::npos);
  const std::string counts = Status(*w, 2);
  EXPECT_NE(
      counts.find(" pictures analyzed, " + std::to_string(w->Found.size()) + " are important"),
      std::string::npos)
      << counts;
  EXPECT_LE(std::stoi(counts), 670) << "half the candidates are never analysed";

  // Without the filter only rCheck must reach the critical correlation:
  // every picture found with it is found again.
  std::vector<std::string> filtered;
  for (const auto& info : w->Found) filtered.push_back(info->Text);
  w->SpeedButton14->setChecked(false);
  w->SpeedButton1->click();
  std::vector<std::string> unfiltered;
  for (const auto& info : w->Found) unfiltered.push_back(info->Text);
  for (const std::string& text : filtered)
    EXPECT_NE(std::find(unfiltered.begin(), unfiltered.end(), text), unfiltered.end()) << text;
  EXPECT_GE(unfiltered.size(), filtered.size());

  // Without a ticked interval every rating is 0 and the found order stays
  // that of the candidates.
  for (QCheckBox* c : {w->CheckBoxTraining, w->CheckBoxValidation, w->CheckBoxTesting})
    c->setChecked(false);
  w->SpeedButton1->click();
  std::size_t last = 0;
  for (const auto& info : w->Found) {
    EXPECT_EQ(info->Rating, 0);
    const auto at = static_cast<std::size_t>(
        std::find_if(w->Candidates.begin(), w->Candidates.end(),
                     [&](const TPictureDef& c) { return c.Codes == info->Def.Codes; }) -
        w->Candidates.begin());
    EXPECT_GE(at, last);
    last = at;
  }
  // A new mode frees the pictures found.
  w->ComboBox1->setCurrentIndex(0);
  w->ComboBox1Click();
  EXPECT_TRUE(w->Found.empty());
  EXPECT_EQ(w->ListBox1->count(), 0);
}

TEST_F(BestPictureWindowTest, ViewedPicturesGoIntoTheBoxAndItsCurveToTheStrategies) {
  TWAdd_Ons_2* w = Open();
  ASSERT_NE(w, nullptr);
  ThreeObjectsOnly(*w);
  w->SpeedButton1->click();
  ASSERT_GE(w->Found.size(), 2u);
  w->ListBox1->setCurrentRow(0);
  EXPECT_TRUE(w->ListBox1Click());
  EXPECT_EQ(w->ViewedDef.Codes, Driver().Codes);
  std::int32_t defined = 0;
  for (std::int32_t k = 1; k <= kBars; ++k) defined += IsMissing(w->ViewedCurve.Get(k)) ? 0 : 1;
  EXPECT_EQ(defined, kBars);
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtnAdd->isEnabled());
  w->BitBtnAdd->click();
  ASSERT_EQ(w->Box.size(), 1u);
  EXPECT_EQ(platform::FromQt(w->ListBox2->item(0)->text()), PictureName(Driver()));
  for (std::int32_t k : {1, 100, kBars}) EXPECT_EQ(w->BoxCurve.Get(k), w->ViewedCurve.Get(k));
  EXPECT_EQ(Status(*w, 2).rfind("r valid=", 0), 0u) << Status(*w, 2);
  EXPECT_NE(Status(*w, 2).find(" r test="), std::string::npos);

  // A member missing at a row makes the box missing there.
  TQoraDoubleList gap;
  for (std::int32_t k = 0; k <= kBars; ++k) gap.Add(k == 50 ? kMissing : 1.0);
  w->Box.push_back(std::make_unique<TATerm>(Driver(), gap, TPictureScore{}));
  w->UpdatePicturesBox();
  EXPECT_TRUE(IsMissing(w->BoxCurve.Get(50)));
  EXPECT_DOUBLE_EQ(w->BoxCurve.Get(51), w->ViewedCurve.Get(51) + 1.0);
  w->ListBox2->setCurrentRow(1);
  w->BitBtnDel->click();
  EXPECT_EQ(w->Box.size(), 1u);

  // A picture that no longer passes its score is not added, and the
  // status bar says so.
  w->Criteria.CriticalCorrelation = 2;
  w->ListBox1->setCurrentRow(1);
  w->BitBtnAdd->click();
  EXPECT_EQ(w->Box.size(), 1u);
  EXPECT_NE(Status(*w, 0).find("no longer pass"), std::string::npos) << Status(*w, 0);

  // The box's curve as a strategy element, on 0 .. 1.
  const std::int32_t slot = FreeElementSlot();
  ASSERT_GE(slot, 1);
  w->Timer1Timer();
  EXPECT_TRUE(w->SpeedButton13->isEnabled());
  dialogs_.Answer(mrOk);
  w->SpeedButton13->click();
  TStrategyElement* element = StrategyElement(slot);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, kPictureBoxStrategyName);
  // A flat box gives 0 everywhere, not a division by zero.
  w->Box.clear();
  TQoraDoubleList flat;
  for (std::int32_t k = 0; k <= kBars; ++k) flat.Add(2.0);
  w->Box.push_back(std::make_unique<TATerm>(Driver(), flat, TPictureScore{}));
  w->UpdatePicturesBox();
  dialogs_.Answer(mrOk);
  w->SpeedButton13->click();
  auto* curve = dynamic_cast<TCurveElement*>(StrategyElement(slot + 1));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->BarValues.GetValue(10), 0.0);
  // Cancel makes none.
  dialogs_.Answer(mrCancel);
  w->SpeedButton13->click();
  EXPECT_EQ(StrategyElement(slot + 2), nullptr);
  w->BitBtnClear->click();
  EXPECT_TRUE(w->Box.empty());
  EXPECT_EQ(w->ListBox2->count(), 0);
}

TEST_F(BestPictureWindowTest, TheChartNavigatesAndRefusesFewerThanFiveRows) {
  TWAdd_Ons_2* w = Open(60, 50);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->FlickerFreePaintBox1->grab().isNull());
  w->SpeedButton9->click();  // narrow by 6 per cent of 59 rows: 4
  EXPECT_EQ(w->FirstRow, 5);
  EXPECT_EQ(w->LastRow, 56);
  w->SpeedButton10->click();
  EXPECT_EQ(w->FirstRow, 8);
  EXPECT_EQ(w->LastRow, 59);
  w->SpeedButton7->click();
  EXPECT_EQ(w->FirstRow, 5);
  EXPECT_EQ(w->LastRow, 60) << "clamped to the rows";
  w->ApplyRows(10, 14);
  EXPECT_EQ(w->FirstRow, 5) << "fewer than 5 rows apart is refused";
  w->ApplyRows(30, 20);
  EXPECT_EQ(w->FirstRow, 20);
  EXPECT_EQ(w->LastRow, 30);
  for (int i = 0; i < 10; ++i) w->SpeedButton9->click();
  EXPECT_GE(w->LastRow - w->FirstRow, 5);
  w->SpeedButton8->click();
  EXPECT_EQ(w->FirstRow, 1);
  EXPECT_EQ(w->LastRow, 60);
  w->CheckBoxTarget->setChecked(true);
  EXPECT_FALSE(w->FlickerFreePaintBox1->grab().isNull());

  // A drag from the left edge to the middle shows the first half.
  QWidget* box = w->FlickerFreePaintBox1;
  const int right = box->width() - 1;
  const auto mouse = [&](QEvent::Type type, int x) {
    QMouseEvent event(type, QPointF(x, 10), box->mapToGlobal(QPointF(x, 10)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
  };
  mouse(QEvent::MouseButtonPress, right / 2);
  mouse(QEvent::MouseMove, right / 4);
  mouse(QEvent::MouseButtonRelease, 0);
  EXPECT_EQ(w->FirstRow, 1) << "a reversed drag is swapped";
  EXPECT_NEAR(w->LastRow, 30, 1);
  // A click without a drag changes nothing.
  mouse(QEvent::MouseButtonPress, 10);
  mouse(QEvent::MouseButtonRelease, 10);
  EXPECT_EQ(w->FirstRow, 1);
  EXPECT_NEAR(w->LastRow, 30, 1);
}

TEST_F(BestPictureWindowTest, BreakEndsTheSearchAndTheWindowOutlivesIt) {
  TWAdd_Ons_2* w = Open();
  ASSERT_NE(w, nullptr);
  ThreeObjectsOnly(*w);
  bool busy = false, break_shown = false;
  QTimer::singleShot(0, w, [&] {
    busy = w->Busy;
    break_shown = !w->BitBtn3ABC->isHidden() && w->SpeedButton1->isHidden();
    w->close();  // refused while the search runs
    w->BitBtnClearClick();
    w->BitBtn3ABC->click();
  });
  w->SpeedButton1->click();
  EXPECT_TRUE(busy);
  EXPECT_TRUE(break_shown);
  EXPECT_FALSE(w->Busy);
  EXPECT_FALSE(w->Released());
  EXPECT_LT(std::stoi(Status(*w, 2)), 10) << Status(*w, 2);

  QTimer::singleShot(0, w, [&] { platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0); });
  w->SpeedButton1->click();
  EXPECT_TRUE(w->Released()) << "1352 closes the window once the search is over";
  TWAdd_Ons_2* idle = Open();
  ASSERT_NE(idle, nullptr);
  platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
  EXPECT_TRUE(idle->Released());
}

}  // namespace
}  // namespace pendrel::test
