/*
 * A line edit for one number with a data type, a display format and a range. value_ is the number
 * itself, and RefreshText() prints it through FormatNumber() or as a whole number. Keys pass
 * through keyPressEvent(), which lets in only what suits the format and the room left. Typed text
 * becomes the value in AcceptInput(), when the focus leaves for another control of the window; a
 * refused entry is reported and the focus comes back. Paste() checks and stores its result at
 * once. The setters for type, bounds and format adjust the other settings so that they agree.
 */
#include "foundation/ui/num_input.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/control_states.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "platform/text_codec_qt.h"

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

namespace pendrel {

namespace {

// "E+20" in the form of the control: "E", a "-" (or with `plus_sign` a "+"
// for positive exponents), then at least `min_digits` digits.
std::string RewriteExponent(const std::string& printed, bool plus_sign, int min_digits) {
  // "1.5E+20" becomes "1.5E20" without `plus_sign`, and "1.5E+0020" with it and four digits. Text
  // without an "E" comes back unchanged.
  const std::size_t e = printed.find('E');
  if (e == std::string::npos) return printed;
  std::string mantissa = printed.substr(0, e);
  std::size_t pos = e + 1;
  bool negative = false;
  if (pos < printed.size() && (printed[pos] == '+' || printed[pos] == '-'))
    negative = printed[pos++] == '-';
  std::string digits = printed.substr(pos);
  // For an exponent of zeros only, the search finds nothing and min() takes the whole length; the
  // next step then puts a single "0" back.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) digits = "0";
  while (static_cast<int>(digits.size()) < min_digits) digits.insert(digits.begin(), '0');
  return mantissa + "E" + (negative ? "-" : (plus_sign ? "+" : "")) + digits;
}

// "1234567.5" as "1,234,567.5".
std::string WithThousands(const std::string& fixed) {
  const bool negative = !fixed.empty() && fixed[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  const std::size_t dot = std::min(fixed.find('.'), fixed.size());
  std::string whole = fixed.substr(start, dot - start);
  // Works from the right, so an inserted comma does not shift the places still to come: "1234567"
  // turns into "1234,567", then "1,234,567". Stopping above 0 keeps "123" free of a leading comma.
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
    whole.insert(static_cast<std::size_t>(i), ",");
  return (negative ? "-" : "") + whole + fixed.substr(dot);
}

// "-0.00" and the like lose their sign: a number that shows as zero is zero.
std::string DropNegativeZero(std::string text) {
  if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
    text.erase(0, 1);
  return text;
}

void RegisterSettingsKind() {
  // Loading goes through SetValue(), so with validation on a stored number outside the range is
  // refused and the present value stays.
  RegisterControlStateKind(
      {"numeric edit", [](const QObject* o) { return qobject_cast<const TNumInp*>(o) != nullptr; },
       [](TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         ini.WriteFloat(s, k, qobject_cast<TNumInp*>(o)->Value());
       },
       [](const TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         auto* c = qobject_cast<TNumInp*>(o);
         c->SetValue(ini.ReadFloat(s, k, c->Value()));
       }});
}

}  // namespace

// `digits` has two meanings: the least number of exponent digits in the general and exponent
// forms, and the number of decimals in the fixed, number and currency forms.
std::string FormatNumber(double value, TNumericType format, int precision, int digits) {
  // At least 1, because the exponent form asks for precision - 1 decimals and printf ignores a
  // negative precision.
  precision = std::clamp(precision, 1, 17);
  digits = std::clamp(digits, 0, 18);
  switch (format) {
    case TNumericType::ntGeneral: {
      // The fixed form reaches down to 0.00001 (the C form stops at 0.0001),
      // so a small threshold shows as digits a user can edit.
      const double magnitude = std::fabs(value);
      if (magnitude >= 1e-5 && magnitude < 1e-4) {
        // Four zeros follow the point before the first significant digit, hence the 4. With
        // precision 15, 0.00005 is printed with 19 decimals and trimmed to "0.00005"; a nonzero
        // digit is left, so the trimming stops before the point.
        std::string fixed = StrFormat("%.*f", precision + 4, value);
        fixed.erase(fixed.find_last_not_of('0') + 1);
        return fixed;
      }
      return DropNegativeZero(RewriteExponent(StrFormat("%.*G", precision, value), false, digits));
    }
    case TNumericType::ntExponent:
      // The C form counts only the digits after the point: 1500 with precision 3 and two exponent
      // digits gives "1.50E+03".
      return RewriteExponent(StrFormat("%.*E", precision - 1, value), true, digits);
    case TNumericType::ntFixed:
    case TNumericType::ntNumber:
    case TNumericType::ntCurrency: {
      // Numbers with more whole digits than the precision take the general
      // form, as a fixed form would show digits that are not there.
      if (std::fabs(value) >= std::pow(10.0, precision))
        return FormatNumber(value, TNumericType::ntGeneral, precision, 0);
      // With two digits, 1234.5 shows as "1234.50", "1,234.50" or "$1,234.50" by format, and a
      // negative amount as "-$1,234.50". The sign of a zero goes first, so that no "-$0.00"
      // appears.
      std::string fixed = DropNegativeZero(StrFormat("%.*f", digits, value));
      if (format == TNumericType::ntFixed) return fixed;
      fixed = WithThousands(fixed);
      if (format == TNumericType::ntNumber) return fixed;
      return fixed[0] == '-' ? "-$" + fixed.substr(1) : "$" + fixed;
    }
  }
  return {};
}

}  // namespace pendrel

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

bool TNumInp::IsIntegerType(TNumDataType type) {
  switch (type) {
    case TNumDataType::dtByte:
    case TNumDataType::dtInteger:
    case TNumDataType::dtLongint:
    case TNumDataType::dtShortint:
    case TNumDataType::dtWord:
      return true;
    default:
      return false;
  }
}

// Values are held as doubles, so the extended type's range ends at the
// double's.
double TNumInp::LowestOf(TNumDataType type) {
  // dtInteger is the 16-bit type here and dtLongint the 32-bit one; AsInteger() and AsLongint()
  // return the same widths.
  switch (type) {
    case TNumDataType::dtByte:
      return 0;
    case TNumDataType::dtDouble:
      return -1.7e308;
    case TNumDataType::dtExtended:
      return -DBL_MAX;
    case TNumDataType::dtInteger:
      return -32768;
    case TNumDataType::dtLongint:
      return -2147483647;
    case TNumDataType::dtReal:
      return -1.7e38;
    case TNumDataType::dtShortint:
      return -128;
    case TNumDataType::dtSingle:
      return -3.4e38;
    case TNumDataType::dtWord:
      return 0;
  }
  return 0;
}

double TNumInp::HighestOf(TNumDataType type) {
  switch (type) {
    case TNumDataType::dtByte:
      return 255;
    case TNumDataType::dtDouble:
      return 1.7e308;
    case TNumDataType::dtExtended:
      return DBL_MAX;
    case TNumDataType::dtInteger:
      return 32767;
    case TNumDataType::dtLongint:
      return 2147483647;
    case TNumDataType::dtReal:
      return 1.7e38;
    case TNumDataType::dtShortint:
      return 127;
    case TNumDataType::dtSingle:
      return 3.4e38;
    case TNumDataType::dtWord:
      return 65535;
  }
  return 0;
}

TNumInp::TNumInp(QWidget* parent) : QLineEdit(parent) {
  static const bool registered = (pendrel::RegisterSettingsKind(), true);
  (void)registered;
  // Must be read before RefreshText(), which writes its own choice of colour into the palette.
  normal_color_ = pendrel::platform::FromQColor(palette().color(QPalette::Text));
  resize(85, sizeHint().height());
  setText("0.0");
  RefreshText();
}

bool TNumInp::RangeCheck(double value) {
  // Both ends belong to the range, and with validation off every number passes. A refusal is
  // reported from here, so callers only have to stop.
  if (!validate_ || (value >= min_ && value <= max_)) return true;
  Refuse("Value must be between " + pendrel::FormatNumber(min_, TNumericType::ntGeneral, 15, 0) +
         " and " + pendrel::FormatNumber(max_, TNumericType::ntGeneral, 15, 0));
  return false;
}

void TNumInp::Refuse(const std::string& message) {
  // The box takes the focus while it is open; focusOutEvent() ignores that, so the entry is not
  // checked a second time.
  if (use_msg_box_)
    pendrel::platform::MessageBox(message, "Error", pendrel::platform::MsgButtons::Ok,
                                  pendrel::platform::MsgIcon::Error);
  else
    pendrel::platform::Beep();
}

void TNumInp::ClampToDatatype() {
  const double low = LowestOf(datatype_), high = HighestOf(datatype_);
  // A bound outside the type's range goes to the type's own end, but a value outside it goes to 0
  // and not to the nearest end. For dtByte, -5..300 with value 300 becomes 0..255 with value 0.
  if (min_ < low || min_ > high) min_ = low;
  if (max_ < low || max_ > high) max_ = high;
  if (value_ < low || value_ > high) value_ = 0;
}

int TNumInp::MaxTextLength() const {
  // Counts every character, sign and separator included: with digits_ 5 and decimals_ 2 the
  // exponent format has room for 10 characters and the others for 5.
  return numeric_type_ == TNumericType::ntExponent ? digits_ + 3 + decimals_ : digits_;
}

void TNumInp::RefreshText() {
  std::string text;
  if (IsIntegerType(datatype_)) {
    // The stored value is rounded as well, not only the text. Halves go to the even neighbour in
    // the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
    value_ = std::nearbyint(value_);
    text = pendrel::DropNegativeZero(pendrel::StrFormat("%.0f", value_));
  } else {
    text = pendrel::FormatNumber(value_, numeric_type_, digits_, decimals_);
  }
  setText(ToQt(text));
  // A palette change restyles the control: only a new colour is worth one.
  const QColor color = pendrel::platform::ToQColor(TextColor());
  QPalette p = palette();
  // The brush test matters because an inherited colour can equal the wanted one without being set
  // on this control.
  if (p.isBrushSet(QPalette::Active, QPalette::Text) && p.color(QPalette::Text) == color) return;
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

pendrel::platform::TColor TNumInp::TextColor() const {
  return value_ < 0 ? negative_color_ : normal_color_;
}

void TNumInp::SetValue(double value) {
  // An equal value returns before the text is touched, so an entry in progress is not overwritten.
  if (value == value_) return;
  if (!RangeCheck(value)) return;
  value_ = value;
  RefreshText();
}

void TNumInp::SetMin(double value) {
  if (value == min_) return;
  min_ = value;
  ClampToDatatype();
  // The new minimum gives way to the maximum: in 0..10, SetMin(20) ends at 10. To move a range up
  // to 20..30, call SetMax() first. The value is then pulled to the bound without a message.
  if (max_ < min_) min_ = max_;
  if (value_ < min_) value_ = min_;
  RefreshText();
}

void TNumInp::SetMax(double value) {
  if (value == max_) return;
  max_ = value;
  ClampToDatatype();
  // Here the maximum gives way: in 20..30, SetMax(10) ends at 20, so a range that moves down needs
  // SetMin() first.
  if (max_ < min_) max_ = min_;
  if (value_ > max_) value_ = max_;
  RefreshText();
}

void TNumInp::SetDigits(int digits) {
  digits = std::max(digits, 1);
  if (digits == digits_) return;
  digits_ = digits;
  RefreshText();
}

void TNumInp::SetDecimals(int decimals) {
  // Integer types have no decimals, whatever count is asked for.
  decimals = IsIntegerType(datatype_) ? 0 : std::max(decimals, 0);
  if (decimals == decimals_) return;
  decimals_ = decimals;
  RefreshText();
}

void TNumInp::SetDatatype(TNumDataType type) {
  if (type == datatype_) return;
  datatype_ = type;
  // Going back to a type with decimals does not restore the earlier format or decimals, and bounds
  // narrowed by ClampToDatatype() are not widened again.
  if (IsIntegerType(type)) {
    numeric_type_ = TNumericType::ntGeneral;
    decimals_ = 0;
  }
  ClampToDatatype();
  RefreshText();
}

void TNumInp::SetNumericType(TNumericType type) {
  if (type == numeric_type_ || IsIntegerType(datatype_)) return;
  numeric_type_ = type;
  RefreshText();
}

void TNumInp::SetNegativeColor(pendrel::platform::TColor color) {
  negative_color_ = color;
  RefreshText();
}

void TNumInp::SetValidate(bool validate) {
  if (validate == validate_) return;
  validate_ = validate;
  if (validate && (value_ < min_ || value_ > max_)) {
    // Any value outside goes to the minimum, also one above the maximum: 50 in 0..10 becomes 0.
    value_ = min_;
    RefreshText();
  }
}

void TNumInp::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  UpdateAlignment();
}

void TNumInp::UpdateAlignment() {
  // Right-aligned text only while the box is not being edited.
  setAlignment(alignment_ == TAlignment::taRightJustify && !hasFocus()
                   ? Qt::AlignRight | Qt::AlignVCenter
                   : Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// The value rounded to an integer type, or 0 outside the type's range.
template <typename T>
T RoundedIn(double value, TNumDataType type) {
  // Tested before the cast, since converting a double that does not fit an integer type is
  // undefined in C++. 200 as dtShortint gives 0, not 127.
  if (value < TNumInp::LowestOf(type) || value > TNumInp::HighestOf(type)) return 0;
  return static_cast<T>(std::nearbyint(value));
}

}  // namespace

std::uint8_t TNumInp::AsByte() const {
  return RoundedIn<std::uint8_t>(value_, TNumDataType::dtByte);
}
std::int16_t TNumInp::AsInteger() const {
  return RoundedIn<std::int16_t>(value_, TNumDataType::dtInteger);
}
std::int32_t TNumInp::AsLongint() const {
  return RoundedIn<std::int32_t>(value_, TNumDataType::dtLongint);
}
std::int8_t TNumInp::AsShortint() const {
  return RoundedIn<std::int8_t>(value_, TNumDataType::dtShortint);
}
std::uint16_t TNumInp::AsWord() const {
  return RoundedIn<std::uint16_t>(value_, TNumDataType::dtWord);
}
double TNumInp::AsDouble() const {
  return value_ < LowestOf(TNumDataType::dtDouble) || value_ > HighestOf(TNumDataType::dtDouble)
             ? 0
             : value_;
}
double TNumInp::AsReal() const {
  return value_ < LowestOf(TNumDataType::dtReal) || value_ > HighestOf(TNumDataType::dtReal)
             ? 0
             : value_;
}
float TNumInp::AsSingle() const {
  return value_ < LowestOf(TNumDataType::dtSingle) || value_ > HighestOf(TNumDataType::dtSingle)
             ? 0.0f
             : static_cast<float>(value_);
}

bool TNumInp::AcceptInput() {
  std::string text;
  // Drops what cannot belong to a number, such as the "$" of the currency form. An entry with
  // nothing left counts as 0.
  for (char c : FromQt(this->text()))
    if (IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e' || c == kDecimalSeparator)
      text += c;
  if (text.empty()) text = "0";
  // Shown before it is parsed, so the user corrects the same text that was judged.
  setText(ToQt(text));
  double value = 0;
  if (!pendrel::StrToFloatPair(text, value)) {
    Refuse("'" + text + "' is no valid numeric input.");
    selectAll();
    return false;
  }
  if (!RangeCheck(value)) {
    selectAll();
    return false;
  }
  // Reached only when both checks pass. Until then value_ is untouched and editing_ stays set, so
  // a refused entry can be corrected in place.
  value_ = value;
  RefreshText();
  editing_ = false;
  update();
  return true;
}

void TNumInp::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  editing_ = true;
  UpdateAlignment();
}

void TNumInp::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move to another control of the window counts as leaving; a
  // message box or another window taking the focus does not.
  const Qt::FocusReason reason = event->reason();
  if (in_focus_out_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    return;
  // AcceptInput() may open a message box and setFocus() moves the focus again; the flag keeps a
  // nested call from checking the same entry once more.
  in_focus_out_ = true;
  if (!AcceptInput()) setFocus(Qt::OtherFocusReason);
  in_focus_out_ = false;
  // Comes after setFocus(), because the alignment depends on who has the focus: a refused entry
  // stays on the left for editing.
  UpdateAlignment();
}

void TNumInp::Paste() {
  const std::string old_text = FromQt(text());
  std::string pasted = FromQt(QGuiApplication::clipboard()->text());
  // The pasted text replaces the selection or goes in at the caret: "12.5" with the 2 selected and
  // "34" pasted gives "134.5". The combined text is what gets checked.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  std::string result = old_text;
  result.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), pasted);
  double value = 0;
  if (static_cast<int>(result.size()) > MaxTextLength() ||
      !pendrel::StrToFloatPair(result, value)) {
    pendrel::platform::Beep();
    return;
  }
  // The text is reprinted in either case, so after a refused number the box shows value_ again and
  // typed text not yet accepted is gone.
  if (RangeCheck(value)) value_ = value;
  RefreshText();
}

