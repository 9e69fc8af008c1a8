#pragma once
// The price index: which series of the loaded price history an analysis
// window works on (the close, a moving average, an oscillator, a zigzag
// line, ...), and the indicator settings of a price history's field slots,
// which are the same 150 bytes. The record is kept and copied whole; only the
// fields of its kind mean anything, the others keep whatever was stored.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "foundation/files/byte_fields.h"

namespace pendrel {

inline constexpr std::size_t kPriceIndexRecordSize = 150;

// Kinds 0..12; -1 marks a price-history slot without indicator.
enum PriceIndexKind : std::int32_t {
  kIndexStandard = 0,
  kIndexMovingAverage = 1,
  kIndexOscillator = 2,
  kIndexRelativeOscillator = 3,
  kIndexMacd = 4,
  kIndexZigzag = 5,
  kIndexIntradayChange = 6,
  kIndexVolatility = 7,
  kIndexRsi = 8,
  kIndexBigChanges = 9,
  kIndexAdx = 10,
  kIndexHurst = 11,
  kIndexSmoothMomentum = 12,
};
inline constexpr int kPriceIndexKindCount = 13;

// Byte offsets of the fields in the stored record.
namespace price_index_offset {
inline constexpr std::size_t Kind = 0, StdField = 4, MaWindow = 8, MaMethod = 12, MaField = 16,
                             OscWindow = 20, OscMethod = 24, OscField = 28, RpoWindow1 = 32,
                             RpoWindow2 = 36, RpoWindow3 = 40, RpoMethod = 44, RpoField = 48,
                             ZigHighLow = 52, ZigField = 53, ZigSmooth = 57, ZigPercent = 61,
                             ZigForm = 69, ZigCurvature = 73, ZigSkipGaps = 81, ZigWaveHL = 82,
                             ZigForce = 83, ZigLastWave = 84, VolKind = 85, VolMethod = 89,
                             VolAlpha = 93, VolThreshold = 101, RsiPeriod = 109, BigInPercent = 113,
                             BigMinChange = 114, AdxPeriod = 122, HurstWindow = 126,
                             HurstKind = 130, SmField = 134, SmWindow = 138, SmMethod = 142,
                             SmLag = 146;
}  // namespace price_index_offset

class TPriceIndexRecord {
 public:
  using Bytes = std::array<std::uint8_t, kPriceIndexRecordSize>;

  // All bytes 0.
  TPriceIndexRecord() = default;
  static TPriceIndexRecord FromBytes(const Bytes& bytes);
  const Bytes& ToBytes() const { return bytes_; }

  bool operator==(const TPriceIndexRecord&) const = default;

#define PENDREL_INDEX_FIELD(Type, Name)         \
  Type Name() const {                           \
    return Get<Type>(price_index_offset::Name); \
  }                                             \
  void Set##Name(Type value) {                  \
    Put<Type>(price_index_offset::Name, value); \
  }

