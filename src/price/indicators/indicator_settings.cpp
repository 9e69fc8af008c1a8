/*
 * Turns an indicator settings record into settings-file keys and captions, and answers questions
 * about how its series is drawn and compared. Nearly every function switches on the record's Kind
 * and then looks at the fields of that kind alone. Writing and reading are a pair: they must agree
 * on which key number holds which field. Both public captions run through one shared routine, told
 * apart by a flag. Apart from NeedsOwnPanel, which also asks the program flags, the answers about
 * a record depend on the record alone.
 */
#include "price/indicators/indicator_settings.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/price_index_kinds.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

// These key texts are the file format: changing one makes the values in existing files
// unreachable. The Hurst kind has a named key instead of a numbered one.
const std::string kKindKey = "IIINNDEX_Kind";
const std::string kHurstKindKey = "Kind_11_Hurst_Kind";

// Key(3) gives "IIINNDEX_K3". The same number means different fields under different kinds, so a
// numbered key can be understood only together with the kind key.
std::string Key(int n) {
  return "IIINNDEX_K" + std::to_string(n);
}

// Name-table lookups that give nothing for an index outside the table: the
// indexes come from profile files.
std::string FieldName(std::int32_t field) {
  const auto& names = PriceIndexFieldNames();
  // The lower bound is tested before the cast to an unsigned index; a negative field would
  // otherwise turn into a huge one.
  return field >= 0 && field < static_cast<std::int32_t>(names.size())
             ? names[static_cast<std::size_t>(field)]
             : std::string();
}

std::string MethodSuffix(std::int32_t method) {
  // Methods 4 to 9 have empty entries, so they look the same in a caption as a method outside the
  // table. Each suffix brings its own comma, which lets callers append it without checking.
  static const std::array<const char*, 10> kSuffixes = {"", ",Exp", ",Sym1", ",Sym2", "",
                                                        "", "",     "",      "",      ""};
  return method >= 0 && method < 10 ? kSuffixes[static_cast<std::size_t>(method)] : "";
}

std::string CodeName(const std::array<std::string, 111>& names, std::int32_t code) {
  // The limit 111 repeats the array size in the signature, and the two must change together.
  return code >= 0 && code < 111 ? names[static_cast<std::size_t>(code)] : std::string();
}

std::string Int(std::int32_t n) {
  return IntToShortStr(n);
}
// The width of 5 pads short numbers with blanks: 5 becomes " 5.00" and 12.5 becomes "12.50". That
// is where the blank after the bracket in "Zigzag ( 5.00%)" comes from.
std::string Fixed2(double x) {
  return StrFormat("%5.2f", x);
}

std::string RpoWindows(const TIndicatorSettings& s) {
  return Int(s.RpoWindow1()) + "," + Int(s.RpoWindow2()) + "," + Int(s.RpoWindow3());
}

// The text after "%" that closes a Big Changes caption: points or per cent.
std::string BigChangeUnit(std::uint8_t in_percent) {
  if (in_percent == 0) return " pt)";
  if (in_percent == 1) return "%)";
  return "";
}

// Form 0 is the plain zigzag. IsOscillatorIndicator and NeedsOwnPanel both rely on this range, so
// a change here moves the series in both answers.
bool IsDetrendedZigzag(const TIndicatorSettings& s) {
  return s.ZigForm() >= 1 && s.ZigForm() <= 10;
}

}  // namespace

// Bytes 5 and 50 give "5;50", the form that TextToPenPair splits again.
std::string PenPairToText(std::uint8_t first, std::uint8_t second) {
  return Int(first) + ";" + Int(second);
}