TNumInp::KeyOutcome TNumInp::Outcome(bool apply) {
  return apply ? KeyOutcome::kApply : KeyOutcome::kRefuse;
}

bool TNumInp::ExponentFormatKey(char key) {
  // A copy without the selection, which the key would replace; the control itself is not changed
  // here.
  std::string t = FromQt(text());
  int p = cursorPosition();
  if (hasSelectedText()) {
    p = selectionStart();
    t.erase(static_cast<std::size_t>(p), static_cast<std::size_t>(selectedText().size()));
  }
  const auto at = [&](int i) {
    return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(i)] : '\0';
  };
  // Nothing goes between an "E" and its sign.
  if (at(p - 1) == 'E' && (at(p) == '+' || at(p) == '-')) return false;
  // The test above comes first so that a backspace cannot take the "E" away from its sign either.
  // Below, an "E" is let in once and only after a digit, "+" only after the "E", and "-" at the
  // start or after the "E".
  switch (key) {
    case '\b':
      return true;
    case kDecimalSeparator:
      return t.find(kDecimalSeparator) == std::string::npos;
    case 'E':
      return t.find('E') == std::string::npos && IsDigit(at(p - 1));
    case '+':
      return at(p - 1) == 'E';
    case '-':
      return p == 0 || at(p - 1) == 'E';
    default:
      return true;
  }
}

