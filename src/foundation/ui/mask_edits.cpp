/*
 * Two line edits that show a number through an input mask and keep it apart from the text.
 * ValidValue() cuts the text into runs of digits, so the literals and blanks of the mask do not
 * matter, and checks the limits. AcceptInput() calls it when the focus moves to another control,
 * then either stores the number or puts a fallback back. SetValue() goes the other way, from
 * number to text. The first control built also registers how the settings file saves and loads
 * both kinds.
 */
#include "foundation/ui/mask_edits.h"

#include <QFocusEvent>
#include <cstdlib>
#include <vector>

#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/control_states.h"
#include "platform/sound.h"
#include "platform/text_codec_qt.h"

using pendrel::kDegreeSign;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Runs of characters for which `in_run` holds, in order.
template <typename Pred>
std::vector<std::string> Runs(const std::string& text, Pred in_run) {
  // "12  h 30 m  15 s" with IsDigit gives "12", "30" and "15". A run is closed by the next
  // character outside it, so one that reaches the end of the text is added after the loop.
  std::vector<std::string> runs;
  std::string current;
  for (char c : text) {
    if (in_run(c)) {
      current += c;
    } else if (!current.empty()) {
      runs.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) runs.push_back(current);
  return runs;
}

std::optional<std::int32_t> ToInt(const std::string& text) {
  std::int32_t v = 0;
  if (!pendrel::StrToIntCheck(text, v)) return std::nullopt;
  return v;
}

// The classic mask as an input mask of the toolkit: "!" (leading blanks
// dropped) and the closing ";1;" have no counterpart there; "9" (required
// digit) and "#" (optional digit or sign) mean the same; every other
// character is a literal and is escaped where the toolkit would read it as a
// mask character.
QString ToolkitMask(const std::string& mask) {
  // "!99  h 99 m  99 s;1;" becomes "99  \h 99 m  99 s": the "h" is escaped because the toolkit
  // reads a bare one as a hexadecimal digit.
  const std::string body = mask.substr(0, mask.find(';'));
  static const std::string kToolkitMeta = "AaNnXx90DdHhBb><!{}[]\\#";
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '!' && i == 0) continue;
    if (c == '9' || c == '#') {
      out += c;
    } else {
      if (kToolkitMeta.find(c) != std::string::npos) out += '\\';
      out += c;
    }
  }
  return ToQt(out);
}

bool IsHours(TEditMaskType kind) {
  return kind == TEditMaskType::H24 || kind == TEditMaskType::H12;
}

void RegisterSettingsKinds() {
  // Loading passes the control's present value as the default and goes through SetValue(), so the
  // text is rebuilt in the layout of the control's kind.
  pendrel::RegisterControlStateKind(
      {"hour/degree mask edit",
       [](const QObject* o) { return qobject_cast<const THEditMask*>(o) != nullptr; },
       [](pendrel::TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         ini.WriteFloat(s, k, qobject_cast<THEditMask*>(o)->Value());
       },
       [](const pendrel::TSpecIniFile& ini, const std::string& s, const std::string& k,
          QObject* o) {
         auto* c = qobject_cast<THEditMask*>(o);
         c->SetValue(ini.ReadFloat(s, k, c->Value()));
       }});
  pendrel::RegisterControlStateKind(
      {"integer mask edit",
       [](const QObject* o) { return qobject_cast<const TLongEditMask*>(o) != nullptr; },
       [](pendrel::TSpecIniFile& ini, const std::string& s, const std::string& k, QObject* o) {
         ini.WriteInteger(s, k, qobject_cast<TLongEditMask*>(o)->Value());
       },
       [](const pendrel::TSpecIniFile& ini, const std::string& s, const std::string& k,
          QObject* o) {
         auto* c = qobject_cast<TLongEditMask*>(o);
         c->SetValue(ini.ReadInteger(s, k, c->Value()));
       }});
}

void EnsureSettingsKinds() {
  // A local static is initialised once, so the first control of either class registers both kinds
  // and later ones add nothing.
  static const bool registered = (RegisterSettingsKinds(), true);
  (void)registered;
}

