// The chart-data dialog's data bank panel over each chart-file kind: the
// first byte picks ".WDD", ".KVX", ".DDD", ".QRN", ".FIL" or ".CSV", the rest
// is the file. The panel lists every whole record that reads or non-empty
// line and reports a last record cut short; a chart appended (to any kind
// but the read-only ".FIL") then reads after the charts that were there,
// each of them as before.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/chart_data/data_bank_panel.h"
#include "fuzz_support.h"

using pendrel::TChartDbRecord;
using pendrel::fuzz::Check;

namespace {

struct Kind {
  const char* extension;
  std::size_t record;  // 0 for the text kinds
};
// In the order of the chart-file formats.
constexpr std::array<Kind, 6> kKinds = {{{".WDD", pendrel::kWddRecordBytes},
                                         {".KVX", pendrel::kKvxRecordBytes},
                                         {".DDD", 0},
                                         {".QRN", pendrel::kChartDbRecordBytes},
                                         {".FIL", pendrel::kFilRecordBytes},
                                         {".CSV", 0}}};
constexpr std::size_t kFil = 4;

std::size_t NonEmptyLines(std::string_view text) {
  std::size_t n = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    n += !line.empty();
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return n;
}

std::array<std::uint8_t, pendrel::kChartDbRecordBytes> Encoded(const TChartDbRecord& record) {
  std::array<std::uint8_t, pendrel::kChartDbRecordBytes> bytes{};
  pendrel::EncodeChartDbRecord(record, bytes);
  return bytes;
}

TChartDbRecord Added() {
  pendrel::TBirthData b;
  b.Year = 1970;
  b.Month = 5;
  b.Day = 6;
  b.LocalTime = 13.45;
  b.TimeZone = 2;
  b.Text = "Bern";
  b.Latitude = 46.57;
  b.Longitude = 7.26;
  return pendrel::ChartToDbRecord(b, "Added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Kind& kind = kKinds[data[0] % kKinds.size()];
  const std::string_view bytes = pendrel::fuzz::Bytes(data + 1, size - 1);
  const std::string path = pendrel::fuzz::TempFolder() + "bank" + kind.extension;
  pendrel::fuzz::WriteTempFile(path, bytes);
  bool damaged = false;
  const std::vector<TChartDbRecord> before = pendrel::LoadDataBankFile(path, &damaged);
  if (&kind == &kKinds[kFil]) {
    // Records that are no chart are left out.
    Check(before.size() <= bytes.size() / kind.record, "more charts than records");
    Check(damaged == (bytes.size() % kind.record != 0), "a cut-off record not reported");
    Check(!pendrel::AppendDataBankRecord(path, Added()), "a chart appended to a read-only kind");
    return 0;
  }
  if (kind.record != 0) {
    Check(before.size() == bytes.size() / kind.record, "a whole record not listed");
    Check(damaged == (bytes.size() % kind.record != 0), "a cut-off record not reported");
  } else {
    Check(before.size() == NonEmptyLines(bytes), "a line not listed");
    Check(!damaged, "a text file reported damaged");
  }
  for (const TChartDbRecord& r : before) Check(r.Reserved == 1, "a listed chart not flagged");

  Check(pendrel::AppendDataBankRecord(path, Added()), "a chart cannot be appended");
  const std::vector<TChartDbRecord> after = pendrel::LoadDataBankFile(path, &damaged);
  Check(!damaged, "the file is damaged after an append");
  Check(after.size() == before.size() + 1, "an append changed the number of other charts");
  const TChartDbRecord& last = after.back();
  Check(last.Name == "Added" && last.Header.Year == 1970 && last.Header.Month == 5 &&
            last.Header.Day == 6,
        "the appended chart reads otherwise");
  for (std::size_t i = 0; i < before.size(); ++i) {
    const TChartDbRecord& a = before[i];
    const TChartDbRecord& b = after[i];
    Check(a.Name == b.Name, "an append changed a chart's name");
    Check(a.Header.Year == b.Header.Year && a.Header.Month == b.Header.Month &&
              a.Header.Day == b.Header.Day,
          "an append changed a chart's date");
    // Records kept whole are written as they read; the text kinds keep
    // their lines; ".KVX" keeps only its own fields.
    if (kind.record != pendrel::kKvxRecordBytes)
      Check(Encoded(a) == Encoded(b), "an append changed a chart");
  }
  return 0;
}
