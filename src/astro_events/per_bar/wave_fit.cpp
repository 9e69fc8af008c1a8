/*
 * Fits sine and cosine amplitudes of a wave's harmonics to a target curve by least squares.
 * UsableRows first reduces the table to rows that have a target value and a position in the wave's
 * own measure: moment, price bar or metric time. FitWaveEvent then evaluates each term's parts on
 * those rows, drops terms that vanish throughout, and solves the normal equations for the rest.
 * The record is both input and output: its type, form and period steer the evaluation, and its
 * terms are reset before anything can fail.
 */
#include "astro_events/per_bar/wave_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/waves/wave_records.h"
#include "foundation/math/linear_solver.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// Must not exceed the 12 entries of the result's A and B, which are indexed by term.
constexpr std::int32_t kMaxTerms = 12;

// One usable row: where the engine would evaluate the wave and the value
// the fit should meet there.
struct TFitRow {
  double Moment = 0;
  // Set only for bar waves, as Metric is only for metric-time waves; otherwise 0.
  std::int32_t Bar = 0;
  double Metric = 0;
  double Value = 0;
};

std::vector<TFitRow> UsableRows(const TFindDynamic& table, const TTempArray& target,
                                const TWaveFitRequest& request, const TWaveRecord& record) {
  std::vector<TFitRow> rows;
  const auto size = static_cast<std::int32_t>(target.Values.size());
  const std::int32_t first = std::max(request.First, 1);
  const std::int32_t last = std::min(request.Last, table.Positions());
  const TTime_Set& history = table.History();
  const std::int32_t bars = history.BarCount();
  // The bar counter only moves forward, so one pass over the history serves all rows; this relies
  // on row moments that ascend.
  std::int32_t bar = 0;
  for (std::int32_t r = first; r <= last; ++r) {
    TFitRow row;
    row.Moment = table.TimeOfBar(r);
    std::int32_t index = r;
    if (record.Type == 2) {
      // The last price bar at or before the row's moment.
      while (bar < bars && history.Bar(bar + 1)->Moment <= row.Moment + 1e-12) ++bar;
      // Rows before the first price bar have no bar to stand for.
      if (bar < 1) continue;
      row.Bar = bar;
      // Bar waves read the target by price bar, so several rows that fall on one bar repeat its
      // value and give it more weight in the fit.
      index = bar;
    }
    // The range test must come before the target is read.
    if (index < 0 || index >= size || IsMissing(target[index])) continue;
    row.Value = target[index];
    if (record.Type == 3) {
      row.Metric = EventMetricTime(record, row.Moment);
      if (IsMissing(row.Metric)) continue;
    }
    rows.push_back(row);
  }
  return rows;
}

// The metric's mean advance per day over the rows, for the term periods of
// a metric-time wave; 0 when it does not advance.
double MetricPerDay(const std::vector<TFitRow>& rows) {
  if (rows.size() < 2) return 0;
  const double days = (rows.back().Moment - rows.front().Moment) / DayInCenturies;
  if (!(days > 0)) return 0;
  double advance = 0;
  // Backward motion counts as advance too: metrics 10, 14, 12 over two days give (4 + 2) / 2 = 3
  // per day.
  for (std::size_t i = 1; i < rows.size(); ++i)
    advance += std::fabs(rows[i].Metric - rows[i - 1].Metric);
  return advance / days;
}

}  // namespace

TWaveFit FitWaveEvent(const TFindDynamic& table, const TTempArray& target,
                      const TWaveFitRequest& request, TWaveRecord& record) {
  TWaveFit fit;
  const std::int32_t terms = std::clamp(request.Overtones, 0, kMaxTerms);
  // Harmonic numbers go in before the parts are evaluated, since those calls are handed the
  // record's terms. Zero amplitudes make every early return leave a record without old
  // coefficients.
  for (std::int32_t k = 0; k < kMaxTerms; ++k)
    record.Terms[static_cast<std::size_t>(k)] = {0, 0, k < terms ? static_cast<float>(k + 1) : 0};
  if (terms == 0 || record.Period == 0 || record.Type < 1 || record.Type > 3) return fit;

  const std::vector<TFitRow> rows = UsableRows(table, target, request, record);
  const double per_day = record.Type == 3 ? MetricPerDay(rows) : 0;
  const auto parts = [&](const TFitRow& row, std::int32_t k) {
    const TWaveTerm& term = record.Terms[static_cast<std::size_t>(k)];
    switch (record.Type) {
      case 1:
        return WaveTermPartsOfTime(term, record.Form, request.Shortest, row.Moment, record.Period);
      case 2:
        return WaveTermPartsOfBar(term, row.Bar, record.Form, request.Shortest, record.Period);
      default:
        return WaveTermPartsOfRate(term, record.Form, request.Shortest, per_day, row.Metric,
                                   record.Period);
    }
  };

  // Terms whose parts are 0 everywhere (shorter than the shortest period)
  // stay out of the system, which would be singular with them.
  std::vector<std::int32_t> fitted;
  for (std::int32_t k = 0; k < terms; ++k) {
    // Without usable rows no term is used, so n becomes 0 and the fit returns unsolved.
    const bool used = std::any_of(rows.begin(), rows.end(), [&](const TFitRow& row) {
      const TWaveParts p = parts(row, k);
      return p.Sin != 0 || p.Cos != 0;
    });
    if (used) fitted.push_back(k);
  }
  // Two unknowns per fitted term: with terms 0 and 2 fitted, n is 4, columns 0 and 1 belong to
  // term 0, columns 2 and 3 to term 2.
  const int n = 2 * static_cast<int>(fitted.size());
  if (n == 0) return fit;

  // The normal equations of the columns sin_k, cos_k of each fitted term.
  std::vector<double> normal(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
  std::vector<double> right(static_cast<std::size_t>(n), 0.0);
  std::vector<double> column(static_cast<std::size_t>(n));
  for (const TFitRow& row : rows) {
    for (std::size_t j = 0; j < fitted.size(); ++j) {
      const TWaveParts p = parts(row, fitted[j]);
      column[2 * j] = p.Sin;
      column[2 * j + 1] = p.Cos;
    }
    // Each row adds its column products to the row-major matrix and its value times each column to
    // the right side. There is no constant column, so a level offset of the target gets no
    // coefficient of its own.
    for (int i = 0; i < n; ++i) {
      const double ci = column[static_cast<std::size_t>(i)];
      right[static_cast<std::size_t>(i)] += ci * row.Value;
      for (int j = 0; j < n; ++j)
        normal[static_cast<std::size_t>(i * n + j)] += ci * column[static_cast<std::size_t>(j)];
    }
  }
  std::vector<double> x(static_cast<std::size_t>(n), 0.0);
  // A nonzero result means no solution; the record's terms then keep the zeros set at the start.
  if (SolveLinearSystem(n, normal, right, x) != 0) return fit;

  for (std::size_t j = 0; j < fitted.size(); ++j) {
    // Solution slots are packed, so fitted maps them back to term numbers; skipped terms keep 0.
    const auto k = static_cast<std::size_t>(fitted[j]);
    fit.A[k] = x[2 * j];
    fit.B[k] = x[2 * j + 1];
    record.Terms[k].A = static_cast<float>(fit.A[k]);
    record.Terms[k].B = static_cast<float>(fit.B[k]);
  }
  fit.Solved = true;
  return fit;
}

}  // namespace pendrel
