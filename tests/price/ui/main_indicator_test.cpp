/*
 * Runs ComputeMainIndicator for numbered choices on a small made-up history and checks the slot it
 * fills: name, scale group, settings record and values. The fixture names fields 0 to 6, so slot 7
 * is the first free one and a second indicator lands in slot 8. Dialog answers are queued before
 * the call that opens the dialog. Values accepted in one dialog are offered again by later ones,
 * so the order of cases and calls matters.
 */
#include "price/ui/main_indicator.h"

#include <QComboBox>
#include <QSpinBox>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/indicator_dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Stands in for the main window: answers the zigzag message by writing a
// series into the first free slot, as the filtered-wave window does.
class MainWindowStandIn : public TForm {
 public:
  explicit MainWindowStandIn(TTime_Set& history) : history_(history) {}
  bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
    // Other messages go to the base class, so the count covers zigzag requests alone.
    if (message != kZigzagDialogMessage) return TForm::UserMessage(message, a, b);
    ++calls;
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 0);
    for (int i = 1; i <= history_.BarCount(); ++i) history_.Bar(i)->Fields[7] = 1;
    return true;
  }
  int calls = 0;

 private:
  TTime_Set& history_;
};

// The members are public because the case table's lambdas reach them through a MainIndicator
// reference, which protected access would refuse even inside a derived test class.
class MainIndicator : public test::ProgramStateTest {
 public:
  MainIndicator() {
    const char* names[] = {"Open", "High", "Low", "Close", "Volume", "Open Int", "RSI"};
    for (std::size_t k = 0; k < 7; ++k) history_.FieldNames[k] = names[k];
    for (int i = 0; i < 60; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2002, 1, 1, 0) + i * DayInCenturies;
      // A wave on a rising line. For i = 0 the close is 100, the open 99.5, the high 101 and the
      // low 99.
      const double c = 100 + 10 * std::sin(i * 0.3) + i * 0.1;
      bar->Fields = {c - 0.5, c + 1, c - 1, c, 1000.0 + i, 0, 50};
      history_.AddBar(std::move(bar));
    }
    history_.Loaded = true;
    history_.ComputeTimeRange();
    ComputeFieldRanges(history_);
  }
  // Drives the next modal window.
  template <typename Form>
  void Drive(std::function<int(Form&)> drive) {
    // The function is captured by value because the parameter is gone by the time the window
    // opens. The cast is unchecked, so Form must be the class of the window that really comes
    // next.
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<Form&>(w)); });
  }
  platform::TestDialogs dialogs_;
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(MainIndicator, NamesAndScaleGroupsByChoice) {
  struct Case {
    const char* name;
    std::int32_t choice;
    // Queues the dialog answer before the indicator is computed. It is empty for the MACD and the
    // intraday change, which must finish without asking anything.
    std::function<void(MainIndicator&)> answer;
    const char* slot_name;
    int scale_group;
    std::int32_t kind;
  } cases[] = {
      {"moving average on Close", 0, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "Moving Average(W=10,Close)", 1, kIndexMovingAverage},
      {"oscillator", 1, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "Price Oscillator(W=10,Close)", 0, kIndexOscillator},
      {"MACD", 3, [](MainIndicator&) {}, "MACD Histogram (12,26,9)", 0, kIndexMacd},
      {"intraday change", 5, [](MainIndicator&) {}, "Intraday Change", 0, kIndexIntradayChange},
      {"RSI", 7,
       [](MainIndicator& t) {
         t.Drive<TII_I1>([](TII_I1& f) {
           EXPECT_EQ(f.LongEditMask1->Value(), 14);
           EXPECT_TRUE(f.ComboBox1->isHidden());
           return mrOk;
         });
       },
       "(RSI) Relative Strength Ind.", 100, kIndexRsi},
      {"ADX", 9, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "(ADX) Av. Directional Mov. (14)", 100, kIndexAdx},
      {"Hurst of 20", 10,
       [](MainIndicator& t) {
         t.Drive<TII_I1>([](TII_I1& f) {
           // The dialog opens with 28; the 20 set over it must show up in the slot's name.
           EXPECT_EQ(f.LongEditMask1->Value(), 28);
           f.LongEditMask1->SetValue(20);
           return mrOk;
         });
       },
       "Hurst ExponentHurst (20)", 0, kIndexHurst},
      {"big changes", 8, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); }, "Big Changes", 0,
       kIndexBigChanges},
      {"volatility", 6, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "(VX) Volatility(C=0.125000)", 0, kIndexVolatility},
      {"smooth momentum", 11, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "Smooth MomentumSmooth Momentum(MA=2 ,Lag=5)", 0, kIndexSmoothMomentum},
      {"relative oscillator", 2, [](MainIndicator& t) { t.dialogs_.Answer(mrOk); },
       "Relative Price Oscillator(1,10,10,Close,Exp)", 0, kIndexRelativeOscillator},
      // The field chosen here is remembered by the dialogs after it.
      {"moving average on Volume", 0,
       [](MainIndicator& t) {
         t.Drive<TII_I1>([](TII_I1& f) {
           // Row 4 is field 4, Volume. The average then gets scale group 0, where the same average
           // on Close got 1.
           f.ComboBox2->setCurrentIndex(4);
           return mrOk;
         });
       },
       "Moving Average(W=10,Volume)", 0, kIndexMovingAverage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.answer(*this);
    const std::int32_t slot = ComputeMainIndicator(history_, nullptr, c.choice);
    // Holds in each round because the slot is deleted again at the end of the loop.
    ASSERT_EQ(slot, 7);
    EXPECT_EQ(history_.FieldNames[7], c.slot_name);
    EXPECT_EQ(history_.Slots.ScaleGroup[7], c.scale_group);
    EXPECT_EQ(history_.Slots.IndicatorSettings[7].Kind(), c.kind);
    EXPECT_TRUE(history_.ShownSlots.test(7));
    // The slot holds the series the record describes.
    TTempArray expected(history_.BarCount());
    // Computes the series afresh from the stored record into a separate array. The values must
    // match exactly, bar by bar, so a record that differs from the settings really used would show
    // here.
    ASSERT_EQ(history_.ComputeIndicator(history_.Slots.IndicatorSettings[7], &expected), 1);
    int known = 0;
    for (int i = 1; i <= history_.BarCount(); ++i) {
      const double v = history_.Bar(i)->Fields[7];
      EXPECT_EQ(v, expected[i]) << i;
      known += !IsMissing(v);
    }
    // Daily bars have no intraday sessions to measure.
    if (c.kind != kIndexIntradayChange) {
      EXPECT_GT(known, 0);
    }
    history_.DeleteIndicator(7);
  }
  // An answer left over would mean that some choice opened fewer windows than its case expects.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(MainIndicator, RemembersTheChosenValues) {
  Drive<TII_I1>([](TII_I1& f) {
    f.LongEditMask1->SetValue(25);
    f.ComboBox1->setCurrentIndex(0);
    f.ComboBox2->setCurrentIndex(1);
    return mrOk;
  });
  ASSERT_EQ(ComputeMainIndicator(history_, nullptr, 0), 7);
  EXPECT_EQ(history_.Slots.IndicatorSettings[7].MaWindow(), 25);
  EXPECT_EQ(history_.Slots.IndicatorSettings[7].MaMethod(), 0);
  EXPECT_EQ(history_.Slots.IndicatorSettings[7].MaField(), 1);
  // The oscillator dialog offers them next.
  Drive<TII_I1>([](TII_I1& f) {
    EXPECT_EQ(f.LongEditMask1->Value(), 25);
    EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 1);
    return mrOk;
  });
  EXPECT_EQ(ComputeMainIndicator(history_, nullptr, 1), 8);
  // The relative oscillator takes its colour and width from the dialog.
  Drive<TII_I1_Relative>([](TII_I1_Relative& f) {
    EXPECT_EQ(f.ComboBox2->currentIndex(), 1);  // the shared field
    f.ColorGrid1->SetSelected(12);
    f.SpinEdit1->setValue(3);
    f.LongEditMask3->SetValue(0);
    return mrOk;
  });
  EXPECT_EQ(ComputeMainIndicator(history_, nullptr, 2), 9);
  EXPECT_EQ(history_.Slots.NormalColour[9], platform::clBlue);
  EXPECT_EQ(history_.Slots.LineWidth[9], 3);
  EXPECT_EQ(Program().RpoWindow3, 0);
}

