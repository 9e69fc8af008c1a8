// "Efficiency Test for Events Formula" as the main window opens it, through
// the shell's entry point, over a small history whose bar i lies at grid
// bar i, the formula's result set by hand: the two checks, the start, the
// drag, 'Events Information', a formula that holds nowhere and the guard of
// a running computation.
#include "event_stats/ui/formula_test_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "close_price_table.h"
#include "event_stats/ui/events_information_window.h"
#include "events/models/formula_models.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "hypothesis_events.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using test::BarMoment;

// processEvents leaves deletions asked for with deleteLater pending while no event loop runs, so
// they are sent in a second step. A window that closes itself is gone only after that.
void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormulaWindowTest : public test::ClosePriceTableTest {
 protected:
  void SetUp() override {
    test::ClosePriceTableTest::SetUp();
    RegisterFormulaEfficiencyTest();
  }
  void TearDown() override {
    // The windows are collected first and deleted afterwards, because deleting one may take
    // another along. The QPointer of a window already gone is null, and deleting null does
    // nothing.
    std::vector<QPointer<QWidget>> made;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<RUR_S26_PD*>(top) != nullptr || qobject_cast<RUR_S34A*>(top) != nullptr)
        made.emplace_back(top);
    for (const QPointer<QWidget>& w : made) delete w.data();
    Flush();
    test::ClosePriceTableTest::TearDown();
  }

  // Rising closes over `bars` bars; the formula holds at `slots`.
  void History(int bars, const std::vector<std::int32_t>& event_slots) {
    Load(test::RisingFrom100(bars));
    std::vector<float>& result = table_.WeightArrays[kModelCurveArray].Values;
    // All slots go to 0 before the marks are set, so only the listed ones count as events. The
    // size comes from the table just loaded, and each listed slot has to lie below it.
    result.assign(static_cast<std::size_t>(table_.Positions()) + 2, 0);
    for (const std::int32_t s : event_slots) result[static_cast<std::size_t>(s)] = 1;
  }

  RUR_S26_PD* Open(const std::string& formula = "L1", TPredictorProfile* profile = nullptr) {
    EXPECT_TRUE(ShellEntryPoints().OpenFormulaEfficiencyTest);
    ShellEntryPoints().OpenFormulaEfficiencyTest(events_, formula, table_, QFont("Arial", 9),
                                                 profile, nullptr);
    // The window is looked for among the top-level widgets; nullptr tells the test that the opener
    // refused.
    RUR_S26_PD* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<RUR_S26_PD*>(top)) made = w;
    // grab() renders the chart at once, so its paint handler has run before a test reads or clicks
    // anything.
    if (made != nullptr) made->PaintBox1->grab();
    return made;
  }

  TEventsList events_;
  platform::TestDialogs dialogs_;
};

TEST_F(FormulaWindowTest, ChecksTheModelBeforeOpening) {
  History(60, {20, 40});
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, platform::Cp1251(u8"Логическое выражение неопределено !"));
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  // The record is emptied so that the next count of 1 stands for the second refusal alone.
  dialogs_.ClearShown();
  // A graded event gives the formula a value over stretches of time.
  events_.Add(test::MarsIn(5, 25), false);
  EXPECT_EQ(Open(), nullptr);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  const std::string text = dialogs_.Shown()[0].text;
  EXPECT_EQ(text.rfind("It\"s possible to create the efficiency test for instantanious", 0), 0u);
  EXPECT_NE(text.find("e.t.c.\r\n So please define the event accurately!"), std::string::npos);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
}

TEST_F(FormulaWindowTest, OpensOnTheEventBarsWithItsRussianCaptions) {
  History(60, {20, 40});
  events_.Add(test::NewMoon(), false);
  RUR_S26_PD* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Тест на эффективность"));
  EXPECT_EQ(w->Label2->text(), QString::fromUtf8("Интервал"));
  EXPECT_EQ(w->BitBtn1->text(), QString::fromUtf8("Пересчет"));
  EXPECT_EQ(w->CheckBox1->text(), QString::fromUtf8("Пропорц."));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->ComboBox1->currentText(), "Trade Days");
  EXPECT_EQ(w->SpinEdit1->maximum(), 370);
  EXPECT_EQ(w->Panel2->text(), "L1");
  EXPECT_EQ(w->Panel2->font().family(), "QoraFont");
  EXPECT_TRUE(w->Panel5->text().startsWith(
      QString::fromUtf8("Accuracy of calculation Buy/Sell points for EVENTS FORMULA= ±")));
  // Slots 20 and 40 are the two event bars. The list has an entry for each besides the fixed
  // "#Before/After": 2 + 1 = 3.
  EXPECT_EQ(w->Test.EventBars, 2);
  ASSERT_EQ(w->ComboBox2->count(), 3);
  EXPECT_EQ(w->ComboBox2->currentText(), "#Before/After");
  EXPECT_DOUBLE_EQ(w->EventMoments[0], table_.TimeOfBar(20));
  // Rising by 1 a bar from 100 + slot - 1: the ratio at offset 3 of bar 20.
  EXPECT_NEAR(w->Test.Profile[3], (122.0 / 119 + 142.0 / 139) / 2, 1e-12);
  // The tick is called by hand rather than waited for. It leaves the button off because no entry
  // and exit have been dragged yet.
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn2->isEnabled());
}