TNumInp::KeyOutcome TNumInp::PlainFormatKey(char key) {
  if (hasSelectedText()) {
    // Unlike ExponentFormatKey(), this removes the selection from the control itself before the
    // key is judged.
    del();
    if (key == '\b') return KeyOutcome::kDone;  // the selection was what backspace removes
  }
  // Only digits, "-" and the separator stay in the text; the caret keeps its
  // position.
  const int caret = cursorPosition();
  std::string t;
  for (char c : FromQt(text()))
    if (IsDigit(c) || c == '-' || c == kDecimalSeparator) t += c;
  // setText() moves the caret and clears the undo history, so it is called only when something was
  // filtered out.
  if (ToQt(t) != text()) {
    setText(ToQt(t));
    setCursorPosition(std::min(caret, static_cast<int>(t.size())));
  }
  const int p = cursorPosition();
  const int len = static_cast<int>(t.size());
  const std::size_t sep = t.find(kDecimalSeparator);
  // Places before the fraction; a leading "-" uses one too, as lengths are taken from the text.
  const int whole_room = digits_ - decimals_;
  switch (key) {
    // With digits_ 5 and decimals_ 2 there is room for 3: "1.45" may lose its separator and become
    // "145", while "12.45" may not.
    case '\b':
      // Removing the separator joins the fraction to the whole part.
      return Outcome(!(p > 0 && t[static_cast<std::size_t>(p - 1)] == kDecimalSeparator &&
                       len - 1 > whole_room));
    case '-':
      return Outcome(p == 0 && (t.empty() || t[0] != '-'));
    case kDecimalSeparator:
      // What stands right of the caret becomes the fraction: with two decimals, "1234" takes a
      // separator after "12" but not after "1".
      return Outcome(decimals_ > 0 && sep == std::string::npos && len - p <= decimals_);
    default:
      break;
  }
  if (!IsDigit(key)) return KeyOutcome::kRefuse;
  if (sep != std::string::npos && p > static_cast<int>(sep))
    return Outcome(len - static_cast<int>(sep) - 1 < decimals_);
  const int whole_length = sep == std::string::npos ? len : static_cast<int>(sep);
  if (whole_length >= whole_room) return KeyOutcome::kRefuse;
  // With digits_ 5 and decimals_ 2, a digit typed after "12" gives "12." and is itself used up.
  // The third place belongs to the separator, so that "12.34" just fills MaxTextLength().
  if (decimals_ > 0 && sep == std::string::npos && p == whole_room - 1) {
    // The whole part has just become full: the separator comes in place of
    // the digit, where it leaves no more than Decimals digits after it.
    if (len - p > decimals_) return KeyOutcome::kRefuse;
    insert(QString(QChar(kDecimalSeparator)));
    return KeyOutcome::kDone;
  }
  return KeyOutcome::kApply;
}

