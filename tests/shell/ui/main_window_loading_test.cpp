// A new price history in the main window: "Download historical price data"
// with the dialog driven as the user would, the worksheet's hand-over, the
// table's sizing and the set-up of every new history.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "daily_file_fixture.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/busy_animation.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "price/ui/download_dialog.h"
#include "shell/run_options.h"
#include "shell/ui/main_window_hooks.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;
using platform::FromQt;

// Brings price histories into the main window in two ways and checks that table, view and LBC
// agree afterwards. Some tests press SpeedButton1 with the dialog answers queued beforehand;
// others fill the history through LoadHistory() and call AdoptLoadedPriceHistory() or
// PrepareForNewPriceHistory() directly. Shown() has to run first in either case, because it
// creates the window that owns the table and its history. Moments are counted in centuries, so
// spans and tolerances are scaled by kDay.
constexpr double kDay = DayInCenturies;

using MainWindowLoading = DailyFileTest;

TEST_F(MainWindowLoading, DownloadSizesTheTableViewsItAllAndPutsTheLbcOnTheLastBar) {
  TForm1& w = Shown();
  AnswerLoad();
  w.SpeedButton1->click();
  EXPECT_EQ(Shown(DialogKind::Message), 0);  // no model window: no question
  const TFindDynamic& table = w.BarTable();
  const TTime_Set& h = table.History();
  ASSERT_EQ(h.BarCount(), 8);
  EXPECT_EQ(DynamicBarCount(), w.BarCount);
  // The table's slots are evenly spaced, so it can be longer than the history. BarCount slots span
  // BarCount - 1 steps, which the next check relies on.
  EXPECT_GE(w.BarCount, 8);
  // Both ends lie on bars of the history's (stretched) step.
  EXPECT_NEAR(h.TimeTick * (w.BarCount - 1), table.LastMoment() - table.FirstMoment(), 1e-9 * kDay);
  EXPECT_FALSE(table.BarsFilled);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, w.BarCount);
  EXPECT_EQ(w.ViewFirstMoment, table.FirstMoment());
  EXPECT_EQ(w.ViewLastMoment, table.LastMoment());
  EXPECT_EQ(w.ViewLastIndex, h.TimeAxis.Count() - 1);
  // Bar numbers start at 1, so 8 is the last of the eight bars; with the border there, the status
  // panel counts all eight as training and none as test.
  EXPECT_EQ(w.LbcProfile()->LbcBarIndex(), 8);
  EXPECT_EQ(FromQt(w.StatusPanels[3]->text()), " 8 train/0 test (8)");
  EXPECT_EQ(FromQt(w.windowTitle()), "Pendrel:  " + h.LoadedFileName + "  daily");
  EXPECT_TRUE(w.PaintBoxM->isVisible());
  // No answer is left over, so the dialog really was opened and driven.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

// The project's largest fixture history: while its price events are
// computed the main window is disabled and its busy animation runs, and
// after it the animation is gone and the window takes input again.
TEST_F(MainWindowLoading, TheBusyAnimationRunsWhileTheNewHistorysEventsAreComputed) {
  // Must be in place before the press, and replaces a daily.txt that is already there; the count
  // of 60 further down shows that this copy was the one loaded.
  std::filesystem::copy_file(std::string(PENDREL_SOURCE_DIR) + "/tests/app/fixtures/daily.txt",
                             ProgramFilePath("TIME_SET") + "daily.txt",
                             std::filesystem::copy_options::overwrite_existing);
  TForm1& w = Shown();
  ASSERT_NE(w.Animate1, nullptr);
  EXPECT_FALSE(w.Animate1->isVisible());
  // A timer of no delay fires whenever the loading lets events run.
  int busy_turns = 0;
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    // The three conditions have to hold in the same turn; an animation running over an enabled
    // window would not count.
    if (w.Animate1->isVisible() && w.Animate1->Active() && !w.isEnabled()) ++busy_turns;
  });
  look.start();
  AnswerLoad();
  w.SpeedButton1->click();
  look.stop();
  ASSERT_EQ(w.BarTable().History().BarCount(), 60);
  // How many turns occur depends on the machine's speed, so only their presence is checked.
  EXPECT_GT(busy_turns, 0);
  EXPECT_FALSE(w.Animate1->isVisible());
  EXPECT_FALSE(w.Animate1->Active());
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(MainWindowLoading, WithoutUseAstroTheLoadCalculatesAtOnce) {
  SetUseAstro(false);
  TForm1& w = Shown();
  AnswerLoad();
  w.SpeedButton1->click();
  // Switched back before the first assertion, because a failing ASSERT leaves the test at once and
  // would carry the setting into later tests.
  SetUseAstro(true);
  ASSERT_EQ(w.BarTable().History().BarCount(), 8);
  EXPECT_TRUE(w.BarTable().BarsFilled);
  // A clean history has no notes to show.
  EXPECT_TRUE(w.GroupBox7->isHidden());
}

