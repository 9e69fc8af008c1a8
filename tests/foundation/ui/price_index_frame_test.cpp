/*
 * Drives a price index editing frame without a user: a test calls Init, loads a record into the
 * page controls with LoadIndex, changes controls or calls the timer handler by hand, and reads the
 * result back with SaveIndex. The fixture gives every test a new frame, but the default index and
 * two registered services belong to the whole program and are put back afterwards. A listening
 * window collects the change messages that the frame sends. The last test meets the same frame
 * inside the modal dialog that EditPriceIndex opens.
 */
#include "foundation/ui/price_index_frame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

namespace pendrel {
namespace {

using platform::TestDialogs;
using Record = TPriceIndexRecord;

// A window that records the notifications it gets.
class TListener : public TForm {
 public:
  // Other message numbers are answered with true but not stored, so the counts checked later cover
  // kMessage alone.
  bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
    if (message == kMessage) received.push_back({a, b});
    return true;
  }
  static constexpr int kMessage = 1777;
  std::vector<std::pair<std::intptr_t, std::intptr_t>> received;
};

// Any address serves: the frame only passes the history on.
TTime_Set* FakeHistory() {
  // Being static, the variable keeps one address for the whole run, so a test can compare the
  // pointer a service received with a second call. No TTime_Set lives there, so the pointer must
  // not be dereferenced.
  static int dummy;
  return reinterpret_cast<TTime_Set*>(&dummy);
}

// With one filler value in every byte, later writes show up as bytes that differ from it.
Record Filled(std::uint8_t byte) {
  Record::Bytes bytes;
  bytes.fill(byte);
  return Record::FromBytes(bytes);
}

class PriceIndexFrameTest : public ::testing::Test {
 protected:
  // A test here registers a lambda that captures its local variables by reference; left in place,
  // it would outlive them. A changed default index would likewise carry over into the next test's
  // Init.
  void TearDown() override {
    RegisterEditZigzagSettings(nullptr);
    RegisterChooseMainWindowIndicator(nullptr);
    DefaultPriceIndex() = BuiltInDefaultPriceIndex();
  }
  TFrame_Stock_Index frame;
};

TEST_F(PriceIndexFrameTest, AllowedKindsGiveTheSelectorItemsAndPages) {
  PriceIndexKindSet kinds;
  // The gap at kind 2 makes a kind number differ from its place in the selector: kind 3 becomes
  // item 2.
  kinds.set(0).set(1).set(3);
  frame.Init(-1, 0, nullptr, kinds);
  ASSERT_EQ(frame.KindBox->count(), 3);
  EXPECT_EQ(frame.KindBox->itemText(0), "Standard");
  EXPECT_EQ(frame.KindBox->itemText(1), "Moving Average");
  EXPECT_EQ(frame.KindBox->itemText(2), "Relative Price Oscillator");
  EXPECT_EQ(frame.SelectorKinds(), (std::vector<int>{0, 1, 3}));
  // Tabs are hidden, not removed, so a page index stays equal to the kind number whichever kinds
  // are allowed.
  for (int k = 0; k < kPriceIndexKindCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(frame.PageControl1->isTabVisible(k), k == 0 || k == 1 || k == 3);
  }

  // The program's default index is shown: a relative oscillator of the close.
  EXPECT_TRUE(frame.Initialized());
  EXPECT_EQ(frame.KindBox->currentIndex(), 2);
  EXPECT_EQ(frame.PageControl1->currentIndex(), kIndexRelativeOscillator);
  EXPECT_EQ(frame.RpoMa1->Value(), 1);
  EXPECT_EQ(frame.RpoMa2->Value(), 50);
  EXPECT_EQ(frame.RpoMa3->Value(), 50);
  EXPECT_EQ(frame.RpoMethod->currentText(), "Exponent");
  EXPECT_EQ(frame.RpoField->currentText(), "Close");
  EXPECT_EQ(frame.RpoField->count(), 8);
  EXPECT_EQ(frame.RpoField->itemText(7), "(High+Low)/2");
  EXPECT_EQ(frame.SeriesList->count(), 111);
  EXPECT_EQ(frame.SeriesList->currentRow(), 3);
  EXPECT_EQ(frame.PageControl1->tabText(kIndexRelativeOscillator), "");

  // Choosing an item shows its kind's page.
  frame.KindBox->setCurrentIndex(1);
  EXPECT_EQ(frame.PageControl1->currentIndex(), kIndexMovingAverage);
}

TEST_F(PriceIndexFrameTest, SaveIndexWritesOnlyTheKindAndItsFields) {
  frame.Init(-1, 0, nullptr, AllPriceIndexKinds());
  Record rsi;
  rsi.SetKind(kIndexRsi);
  rsi.SetRsiPeriod(21);
  frame.LoadIndex(rsi);
  EXPECT_EQ(frame.RsiPeriod->Value(), 21);
  frame.RsiPeriod->SetValue(30);

  Record target = Filled(0x77);
  frame.SaveIndex(target);
  EXPECT_EQ(target.Kind(), kIndexRsi);
  EXPECT_EQ(target.RsiPeriod(), 30);
  int kept = 0;
  for (std::size_t i = 0; i < kPriceIndexRecordSize; ++i) {
    // Bytes 0 to 3 take the kind and bytes 109 to 112 the RSI period. The other 142 must keep
    // 0x77, which also fixes the record size at 142 + 8 = 150 bytes.
    const bool written = i < 4 || (i >= 109 && i < 113);
    if (!written) {
      EXPECT_EQ(target.ToBytes()[i], 0x77) << "byte " << i;
      ++kept;
    }
  }
  EXPECT_EQ(kept, 142);
}

// Each kind's fields go to their controls and come back unchanged.
TEST_F(PriceIndexFrameTest, EveryKindRoundTripsThroughItsPage) {
  // The cases cover kinds 0 to 12. For kinds 4 and 6 fill sets nothing but the kind.
  struct Case {
    const char* name;
    std::function<void(Record&)> fill;
  };
  const Case cases[] = {
      {"standard", [](Record& r) { r.SetKind(0), r.SetStdField(72); }},
      {"moving average",
       [](Record& r) { r.SetKind(1), r.SetMaWindow(200), r.SetMaMethod(2), r.SetMaField(4); }},
      {"oscillator",
       [](Record& r) { r.SetKind(2), r.SetOscWindow(7), r.SetOscMethod(3), r.SetOscField(6); }},
      {"relative oscillator",
       [](Record& r) {
         r.SetKind(3), r.SetRpoWindow1(10), r.SetRpoWindow2(20), r.SetRpoWindow3(0);
         r.SetRpoMethod(0), r.SetRpoField(7);
       }},
      {"macd", [](Record& r) { r.SetKind(4); }},
      {"zigzag",
       [](Record& r) {
         r.SetKind(5), r.SetZigHighLow(true), r.SetZigField(2), r.SetZigSmooth(15);
         r.SetZigPercent(4.25), r.SetZigForm(3), r.SetZigCurvature(2.5), r.SetZigWaveHL(1);
         r.SetZigForce(1), r.SetZigLastWave(60);
       }},
      {"intraday change", [](Record& r) { r.SetKind(6); }},
      {"volatility",
       [](Record& r) {
         r.SetKind(7), r.SetVolKind(0), r.SetVolMethod(1), r.SetVolAlpha(0.15),
             r.SetVolThreshold(2.5);
       }},
      {"rsi", [](Record& r) { r.SetKind(8), r.SetRsiPeriod(9); }},
      {"big changes",
       [](Record& r) { r.SetKind(9), r.SetBigInPercent(0), r.SetBigMinChange(12.5); }},
      {"adx", [](Record& r) { r.SetKind(10), r.SetAdxPeriod(28); }},
      {"hurst", [](Record& r) { r.SetKind(11), r.SetHurstWindow(50), r.SetHurstKind(0); }},
      {"smooth momentum",
       [](Record& r) {
         r.SetKind(12), r.SetSmField(1), r.SetSmWindow(8), r.SetSmMethod(3), r.SetSmLag(12);
       }},
  };
  frame.Init(-1, 0, nullptr, AllPriceIndexKinds());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record shown;
    c.fill(shown);
    frame.LoadIndex(shown);
    EXPECT_EQ(frame.PageControl1->currentIndex(), shown.Kind());
    frame.Timer1Timer();  // a tick between load and save changes nothing
    // This starts as the same default record that shown started from. SaveIndex leaves the fields
    // of other kinds alone, so full equality needs the page to give back exactly what fill had
    // set.
    Record saved;
    frame.SaveIndex(saved);
    EXPECT_EQ(saved, shown);
  }
}