// Each half is handled by itself, so one bad field does not stop the other. With "7;300" the first
// byte becomes 7 and the second 300 & 0xFF = 44; with "x;9" the first stays and the second becomes
// 9. Fields after the second are ignored.
void TextToPenPair(std::uint8_t& first, std::uint8_t& second, const std::string& text) {
  const std::vector<std::string_view> fields = SplitFields(text, ';');
  std::uint8_t* targets[2] = {&first, &second};
  for (std::size_t i = 0; i < 2 && i < fields.size(); ++i) {
    std::int32_t value = 0;
    if (StrToIntCheck(fields[i], value)) *targets[i] = static_cast<std::uint8_t>(value & 0xFF);
  }
}

// Keys left in the section by an earlier kind are not removed; they do no harm to a reader that
// asks for the keys of the stored kind, unless that kind uses the same number, which is then
// overwritten. UpdateFile is not called here.
void WriteIndicatorSettings(TSpecIniFile& ini, const std::string& section,
                            const TIndicatorSettings& s) {
  ini.WriteInteger(section, kKindKey, s.Kind());
  // Numbers the values from K1 in the order of the list, so the order is part of the file format.
  // A moving average of window 10 writes K1=10, then the method as K2 and the field as K3.
  // Swapping two entries without the same swap in ReadIndicatorSettings would load values into the
  // wrong fields.
  const auto integers = [&](std::initializer_list<std::int32_t> values) {
    int n = 1;
    for (const std::int32_t value : values) ini.WriteInteger(section, Key(n++), value);
  };
  switch (s.Kind()) {
    case kIndexStandard:
      integers({s.StdField()});
      break;
    case kIndexMovingAverage:
      integers({s.MaWindow(), s.MaMethod(), s.MaField()});
      break;
    case kIndexOscillator:
      integers({s.OscWindow(), s.OscMethod(), s.OscField()});
      break;
    case kIndexRelativeOscillator:
      integers({s.RpoWindow1(), s.RpoWindow2(), s.RpoWindow3(), s.RpoMethod(), s.RpoField()});
      break;
    case kIndexZigzag:
      ini.WriteBool(section, Key(1), s.ZigHighLow());
      ini.WriteInteger(section, Key(2), s.ZigField());
      ini.WriteInteger(section, Key(3), s.ZigSmooth());
      ini.WriteFloat(section, Key(4), s.ZigPercent());
      ini.WriteInteger(section, Key(5), s.ZigForm());
      // The zigzag spells out its keys because they mix types and are not consecutive: curvature
      // is 7, the gap switch 6, and the last two are 17 and 18. The order of the calls does not
      // matter here, the numbers do.
      ini.WriteFloat(section, Key(7), s.ZigCurvature());
      ini.WriteBool(section, Key(6), s.ZigSkipGaps());
      ini.WriteInteger(section, Key(17), s.ZigWaveHL());
      ini.WriteString(section, Key(18), PenPairToText(s.ZigForce(), s.ZigLastWave()));
      break;
    case kIndexVolatility:
      integers({s.VolKind(), s.VolMethod()});
      // The list above has used up K1 and K2, so the floating-point values go on from 3.
      ini.WriteFloat(section, Key(3), s.VolAlpha());
      ini.WriteFloat(section, Key(4), s.VolThreshold());
      break;
    case kIndexRsi:
      integers({s.RsiPeriod()});
      break;
    case kIndexBigChanges:
      integers({s.BigInPercent()});
      ini.WriteFloat(section, Key(2), s.BigMinChange());
      break;
    case kIndexAdx:
      integers({s.AdxPeriod()});
      break;
    case kIndexHurst:
      integers({s.HurstWindow()});
      ini.WriteInteger(section, kHurstKindKey, s.HurstKind());
      break;
    case kIndexSmoothMomentum:
      // Here the field comes first and the window second, unlike the moving average and the
      // oscillators, where the windows lead.
      integers({s.SmField(), s.SmWindow(), s.SmMethod(), s.SmLag()});
      break;
    default:
      break;
  }
}

