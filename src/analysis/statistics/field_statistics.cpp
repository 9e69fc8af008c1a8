/*
 * Summarises the values of one price field over an interval, and supplies the grade edges, band
 * colours and correlation table that go with them. CalculateFieldStatistics works on its own copy
 * of the source distribution and gathers the interval's values. It then sets the range, which the
 * normal curve is sampled over, and fills the text panels.
 */
#include "analysis/statistics/field_statistics.h"

#include <cmath>

#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

void CopyDistribution(const TQoraDoubleDistributedListCentral& from,
                      TQoraDoubleDistributedListCentral& to) {
  to.Clear();
  for (std::int32_t i = 0; i < from.Count(); ++i) to.Add(from.Get(i));
  to.CentralEdges = from.CentralEdges;
  to.CentralBins = from.CentralBins;
}

std::string DateText(const TTime_Set& history, double moment) {
  std::string text;
  history.TimeToText(0, false, moment, false, true, false, text);
  return text;
}

void FillPanels(TFieldStatistics& out) {
  const TQoraDoubleList& v = out.Values;
  // Set first, so a sample of kSmallSample values or fewer leaves all four figures missing.
  out.Mean = out.Deviation = out.Skewness = out.Kurtosis = kMissing;
  if (v.Count() > kSmallSample) {
    out.Mean = v.Average();
    out.Deviation = v.StdDev(0);
    long double skewness = 0, excess = 0;
    // Mode 0 gives the excess over the normal kurtosis; equal values give
    // 0 for both, the normal shape.
    v.SkewnessKurtosis(skewness, excess, 0);
    out.Skewness = static_cast<double>(skewness);
    // Kurtosis is the excess plus 3, so the normal shape's excess of 0 is shown as 3.
    out.Kurtosis = static_cast<double>(excess) + 3;
    out.Summary =
        StrFormat("Sample=%d  Mean=%f  Std. dev=%f", out.SampleCount, out.Mean, out.Deviation);
    out.Shape = StrFormat("  Skewness=%f  Kurtosis=%f  Excess=%f", out.Skewness, out.Kurtosis,
                          static_cast<double>(excess));
    out.Shape += excess > 0 ? " high peak (leptokurtic)" : " flat shape (platykurtic)";
  }
  std::int32_t positives = 0, negatives = 0;
  v.PercentPositive(positives, negatives);
  // Appended whatever the sample size, so for a small sample this can be the whole summary. Values
  // of one sign alone add nothing.
  if (positives > 0 && negatives > 0)
    out.Summary += StrFormat("    %dpositive/%dnegative", positives, negatives);
}

void FillNormalCurve(TFieldStatistics& out) {
  const double mean = out.Values.Average();
  const double s = out.Values.StdDev(0);
  out.NormalCurve.Clear();
  for (std::int32_t i = 1; i <= kNormalCurvePoints; ++i) {
    // Dividing by the point count less 1 puts the first point on RangeLow and the last on
    // RangeHigh.
    const double x = out.RangeLow + (out.RangeHigh - out.RangeLow) * (i - 1) /
                                        static_cast<double>(kNormalCurvePoints - 1);
    // Without a positive deviation z cannot be formed, so the curve becomes a flat zero line with
    // the same number of points. The negated test catches a NaN as well.
    if (!(s > 0)) {
      out.NormalCurve.Add(0.0);
      continue;
    }
    const double z = (x - mean) / s;
    // Not scaled to unit area: the height is 1 at the mean and about 0.607 one deviation away.
    const double y = std::exp(-z * z / 2);
    out.NormalCurve.Add(std::isfinite(y) ? y : 0.0);
  }
}

}  // namespace

