/*
 * Reads a chart file of a chosen format into a common list of entries, and writes such a list as a
 * chart-database file. ReadForeignChartFile is the entry point: it settles the format, then either
 * lets TChartFile read one of the program's own files or loads all bytes and passes them to the
 * matching parser. The number and packing helpers at the end are shared with those parsers.
 */
#include "astrology/data_bank/foreign_chart_reader.h"

#include <limits>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/asc_chart_file.h"
#include "astrology/data_bank/cht_chart_file.h"
#include "astrology/data_bank/quick_chart_file.h"
#include "astrology/data_bank/zet_chart_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The program's own chart files: every chart that reads as valid.
bool ReadOwnChartFile(const std::string& file_name, std::vector<TNamedBirthData>& entries) {
  const int own = ChartFileFormat(file_name);
  // The file's extension, not the chosen format index, decides how it is read; an unknown one
  // counts as success with no entries.
  if (own < 0) return true;
  TChartFile file;
  if (!file.Open(file_name, own)) return false;
  TChartDbRecord record;
  while (!file.Eof()) {
    // A record that does not read as valid is skipped without an error row.
    if (file.ReadNext(record) != kChartReadValid) continue;
    entries.push_back(TNamedBirthData{record.Header, record.Name});
  }
  file.Close();
  return true;
}

}  // namespace

const std::array<TForeignFormatItem, kForeignFormatCount>& ForeignFormatItems() {
  // The order must follow ForeignChartFormat, whose values index this list.
  static const std::array<TForeignFormatItem, kForeignFormatCount> items = {{
      {"Solar Fire Asc format (*.asc)", "*.ASC"},
      {"Solar Fire v. 1-2", "*.CHT"},
      {"Solar Fire v. 3-4", "*.CHT"},
      {"Solar Fire v. 5", "*.CHT"},
      {"Quick Chart Format  (*.qck)", "*.QCK"},
      {"Zet Format (*.zbs)", "*.ZBS"},
      {"Qoradine Dos  (*.ddd)", "*.DDD"},
      // The item reads ".wwd"; the files it lists are ".WDD" ones.
      {"Qoradine v6-7 (*.wwd)", "*.WDD"},
      {"Qoradine Quorin (*.qrn)", "*.QRN"},
  }};
  return items;
}

int ChtFormatForSize(std::uintmax_t size, int chosen) {
  const bool v12 = size % kChtV12RecordBytes == 0;
  const bool v34 = size % kChtV34RecordBytes == 0;
  const bool v5 = size % kChtV5RecordBytes == 0;
  // The flags add up as 0 or 1. A size of 230 is divisible by 115 alone and gives versions 1-2;
  // 2530 is divisible by both 115 and 110, so the caller's choice stands, as it does for size 0,
  // which all three divide.
  if (v12 + v34 + v5 != 1) return chosen;
  return v12 ? kForeignChtV12 : v34 ? kForeignChtV34 : kForeignChtV5;
}

bool ReadForeignChartFile(const std::string& file_name, int& format,
                          std::vector<TNamedBirthData>& entries, std::vector<std::string>& errors) {
  entries.clear();
  errors.clear();
  if (format < 0 || format >= kForeignFormatCount) format = kForeignAsc;
  // This branch comes before the bytes are loaded, because TChartFile opens the file itself.
  if (format >= kForeignOwnDdd) return ReadOwnChartFile(file_name, entries);
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return false;
  switch (format) {
    case kForeignChtV12:
    case kForeignChtV34:
    case kForeignChtV5:
      // Written through the reference, so the caller learns which version was really used.
      format = ChtFormatForSize(bytes.size(), format);
      ReadChtBytes(bytes, format, entries, errors);
      break;
    case kForeignQuickChart:
      ReadQuickChartText(bytes, entries, errors);
      break;
    case kForeignZet:
      ReadZetText(bytes, entries, errors);
      break;
    default:
      ReadAscText(bytes, entries, errors);
      break;
  }
  return true;
}

bool WriteQuorinFile(std::span<const TNamedBirthData> entries, const std::string& file_name) {
  std::vector<TChartDbRecord> records;
  records.reserve(entries.size());
  for (const TNamedBirthData& e : entries) records.push_back(ChartToDbRecord(e.Data, e.Name));
  return WriteChartFile(records, ChangeFileExt(file_name, ".QRN"));
}

std::string MarkTransitDate(std::string_view name, int year, int month, int day) {
  // Taking only the part before the bar replaces an earlier mark instead of adding a second:
  // "Anna|3.5.2001" marked with 7 December 2002 becomes "Anna|7.12.2002".
  return CutToShort(ExtractWord(1, name, CharSet{'|'}) + "|" + std::to_string(day) + "." +
                    std::to_string(month) + "." + std::to_string(year));
}

bool ReadFieldInt(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Refuses empty text, blanks alone and a sign without digits.
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  // The negative range reaches one further, so -2147483648 is accepted and 2147483648 is not.
  const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + negative;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    // Testing after each digit keeps the 64-bit magnitude from overflowing on a long run of
    // digits.
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

double PackedFromParts(double whole, double minutes, double seconds) {
  // 14, 30 and 15 give 14.3015. The parts are simply added, so a negative value needs its sign on
  // every part or applied to the result: -1, -30, 0 gives -1.3, but -1, 30, 0 gives -0.7.
  return whole + minutes / 100.0 + seconds / 10000.0;
}

}  // namespace pendrel
