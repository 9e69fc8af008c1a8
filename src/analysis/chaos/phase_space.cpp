/*
 * Turns two lagged per-bar series into points of a plane, with listing lines for the direction
 * modes, and sums up the points that fall inside a selection box. For the chained modes the
 * breakouts are worked out over the whole history first, and each bar then only looks up its
 * direction. A direction travels on as the colour in a point's tag, so the box statistics can tell
 * up from down without the history.
 */
#include "analysis/chaos/phase_space.h"

#include <algorithm>
#include <cmath>

#include "foundation/lists/typed_lists.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

// Marks a missing series value; a bar with it in X or Y yields no point.
constexpr double kNone = 1e10;
constexpr int kCloseField = 3;

// From bar `i` on: each breakout stores its sign at the bar it starts from
// and the next one starts where it ended.
void ChainFrom(const TTime_Set& history, std::int32_t i, double delta,
               std::vector<std::int32_t>& directions) {
  const std::int32_t count = history.BarCount();
  int direction = 0;
  // Needs 1 <= i <= count on entry, which keeps the write below inside the vector. A breakout from
  // bar 1 with distance 4 marks slot 1 and resumes at bar 5, while slots 2 to 4 keep 0. The first
  // bar without a breakout ends the chain.
  do {
    int distance = -1;
    const TSingle_Time_Set* bar = history.Bar(i);
    direction = bar != nullptr ? bar->BandExit(delta, distance) : 0;
    if (direction != 0) {
      directions[static_cast<std::size_t>(i)] = direction;
      i += distance;
    }
  } while (direction != 0 && i < count);
}

std::string Share(double percent) {
  return TrimShort(FloatToFixed(5, 2, percent));
}

}  // namespace