// Alpha and smoothing window are tied by alpha = 2 / (window + 1): a typed 9 gives 2 / 10 = 0.2.
// The other way, 0.15 gives 2 / 0.15 - 1 = 12.33, shown as 12. Recomputing alpha from that 12
// would give about 0.154, so a tick must not overwrite a loaded alpha.
TEST_F(PriceIndexFrameTest, VolatilityAlphaFollowsTheSmoothFieldWithinOneTick) {
  frame.Init(-1, 0, nullptr, AllPriceIndexKinds());
  frame.VolSmooth->selectAll();
  QTest::keyClicks(frame.VolSmooth, "9");
  frame.Timer1Timer();
  EXPECT_DOUBLE_EQ(frame.VolAlpha->Value(), 0.2);

  // A loaded alpha that no whole window gives is kept as stored.
  Record r;
  r.SetKind(kIndexVolatility);
  r.SetVolAlpha(0.15);
  frame.LoadIndex(r);
  frame.Timer1Timer();
  EXPECT_DOUBLE_EQ(frame.VolAlpha->Value(), 0.15);
  EXPECT_EQ(frame.VolSmooth->Value(), 12);
}

TEST_F(PriceIndexFrameTest, ChangesAreBroadcastOnceInitialized) {
  TListener listener;
  frame.Init(TListener::kMessage, 42, nullptr, AllPriceIndexKinds());
  EXPECT_TRUE(listener.received.empty());  // not while loading

  // A combo box, a check box and the series list are changed once each, and each change must send
  // exactly one message.
  frame.MaMethod->setCurrentIndex(3);
  frame.ZigForce->setChecked(true);
  frame.SeriesList->setCurrentRow(10);
  ASSERT_EQ(listener.received.size(), 3u);
  // The second Init argument comes back as the second message argument, so a receiver can tell
  // frames apart.
  EXPECT_EQ(listener.received[0], (std::pair<std::intptr_t, std::intptr_t>{0, 42}));

  listener.received.clear();
  Record r;
  r.SetKind(kIndexRsi);
  // Loading fills the same controls that a user edits, yet it must stay silent, or showing a
  // record would look like an edit.
  frame.LoadIndex(r);
  EXPECT_TRUE(listener.received.empty());

  TFrame_Stock_Index silent;
  silent.Init(-1, 0, nullptr, AllPriceIndexKinds());
  silent.MaMethod->setCurrentIndex(3);
  EXPECT_TRUE(listener.received.empty());
}

