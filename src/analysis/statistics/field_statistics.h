#pragma once
// The computations of the Statistics window: the sample of one price field
// over an interval with its moments and the text the window shows, the
// histogram range, the normal curve and the fuzzy-grade edges of the
// field's level distribution, and the correlation matrix of a set of
// fields over the whole history.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/distributed_lists.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TTime_Set;

inline constexpr std::int32_t kNormalCurvePoints = 300;
// At most this many values are trimmed off when the covering range is
// found.
inline constexpr std::int32_t kCoverRemovals = 1000;
// Samples of this many values or fewer get no moments.
inline constexpr std::int32_t kSmallSample = 10;

struct TFieldStatisticsRequest {
  int Field = 3;                              // price-field code 0..110
  int MaxGrade = 1;                           // 1..20; 1 grades nothing
  int Covers = 97;                            // per cent of the values the histogram range covers
  double IntervalStart = 0, IntervalEnd = 0;  // moments, both included
};

struct TFieldStatistics {
  // One line per bar of the interval: its date and the value "%15.7f", or
  // "  *********" for a bar without one.
  std::vector<std::string> DataLines;
  TQoraDoubleList Values;  // the sample
  TQoraDoubleList NormalCurve;
  std::int32_t SampleCount = 0;
  double RangeLow = 1e300, RangeHigh = -1e300;
  // The sample's moments (deviation with divisor n; skewness and kurtosis
  // over (n - 1) s^3 and (n - 1) s^4), 1e10 for a sample of kSmallSample
  // values or fewer.
  double Mean = 1e10, Deviation = 1e10, Skewness = 1e10, Kurtosis = 1e10;
  // The texts of the two information panels.
  std::string Summary, Shape;
  // The window's copy of the field's level distribution: the source's
  // values (none when the source held none), graded for MaxGrade when
  // that is above 1.
  TQoraDoubleDistributedListCentral Distribution;
};

// Fills `out` for the field of `request` over the bars whose moments lie in
// the interval. `source` is the price-event source's level distribution of
// that field; it is only read. Without values of its own the interval's
// values (missing ones too) stand in for its values while the grades and
// the covering range are found, and the range then comes from the sample.
void CalculateFieldStatistics(const TTime_Set& history,
                              const TQoraDoubleDistributedListCentral& source,
                              const TFieldStatisticsRequest& request, TFieldStatistics& out);

// A grade edge of the histogram, strictly inside the range.
struct TGradeEdge {
  int Position = 0;  // -grade..grade
  double Value = 0;
  std::uint32_t Color = 0;  // 0x00BBGGRR
};
// The edges -grade..grade of the distribution's table for `grade` that lie
// strictly between low and high, in order, with their colours: positive
// edges from magenta towards red, the others from teal towards blue, as
// |position| runs from 0 to grade + 1. None for a grade of 1 or less.
std::vector<TGradeEdge> GradeEdges(const TQoraDoubleDistributedListCentral& distribution, int grade,
                                   double low, double high);
// The colour of the band past the last edge: red when high is above 0,
// blue otherwise.
std::uint32_t LastBandColor(double high);
// A colour mixed 63 per cent into white.
std::uint32_t PaleBandColor(std::uint32_t color);

struct TCorrelationMatrix {
  std::vector<std::string> Names;  // short names of the chosen fields
  // (m + 1) x (m + 1), [column][row]; row 0 and column 0 hold the names.
  std::vector<std::vector<std::string>> Cells;
  // R[i][j] for i < j, 1e10 where no correlation could be computed.
  std::vector<std::vector<double>> R;
  // "name i - name j = r" for each strong pair, in the order found.
  std::vector<std::string> Strong;
};
// The Pearson correlation of every pair of the fields over all bars of the
// history (a bar counts for a pair when both have a value). A cell below
// the diagonal shows r as "%4.3f" when |r| reaches `critical`; every other
// cell "***".
TCorrelationMatrix CorrelationMatrix(const TTime_Set& history, const std::vector<int>& fields,
                                     double critical);

}  // namespace pendrel