void CalculateFieldStatistics(const TTime_Set& history,
                              const TQoraDoubleDistributedListCentral& source,
                              const TFieldStatisticsRequest& request, TFieldStatistics& out) {
  TQoraDoubleDistributedListCentral& d = out.Distribution;
  CopyDistribution(source, d);
  // Taken before the loop, which may add values to d and so change its count. With an empty source
  // the interval's own values stand in while the grades and the range are worked out.
  const bool fresh = d.Count() == 0;
  out.DataLines.clear();
  out.Values.Clear();
  out.SampleCount = 0;
  out.Summary.clear();
  out.Shape.clear();

  for (std::int32_t bar = 1; bar <= history.BarCount(); ++bar) {
    const TSingle_Time_Set& b = *history.Bar(bar);
    // Both ends of the interval are included.
    if (b.Moment < request.IntervalStart || b.Moment > request.IntervalEnd) continue;
    const double v = b.FieldValue(request.Field);
    if (fresh) d.Add(v);
    if (IsMissing(v)) {
      // A bar without a value still gets its row but is left out of Values and the count, so there
      // can be more rows than SampleCount.
      out.DataLines.push_back(DateText(history, b.Moment) + "  *********");
      continue;
    }
    out.DataLines.push_back(DateText(history, b.Moment) + "  " + StrFormat("%15.7f", v));
    out.Values.Add(v);
    ++out.SampleCount;
  }

  if (request.MaxGrade != 1) d.Build(ObjectSet{request.MaxGrade});
  const auto covers = static_cast<std::uint8_t>(request.Covers);
  d.CoveredRange(covers, kCoverRemovals, out.RangeLow, out.RangeHigh);
  // The interval's values only stood in for the source's: the grades stay.
  if (fresh) d.Clear();

  FillPanels(out);
  FillNormalCurve(out);
  if (d.Count() == 0) out.Values.MinMaxTrimmed(covers, kCoverRemovals, out.RangeLow, out.RangeHigh);
}

std::vector<TGradeEdge> GradeEdges(const TQoraDoubleDistributedListCentral& distribution, int grade,
                                   double low, double high) {
  std::vector<TGradeEdge> edges;
  if (grade < TQoraDoubleDistributedListCentral::kMinLevel ||
      grade > TQoraDoubleDistributedListCentral::kMaxLevel)
    return edges;
  for (int k = -grade; k <= grade; ++k) {
    const double value = distribution.Edge(grade, k);
    // Strict on both sides, so an edge lying exactly on a limit is left out.
    if (!(value > low && value < high)) continue;
    const double place = std::abs(k);
    // The middle edge, k = 0, takes the colours of the lower side.
    const std::uint32_t color = k > 0 ? ColorByValue(0xFF00FF, 0x0000FF, 0, grade + 1, place)
                                      : ColorByValue(0x808000, 0xFF0000, 0, grade + 1, place);
    edges.push_back({k, value, color});
  }
  return edges;
}

std::uint32_t LastBandColor(double high) {
  return high > 0 ? 0x0000FFu : 0xFF0000u;
}

std::uint32_t PaleBandColor(std::uint32_t color) {
  std::uint32_t mixed = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double channel = (color >> shift) & 0xFF;
    // Moves each colour byte 63 percent of the way to 255: 0 becomes 161 and 255 stays, so
    // 0x0000FF turns into 0xA1A1FF. The result cannot exceed 255, so nothing spills into the
    // neighbouring byte when the bytes are joined.
    const auto pale = static_cast<std::uint32_t>(std::lround(channel + (255 - channel) * 0.63));
    mixed |= pale << shift;
  }
  return mixed;
}

TCorrelationMatrix CorrelationMatrix(const TTime_Set& history, const std::vector<int>& fields,
                                     double critical) {
  TCorrelationMatrix out;
  const std::size_t m = fields.size();
  const std::int32_t n = history.BarCount();
  std::vector<std::vector<double>> series(m);
  for (std::size_t f = 0; f < m; ++f) {
    out.Names.push_back(PriceFieldShortNames()[static_cast<std::size_t>(fields[f])]);
    series[f].reserve(static_cast<std::size_t>(std::max(n, 0)));
    // Each series takes one entry per bar, missing values included, so that equal positions in two
    // series refer to the same bar.
    for (std::int32_t bar = 1; bar <= n; ++bar)
      series[f].push_back(history.Bar(bar)->FieldValue(fields[f]));
  }
  // The text table has an extra row and column for the names, so pair (i, j) of R sits at (i + 1,
  // j + 1) here.
  out.Cells.assign(m + 1, std::vector<std::string>(m + 1, "***"));
  out.R.assign(m, std::vector<double>(m, kMissing));
  out.Cells[0][0].clear();
  for (std::size_t i = 0; i < m; ++i) {
    out.Cells[i + 1][0] = out.Names[i];
    out.Cells[0][i + 1] = out.Names[i];
  }
  for (std::size_t i = 0; i < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j) {
      const double r = ColumnCorrelation(0, series[i], series[j]);
      out.R[i][j] = r;
      // R has already received the coefficient, so a weak one is left out only of the table and
      // the list of strong pairs. The absolute value lets -0.62 pass a limit of 0.5 and appear as
      // "-0.620".
      if (IsMissing(r) || !(std::fabs(r) >= critical)) continue;
      const std::string text = StrFormat("%4.3f", r);
      out.Cells[i + 1][j + 1] = text;
      out.Strong.push_back(out.Names[i] + " - " + out.Names[j] + " = " + text);
    }
  return out;
}

}  // namespace pendrel
