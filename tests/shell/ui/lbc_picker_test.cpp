/*
 * Checks the dialog that sets the LBC by picking a price bar from a list. A click moves the LBC in
 * the shared profile at once; OK keeps it and sends one repaint message, while any other end puts
 * the saved value back and sends none. The tests queue a lambda that plays the user, then call
 * PickLbcFromPriceBars, which runs it while the dialog is open. Afterwards they compare the
 * profile and the messages a listening form has collected. List rows count from 0 and bars from 1,
 * so row r stands for bar r + 1.
 */
#include "shell/ui/lbc_picker.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

using platform::FromQt;

// A window that keeps the messages it was sent.
class TListener : public TForm {
 public:
  // Keeps every message unfiltered, so a test can also show that nothing at all was sent;
  // Repaints() picks out the kind it needs.
  bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
    Messages.emplace_back(message, a, b);
    return true;
  }
  std::vector<std::tuple<int, std::intptr_t, std::intptr_t>> Messages;
};

class LbcPickerTest : public test::ProgramStateTest {
 protected:
  // Daily bars from Monday 6 January 2020 on, the table's grid over them.
  void Load(int bars) {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2020, 1, 6, 0);
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[kClose] = 100 + i;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    // Without bars there is no first or last time to build the axis and the grid from, so the
    // table stays as constructed.
    if (bars == 0) return;
    // Comes first because the axis and the table's range below are built from the bar times it
    // works out. Reallocate comes last, with one grid place for each bar.
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    table_.SetTimeRange(h.FirstBarTime, h.LastBarTime);
    ASSERT_EQ(table_.Reallocate(bars), TReallocation::Done);
  }
  double Moment(int bar) const { return table_.History().Bar(bar)->Moment; }
  // The messages of 1349 the listener got.
  std::vector<std::pair<std::intptr_t, std::intptr_t>> Repaints() const {
    std::vector<std::pair<std::intptr_t, std::intptr_t>> r;
    for (const auto& [m, a, b] : listener_.Messages)
      if (m == 1349) r.emplace_back(a, b);
    return r;
  }

  platform::TestDialogs dialogs_;
  TFindDynamic table_;
  // Holds on to table_, so it is declared after it: members are built in this order and destroyed
  // in reverse.
  TPredictorProfile profile_{table_};
  TListener listener_;
};

TEST_F(LbcPickerTest, ListsTheBarsAndFollowsClicksThenOkKeepsTheLast) {
  Load(5);
  profile_.SetLbc(Moment(2));
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& d = static_cast<TWW_TestVerify1&>(w);
    d.show();
    EXPECT_EQ(d.PaintBox1->size(), QSize(272, 89));
    EXPECT_EQ(d.ListBox1->count(), 5);
    // The LBC is on bar 2, which is row 1.
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    const std::string last = FromQt(d.ListBox1->item(4)->text());
    // The mark is compared as the last 16 bytes of the line, so this number must match its length.
    EXPECT_EQ(last.substr(last.size() - 16), kFinalForecastMark);
    EXPECT_EQ(FromQt(d.ListBox1->item(0)->text()).find("Final"), std::string::npos);
    // The LBC follows each click; nothing goes out while the dialog is open.
    d.ListBox1->setCurrentRow(3);
    // setCurrentRow does not count as a click in Qt, so the handler is called by hand.
    d.ListBox1Click();
    EXPECT_EQ(profile_.Lbc(), Moment(4));
    d.ListBox1->setCurrentRow(4);
    d.ListBox1Click();
    EXPECT_EQ(profile_.Lbc(), Moment(5));
    EXPECT_TRUE(listener_.Messages.empty());
    d.BitBtn1->click();
    // Passes on the result the OK button itself stored, so the pick succeeds only if the button
    // really sets it.
    return d.property("modalResult").toInt();
  });
  EXPECT_TRUE(PickLbcFromPriceBars(table_, profile_));
  // The last line puts the LBC on the last bar, the verification end with it.
  EXPECT_EQ(profile_.Lbc(), Moment(5));
  EXPECT_EQ(profile_.VerifyEnd(), profile_.Lbc());
  // One repaint for the whole dialog, although the LBC moved twice.
  EXPECT_EQ(Repaints(), (std::vector<std::pair<std::intptr_t, std::intptr_t>>{{1001, 0}}));
}

