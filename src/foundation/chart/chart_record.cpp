/*
 * Packs birth data into its fixed 131-byte layout and back, and owns the program's chart records,
 * which are created together on first use.
 */
#include "foundation/chart/chart_record.h"

#include <algorithm>

#include "foundation/files/byte_fields.h"

namespace pendrel {

void SetStartupObjectFlags(TChartRec& chart) {
  chart.ObjectFlags.fill(0);
  for (int i = 0; i <= 14; ++i) chart.ObjectFlags[i] = 1;
  for (int i = 18; i <= 30; ++i) chart.ObjectFlags[i] = 1;
  // Must follow the loop above, which would otherwise reset these to 1. Objects 18, 27 and 30 stay
  // at 1; 15..17 and 31..39 stay off.
  for (int i = 19; i <= 26; ++i) chart.ObjectFlags[i] = 9;
  chart.ObjectFlags[28] = 9;
  chart.ObjectFlags[29] = 9;
}

void PackBirthData(const TBirthData& block, std::span<std::uint8_t, kBirthDataBytes> out) {
  std::uint8_t* at = out.data();
  // Clears the whole block first, so no byte left unwritten keeps old contents.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  PutField(at + 0, block.Year);
  PutField(at + 4, block.Month);
  PutField(at + 8, block.Day);
  PutField(at + 12, block.LocalTime);
  PutField(at + 20, block.TimeZone);
  // The length byte and 78 characters fill 28..106, which is why the latitude starts at 107.
  PutShortString(at + 28, block.Text, kBirthDataTextMax);
  PutField(at + 107, block.Latitude);
  PutField(at + 115, block.Longitude);
  PutField(at + 123, block.FurtherValue);
}

void UnpackBirthData(std::span<const std::uint8_t, kBirthDataBytes> in, TBirthData& block) {
  const std::uint8_t* at = in.data();
  block.Year = GetField<std::int32_t>(at + 0);
  block.Month = GetField<std::int32_t>(at + 4);
  block.Day = GetField<std::int32_t>(at + 8);
  block.LocalTime = GetField<double>(at + 12);
  block.TimeZone = GetField<double>(at + 20);
  block.Text = GetShortString(at + 28, kBirthDataTextMax);
  block.Latitude = GetField<double>(at + 107);
  block.Longitude = GetField<double>(at + 115);
  block.FurtherValue = GetField<double>(at + 123);
}

std::array<TChartRec, kProgramChartCount>& ProgramCharts() {
  static std::array<TChartRec, kProgramChartCount> charts = [] {
    std::array<TChartRec, kProgramChartCount> made{};
    // Only the first chart gets switches; the other five start with every object off.
    SetStartupObjectFlags(made[0]);
    return made;
  }();
  return charts;
}

}  // namespace pendrel
