#pragma once
// The outcome of a similarity back test (similarity_back_test.h) and its
// ".similarity_bt" file: one score list per statistic, line, committee
// size, order and forecast horizon, each item one tested bar; the
// statistics the report computes from them under its filters; and the
// table the report window shows, with a mark per cell.
//
// Statistic s: 0 correlation ("Correlation"), 1 profit ("Close
// Direction"), 2 direction ("Naive"). Line l: 0 the best line, 1 the
// committee average. An item holds the score, the committee correlation
// and the committee direction (per cent), as 4-byte singles in the file,
// and the committee size used as its tag; a score of 1e10 could not be
// computed.
//
// The file, little-endian, without a header beyond the counts: C, O and F
// (signed 64-bit), the C committee sizes, O orders and F horizons (signed
// 64-bit each); for every (s, l, k, o, f), the last running fastest, the
// mean and reserved score (doubles) and the positive and negative counts
// (signed 32-bit); then in the same order each list's item count (signed
// 64-bit) and its 14-byte items (three singles and a signed 16-bit tag);
// then the number of tested bars (signed 64-bit) and their moments.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/pair_lists.h"

namespace pendrel {

inline constexpr std::int32_t kReportStatistics = 3;
inline constexpr std::int32_t kReportLines = 2;
inline constexpr char kSimilarityReportExtension[] = ".similarity_bt";
inline constexpr std::size_t kReportItemBytes = 14;
inline constexpr std::size_t kReportStatisticBytes = 24;

class TSimilarityReport {
 public:
  std::vector<std::int32_t> CommitteeSizes;
  std::vector<std::int32_t> Orders;
  std::vector<std::int32_t> Forecasts;
  // One list per (s, l, k, o, f) at Index(); empty until Size().
  std::vector<std::unique_ptr<TQoraTripleSingleList>> ScoreLists;
  // Mean of the accepted scores of each list, 1e10 when there is none.
  std::vector<double> MeanScores;
  // Not computed: 0 after a run, kept as a file gave it.
  std::vector<double> ReservedScores;
  // Accepted scores above and below 0.
  std::vector<std::int32_t> PositiveCounts;
  std::vector<std::int32_t> NegativeCounts;
  // The moment of each tested bar, in test order.
  std::vector<double> TestedMoments;

  // Everything emptied (the lists freed).
  void Clear();
  // The dimension lists taken and one empty list and zero statistics made
  // per (s, l, k, o, f).
  void Size(const std::vector<std::int32_t>& committees, const std::vector<std::int32_t>& orders,
            const std::vector<std::int32_t>& forecasts);
  bool HasArrays() const { return !ScoreLists.empty(); }
  std::int32_t Committees() const { return static_cast<std::int32_t>(CommitteeSizes.size()); }
  std::size_t Index(std::int32_t s, std::int32_t l, std::int32_t k, std::int32_t o,
                    std::int32_t f) const;
  TQoraTripleSingleList& List(std::int32_t s, std::int32_t l, std::int32_t k, std::int32_t o,
                              std::int32_t f) {
    return *ScoreLists[Index(s, l, k, o, f)];
  }

  // A run's rows wait here before they join the lists: a run gives every
  // list one item per bar, and adding them as they come visits every list
  // for each bar, far apart in memory, between the searches. Waiting rows
  // are added many bars at a time, list after list, in the order they came.
  //
  // The row of the list at `at` (Index()) for the bar being scored; a list
  // takes at most one row per bar.
  void StageRow(std::size_t at, std::uint16_t tag, float score, float correlation, float direction);
  // The bar being scored is done: the next rows are the next bar's.
  void EndStagedBar() { bar_open_ = false; }
  // Every waiting row added to its list. RefreshReportStatistics adds them
  // first, and a run adds them before it ends; the file is written from the
  // lists alone.
  void AddStagedRows();

 private:
  struct TStagedRow {
    float Score = 0, Correlation = 0, Direction = 0;
    std::uint16_t Tag = 0;
    bool Staged = false;
  };
  // One block of ScoreLists.size() rows per staged bar, in bar order.
  std::vector<TStagedRow> staged_;
  bool bar_open_ = false;
};

// The report's filters; 0 turns a filter off.
struct TReportFilters {
  double SynergyR = 0;        // "Synergy Factor R (0..100)": least committee correlation
  double SynergyCD = 0;       // "Synergy Factor CD (0..100)": least committee direction
  std::int32_t MinLines = 1;  // "Min lines in committee" (committee line only)
  double MinCD = 0;           // "Min CD" ... "%": least |profit score|
  double MinR = 0;            // "Min R": least |correlation score|
};

// The filter test of one item of statistic s.
bool PassesFilters(const TReportFilters& filters, std::int32_t statistic, double score,
                   double correlation, double direction);

// Mean and counts of every list from its accepted items: a score other
// than 1e10 that passes the filters and, on the committee line, whose
// committee had at least MinLines members. `step` (may be empty) hears
// the per cent done before each list.
void RefreshReportStatistics(TSimilarityReport& report, const TReportFilters& filters,
                             const std::function<void(std::int32_t percent)>& step = {});

// What the report table shows.
struct TReportChoice {
  std::int32_t Statistic = 1;  // "Criteria", "Close Direction"
  std::int32_t Line = 0;       // "Best Line"
  std::int32_t Committee = 0;  // index into CommitteeSizes
  // The "View" box on "% +plus/-minus" (else "Av. Correlation").
  bool PercentView = true;
  // "Order > Horizon": cells whose horizon exceeds their order are left out.
  bool OrderAboveHorizon = true;
};

// The table: Columns = O + 1, Rows = F + 1; Text and Mark by [row][column].
// Row 0 holds "Order=" + order, column 0 "Forecast=" + horizon; a cell
// marked 3 or -3 is the best or worst, 2 or -2 beyond the trimmed range,
// 1 or -1 on the good or bad side, 0 neither.
struct TReportTable {
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  std::vector<std::vector<std::string>> Text;
  std::vector<std::vector<std::int32_t>> Mark;
};

// Percent view: PercentView, or a statistic other than the correlation.
// Empty (no rows) before the report has arrays.
TReportTable BuildReportTable(const TSimilarityReport& report, const TReportChoice& choice);

// Writes the report through a temporary file that then replaces `file`;
// false when it could not be written (the old file stays).
bool WriteSimilarityReport(const TSimilarityReport& report, const std::string& file);
// Reads `file` into `report` (replaced as a whole only when the file was
// sound). Every count is checked against the bytes that are left before
// anything is sized; false with `error` naming the file when it cannot be
// read, is short or holds an impossible count.
bool ReadSimilarityReport(const std::string& file, TSimilarityReport& report, std::string& error);

}  // namespace pendrel