void ReadIndicatorSettings(const TSpecIniFile& ini, const std::string& section,
                           TIndicatorSettings& s) {
  // The kind has to be set before the switch, which asks the record for it. With no kind key the
  // record's own kind decides which keys are read. Fields of other kinds are not touched.
  s.SetKind(ini.ReadInteger(section, kKindKey, s.Kind()));
  const auto integer = [&](int n, std::int32_t default_value) {
    return ini.ReadInteger(section, Key(n), default_value);
  };
  const auto number = [&](int n, double default_value) {
    return ini.ReadFloat(section, Key(n), default_value);
  };
  switch (s.Kind()) {
    case kIndexStandard:
      s.SetStdField(integer(1, s.StdField()));
      break;
    case kIndexMovingAverage:
      s.SetMaWindow(integer(1, s.MaWindow()));
      s.SetMaMethod(integer(2, s.MaMethod()));
      s.SetMaField(integer(3, s.MaField()));
      break;
    case kIndexOscillator:
      s.SetOscWindow(integer(1, s.OscWindow()));
      s.SetOscMethod(integer(2, s.OscMethod()));
      s.SetOscField(integer(3, s.OscField()));
      break;
    case kIndexRelativeOscillator:
      s.SetRpoWindow1(integer(1, s.RpoWindow1()));
      s.SetRpoWindow2(integer(2, s.RpoWindow2()));
      s.SetRpoWindow3(integer(3, s.RpoWindow3()));
      s.SetRpoMethod(integer(4, s.RpoMethod()));
      s.SetRpoField(integer(5, s.RpoField()));
      break;
    case kIndexZigzag: {
      s.SetZigHighLow(ini.ReadBool(section, Key(1), s.ZigHighLow()));
      s.SetZigField(integer(2, s.ZigField()));
      s.SetZigSmooth(integer(3, s.ZigSmooth()));
      s.SetZigPercent(number(4, s.ZigPercent()));
      s.SetZigForm(integer(5, s.ZigForm()));
      s.SetZigCurvature(number(7, s.ZigCurvature()));
      s.SetZigSkipGaps(ini.ReadBool(section, Key(6), s.ZigSkipGaps()));
      // A missing key gives 0 here rather than the record's value. Other numbers are pulled to the
      // nearer end before the narrowing cast: -3 becomes 0 and 5 becomes 1.
      s.SetZigWaveHL(static_cast<std::uint8_t>(std::clamp(integer(17, 0), 0, 1)));
      // TextToPenPair changes its arguments in place, so the two bytes pass through locals.
      // Loading them from the record first is what keeps the old byte when its half of the text is
      // missing or no number.
      std::uint8_t force = s.ZigForce();
      std::uint8_t last_wave = s.ZigLastWave();
      TextToPenPair(force, last_wave, ini.ReadString(section, Key(18), ""));
      s.SetZigForce(force);
      s.SetZigLastWave(last_wave);
      break;
    }
    case kIndexVolatility:
      s.SetVolKind(integer(1, s.VolKind()));
      s.SetVolMethod(integer(2, s.VolMethod()));
      s.SetVolAlpha(number(3, s.VolAlpha()));
      s.SetVolThreshold(number(4, s.VolThreshold()));
      break;
    case kIndexRsi:
      // The default is a constant, so a record that is used again does not carry its old period
      // into a section without this key. The ADX and Hurst periods work the same way.
      s.SetRsiPeriod(integer(1, 14));
      break;
    case kIndexBigChanges:
      // The mask keeps the low byte: a stored 257 is read as 1.
      s.SetBigInPercent(static_cast<std::uint8_t>(integer(1, s.BigInPercent()) & 0xFF));
      s.SetBigMinChange(number(2, s.BigMinChange()));
      break;
    case kIndexAdx:
      s.SetAdxPeriod(integer(1, 14));
      break;
    case kIndexHurst:
      s.SetHurstWindow(integer(1, 14));
      s.SetHurstKind(ini.ReadInteger(section, kHurstKindKey, 0));
      break;
    case kIndexSmoothMomentum:
      // The four defaults stand in the order of the keys: field 3, window 2, method 0 and lag 5.
      // They replace whatever the record held.
      s.SetSmField(integer(1, 3));
      s.SetSmWindow(integer(2, 2));
      s.SetSmMethod(integer(3, 0));
      s.SetSmLag(integer(4, 5));
      break;
    default:
      break;
  }
}

