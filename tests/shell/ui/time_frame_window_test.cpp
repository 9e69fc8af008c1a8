/*
 * Drives the time frame window modally over a small table of bars and checks what its buttons
 * leave in the table, the history and chart 2. The fixture replaces the chart-data dialog with a
 * hook that feeds moments from answers_ and records captions, so a click on TMin or TMax runs to
 * its end without a user. Show queues the function that acts on the window and then opens it
 * through ShowTimeFrameWindow. Tests therefore prepare the table and answers_ before calling Show,
 * and check the lasting effects after it returns.
 */
#include "shell/ui/time_frame_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"
#include "price/ui/market_dialogs.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Moments are counted in centuries, so a number of days has to be multiplied by kDay before it is
// added to a moment.
constexpr double kDay = DayInCenturies;
// 3 January 2020, 0:00 UT.
constexpr double kStart = 43'831.5 * kDay;

class TimeFrameWindowTest : public test::ProgramStateTest {
 protected:
  // The hook captures this fixture, so TearDown has to remove it before the fixture is gone.
  void SetUp() override {
    ProgramCharts()[2] = TChartRec{};
    ShellDialogs().EditChartData = [this](int chart, const QFont&, const std::string& caption,
                                          int flags) {
      captions_.push_back(caption);
      EXPECT_EQ(chart, 2);
      // Only the name and the date are offered.
      EXPECT_EQ(flags, kChartDataDateOnly);
      // With no answers left the hook returns false, which is how a test plays a cancelled dialog.
      if (answers_.empty()) return false;
      SetChartFromCenturies(ProgramCharts()[2].BirthData, answers_.front());
      answers_.erase(answers_.begin());
      return true;
    };
  }
  void TearDown() override { ShellDialogs() = TShellDialogHooks{}; }

  // `count` bars one step apart from kStart, loaded, the table over them.
  void Load(std::int32_t count, double step) {
    // Prices rise by one per bar. The tick and the Loaded flag are set before AfterLoad runs, and
    // the range ends on the last bar: 30 daily bars span 29 days. The table's own bar count is not
    // set here, so a test that relies on it calls Reallocate itself.
    TTime_Set& history = table_.History();
    for (std::int32_t i = 0; i < count; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = kStart + i * step;
      bar->Fields[0] = bar->Fields[1] = bar->Fields[2] = bar->Fields[3] = 100 + i;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.Loaded = true;
    history.TimeTick = step;
    history.AfterLoad();
    table_.SetTimeRange(kStart, kStart + (count - 1) * step);
  }

  // One modal showing driven by `drive`, through the main window's entry.
  int Show(const std::function<int(RUR_IntervalN&)>& drive) {
    // The answer must be queued before the window opens, because the modal call returns only once
    // the answer has been given.
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<RUR_IntervalN&>(w)); });
    return ShowTimeFrameWindow(table_, QFont(), &owner_);
  }

  QWidget owner_;
  TFindDynamic table_;
  platform::TestDialogs dialogs_;
  std::vector<double> answers_;
  std::vector<std::string> captions_;
};

TEST_F(TimeFrameWindowTest, NearestTickIsSelectedAndTheFrameShown) {
  struct Case {
    const char* name;
    double step;
    const char* tick;
  } cases[] = {{"daily", kDay, "1 d"}, {"hourly", kDay / 24, "1 h"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_.History().TimeTick = c.step;
    // 42 does not fit the ten-day range on purpose: the record label has to show the table's
    // count, not one worked out from the range.
    ASSERT_EQ(table_.Reallocate(42), TReallocation::Done);
    table_.SetTimeRange(kStart, kStart + 10 * kDay);
    Show([&](RUR_IntervalN& w) {
      EXPECT_EQ(w.windowTitle(), "Time Frame");
      EXPECT_EQ(w.ListBox1->count(), 26);
      EXPECT_EQ(w.ListBox1->currentItem()->text(), c.tick);
      EXPECT_EQ(w.Panel1->text(), "42 records");
      EXPECT_FALSE(w.Panel2->text().isEmpty());
      EXPECT_NE(w.Panel2->text(), w.Panel3->text());
      EXPECT_TRUE(w.BitBtn1->isEnabled());
      return mrCancel;
    });
  }
}

TEST_F(TimeFrameWindowTest, MomentsAreOffWithoutTheChartDataDialog) {
  ShellDialogs().EditChartData = nullptr;
  Show([](RUR_IntervalN& w) {
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    EXPECT_TRUE(w.ListBox1->isEnabled());
    return mrCancel;
  });
}

TEST_F(TimeFrameWindowTest, TenDailyBarsByTMinTMaxAndClose) {
  Load(30, kDay);
  const double last = kStart + 29 * kDay;
  // TMin ten days before the last bar: a bar on both ends.
  answers_ = {last - 10 * kDay, last};
  // Zeros stand out from the defaults, so the checks after the click prove that the defaults were
  // put back.
  table_.ActiveObjects.fill(0);
  Show([&](RUR_IntervalN& w) {
    w.BitBtn1->click();
    // The objects computed per bar are back to their defaults.
    EXPECT_EQ(table_.ActiveObjects[0], 1);
    EXPECT_EQ(table_.ActiveObjects[10], 1);
    EXPECT_EQ(table_.ActiveObjects[15], 0);
    // From day 19 to day 29 of the history, both ends counted, there are 11 bars.
    EXPECT_EQ(DynamicBarCount(), 11);
    EXPECT_EQ(w.Panel1->text(), "11 records");
    EXPECT_EQ(table_.History().BarCount(), 11);
    EXPECT_NEAR(table_.FirstMoment(), last - 10 * kDay, 1e-12);
    EXPECT_FALSE(table_.BarsFilled);
    // TMax, the same moment: the step kept.
    w.BitBtn2->click();
    EXPECT_EQ(DynamicBarCount(), 10);
    // Puts a different count in place, so that the 10 found after Show is the work of Close.
    table_.Reallocate(11);
    w.BitBtn3->click();
    return mrOk;
  });
  EXPECT_EQ(captions_, (std::vector<std::string>{"TMin", "TMax"}));
  EXPECT_EQ(ProgramCharts()[2].ChartName, "TMax");
  EXPECT_EQ(DynamicBarCount(), 10);
  EXPECT_NEAR(table_.History().TimeTick, kDay, 1e-15);
}

TEST_F(TimeFrameWindowTest, TMinAfterTMaxIsSwappedFirst) {
  Load(30, kDay);
  const double last = kStart + 29 * kDay;
  // TMin is answered five days after the present TMax, which puts the two out of order.
  answers_ = {last + 5 * kDay};
  Show([&](RUR_IntervalN& w) {
    w.BitBtn1->click();
    return mrCancel;
  });
  // The first entry is the time frame window itself, the second the message about the swap.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].text,
            platform::Cp1251(u8"Tmin > TMax поэтому мы меняем их местами"));
  EXPECT_EQ(dialogs_.Shown()[1].caption, "");
  EXPECT_NEAR(table_.FirstMoment(), last, 1e-12);
  EXPECT_NEAR(table_.LastMoment(), last + 5 * kDay, 1e-12);
  // The daily moments from last to last + 5 days, both ends counted, make 6, although just the
  // first of them has a loaded bar.
  EXPECT_EQ(DynamicBarCount(), 6);
}

