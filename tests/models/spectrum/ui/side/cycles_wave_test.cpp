// The Spectrum Analyzer's 'Create Cycles Wave' as its button reaches it:
// one fitted model without the stock-memory dialog, a committee of model
// lines through the "Forecast Stock Memory" dialog, Cancel, the refusals,
// and the dialog's own settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>
#include <fstream>

#include "events/models/event_models.h"
#include "events/waves/wave_records.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/cycles_wave.h"
#include "models/spectrum/ui/forecast_sm_dialog.h"
#include "models/spectrum/ui/side/main_window_stand_in.h"
#include "models/spectrum/ui/spectrum_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"

namespace pendrel {
namespace {

// Presses the analyzer's wave button and reads the result in three places: the shared events
// clipboard, the messages recorded by main_, and the window's own controls. Each button test first
// opens the window through OpenWithCycles, then creates a TestDialogs with its prepared answer,
// and only then clicks. The multiframe mode steers the path: of the modes clicked here, only
// kDependingOnPeriodMode brings up the dialog, whose page decides between one model line and a
// committee. The last two tests leave the button aside and call WaveFirstRow and the dialog
// directly. The clipboard outlives a test, so TearDown empties it.
class CyclesWaveTest : public SpectrumWindowTest {
 protected:
  // 600 daily bars with the 50-day cycle; the analyzer with cycles of 50
  // and 20 days listed and checked, in the multiframe mode given.
  RUR_S29N1* OpenWithCycles(int multiframe) {
    Load(600);
    RUR_S29N1* w = Open();
    w->ComboBox2->setCurrentIndex(multiframe);
    w->CycleTexts = {CycleLineText(50, 100), CycleLineText(20, 200)};
    // The list is rebuilt from CycleTexts, so the texts must be in place before this call.
    w->RefreshCycleList();
    return w;
  }

  // A model in the clipboard that a refused click must leave there.
  static void PutSentinel() {
    TEvList sentinel;
    TEventDef event;
    event.SetKind(30);
    // Weight, orbs and kernel parameter equal those the button writes, so only the name and the
    // count of one tell the sentinel from a real model.
    sentinel.Add(event, "sentinel", 1, 1e10, 1e10, 2.7);
    CopyToEventsClipboard(sentinel);
  }

  void TearDown() override {
    ClearEventsClipboard();
    SpectrumWindowTest::TearDown();
  }

  // Never handed to the analyzer by the tests. As a fixture member it exists before a test opens a
  // window and is destroyed only after TearDown.
  TForm1 main_;
};

TEST_F(CyclesWaveTest, AllPointsFitsOneModelWithoutTheDialog) {
  RUR_S29N1* w = OpenWithCycles(kAllPointsMode);
  // No answer is prepared, because this mode must not ask; the empty Shown() after the click
  // proves it.
  platform::TestDialogs dialogs;
  w->BitBtnWave->click();
  EXPECT_TRUE(dialogs.Shown().empty());

  const TEvList& model = EventsClipboard();
  ASSERT_EQ(model.Count(), 2);
  // The same order as CycleTexts in OpenWithCycles: event k belongs to the cycle on line k.
  const double days[] = {50, 20};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(days[k]);
    const TEvListItem item = model.GetItem(k);
    ASSERT_EQ(item.event.T, 41);
    EXPECT_EQ(item.event.Lag, 0);
    EXPECT_EQ(item.event.VVal1, 1);
    const TWaveRecord& wave = item.event.Fields<41>()->UWAVE;
    EXPECT_EQ(wave.Type, 1);
    EXPECT_NEAR(wave.Period, days[k], 1e-6);
    // The expected name is built from the stored record itself, so name and wave cannot drift
    // apart. A missing name compares as an empty text and fails here instead of throwing.
    EXPECT_EQ(item.name.value_or(""), WaveEventText(wave));
    EXPECT_EQ(item.WEIGHT, 1.0);
    EXPECT_EQ(item.Orb_Prop, 1e10);
    EXPECT_EQ(item.Orb_Shift, 1e10);
    EXPECT_EQ(item.OrbKernelParam, 2.7);
    for (std::size_t c = 0; c < 6; ++c) EXPECT_EQ(wave.Terms[c].C, static_cast<float>(c + 1));
  }
  // The closes are 100 + 5 sin over twelve whole cycles: the 50-day wave's
  // first term has the amplitude 5, the 20-day wave almost nothing.
  const TWaveTerm first = model.GetItem(0).event.Fields<41>()->UWAVE.Terms[0];
  // The length of the pair (A, B) is the amplitude whatever the phase: A = 3 and B = 4 would give
  // 5 just as A = 5 and B = 0 do. The 20-day cycle also fits the 600 bars a whole number of times,
  // 30, so hardly any of the 50-day swing leaks into it.
  EXPECT_NEAR(std::hypot(first.A, first.B), 5, 0.05);
  const TWaveTerm other = model.GetItem(1).event.Fields<41>()->UWAVE.Terms[0];
  EXPECT_LT(std::hypot(other.A, other.B), 0.5);

