// Similarity reports (".similarity_bt"): the input is read as a report. A
// refused one names the file and leaves the report as it was; one that
// reads has a list and its statistics for every (statistic, line,
// committee, order, horizon), no more items than its bytes hold, and
// writes back to the bytes it was read from.
#include <cstdint>
#include <string>

#include "analysis/similarity/similarity_report_file.h"
#include "fuzz_support.h"

using pendrel::TSimilarityReport;
using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = pendrel::fuzz::TempFolder();
  const std::string file = folder + "in.similarity_bt";
  pendrel::fuzz::WriteTempFile(file, pendrel::fuzz::Bytes(data, size));
  TSimilarityReport report;
  report.Size({5}, {10}, {1});
  std::string error;
  if (!pendrel::ReadSimilarityReport(file, report, error)) {
    Check(error.find(file) != std::string::npos, "a refusal does not name the file");
    Check(report.ScoreLists.size() == 6 && report.Orders.size() == 1,
          "a refused file changed the report");
    return 0;
  }
  const std::size_t lists =
      static_cast<std::size_t>(pendrel::kReportStatistics * pendrel::kReportLines) *
      report.CommitteeSizes.size() * report.Orders.size() * report.Forecasts.size();
  Check(report.ScoreLists.size() == lists && report.MeanScores.size() == lists &&
            report.PositiveCounts.size() == lists && report.NegativeCounts.size() == lists,
        "not one list and statistics for every cell");
  std::size_t items = 0;
  for (const auto& list : report.ScoreLists) items += static_cast<std::size_t>(list->Count());
  Check(items <= size / pendrel::kReportItemBytes, "more items than the bytes hold");
  Check(report.TestedMoments.size() <= size / 8, "more moments than the bytes hold");

  // What follows the moments is not read; the rest writes back as it was
  // (a signalling NaN of an item's single may come back quiet, so the
  // second writing is compared with the first).
  const std::string once = folder + "once.similarity_bt", twice = folder + "twice.similarity_bt";
  Check(pendrel::WriteSimilarityReport(report, once), "a report read cannot be written");
  TSimilarityReport back;
  Check(pendrel::ReadSimilarityReport(once, back, error), "a written report is refused");
  Check(pendrel::WriteSimilarityReport(back, twice), "a report read back cannot be written");
  const std::string first = pendrel::fuzz::ReadTempFile(once);
  Check(first.size() <= size, "a report writes more bytes than it was read from");
  Check(first == pendrel::fuzz::ReadTempFile(twice), "a report read back writes to other bytes");
  return 0;
}
