/*
 * Converts an output definition between two stored forms: a packed byte record at fixed offsets,
 * and named keys in one section of a settings file. Each form has a writer and a reader that must
 * change together, as the offsets or the key names are all that ties them. The two forms don't
 * hold the same fields: the reference level and the index's low and high travel only in the byte
 * record. Default line colours come from a small table that repeats over the output numbers.
 */
#include "models/neural/engine/output_definition.h"

#include <cstring>

#include "foundation/files/byte_fields.h"
#include "foundation/files/settings_file.h"
#include "models/neural/signals/signal_texts.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {

namespace {

namespace off {
// Each offset is the previous one plus that field's stored size, with no padding: the double at 1
// ends where Direction starts at 9, and the signal settings fill 176 to 207, right before FullName
// at 208. Resizing one field moves all that follow and breaks records already stored.
constexpr std::size_t OutKind = 0, CriticalChange = 1, Direction = 9, Comparison = 13,
                      Switches = 17, Kind = 22, Index = 26, BSS = 176, FullName = 208,
                      ShortName = 309, NN = 410, Linear = 414, Target = 418, Reference = 422,
                      Low = 430, High = 438;
}  // namespace off

// The signal settings as their 32 stored bytes.
constexpr std::size_t kBssSwing = 0, kBssKind = 8, kBssPeriod = 12, kBssMin = 16, kBssMax = 24;

// Settings hold colours as signed integers, so one with its top bit set is written negative:
// 0xFFFFFFFF becomes -1.
std::int32_t AsInt(std::uint32_t colour) {
  return static_cast<std::int32_t>(colour);
}
// Undoes AsInt bit for bit, so -1 gives 0xFFFFFFFF again.
std::uint32_t AsColour(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

}  // namespace

TOutputDefinition::Bytes TOutputDefinition::ToBytes() const {
  // Zeroed first, so a byte that no write below covers has a fixed value.
  Bytes b{};
  // Many fields sit at odd offsets, the first double at 1, so they go through PutField and not
  // through a typed pointer into the buffer.
  std::uint8_t* p = b.data();
  p[off::OutKind] = OutKind;
  PutField<double>(p + off::CriticalChange, CriticalChange);
  PutField<std::int32_t>(p + off::Direction, Direction);
  PutField<std::int32_t>(p + off::Comparison, Comparison);
  // The slot runs from 17 up to Kind at 22, which leaves room for five one-byte switches.
  std::memcpy(p + off::Switches, Switches.data(), Switches.size());
  PutField<std::int32_t>(p + off::Kind, Kind);
  // The temporary array from ToBytes lives until the end of this statement, so its pointer must
  // not be kept for later.
  std::memcpy(p + off::Index, Index.ToBytes().data(), kPriceIndexRecordSize);
  PutField<double>(p + off::BSS + kBssSwing, BSS.MinimumSwing);
  PutField<std::int32_t>(p + off::BSS + kBssKind, BSS.Kind);
  PutField<std::int32_t>(p + off::BSS + kBssPeriod, BSS.Period);
  PutField<double>(p + off::BSS + kBssMin, BSS.Min);
  PutField<double>(p + off::BSS + kBssMax, BSS.Max);
  PutShortString(p + off::FullName, FullName, kNameRoom);
  PutShortString(p + off::ShortName, ShortName, kNameRoom);
  PutField<std::uint32_t>(p + off::NN, NNLineColor);
  PutField<std::uint32_t>(p + off::Linear, LinearLineColor);
  PutField<std::uint32_t>(p + off::Target, TargetLineColor);
  PutField<double>(p + off::Reference, ReferenceLevel);
  PutField<double>(p + off::Low, IndexLow);
  PutField<double>(p + off::High, IndexHigh);
  return b;
}

// Reads at the same offsets and widths that ToBytes writes; numbers are taken as stored, with no
// range check.
TOutputDefinition TOutputDefinition::FromBytes(const Bytes& b) {
  TOutputDefinition d;
  const std::uint8_t* p = b.data();
  d.OutKind = p[off::OutKind];
  d.CriticalChange = GetField<double>(p + off::CriticalChange);
  d.Direction = GetField<std::int32_t>(p + off::Direction);
  d.Comparison = GetField<std::int32_t>(p + off::Comparison);
  std::memcpy(d.Switches.data(), p + off::Switches, d.Switches.size());
  d.Kind = GetField<std::int32_t>(p + off::Kind);
  TPriceIndexRecord::Bytes index{};
  std::memcpy(index.data(), p + off::Index, kPriceIndexRecordSize);
  d.Index = TPriceIndexRecord::FromBytes(index);
  d.BSS.MinimumSwing = GetField<double>(p + off::BSS + kBssSwing);
  d.BSS.Kind = GetField<std::int32_t>(p + off::BSS + kBssKind);
  d.BSS.Period = GetField<std::int32_t>(p + off::BSS + kBssPeriod);
  d.BSS.Min = GetField<double>(p + off::BSS + kBssMin);
  d.BSS.Max = GetField<double>(p + off::BSS + kBssMax);
  d.FullName = GetShortString(p + off::FullName, kNameRoom);
  d.ShortName = GetShortString(p + off::ShortName, kNameRoom);
  d.NNLineColor = GetField<std::uint32_t>(p + off::NN);
  d.LinearLineColor = GetField<std::uint32_t>(p + off::Linear);
  d.TargetLineColor = GetField<std::uint32_t>(p + off::Target);
  d.ReferenceLevel = GetField<double>(p + off::Reference);
  d.IndexLow = GetField<double>(p + off::Low);
  d.IndexHigh = GetField<double>(p + off::High);
  return d;
}

// Rows repeat every three outputs: 3 gets row 0 again and 4 gets row 1. The sign test comes before
// the remainder because -1 % 3 is -1 in C++, which would index ahead of the table.
TOutputColors DefaultOutputColors(std::int32_t output_number) {
  static constexpr TOutputColors kRows[3] = {
      {0x0000FF, 0xFF0000, 0x000000},
      {0xEB00FF, 0x9B8A00, 0x6A0070},
      {0x678BFF, 0x89A75F, 0x6A6F2D},
  };
  // A negative number is no output of a list; it takes row 0.
  const std::int32_t row = output_number >= 0 ? output_number % 3 : 0;
  return kRows[row];
}

void WriteOutputDefinition(const TOutputDefinition& def, TSpecIniFile& ini,
                           const std::string& section) {
  ini.WriteInteger(section, "OutKind", def.OutKind);
  ini.WriteString(section, "OutBSS", BSSParamsToText(def.BSS));
  ini.WriteFloat(section, "CriticalChange", def.CriticalChange);
  ini.WriteInteger(section, "ComboBox1ItemIndex", def.Direction);
  ini.WriteInteger(section, "ComboBox3ItemIndex", def.Comparison);
  // Key numbers start at one, so switch 0 is stored as SpeedButton1Down. Only on or off is kept,
  // while the byte record copies the switch's byte as it is.
  for (std::size_t i = 0; i < def.Switches.size(); ++i)
    ini.WriteBool(section, "SpeedButton" + std::to_string(i + 1) + "Down", def.Switches[i] != 0);
  ini.WriteInteger(section, "Kind", def.Kind);
  ini.WriteString(section, "FullName", def.FullName);
  ini.WriteString(section, "ShortName", def.ShortName);
  WriteIndicatorSettings(ini, section, def.Index);
  ini.WriteInteger(section, "NN_Line_Color", AsInt(def.NNLineColor));
  // The key says BB where the field says Linear; the reader looks for this same spelling.
  ini.WriteInteger(section, "BB_Line_Color", AsInt(def.LinearLineColor));
  ini.WriteInteger(section, "Target_Line_Color", AsInt(def.TargetLineColor));
}

// Updates def in place: for most keys the value already in def is the fallback, so the caller's
// starting values matter. Fields without a key here stay as they were.
void ReadOutputDefinition(TOutputDefinition& def, const TSpecIniFile& ini,
                          const std::string& section) {
  // The kind is a byte: a stored number outside 0..255 keeps the current one.
  const std::int32_t kind = ini.ReadInteger(section, "OutKind", def.OutKind);
  // Without the test a stored 256 would narrow to 0 and pass for a different kind.
  if (kind >= 0 && kind <= 255) def.OutKind = static_cast<std::uint8_t>(kind);
  // The fallback is a fixed text, so a missing key does not keep the signal settings def came
  // with.
  def.BSS = BSSParamsFromText(ini.ReadString(section, "OutBSS", ""));
  def.CriticalChange = ini.ReadFloat(section, "CriticalChange", def.CriticalChange);
  def.Direction = ini.ReadInteger(section, "ComboBox1ItemIndex", def.Direction);
  def.Comparison = ini.ReadInteger(section, "ComboBox3ItemIndex", def.Comparison);
  for (std::size_t i = 0; i < def.Switches.size(); ++i) {
    // When its key is missing this one switch goes off even if def had it on; the others keep
    // their state.
    const bool fallback = i == kSwitchDetrendedZigzag ? false : def.Switches[i] != 0;
    def.Switches[i] =
        ini.ReadBool(section, "SpeedButton" + std::to_string(i + 1) + "Down", fallback) ? 1 : 0;
  }
  def.Kind = ini.ReadInteger(section, "Kind", def.Kind);
  // Cut to the room that the byte record gives a name; as with the signal settings, the current
  // name is no fallback.
  def.FullName = ini.ReadString(section, "FullName", "").substr(0, TOutputDefinition::kNameRoom);
  def.ShortName = ini.ReadString(section, "ShortName", "").substr(0, TOutputDefinition::kNameRoom);
  ReadIndicatorSettings(ini, section, def.Index);
  def.NNLineColor = AsColour(ini.ReadInteger(section, "NN_Line_Color", AsInt(def.NNLineColor)));
  def.LinearLineColor =
      AsColour(ini.ReadInteger(section, "BB_Line_Color", AsInt(def.LinearLineColor)));
  def.TargetLineColor =
      AsColour(ini.ReadInteger(section, "Target_Line_Color", AsInt(def.TargetLineColor)));
}

}  // namespace pendrel
