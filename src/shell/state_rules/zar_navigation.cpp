/*
 * Finds the stretches of bars on which a series is present and turns them into new chart views,
 * then scales such a series for drawing and builds a chart formula from item groups. The two
 * interval searches first ask ManyULEOccurrencesInView whether the view is zoomed out. If so they
 * look over the whole history from one end; if not they walk on from the edge of the current view.
 * Both rely on Present to tell a value from a gap, and on Clamp to keep the new view inside the
 * table.
 */
#include "shell/state_rules/zar_navigation.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/math/angle_math.h"

namespace pendrel {

bool TZarSeries::Present(std::int32_t bar) const {
  // A bar outside the table counts as absent, so a scan may ask for a neighbour beyond either end.
  // Entry 0 of Values is not used, so the last bar is seen only when Values holds Bars + 1
  // entries.
  if (bar < 1 || bar > Bars || static_cast<std::size_t>(bar) >= Values.size()) return false;
  const float v = Values[static_cast<std::size_t>(bar)];
  return v != 0.0f && v != 1e10f;
}

namespace {

std::int32_t Clamp(std::int32_t bar, std::int32_t bars) {
  return std::clamp(bar, 1, std::max(1, bars));
}

std::int32_t Margin(std::int32_t length) {
  // The product comes before the integer division: a length of 6 gives 4, a length of 3 gives 2.
  return length > 2 ? 2 * length / 3 : 50;
}

// An occurrence starts on b: absent on b - 1, present on b.
bool StartsAt(const TZarSeries& s, std::int32_t b) {
  return !s.Present(b - 1) && s.Present(b);
}

}  // namespace

bool ManyULEOccurrencesInView(const TZarSeries& series, TViewSpan view) {
  if (view.First == 1 && view.Last == series.Bars) return true;
  // Starting at bar 2 leaves out an occurrence that begins on bar 1.
  const std::int32_t first = Clamp(std::max(2, view.First), series.Bars);
  if (view.Last < first) return false;
  int count = 0;
  for (std::int32_t b = first; b <= view.Last; ++b)
    if (StartsAt(series, b)) ++count;
  return count >= 4;
}

std::optional<TZarStep> NextZarInterval(const TZarSeries& s, TViewSpan view) {
  const std::int32_t n = s.Bars;
  if (ManyULEOccurrencesInView(s, view)) {
    std::int32_t start = -1;
    if (s.Present(1)) {
      start = 1;
    } else {
      for (std::int32_t b = 2; b <= n && start < 0; ++b)
        if (StartsAt(s, b)) start = b;
    }
    if (start < 0) return std::nullopt;
    std::int32_t end = -1;
    for (std::int32_t b = start + 1; b <= n && end < 0; ++b)
      if (!s.Present(b) && s.Present(b - 1)) end = b;
    // An occurrence that runs to the last bar has no absent bar after it, so there is no end and
    // no step.
    if (end < 0) return std::nullopt;
    // The end is the first absent bar, so the difference is the number of bars present: start 10
    // and end 16 give 6 bars, margin 4 and view 6..20.
    const std::int32_t margin = Margin(end - start);
    return TZarStep{{Clamp(start - margin, n), Clamp(end + margin, n)}, false};
  }
  std::int32_t d = -1;
  for (std::int32_t b = view.First + 1; b <= view.Last && d < 0; ++b)
    if (s.Present(b)) d = b - view.First;
  // Without a present bar after the left edge the distance stays -1 and the margin of 10 takes
  // over.
  const std::int32_t lead = std::max(d, kZarMargin);
  // Past the occurrence in view, then on to the next one.
  std::int32_t b = Clamp(view.First + lead, n);
  while (b <= n && s.Present(b)) ++b;
  if (b > n) return std::nullopt;
  while (b <= n && !s.Present(b)) ++b;
  if (b > n) return std::nullopt;
  const std::int32_t next_start = b;
  TZarStep step{{Clamp(next_start - lead, n), 0}, true};
  // This keeps the old width for an occurrence that lasts to the end of the table; when its end is
  // found below, the right edge is set from that instead.
  step.View.Last = Clamp(step.View.First + (view.Last - view.First), n);
  while (b <= n && s.Present(b)) ++b;
  if (b <= n) step.View.Last = Clamp(b + kZarMargin, n);
  return step;
}

std::optional<TZarStep> PreviousZarInterval(const TZarSeries& s, TViewSpan view) {
  const std::int32_t n = s.Bars;
  if (ManyULEOccurrencesInView(s, view)) {
    // Here the end is the last present bar and the other mark is the absent bar before the start,
    // so their difference is again the number of bars present.
    std::int32_t end = -1;
    if (s.Present(n)) {
      end = n;
    } else {
      for (std::int32_t b = n - 1; b >= 1 && end < 0; --b)
        if (s.Present(b) && !s.Present(b + 1)) end = b;
    }
    if (end < 0) return std::nullopt;
    std::int32_t before = -1;
    for (std::int32_t b = end - 1; b >= 1 && before < 0; --b)
      if (!s.Present(b) && s.Present(b + 1)) before = b;
    // An occurrence that begins on bar 1 has no absent bar before it and gives no step.
    if (before < 0) return std::nullopt;
    const std::int32_t margin = Margin(std::abs(end - before));
    return TZarStep{{Clamp(before - margin, n), Clamp(end + margin, n)}, false};
  }
  std::int32_t d = -1;
  for (std::int32_t b = view.Last - 1; b >= view.First && d < 0; --b)
    if (s.Present(b)) d = view.Last - b;
  const std::int32_t lead = std::max(d, kZarMargin);
  std::int32_t b = Clamp(view.Last - lead, n);
  while (b >= 1 && s.Present(b)) --b;
  if (b < 1) return std::nullopt;
  while (b >= 1 && !s.Present(b)) --b;
  if (b < 1) return std::nullopt;
  const std::int32_t previous_end = b;
  TZarStep step{{0, Clamp(previous_end + lead, n)}, true};
  // The mirror of the forward search: the old width holds unless the start of the occurrence is
  // found below.
  step.View.First = Clamp(step.View.Last - (view.Last - view.First), n);
  while (b >= 1 && s.Present(b)) --b;
  if (b >= 1) step.View.First = Clamp(b - kZarMargin, n);
  return step;
}

TZarRange ZarValueRange(const TZarSeries& series) {
  TZarRange range;
  for (std::int32_t bar = 1; bar <= series.Bars; ++bar) {
    if (static_cast<std::size_t>(bar) >= series.Values.size()) break;
    const double v = series.Values[static_cast<std::size_t>(bar)];
    if (v == static_cast<double>(1e10f)) continue;
    range.Low = std::min(range.Low, v);
    range.High = std::max(range.High, v);
  }
  return range;
}

std::vector<float> ZarStrategyValues(const TZarSeries& series) {
  const TZarRange range = ZarValueRange(series);
  // Bars that are skipped below keep 1e10, the mark for no value.
  std::vector<float> values(static_cast<std::size_t>(std::max(series.Bars, 0)), 1e10f);
  for (std::int32_t bar = 1; bar <= series.Bars; ++bar) {
    if (static_cast<std::size_t>(bar) >= series.Values.size()) break;
    const float v = series.Values[static_cast<std::size_t>(bar)];
    if (v == 1e10f) continue;
    // With a range of -2..6 a value of 2 becomes 0.5.
    values[static_cast<std::size_t>(bar - 1)] =
        static_cast<float>(LinearInterpolate(0, 1, range.Low, range.High, v));
  }
  return values;
}

bool LineVaries(std::span<const float> values) {
  std::optional<float> first;
  for (const float v : values) {
    if (v >= 1e10f) continue;
    if (!first)
      first = v;
    else if (v != *first)
      return true;
  }
  return false;
}

std::string KeyChartFormula(std::span<const std::int32_t> groups, int combining_mode) {
  std::string formula = "CHART1=";
  int charts = 1;
  for (std::size_t i = 0; i < groups.size() && i < static_cast<std::size_t>(kKeyChartItems); ++i) {
    // Only neighbours are compared, so groups 1, 2, 1 make three charts. Groups 1, 1, 2 in mode 1
    // give "CHART1=+L1+L2;  CHART2=+L3;    FILTER(CHART1,1,1000)*FILTER(CHART2,1,1000)".
    if (i > 0 && groups[i] != groups[i - 1]) {
      ++charts;
      formula += ";  CHART" + std::to_string(charts) + "=";
    }
    formula += "+L" + std::to_string(i + 1);
  }
  formula += ";    FILTER(CHART1,1,1000)";
  const char* op = combining_mode == 1 ? "*" : "+";
  for (int j = 2; j <= charts; ++j)
    formula += std::string(op) + "FILTER(CHART" + std::to_string(j) + ",1,1000)";
  return formula;
}

}  // namespace pendrel