namespace {

// Both captions by kind; `brief` chooses the short forms where they differ.
void Caption(const TIndicatorSettings& s, bool brief, std::string& text) {
  // The result is a plain character pointer, so whatever is added to it with + must be a
  // std::string, as Int, Fixed2 and `percent` are.
  const auto pick = [brief](const char* long_form, const char* short_form) {
    return brief ? short_form : long_form;
  };
  const std::string percent = Fixed2(s.ZigPercent());
  switch (s.Kind()) {
    case kIndexStandard:
      text = CodeName(brief ? PriceFieldShortNames() : PriceFieldNames(), s.StdField());
      return;
    case kIndexMovingAverage:
      text = "MA(" + FieldName(s.MaField()) + " W=" + Int(s.MaWindow()) + ")";
      return;
    case kIndexOscillator:
      text = brief ? "OSC(W=" + Int(s.OscWindow()) + ")"
                   : "Osc.(" + FieldName(s.OscField()) + " W=" + Int(s.OscWindow()) + ")";
      return;
    case kIndexRelativeOscillator: {
      // The short form names no field.
      std::string field;
      // Fields 7 and 6 are written as formulas and do not go through the name table. The blank
      // belongs to the field text, so a field without a name leaves no gap before the method
      // suffix.
      if (!brief) {
        if (s.RpoField() == 7) {
          field = " (H+L)/2";
        } else if (s.RpoField() == 6) {
          field = " (H+L+C)/3";
        } else if (const std::string name = FieldName(s.RpoField()); !name.empty()) {
          field = " " + name;
        }
      }
      // With windows 10, 20 and 0, field 7 and method 1, the long form is "Rel. Osc.(10,20,0
      // (H+L)/2,Exp)" and the short one "RPO(10,20,0,Exp)".
      text = pick("Rel. Osc.(", "RPO(") + RpoWindows(s) + field + MethodSuffix(s.RpoMethod()) + ")";
      return;
    }
    case kIndexMacd:
      text = pick("MACD(12,26,9)", "MACD");
      return;
    case kIndexZigzag:
      // The form, not the kind, chooses the wording here. With 5 per cent, form 2 gives "Up/Down
      // Trend Zones ( 5.00%)".
      switch (s.ZigForm()) {
        case 0:
          text = pick("Zigzag (", "ZIGZAG (") + percent + "%)";
          return;
        case 1:
          text = brief ? "DETR ZIGZAG(" + percent + "% Curv=" + Fixed2(s.ZigCurvature()) + ")"
                       : "Detr. Zig.(" + percent +
                             "%), Curv=" + StrFormat("%5.3f", s.ZigCurvature()) + ")";
          return;
        case 2:
          text = pick("Up/Down Trend Zones (", "UP/DOWN TR. ZONES (") + percent + "%)";
          return;
        case 3:
          text = pick("Half way zones (", "HALF WAY TR. ZONES (") + percent + "%)";
          return;
        case 4:
          text = pick("Trend Phase (", "TREND PHASE (") + percent + "%)";
          return;
        default:
          return;
      }
    case kIndexIntradayChange:
      text = pick("Intraday Change", "Intr Ch");
      return;
    case kIndexVolatility:
      text = pick("Volatility", "VX");
      return;
    case kIndexRsi:
      text = "RSI(" + Int(s.RsiPeriod()) + ")";
      return;
    case kIndexBigChanges:
      // The unit text also closes the bracket: a change of 2.5 gives "Big Changes ( 2.50%)" when
      // BigInPercent is 1 and "Big Changes ( 2.50 pt)" when it is 0.
      text = pick("Big Changes (", "Big Ch (") + Fixed2(s.BigMinChange()) +
             BigChangeUnit(s.BigInPercent());
      return;
    case kIndexAdx:
      text = "ADX " + Int(s.AdxPeriod());
      return;
    case kIndexHurst:
      text = pick("Hurst ", "HURST ") + Int(s.HurstWindow());
      return;
    case kIndexSmoothMomentum:
      text = brief ? "SM MOMENT(" + Int(s.SmWindow()) + "," + Int(s.SmLag()) + ")"
                   : "Smooth Momentum(MA=" + Int(s.SmWindow()) + " ,Lag=" + Int(s.SmLag()) + ")";
      return;
    default:
      return;
  }
}

}  // namespace

