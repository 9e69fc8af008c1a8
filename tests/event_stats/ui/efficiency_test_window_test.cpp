// "Efficiency Test" as the main window and the events model editor open it,
// through the shell's entry point, over a small history whose bar i lies at
// grid bar i and whose bar records hold the hypothesis tests' sky: the
// start with and without a learning border, the mouse on the curve and the
// strip, the mode box, 'Events Information', 'Best Strategy', 1374, the
// settings file and the guard of a running computation.
#include "event_stats/ui/efficiency_test_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <vector>

#include "close_price_table.h"
#include "event_stats/ui/events_information_window.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "hypothesis_events.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using test::BarMoment;

void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EfficiencyWindowTest : public test::ClosePriceTableTest {
 protected:
  void SetUp() override {
    test::ClosePriceTableTest::SetUp();
    Program().Effic_Test_Value_Kind1 = 1;
    RegisterEfficiencyTest();
  }
  void TearDown() override {
    std::vector<QPointer<QWidget>> made;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<RUR_S8_PD*>(top) != nullptr || qobject_cast<RUR_S34A*>(top) != nullptr)
        made.emplace_back(top);
    for (const QPointer<QWidget>& w : made) delete w.data();
    Flush();
    profile_.reset();
    test::ClosePriceTableTest::TearDown();
  }

  // `bars` rising closes from 100 and the hypothesis tests' sky.
  void History(int bars) {
    Load(test::RisingFrom100(bars));
    test::FillHypothesisBars(table_, bars);
  }

  RUR_S8_PD* Open(const TEventDef& event, TPredictorProfile* profile = nullptr) {
    EXPECT_TRUE(ShellEntryPoints().OpenEfficiencyTest);
    ShellEntryPoints().OpenEfficiencyTest(event, table_, QFont("Arial", 9), nullptr, profile);
    RUR_S8_PD* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<RUR_S8_PD*>(top)) made = w;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) made->PaintBox1->grab();  // the points of the curve
    return made;
  }

  void Drag(QWidget* box, QPoint from, QPoint to) {
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
  }

  std::unique_ptr<TPredictorProfile> profile_;
};

TEST_F(EfficiencyWindowTest, OpensOnTheOccurrencesWithTheScaleBox) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Efficiency Test");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->SpinEdit1->maximum(), 370);
  EXPECT_EQ(w->ComboBox1->currentText(), "Time");
  EXPECT_EQ(w->Panel2->font().family(), "QoraFont");
  EXPECT_FALSE(w->Panel2->text().isEmpty());
  EXPECT_TRUE(w->GroupBox1->isHidden());
  EXPECT_EQ(w->Test.Hits.Count(), 6);
  ASSERT_EQ(w->ComboBox2->count(), 7);
  EXPECT_EQ(w->ComboBox2->currentText(), "#Before/After");
  EXPECT_EQ(w->ComboBox2->currentIndex(), 6);
  EXPECT_EQ(w->OccurrenceMoments.size(), 7u);
  EXPECT_EQ(w->Test.ControlMoments[0].size(), 6u);
  // Rising closes: every offset's mean change is the offset in points.
  for (std::int32_t k = -10; k <= 10; ++k) EXPECT_NEAR(w->Test.Profile[k], k, 1e-9) << k;
  EXPECT_EQ(w->Test.Interval.LastBar, 120);
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, BarMoment(120));
  w->Timer1Timer();
  EXPECT_EQ(w->Panel8Caption->text(), "Price Chart");
  EXPECT_TRUE(w->EnoughInformation);
  EXPECT_TRUE(w->BitBtn3->isEnabled());
  EXPECT_TRUE(w->BitBtn4->isEnabled());
  EXPECT_FALSE(w->BitBtn9->isEnabled());
  // An occurrence's date puts its time labels under the curve.
  w->ComboBox2->setCurrentIndex(0);
  w->PaintBox1->grab();
  EXPECT_TRUE(w->EnoughInformation);
}

TEST_F(EfficiencyWindowTest, PriceBarsEnablePricePointsOnly) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  w->ComboBox1->setCurrentIndex(1);
  w->ComboBox1Click();
  EXPECT_EQ(w->Test.Mode, TOffsetMode::PriceBars);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn9->isEnabled());
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  EXPECT_FALSE(w->BitBtn4->isEnabled());
}

