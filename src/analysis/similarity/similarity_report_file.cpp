/*
 * Keeps the scores of a back test in one list per combination of statistic, line, committee size,
 * order and forecast, condenses them into means and sign counts, lays these out as a table, and
 * saves and loads the whole. Size must come first, since it creates the lists that Index
 * addresses. StageRow then collects rows per bar, and AddStagedRows moves them into the lists.
 * RefreshReportStatistics fills the means and counts that BuildReportTable shows. The writer and
 * the reader share one field order, and the list order in the file is that of Index, so a change
 * to either layout must be made on both sides.
 */
#include "analysis/similarity/similarity_report_file.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "foundation/files/byte_fields.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The width in the format pads short numbers with blanks, which are cut off again: 7.5 with
// "%5.2f" becomes " 7.50" and then "7.50".
std::string Trimmed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return TrimShort(text);
}

// The appending side of the file: every field little-endian.
class TByteWriter {
 public:
  // The type argument fixes the width in the file, which is why the callers spell it out rather
  // than leave it to the value passed.
  template <typename T>
  void Put(T value) {
    // The buffer grows before the address is taken, because resize may move the bytes.
    const std::size_t at = bytes_.size();
    bytes_.resize(at + sizeof value);
    PutField(reinterpret_cast<std::uint8_t*>(bytes_.data() + at), value);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The reading side: every read checks what is left, so a short file ends
// the reading instead of running past its end.
class TByteReader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit TByteReader(const std::string& bytes) : bytes_(bytes) {}
  std::uint64_t Left() const { return bytes_.size() - at_; }
  template <typename T>
  bool Get(T& value) {
    // On a short rest neither the value nor the position changes.
    if (Left() < sizeof value) return false;
    value = GetField<T>(reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_));
    at_ += sizeof value;
    return true;
  }
  // A count of records of `record_bytes` that fits in the bytes left.
  bool GetCount(std::int64_t& count, std::uint64_t record_bytes) {
    // The negative test must precede the cast, which would turn -1 into a huge count. Dividing the
    // rest avoids the overflow a product could have: with 100 bytes left and 14 per record, 7
    // records pass and 8 fail.
    return Get(count) && count >= 0 &&
           static_cast<std::uint64_t>(count) <= Left() / std::max<std::uint64_t>(record_bytes, 1);
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// Values take 64 bits in the file but 32 in memory; one that does not fit fails the read instead
// of being cut.
bool GetDimension(TByteReader& in, std::int64_t count, std::vector<std::int32_t>& values) {
  values.clear();
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t v = 0;
    if (!in.Get(v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return false;
    values.push_back(static_cast<std::int32_t>(v));
  }
  return true;
}

}  // namespace

void TSimilarityReport::Clear() {
  CommitteeSizes.clear();
  Orders.clear();
  Forecasts.clear();
  ScoreLists.clear();
  MeanScores.clear();
  ReservedScores.clear();
  PositiveCounts.clear();
  NegativeCounts.clear();
  TestedMoments.clear();
  // Staged blocks are as long as ScoreLists, so they would be meaningless once the lists are gone.
  staged_.clear();
  bar_open_ = false;
}

// Staging holds one block per bar with a row for every list, and the first row of a bar appends
// the block. With 6 lists and a second bar, staged_ grows from 6 to 12 and at = 2 lands on row 8.
// Staging the same position twice within a bar overwrites the first row. The position must come
// from Index for the current dimensions.
void TSimilarityReport::StageRow(std::size_t at, std::uint16_t tag, float score, float correlation,
                                 float direction) {
  if (!bar_open_) {
    staged_.resize(staged_.size() + ScoreLists.size());
    bar_open_ = true;
  }
  TStagedRow& row = staged_[staged_.size() - ScoreLists.size() + at];
  row = {score, correlation, direction, tag, true};
}

// Walks the staging area list by list, in strides of one block, so each list receives its rows in
// the order of the bars. With 6 lists, list 2 takes rows 2, 8, 14 and so on; rows never staged are
// passed over.
void TSimilarityReport::AddStagedRows() {
  const std::size_t lists = ScoreLists.size();
  for (std::size_t at = 0; at < lists; ++at) {
    TQoraTripleSingleList& list = *ScoreLists[at];
    for (std::size_t row = at; row < staged_.size(); row += lists)
      if (staged_[row].Staged)
        list.Add(staged_[row].Tag, staged_[row].Score, staged_[row].Correlation,
                 staged_[row].Direction);
  }
  staged_.clear();
  // With the blocks gone, the next StageRow has to open a new one, even in the middle of a bar.
  bar_open_ = false;
}

// Drops all earlier scores, staged rows and tested moments. Five committee sizes, 6 orders and 8
// forecasts make 6 * 5 * 6 * 8 = 1440 lists; an empty dimension makes none.
void TSimilarityReport::Size(const std::vector<std::int32_t>& committees,
                             const std::vector<std::int32_t>& orders,
                             const std::vector<std::int32_t>& forecasts) {
  Clear();
  CommitteeSizes = committees;
  Orders = orders;
  Forecasts = forecasts;
  const std::size_t n = static_cast<std::size_t>(kReportStatistics * kReportLines) *
                        committees.size() * orders.size() * forecasts.size();
  ScoreLists.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    ScoreLists.push_back(std::make_unique<TQoraTripleSingleList>());
  MeanScores.assign(n, 0);
  ReservedScores.assign(n, 0);
  PositiveCounts.assign(n, 0);
  NegativeCounts.assign(n, 0);
}

// The forecast varies fastest, then order, committee, line and statistic. With 5 committee sizes,
// 6 orders and 8 forecasts, (s 1, l 0, k 2, o 3, f 4) gives 12, then 12 * 6 + 3 = 75, then 75 * 8
// + 4 = 604. Arguments are not range-checked.
std::size_t TSimilarityReport::Index(std::int32_t s, std::int32_t l, std::int32_t k, std::int32_t o,
                                     std::int32_t f) const {
  const std::size_t c = CommitteeSizes.size(), no = Orders.size(), nf = Forecasts.size();
  return (((static_cast<std::size_t>(s) * kReportLines + static_cast<std::size_t>(l)) * c +
           static_cast<std::size_t>(k)) *
              no +
          static_cast<std::size_t>(o)) *
             nf +
         static_cast<std::size_t>(f);
}

// A limit of 0 switches its filter off. The synergy limits compare signed values and apply to
// every statistic, while MinR and MinCD look at the size of the score, so -0.8 passes a MinR of
// 0.5. Direction scores have no limit of their own.
bool PassesFilters(const TReportFilters& filters, std::int32_t statistic, double score,
                   double correlation, double direction) {
  // Written as a negated <= so that a NaN fails the filter instead of slipping through.
  if (filters.SynergyR != 0 && !(filters.SynergyR <= correlation)) return false;
  if (filters.SynergyCD != 0 && !(filters.SynergyCD <= direction)) return false;
  if (statistic == 0) return filters.MinR == 0 || std::fabs(score) >= filters.MinR;
  if (statistic == 1) return filters.MinCD == 0 || std::fabs(score) >= filters.MinCD;
  return true;
}

// Recomputes every mean and count from the full lists, so changed filters can be applied again and
// again without losing scores.
void RefreshReportStatistics(TSimilarityReport& report, const TReportFilters& filters,
                             const std::function<void(std::int32_t percent)>& step) {
  report.AddStagedRows();
  const std::size_t steps = report.ScoreLists.size();
  const std::int32_t committees = report.Committees();
  const auto orders = static_cast<std::int32_t>(report.Orders.size());
  const auto forecasts = static_cast<std::int32_t>(report.Forecasts.size());
  std::size_t done = 0;
  for (std::int32_t s = 0; s < kReportStatistics; ++s)
    for (std::int32_t l = 0; l < kReportLines; ++l)
      for (std::int32_t k = 0; k < committees; ++k)
        for (std::int32_t o = 0; o < orders; ++o)
          for (std::int32_t f = 0; f < forecasts; ++f) {
            // Reported before the list is worked on, so the per cent starts at 0 and stays below
            // 100: the last of 1440 lists reports 99.
            if (step)
              step(static_cast<std::int32_t>(100.0 * static_cast<double>(done) /
                                             static_cast<double>(steps)));
            ++done;
            const std::size_t at = report.Index(s, l, k, o, f);
            TQoraTripleSingleList& list = *report.ScoreLists[at];
            double sum = 0;
            std::int32_t count = 0, positives = 0, negatives = 0;
            for (std::int32_t i = 0; i < list.Count(); ++i) {
              const TTripleSingle& item = list.Get(i);
              // The exact comparison holds although scores were staged as float: 1e10 is 1024 *
              // 9765625, which a float represents without rounding.
              if (item.A == kMissing || !PassesFilters(filters, s, item.A, item.B, item.C))
                continue;
              // The line minimum concerns the committee line; best-line scores ignore the tag.
              if (l == 1 && item.Tag < filters.MinLines) continue;
              sum += item.A;
              ++count;
              // A score of exactly 0 enters the mean but neither count, so the two counts may add
              // up to less than the items used.
              if (item.A > 0) ++positives;
              if (item.A < 0) ++negatives;
            }
            report.MeanScores[at] = count > 0 ? sum / count : kMissing;
            report.PositiveCounts[at] = positives;
            report.NegativeCounts[at] = negatives;
          }
}

// Row 0 and column 0 hold the headings, so order o and forecast f appear in row f + 1, column o +
// 1. Needs up-to-date statistics, as it reads the stored means and counts and not the lists.
TReportTable BuildReportTable(const TSimilarityReport& report, const TReportChoice& choice) {
  TReportTable table;
  if (!report.HasArrays()) return table;
  const auto orders = static_cast<std::int32_t>(report.Orders.size());
  const auto forecasts = static_cast<std::int32_t>(report.Forecasts.size());
  table.Columns = orders + 1;
  table.Rows = forecasts + 1;
  table.Text.assign(static_cast<std::size_t>(table.Rows),
                    std::vector<std::string>(static_cast<std::size_t>(table.Columns)));
  table.Mark.assign(static_cast<std::size_t>(table.Rows),
                    std::vector<std::int32_t>(static_cast<std::size_t>(table.Columns), 0));
  for (std::int32_t o = 0; o < orders; ++o)
    table.Text[0][static_cast<std::size_t>(o + 1)] =
        "Order=" + std::to_string(report.Orders[static_cast<std::size_t>(o)]);
  for (std::int32_t f = 0; f < forecasts; ++f)
    table.Text[static_cast<std::size_t>(f + 1)][0] =
        "Forecast=" + std::to_string(report.Forecasts[static_cast<std::size_t>(f)]);
  // The mean is shown for statistic 0 alone; the others always appear as the share of positive
  // scores.
  const bool percent = choice.PercentView || choice.Statistic != 0;
  const std::int32_t k = choice.Committee;
  // A committee index outside the list still returns the headings, with empty cells and marks of
  // 0.
  if (k < 0 || k >= report.Committees()) return table;

  const auto skipped = [&](std::int32_t o, std::int32_t f) {
    return choice.OrderAboveHorizon && report.Forecasts[static_cast<std::size_t>(f)] >
                                           report.Orders[static_cast<std::size_t>(o)];
  };
  // The value of each cell, 1e10 for none.
  std::vector<double> value(static_cast<std::size_t>(orders * forecasts), kMissing);
  TQoraDoubleList values;
  for (std::int32_t o = 0; o < orders; ++o)
    for (std::int32_t f = 0; f < forecasts; ++f) {
      if (skipped(o, f)) continue;
      const std::size_t at = report.Index(choice.Statistic, choice.Line, k, o, f);
      const std::int32_t pos = report.PositiveCounts[at], neg = report.NegativeCounts[at];
      double v = kMissing;
      if (percent) {
        // Three positive and one negative score give 75 per cent. Without any signed score the
        // cell stays missing and later shows "***".
        if (pos + neg > 0) v = 100.0 * pos / (pos + neg);
      } else {
        v = report.MeanScores[at];
      }
      value[static_cast<std::size_t>(o * forecasts + f)] = v;
      if (!IsMissing(v)) values.Add(v);
    }
  // The marks are relative to the cells shown, so all values must be gathered before the first one
  // can be marked.
  double lo = 0, hi = 0, min = 0, max = 0;
  values.MinMaxTrimmed(80, 10000, lo, hi);
  values.MinMaxExcept(min, max, kMissing);

  for (std::int32_t o = 0; o < orders; ++o)
    for (std::int32_t f = 0; f < forecasts; ++f) {
      std::string& text =
          table.Text[static_cast<std::size_t>(f + 1)][static_cast<std::size_t>(o + 1)];
      std::int32_t& mark =
          table.Mark[static_cast<std::size_t>(f + 1)][static_cast<std::size_t>(o + 1)];
      const double v = value[static_cast<std::size_t>(o * forecasts + f)];
      if (skipped(o, f) || IsMissing(v)) {
        text = "***";
        continue;
      }
      const std::size_t at = report.Index(choice.Statistic, choice.Line, k, o, f);
      const std::string counts = " (+" + std::to_string(report.PositiveCounts[at]) + "/-" +
                                 std::to_string(report.NegativeCounts[at]) + ")";
      if (percent) {
        // In the per cent view 50 is the neutral point: above it marks are positive, below it
        // negative. Exactly 50 gets a mark only as the maximum or above hi, otherwise 0. The
        // maximum is tested first, so it gets 3 even when it also exceeds hi.
        if (v >= 50) {
          if (v == max)
            mark = 3;
          else if (v > hi)
            mark = 2;
        }
        if (v > 50 && mark == 0) mark = 1;
        if (v < 50) mark = v == min ? -3 : v <= lo ? -2 : -1;
        text = Trimmed("%5.2f", v) + "%" + counts;
      } else {
        // Means are split at 0 instead of 50, and a mean of exactly 0 keeps mark 0.
        if (v > 0) mark = v == max ? 3 : v > hi ? 2 : 1;
        if (v < 0) mark = v == min ? -3 : v < lo ? -2 : -1;
        text = Trimmed("%5.4f", v) + counts;
      }
    }
  return table;
}

// Writes the three counts, the dimension values, a 24-byte block per list, then each list's item
// count and 14-byte items, and last the tested moments. Rows still staged are not written, so
// AddStagedRows has to run before, and the statistics go out as last computed.
bool WriteSimilarityReport(const TSimilarityReport& report, const std::string& file) {
  TByteWriter out;
  out.Put<std::int64_t>(report.Committees());
  out.Put<std::int64_t>(static_cast<std::int64_t>(report.Orders.size()));
  out.Put<std::int64_t>(static_cast<std::int64_t>(report.Forecasts.size()));
  for (const auto* dimension : {&report.CommitteeSizes, &report.Orders, &report.Forecasts})
    for (std::int32_t v : *dimension) out.Put<std::int64_t>(v);
  for (std::size_t i = 0; i < report.ScoreLists.size(); ++i) {
    out.Put<double>(report.MeanScores[i]);
    out.Put<double>(report.ReservedScores[i]);
    out.Put<std::int32_t>(report.PositiveCounts[i]);
    out.Put<std::int32_t>(report.NegativeCounts[i]);
  }
  for (const auto& list : report.ScoreLists) {
    out.Put<std::int64_t>(list->Count());
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      const TTripleSingle& item = list->Get(i);
      out.Put<float>(static_cast<float>(item.A));
      out.Put<float>(static_cast<float>(item.B));
      out.Put<float>(static_cast<float>(item.C));
      // The tag keeps its 16 bits through the signed field: 40000 is stored as -25536 and the
      // reader's cast makes it 40000 again.
      out.Put<std::int16_t>(static_cast<std::int16_t>(item.Tag));
    }
  }
  out.Put<std::int64_t>(static_cast<std::int64_t>(report.TestedMoments.size()));
  for (double moment : report.TestedMoments) out.Put<double>(moment);
  return platform::WriteFileAtomic(file, out.Bytes());
}

// Everything is read into a local report that replaces the caller's at the very end, so a failure
// at any point leaves `report` as it was. On success `error` is empty.
bool ReadSimilarityReport(const std::string& file, TSimilarityReport& report, std::string& error) {
  error.clear();
  std::string bytes;
  if (!platform::ReadFileBytes(file, bytes)) {
    error = "Cannot read the file " + file;
    return false;
  }
  const auto damaged = [&] {
    error = "The file " + file + " is damaged or shorter than its counts announce";
    return false;
  };
  TByteReader in(bytes);
  std::int64_t c = 0, o = 0, f = 0;
  // Each dimension value takes 8 bytes, and the statistics block 24 per
  // list: both must fit before the arrays are sized from them.
  if (!in.GetCount(c, 8) || !in.GetCount(o, 8) || !in.GetCount(f, 8)) return damaged();
  // Each count was checked alone; together they may still ask for more than is left. The sum
  // cannot overflow, as each count is at most an eighth of the file's bytes.
  if (static_cast<std::uint64_t>(c + o + f) > in.Left() / 8) return damaged();
  TSimilarityReport read;
  std::vector<std::int32_t> committees, orders, forecasts;
  if (!GetDimension(in, c, committees) || !GetDimension(in, o, orders) ||
      !GetDimension(in, f, forecasts))
    return damaged();
  // 6 C O F blocks of 24 bytes, checked factor by factor so that no
  // product can overflow. A count of 0 anywhere means no block at all, so
  // nothing is left to check.
  if (c != 0 && o != 0 && f != 0) {
    std::uint64_t blocks = 6;
    const std::uint64_t room = in.Left() / kReportStatisticBytes;
    for (const std::int64_t n : {c, o, f}) {
      // Dividing the room by the blocks so far tests the next product before it is formed. With
      // room for 100 blocks and c = 5, 5 <= 100 / 6 = 16 passes and makes 30; o = 4 then fails
      // against 100 / 30 = 3.
      if (static_cast<std::uint64_t>(n) > room / blocks) return damaged();
      blocks *= static_cast<std::uint64_t>(n);
    }
  }
  // Creates the lists and sizes the arrays that the loops below fill, in the order the writer
  // used.
  read.Size(committees, orders, forecasts);
  for (std::size_t i = 0; i < read.ScoreLists.size(); ++i)
    if (!in.Get(read.MeanScores[i]) || !in.Get(read.ReservedScores[i]) ||
        !in.Get(read.PositiveCounts[i]) || !in.Get(read.NegativeCounts[i]))
      return damaged();
  for (const auto& list : read.ScoreLists) {
    std::int64_t n = 0;
    // The count is checked against the bytes left before any item is added, so a wrong count
    // cannot start a long loop.
    if (!in.GetCount(n, kReportItemBytes)) return damaged();
    for (std::int64_t i = 0; i < n; ++i) {
      float a = 0, b = 0, cc = 0;
      std::int16_t tag = 0;
      if (!in.Get(a) || !in.Get(b) || !in.Get(cc) || !in.Get(tag)) return damaged();
      list->Add(static_cast<std::uint16_t>(tag), a, b, cc);
    }
  }
  std::int64_t tested = 0;
  if (!in.GetCount(tested, 8)) return damaged();
  for (std::int64_t i = 0; i < tested; ++i) {
    double moment = 0;
    if (!in.Get(moment)) return damaged();
    read.TestedMoments.push_back(moment);
  }
  report = std::move(read);
  return true;
}

}  // namespace pendrel