  ASSERT_EQ(main_.Received.size(), 1u);
  EXPECT_EQ(main_.Received[0].message, 1378);
  EXPECT_EQ(main_.Received[0].arg1, 1);
  EXPECT_EQ(main_.Received[0].arg2, 0);
  // The window is given back whatever happened inside.
  EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(w->ListBox1->isEnabled());
  EXPECT_TRUE(w->Animate1->isHidden());
  EXPECT_FALSE(w->Calculating);
}

TEST_F(CyclesWaveTest, ACommitteeMakesOneColouredLinePerStockMemory) {
  RUR_S29N1* w = OpenWithCycles(kDependingOnPeriodMode);
  ModelLineName() = "before";
  platform::TestDialogs dialogs;
  // The callback plays the user while the dialog is open, so the values have to be set before it
  // returns mrOk. Three members from 1 to 7 lie (7 - 1) / (3 - 1) = 3 apart, which gives the stock
  // memories 1, 4 and 7 in the names below.
  dialogs.AnswerModal([](QWidget& form) {
    auto& d = static_cast<RUR_S29NN1_Forecast_SM&>(form);
    d.PageControl1->setCurrentIndex(1);
    d.NumInp2->SetValue(1);
    d.NumInp3->SetValue(7);
    d.SpinEdit1->setValue(3);
    return int{platform::mrOk};
  });
  w->BitBtnWave->click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);

  ASSERT_EQ(main_.Received.size(), 4u);
  const char* names[] = {"Cycle Model, SM=1.0", "Cycle Model, SM=4.0", "Cycle Model, SM=7.0"};
  const std::intptr_t arguments[] = {2, 1, 2};
  // The outer members take the two end colours as they are; the middle one is mixed as number 2 on
  // a scale from 1 to 3.
  const std::intptr_t colours[] = {0x0000FF, ColorByValue(0x0000FF, 0xFF0000, 1, 3, 2), 0xFF0000};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(main_.Received[k].message, 1378);
    EXPECT_EQ(main_.Received[k].name, names[k]);
    EXPECT_EQ(main_.Received[k].arg1, arguments[k]);
    EXPECT_EQ(main_.Received[k].arg2, colours[k]);
    // The count was taken when the message arrived. Two each time means that each member's model
    // replaces the one before; models piling up would show 2, 4, 6.
    EXPECT_EQ(main_.Received[k].clipboard_items, 2);
  }
  // The closing notice comes after the last line, once the three models have been taken over.
  EXPECT_EQ(main_.Received[3].message, 1426);
  EXPECT_EQ(ModelLineName(), "ZAR");
  EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(w->ListBox1->isEnabled());
}

TEST_F(CyclesWaveTest, AStepThatThrowsStillGivesTheWindowBack) {
  RUR_S29N1* w = OpenWithCycles(kDependingOnPeriodMode);
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& form) {
    static_cast<RUR_S29NN1_Forecast_SM&>(form).PageControl1->setCurrentIndex(1);
    return int{platform::mrOk};
  });
  // The first member's model line throws while the list and the window are
  // still disabled for the run.
  main_.ThrowOnModelLine = true;
  // The exception must come out of click() itself. The checks that follow then see the window as
  // the unwinding left it, with no later step to tidy up.
  EXPECT_THROW(w->BitBtnWave->click(), std::runtime_error);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_TRUE(w->ListBox1->isEnabled());
  EXPECT_TRUE(w->Animate1->isHidden());
  EXPECT_FALSE(w->Calculating);
}

