#pragma once
// Masked edit boxes for a time of day or an angle in three fields
// (THEditMask: 12  h 30 m  15 s, 45  ° 30 '  15 ") and for a whole number
// between two bounds (TLongEditMask). Both check their text when the focus
// leaves them and take it over when it is valid; an invalid text is put back
// to a known one with a beep, never reported in words, and the value stays
// what it was.
//
// Texts are 1251 byte strings (the degree sign is the byte 0xB0). The
// settings file keeps THEditMask as its packed value in the float form and
// TLongEditMask as its integer value.
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <string>

enum class TEditMaskType { H24, H12, L90, L180, L360, LPlusMinus360, L10000 };

class THEditMask : public QLineEdit {
  Q_OBJECT

 public:
  explicit THEditMask(QWidget* parent = nullptr);

  TEditMaskType EditMaskType() const { return kind_; }
  // Sets the kind's mask and bound; the text becomes the fallback text, which
  // turns into the kind's fallback text when the current text is not valid
  // for the new kind.
  void SetEditMaskType(TEditMaskType kind);

  // Packed H.MMSS or D.MMSS value: of the last valid text, or the value last
  // set.
  double Value() const { return value_; }
  // Shows the value in the mask's layout, or the kind's fallback text when
  // that text is not valid. A value between -1 and 0 keeps its sign ("-000").
  void SetValue(double value);
  // Upper bound of the packed value; 0 is ignored.
  double MaxValue() const { return max_value_; }
  void SetMaxValue(double value);
  // Value in decimal hours or degrees, sign kept.
  double RealValue() const;

  // The kind's edit mask in the classic form ("!99  h 99 m  99 s;1;").
  std::string EditMask() const;
  std::string Text() const;
  void SetText(const std::string& text);
  std::string FallbackText() const { return fallback_text_; }

  // The packed value of a text when it is valid for this control's kind and
  // bound.
  std::optional<double> ValidValue(const std::string& text) const;
  // Leaving the control: a valid text becomes the value; an invalid one is
  // replaced by the fallback text with a beep. False when it was invalid.
  bool AcceptInput();

  // Widest value of the first field, its width when writing a value, the
  // kind's own bound and fallback text.
  static int FirstFieldBound(TEditMaskType kind);
  static int FirstFieldWidth(TEditMaskType kind);
  static double KindMaxValue(TEditMaskType kind);
  static std::string KindFallbackText(TEditMaskType kind);
  static std::string KindEditMask(TEditMaskType kind);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TEditMaskType kind_ = TEditMaskType::H24;
  double value_ = 0;
  double max_value_ = 24;
  std::string fallback_text_;
};

enum class TMaxMinValue { L_User, L_1_12, L_1_31 };

class TLongEditMask : public QLineEdit {
  Q_OBJECT

 public:
  explicit TLongEditMask(QWidget* parent = nullptr);

  std::int32_t Value() const { return value_; }
  // Stores the value (also as the one to fall back to) and shows it.
  void SetValue(std::int32_t value);
  std::int32_t MaxValue() const { return max_value_; }
  void SetMaxValue(std::int32_t value);
  std::int32_t MinValue() const { return min_value_; }
  void SetMinValue(std::int32_t value);
  TMaxMinValue MaxMinValue() const { return preset_; }
  // L_1_12 sets the bounds 1..12 (months), L_1_31 1..31 (days); L_User keeps
  // the bounds set by hand.
  void SetMaxMinValue(TMaxMinValue preset);

  std::string Text() const;
  void SetText(const std::string& text);
  // The number of a text when it lies within the bounds.
  std::optional<std::int32_t> ValidValue(const std::string& text) const;
  // Leaving the control: a valid text becomes the value; otherwise the last
  // value set from code comes back with a beep. False when it was invalid.
  bool AcceptInput();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Room for the wider bound and a sign.
  void ApplyMask();

  std::int32_t value_ = 0;
  std::int32_t fallback_value_ = 0;
  std::int32_t min_value_ = -2147483647;
  std::int32_t max_value_ = 2147483647;
  TMaxMinValue preset_ = TMaxMinValue::L_User;
};