TEST_F(MainIndicator, CancelLeavesTheSlotFree) {
  // Old values are planted in the free slot so that the missing value found below proves the slot
  // was cleared despite the cancel.
  for (int i = 1; i <= history_.BarCount(); ++i) history_.Bar(i)->Fields[7] = 5;
  // Choices 3 and 5 are left out because they open no dialog to cancel, and 4 because it goes
  // through the main window.
  for (std::int32_t choice : {0, 1, 2, 6, 7, 8, 9, 10, 11}) {
    SCOPED_TRACE(choice);
    dialogs_.Answer(mrCancel);
    // The slot number comes back even after a cancel, so a caller cannot tell a cancel from the
    // result; the empty name shows it.
    EXPECT_EQ(ComputeMainIndicator(history_, nullptr, choice), 7);
    EXPECT_TRUE(history_.FieldNames[7].empty());
    EXPECT_FALSE(history_.ShownSlots.test(7));
    EXPECT_TRUE(IsMissing(history_.Bar(10)->Fields[7]));
  }
  EXPECT_EQ(IndicatorMemory().MaWindow, 10);
}

TEST_F(MainIndicator, NoFreeSlotChangesNothing) {
  for (std::size_t k = 7; k <= 15; ++k) history_.FieldNames[k] = "used";
  // A marker in the last slot, to show that a full table does not lead to overwriting it. Choice 3
  // asks nothing, so no answer is queued.
  history_.Bar(3)->Fields[15] = 42;
  EXPECT_EQ(ComputeMainIndicator(history_, nullptr, 3), -1);
  EXPECT_EQ(history_.Bar(3)->Fields[15], 42);
  EXPECT_EQ(history_.FieldNames[15], "used");
}