// The array is built once, on the first call, and the returned reference stays valid until the
// program ends. Each row lands at its kind minus one, whatever the order of the rows. The standard
// kind has no entry and must be skipped, since kind 0 would index before the start. A new kind
// must fit within kPriceIndexKindCount.
const std::array<std::string, kPriceIndexKindCount - 1>& IndicatorMenuNames() {
  static const std::array<std::string, kPriceIndexKindCount - 1> names = [] {
    std::array<std::string, kPriceIndexKindCount - 1> made;
    for (const PriceIndexKindRow& row : PriceIndexKinds())
      if (row.kind != kIndexStandard) made[static_cast<std::size_t>(row.kind - 1)] = row.menu;
    return made;
  }();
  return names;
}

void IndicatorCaption(const TIndicatorSettings& s, std::string& text) {
  Caption(s, false, text);
}

void IndicatorShortCaption(const TIndicatorSettings& s, std::string& text) {
  Caption(s, true, text);
}

// Among the standard codes, 0 to 5 and 10 to 13 count as price-scale or plain values, and the rest
// up to 110 as oscillators. The default branch compares kind numbers, so it depends on the order
// of the kind constants: renumbering them changes the answer without any compile error.
bool IsOscillatorIndicator(const TIndicatorSettings& s) {
  switch (s.Kind()) {
    case kIndexStandard: {
      const std::int32_t code = s.StdField();
      return (code >= 6 && code <= 9) || (code >= 14 && code <= 110);
    }
    case kIndexOscillator:
    case kIndexRelativeOscillator:
    case kIndexMacd:
      return true;
    case kIndexZigzag:
      return IsDetrendedZigzag(s);
    default:
      return s.Kind() >= kIndexVolatility && s.Kind() <= kIndexSmoothMomentum;
  }
}

// Differing fields of another kind do not make two records unequal. A parameter added to a kind
// has to be added here as well as to the writer and the reader, or a change of it alone would pass
// as no change.
bool SameIndicatorSettings(const TIndicatorSettings& a, const TIndicatorSettings& b) {
  if (a.Kind() != b.Kind()) return false;
  switch (a.Kind()) {
    case kIndexStandard:
      return a.StdField() == b.StdField();
    case kIndexMovingAverage:
      return a.MaWindow() == b.MaWindow() && a.MaMethod() == b.MaMethod() &&
             a.MaField() == b.MaField();
    case kIndexOscillator:
      return a.OscWindow() == b.OscWindow() && a.OscMethod() == b.OscMethod() &&
             a.OscField() == b.OscField();
    case kIndexRelativeOscillator:
      return a.RpoWindow1() == b.RpoWindow1() && a.RpoWindow2() == b.RpoWindow2() &&
             a.RpoWindow3() == b.RpoWindow3() && a.RpoMethod() == b.RpoMethod() &&
             a.RpoField() == b.RpoField();
    case kIndexZigzag:
      // The floating-point values are compared with ==, so a percentage that differs in its last
      // bit counts as a different setting.
      return a.ZigHighLow() == b.ZigHighLow() && a.ZigField() == b.ZigField() &&
             a.ZigSmooth() == b.ZigSmooth() && a.ZigPercent() == b.ZigPercent() &&
             a.ZigForm() == b.ZigForm() && a.ZigCurvature() == b.ZigCurvature() &&
             a.ZigSkipGaps() == b.ZigSkipGaps() && a.ZigWaveHL() == b.ZigWaveHL() &&
             a.ZigForce() == b.ZigForce() && a.ZigLastWave() == b.ZigLastWave();
    case kIndexVolatility:
      return a.VolKind() == b.VolKind() && a.VolMethod() == b.VolMethod() &&
             a.VolAlpha() == b.VolAlpha() && a.VolThreshold() == b.VolThreshold();
    case kIndexRsi:
      return a.RsiPeriod() == b.RsiPeriod();
    case kIndexBigChanges:
      return a.BigInPercent() == b.BigInPercent() && a.BigMinChange() == b.BigMinChange();
    case kIndexAdx:
      return a.AdxPeriod() == b.AdxPeriod();
    case kIndexHurst:
      return a.HurstWindow() == b.HurstWindow() && a.HurstKind() == b.HurstKind();
    case kIndexSmoothMomentum:
      return a.SmField() == b.SmField() && a.SmWindow() == b.SmWindow() &&
             a.SmMethod() == b.SmMethod() && a.SmLag() == b.SmLag();
    default:
      // Kinds without parameters are equal as soon as the kinds match; this also covers kind
      // numbers the switch does not know.
      return true;
  }
}

