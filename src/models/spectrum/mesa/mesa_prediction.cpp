#include "models/spectrum/mesa/mesa_prediction.h"

#include <cmath>

#include "astro_kernel/time/trade_time.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/linear_solver.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

bool MesaPredict(std::span<const double> series, std::int32_t last_bar, int order,
                 TMesaPrediction& out) {
  out.Weights.clear();
  out.Values.clear();
  if (order < 1 || order > kMaxLinearSystemSize || last_bar < 1) return false;
  const auto p = static_cast<std::size_t>(order);
  // v[0] is the newest value, v[k] the k-th non-empty one before it.
  std::vector<double> v;
  v.reserve(2 * p);
  const std::int32_t top =
      std::min<std::int32_t>(last_bar, static_cast<std::int32_t>(series.size()) - 1);
  for (std::int32_t bar = top; bar >= 1 && v.size() < 2 * p; --bar) {
    const double x = series[static_cast<std::size_t>(bar)];
    if (x < kMissing) v.push_back(x);
  }
  if (v.size() < 2 * p) return false;

  // Equation i (1 .. p) predicts v(p - i) from the p values before it:
  // sum over j of w(j) v(2p - i - j + 1).
  std::vector<double> a(p * p);
  std::vector<double> b(p);
  for (std::size_t i = 1; i <= p; ++i) {
    for (std::size_t j = 1; j <= p; ++j) a[(i - 1) * p + (j - 1)] = v[2 * p - i - j + 1];
    b[i - 1] = v[p - i];
  }
  std::vector<double> w(p);
  if (SolveLinearSystem(order, a, b, w) != kLinearSystemSolved) return false;

  // The known values v(p - 1) .. v(0) in time order, then the predictions.
  std::vector<double> row(2 * p);
  for (std::size_t k = 0; k < p; ++k) row[k] = v[p - 1 - k];
  for (std::size_t s = 1; s <= p; ++s) {
    const std::size_t at = p - 1 + s;
    double u = 0;
    for (std::size_t i = 1; i <= p; ++i) u += w[p - i] * row[at - i];
    row[at] = u;
  }
  // A nearly singular system solves into numbers of no meaning; it gives
  // no prediction, as a singular one does.
  for (std::size_t k = 0; k < p; ++k)
    if (!std::isfinite(w[k]) || !std::isfinite(row[p + k])) return false;
  out.Weights = std::move(w);
  out.Values.assign(row.begin() + static_cast<std::ptrdiff_t>(p), row.end());
  return true;
}

void BuildMesaTimeAxis(const TTime_Set& history, double last_moment, bool trading_only,
                       double zone_hours, TQoraDoubleList& axis) {
  axis.Clear();
  const std::int32_t n = history.BarCount();
  for (std::int32_t i = 1; i <= n; ++i) axis.Add(history.Bar(i)->Moment);
  // Without a positive bar interval the steps would never reach the end.
  if (n < 1 || !(history.TimeTick > 0)) return;
  const bool intraday = history.IsIntraday();
  const bool long_bars = history.IsLongerThanTwoDays();
  double t = history.Bar(n)->Moment;
  while (t < last_moment) {
    t += history.TimeTick;
    if (t > last_moment) break;
    if (trading_only) {
      int year = 0, month = 0, day = 0;
      double hours = 0, packed = 0;
      CenturiesToDate(t + zone_hours * DayInCenturies / 24, year, month, day, hours, packed);
      if (IsNonTradingTime(&history.TradeTime, year, month, day, hours, intraday, long_bars))
        continue;
    }
    axis.Add(t);
  }
}

}  // namespace pendrel