TEST_F(MainWindowLoading, ModelWindowsAreClosedOnlyAfterYes) {
  TForm1& w = Shown();
  LoadHistory(60);
  QPointer<TRecordingModel> model = OpenModel();
  const std::int32_t bars = DynamicBarCount();
  // A marker: a reset of the view would put this back to 1, so a 7 after the refusal shows that
  // nothing was touched.
  w.ViewFirstSlot = 7;
  dialogs_.Answer(platform::mrNo);
  w.SpeedButton1->click();
  // Carries out pending deferred deletions. Without it a model window already closed could still
  // exist, and the check that it survived would prove nothing.
  FreeReleased();
  EXPECT_EQ(Shown(DialogKind::Message, "Do you want to close strategies?"), 1);
  EXPECT_EQ(Shown(DialogKind::Modal), 0);
  EXPECT_FALSE(model.isNull());
  EXPECT_EQ(w.ViewFirstSlot, 7);
  EXPECT_EQ(DynamicBarCount(), bars);

  // Queued in the order the dialogs appear: first the question about the model windows, then the
  // download dialog.
  dialogs_.Answer(platform::mrYes);
  AnswerLoad();
  w.SpeedButton1->click();
  FreeReleased();
  EXPECT_TRUE(model.isNull());
  EXPECT_GE(Shown(DialogKind::Modal), 1);
  EXPECT_EQ(w.BarTable().History().BarCount(), 8);
}

TEST_F(MainWindowLoading, CancelledDialogStillResetsTheViewAndPlacesTheLbc) {
  TForm1& w = Shown();
  LoadHistory(60);
  // With this off the border goes to 85 per cent of the history instead of the last bar.
  Program().LbcAtLastBarAfterDownload = false;
  const std::int32_t bars = DynamicBarCount();
  const double first = w.BarTable().FirstMoment();
  w.ViewFirstSlot = 7;
  AnswerLeave();
  w.SpeedButton1->click();
  EXPECT_EQ(DynamicBarCount(), bars);
  EXPECT_EQ(w.BarTable().FirstMoment(), first);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, w.BarCount);
  EXPECT_NEAR(w.LbcProfile()->LbcPercent(), 85.0, 1e-9);
}

TEST_F(MainWindowLoading, WorksheetHistorySpansItsBarsAheadInTradingTime) {
  struct Case {
    const char* what;
    std::int32_t ahead;
    std::uint8_t mode;
    double days_after_last;
  };
  // The last of 58 daily bars is Wednesday 1 March 2017.
  const Case cases[] = {
      {"no bars ahead: one step", 0, 0, 1},
      {"five trading days over a weekend", 5, 0, 7},
      {"another session kind: calendar steps", 5, 1, 5},
  };
  TForm1& w = Shown();
  LoadHistory(58);
  TTime_Set& h = w.BarTable().History();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.Horizon = c.ahead;
    h.TradeTime.Mode = c.mode;
    // Set afresh in each pass, so that no case depends on the step left by the adoption before it.
    h.TimeTick = kDay;
    w.AdoptLoadedPriceHistory();
    EXPECT_EQ(w.BarTable().FirstMoment(), h.FirstBarTime);
    EXPECT_NEAR(w.BarTable().LastMoment(), h.LastBarTime + c.days_after_last * kDay, 1e-9);
    // From a weekday, five trading days on is seven calendar days on. The three cases therefore
    // give 58 + 1 = 59, 58 + 7 = 65 and 58 + 5 = 63 slots.
    EXPECT_EQ(w.BarCount, 58 + static_cast<int>(c.days_after_last));
    EXPECT_EQ(DynamicBarCount(), w.BarCount);
    EXPECT_EQ(w.ViewLastSlot, w.BarCount);
    // The border stays on the last real bar, not on the last slot of the longer table.
    EXPECT_EQ(w.LbcProfile()->LbcBarIndex(), 58);
  }
  h.LbcOnLastBar = false;
  w.AdoptLoadedPriceHistory();
  EXPECT_NEAR(w.LbcProfile()->LbcPercent(), 85.0, 1e-9);
}

TEST_F(MainWindowLoading, FailedReallocationKeepsTheCountBefore) {
  TForm1& w = Shown();
  LoadHistory(58);
  TTime_Set& h = w.BarTable().History();
  h.Horizon = 0;
  w.AdoptLoadedPriceHistory();
  ASSERT_EQ(w.BarCount, 59);
  // Five bars ahead need more than the present 59 slots, so the call has to ask for a new
  // allocation.
  h.Horizon = 5;
  // Arms a single failure, so it has to stand directly before the call that is meant to meet it.
  TFindDynamic::FailNextAllocationForTests();
  w.AdoptLoadedPriceHistory();
  EXPECT_EQ(w.BarCount, 59);
  EXPECT_EQ(DynamicBarCount(), 59);
}