bool NeedsOwnPanel(const TIndicatorSettings& s) {
  // This test comes first because it overrules every kind, oscillators included.
  if (Program().VolumeRectPart == 0) return false;
  switch (s.Kind()) {
    case kIndexStandard: {
      const std::int32_t code = s.StdField();
      // Unlike in IsOscillatorIndicator, codes 4 and 5 are included: volume (code 4) gets a panel
      // although it does not count as an oscillator.
      return (code >= 4 && code <= 9) || (code >= 14 && code <= 110);
    }
    case kIndexMovingAverage:
      return false;
    case kIndexOscillator:
    case kIndexRelativeOscillator:
    case kIndexMacd:
      return true;
    case kIndexZigzag:
      return IsDetrendedZigzag(s);
    default:
      // The range starts at the intraday change, whereas the one in IsOscillatorIndicator starts
      // at volatility. It too depends on the order of the kind constants.
      return s.Kind() >= kIndexIntradayChange && s.Kind() <= kIndexSmoothMomentum;
  }
}

bool IsVolumeSettings(const TIndicatorSettings& s) {
  return s.Kind() == kIndexStandard && s.StdField() == 4;
}

bool IsKind100(const TIndicatorSettings& s) {
  return s.Kind() == kUseDefaultIndexKind;
}

bool HasBuySellSignals(const TIndicatorSettings& s) {
  switch (s.Kind()) {
    case kIndexStandard: {
      const std::int32_t code = s.StdField();
      // Codes 4 to 9 and 14 to 71 are left out, so a series may count as an oscillator and still
      // give no signals; code 20 is one.
      return (code >= 0 && code <= 3) || (code >= 10 && code <= 13) || (code >= 72 && code <= 110);
    }
    case kIndexMovingAverage:
    case kIndexOscillator:
    case kIndexRelativeOscillator:
    case kIndexIntradayChange:
      return true;
    case kIndexZigzag:
      // Of the detrended forms, form 1 alone gives signals; 2 to 10 do not.
      return s.ZigForm() == 0 || s.ZigForm() == 1;
    default:
      return false;
  }
}

// RSI can reach a slot in two ways, as a computed indicator or as standard field 6, and both get
// the same lines. On false the bounds are not written, so callers must test the result before
// using them.
bool IndicatorLevelLines(const TIndicatorSettings& s, double& lower, double& upper) {
  if (s.Kind() == kIndexRsi || (s.Kind() == kIndexStandard && s.StdField() == 6)) {
    lower = 30;
    upper = 70;
    return true;
  }
  if (s.Kind() == kIndexAdx) {
    lower = 20;
    upper = 40;
    return true;
  }
  return false;
}

}  // namespace pendrel
