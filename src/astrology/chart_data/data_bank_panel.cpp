/*
 * Lists, loads, searches and extends chart files for a panel that shows one row per record. The
 * row number is the link between the functions: loading keeps file order, searching returns an
 * index into the loaded records, and the delete list is made of such indexes. Adding a chart works
 * in two ways, by extending the bytes of a text file or by rewriting the records of another kind.
 * No state is kept between calls, so loaded records do not follow later changes of the file.
 */
#include "astrology/chart_data/data_bank_panel.h"

#include <algorithm>

#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/record_search.h"
#include "foundation/files/program_files.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

constexpr int kDddFormat = 2;
constexpr int kCsvFormat = 5;
constexpr int kFilFormat = 4;

std::vector<std::string> MaskEntries() {
  std::vector<std::string> masks;
  std::string_view rest = kDataBankFileMask;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(';'), rest.size());
    masks.emplace_back(rest.substr(0, end));
    // The last entry has no ";" behind it, so end is already the size of the rest and end + 1
    // would lie beyond it; the minimum keeps remove_prefix in range and leaves the rest empty,
    // which ends the loop.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return masks;
}

bool IsBlank(char c) {
  // Where char is signed, letters above code 127, such as the Cyrillic ones of 1251, are negative.
  // Without the cast they would count as blanks and be trimmed off the names.
  return static_cast<unsigned char>(c) < 33;
}

std::string TrimmedBelow33(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

}  // namespace

std::vector<std::string> DataBankFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& mask : MaskEntries())
    for (std::string& name : platform::FindFiles(folder, mask)) names.push_back(std::move(name));
  // unique drops only equal neighbours, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<TChartDbRecord> LoadDataBankFile(const std::string& path, bool* damaged_end) {
  if (damaged_end) *damaged_end = false;
  std::vector<TChartDbRecord> records;
  const int format = ChartFileFormat(path);
  if (format < 0) return records;
  TChartFile file;
  if (!file.Open(path, format)) return records;
  file.Count();
  while (!file.Eof()) {
    TChartDbRecord record;
    const int result = file.ReadNext(record);
    // A text line that does not parse stays a row: the rows must go on
    // matching the lines that a delete counts. Any other record that does
    // not read (a last record cut short) holds no chart.
    if (result == kChartReadFailed) {
      if (damaged_end) *damaged_end = true;
      continue;
    }
    if (result != kChartReadValid && result != kChartReadBadLine) continue;
    record.Reserved = 1;
    records.push_back(std::move(record));
  }
  file.Close();
  return records;
}

std::string DamagedDataBankText(const std::string& path) {
  return "The end of the file " + path +
         " is damaged: its last chart is cut short and is not listed.";
}

std::optional<int> FindDataBankRow(std::span<const TChartDbRecord> records, std::string_view text) {
  const TRecordQuery query{std::string(text), kMatchBeginning, false};
  for (std::size_t row = 0; row < records.size(); ++row)
    if (RecordNameMatches(query, records[row].Name)) return static_cast<int>(row);
  return std::nullopt;
}

TChartDbRecord DataBankRecordFromFields(const TChartDataFields& fields, bool twelve_hour) {
  TChartDbRecord record;
  // A fresh TBirthData serves as the kept part, so the new chart takes no hidden value from a
  // chart loaded earlier.
  record.Header = BirthDataFromFields(fields, twelve_hour, TBirthData{});
  record.Name = LeftShort(fields.Name, kChartDbNameMax);
  record.Reserved = 0;
  record.Mark = 0;
  record.Extension = fields.Contact;
  return record;
}

TChartDataFields DataBankRecordFields(const TChartDbRecord& record, bool twelve_hour) {
  return FieldsFromBirthData(record.Header, record.Name, record.Extension, twelve_hour);
}

bool AppendDataBankRecord(const std::string& path, const TChartDbRecord& record) {
  const int format = ChartFileFormat(path);
  // An unknown kind and kFilFormat are refused before the disk is touched.
  if (format < 0 || format == kFilFormat) return false;
  const std::string found = platform::FindFileIgnoringCase(path);
  // The name found on disk is preferred: with "A.DDD" present, a path ending in "a.ddd" extends
  // that file instead of creating a second one beside it.
  const std::string target = found.empty() ? path : found;
  if (format == kDddFormat || format == kCsvFormat) {
    // The lines stand as they are, even those no reader takes.
    std::string bytes;
    // Going on after a failed read would replace the whole file with the one new line.
    if (!found.empty() && !platform::ReadFileBytes(found, bytes)) return false;
    // A last line broken off after its CR only needs the LF: another CR
    // would leave an empty line between it and the new one.
    if (!bytes.empty() && bytes.back() == '\r')
      bytes += '\n';
    else if (!bytes.empty() && bytes.back() != '\n')
      bytes += "\r\n";
    bytes += (format == kDddFormat ? ChartDbRecordToLine(record) : ChartDbRecordToCsvLine(record)) +
             "\r\n";
    return platform::WriteFileAtomic(target, bytes);
  }
  // The other kinds are read into records and written anew with the new chart last. A file that
  // exists but does not open ends the function before the write, so its charts are not replaced by
  // the single new one.
  std::vector<TChartDbRecord> records;
  if (!found.empty()) {
    TChartFile file;
    if (!file.Open(found, format)) return false;
    const int count = file.Count();
    for (int i = 0; i < count; ++i) {
      TChartDbRecord kept;
      if (file.ReadNext(kept) == kChartReadValid) records.push_back(std::move(kept));
    }
    file.Close();
  }
  records.push_back(record);
  return WriteChartFile(records, target);
}

std::vector<int> DataBankDeleteRows(int focused_row, std::span<const int> selected_rows) {
  std::vector<int> rows;
  // With rows 7, 4 and 2 selected and the focus on 4, the result is 4, 2, 7; with the focus on 5
  // it is 2, 4, 7. The search before each later push keeps the focused row, and any row given
  // twice, from being listed again.
  if (std::find(selected_rows.begin(), selected_rows.end(), focused_row) != selected_rows.end())
    rows.push_back(focused_row);
  std::vector<int> others(selected_rows.begin(), selected_rows.end());
  std::sort(others.begin(), others.end());
  for (const int row : others)
    if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
  return rows;
}

std::string DataBankDeleteQuestion(std::size_t count) {
  return "Do you want delete " + std::to_string(count) + " charts";
}

bool CreateEmptyDataBank(const std::string& path) {
  return platform::WriteFileAtomic(path, "");
}

std::string HeadersText(std::span<const TChartDbRecord> records) {
  std::string text;
  for (const TChartDbRecord& record : records)
    text += "<option>" + HtmlEscape(TrimmedBelow33(record.Name)) + "</option>\r\n";
  return text;
}

bool WriteHeadersFile(std::span<const TChartDbRecord> records) {
  return platform::WriteFileAtomic(ProgramFilePath("") + kHeadersFileName, HeadersText(records));
}

}  // namespace pendrel
