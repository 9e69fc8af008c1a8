/*
 * Builds the fixed-size link file in memory from the birth data and names of two charts, then
 * writes it in one step. WriteInterLinkFile refuses a missing moment before it touches the charts,
 * and each record is packed into its own slice of one buffer.
 */
#include "shell/chart_link.h"

#include <array>

#include "foundation/chart/chart_record.h"
#include "foundation/files/byte_fields.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "shell/main_chart_gestures.h"

namespace pendrel {

void PackInterLinkRecord(const TChartRec& chart,
                         std::span<std::uint8_t, kInterLinkRecordBytes> out) {
  TBirthData block;
  std::string name;
  CopyBirthData(chart, block, name);
  PackBirthData(block, out.first<kBirthDataBytes>());
  PutShortString(out.data() + kBirthDataBytes, name, kShortStringMax);
}

std::string InterLinkFileBytes(const TChartRec& chart0, const TChartRec& chart2, double moment) {
  // The birth data, a length byte and 255 characters: 131 + 1 + 255 = 387.
  static_assert(kBirthDataBytes + 1 + kShortStringMax == kInterLinkRecordBytes);
  std::array<std::uint8_t, kInterLinkFileBytes> bytes{};
  // Zeroed first, so a byte that packing leaves untouched is written as 0.
  const std::span<std::uint8_t, kInterLinkFileBytes> all(bytes);
  PackInterLinkRecord(chart0, all.subspan<0, kInterLinkRecordBytes>());
  PackInterLinkRecord(chart0, all.subspan<kInterLinkRecordBytes, kInterLinkRecordBytes>());
  TChartRec at_moment = chart2;
  // Only the copy's birth data is changed; its name remains that of chart 2.
  SetChartFromCenturies(at_moment.BirthData, moment);
  PackInterLinkRecord(at_moment, all.subspan<2 * kInterLinkRecordBytes, kInterLinkRecordBytes>());
  // The length is passed explicitly because the bytes may contain zeros, which would otherwise end
  // the string early.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool WriteInterLinkFile(const std::string& path, double moment) {
  if (NoChartValue(moment)) return false;
  const auto& charts = ProgramCharts();
  return platform::WriteFileAtomic(path, InterLinkFileBytes(charts[0], charts[2], moment));
}

}  // namespace pendrel
