/*
 * Drives two masked line edits with real key events and setter calls, and checks the text shown,
 * the stored value and the beeps. Typed text is judged when the focus leaves the control, so Host
 * provides an active window with a second box to move to. Refused text is replaced, one beep
 * sounds, and a value set earlier from code stands. The beep counter runs on across tests, so a
 * test reads it first and compares differences.
 */
#include "foundation/ui/mask_edits.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "platform/sound.h"

namespace pendrel {
namespace {

// The degree sign of code page 1251.
const std::string kDeg = "\xB0";

// A shown, active window with the control and a second box to move the
// focus to.
template <typename Control>
class Host {
 public:
  // The window owns the layout and both boxes, so nothing is deleted here. Focus changes take
  // effect only in an active window, hence the wait.
  Host() {
    auto* layout = new QVBoxLayout(&window);
    control = new Control(&window);
    other = new QLineEdit(&window);
    layout->addWidget(control);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Types over the fields from the start, then moves the focus on.
  void TypeAndLeave(const char* keys) {
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Home);
    QTest::keyClicks(control, keys);
    other->setFocus(Qt::TabFocusReason);
  }

  QWidget window;
  Control* control;
  QLineEdit* other;
};

TEST(HEditMask, KeySequencesLeaveTextAndValue) {
  struct Row {
    const char* name;
    TEditMaskType kind;
    const char* keys;
    std::string text;  // after leaving
    // Packed as whole.mmss: 23 h 59 m 60 s is 23 + 0.59 + 0.0060 = 23.5960, and 179 degrees 45
    // minutes is 179.45.
    double value;
    bool beep;
  } rows[] = {
      {"minutes and seconds up to 60 pass", TEditMaskType::H24, "235960", "23  h 59 m  60 s",
       23.5960, false},
      {"hour 24 is refused, the value stays", TEditMaskType::H24, "240000", "12  h 00 m  00 s",
       10.3, true},
      {"61 minutes are refused", TEditMaskType::H24, "106100", "12  h 00 m  00 s", 10.3, true},
      {"12-hour clock", TEditMaskType::H12, "113015", "11  h 30 m  15 s ", 11.3015, false},
      {"90 degrees 30 exceeds the bound", TEditMaskType::L90, "903000",
       "00  " + kDeg + " 00 '  00 \" ", 10.3, true},
      {"L180", TEditMaskType::L180, "1794500", "179  " + kDeg + " 45 '  00 \" ", 179.45, false},
      {"signed degrees", TEditMaskType::LPlusMinus360, "-3595959",
       "-359  " + kDeg + " 59 '  59 \" ", -359.5959, false},
      {"below one degree keeps the sign", TEditMaskType::LPlusMinus360, "-0003000",
       "-000  " + kDeg + " 30 '  00 \" ", -0.3, false},
      {"L10000", TEditMaskType::L10000, "100000000", "10000  " + kDeg + " 00 '  00 \" ", 10000,
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Host<THEditMask> host;
    host.control->SetEditMaskType(r.kind);
    // The kind change found the empty text invalid: its fallback text shows.
    EXPECT_EQ(host.control->FallbackText(), THEditMask::KindFallbackText(r.kind));
    // 10 h 30 m lies inside every kind in the table, so a refused row must give back exactly 10.3
    // while its text turns into the fallback.
    host.control->SetValue(10.3);
    const int beeps = platform::BeepCount();
    host.TypeAndLeave(r.keys);
    EXPECT_EQ(host.control->Text(), r.text);
    EXPECT_NEAR(host.control->Value(), r.value, 1e-9);
    EXPECT_EQ(platform::BeepCount() - beeps, r.beep ? 1 : 0);
  }
}

TEST(HEditMask, ValueShowsInTheMaskLayout) {
  THEditMask hours;
  hours.SetValue(12.3015);
  EXPECT_EQ(hours.Text(), "12  h 30 m  15 s");
  // The decimal reading of the same text: 12 + 30/60 + 15/3600 = 12.5041666667.
  EXPECT_NEAR(hours.RealValue(), 12.5041666667, 1e-9);

  // Outside the kind: the kind's fallback text shows, the value is kept.
  hours.SetValue(25);
  EXPECT_EQ(hours.Text(), "12  h 00 m  00 s");
  EXPECT_EQ(hours.Value(), 25);

  THEditMask degrees;
  degrees.SetEditMaskType(TEditMaskType::LPlusMinus360);
  degrees.SetValue(-0.3);
  EXPECT_EQ(degrees.Text(), "-000  " + kDeg + " 30 '  00 \" ");
  EXPECT_DOUBLE_EQ(degrees.RealValue(), -0.5);
  // Reads the text back into the value. The whole part -000 is zero as a number, so the sign has
  // to come from the minus character.
  EXPECT_TRUE(degrees.AcceptInput());
  EXPECT_DOUBLE_EQ(degrees.Value(), -0.3);

  THEditMask wide;
  wide.SetEditMaskType(TEditMaskType::L10000);
  wide.SetValue(20000);
  // 20000 would fit the five digits; it is the bound of the kind that refuses it.
  EXPECT_EQ(wide.Text(), "00000  " + kDeg + " 00 '  00 \" ");
}

// A first field without sign positions cannot show a "-": such a value must
// not come back with the opposite sign.
TEST(HEditMask, NegativeValueKeepsItsSign) {
  struct Row {
    const char* name;
    TEditMaskType kind;
    double value;
    std::string text;
  } rows[] = {
      {"time-zone offset", TEditMaskType::H24, -5, "12  h 00 m  00 s"},
      {"southern latitude", TEditMaskType::L90, -45.3, "00  " + kDeg + " 00 '  00 \" "},
      {"western longitude", TEditMaskType::L180, -74.0023, "000  " + kDeg + " 00 '  00 \" "},
      {"signed degrees", TEditMaskType::LPlusMinus360, -74.0023, "-074  " + kDeg + " 00 '  23 \" "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    THEditMask edit;
    edit.SetEditMaskType(r.kind);
    edit.SetValue(r.value);
    EXPECT_EQ(edit.Text(), r.text);
    // Where the fallback shows, the text no longer holds the number, so Value has to come from
    // what SetValue stored.
    EXPECT_DOUBLE_EQ(edit.Value(), r.value);
  }
}

TEST(HEditMask, KindBoundAndFallback) {
  THEditMask edit;
  EXPECT_EQ(edit.EditMask(), "!99  h 99 m  99 s;1;");
  EXPECT_EQ(edit.Text(), "12  h 00 m  00 s");
  edit.SetMaxValue(0);  // ignored
  EXPECT_EQ(edit.MaxValue(), 24);
  edit.SetMaxValue(12);
  // The bound applies to the whole entry, not just the hours, and is inclusive: 12 h 30 m is over
  // 12, 12 h 00 m is not.
  EXPECT_FALSE(edit.ValidValue("12  h 30 m  00 s"));
  EXPECT_TRUE(edit.ValidValue("12  h 00 m  00 s"));

  edit.SetEditMaskType(TEditMaskType::L90);
  EXPECT_EQ(edit.EditMask(), "!99  " + kDeg + " 99 '  99 \" ;1;");
  // The kind brings its own bound, which replaces the 12 set above.
  EXPECT_EQ(edit.MaxValue(), 90);
  EXPECT_TRUE(edit.ValidValue("90  " + kDeg + " 00 '  00 \""));
  EXPECT_FALSE(edit.ValidValue("90  " + kDeg + " 30 '  00 \""));
  // A valid text at the kind change keeps the fallback text as it was.
  edit.SetValue(45.3);
  edit.SetEditMaskType(TEditMaskType::L180);
  // Still L90's two digits, where L180's own fallback has three.
  EXPECT_EQ(edit.FallbackText(), "00  " + kDeg + " 00 '  00 \"");
  EXPECT_DOUBLE_EQ(edit.Value(), 45.3);
}

TEST(LongEditMask, KeySequencesAndBounds) {
  Host<TLongEditMask> host;
  host.control->SetMaxMinValue(TMaxMinValue::L_1_31);
  EXPECT_EQ(host.control->MinValue(), 1);
  EXPECT_EQ(host.control->MaxValue(), 31);
  host.control->SetValue(7);

  host.control->selectAll();
  host.TypeAndLeave("15");
  EXPECT_EQ(host.control->Value(), 15);

  int beeps = platform::BeepCount();
  host.control->selectAll();
  host.TypeAndLeave("32");
  // Not 15: an entry accepted from the keyboard does not become the value a refusal goes back to.
  EXPECT_EQ(host.control->Value(), 7);  // the last value set from code
  EXPECT_EQ(host.control->Text(), "7");
  EXPECT_EQ(platform::BeepCount() - beeps, 1);

  host.control->SetMaxMinValue(TMaxMinValue::L_1_12);
  EXPECT_FALSE(host.control->ValidValue("13"));
  EXPECT_FALSE(host.control->ValidValue(""));
  // The result carries the parsed number, and a leading blank is allowed.
  EXPECT_EQ(host.control->ValidValue(" 12"), 12);

  host.control->SetMaxMinValue(TMaxMinValue::L_User);
  host.control->SetMinValue(-50);
  host.control->SetMaxValue(50);
  beeps = platform::BeepCount();
  host.control->selectAll();
  host.TypeAndLeave("-25");
  EXPECT_EQ(host.control->Value(), -25);
  EXPECT_EQ(platform::BeepCount(), beeps);
}

}  // namespace
}  // namespace pendrel
