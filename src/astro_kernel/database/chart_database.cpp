/*
 * Converts chart records to and from their fixed 369-byte form and keeps the program's list of
 * such records. Packing goes through the full birth-data form, whose date fields are narrowed for
 * the header; encoding then adds name, marks and extension at fixed offsets. Records made from
 * charts are copies, so the list follows later chart changes only when FillFromCurrentCharts is
 * called.
 */
#include "astro_kernel/database/chart_database.h"

#include <algorithm>

#include "foundation/files/byte_fields.h"
#include "foundation/text/short_string.h"

namespace pendrel {

void PackChartHeader(const TBirthData& block, std::span<std::uint8_t, kChartHeaderBytes> out) {
  std::array<std::uint8_t, kBirthDataBytes> full{};
  PackBirthData(block, full);
  std::uint8_t* at = out.data();
  // The date shrinks from 12 bytes to 6, so everything behind it moves forward by 6 bytes.
  PutField(at + 0, static_cast<std::int16_t>(block.Year));
  PutField(at + 2, static_cast<std::int16_t>(block.Month));
  PutField(at + 4, static_cast<std::int16_t>(block.Day));
  // Time, zone, place, latitude, longitude and the further bytes follow the
  // three 32-bit date fields of the full form.
  std::copy(full.begin() + 12, full.end(), out.begin() + 6);
}

void UnpackChartHeader(std::span<const std::uint8_t, kChartHeaderBytes> in, TBirthData& block) {
  std::array<std::uint8_t, kBirthDataBytes> full{};
  std::copy(in.begin() + 6, in.end(), full.begin() + 12);
  // The date fields of the full form are still zero here, so the real date must be set after this
  // call; in the other order it would be lost.
  UnpackBirthData(full, block);
  const std::uint8_t* at = in.data();
  // The year is written signed, so years before the common era come back
  // as they went in.
  block.Year = GetField<std::int16_t>(at + 0);
  block.Month = GetField<std::uint16_t>(at + 2);
  block.Day = GetField<std::uint16_t>(at + 4);
}

void EncodeChartDbRecord(const TChartDbRecord& record,
                         std::span<std::uint8_t, kChartDbRecordBytes> out) {
  // Bytes that no field below writes are thereby zero, whatever the caller's buffer held before.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  PackChartHeader(record.Header, out.subspan<0, kChartHeaderBytes>());
  // The name takes its length byte at 125 and up to 100 characters, ending at 225, just before the
  // two single bytes.
  PutShortString(out.data() + 125, record.Name, kChartDbNameMax);
  out[226] = record.Reserved;
  out[227] = record.Mark;
  // From 228 to the end of the record there are 141 bytes, which the extension block has to match.
  std::copy(record.Extension.begin(), record.Extension.end(), out.begin() + 228);
}

void DecodeChartDbRecord(std::span<const std::uint8_t, kChartDbRecordBytes> in,
                         TChartDbRecord& record) {
  UnpackChartHeader(in.subspan<0, kChartHeaderBytes>(), record.Header);
  record.Name = GetShortString(in.data() + 125, kChartDbNameMax);
  record.Reserved = in[226];
  record.Mark = in[227];
  std::copy(in.begin() + 228, in.end(), record.Extension.begin());
}

TChartDbRecord ChartToDbRecord(const TBirthData& block, const std::string& name) {
  TChartDbRecord r;
  r.Header = block;
  // Both texts are cut here to the length their stored fields can hold, so the record equals what
  // a later decode returns.
  r.Header.Text = LeftShort(block.Text, kBirthDataTextMax);
  r.Name = LeftShort(name, kChartDbNameMax);
  return r;
}

TChartDbRecord ChartDbRecordFromChart(const TChartRec& chart) {
  TChartDbRecord r = ChartToDbRecord(chart.BirthData, chart.ChartName);
  r.Extension = chart.Extension;
  return r;
}

int TOperating_BD::Add(const TChartDbRecord& record) {
  records_.push_back(record);
  return Count() - 1;
}

bool TOperating_BD::Get(int index, TChartDbRecord& record) const {
  if (index < 0 || index >= Count()) return false;
  record = records_[static_cast<std::size_t>(index)];
  return true;
}

bool TOperating_BD::Put(int index, const TChartDbRecord& record) {
  if (index < 0 || index >= Count()) return false;
  records_[static_cast<std::size_t>(index)] = record;
  return true;
}

void TOperating_BD::FillFromCurrentCharts() {
  for (int i = 0; i < 3 && i < Count(); ++i) {
    // The three fields are assigned one by one because replacing the whole record would clear Mark
    // and Reserved. A list shorter than three is updated as far as it goes and is not extended.
    TChartDbRecord& r = records_[static_cast<std::size_t>(i)];
    const TChartDbRecord made =
        ChartDbRecordFromChart(ProgramCharts()[static_cast<std::size_t>(i)]);
    r.Header = made.Header;
    r.Name = made.Name;
    r.Extension = made.Extension;
  }
}

bool TOperating_BD::AddChart(int chart_number, std::uint8_t mark, std::int16_t& index) {
  // Chart numbers count from 1 while the chart array counts from 0. A refused number leaves the
  // list and index as they were.
  if (chart_number < 1 || chart_number > kProgramChartCount) return false;
  TChartDbRecord r =
      ChartDbRecordFromChart(ProgramCharts()[static_cast<std::size_t>(chart_number - 1)]);
  r.Mark = mark;
  index = static_cast<std::int16_t>(Add(r));
  return true;
}

TOperating_BD& ProgramChartList() {
  // The list is built on the first call, from the charts as they stand at that moment; later calls
  // return the same object.
  static TOperating_BD list = [] {
    TOperating_BD made;
    for (int i = 0; i < 3; ++i)
      made.Add(ChartDbRecordFromChart(ProgramCharts()[static_cast<std::size_t>(i)]));
    return made;
  }();
  return list;
}

}  // namespace pendrel
