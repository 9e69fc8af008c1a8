#pragma once
// The one-line edit box for numbers: periods, thresholds, weights, price
// levels, orbs. It holds its value, shows it in a number format, filters
// every keystroke, checks the value against Min..Max when the user leaves
// the box and shows negative values in a colour of their own. Refused input
// never reaches Value: the box beeps (or, with UseMsgBox, says why) and
// keeps the focus.
//
// The settings file keeps it as its value in the float form.
#include <QLineEdit>
#include <cstdint>
#include <string>

#include "platform/canvas.h"

enum class TAlignment { taLeftJustify, taRightJustify };
enum class TNumericType { ntGeneral, ntExponent, ntFixed, ntNumber, ntCurrency };
enum class TNumDataType {
  dtByte,
  dtDouble,
  dtExtended,
  dtInteger,
  dtLongint,
  dtReal,
  dtShortint,
  dtSingle,
  dtWord
};

class TNumInp : public QLineEdit {
  Q_OBJECT

 public:
  // The decimal separator of typed and shown numbers.
  static constexpr char kDecimalSeparator = '.';

  explicit TNumInp(QWidget* parent = nullptr);

  double Value() const { return value_; }
  // A value outside Min..Max (with Validate on) is refused through the range
  // check and the old value stays.
  void SetValue(double value);
  double Min() const { return min_; }
  void SetMin(double value);
  double Max() const { return max_; }
  void SetMax(double value);
  // Maximum text length and precision of the number format.
  int Digits() const { return digits_; }
  void SetDigits(int digits);
  // Digits after the separator; always 0 for the integer data types.
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals);
  TNumDataType Datatype() const { return datatype_; }
  void SetDatatype(TNumDataType type);
  TNumericType NumericType() const { return numeric_type_; }
  void SetNumericType(TNumericType type);
  pendrel::platform::TColor NegativeColor() const { return negative_color_; }
  void SetNegativeColor(pendrel::platform::TColor color);
  bool Validate() const { return validate_; }
  void SetValidate(bool validate);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool TabOnEnterKey() const { return tab_on_enter_; }
  void SetTabOnEnterKey(bool on) { tab_on_enter_ = on; }
  bool UseMsgBox() const { return use_msg_box_; }
  void SetUseMsgBox(bool on) { use_msg_box_ = on; }

  // The value in the type's range, rounded for the integer types; 0 when
  // it lies outside that range.
  std::uint8_t AsByte() const;
  double AsDouble() const;
  std::int16_t AsInteger() const;
  std::int32_t AsLongint() const;
  double AsReal() const;
  std::int8_t AsShortint() const;
  float AsSingle() const;
  std::uint16_t AsWord() const;

  // The colour the text has now (NegativeColor while the value is below 0).
  pendrel::platform::TColor TextColor() const;
  // Whether the user is typing in the box (it has the focus).
  bool Editing() const { return editing_; }

  // Leaving the box: takes the typed number over when it is valid and in
  // range; false when it was refused (the caller keeps the focus here).
  bool AcceptInput();

  static bool IsIntegerType(TNumDataType type);
  // Lowest and highest value of a data type.
  static double LowestOf(TNumDataType type);
  static double HighestOf(TNumDataType type);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // With Validate on, a value outside Min..Max is answered by the message
  // "Value must be between %g and %g" (or a beep) and refused.
  bool RangeCheck(double value);
  void Refuse(const std::string& message);
  void ClampToDatatype();
  void RefreshText();
  int MaxTextLength() const;
  // kApply: the key goes into the text; kRefuse: it is swallowed with a
  // beep; kDone: the rule has already done what the key does.
  enum class KeyOutcome { kApply, kRefuse, kDone };
  static KeyOutcome Outcome(bool apply);
  // A key of the plain formats, checked against the cleaned text.
  KeyOutcome PlainFormatKey(char key);
  // A key of the exponent format; false when refused.
  bool ExponentFormatKey(char key);
  void Paste();
  void UpdateAlignment();

  double value_ = 0;
  double min_ = 0;
  double max_ = 100;
  int digits_ = 12;
  int decimals_ = 2;
  TNumDataType datatype_ = TNumDataType::dtExtended;
  TNumericType numeric_type_ = TNumericType::ntGeneral;
  pendrel::platform::TColor negative_color_ = pendrel::platform::clBlack;
  pendrel::platform::TColor normal_color_ = pendrel::platform::clBlack;
  bool validate_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool tab_on_enter_ = false;
  bool use_msg_box_ = false;
  bool editing_ = false;
  bool in_focus_out_ = false;
};

namespace pendrel {

// A number in the control's formats, "." as separator: general (shortest
// form up to `precision` significant digits, exponent form beyond it),
// exponent (d.dddE+dd), fixed, number (thousands separated by ","), currency
// ("$" before the number form). `digits` is the count of decimals, or for the
// general and exponent forms the least count of exponent digits.
std::string FormatNumber(double value, TNumericType format, int precision, int digits);

}  // namespace pendrel