// answers_ stays empty, so the dialog is opened, as the recorded caption proves, but reports a
// cancel.
TEST_F(TimeFrameWindowTest, CancelledChartDataChangesNothing) {
  Load(30, kDay);
  ASSERT_EQ(table_.Reallocate(30), TReallocation::Done);
  Show([&](RUR_IntervalN& w) {
    w.BitBtn2->click();
    return mrCancel;
  });
  EXPECT_EQ(captions_, std::vector<std::string>{"TMax"});
  EXPECT_EQ(DynamicBarCount(), 30);
  EXPECT_EQ(table_.History().BarCount(), 30);
}

TEST_F(TimeFrameWindowTest, RangeBeyondTheTableIsRefusedUntilClose) {
  // Two hundred days of seconds are 17 million bars.
  table_.History().TimeTick = kDay;
  ASSERT_EQ(table_.Reallocate(200), TReallocation::Done);
  table_.SetTimeRange(kStart, kStart + 200 * kDay);
  answers_ = {kStart + kDay};
  Show([&](RUR_IntervalN& w) {
    w.ListBox1->setCurrentRow(0);
    // Selecting a row in code does not emit Qt's click signal, so the handler is called directly.
    w.ListBox1Click();
    EXPECT_EQ(DynamicBarCount(), 200);
    // Moving TMin on by one day still leaves 199 days of 86,400 seconds, or 17,193,600 bars, so
    // neither the count nor the first moment changes.
    w.BitBtn1->click();
    EXPECT_EQ(DynamicBarCount(), 200);
    EXPECT_EQ(table_.FirstMoment(), kStart);
    // Close takes 10,000,000 bars; when they cannot be had the old count
    // comes back.
    TFindDynamic::FailNextAllocationForTests();
    w.BitBtn3->click();
    EXPECT_EQ(w.Panel1->text(), "200 records");
    return mrOk;
  });
  EXPECT_EQ(DynamicBarCount(), 200);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Out of memory !");
}

TEST_F(TimeFrameWindowTest, CloseAtAYearStepKeepsOneBar) {
  table_.History().TimeTick = kDay;
  table_.SetTimeRange(kStart, kStart + 2 * kDay);
  Show([&](RUR_IntervalN& w) {
    // The last of the 26 rows is the year step. Two days are shorter than one such step, yet the
    // table must not end up with zero bars.
    w.ListBox1->setCurrentRow(25);
    w.BitBtn3->click();
    return mrOk;
  });
  EXPECT_EQ(DynamicBarCount(), 1);
}

TEST_F(TimeFrameWindowTest, ExchangeLocationGoesToTheHistoryAndChartTwo) {
  Program().TimeZoneHours = -5;
  table_.History().TimeTick = kDay;
  Show([&](RUR_IntervalN& w) {
    // Queued from inside the outer modal: the click on SpeedButton1 opens the second dialog at
    // once and needs its answer ready.
    dialogs_.AnswerModal([](QWidget& q) {
      auto& form = static_cast<RUR_Data&>(q);
      // Bars of a day: no trading start.
      EXPECT_FALSE(form.HEditMask1->isEnabled());
      form.LatEdit->SetValue(51.3);
      form.RadioN->setChecked(true);
      form.BitBtn1->click();
      return mrOk;
    });
    w.SpeedButton1->click();
    return mrOk;
  });
  EXPECT_DOUBLE_EQ(table_.History().DLatitude, 51.3);
  EXPECT_DOUBLE_EQ(ProgramCharts()[2].BirthData.Latitude, 51.3);
  // The program's zone is in decimal hours, while the chart keeps it as packed degrees, minutes
  // and seconds, hence the conversion.
  EXPECT_DOUBLE_EQ(ProgramCharts()[2].BirthData.TimeZone, DecimalToPackedDMS(-5));
}

}  // namespace
}  // namespace pendrel