// Leaving counts only when the focus moves to another control of the
// window, not when a message box or another window takes it.
bool LeavesControl(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

// ---- THEditMask ----------------------------------------------------------

int THEditMask::FirstFieldBound(TEditMaskType kind) {
  // Inclusive limit of the first number alone. For H24 it is stricter than KindMaxValue(): 24 h 00
  // m 00 s is not above the maximum of 24, but is refused because 24 > 23.
  switch (kind) {
    case TEditMaskType::H24:
      return 23;
    case TEditMaskType::H12:
      return 11;
    case TEditMaskType::L90:
      return 90;
    case TEditMaskType::L180:
      return 180;
    case TEditMaskType::L360:
      return 360;
    case TEditMaskType::LPlusMinus360:
      return 360;
    case TEditMaskType::L10000:
      return 10000;
  }
  return 0;
}

// Digits only, without the sign: LPlusMinus360 writes three although its mask has four places.
int THEditMask::FirstFieldWidth(TEditMaskType kind) {
  switch (kind) {
    case TEditMaskType::H24:
    case TEditMaskType::H12:
    case TEditMaskType::L90:
      return 2;
    case TEditMaskType::L10000:
      return 5;
    default:
      return 3;
  }
}

double THEditMask::KindMaxValue(TEditMaskType kind) {
  switch (kind) {
    case TEditMaskType::H24:
      return 24;
    case TEditMaskType::H12:
      return 12;
    case TEditMaskType::L90:
      return 90;
    case TEditMaskType::L180:
      return 180;
    case TEditMaskType::L360:
      return 360;
    case TEditMaskType::LPlusMinus360:
      return 360;
    case TEditMaskType::L10000:
      return 10000;
  }
  return 0;
}

std::string THEditMask::KindFallbackText(TEditMaskType kind) {
  switch (kind) {
    case TEditMaskType::H24:
      return "12  h 00 m  00 s";
    case TEditMaskType::H12:
      return "00  h 00 m  00 s";
    case TEditMaskType::L90:
      return std::string("00  ") + kDegreeSign + " 00 '  00 \"";
    default:
      return std::string("000  ") + kDegreeSign + " 00 '  00 \"";
  }
}

std::string THEditMask::KindEditMask(TEditMaskType kind) {
  const std::string degrees = std::string("  ") + kDegreeSign + " 99 '  99 \" ;1;";
  switch (kind) {
    case TEditMaskType::H24:
      return "!99  h 99 m  99 s;1;";
    case TEditMaskType::H12:
      return "!99  h 99 m  99 s ;1;";
    case TEditMaskType::L90:
      return "!99" + degrees;
    case TEditMaskType::L180:
    case TEditMaskType::L360:
      return "!999" + degrees;
    case TEditMaskType::LPlusMinus360:
      // "#" and not "9", because "9" takes no sign; the four places hold "-" and three digits.
      return "!####" + degrees;
    case TEditMaskType::L10000:
      return "!99999" + degrees;
  }
  return {};
}

THEditMask::THEditMask(QWidget* parent) : QLineEdit(parent) {
  EnsureSettingsKinds();
  // The text is still blank here, so it fails the check and the H24 fallback text is taken.
  SetEditMaskType(TEditMaskType::H24);
}

std::string THEditMask::EditMask() const {
  return KindEditMask(kind_);
}
std::string THEditMask::Text() const {
  return FromQt(text());
}
void THEditMask::SetText(const std::string& text) {
  setText(ToQt(text));
}

void THEditMask::SetEditMaskType(TEditMaskType kind) {
  // The kind must be stored first, since ValidValue() takes the limit of the first field from it.
  // The maximum is reset to the kind's own further down, so a caller with a maximum of its own
  // sets it after the kind.
  kind_ = kind;
  setInputMask(ToolkitMask(KindEditMask(kind)));
  if (std::optional<double> v = ValidValue(Text()))
    value_ = *v;
  else
    fallback_text_ = KindFallbackText(kind);
  max_value_ = KindMaxValue(kind);
  SetText(fallback_text_);
}

void THEditMask::SetMaxValue(double value) {
  if (value != 0) max_value_ = value;
}

double THEditMask::RealValue() const {
  // Packed 12.3015 is 12 h 30 m 15 s and gives about 12.5042.
  return pendrel::PackedDMSToDecimal(value_);
}

std::optional<double> THEditMask::ValidValue(const std::string& text) const {
  // The first number is read from runs that may hold a "-", the other two from plain digit runs.
  // 45 degrees 30 minutes 15 seconds is found as "45", "30", "15" and packs to 45.3015.
  const std::vector<std::string> first = Runs(text, [](char c) { return IsDigit(c) || c == '-'; });
  const std::vector<std::string> digits = Runs(text, IsDigit);
  // A field left blank gives no run, so fewer than three means an incomplete entry.
  if (first.empty() || digits.size() < 3) return std::nullopt;
  const std::optional<std::int32_t> whole = ToInt(first[0]);
  // The minutes and seconds are the second and third digit runs.
  const std::optional<std::int32_t> minutes = ToInt(digits[1]);
  const std::optional<std::int32_t> seconds = ToInt(digits[2]);
  if (!whole || !minutes || !seconds) return std::nullopt;
  if (*minutes > 60 || *seconds > 60) return std::nullopt;
  const int bound = FirstFieldBound(kind_);
  // The signed kind compares the magnitude, so -361 fails just as 361 does.
  if (kind_ == TEditMaskType::LPlusMinus360 ? std::abs(*whole) > bound : *whole > bound)
    return std::nullopt;
  // "-000" is a value between -1 and 0: the sign stands in the text only.
  const int sign = first[0][0] == '-' ? -1 : 1;
  const double packed = pendrel::PackDMS(*whole, *minutes, *seconds, sign);
  // Catches what the field limits let through: in L90, 90 degrees and 1 second packs to 90.0001,
  // which is above 90.
  if (packed > max_value_) return std::nullopt;
  return packed;
}

void THEditMask::SetValue(double value) {
  // Stored before the text is tried, so Value() returns this number even when the fallback text
  // has to be shown.
  value_ = value;
  int whole = 0, minutes = 0, seconds = 0, sign = 1;
  pendrel::SplitPackedDMS(value, whole, minutes, seconds, sign);
  // The sign is written apart from the number, as a whole part of 0 cannot carry it. In the signed
  // kind -5.3 starts with "-005" and -0.3 with "-000".
  std::string text =
      pendrel::StrFormat("%s%0*d", sign < 0 ? "-" : "", FirstFieldWidth(kind_), std::abs(whole));
  const std::string mm = pendrel::StrFormat("%02d", minutes);
  const std::string ss = pendrel::StrFormat("%02d", seconds);
  if (IsHours(kind_))
    text += "  h " + mm + " m  " + ss + " s";
  else
    text += std::string("  ") + kDegreeSign + " " + mm + " '  " + ss + " \"";
  SetText(text);
  // Only a first field with sign positions holds the "-"; elsewhere the
  // toolkit drops it, and the text would read back with the wrong sign.
  const bool sign_shown = sign > 0 || Text().rfind('-', 0) == 0;
  std::optional<double> v;
  if (sign_shown) v = ValidValue(Text());
  if (v) {
    // Read back from the text, so the value is what the user sees, in whole seconds.
    value_ = *v;
  } else {
    SetText(kind_ == TEditMaskType::L10000 ? std::string("00000  ") + kDegreeSign + " 00 '  00 \""
                                           : KindFallbackText(kind_));
  }
}

bool THEditMask::AcceptInput() {
  if (std::optional<double> v = ValidValue(Text())) {
    value_ = *v;
    return true;
  }
  // This text changes only with the kind, so a fixed text comes back here and not the last valid
  // entry.
  SetText(fallback_text_);
  pendrel::platform::Beep();
  return false;
}

void THEditMask::focusOutEvent(QFocusEvent* event) {
  // QLineEdit may emit editingFinished in here, so a slot on that signal still finds the old
  // Value().
  QLineEdit::focusOutEvent(event);
  if (LeavesControl(event)) AcceptInput();
}

// ---- TLongEditMask -------------------------------------------------------

TLongEditMask::TLongEditMask(QWidget* parent) : QLineEdit(parent) {
  EnsureSettingsKinds();
  ApplyMask();
  SetValue(0);
}

std::string TLongEditMask::Text() const {
  return FromQt(text());
}
void TLongEditMask::SetText(const std::string& text) {
  setText(ToQt(text));
}

void TLongEditMask::ApplyMask() {
  // Taken in 64 bits, where the magnitude of the lowest 32-bit number also fits.
  const std::int64_t wider = std::max(std::llabs(min_value_), std::llabs(max_value_));
  // Bounds 1 and 31 give two digits and the mask "###"; the default bounds give eleven places.
  const int n = static_cast<int>(pendrel::IntToShortStr(wider).size());
  const QString mask(n + 1, QChar('#'));
  if (inputMask() != mask) {
    // The text is read under the old mask and laid out again under the new one. An unchanged mask
    // is left alone.
    const QString kept = text();
    setInputMask(mask);
    setText(kept);
  }
}

void TLongEditMask::SetValue(std::int32_t value) {
  value_ = value;
  fallback_value_ = value;
  SetText(pendrel::IntToShortStr(value));
}

void TLongEditMask::SetMaxValue(std::int32_t value) {
  // A new bound only resizes the mask; the number shown meets it at the next check of the text.
  max_value_ = value;
  ApplyMask();
}

void TLongEditMask::SetMinValue(std::int32_t value) {
  min_value_ = value;
  ApplyMask();
}

void TLongEditMask::SetMaxMinValue(TMaxMinValue preset) {
  preset_ = preset;
  if (preset == TMaxMinValue::L_1_12) {
    min_value_ = 1;
    max_value_ = 12;
  } else if (preset == TMaxMinValue::L_1_31) {
    min_value_ = 1;
    max_value_ = 31;
  }
  ApplyMask();
}

std::optional<std::int32_t> TLongEditMask::ValidValue(const std::string& text) const {
  const std::vector<std::string> runs = Runs(text, [](char c) { return IsDigit(c) || c == '-'; });
  // A box left blank has no run and counts as invalid, not as 0.
  if (runs.empty()) return std::nullopt;
  const std::optional<std::int32_t> v = ToInt(runs[0]);
  if (!v || *v < min_value_ || *v > max_value_) return std::nullopt;
  return v;
}

bool TLongEditMask::AcceptInput() {
  if (std::optional<std::int32_t> v = ValidValue(Text())) {
    value_ = *v;
    return true;
  }
  // This resets value_ too: after SetValue(5) and an accepted 7, an invalid entry returns to 5.
  SetValue(fallback_value_);
  pendrel::platform::Beep();
  return false;
}

void TLongEditMask::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (LeavesControl(event)) AcceptInput();
}