TEST_F(EfficiencyWindowTest, EventWithoutMomentsIsFlatAndDisablesTheHandOver) {
  History(120);
  RUR_S8_PD* w = Open(test::MarsIn(5, 25));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Test.Hits.Count(), 0);
  EXPECT_FALSE(w->EnoughInformation);
  EXPECT_EQ(w->ComboBox2->count(), 1);
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  EXPECT_FALSE(w->BitBtn4->isEnabled());
  // Neither the mouse nor the buttons do anything.
  w->BitBtn3Click();
  w->BitBtn4Click();
  EXPECT_FALSE(w->EventsInformation);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
}

TEST_F(EfficiencyWindowTest, MouseTextsAndTheDragListing) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  const struct {
    std::int32_t k;
    const char* text;
  } cases[] = {{-3, "3 before culminataion"}, {0, "Culmination"}, {2, "2 after culminataion"}};
  for (const auto& c : cases) {
    QTest::mouseMove(w->PaintBox1, w->Points[c.k]);
    EXPECT_EQ(w->StaticText1->text(), c.text);
    EXPECT_FALSE(w->Panel11->isHidden());
  }
  QTest::mouseMove(w->PaintBox1, QPoint(1, 1));
  EXPECT_TRUE(w->StaticText1->text().isEmpty());
  EXPECT_TRUE(w->Panel11->isHidden());
  EXPECT_EQ(w->PointAtPixel(w->Points[4].x() + 6, w->Points[4].y()), kNoOffset);
  EXPECT_EQ(w->PointAtPixel(w->Points[4].x() + 5, w->Points[4].y() - 5), 4);

  // A drag from right to left lists the trades between the two offsets.
  Drag(w->PaintBox1, w->Points[3], w->Points[-2]);
  EXPECT_EQ(w->Test.Entry, -2);
  EXPECT_EQ(w->Test.Exit, 3);
  ASSERT_GT(w->ListBox1->count(), 0);
  EXPECT_EQ(static_cast<std::size_t>(w->ListBox1->count()), w->Test.Trades.size());
  EXPECT_EQ(w->Test.Rises, w->ListBox1->count());
  EXPECT_EQ(w->Panel7->text().toStdString(), w->Test.UpDownText);
  w->Timer1Timer();
  EXPECT_EQ(w->Panel8Caption->text(), "Price changes distr.");
  EXPECT_TRUE(w->SpinEdit2->isHidden());
  w->ListBox1->setCurrentRow(0);
  EXPECT_EQ(w->SelectedMoment, w->Test.Trades[0].Occurrence);
  EXPECT_EQ(w->SelectedSlot, table_.BarOfTime(w->SelectedMoment));
  // The chart view of the occurrence draws.
  w->SpeedButton1->click();
  EXPECT_TRUE(w->SpeedButton1->isChecked());
  w->PaintBox2->grab();

  // 'ReCalculate' keeps the listing but clears the entry offset.
  w->BitBtn1->click();
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  // A press and release on one point lists the bar moves; off the points
  // nothing, and neither offset stays.
  Drag(w->PaintBox1, w->Points[1], w->Points[1]);
  EXPECT_GT(w->ListBox1->count(), 0);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  Drag(w->PaintBox1, w->Points[1], QPoint(1, 1));
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(w->Test.Entry, kNoOffset);
  EXPECT_EQ(w->Test.Exit, kNoOffset);
}

TEST_F(EfficiencyWindowTest, LearningBorderEndsTheIntervalUntilAllAnd1374PutsItBack) {
  History(120);
  profile_ = std::make_unique<TPredictorProfile>(table_);
  profile_->SetLbc(BarMoment(60));
  RUR_S8_PD* w = Open(test::NewMoon(), profile_.get());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Test.Interval.FirstBar, 1);
  EXPECT_EQ(w->Test.Interval.LastBar, 60);
  EXPECT_DOUBLE_EQ(w->Test.Interval.Start, table_.FirstMoment());
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, BarMoment(60));
  w->BitBtn2->click();
  EXPECT_EQ(w->Test.Interval.LastBar, 120);
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, table_.LastMoment());

  // A band drawn on the strip, beyond its right edge: to TN and the last
  // bar; then 1374 puts back the learning border's interval.
  const int width = w->PaintBox3->width();
  Drag(w->PaintBox3, QPoint(width / 2, 5), QPoint(width + 40, 5));
  EXPECT_EQ(w->Test.Interval.LastBar, 120);
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, table_.LastMoment());
  EXPECT_GT(w->Test.Interval.FirstBar, 1);
  EXPECT_EQ(w->BandStart, -1000);
  EXPECT_TRUE(w->UserMessage(RUR_S8_PD::kModelWindowMessage, 2, 0));
  EXPECT_EQ(w->Test.Interval.FirstBar, 1);
  EXPECT_EQ(w->Test.Interval.LastBar, 60);
  EXPECT_DOUBLE_EQ(w->Test.Interval.End, BarMoment(60));
}

