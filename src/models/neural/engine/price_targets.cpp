#include "models/neural/engine/price_targets.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "foundation/lists/typed_lists.h"
#include "models/neural/engine/output_definition.h"
#include "price/history/bar_interpolation.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

constexpr double kNone = 1e10;

bool Present(double v) {
  return v < kNone;
}

// A change whose division fails (a close of 0) counts as no change.
double Ratio(double numerator, double denominator) {
  if (denominator == 0) return 0;
  const double r = numerator / denominator;
  return std::isfinite(r) ? r : 0;
}

// The zigzag (or any indicator) of the record over the bars, slot k = bar k.
// Sized to the bars: every slot past the last bar would hold no value.
TTempArray ComputeWorkArray(TTime_Set& history, const TPriceIndexRecord& index) {
  TTempArray work(history.BarCount() + 1);
  work.Fill(kNone);
  history.ComputeIndicator(index, &work);
  return work;
}

}  // namespace

void ComputePriceChangeEvents(const TTime_Set& history, const TOutputDefinition& def,
                              TQoraIntegerList& events) {
  events.Clear();
  const bool down = def.Direction == 1;
  const double t = down ? -def.CriticalChange : def.CriticalChange;
  const std::int32_t bars = history.BarCount();
  // Bar j (0-based) is history bar j + 1; the last bar has no next close.
  for (std::int32_t j = 0; j + 1 < bars; ++j) {
    const TSingle_Time_Set* bar = history.Bar(j + 1);
    const double open = bar->Fields[kOpen], close = bar->Fields[kClose];
    double change = 0;
    if (def.Comparison == 1 && Present(open) && open != close) {
      if (!Present(close)) continue;
      change = Ratio(close - open, close);
    } else {
      const double next = history.Bar(j + 2)->Fields[kClose];
      if (!Present(close) || !Present(next)) continue;
      change = Ratio(next - close, close);
    }
    if (down ? change <= t : change >= t) events.Add(j);
  }
}

std::int32_t TurningFamily(const TOutputDefinition& def) {
  for (std::size_t i = 0; i < def.Switches.size(); ++i)
    if (def.Switches[i] != 0) return static_cast<std::int32_t>(i);
  return -1;
}

void ComputeTurningPointTarget(TTime_Set& history, const TOutputDefinition& def,
                               TQoraIntegerList* events, TDArray* series) {
  const std::int32_t family = TurningFamily(def);
  if (events != nullptr) events->Clear();
  if (series != nullptr) series->Fill(kNone);
  // A zigzag without a least reversal would turn at every wiggle of the
  // prices: it has no size and finds no turning points.
  if (def.Index.Kind() == kIndexZigzag && !(def.Index.ZigPercent() > 0)) return;
  // The turning points are those of the zigzag line itself; the record's
  // form field is the interpolation mode of the detrended target below.
  // The zigzag's own detrended form starts at the first turn, so its first
  // turn would have no value before it and be lost.
  TPriceIndexRecord line = def.Index;
  if (line.Kind() == kIndexZigzag) line.SetZigForm(0);
  const TTempArray z = ComputeWorkArray(history, line);
  const bool detrended = series != nullptr && family == kSwitchDetrendedZigzag;
  // The turns of the detrended target: 0-based bar and top or bottom.
  std::vector<std::pair<std::int32_t, bool>> turns;
  for (std::int32_t k = 2; k <= z.Count() - 1; ++k) {
    const double before = z[k - 1], here = z[k];
    // An index equal to the one before it is never a turning point; leaving
    // it out first also keeps a long plateau from being scanned once per
    // index.
    if (!Present(before) || !Present(here) || here == before) continue;
    const double next = z.NextDifferentValue(k);
    if (!Present(next) || (here - next) * (here - before) <= 0) continue;
    const bool top = here > next;
    if (events != nullptr) {
      if (family == kSwitchTop ? top : family == kSwitchBottom ? !top : true) events->Add(k - 1);
    }
    if (detrended)
      turns.emplace_back(k - 1, top);
    else if (series != nullptr)
      series->SetValue(k - 1, top ? 1.0 : -1.0);
  }
  if (!detrended || turns.empty()) return;

  // Each leg from the turn before to the next turn runs from -1 to +1 into
  // a top, or from +1 to -1 into a bottom, along the record's shaping curve;
  // every value is then mapped from -1..+1 onto 0..1.
  const std::int32_t mode = def.Index.ZigForm();
  const double power = def.Index.ZigCurvature();
  const auto put = [&](std::int32_t i, double v) {
    series->SetValue(i, v < kNone ? (v + 1) / 2 : v);
  };
  for (std::size_t t = 1; t < turns.size(); ++t) {
    const std::int32_t p = turns[t - 1].first, k = turns[t].first;
    const double from = turns[t].second ? -1.0 : 1.0, to = -from;
    // Series index i is bar i + 1 of the history; the end of one leg is the
    // start of the next.
    const TBarInterpolation leg(history, p + 1, k + 1, from, to, power, mode);
    for (std::int32_t i = p; i < k; ++i) put(i, leg.At(i + 1));
  }
  const auto& [last, last_top] = turns.back();
  if (turns.size() == 1)
    put(last, last_top ? 1.0 : -1.0);
  else
    put(last, InterpolateBetweenBars(history, turns[turns.size() - 2].first + 1, last + 1,
                                     last_top ? -1.0 : 1.0, last_top ? 1.0 : -1.0, last + 1, power,
                                     mode));
}

void ComputePriceIndexTarget(TTime_Set& history, TOutputDefinition& def, TDArray& series) {
  const TTempArray work = ComputeWorkArray(history, def.Index);
  series.Fill(kNone);
  std::int32_t counted = 0;
  for (std::int32_t k = 1; k <= work.Count() && k - 1 <= series.Last(); ++k) {
    const double v = work[k];
    series.SetValue(k - 1, v);
    if (Present(v) && v != 0) ++counted;
  }
  double low = 0, high = 0;
  if (counted <= 50) {
    // One round that leaves out the least and the greatest value, even of
    // a short series. FindTrimmedMinMax with keep 100 drops nothing, so it
    // is asked to drop everything but stop after the first round.
    series.FindTrimmedMinMax(0, 1, high, low);
  } else {
    series.FindTrimmedMinMax(95, 27, high, low);
  }
  bool symmetric = false;
  if (low * high <= 0) {
    const double m = std::max(std::fabs(low), std::fabs(high));
    low = -m;
    high = m;
    symmetric = true;
  }
  const double span = high - low;
  const auto normalised = [&](double v) { return span != 0 ? (v - low) / span : 0.0; };
  for (std::int32_t i = series.First(); i <= series.Last(); ++i) {
    const double v = series.GetValue(i);
    if (Present(v)) series.SetValue(i, normalised(v));
  }
  if (symmetric) def.ReferenceLevel = normalised(0);
  def.IndexLow = low;
  def.IndexHigh = high;
}

void ComputeOutputTarget(TTime_Set& history, TOutputDefinition& def, TQoraIntegerList* events,
                         TDArray* series) {
  def.ReferenceLevel = kNone;
  switch (def.OutKind) {
    case kOutputPriceChange:
      if (events != nullptr) ComputePriceChangeEvents(history, def, *events);
      break;
    case kOutputTurningPoints:
      ComputeTurningPointTarget(history, def, events, series);
      break;
    case kOutputPriceIndex:
      if (series != nullptr) ComputePriceIndexTarget(history, def, *series);
      break;
    default:
      break;
  }
}

}  // namespace pendrel