std::vector<std::int32_t> ChainedDirections(const TTime_Set& history, std::int32_t mode,
                                            double delta_percent) {
  const std::int32_t count = history.BarCount();
  // One slot more than there are bars, so that bar numbers index it directly; slot 0 stays 0.
  std::vector<std::int32_t> directions(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
  if (count < 1) return directions;
  if (mode == kPhaseChannelDirectionV2) {
    ChainFrom(history, 1, delta_percent, directions);
  } else if (mode == kPhaseChannelDirectionV3) {
    int distance = -1;
    // This half-band breakout only fixes where the chain starts and is not stored itself: distance
    // 6 starts it at bar 7. Without one, every slot stays 0.
    if (history.Bar(1)->BandExit(delta_percent / 2, distance) != 0)
      ChainFrom(history, distance + 1, delta_percent, directions);
  }
  return directions;
}

void ComputePhasePoints(const TTime_Set& history, const TTempArray& x_series,
                        const TTempArray& y_series, const TPhaseSpaceSettings& settings,
                        TQoraDoubleAndDoubleList& points, std::vector<std::string>& listing,
                        const TPhaseProgress& progress) {
  points.Clear();
  listing.clear();
  const std::int32_t count = history.BarCount();
  const std::vector<std::int32_t> chained =
      ChainedDirections(history, settings.Mode, settings.DeltaPercent);
  const auto add = [&](int direction, double x, double y) {
    if (direction > 0) {
      points.Add(x, y, static_cast<std::int32_t>(kPhaseUpColor));
      listing.push_back(FloatToAdaptive(false, x) + "  +1");
    } else if (direction < 0) {
      points.Add(x, y, static_cast<std::int32_t>(kPhaseDownColor));
      listing.push_back(FloatToAdaptive(false, x) + "  -1");
    }
  };
  for (std::int32_t i = 1; i <= count; ++i) {
    // Reaching i = 100 implies at least 100 bars, so the divisor cannot be 0. Bar 100 of 397
    // reports 100 * 99 / 396 = 25.
    if (progress && i % 100 == 0)
      progress(static_cast<int>(std::nearbyint(100.0 * (i - 1) / (count - 1))));
    const double x = x_series.ValueAtLag(i, settings.XLag);
    const double y = y_series.ValueAtLag(i, settings.YLag);
    // The settings limit X only; Y may take any value but the missing mark.
    if (x == kNone || y == kNone || x < settings.XMin || x > settings.XMax) continue;
    if (settings.Mode == kPhaseOnly) {
      points.Add(x, y, 0);
      continue;
    }
    // The last bar has no next bar to read, so the direction modes leave it out; kPhaseOnly has
    // already taken it above.
    if (i + 1 > count) continue;
    switch (settings.Mode) {
      case kPhaseNextBarDirection: {
        const double d = history.Bar(i + 1)->Direction(1, kCloseField, false);
        if (d > 0)
          points.Add(x, y, static_cast<std::int32_t>(kPhaseUpColor));
        else if (d < 0)
          points.Add(x, y, static_cast<std::int32_t>(kPhaseDownColor));
        // A direction of 0 is listed but adds no point, so in this mode listing lines and points
        // need not match one to one.
        listing.push_back(FloatToAdaptive(false, x) + "  " + FloatToAdaptive(false, d));
        break;
      }
      case kPhaseChannelDirection: {
        int distance = -1;
        // Looks for a breakout afresh from each bar, so those of neighbouring bars may overlap,
        // unlike in the chained modes.
        add(history.Bar(i)->BandExit(settings.DeltaPercent, distance), x, y);
        break;
      }
      case kPhaseChannelDirectionV2:
      case kPhaseChannelDirectionV3:
        add(chained[static_cast<std::size_t>(i)], x, y);
        break;
      default:
        break;
    }
  }
}

TSelectionInfo SelectionInfo(const TQoraDoubleAndDoubleList& points, double x1, double x2,
                             double y1, double y2, const std::string& x_caption, std::int32_t x_lag,
                             std::int32_t y_lag) {
  TSelectionInfo info;
  TQoraDoubleList xs, ys;
  std::int32_t up = 0, down = 0;
  for (std::int32_t i = 0; i < points.Count(); ++i) {
    const TDoubleAndDouble& p = points.Get(i);
    // The product is positive only when both corners lie on the same side of the point. With
    // corners 5 and 2, X = 3 gives -2 and is kept, 5 gives 0 and is kept, 6 gives 4 and is
    // dropped.
    if ((p.X - x1) * (p.X - x2) > 0 || (p.Y - y1) * (p.Y - y2) > 0) continue;
    xs.Add(p.X);
    ys.Add(p.Y);
    if (p.Tag == static_cast<std::int32_t>(kPhaseUpColor)) ++up;
    if (p.Tag == static_cast<std::int32_t>(kPhaseDownColor)) ++down;
  }
  const std::int32_t n = xs.Count();
  // Leaves Color unset, so the text colour does not change. Past this point there is at least one
  // point to average and to divide by.
  if (n == 0) {
    info.Lines = {"Non Active"};
    return info;
  }
  info.Color = 0x000000;
  const auto corners = [](const char* lag_head, std::int32_t lag, double a, double b) {
    return std::string(lag_head) + std::to_string(lag) + " in [" +
           FloatToAdaptive(false, std::min(a, b)) + "  " + FloatToAdaptive(false, std::max(a, b)) +
           "]   ";
  };
  info.Lines.push_back(x_caption + corners(" Lag=", x_lag, x1, x2) +
                       corners(" Lag=", y_lag, y1, y2));
  info.Lines.push_back("Av. X=" + FloatToAdaptive(false, xs.Average()) +
                       " var. X=" + FloatToAdaptive(false, xs.StdDev(0)) +
                       "    Av. Y=" + FloatToAdaptive(false, ys.Average()) +
                       " var.Y=" + FloatToAdaptive(false, ys.StdDev(0)));
  const std::string head = Share(100.0 * n / points.Count()) + "% active  (" + std::to_string(n) +
                           " from " + std::to_string(points.Count()) + ")  ";
  const std::string counts = std::to_string(up) + " plus/ " + std::to_string(down) + " minus";
  // The percentage is taken of the coloured points alone: 30 up and 10 down give 75, however many
  // untagged points the box holds. A tie keeps the black set above.
  if (up > down) {
    info.Lines.push_back(head + counts + "  % plus=" + Share(100.0 * up / (up + down)) + "%");
    info.Color = kPhaseUpColor;
  } else if (up < down) {
    info.Lines.push_back(head + counts + " % minus=" + Share(100.0 * down / (up + down)) + "%");
    info.Color = kPhaseDownColor;
  } else if (up != 0) {
    info.Lines.push_back(head + counts);
  } else {
    info.Lines.push_back(head);
  }
  return info;
}

}  // namespace pendrel