TEST_F(EfficiencyWindowTest, EventsInformationGetsTheOccurrences) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  Drag(w->PaintBox1, w->Points[-2], w->Points[3]);
  w->BitBtn3->click();
  ASSERT_TRUE(w->EventsInformation);
  RUR_S34A& info = *w->EventsInformation;
  EXPECT_EQ(info.SpinEdit1->minimum(), -10);
  EXPECT_EQ(info.SpinEdit1->maximum(), 10);
  EXPECT_EQ(info.Tester.Points.size(), 6u);
  EXPECT_EQ(info.Tester.BuyOffset, -2);
  EXPECT_EQ(info.Tester.SellOffset, 3);
  EXPECT_EQ(info.Profile(3), w->Test.Profile[3]);
  EXPECT_EQ(info.Panel1Caption->text(), w->Panel2->text());
  EXPECT_TRUE(info.Panel3->isHidden());
  EXPECT_DOUBLE_EQ(info.Tester.TradeEnd, w->Test.Interval.End);
}

TEST_F(EfficiencyWindowTest, BestStrategyTakesTheSearchsPairAndFreesTheWindow) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(3);
  w->BitBtn1->click();
  w->BitBtn4->click();
  // The search's window is gone; its records and pair stay here.
  Flush();
  EXPECT_FALSE(w->EventsInformation);
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<RUR_S34A*>(top), nullptr);
  EXPECT_FALSE(w->GroupBox1->isHidden());
  ASSERT_FALSE(w->Strategies.empty());
  EXPECT_EQ(static_cast<std::size_t>(w->ListBox2->count()), w->Strategies.size());
  EXPECT_NE(w->Test.Entry, kNoOffset);
  EXPECT_LT(w->Test.Entry, w->Test.Exit);
  EXPECT_GT(w->ListBox1->count(), 0);
  // A line of the list takes its pair.
  const auto last = static_cast<int>(w->Strategies.size()) - 1;
  w->ListBox2->setCurrentRow(last);
  w->ListBox2Click();
  EXPECT_EQ(w->Test.Entry, w->Strategies.back()->BuyOffset);
  EXPECT_EQ(w->Test.Exit, w->Strategies.back()->SellOffset);
  w->BitBtn5->click();
  EXPECT_TRUE(w->GroupBox1->isHidden());
}

TEST_F(EfficiencyWindowTest, ButtonsFollowTheStateAsSoonAsAComputationEnds) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->BitBtn4->isEnabled());
  // The state timer also ticks while a computation serves the events, as
  // it does on a slow or busy machine: then it turns the buttons off.
  w->Timer1->setInterval(0);
  w->SpinEdit1->setValue(3);
  w->BitBtn1->click();
  EXPECT_TRUE(w->BitBtn3->isEnabled());
  EXPECT_TRUE(w->BitBtn4->isEnabled());
  w->BitBtn4->click();
  Flush();
  EXPECT_TRUE(w->BitBtn4->isEnabled());
  EXPECT_FALSE(w->GroupBox1->isHidden());
  EXPECT_FALSE(w->Strategies.empty());
}

TEST_F(EfficiencyWindowTest, IntervalIsKeptInTheSettingsFile) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(50);
  QPointer<RUR_S8_PD> first = w;
  w->close();
  Flush();
  EXPECT_FALSE(first);
  {
    const TSpecIniFile ini(RUR_S8_PD::SettingsFile());
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "EffTest", -1), 50);
  }
  RUR_S8_PD* next = Open(test::NewMoon());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->SpinEdit1->value(), 50);
}

TEST_F(EfficiencyWindowTest, ComputationRefusesTheCloseAndEndsOn1352) {
  History(120);
  RUR_S8_PD* w = Open(test::NewMoon());
  ASSERT_NE(w, nullptr);
  QPointer<RUR_S8_PD> guard = w;
  std::vector<int> seen;
  QTimer::singleShot(0, w, [&] {
    seen.push_back(w->Busy() ? 1 : 0);
    w->close();
    seen.push_back(w->isVisible() ? 1 : 0);
    // Nothing else starts meanwhile.
    w->BitBtn3Click();
    w->BitBtn2Click();
    seen.push_back(w->EventsInformation ? 1 : 0);
    w->UserMessage(RUR_S8_PD::kDataInvalidMessage, 0, 0);
  });
  w->BitBtn1Click();
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
  ASSERT_TRUE(guard);
  Flush();
  EXPECT_FALSE(guard);
}

}  // namespace
}  // namespace pendrel
