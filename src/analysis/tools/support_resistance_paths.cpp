/*
 * Walks the history once, asks the formula for a level at each bar and keeps the bars whose next
 * trading step touches or crosses it. IsEvent makes that choice from prices read through FieldOf,
 * and each kept bar adds one path and one event bar, so the two lists stay parallel. The average
 * is taken position by position afterwards.
 */
#include "analysis/tools/support_resistance_paths.h"

#include "events/formula/formula_language.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

double FieldOf(const TTime_Set& history, std::int32_t bar, std::size_t field) {
  const TSingle_Time_Set* b = history.Bar(bar);
  return b != nullptr ? b->Fields[field] : kMissing;
}

bool IsEvent(const TTime_Set& history, TSupResEvent kind, std::int32_t i, double level) {
  if (kind == TSupResEvent::kNextBarRange) {
    const double low = FieldOf(history, i + 1, kLow), high = FieldOf(history, i + 1, kHigh);
    // The product is zero or negative when the level lies between the two prices or on one. With
    // low 10 and high 12, level 11 gives -1 and counts, level 13 gives 3 and does not.
    return !IsMissing(low) && !IsMissing(high) && (low - level) * (high - level) <= 0;
  }
  const double close = FieldOf(history, i, kClose), open = FieldOf(history, i + 1, kOpen);
  return !IsMissing(close) && !IsMissing(open) && (close - level) * (open - level) <= 0;
}

}  // namespace

void FindSupportResistancePaths(const TTime_Set& history, const TSupResSettings& settings,
                                TSupResPaths& result) {
  result.Paths.clear();
  result.Average.Clear();
  result.EventBars.clear();
  const std::int32_t n = history.BarCount(), horizon = settings.Horizon;
  // With 100 bars and a horizon of 10 the last bar examined is 89, whose path ends at bar 98.
  for (std::int32_t i = settings.LeftMargin; i <= n - horizon - 1; ++i) {
    // Must precede the evaluation, which is handed only the formula's text and finds the bar's
    // prices through these variables.
    history.SetPriceVariables(i, settings.Formula, kMissing, kMissing);
    double level = kMissing;
    if (!EvaluateFormula(settings.Formula, level) || IsMissing(level)) continue;
    if (!IsEvent(history, settings.Event, i, level)) continue;
    // A missing close, or a close of 0 at the event, leaves its position
    // without a value, which the average passes over.
    const double base = FieldOf(history, i, kClose);
    auto path = std::make_unique<TQoraDoubleList>();
    for (std::int32_t j = i; j < i + horizon; ++j) {
      const double close = FieldOf(history, j, kClose);
      path->Add(IsMissing(close) || IsMissing(base) || base == 0 ? kMissing : close / base);
    }
    result.Paths.push_back(std::move(path));
    result.EventBars.push_back(i);
  }
  if (result.Paths.empty()) return;
  TQoraDoubleList column;
  for (std::int32_t k = 0; k < horizon; ++k) {
    column.Clear();
    for (const auto& path : result.Paths) column.Add(path->Get(k));
    result.Average.Add(column.Average());
  }
}

}  // namespace pendrel
