/*
 * These helpers turn plain numbers and lists into view limits, menu entries and committee inputs,
 * and keep no state between calls. Moments and bar lengths are in centuries, and the factor 36525
 * converts them to days where days are wanted. Results go back through the return value, or
 * through reference arguments the caller owns.
 */
#include "models/spectrum/analyzer_options.h"

#include <algorithm>
#include <cmath>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

bool ZoomSpectrumView(TSpectrumZoom zoom, std::int32_t count, std::int32_t& first,
                      std::int32_t& last) {
  const std::int32_t w = last - first;
  if (count <= 0 || w == 0) return false;
  // The step is a share of the current width, rounded to the nearest index. For the view 100..300
  // the width is 200, so widening moves each side by 13 (87..313) and narrowing by 12 (112..288).
  const auto step = [w](double factor) {
    return static_cast<std::int32_t>(std::lround(w * factor));
  };
  std::int32_t a = first;
  std::int32_t b = last;
  switch (zoom) {
    case TSpectrumZoom::Whole:
      a = 0;
      b = count - 1;
      break;
    case TSpectrumZoom::Widen: {
      const std::int32_t d = step(0.065);
      a = first - std::max(d, 1);
      b = last + std::max(d, 1);
      break;
    }
    case TSpectrumZoom::Narrow: {
      // No minimum of one step here: a width of 8 gives 0.48, rounds to 0 and leaves the view as
      // it is.
      const std::int32_t d = step(0.06);
      a = first + d;
      b = last - d;
      break;
    }
    case TSpectrumZoom::ShiftLonger: {
      const std::int32_t d = std::max(step(0.06), 1);
      a = first + d;
      b = last + d;
      break;
    }
    case TSpectrumZoom::ShiftShorter: {
      const std::int32_t d = std::max(step(0.06), 1);
      a = first - d;
      b = last - d;
      break;
    }
  }
  // Each end is clamped by itself, so a shift at the edge also narrows the view: 900..999 of 1000
  // moves by 6 to 906..1005 and ends as 906..999.
  a = std::max(a, 0);
  b = std::min(b, count - 1);
  if (b - a < 5) return false;
  first = a;
  last = b;
  return true;
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Body 0 is captioned Sun in coordinate 0 and Earth in coordinate 1, so an item is
// identified by both numbers together.
const std::array<TPlanetTimeItem, kPlanetTimeItems>& PlanetTimeItems() {
  static const std::array<TPlanetTimeItem, kPlanetTimeItems> items = {{
      {"Sun Time", 0, 0},
      {"Mercury Time", 2, 0},
      {"Venus Time", 3, 0},
      {"Mars Time", 4, 0},
      {"Jupiter Time", 5, 0},
      {"Moon Time", 1, 0},
      {"Earth Helio Time", 0, 1},
      {"Mercury Helio Time", 2, 1},
      {"Venus Helio Time", 3, 1},
      {"Mars Helio Time", 4, 1},
      {"Jupiter Helio Time", 5, 1},
      {"Moon Phase Time", 1, 2},
      {"Mercury Phase Time", 2, 2},
      {"Venus Phase Time", 3, 2},
      {"Mars Phase Time", 4, 2},
      {"Jupiter Phase Time", 5, 2},
      {"Saturn Phase Time", 6, 2},
  }};
  return items;
}

void CommitteeSpectrum(const TQoraDoubleList& spectrum, const TQoraDoubleList& periods,
                       std::int32_t metric, double bar_centuries, double units_per_bar,
                       TQoraDoubleAndDoubleList& pairs) {
  pairs.Clear();
  if (metric == kCommitteePriceBars) return;
  double scale = 36525;
  if (metric == kCommitteeOtherMetric) {
    if (IsMissing(units_per_bar) || !(units_per_bar != 0)) return;
    // With bars of one day (1/36525 century) and 2 units per bar the scale is 0.5, so a period of
    // 10 units becomes 5 days. Zero units are turned away above because they divide here.
    scale = bar_centuries / units_per_bar * 36525;
  }
  const std::int32_t n = std::min(spectrum.Count(), periods.Count());
  for (std::int32_t k = 0; k < n; ++k) {
    const double value = spectrum.Get(k);
    if (IsMissing(value)) continue;
    pairs.Add(periods.Get(k) * scale, value, 0);
  }
}

double CommitteeStart(double first_moment, double last_moment, double percent) {
  return last_moment - percent / 100 * (last_moment - first_moment);
}

// The index i counts from 0, so i = n - 1 gives the end itself. From 0 to 1 with n = 5 the borders
// are 0, 0.25, 0.5, 0.75 and 1.
double CommitteeBorder(double start, double end, std::int32_t i, std::int32_t n) {
  if (n < 2) return start;
  return start + (end - start) * i / (n - 1);
}

double CommitteeResolutionDays(double start, double end, std::int32_t n) {
  return n > 0 ? (end - start) * 36525 / (2.0 * n) : 0;
}

}  // namespace pendrel
