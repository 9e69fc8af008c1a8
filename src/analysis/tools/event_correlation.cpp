#include "analysis/tools/event_correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro_events/per_bar/grid_utilities.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

// The cell index of v on low..high in `bins` parts, truncated toward 0; -1
// when it lies outside 0..bins - 1 or cannot be formed. An empty range puts
// every value in cell 0.
std::int32_t CellOf(std::int32_t bins, double low, double high, double v) {
  const double t = high == low ? 0.0 : bins * (v - low) / (high - low);
  // Inside -1 .. bins the conversion truncates toward 0, as the rule does:
  // a value less than a cell below the range still counts in cell 0.
  if (!(t > -1 && t < bins)) return -1;
  return static_cast<std::int32_t>(t);
}

// The range low..high widened by 1e-11 of its width at both ends.
void Widened(double low, double high, double& wide_low, double& wide_high) {
  const double margin = std::fabs(high - low) * 1e-11;
  wide_low = low - margin;
  wide_high = high + margin;
}

void Reset(TEventCorrelation& r) {
  r.Points.Clear();
  r.EventBarValues.Clear();
  r.AllValues.Clear();
  r.R = kMissing;
  r.CorrelationText = "****";
  r.TestText.clear();
  r.MinX = r.MinY = 1e26;
  r.MaxX = r.MaxY = -1e26;
  r.Lx = r.Hx = r.Ly = r.Hy = 0;
  r.InsideText.clear();
  r.Grid = {};
  r.GridTotal = 0;
  r.ChiMin = 10'000'000;
  r.ChiMax = -1'000'000'000;
}

}  // namespace

bool TrimAllowedFor(const TPriceIndexRecord& record) {
  return !(record.Kind() == kIndexZigzag && record.ZigForm() != 0);
}