TEST_F(CyclesWaveTest, TheSingleLineOfTheDialogSetsTheStockMemory) {
  RUR_S29N1* w = OpenWithCycles(kDependingOnPeriodMode);
  ModelLineName() = "kept";
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& form) {
    auto& d = static_cast<RUR_S29NN1_Forecast_SM&>(form);
    d.PageControl1->setCurrentIndex(0);
    d.NumInp1->SetValue(2);
    return int{platform::mrOk};
  });
  w->BitBtnWave->click();
  ASSERT_EQ(main_.Received.size(), 1u);
  EXPECT_EQ(main_.Received[0].arg1, 1);
  EXPECT_EQ(main_.Received[0].arg2, 0);
  // The line is named after its stock memory, as a committee's lines are.
  EXPECT_EQ(main_.Received[0].name, "Cycle Model, SM=2.0");
  // The notice above carried the line's own name, yet the shared name is back to its earlier
  // value. A committee differs: it leaves "ZAR" behind.
  EXPECT_EQ(ModelLineName(), "kept");
  // Two periods of 50 days before the LBC: the 50-day wave is still found,
  // though the level of 100 leaks into the fit over a frame this short.
  const TWaveTerm first = EventsClipboard().GetItem(0).event.Fields<41>()->UWAVE.Terms[0];
  EXPECT_NEAR(std::hypot(first.A, first.B), 5, 0.25);
}