  PENDREL_INDEX_FIELD(std::int32_t, Kind)
  // Kind 0: the bar field code shown (0..110).
  PENDREL_INDEX_FIELD(std::int32_t, StdField)
  // Kind 1. Averaging methods: 0 Simple, 1 Exponent, 2 Symmetric1,
  // 3 Symmetric2. Price fields: 0 Open, 1 High, 2 Low, 3 Close, 4 Volume,
  // 5 Open Interest, 6 RSI.
  PENDREL_INDEX_FIELD(std::int32_t, MaWindow)
  PENDREL_INDEX_FIELD(std::int32_t, MaMethod)
  PENDREL_INDEX_FIELD(std::int32_t, MaField)
  // Kind 2.
  PENDREL_INDEX_FIELD(std::int32_t, OscWindow)
  PENDREL_INDEX_FIELD(std::int32_t, OscMethod)
  PENDREL_INDEX_FIELD(std::int32_t, OscField)
  // Kind 3; RpoWindow3 0 = no divisor; RpoField also 6 (H+L+C)/3, 7 (H+L)/2.
  PENDREL_INDEX_FIELD(std::int32_t, RpoWindow1)
  PENDREL_INDEX_FIELD(std::int32_t, RpoWindow2)
  PENDREL_INDEX_FIELD(std::int32_t, RpoWindow3)
  PENDREL_INDEX_FIELD(std::int32_t, RpoMethod)
  PENDREL_INDEX_FIELD(std::int32_t, RpoField)
  // Kind 5 (zigzag): percent is the critical change, form 0 Zigzag Line,
  // 1 Detrended Zigzag, 2 Up/Down Trend Zones, 3 Half Way Trend Zones,
  // 4 Trend Phase; wave 0 close to close, 1 high to low; last wave 25..100 %.
  PENDREL_INDEX_FIELD(bool, ZigHighLow)
  PENDREL_INDEX_FIELD(std::int32_t, ZigField)
  PENDREL_INDEX_FIELD(std::int32_t, ZigSmooth)
  PENDREL_INDEX_FIELD(double, ZigPercent)
  PENDREL_INDEX_FIELD(std::int32_t, ZigForm)
  PENDREL_INDEX_FIELD(double, ZigCurvature)
  PENDREL_INDEX_FIELD(bool, ZigSkipGaps)
  PENDREL_INDEX_FIELD(std::uint8_t, ZigWaveHL)
  PENDREL_INDEX_FIELD(std::uint8_t, ZigForce)
  PENDREL_INDEX_FIELD(std::uint8_t, ZigLastWave)
  // Kind 7: 0 true ranges, 1 close to previous close; alpha of the average;
  // values below the threshold become 0.
  PENDREL_INDEX_FIELD(std::int32_t, VolKind)
  PENDREL_INDEX_FIELD(std::int32_t, VolMethod)
  PENDREL_INDEX_FIELD(double, VolAlpha)
  PENDREL_INDEX_FIELD(double, VolThreshold)
  // Kind 8.
  PENDREL_INDEX_FIELD(std::int32_t, RsiPeriod)
  // Kind 9: 0 absolute changes, 1 % changes.
  PENDREL_INDEX_FIELD(std::uint8_t, BigInPercent)
  PENDREL_INDEX_FIELD(double, BigMinChange)
  // Kinds 10 and 11.
  PENDREL_INDEX_FIELD(std::int32_t, AdxPeriod)
  PENDREL_INDEX_FIELD(std::int32_t, HurstWindow)
  PENDREL_INDEX_FIELD(std::int32_t, HurstKind)
  // Kind 12.
  PENDREL_INDEX_FIELD(std::int32_t, SmField)
  PENDREL_INDEX_FIELD(std::int32_t, SmWindow)
  PENDREL_INDEX_FIELD(std::int32_t, SmMethod)
  PENDREL_INDEX_FIELD(std::int32_t, SmLag)
#undef PENDREL_INDEX_FIELD

 private:
  template <typename T>
  T Get(std::size_t offset) const {
    if constexpr (std::is_same_v<T, bool>)
      return bytes_[offset] != 0;
    else
      return GetField<T>(&bytes_[offset]);
  }
  template <typename T>
  void Put(std::size_t offset, T value) {
    if constexpr (std::is_same_v<T, bool>)
      bytes_[offset] = value ? 1 : 0;
    else
      PutField<T>(&bytes_[offset], value);
  }

  Bytes bytes_{};
};

// A price history's indicator settings are the same record.
using TIndicatorSettings = TPriceIndexRecord;

// Whether a series is one of those that lists of outputs mark: a standard
// field 19..22 or 61..62, an exponential oscillator of the close, or a
// relative oscillator of the close with first window 1 and exponential
// averaging.
bool IndicatorSettingsFlag(const TIndicatorSettings& settings);

// By kind 0..12: "Standard" .. "Smooth Momentum".
const std::array<std::string, kPriceIndexKindCount>& PriceIndexKindNames();
// The price fields of the index lists: "Open" .. "Open Int", "RSI".
const std::array<std::string, 7>& PriceIndexFieldNames();

// The program-wide record that every price-index frame starts from: a
// relative price oscillator of the close, MA1 1, MA2 50, MA3 50, exponential.
TPriceIndexRecord& DefaultPriceIndex();
// Its contents at start.
TPriceIndexRecord BuiltInDefaultPriceIndex();

}  // namespace pendrel
