/*
 * Stateless helpers for a newly loaded price history, answering from their arguments alone.
 * HistoryBarGrid and DiurnalEstimate return nullopt for input they cannot work with, while the two
 * label functions just build text. Moments are in centuries, so a zone offset in hours is
 * converted before it is added.
 */
#include "shell/history_setup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_events/per_bar/grid_utilities.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

std::optional<TBarGrid> HistoryBarGrid(double first, double last, double step,
                                       std::int32_t loaded_bars) {
  if (loaded_bars <= 0) return std::nullopt;
  // kMissing is itself a finite number, so isfinite alone would let an unset value through.
  if (!std::isfinite(step) || step <= 0 || step >= kMissing) return std::nullopt;
  if (!std::isfinite(first) || !std::isfinite(last) || first >= kMissing || last >= kMissing ||
      last < first)
    return std::nullopt;
  const double range = last - first;
  TBarGrid grid = GridWithBothEnds(range, step);
  // Stops as soon as the grid holds the loaded bars; after two passes the grid is returned even if
  // it is still short.
  for (int pass = 0; pass < 2 && grid.Bars < loaded_bars; ++pass) {
    step = SnapToStandardStep(step);
    grid = GridWithBothEnds(range, step);
  }
  return grid;
}

std::optional<std::int32_t> DiurnalEstimate(const TTime_Set& history) {
  if (!history.IsIntraday()) return std::nullopt;
  constexpr std::size_t kDays = 20;
  std::vector<std::int32_t> counts;
  // The smaller of the two keeps the index inside the axis; the walk ends at entry 1.
  const std::int32_t start = std::min(history.BarCount(), history.TimeAxis.Count() - 1);
  std::int32_t key = -1;
  std::int32_t counter = 0;
  for (std::int32_t entry = start; entry >= 1 && counts.size() < kDays; --entry) {
    const double moment = history.TimeAxis.Get(entry);
    const double local = moment + history.ExchangeZone.OffsetAtUT(moment, history.StandardOffset) /
                                      24 * DayInCenturies;
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(local, year, month, day, hours, packed);
    const std::int32_t date = year * 10000 + month * 100 + day;
    if (key == -1) {
      key = date;
    } else if (date == key) {
      ++counter;
    } else {
      // A finished day of 79 entries pushes 78, since its first entry only set the key. A day with
      // a single entry pushes nothing, and neither does the day on which the walk ends.
      if (counter != 0) counts.push_back(counter);
      key = date;
      counter = 0;
    }
  }
  // The most frequent count; among equally frequent ones the one of the
  // latest day.
  std::int32_t best = 0;
  std::size_t best_frequency = 0;
  for (std::int32_t c : counts) {
    const auto frequency = static_cast<std::size_t>(std::count(counts.begin(), counts.end(), c));
    // counts runs from the latest day backwards, so the strict comparison settles ties.
    if (frequency > best_frequency) {
      best = c;
      best_frequency = frequency;
    }
  }
  // Without a finished day best is still 0 and the answer is 5.
  return std::clamp(best, 5, 10000);
}

std::string DiurnalLabel(std::int32_t bars) {
  return "bars(diurnal=" + std::to_string(bars) + ")";
}

std::string PriceHistoryCaption(const std::string& loaded_file, double step) {
  const TTickSize& frame = kTickSizes[static_cast<std::size_t>(NearestTickSize(step))];
  const std::string name = frame.Name == "1 d" ? "daily" : std::string(frame.Name);
  return "Pendrel:  " + loaded_file + "  " + name;
}

}  // namespace pendrel