TEST_F(CyclesWaveTest, CancelAndTheRefusalsChangeNothing) {
  struct Case {
    const char* name;
    int multiframe;
    int metric;
    std::uint8_t metric_kind;
    bool clear_list;
    bool disable_list;
    bool cancel;
  };
  // Cancel needs the mode that opens the dialog. The three refusals use a mode without one, so a
  // click that was not refused would show as a message and a replaced sentinel.
  const Case cases[] = {
      {"Cancel of the dialog", kDependingOnPeriodMode, 0, 0, false, false, true},
      {"a price-time metric", kAllPointsMode, 2, 1, false, false, false},
      {"no cycle listed", kAllPointsMode, 0, 0, true, false, false},
      {"the list disabled", kAllPointsMode, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RUR_S29N1* w = OpenWithCycles(c.multiframe);
    w->ComboBox4->setCurrentIndex(c.metric);
    w->MetricSettings.Kind = c.metric_kind;
    // Only the list box is emptied; CycleTexts keeps its two lines, so the refusal goes by what is
    // listed.
    if (c.clear_list) w->ListBox1->clear();
    w->ListBox1->setEnabled(!c.disable_list);
    PutSentinel();
    main_.Received.clear();
    platform::TestDialogs dialogs;
    if (c.cancel) dialogs.Answer(platform::mrCancel);
    w->BitBtnWave->click();
    EXPECT_EQ(dialogs.Shown().size(), c.cancel ? 1u : 0u);
    EXPECT_TRUE(main_.Received.empty());
    // An ASSERT, because the next line reads item 0, which an emptied clipboard would not have.
    ASSERT_EQ(EventsClipboard().Count(), 1);
    EXPECT_EQ(EventsClipboard().GetItem(0).name.value_or(""), "sentinel");
    EXPECT_TRUE(w->isEnabled());
  }
}

// Listed but unchecked cycles are no refusal, unlike an empty list: the run goes through, its
// model of no events overwrites the sentinel, and the model line is still asked for.
TEST_F(CyclesWaveTest, WithNothingCheckedAnEmptyModelStillGoesOut) {
  RUR_S29N1* w = OpenWithCycles(kLastBarsMode);
  for (int k = 0; k < w->ListBox1->count(); ++k) w->ListBox1->SetChecked(k, false);
  PutSentinel();
  platform::TestDialogs dialogs;
  w->BitBtnWave->click();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(EventsClipboard().Count(), 0);
  ASSERT_EQ(main_.Received.size(), 1u);
  EXPECT_EQ(main_.Received[0].message, 1378);
}

TEST_F(CyclesWaveTest, TheFrameStartsStockMemoryPeriodsBeforeTheLbc) {
  Load(600);
  profile_.SetLbcPercent(50);
  const std::int32_t e = profile_.LbcTableBar();
  const std::int32_t lbc_bar = profile_.LbcBarIndex();
  struct Case {
    const char* name;
    int multiframe;
    int metric;
    double sm;
    double period;
    std::int32_t last_bars;
    std::int32_t expected;
  };
  // The frame reaches back stock memory times period: 3 * 50 = 150 rows before the LBC's row. 30 *
  // 50 = 1500 would start before the table, so the result stops at row 1. In the last-bars mode
  // both factors are ignored and only last_bars counts.
  const Case cases[] = {
      {"all points", kAllPointsMode, kCalendarMetric, 3, 50, 0, 1},
      {"three periods of 50 days", kDependingOnPeriodMode, kCalendarMetric, 3, 50, 0, e - 150},
      {"far back: row 1", kDependingOnPeriodMode, kCalendarMetric, 30, 50, 0, 1},
      // A bar is a row of this table: the row of the bar so many bars
      // before the LBC's bar.
      {"price bars, the sign of the period left out", kDependingOnPeriodMode, kPriceBarMetric, 2,
       -20, 0, lbc_bar - 40},
      {"the last 100 bars of time", kLastBarsMode, kCalendarMetric, 3, 50, 100, e - 100},
      {"the last 100 price bars", kLastBarsMode, kPriceBarMetric, 3, 50, 100, lbc_bar - 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWaveFrame frame;
    frame.MultiFrame = c.multiframe;
    frame.Metric = c.metric;
    frame.StockMemory = c.sm;
    frame.Period = c.period;
    frame.LastBars = c.last_bars;
    frame.LbcRow = e;
    frame.LbcPriceBar = lbc_bar;
    EXPECT_EQ(WaveFirstRow(table_, frame), c.expected);
  }
}

// The three blocks share one settings file and depend on their order: the first needs it absent
// and leaves it written, the second reads it back, the third overwrites it.
TEST_F(CyclesWaveTest, TheDialogKeepsItsControlsAndIgnoresUnreadableValues) {
  {
    SCOPED_TRACE("no settings file: the defaults");
    RUR_S29NN1_Forecast_SM dialog;
    platform::TestDialogs dialogs;
    dialogs.AnswerModal([](QWidget& form) {
      auto& d = static_cast<RUR_S29NN1_Forecast_SM&>(form);
      EXPECT_EQ(d.PageControl1->currentIndex(), 0);
      EXPECT_EQ(d.NumInp1->Value(), 3);
      EXPECT_EQ(d.NumInp2->Value(), 1);
      EXPECT_EQ(d.NumInp3->Value(), 7);
      EXPECT_EQ(d.SpinEdit1->value(), 3);
      EXPECT_FALSE(d.CheckBox1->isChecked());
      // The committee page, closed with Cancel, still comes back.
      d.PageControl1->setCurrentIndex(1);
      d.NumInp3->SetValue(9);
      return int{platform::mrCancel};
    });
    EXPECT_FALSE(dialog.Run());
  }
  {
    SCOPED_TRACE("the page closed last");
    RUR_S29NN1_Forecast_SM dialog;
    platform::TestDialogs dialogs;
    dialogs.Answer(platform::mrOk);
    EXPECT_TRUE(dialog.Run());
    EXPECT_TRUE(dialog.CommitteePage());
    EXPECT_EQ(dialog.NumInp3->Value(), 9);
  }
  {
    SCOPED_TRACE("unreadable values");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the dialog is built. The old content is gone too, so the 9 saved above cannot hide a
    // failed default.
    std::ofstream(RUR_S29NN1_Forecast_SM::SettingsFile())
        << "[OPTIONS]\r\nNumInp1=three\r\nSpinEdit1=many\r\nNumInp2=\r\n";
    RUR_S29NN1_Forecast_SM dialog;
    platform::TestDialogs dialogs;
    dialogs.Answer(platform::mrOk);
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.NumInp1->Value(), 3);
    EXPECT_EQ(dialog.SpinEdit1->value(), 3);
    EXPECT_EQ(dialog.NumInp2->Value(), 1);
  }
}

}  // namespace
}  // namespace pendrel