void TNumInp::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Moving the focus leads to focusOutEvent() and so to AcceptInput(). Without this setting
    // Enter goes to QLineEdit and value_ is not updated here.
    if (tab_on_enter_) {
      focusNextChild();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Escape) {
    // The event stays accepted, so a surrounding dialog does not close on this Escape.
    undo();
    selectAll();
    return;
  }
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    if (key == Qt::Key_Up)
      focusPreviousChild();
    else
      focusNextChild();
    return;
  }
  char c = 0;
  if (key == Qt::Key_Backspace) {
    c = '\b';
  } else {
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed[0].unicode() >= 0x20 &&
                           typed[0].unicode() != 0x7F &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!character) {
      QLineEdit::keyPressEvent(event);  // moving the caret, deleting, undo
      return;
    }
    const std::string bytes = FromQt(typed);
    // A character without a one-byte form becomes one that the test below does not accept.
    c = bytes.size() == 1 ? bytes[0] : '\x01';
  }
  const bool accepted = c == '\b' || IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e' ||
                        c == kDecimalSeparator;
  if (!accepted) return;
  if (IsIntegerType(datatype_) && (c == 'E' || c == 'e' || c == kDecimalSeparator)) return;
  const bool exponent = numeric_type_ == TNumericType::ntExponent;
  if (exponent && c == 'e') c = 'E';
  if (!exponent && (c == '+' || c == 'E' || c == 'e')) {
    // The plain formats hold no sign but a leading "-" and no exponent.
    pendrel::platform::Beep();
    return;
  }
  // kApply leaves the edit to the code below, kRefuse only beeps, and kDone means that
  // PlainFormatKey() has already changed the text.
  const KeyOutcome outcome = exponent ? Outcome(ExponentFormatKey(c)) : PlainFormatKey(c);
  if (outcome == KeyOutcome::kRefuse) pendrel::platform::Beep();
  if (outcome != KeyOutcome::kApply) return;
  // Handled before the length test, so a full box can still be shortened.
  if (c == '\b') {
    backspace();
    return;
  }
  // The selection is taken off because insert() replaces it; a full box still takes a key typed
  // over selected text.
  const int length_after =
      static_cast<int>(text().size()) - static_cast<int>(selectedText().size()) + 1;
  if (length_after > MaxTextLength()) return;
  insert(QString(QChar(c)));
}