TEST_F(MainIndicator, ZigzagAsksTheMainWindowAndTakesTheSharedRecord) {
  MainWindowStandIn main_window(history_);
  struct Case {
    std::int32_t form;
    double low, high;
    // Form 4 is expected on the fixed range 0 to 1, forms 1 and 2 on -1 to 1, whatever the prices
    // are.
    int scale_group;
  } cases[] = {{4, 0, 1, 0}, {1, -1, 1, 0}, {2, -1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    SharedZigzagSettings().SetZigForm(c.form);
    SharedZigzagSettings().SetZigPercent(3);
    ASSERT_EQ(ComputeMainIndicator(history_, &main_window, 4), 7);
    EXPECT_EQ(history_.FieldNames[7], "Filtered Wave (Zigzag) (3.00%)");
    EXPECT_EQ(history_.FieldMin[7], c.low);
    EXPECT_EQ(history_.FieldMax[7], c.high);
    EXPECT_EQ(history_.Slots.ScaleGroup[7], c.scale_group);
    EXPECT_EQ(history_.Slots.IndicatorSettings[7].ZigForm(), c.form);
    EXPECT_EQ(history_.Slots.IndicatorSettings[7].Kind(), kIndexZigzag);
    EXPECT_EQ(history_.Bar(5)->Fields[7], 1);  // what the window wrote stays
    history_.DeleteIndicator(7);
  }
  EXPECT_EQ(main_window.calls, 3);
  // The plain zigzag lies on the price scale.
  SharedZigzagSettings().SetZigForm(0);
  // Close gets group 1 so that a group taken over from it can be told from the 0 of the other
  // forms.
  history_.Slots.ScaleGroup[kClose] = 1;
  ASSERT_EQ(ComputeMainIndicator(history_, &main_window, 4), 7);
  EXPECT_EQ(history_.Slots.ScaleGroup[7], 1);
  EXPECT_EQ(history_.FieldMin[7], history_.FieldMin[kClose]);
  EXPECT_EQ(history_.FieldMax[7], history_.FieldMax[kClose]);
}

}  // namespace
}  // namespace pendrel
