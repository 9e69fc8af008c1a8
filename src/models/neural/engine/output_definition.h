#pragma once
// The definition of one neural-net output: the price event to forecast
// (a move of at least a percentage, turning points of a zigzag, or a price
// index), the series it is computed from, the signal settings of its model
// curve, its names and its three line colours. Each output object keeps one
// and the price-events master fills one. Stored as a 446-byte record inside
// other records and, key by key, in the output list files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/program/price_index_record.h"
#include "models/neural/signals/trade_simulation.h"

namespace pendrel {

class TSpecIniFile;

// OutKind values.
enum TOutputKind : std::uint8_t {
  kOutputPriceChange = 0,
  kOutputTurningPoints = 1,
  kOutputPriceIndex = 2,
};

// The five turning-point switches, in their order.
enum TTurningSwitch : std::size_t {
  kSwitchTop = 0,
  kSwitchBottom = 1,
  kSwitchAbsTrendChanges = 2,
  kSwitchTrendChanges = 3,
  kSwitchDetrendedZigzag = 4,
};

struct TOutputDefinition {
  static constexpr std::size_t kSize = 446;
  static constexpr std::size_t kNameRoom = 100;

  // 0
  std::uint8_t OutKind = kOutputPriceChange;
  // 1: the least change as a fraction (0.03 for 3 %), up/down only.
  double CriticalChange = 0;
  // 9: 0 up, 1 down.
  std::int32_t Direction = 0;
  // 13: 0 prior close to close, 1 open to close.
  std::int32_t Comparison = 0;
  // 17: TOP, BOTTOM, absolute trend changes, trend changes, detrended zigzag.
  std::array<std::uint8_t, 5> Switches{};
  // 22: the event code shown (1 up, 0 down, 2 top, 3 bottom, 4 price index,
  // 10 abs trend changes, 11 trend changes, 12 detrended zigzag).
  std::int32_t Kind = 0;
  // 26: the series the output is computed from.
  TPriceIndexRecord Index;
  // 176: the signals of the model curve.
  TBSS_Params BSS;
  // 208, 309: string[100] each.
  std::string FullName;
  std::string ShortName;
  // 410, 414, 418: 0x00BBGGRR.
  std::uint32_t NNLineColor = 0;
  std::uint32_t LinearLineColor = 0;
  std::uint32_t TargetLineColor = 0;
  // 422, 430, 438: set by the computation, never stored in files. The
  // reference level is the normalised level of 0 of a price index (1e10 for
  // none); low and high the range a price index was normalised over.
  double ReferenceLevel = 1e10;
  double IndexLow = 0;
  double IndexHigh = 0;

  bool Switch(TTurningSwitch s) const { return Switches[s] != 0; }

  using Bytes = std::array<std::uint8_t, kSize>;
  Bytes ToBytes() const;
  static TOutputDefinition FromBytes(const Bytes& bytes);
};

// The default line colours of output number n (0-based), from row n mod 3.
struct TOutputColors {
  std::uint32_t NN = 0;
  std::uint32_t Linear = 0;
  std::uint32_t Target = 0;
};
TOutputColors DefaultOutputColors(std::int32_t output_number);

// The definition under its keys in `section`: OutKind, OutBSS,
// CriticalChange, ComboBox1ItemIndex, ComboBox3ItemIndex, SpeedButton1Down
// .. SpeedButton5Down, Kind, FullName, ShortName, the indicator settings,
// NN_Line_Color, BB_Line_Color, Target_Line_Color.
void WriteOutputDefinition(const TOutputDefinition& def, TSpecIniFile& ini,
                           const std::string& section);
// Missing keys keep the record's values, except the names and OutBSS (read
// as "", which gives the signal defaults) and SpeedButton5Down (false).
void ReadOutputDefinition(TOutputDefinition& def, const TSpecIniFile& ini,
                          const std::string& section);

}  // namespace pendrel