void ComputeEventCorrelation(std::span<const double> events, std::span<const double> indicator,
                             bool trim_allowed, const TEventCorrelationSettings& settings,
                             TEventCorrelation& r) {
  Reset(r);
  r.TrimAllowed = trim_allowed;
  const std::size_t n = std::min(events.size(), indicator.size());
  // The points' columns, the event bars' values and every value, with the
  // extremes of the points, in one pass over the bars.
  std::vector<double>&xs = r.Work.X, &ys = r.Work.Y, &event_bars = r.Work.EventBars;
  xs.clear();
  ys.clear();
  event_bars.clear();
  xs.reserve(n);
  ys.reserve(n);
  event_bars.reserve(n);
  std::vector<double>& all_values = r.Work.All;
  all_values.clear();
  all_values.reserve(n);
  // The extremes are kept apart from the result while the columns grow, so
  // that they stay in registers rather than go through memory every bar.
  double min_x = r.MinX, max_x = r.MaxX, min_y = r.MinY, max_y = r.MaxY;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = events[i], y = indicator[i];
    if (IsMissing(y)) continue;
    all_values.push_back(y);
    if (IsMissing(x)) continue;
    xs.push_back(x);
    ys.push_back(y);
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_y = std::min(min_y, y);
    max_y = std::max(max_y, y);
    if (x != 0) event_bars.push_back(y);
  }
  r.MinX = min_x;
  r.MaxX = max_x;
  r.MinY = min_y;
  r.MaxY = max_y;
  r.EventBarValues.AssignValues(event_bars);
  // The list takes the column; the column gets the list's old room.
  r.AllValues.SwapValues(all_values);
  const auto points = static_cast<std::int32_t>(xs.size());

  r.R = ValidColumnPearson(xs, ys);
  if (!IsMissing(r.R)) {
    r.CorrelationText = "Correlation=" + TrimShort(FloatToFixed(5, 2, 100 * r.R)) + "%";
    if (points >= 1000) {
      const double t = CorrelationTValue(points, r.R);
      const double p = IsMissing(t) ? kMissing : TValueToConfidence(t);
      if (!IsMissing(p))
        r.TestText = "t=" + TrimShort(FloatToFixed(6, 2, t)) +
                     " prob=" + TrimShort(FloatToFixed(7, 2, p)) + "%";
    }
  }

  if (trim_allowed) {
    // The event bars' values have gone to their list: their work column
    // may be reordered by the selection.
    const std::int32_t exclude = std::clamp(settings.Exclude, 0, 100);
    const auto keep = static_cast<std::uint8_t>(100 - exclude);
    if (keep == 100)
      r.EventBarValues.MinMax(r.MinY, r.MaxY);
    else
      TrimmedMinMaxInPlace(event_bars, keep,
                           static_cast<std::int32_t>(std::nearbyint(points * exclude / 100.0)),
                           r.MinY, r.MaxY);
  }

  // Each point's column and row and whether it lies inside the ranges; the
  // counts of the columns, the rows and the cells; each cell's chi term.
  const std::int32_t bins = std::clamp(settings.Bins, 1, kMaxCorrelationBins);
  Widened(r.MinX, r.MaxX, r.Lx, r.Hx);
  Widened(r.MinY, r.MaxY, r.Ly, r.Hy);
  std::vector<std::int32_t>& cells = r.Work.Cells;
  cells.resize(xs.size());
  std::array<std::int32_t, kChiGridSize> columns{}, rows{};
  std::int32_t inside = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double x = xs[i], y = ys[i];
    inside += (x - r.MinX) * (x - r.MaxX) <= 0 && (y - r.MinY) * (y - r.MaxY) <= 0 ? 1 : 0;
    const std::int32_t c = CellOf(bins, r.Lx, r.Hx, x);
    const std::int32_t w = CellOf(bins, r.Ly, r.Hy, y);
    cells[i] = -1;
    if (c < 0 || w < 0) continue;
    cells[i] = c * kChiGridSize + w;
    ++r.GridTotal;
    ++columns[static_cast<std::size_t>(c)];
    ++rows[static_cast<std::size_t>(w)];
    ++r.Grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(w)].CellCount;
  }
  if (points > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%5.1f", 100.0 * inside / points);
    r.InsideText = TrimShort(text) + "%";
  }
  const double critical = std::fabs(static_cast<double>(settings.Critical));
  for (std::int32_t c = 0; c < bins; ++c)
    for (std::int32_t w = 0; w < bins; ++w) {
      TChiCell& cell = r.Grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(w)];
      cell.ColumnCount = columns[static_cast<std::size_t>(c)];
      cell.RowCount = rows[static_cast<std::size_t>(w)];
      cell.XFrom = r.Lx + (r.Hx - r.Lx) * c / bins;
      cell.XTo = r.Lx + (r.Hx - r.Lx) * (c + 1) / bins;
      cell.YFrom = r.Ly + (r.Hy - r.Ly) * w / bins;
      cell.YTo = r.Ly + (r.Hy - r.Ly) * (w + 1) / bins;
      const double expected =
          r.GridTotal > 0 ? static_cast<double>(cell.ColumnCount) * cell.RowCount / r.GridTotal
                          : 0.0;
      const double observed = cell.CellCount;
      const double term = ChiSquareTerm(observed, expected);
      if (IsMissing(term) || !(critical < term) || !(observed > settings.MinSample)) continue;
      cell.ChiValue = observed > expected ? term : -term;
      r.ChiMin = std::min(r.ChiMin, cell.ChiValue);
      r.ChiMax = std::max(r.ChiMax, cell.ChiValue);
    }
  // The points with their colours: grey, or by the sign of their cell.
  for (std::size_t i = 0; i < xs.size(); ++i) {
    std::int32_t color = kPlainPointColor;
    if (const std::int32_t k = cells[i]; k >= 0) {
      const double chi = r.Grid[static_cast<std::size_t>(k / kChiGridSize)]
                               [static_cast<std::size_t>(k % kChiGridSize)]
                                   .ChiValue;
      if (chi > 0) color = kDensePointColor;
      if (chi < 0) color = kSparsePointColor;
    }
    r.Points.Add(xs[i], ys[i], color);
  }
}

bool CalculateEventCorrelation(TFindDynamic& table, std::span<const double> events,
                               const TPriceIndexRecord& record,
                               const TEventCorrelationSettings& settings, TTempArray& work,
                               TEventCorrelation& result) {
  Reset(result);
  if (ResampleToBars(table, record, work) == -1) return false;
  const std::span<const double> indicator(work.Values.data() + 1,
                                          static_cast<std::size_t>(std::max(0, work.Count())));
  ComputeEventCorrelation(events, indicator, TrimAllowedFor(record), settings, result);
  return true;
}

}  // namespace pendrel