TEST_F(PriceIndexFrameTest, FieldsRefuseValuesOutsideTheirBounds) {
  frame.Init(-1, 0, nullptr, AllPriceIndexKinds());
  struct Case {
    TLongEditMask* edit;
    const char* text;
    std::int32_t kept;
  };
  // Valid numbers go in first, because a refused entry must leave the last accepted one in
  // Value().
  frame.MaPeriod->SetValue(10);
  frame.RpoMa2->SetValue(50);
  frame.AdxWindow->SetValue(14);
  frame.ZigLastSwing->SetValue(50);
  const Case cases[] = {{frame.MaPeriod, "30000", 10},
                        {frame.RpoMa2, "1", 50},
                        {frame.AdxWindow, "101", 14},
                        {frame.ZigLastSwing, "24", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit->objectName().toStdString());
    c.edit->SetText(c.text);
    EXPECT_FALSE(c.edit->AcceptInput());
    EXPECT_EQ(c.edit->Value(), c.kept);
  }

  TestDialogs dialogs;
  frame.ZigCurvature->SetValue(1);
  // Here SetValue itself refuses the number, with no AcceptInput call.
  frame.ZigCurvature->SetValue(20);  // above 10
  EXPECT_EQ(frame.ZigCurvature->Value(), 1);
}

TEST_F(PriceIndexFrameTest, BigChangesUnitFollowsItsKind) {
  frame.Init(-1, 0, nullptr, AllPriceIndexKinds());
  EXPECT_EQ(frame.BigUnit->text(), "%");
  frame.BigKind->setCurrentIndex(0);
  EXPECT_EQ(frame.BigUnit->text(), "points");
}

