/*
 * Tests a numeric line edit by keys, clipboard and setters, and the number formatter on its own.
 * Input passes two gates: single keys are filtered as they are typed, and the finished text is
 * checked against the range when the focus leaves or a paste arrives, and only then stored as the
 * value. A refusal beeps or, with SetUseMsgBox(true), may open a message, which TestDialogs
 * collects; a typed number out of range keeps the focus in the box. Beep counts are compared as
 * differences because the counter is not reset here.
 */
#include "foundation/ui/num_input.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/sound.h"

namespace pendrel {
namespace {

using platform::TestDialogs;

// A window holding the box and a second control to move the focus to, shown
// and active so that focus moves are real.
class NumInpHost {
 public:
  NumInpHost() {
    auto* layout = new QVBoxLayout(&window);
    box = new TNumInp(&window);
    box->setObjectName("NumInp1");
    other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    // With the text selected, the first key typed replaces the initial 0.
    box->selectAll();
  }
  // Moves the focus on, as the Tab key does.
  void Leave() { other->setFocus(Qt::TabFocusReason); }

  QWidget window;
  TNumInp* box;
  QLineEdit* other;
};

// Types a key sequence: "\b" is backspace, "\x1b" Esc, "\x16" Ctrl+V,
// "\x02" the left arrow.
void Type(QWidget* w, const std::string& keys) {
  // In a literal, \x takes as many hex digits as follow, so a case with \x02 before a digit or a
  // letter a to f must split the string.
  for (char c : keys) {
    if (c == '\b')
      QTest::keyClick(w, Qt::Key_Backspace);
    else if (c == '\x1b')
      QTest::keyClick(w, Qt::Key_Escape);
    else if (c == '\x02')
      QTest::keyClick(w, Qt::Key_Left);
    else if (c == '\x16')
      QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    else
      QTest::keyClick(w, c);
  }
}

struct KeyCase {
  const char* name;
  std::function<void(TNumInp&)> setup;
  const char* keys;
  const char* text_after;  // the text the box shows after leaving
  // Compared even when the text was refused; it is then the value held before, 0 in the two 150
  // rows.
  double value;
  bool keeps_focus;
  const char* message;  // shown in a message box; empty for none
  int beeps;
};

TEST(NumInp, KeySequencesLeaveTextAndValue) {
  // Rows with this setup run on the defaults: range 0 to 100 and two decimals, which is why 150
  // and the 4 of 1.234 are refused.
  const auto none = [](TNumInp&) {};
  const auto msgbox = [](TNumInp& b) { b.SetUseMsgBox(true); };
  const KeyCase cases[] = {
      {"plain number", none, "42.5", "42.5", 42.5, false, "", 0},
      {"above the maximum, message", msgbox, "150", "150", 0, true,
       "Value must be between 0 and 100", 0},
      {"above the maximum, beep", none, "150", "150", 0, true, "", 1},
      {"empty text stores 0", [](TNumInp& b) { b.SetValue(5); }, "\b", "0", 0, false, "", 0},
      {"third decimal refused", none, "1.234", "1.23", 1.23, false, "", 1},
      {"second separator refused", none, "1..5", "1.5", 1.5, false, "", 1},
      {"minus only at the start", [](TNumInp& b) { b.SetMin(-10); }, "5-", "5", 5, false, "", 1},
      {"negative value", [](TNumInp& b) { b.SetMin(-10); }, "-7", "-7", -7, false, "", 0},
      {"letters swallowed silently", none, "4a2", "42", 42, false, "", 0},
      {"plain formats take no exponent", none, "2e", "2", 2, false, "", 1},
      {"integer type drops the separator",
       [](TNumInp& b) {
         // The separator is swallowed without a beep, so 7.5 joins up to 75; nothing is rounded.
         b.SetDatatype(TNumDataType::dtInteger);
         b.SetMax(1000);
       },
       "7.5", "75", 75, false, "", 0},
      {"full whole part turns a digit into the separator",
       [](TNumInp& b) {
         // Five digits with two decimals leave room for 12 in the whole part. The 3 is then turned
         // into the separator and lost, and 4 and 5 become the decimals: 12.45.
         b.SetDigits(5);
         b.SetMax(1000);
       },
       "12345", "12.45", 12.45, false, "", 0},
      {"no separator where the fraction would be too long", [](TNumInp& b) { b.SetMax(10000); },
       "5678\x02\x02\x02.", "5678", 5678, false, "", 1},
      {"exponent format",
       [](TNumInp& b) {
         b.SetNumericType(TNumericType::ntExponent);
         // Raised because 1e+5 is far above the default maximum of 100. On leaving, the text is
         // rewritten with twelve significant digits.
         b.SetMax(1e6);
       },
       "1e+5", "1.00000000000E+05", 1e5, false, "", 0},
      {"exponent: E first and a stray plus refused",
       [](TNumInp& b) {
         // Two beeps: E needs a number before it, and the plus after 3 has no E in front of it.
         b.SetNumericType(TNumericType::ntExponent);
         b.SetMax(1e6);
       },
       "E3+", "3.00000000000E+00", 3, false, "", 2},
      {"Esc undoes the last edit", [](TNumInp& b) { b.SetValue(8); }, "9\x1b", "8", 8, false, "",
       0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestDialogs dialogs;
    NumInpHost host;
    c.setup(*host.box);
    // Setup may have rewritten the text, so it is selected again; otherwise the keys would be
    // added to it.
    host.box->selectAll();
    const int beeps_before = platform::BeepCount();
    Type(host.box, c.keys);
    host.Leave();
    EXPECT_EQ(host.box->text().toStdString(), c.text_after);
    EXPECT_DOUBLE_EQ(host.box->Value(), c.value);
    EXPECT_EQ(host.box->hasFocus(), c.keeps_focus);
    ASSERT_EQ(dialogs.Shown().size(), std::string(c.message).empty() ? 0u : 1u);
    if (!dialogs.Shown().empty()) {
      EXPECT_EQ(dialogs.Shown()[0].text, c.message);
    }
    EXPECT_EQ(platform::BeepCount() - beeps_before, c.beeps);
  }
}

TEST(NumInp, RangeMessageIsAnsweredFromTheQueueAndTheFocusStays) {
  TestDialogs dialogs;
  dialogs.Answer(platform::mrOk);
  NumInpHost host;
  host.box->SetUseMsgBox(true);
  host.box->SetValue(20);
  host.box->selectAll();
  Type(host.box, "150");
  host.Leave();
  // The message was opened during Leave and used up the queued answer.
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_TRUE(host.box->hasFocus());
  EXPECT_DOUBLE_EQ(host.box->Value(), 20);
  // Corrected, the box lets the focus go.
  host.box->selectAll();
  Type(host.box, "99");
  host.Leave();
  EXPECT_FALSE(host.box->hasFocus());
  EXPECT_DOUBLE_EQ(host.box->Value(), 99);
}

// A digit typed inside a whole part that is already full is refused; it
// does not turn into a separator that would change the number.
TEST(NumInp, DigitInsideAFullWholePartIsRefused) {
  NumInpHost host;
  host.box->SetDigits(5);
  host.box->SetMax(10000);
  host.box->SetValue(1234);
  // Between 2 and 3: a separator put here would turn 1234 into 12.34.
  host.box->setCursorPosition(2);
  const int beeps = platform::BeepCount();
  QTest::keyClick(host.box, '9');
  EXPECT_EQ(host.box->text(), "1234");
  EXPECT_EQ(platform::BeepCount() - beeps, 1);
  host.Leave();
  EXPECT_DOUBLE_EQ(host.box->Value(), 1234);
}

TEST(NumInp, InvalidNumberIsNamedInTheMessage) {
  TestDialogs dialogs;
  NumInpHost host;
  host.box->SetUseMsgBox(true);
  host.box->SetNumericType(TNumericType::ntExponent);
  // setText sends no key events, so the key filter never sees this unfinished exponent; the check
  // on leaving has to catch it.
  host.box->setText("1E");
  host.Leave();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "'1E' is no valid numeric input.");
  EXPECT_TRUE(host.box->hasFocus());
}

TEST(NumInp, PasteTakesANumberInRangeAndUndoesTheRest) {
  TestDialogs dialogs;
  NumInpHost host;
  host.box->SetUseMsgBox(true);
  QClipboard* clip = QGuiApplication::clipboard();
  clip->setText("55");
  host.box->selectAll();
  Type(host.box, "\x16");
  // Read while the box still has the focus: a paste is checked and stored at once.
  EXPECT_DOUBLE_EQ(host.box->Value(), 55);
  EXPECT_EQ(host.box->text(), "55");

  const int beeps = platform::BeepCount();
  clip->setText("abc");
  host.box->selectAll();
  Type(host.box, "\x16");
  EXPECT_EQ(host.box->text(), "55");
  EXPECT_EQ(platform::BeepCount() - beeps, 1);

  // A number out of range opens the message, whereas abc above only beeped although messages are
  // on.
  clip->setText("150");
  host.box->selectAll();
  Type(host.box, "\x16");
  EXPECT_EQ(host.box->text(), "55");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Value must be between 0 and 100");
}

TEST(NumInp, PropertySettersKeepTheBoundsAndTheTypeRange) {
  TNumInp box;
  EXPECT_EQ(box.text(), "0");
  box.SetMax(-5);  // may not go below Min
  EXPECT_EQ(box.Max(), 0);

  TNumInp rounding;
  rounding.SetValue(12.6);
  rounding.SetDatatype(TNumDataType::dtInteger);
  EXPECT_EQ(rounding.Value(), 13);
  EXPECT_EQ(rounding.Decimals(), 0);
  EXPECT_EQ(rounding.text(), "13");

  TNumInp byte;
  byte.SetMax(1000);
  byte.SetValue(300);
  // 300 fitted the maximum of 1000 but not a byte: the value drops to 0 and the maximum is cut to
  // 255.
  byte.SetDatatype(TNumDataType::dtByte);
  EXPECT_EQ(byte.Value(), 0);  // outside the type's range
  EXPECT_EQ(byte.Max(), 255);

  TNumInp colour;
  // Without a negative minimum, -3 would be refused and the colour would not change.
  colour.SetMin(-10);
  colour.SetNegativeColor(platform::clRed);
  const platform::TColor normal = colour.TextColor();
  colour.SetValue(-3);
  EXPECT_EQ(colour.TextColor(), platform::clRed);
  EXPECT_EQ(colour.palette().color(QPalette::Text), QColor(Qt::red));
  colour.SetValue(3);
  EXPECT_EQ(colour.TextColor(), normal);

  // A refused value from code keeps the old one, with the range message.
  TestDialogs dialogs;
  TNumInp refused;
  refused.SetUseMsgBox(true);
  refused.SetValue(40);
  refused.SetValue(400);
  EXPECT_EQ(refused.Value(), 40);
  ASSERT_EQ(dialogs.Shown().size(), 1u);

  // Validate switched back on pulls an outside value to Min.
  TNumInp validate;
  validate.SetValidate(false);
  validate.SetValue(500);
  EXPECT_EQ(validate.Value(), 500);
  validate.SetValidate(true);
  // The value goes to Min even though Max, 100, is nearer to 500.
  EXPECT_EQ(validate.Value(), 0);
}

TEST(NumInp, TypedReadOutsRoundOrGiveZeroOutsideTheType) {
  TNumInp box;
  box.SetValidate(false);
  box.SetValue(200.5);
  EXPECT_EQ(box.AsByte(), 200);  // ties to even
  EXPECT_EQ(box.AsShortint(), 0);
  box.SetValue(-3.7);
  // -3.7 rounds to -4, which an unsigned word cannot hold.
  EXPECT_EQ(box.AsWord(), 0);
  EXPECT_EQ(box.AsInteger(), -4);
  EXPECT_EQ(box.AsLongint(), -4);
  EXPECT_FLOAT_EQ(box.AsSingle(), -3.7f);
}

TEST(NumInp, NumberFormats) {
  struct Row {
    double value;
    TNumericType format;
    // Precision counts significant digits: 1/3 at 12 shows twelve threes. Digits are the decimals
    // in the fixed, number and currency forms, but in the general form they set the least width of
    // a negative exponent: 1E-06 with 2, 1.5E-7 with 0.
    int precision, digits;
    const char* text;
  } rows[] = {
      {42.5, TNumericType::ntGeneral, 12, 2, "42.5"},
      {1.0 / 3, TNumericType::ntGeneral, 12, 2, "0.333333333333"},
      {1e20, TNumericType::ntGeneral, 12, 2, "1E20"},
      {1.5e-7, TNumericType::ntGeneral, 12, 0, "1.5E-7"},
      {0.00005, TNumericType::ntGeneral, 12, 2, "0.00005"},
      {-0.000012345, TNumericType::ntGeneral, 15, 0, "-0.000012345"},
      {0.000001, TNumericType::ntGeneral, 12, 2, "1E-06"},
      {1234.5, TNumericType::ntExponent, 6, 2, "1.23450E+03"},
      {3.14159, TNumericType::ntFixed, 12, 2, "3.14"},
      {-0.001, TNumericType::ntFixed, 12, 2, "0.00"},
      {1234567.891, TNumericType::ntNumber, 12, 2, "1,234,567.89"},
      {-1234.5, TNumericType::ntCurrency, 12, 2, "-$1,234.50"},
      {1e15, TNumericType::ntFixed, 12, 2, "1E15"},
  };
  // Edge rows: -0.001 rounds to zero and drops its sign, 0.00005 is still written out while
  // 0.000001 takes an exponent, and 1e15 takes one even in the fixed form.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(FormatNumber(r.value, r.format, r.precision, r.digits), r.text);
  }
}

}  // namespace
}  // namespace pendrel
