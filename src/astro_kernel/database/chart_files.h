#pragma once
// Chart files of six formats, chosen by the file's extension: 0 ".WDD"
// (228-byte records), 1 ".KVX" (227-byte records with computed positions),
// 2 ".DDD" (text lines in the DOS Cyrillic code page), 3 ".QRN" and
// ".QRN_MTM1" (the 369-byte chart-database records), 4 ".FIL" (15,049-byte
// records, read only), 5 ".CSV" (comma lines); -1 any other.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/database/chart_database.h"

namespace pendrel {

class TProgressGaugeRef;

inline constexpr std::size_t kWddRecordBytes = 228;
inline constexpr std::size_t kKvxRecordBytes = 227;
inline constexpr std::size_t kFilRecordBytes = 15049;
// A ".KVX" name: 25 bytes, the characters followed by a closing zero.
inline constexpr std::size_t kKvxNameMax = 24;

int ChartFileFormat(std::string_view file_name);

// The ".DDD" line of a record: the name with blanks as "_" (trailing ones
// dropped), a blank, the UT date and time and the place when it is not 0.
std::string ChartDbRecordToLine(const TChartDbRecord& record);
// The ".CSV" line of a record.
std::string ChartDbRecordToCsvLine(const TChartDbRecord& record);
// Layout 0 the ".DDD" line, 1 the ".CSV" line. The zone, place text,
// further bytes and extension block are cleared first; false when the line
// does not parse.
bool ChartDbRecordFromLine(std::string_view line, int layout, TChartDbRecord& record);

// The 227-byte ".KVX" record of a chart computed for the record's birth
// data (all objects, with their motion).
void EncodeKvxRecord(const TChartDbRecord& record, std::span<std::uint8_t, kKvxRecordBytes> out);
void DecodeKvxRecord(std::span<const std::uint8_t, kKvxRecordBytes> in, TChartDbRecord& record);

// Scrambled ".QRN" records carry a five-byte marker at bytes 299..303; the
// marker and the constants of the key are settings, and with no marker no
// record counts as scrambled. Files written here are never scrambled.
struct ChartFileSettings {
  std::string ScrambleMarker;  // 5 bytes, or empty
  std::int32_t ScrambleMultiplier = 0;
  std::int32_t ScrambleModulus = 256;
  double TimeFactor = 0;
  double LatitudeFactor = 0;
  double LongitudeFactor = 0;
};
ChartFileSettings& ChartFiles();

// Result codes of ReadNext and ReadAt.
enum ChartReadResult : int {
  kChartReadValid = 0,
  kChartReadFailed = 1,
  kChartReadBadLine = 2,
  kChartReadInvalidRecord = 3,
};

class TChartFile {
 public:
  // Reads the whole file in the format; false when it cannot be read or the
  // format is -1.
  bool Open(const std::string& file_name, int format);
  bool Eof() const;
  void Close();
  // Records in the file (a cut-off last record not counted), or its
  // non-empty lines; the reading starts again at the first.
  int Count();
  // The next chart; its mark is 0. Text formats skip empty lines.
  int ReadNext(TChartDbRecord& record);
  int ReadAt(int index, TChartDbRecord& record);

  int Format() const { return format_; }
  const std::string& FileName() const { return file_name_; }

 private:
  std::size_t RecordBytes() const;

  int format_ = -1;
  std::string file_name_;
  std::string bytes_;
  std::vector<std::string> lines_;  // the non-empty lines of a text format
  std::size_t position_ = 0;        // record or line index
  bool open_ = false;
};

// Writes every record whose mark is not 6 in the format of the file's
// extension, through a temporary file (the old file stays when writing
// fails); false, with nothing written, for -1 and ".FIL". For ".KVX" each
// chart is computed, the gauge (when given) following the records.
bool WriteChartFile(std::span<const TChartDbRecord> records, const std::string& file_name,
                    TProgressGaugeRef* progress = nullptr);
// Removes the charts at the indexes (counted as ReadAt counts them; others
// ignored) and writes the rest back. A text file keeps every other line,
// with its line end, byte for byte. False when the file cannot be read or
// written, or its format is not written.
bool DeleteChartFileRecords(const std::string& file_name, std::span<const int> indexes);

}  // namespace pendrel