TEST_F(PriceIndexFrameTest, ZigzagAndMainWindowButtonsCallTheRegisteredServices) {
  // Without the services, or without a price history, the buttons are off.
  frame.Init(-1, 0, FakeHistory(), AllPriceIndexKinds());
  EXPECT_FALSE(frame.ZigOk->isEnabled());
  EXPECT_FALSE(frame.IndexFromMainWindow->isEnabled());

  Record seen;
  TTime_Set* seen_history = nullptr;
  // The service edits the record through the reference and returns true to have the change taken
  // over. The copy in seen is made first, so it holds the settings from before the edit.
  RegisterEditZigzagSettings([&](const QFont&, Record& r, TTime_Set* h) {
    seen = r;
    seen_history = h;
    r.SetZigPercent(7.5);
    return true;
  });
  RegisterChooseMainWindowIndicator([](TTime_Set*, Record& r) {
    r.SetKind(kIndexRsi);
    r.SetRsiPeriod(33);
    return true;
  });
  // The services were registered after Init, so this frame picks them up on its tick.
  frame.Timer1Timer();
  EXPECT_TRUE(frame.ZigOk->isEnabled());
  EXPECT_TRUE(frame.IndexFromMainWindow->isEnabled());

  TListener listener;
  TFrame_Stock_Index owned;
  owned.Init(TListener::kMessage, 5, FakeHistory(), AllPriceIndexKinds());
  Record zig;
  zig.SetKind(kIndexZigzag);
  zig.SetZigPercent(3);
  zig.SetZigLastWave(50);
  owned.LoadIndex(zig);
  // A disabled button ignores clicks, so a tick brings the enabled state up to date first.
  owned.Timer1Timer();
  QTest::mouseClick(owned.ZigOk, Qt::LeftButton);
  EXPECT_EQ(seen.Kind(), kIndexZigzag);
  EXPECT_EQ(seen.ZigPercent(), 3);
  EXPECT_EQ(seen_history, FakeHistory());
  EXPECT_DOUBLE_EQ(owned.ZigCritical->Value(), 7.5);
  EXPECT_EQ(listener.received.size(), 1u);

  QTest::mouseClick(owned.IndexFromMainWindow, Qt::LeftButton);
  EXPECT_EQ(owned.PageControl1->currentIndex(), kIndexRsi);
  EXPECT_EQ(owned.RsiPeriod->Value(), 33);

  // No price history: the frame's buttons stay off.
  TFrame_Stock_Index alone;
  // Both services are still registered, so the null history alone keeps these buttons off.
  alone.Init(-1, 0, nullptr, AllPriceIndexKinds());
  EXPECT_FALSE(alone.ZigOk->isEnabled());
  EXPECT_FALSE(alone.IndexFromMainWindow->isEnabled());
}

TEST_F(PriceIndexFrameTest, EditPriceIndexChangesTheRecordOnlyOnOk) {
  Record index = Filled(0x21);
  index.SetKind(kIndexRsi);
  index.SetRsiPeriod(14);
  const Record before = index;

  TestDialogs dialogs;
  // The answer is queued before the call, because EditPriceIndex returns only after its modal
  // window has closed.
  dialogs.Answer(platform::mrCancel);
  EXPECT_FALSE(EditPriceIndex(index, nullptr));
  EXPECT_EQ(index, before);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Price Index");

  dialogs.AnswerModal([](QWidget& w) {
    auto* frame = w.findChild<TFrame_Stock_Index*>();
    EXPECT_EQ(frame->KindBox->count(), kPriceIndexKindCount);
    EXPECT_EQ(frame->RsiPeriod->Value(), 14);
    frame->RsiPeriod->SetValue(25);
    // Clicking the real button runs the dialog's own handling, and the modalResult it leaves is
    // passed on as the answer.
    QTest::mouseClick(w.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    return w.property("modalResult").toInt();
  });
  EXPECT_TRUE(EditPriceIndex(index, nullptr));
  EXPECT_EQ(index.RsiPeriod(), 25);
  // Built from the old record with one field changed, this also shows that the 0x21 filler bytes
  // survive an accepted edit.
  Record expected = before;
  expected.SetRsiPeriod(25);
  EXPECT_EQ(index, expected);
}

}  // namespace
}  // namespace pendrel