TEST_F(MainWindowLoading, HistoriesWithoutABarLengthOrBarsLeaveTheTableAlone) {
  TForm1& w = Shown();
  LoadHistory(58);
  TTime_Set& h = w.BarTable().History();
  h.Horizon = 0;
  w.AdoptLoadedPriceHistory();
  const double first = w.BarTable().FirstMoment();
  const double last = w.BarTable().LastMoment();
  for (const double tick : {0.0, 1e10}) {
    SCOPED_TRACE(tick);
    h.TimeTick = tick;
    // Twenty bars ahead would lengthen the table if the step were accepted, so an unchanged 59
    // shows that the history was turned away.
    h.Horizon = 20;
    w.AdoptLoadedPriceHistory();
    EXPECT_EQ(w.BarCount, 59);
    EXPECT_EQ(DynamicBarCount(), 59);
    EXPECT_EQ(w.BarTable().FirstMoment(), first);
    EXPECT_EQ(w.BarTable().LastMoment(), last);
  }
  // A valid step again, which leaves the missing bars as the only reason to keep the table.
  h.TimeTick = kDay;
  h.ClearBars();
  w.AdoptLoadedPriceHistory();
  EXPECT_EQ(DynamicBarCount(), 59);
  EXPECT_EQ(w.BarTable().LastMoment(), last);
}

TEST_F(MainWindowLoading, ProfileFileFillsTheSlotsItNamesAndNoFileLeavesRsiAlone) {
  TForm1& w = Shown();
  LoadHistory(60);
  TTime_Set& h = w.BarTable().History();
  h.FieldNames[8] = "left over";
  w.PrepareForNewPriceHistory();
  for (std::size_t k = 7; k < kSlotCount; ++k) EXPECT_TRUE(h.FieldNames[k].empty()) << k;

  // A marker colour that the profile file does not contain, so slots the file leaves alone can be
  // told from those it sets.
  h.Slots.NormalColour.fill(0x123456);
  {
    std::filesystem::create_directories(ProgramFilePath("INI"));
    TSpecIniFile ini(ProgramFilePath("INI") + StockIndexIniFileName());
    TIndicatorSettings rsi;
    rsi.SetKind(kIndexRsi);
    rsi.SetRsiPeriod(5);
    WriteIndicatorSettings(ini, "INDEX7", rsi);
    // Three colours only: the other slots keep theirs.
    ini.WriteString("PD_INDEX_PROFILE", "N_I_NormalColors", "11,12,13");
    ini.WriteString("PD_INDEX_PROFILE", "N_I_Width", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  }
  // The ini object is gone by now, its block having ended, so the file is complete before the
  // set-up reads it.
  w.PrepareForNewPriceHistory();
  EXPECT_EQ(h.Slots.IndicatorSettings[7].RsiPeriod(), 5);
  // An RSI of bars that rise and fall in turn.
  EXPECT_GT(h.Bar(60)->Fields[7], 0);
  // An RSI reaches 0 or 100 only when the closes in its period all move one way, so a value
  // strictly between shows that it was computed from these bars.
  EXPECT_LT(h.Bar(60)->Fields[7], 100);
  // List entries count from slot 0: the third colour, 13, belongs to slot 2, slot 3 keeps the
  // marker, and the sixteenth width lands in slot 15.
  EXPECT_EQ(h.Slots.NormalColour[2], 13u);
  EXPECT_EQ(h.Slots.NormalColour[3], 0x123456u);
  EXPECT_EQ(h.Slots.LineWidth[15], 16);
}

TEST_F(MainWindowLoading, SetUpPlacesTheExchangeEstimatesTheDayAndNamesTheFile) {
  TForm1& w = Shown();
  std::vector<std::pair<std::int32_t, std::string>> shown;
  // Replaces the display with a recorder; the daily history must not call it, the hourly one
  // exactly once.
  MainWindowHooks().ShowDiurnalEstimate = [&](std::int32_t bars, const std::string& label) {
    shown.emplace_back(bars, label);
  };
  LoadHistory(60);
  TTime_Set& h = w.BarTable().History();
  h.LoadedFileName = "ibm.txt";
  ProgramCharts()[2].BirthData.Latitude = 51.3;
  w.PrepareForNewPriceHistory();
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(FromQt(w.windowTitle()), "Pendrel:  ibm.txt  daily");
  EXPECT_EQ(h.DLatitude, 51.3);

  // Seven hourly bars a day over a week.
  h.ClearBars();
  h.TimeTick = kDay / 24;
  for (int d = 0; d < 5; ++d)
    for (int i = 0; i < 7; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      // Monday 6 to Friday 10 January 2020, at 14:00 to 20:00. Seven bars lie six hourly steps
      // apart from first to last, and the expected estimate is 6, not 7.
      bar->Moment = DateToCenturies(2020, 1, 6 + d, 14 + i);
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100 + i;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
  h.ComputeTimeRange();
  h.LoadedFileName = "es.txt";
  // Moves the table onto the new bars, so that it and the history cover the same span when the
  // set-up runs.
  w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
  w.PrepareForNewPriceHistory();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, 6);
  EXPECT_EQ(shown[0].second, "bars(diurnal=6)");
  EXPECT_EQ(FromQt(w.windowTitle()), "Pendrel:  es.txt  1 h");
}

}  // namespace
}  // namespace pendrel::test
