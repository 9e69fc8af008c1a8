/*
 * Turns mouse pixels into axis values and drag ends into a new view, and names the place of the
 * cursor against the learning border. The functions keep no state, so they can be called in
 * whatever order a gesture needs.
 */
#include "shell/main_chart_gestures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pendrel {

bool NoChartValue(double value) {
  return !std::isfinite(value) || std::fabs(value) >= 1e10;
}

bool IsClickRelease(std::int32_t press_x, std::int32_t release_x) {
  // The bound is strict and works in both directions: 4 pixels is still a click, 5 is a drag.
  return std::abs(release_x - press_x) < 5;
}

double PixelToAxis(std::int32_t x, std::int32_t left, std::int32_t right, double first,
                   double last) {
  if (right == left) return first;
  return first + (last - first) * (x - left) / static_cast<double>(right - left);
}

double PixelToPrice(std::int32_t y, std::int32_t top, std::int32_t bottom, double high,
                    double low) {
  if (bottom == top) return 1e10;
  return high + (low - high) * (y - top) / static_cast<double>(bottom - top);
}

TAxisSpan PannedSpan(double anchor, double span, std::int32_t x, std::int32_t left,
                     std::int32_t right) {
  if (right == left) return {anchor, anchor + span};
  const double width = right - left;
  // Anchor 50, span 100 and x 25 across 0..100 give the view -(-25)..125, that is 25..125, and x
  // 25 again falls on 50.
  return {anchor - span * (x - left) / width, anchor + span * (right - x) / width};
}

std::int32_t AxisEntry(double position, std::int32_t entries) {
  const std::int32_t top = std::max(1, entries - 1);
  if (!std::isfinite(position)) return 1;
  // Clamping comes before rounding so that the cast cannot overflow on a huge position.
  const double rounded = std::nearbyint(std::clamp(position, 1.0, static_cast<double>(top)));
  return static_cast<std::int32_t>(rounded);
}

TEntrySpan WidenToMinimumView(std::int32_t first, std::int32_t last, std::int32_t entries) {
  const std::int32_t top = std::max(1, entries - 1);
  if (last - first < 4) last = std::clamp(last + 4, 1, top);
  // Near the axis end the first step may not be enough: for 8..9 of 10 entries the last stays at
  // 9, so the first moves back to 4. An axis with too few entries stays narrower than 4.
  if (last - first < 4) first = std::clamp(first - 4, 1, top);
  return {first, last};
}

bool ZoomRange(std::int32_t a, std::int32_t b, std::int32_t lo, std::int32_t hi, TEntrySpan& out) {
  // The inner max keeps the bounds in order when hi is below lo, since std::clamp is undefined for
  // reversed bounds.
  a = std::clamp(a, lo, std::max(lo, hi));
  b = std::clamp(b, lo, std::max(lo, hi));
  if (a > b) std::swap(a, b);
  if (b - a < 2) return false;
  out = {a, b};
  return true;
}

TCursorPlace CursorPlace(double moment, double lbc, double last_bar) {
  if (NoChartValue(lbc) || NoChartValue(moment) || moment <= lbc)
    return {"  Training", kTrainingColour};
  // Without a known last bar, a moment after the border counts as testing.
  if (!NoChartValue(last_bar) && moment > last_bar) return {" Forecasting", kForecastingColour};
  return {"  Testing", kTestingColour};
}

}  // namespace pendrel
