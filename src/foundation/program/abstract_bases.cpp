/*
 * Turns a chart header into its 436 stored bytes and back. The writer and the reader go through
 * the same offsets, so a layout change made in the constants reaches both directions.
 * CopyChartHeader uses the reader to take the header from the front of a user object's definition.
 */
#include "foundation/program/abstract_bases.h"

#include <cstring>

#include "foundation/files/byte_fields.h"

namespace pendrel {
namespace {

// Offsets of the header fields.
constexpr std::size_t kName = 12;
// Each text takes its length byte plus its full room, whatever its real length, so every offset is
// fixed: 12 + 1 + 100 = 113 here, then 214, 274, 325 and 376 for the fields that follow.
constexpr std::size_t kSecondName = kName + 1 + kChartHeaderNameMax;
constexpr std::size_t kNumericBlock = kSecondName + 1 + kChartHeaderNameMax;
constexpr std::size_t kText1 = kNumericBlock + 60;
constexpr std::size_t kText2 = kText1 + 1 + kChartHeaderTextMax;
constexpr std::size_t kFurther = kText2 + 1 + kChartHeaderTextMax;
// 376 + 60 = 436; a changed room or block size stops the build here.
static_assert(kFurther + 60 == kChartHeaderSize);

}  // namespace

std::array<std::uint8_t, kChartHeaderSize> ChartHeaderToBytes(const TChartHeader& h) {
  // Starts as zeros, so a byte that no field writer touches has a defined value.
  std::array<std::uint8_t, kChartHeaderSize> bytes{};
  PutField<std::int32_t>(&bytes[0], h.RecordNumber);
  PutField<std::int32_t>(&bytes[4], h.Value1);
  PutField<std::int32_t>(&bytes[8], h.Value2);
  PutShortString(&bytes[kName], h.Name, kChartHeaderNameMax);
  PutShortString(&bytes[kSecondName], h.SecondName, kChartHeaderNameMax);
  std::memcpy(&bytes[kNumericBlock], h.NumericBlock.data(), h.NumericBlock.size());
  PutShortString(&bytes[kText1], h.Text1, kChartHeaderTextMax);
  PutShortString(&bytes[kText2], h.Text2, kChartHeaderTextMax);
  std::memcpy(&bytes[kFurther], h.FurtherFields.data(), h.FurtherFields.size());
  return bytes;
}

TChartHeader ChartHeaderFromBytes(std::span<const std::uint8_t, kChartHeaderSize> bytes) {
  TChartHeader h;
  h.RecordNumber = GetField<std::int32_t>(&bytes[0]);
  h.Value1 = GetField<std::int32_t>(&bytes[4]);
  h.Value2 = GetField<std::int32_t>(&bytes[8]);
  h.Name = GetShortString(&bytes[kName], kChartHeaderNameMax);
  h.SecondName = GetShortString(&bytes[kSecondName], kChartHeaderNameMax);
  // The two 60-byte blocks are copied as they stand, without decoding any number in them.
  std::memcpy(h.NumericBlock.data(), &bytes[kNumericBlock], h.NumericBlock.size());
  h.Text1 = GetShortString(&bytes[kText1], kChartHeaderTextMax);
  h.Text2 = GetShortString(&bytes[kText2], kChartHeaderTextMax);
  std::memcpy(h.FurtherFields.data(), &bytes[kFurther], h.FurtherFields.size());
  return h;
}

void CopyChartHeader(const TNewObject& object, TChartHeader& out) {
  // The span covers the first 436 of the definition's 472 bytes; the 36 after them are not read.
  out = ChartHeaderFromBytes(
      std::span<const std::uint8_t, kChartHeaderSize>(object.Def.data(), kChartHeaderSize));
}

}  // namespace pendrel
