// The chart file readers: the first byte picks the format (and, for the
// database records, whether scrambled records are recognised), the rest is
// the file. Every chart is read in turn and by index; the records must keep
// to their rooms, read the same both ways, and a chart that was read must
// survive being written back: a record form re-encodes unchanged, a text
// line written from a chart reads again, and rewriting the file with no
// chart deleted loses none. Deleting one chart from a text file (the rest
// of the first byte picks which) leaves every other line byte for byte.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "fuzz_support.h"

using pendrel::TChartDbRecord;
using pendrel::TChartFile;
using pendrel::fuzz::Check;
using pendrel::fuzz::SameDouble;

namespace {

constexpr const char* kExtensions[] = {".WDD", ".KVX", ".DDD", ".QRN", ".FIL", ".CSV"};
// Each ".KVX" chart is computed when the file is written back.
constexpr int kMaxKvxRecords = 4;

bool SameRecord(const TChartDbRecord& a, const TChartDbRecord& b) {
  const pendrel::TBirthData& x = a.Header;
  const pendrel::TBirthData& y = b.Header;
  return x.Year == y.Year && x.Month == y.Month && x.Day == y.Day &&
         SameDouble(x.LocalTime, y.LocalTime) && SameDouble(x.TimeZone, y.TimeZone) &&
         x.Text == y.Text && SameDouble(x.Latitude, y.Latitude) &&
         SameDouble(x.Longitude, y.Longitude) && SameDouble(x.FurtherValue, y.FurtherValue) &&
         a.Name == b.Name && a.Reserved == b.Reserved && a.Mark == b.Mark &&
         a.Extension == b.Extension;
}

// Birth data a chart can have: a calendar date, a time of day and a place
// on the globe.
bool Plausible(const pendrel::TBirthData& h) {
  const auto within = [](double x, double limit) {
    return std::isfinite(x) && std::fabs(x) <= limit;
  };
  return h.Month >= 1 && h.Month <= 12 && h.Day >= 1 && h.Day <= 31 && h.Year >= -4000 &&
         h.Year <= 4000 && within(h.LocalTime, 24) && h.LocalTime >= 0 && within(h.Latitude, 90) &&
         within(h.Longitude, 180) && within(h.TimeZone, 24);
}

// The file of the format made from the input: a ".FIL" record is too large
// to grow from nothing, so the input fills its fields from the name on.
std::string FileBytes(int format, std::uint8_t selector, std::string_view rest) {
  if (format != 4) return std::string(rest);
  std::string record(pendrel::kFilRecordBytes, '\0');
  record[0] = static_cast<char>(selector >> 7);
  record.replace(4145, std::min(rest.size(), record.size() - 4145),
                 rest.substr(0, record.size() - 4145));
  return record;
}

// The lines of a text with their line ends.
std::vector<std::string_view> LinesWithEnds(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

// No chart: nothing before the line end and one CR.
bool Blank(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.empty();
}

// Chart `index` of a text file deleted: the file is its bytes without that
// chart's line, and every other chart reads as before.
void CheckTextDeletion(const std::string& name, int format, int index,
                       const std::vector<TChartDbRecord>& records,
                       const std::vector<int>& results) {
  const std::string before = pendrel::fuzz::ReadTempFile(name);
  const int gone[] = {index};
  Check(pendrel::DeleteChartFileRecords(name, gone), "a chart could not be deleted");
  std::string expected;
  int chart = 0;
  for (const std::string_view line : LinesWithEnds(before))
    if (Blank(line) || chart++ != index) expected += line;
  Check(pendrel::fuzz::ReadTempFile(name) == expected, "deleting a chart changed another line");
  TChartFile file;
  Check(file.Open(name, format), "a file deleted from does not open");
  const int count = static_cast<int>(records.size());
  Check(file.Count() == (index < count ? count - 1 : count), "deleting changed the chart count");
  for (int i = 0, at = 0; i < count; ++i) {
    if (i == index) continue;
    TChartDbRecord r;
    const int result = file.ReadAt(at++, r);
    Check(result == results[static_cast<std::size_t>(i)],
          "deleting changed another chart's result");
    if (result == pendrel::kChartReadValid)
      Check(SameRecord(r, records[static_cast<std::size_t>(i)]), "deleting changed another chart");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t selector = data[0];
  const int format = selector % 6;
  const std::string_view rest = pendrel::fuzz::Bytes(data + 1, size - 1);

  pendrel::ChartFileSettings& settings = pendrel::ChartFiles();
  settings = pendrel::ChartFileSettings{};
  const bool scrambled = format == 3 && (selector & 0x40) != 0;
  if (scrambled) {
    settings.ScrambleMarker = "PNDRL";
    settings.ScrambleMultiplier = 37;
    settings.ScrambleModulus = 251;
    settings.TimeFactor = 0.01;
    settings.LatitudeFactor = -0.02;
    settings.LongitudeFactor = 0.03;
  }

  const std::string name = pendrel::fuzz::TempFolder() + "charts" + kExtensions[format];
  pendrel::fuzz::WriteTempFile(name, FileBytes(format, selector, rest));
  Check(pendrel::ChartFileFormat(name) == format, "the extension gives another format");

  TChartFile file;
  Check(file.Open(name, format), "a written file does not open");
  const int count = file.Count();
  Check(count >= 0, "a negative count");
  if (format == 1 && count > kMaxKvxRecords) return 0;
  std::vector<TChartDbRecord> records;
  std::vector<int> results;
  for (int i = 0; i < count; ++i) {
    Check(!file.Eof(), "the end before the last chart");
    TChartDbRecord r;
    const int result = file.ReadNext(r);
    Check(result == pendrel::kChartReadValid || result == pendrel::kChartReadBadLine ||
              result == pendrel::kChartReadInvalidRecord,
          "a counted chart failed to read");
    Check(result != pendrel::kChartReadBadLine || format == 2 || format == 5,
          "a bad line in a record format");
    Check(result != pendrel::kChartReadInvalidRecord || format == 4,
          "an invalid record outside the large format");
    Check(r.Mark == 0, "a chart read with a mark");
    if (result == pendrel::kChartReadValid) {
      Check(r.Name.size() <= pendrel::kChartDbNameMax, "a name longer than its room");
      Check(r.Header.Text.size() <= pendrel::kBirthDataTextMax,
            "a place text longer than its room");
    }
    records.push_back(r);
    results.push_back(result);
  }
  // A cut-off last record is not counted; reading it fails and ends the file.
  TChartDbRecord past;
  if (!file.Eof())
    Check(file.ReadNext(past) == pendrel::kChartReadFailed && file.Eof(),
          "charts left after the count");
  Check(file.ReadNext(past) == pendrel::kChartReadFailed, "a chart read past the end");
  for (int i = count - 1; i >= 0; --i) {
    TChartDbRecord r;
    Check(file.ReadAt(i, r) == results[static_cast<std::size_t>(i)], "ReadAt gives another result");
    if (results[static_cast<std::size_t>(i)] == pendrel::kChartReadValid)
      Check(SameRecord(r, records[static_cast<std::size_t>(i)]), "ReadAt gives another chart");
  }
  file.Close();

  // A chart read re-encodes to the same record, and its text line reads again.
  int valid = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (results[i] != pendrel::kChartReadValid) continue;
    ++valid;
    const TChartDbRecord& r = records[i];
    if (format == 0 || (format == 3 && !scrambled)) {
      std::array<std::uint8_t, pendrel::kChartDbRecordBytes> bytes{};
      pendrel::EncodeChartDbRecord(r, bytes);
      TChartDbRecord back;
      pendrel::DecodeChartDbRecord(bytes, back);
      Check(SameRecord(r, back), "a record changed on re-encoding");
    }
    if (format == 2 || format == 5) {
      const std::string line =
          format == 2 ? pendrel::ChartDbRecordToLine(r) : pendrel::ChartDbRecordToCsvLine(r);
      TChartDbRecord back;
      Check(pendrel::ChartDbRecordFromLine(line, format == 2 ? 0 : 1, back),
            "the line written for a chart does not read");
    }
  }

  // Converted into a text format, every chart with sensible birth data reads
  // again.
  if (format != 2 && format != 5 && format != 1) {
    std::vector<TChartDbRecord> good;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (results[i] == pendrel::kChartReadValid && Plausible(records[i].Header))
        good.push_back(records[i]);
    for (const char* ext : {".DDD", ".CSV"}) {
      const std::string converted = pendrel::fuzz::TempFolder() + "converted" + ext;
      Check(pendrel::WriteChartFile(good, converted), "a converted file was not written");
      TChartFile text;
      Check(text.Open(converted, pendrel::ChartFileFormat(converted)),
            "a converted file does not open");
      int read = 0;
      TChartDbRecord r;
      while (!text.Eof())
        if (text.ReadNext(r) == pendrel::kChartReadValid) ++read;
      Check(read == static_cast<int>(good.size()), "a chart lost on conversion into text");
    }
  }

  // Rewriting with nothing deleted keeps every chart (and every text line).
  if (format == 4) return 0;
  if (!pendrel::DeleteChartFileRecords(name, {})) return 0;
  TChartFile again;
  Check(again.Open(name, format), "a rewritten file does not open");
  const int after = again.Count();
  if (format == 2 || format == 5) {
    Check(pendrel::fuzz::ReadTempFile(name) == FileBytes(format, selector, rest),
          "rewriting a text file changed its bytes");
    Check(after == count, "rewriting changed the number of lines");
    int valid_after = 0;
    TChartDbRecord r;
    while (!again.Eof())
      if (again.ReadNext(r) == pendrel::kChartReadValid) ++valid_after;
    Check(valid_after == valid, "rewriting lost a chart");
    again.Close();
    CheckTextDeletion(name, format, selector / 6 % (count + 1), records, results);
  } else {
    Check(after == valid, "rewriting changed the number of charts");
  }
  return 0;
}