TEST_F(FormulaWindowTest, FormulaThatHoldsNowhere) {
  History(60, {});
  events_.Add(test::NewMoon(), false);
  RUR_S26_PD* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Test.EventBars, 0);
  EXPECT_EQ(w->ComboBox2->count(), 1);
  EXPECT_EQ(w->ComboBox2->itemText(0), "#Before/After");
  std::vector<std::string> texts;
  QImage image(300, 200, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    // Each text drawn is reported through this hook, so an empty `texts` means no labels. The
    // inner block ends the canvas before the image is read.
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    w->PaintBox1Paint(canvas);
  }
  EXPECT_TRUE(texts.empty());  // flat: a white box
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::white));
}

TEST_F(FormulaWindowTest, DragListsTradesAndHandsThemToEventsInformation) {
  History(80, {20, 30, 40, 50});
  events_.Add(test::NewMoon(), false);
  TPredictorProfile profile(table_);
  profile.SetLbc(BarMoment(70));
  RUR_S26_PD* w = Open("L1", &profile);
  ASSERT_NE(w, nullptr);
  // The history runs to bar 80, but the profile's moment at bar 70 ends the interval.
  EXPECT_EQ(w->Test.Interval.LastBar, 70);
  // The pointer comes from elsewhere: a move to where an earlier test left
  // it is no move.
  QTest::mouseMove(w->PaintBox1, QPoint(0, 0));
  // `Points` is indexed by the offset from the event bar, so negative indexes are valid.
  QTest::mouseMove(w->PaintBox1, w->Points[-3]);
  EXPECT_EQ(w->Label6->text(), "3 before culminataion");
  // A point is still hit 4 pixels to its right; at 5 pixels the answer is kNoOffset.
  EXPECT_EQ(w->PointAtPixel(w->Points[2].x() + 5, w->Points[2].y()), kNoOffset);
  EXPECT_EQ(w->PointAtPixel(w->Points[2].x() + 4, w->Points[2].y()), 2);

  QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, w->Points[1]);
  // Released off the points: the entry stays and the next release ends
  // the drag.
  QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(w->Test.Entry, 1);
  EXPECT_EQ(w->ListBox1->count(), 0);
  QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, w->Points[4]);
  EXPECT_EQ(w->Test.Entry, 1);
  EXPECT_EQ(w->Test.Exit, 4);
  // One trade for each event bar. For bar 20 the entry is bar 21, close 120, and the exit bar 24,
  // close 123; closes only rise, so all four trades are rises.
  EXPECT_EQ(w->ListBox1->count(), 4);
  EXPECT_EQ(w->Test.Rises, 4);
  EXPECT_EQ(w->Panel6->text(), "...");
  w->PaintBox2->grab();
  w->Timer1Timer();
  // Entry and exit are both set now, so the tick turns the button on.
  EXPECT_TRUE(w->BitBtn2->isEnabled());
  w->ListBox1->setCurrentRow(1);
  EXPECT_DOUBLE_EQ(w->SelectedMoment, table_.TimeOfBar(30));

  w->BitBtn2->click();
  ASSERT_TRUE(w->EventsInformation);
  RUR_S34A& info = *w->EventsInformation;
  EXPECT_EQ(info.Tester.Points.size(), 4u);
  EXPECT_EQ(info.Tester.BuyOffset, 1);
  EXPECT_EQ(info.Tester.SellOffset, 4);
  EXPECT_EQ(info.Panel3->text(), w->Panel5->text());
  EXPECT_FALSE(info.Panel3->isHidden());
  EXPECT_EQ(info.Panel1Caption->text(), "L1");
  EXPECT_DOUBLE_EQ(info.Tester.TradeEnd, w->Test.Interval.End);

  // Back to the chart.
  w->SpeedButton1Click();
  EXPECT_EQ(w->Test.Entry, kNoOffset);
}

TEST_F(FormulaWindowTest, ComputationRefusesTheCloseAndEndsOn1352) {
  History(60, {20, 40});
  events_.Add(test::NewMoon(), false);
  RUR_S26_PD* w = Open();
  ASSERT_NE(w, nullptr);
  QPointer<RUR_S26_PD> guard = w;
  std::vector<int> seen;
  // The computation processes events while it runs, so this zero timer fires inside BitBtn1Click
  // below. It has to be queued before that call, which returns only when the computation is over.
  QTimer::singleShot(0, w, [&] {
    seen.push_back(w->Computing() ? 1 : 0);
    w->close();
    seen.push_back(w->isVisible() ? 1 : 0);
    w->BitBtn2Click();
    seen.push_back(w->EventsInformation ? 1 : 0);
    w->UserMessage(RUR_S26_PD::kDataInvalidMessage, 0, 0);
  });
  w->BitBtn1Click();
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
  // The message ends the computation but the window outlives the running handler; the deletion
  // waits for Flush.
  ASSERT_TRUE(guard);
  Flush();
  EXPECT_FALSE(guard);
}

}  // namespace
}  // namespace pendrel
