#pragma once
// The chart-database record: the birth data, name and extension block of a
// chart in 369 bytes, as the chart database files keep it; and the
// program-wide list that mirrors the three current charts.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"

namespace pendrel {

inline constexpr std::size_t kChartDbRecordBytes = 369;
inline constexpr std::size_t kChartHeaderBytes = 125;
inline constexpr std::size_t kChartDbNameMax = 100;
// Records with this mark are left out when a file is written.
inline constexpr std::uint8_t kChartMarkLeftOut = 6;

struct TChartDbRecord {
  // Year, month and day are kept in 16 bits in the stored form.
  TBirthData Header;
  std::string Name;  // at most 100 bytes
  std::uint8_t Reserved = 0;
  std::uint8_t Mark = 0;
  std::array<std::uint8_t, kChartExtensionBytes> Extension{};
};

// The stored form: the packed header (125 bytes), the name (length byte and
// 100), bytes 226 and 227, the extension block.
void EncodeChartDbRecord(const TChartDbRecord& record,
                         std::span<std::uint8_t, kChartDbRecordBytes> out);
void DecodeChartDbRecord(std::span<const std::uint8_t, kChartDbRecordBytes> in,
                         TChartDbRecord& record);
// The 125-byte header of the birth data: year, month, day narrowed to 16
// bits (the year widened back with its sign, month and day without), time, zone, place text,
// latitude, longitude, the further 8 bytes.
void PackChartHeader(const TBirthData& block, std::span<std::uint8_t, kChartHeaderBytes> out);
void UnpackChartHeader(std::span<const std::uint8_t, kChartHeaderBytes> in, TBirthData& block);

// A record from birth data and a name (as task files keep them): marks and
// extension block zero.
TChartDbRecord ChartToDbRecord(const TBirthData& block, const std::string& name);
// A record from a chart: its birth data, name and extension block.
TChartDbRecord ChartDbRecordFromChart(const TChartRec& chart);

class TOperating_BD {
 public:
  int Add(const TChartDbRecord& record);
  // False for an index outside the list (the output left alone).
  bool Get(int index, TChartDbRecord& record) const;
  bool Put(int index, const TChartDbRecord& record);
  int Count() const { return static_cast<int>(records_.size()); }
  // Entries 0..2 take the header, name and extension block of the first
  // three program charts, keeping their marks.
  void FillFromCurrentCharts();
  // Appends a record of program chart `chart_number` (1..6) with the mark;
  // false for another number.
  bool AddChart(int chart_number, std::uint8_t mark, std::int16_t& index);

 private:
  std::vector<TChartDbRecord> records_;
};

// The program's list, holding at first three records of the first three
// program charts.
TOperating_BD& ProgramChartList();

}  // namespace pendrel
