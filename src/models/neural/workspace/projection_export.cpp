/*
 * Turns a net's output lines, stored as 0..1 values per axis index, into export pairs,
 * strategy-table pairs and short texts. MapOntoOutputRange does the scaling for the export pairs
 * and for the next-bar caption, while StrategyPairs only applies a sign. The functions keep no
 * state, so they may be called in any order.
 */
#include "models/neural/workspace/projection_export.h"

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "models/neural/engine/output_definition.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

double MapOntoOutputRange(const TOutputDefinition& def, double v) {
  // Equal ends would turn every forecast into the same number, and a missing value, once scaled,
  // would no longer be recognised as missing. With a range of 10 to 30, v = 0.25 gives 15.
  if (IsMissing(v) || def.IndexHigh == def.IndexLow) return v;
  return def.IndexLow + v * (def.IndexHigh - def.IndexLow);
}

std::vector<std::pair<double, double>> ProjectionExportPairs(const TQoraDoubleList& axis,
                                                             const TQoraDoubleList& line,
                                                             const TOutputDefinition& def,
                                                             double lbc_moment,
                                                             bool after_lbc_only) {
  std::vector<std::pair<double, double>> pairs;
  const std::int32_t n = std::min(axis.Count(), line.Count());
  for (std::int32_t j = 0; j < n; ++j) {
    const double v = line.Get(j), t = axis.Get(j);
    if (IsMissing(v) || IsMissing(t)) continue;
    if (after_lbc_only && t < lbc_moment) continue;
    pairs.emplace_back(t, MapOntoOutputRange(def, v));
  }
  return pairs;
}

std::vector<std::pair<double, double>> StrategyPairs(const TQoraDoubleList& axis,
                                                     const TQoraDoubleList& line, double sign) {
  std::vector<std::pair<double, double>> pairs;
  for (std::int32_t j = 0; j < axis.Count(); ++j) {
    // A line shorter than the axis is padded with missing values and no index is skipped, because
    // the position of a pair carries meaning here.
    const double v = j < line.Count() ? line.Get(j) : kMissing;
    pairs.emplace_back(axis.Get(j), IsMissing(v) ? kMissing : sign * v);
  }
  return pairs;
}

std::optional<TNextBarCaption> NextBarCaptionText(const TTime_Set& history,
                                                  const TOutputDefinition& def, std::int32_t k,
                                                  double v) {
  const TSingle_Time_Set* bar = history.Bar(k);
  if (IsMissing(v) || bar == nullptr) return std::nullopt;
  // The line's value first becomes a target value, from which the history makes the price that is
  // compared with bar k's close.
  const double f = history.TargetValue(def.Index, k, MapOntoOutputRange(def, v));
  if (IsMissing(f)) return std::nullopt;
  const double c = bar->Fields[kClose];
  if (IsMissing(c)) return std::nullopt;
  std::string format;
  history.FieldFormat(kClose, format);
  std::string date;
  history.FormatTime(1, true, bar->Moment, false, date);
  TNextBarCaption caption;
  if (f > c) {
    caption.Direction = 1;
    caption.Text =
        StrFormat(format.c_str(), c) + " (" + date + ") up-> " + StrFormat(format.c_str(), f);
  } else if (f < c) {
    caption.Direction = -1;
    caption.Text =
        StrFormat(format.c_str(), c) + " (" + date + ") down-> " + StrFormat(format.c_str(), f);
  }
  if (const TSingle_Time_Set* next = history.Bar(k + 1)) {
    const double c1 = next->Fields[kClose];
    if (c1 > c)
      caption.Text += " (in reality up)";
    else if (c1 == c)
      caption.Text += " (no change)";
    else if (c1 < c)
      caption.Text += " (in reality down)";
  }
  return caption;
}

std::string AlfaText(std::int32_t steps_percent, std::int32_t bars_percent) {
  const double s = steps_percent, b = bars_percent;
  // Steps 50 and bars 10 give 5000 / (50 * 10), shown as 10.00. A share of 100 steps or 0 bars
  // makes d zero, and the text then shows 0.00.
  const double d = (100 - s) * b;
  return "Alfa=" + StrFormat("%7.2f", d != 0 ? 100 * s / d : 0.0);
}

}  // namespace pendrel