TEST_F(LbcPickerTest, EveryEndButOkPutsTheSavedLbcBack) {
  Load(5);
  // Between two bars.
  const double saved = (Moment(2) + Moment(3)) / 2;
  struct Case {
    const char* name;
    std::function<void(TWW_TestVerify1&)> end;
  } cases[] = {
      {"Cancel", [](TWW_TestVerify1& d) { d.BitBtn2->click(); }},
      {"Esc", [](TWW_TestVerify1& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"the close box", [](TWW_TestVerify1& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.SetLbc(saved);
    const double verify_end = profile_.VerifyEnd();
    dialogs_.AnswerModal([this, &c](QWidget& w) {
      auto& d = static_cast<TWW_TestVerify1&>(w);
      d.show();
      // An LBC between bars 2 and 3 selects the earlier one, row 1.
      EXPECT_EQ(d.ListBox1->currentRow(), 1);
      for (int row : {0, 4, 2}) {
        d.ListBox1->setCurrentRow(row);
        d.ListBox1Click();
      }
      // The last of the three rows clicked is 2, which is bar 3. The LBC has thus really moved
      // before the dialog ends, and the restore has something to undo.
      EXPECT_EQ(profile_.Lbc(), Moment(3));
      c.end(d);
      EXPECT_FALSE(d.isVisible());
      const int r = d.property("modalResult").toInt();
      // The ways to end may leave different results in the property, so whatever is not OK is
      // reported as Cancel.
      return r == platform::mrOk ? r : platform::mrCancel;
    });
    EXPECT_FALSE(PickLbcFromPriceBars(table_, profile_));
    // The exact midpoint has to come back, not the moment of the bar that was selected for it.
    EXPECT_EQ(profile_.Lbc(), saved);
    EXPECT_EQ(profile_.VerifyEnd(), verify_end);
  }
  // Checked after the loop, so it covers all three ways to end.
  EXPECT_TRUE(Repaints().empty());
}

TEST_F(LbcPickerTest, NoLineForAnLbcOutsideTheBarsAndOkWithoutAClick) {
  Load(4);
  struct Case {
    const char* name;
    double lbc;
  } cases[] = {{"unset", kMissing}, {"before the first bar", Moment(1) - DayInCenturies}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.SetLbc(c.lbc);
    dialogs_.AnswerModal([](QWidget& w) {
      auto& d = static_cast<TWW_TestVerify1&>(w);
      d.show();
      EXPECT_EQ(d.ListBox1->currentRow(), -1);
      d.BitBtn1->click();
      return platform::mrOk;
    });
    EXPECT_TRUE(PickLbcFromPriceBars(table_, profile_));
    // OK without a click leaves the LBC as it was; it is not pulled to the nearest bar.
    EXPECT_EQ(profile_.Lbc(), c.lbc);
  }
  // OK sends its repaint even when the LBC has not changed, once for each of the two cases.
  EXPECT_EQ(Repaints().size(), 2u);
}

TEST_F(LbcPickerTest, AHistoryWithoutBarsGivesAnEmptyList) {
  Load(0);
  const double lbc = profile_.Lbc();
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TWW_TestVerify1&>(w);
    d.show();
    EXPECT_EQ(d.ListBox1->count(), 0);
    EXPECT_EQ(d.ListBox1->currentRow(), -1);
    // With no row selected the handler must cope with row -1 and leave the LBC alone.
    d.ListBox1Click();
    // repaint() paints at once instead of queueing, so the drawing runs with no bars while the
    // dialog is still open.
    d.PaintBox1->repaint();
    d.BitBtn1->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(PickLbcFromPriceBars(table_, profile_));
  EXPECT_EQ(profile_.Lbc(), lbc);
  EXPECT_EQ(Repaints().size(), 1u);
}

// The main window's "Set LBC manually" hands over its own table and profile.
class LbcPickerFromMainWindowTest : public test::MainWindowTestBase {};

TEST_F(LbcPickerFromMainWindowTest, MovesTheMainWindowsLbc) {
  TForm1& w = Shown();
  LoadHistory(8);
  TTime_Set& h = w.BarTable().History();
  dialogs_.AnswerModal([](QWidget& dialog) {
    auto& d = static_cast<TWW_TestVerify1&>(dialog);
    d.show();
    EXPECT_EQ(d.ListBox1->count(), 8);
    d.ListBox1->setCurrentRow(5);
    d.ListBox1Click();
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_TRUE(PickLbcFromPriceBars(w.BarTable(), *w.LbcProfile()));
  // Row 5 is bar 6, and LbcBarIndex() counts from 1 as Bar() does.
  EXPECT_EQ(w.LbcProfile()->Lbc(), h.Bar(6)->Moment);
  EXPECT_EQ(w.LbcProfile()->LbcBarIndex(), 6);
}

}  // namespace
}  // namespace pendrel
