/*
 * Turns a periodogram into a ranked list of cycles and computes the Lissajous curve of two
 * periods. The background has to be computed first and be as long as the spectrum, because
 * Strongest and PeakAt give up when the counts differ. Strongest walks the visible grid points,
 * puts them through IsSpectrumPeak and identifies each peak by its text line, which ParseCycleLine
 * can take apart again. TCyclePeaks holds references to both lists, so they must outlive it.
 */
#include "models/spectrum/cycle_extraction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

void ComputeBackground(const TQoraDoubleList& spectrum, TQoraDoubleList& background) {
  background.AssignValues(spectrum);
  background.Smooth(kBackgroundPasses, 3);
}

double ParabolaVertex(double x0, double y0, double x1, double y1, double x2, double y2) {
  return ParabolaExtremum(x0, y0, x1, y1, x2, y2);
}

// Strongest hands this exact text to `known`, so the line doubles as the identity of a peak: a
// change of width or decimals would make peaks already listed look new.
std::string CycleLineText(double period, std::int32_t index) {
  std::string line = FloatToFixed(20, 10, period) + " " + std::to_string(index);
  if (line.size() > kCycleLineLength) line.resize(kCycleLineLength);
  return line;
}

namespace {

const CharSet& Blanks() {
  static const CharSet blanks{' '};
  return blanks;
}

}  // namespace

std::string CycleLinePeriodWord(const std::string& line) {
  return ExtractWord(1, line, Blanks());
}

void ParseCycleLine(const std::string& line, double& period, std::int32_t& index) {
  StrToFloatPair(ExtractWord(1, line, Blanks()), period);
  std::int32_t i = 0;
  if (StrToIntVar(ExtractWord(2, line, Blanks()), i)) index = i;
}

// Equal neighbours pass, so a flat shoulder does not spoil a peak. The last comparison reads S(i +
// w), which therefore has to exist.
bool TCyclePeaks::FallsToRight(std::int32_t i, std::int32_t w) const {
  for (std::int32_t k = i; k <= i + w - 1; ++k)
    if (S(k) < S(k + 1)) return false;
  return true;
}

bool TCyclePeaks::FallsToLeft(std::int32_t i, std::int32_t w) const {
  for (std::int32_t k = i; k >= i - w + 1; --k)
    if (S(k) < S(k - 1)) return false;
  return true;
}

bool TCyclePeaks::IsSpectrumPeak(std::int32_t i, std::int32_t w, double& period,
                                 std::int32_t rule) const {
  if (rule == 0) {
    // The product is positive when both neighbours lie strictly below the point, but also when
    // both lie strictly above it. A minimum that gets through here is refused by the two fall
    // tests that follow.
    if (!((S(i) - S(i - 1)) * (S(i) - S(i + 1)) > 0)) return false;
    if (!FallsToRight(i, w) || !FallsToLeft(i, w)) return false;
    if (!(S(i) > kPeakAboveBackground * background_.Get(i))) return false;
    period =
        ParabolaVertex(PeriodAt(i - 1), S(i - 1), PeriodAt(i), S(i), PeriodAt(i + 1), S(i + 1));
    return true;
  }
  // The centre counts three times, so the fit stays close to the point.
  // The abscissas are taken from i: the same parabola, but its normal
  // equations stay well conditioned on a grid of thousands of points.
  TQoraDoubleAndDoubleList points;
  // With w = 5 the fit sees 13 points: the centre three times and five on each side.
  for (int n = 0; n < 3; ++n) points.Add(0, S(i), 0);
  for (std::int32_t k = 1; k <= w; ++k) {
    points.Add(-k, S(i - k), 0);
    points.Add(k, S(i + k), 0);
  }
  double a = 0;
  double b = 0;
  double c = 0;
  if (!points.PolynomialFit(a, b, c) || !(a < 0)) return false;
  const auto f = [&](double x) { return a * x * x + b * x + c; };
  // Both conditions together mean |b| < |a|, which puts the vertex less than half a grid step from
  // i. With a = -2 and b = 1 it lies at 0.25, so the period is a quarter of the way from grid
  // point i to i + 1.
  if (!(f(1) < f(0)) || !(f(-1) < f(0))) return false;
  const double v = -0.5 * b / a;  // from i
  period = PeriodAt(i) + (PeriodAt(i + 1) - PeriodAt(i)) * v;
  return true;
}

std::vector<TCyclePeaks::TCandidate> TCyclePeaks::Strongest(
    std::int32_t view_first, std::int32_t view_last, std::int32_t best,
    const std::function<bool(const std::string&)>& known, bool& loose) const {
  std::vector<TCandidate> candidates;
  const std::int32_t count = s_.Count();
  if (count == 0 || view_last - view_first < 5 || background_.Count() != count) return candidates;
  const std::int32_t w = kPeakHalfWidth;
  // The tests read w points to either side, so the bounds keep them inside the list whatever the
  // view is. With w = 5 a view of 100..200 on a long grid is searched from 96 to 194.
  const std::int32_t lo = std::max(w + 1, view_first - 4);
  const std::int32_t hi = std::min(view_last - w - 1, count - w - 1);
  std::int32_t found = 0;
  double period = 0;
  for (std::int32_t i = lo; i <= hi; ++i) {
    if (!(background_.Get(i) <= S(i)) || !IsSpectrumPeak(i, w, period, 0)) continue;
    // Known peaks count as found too, so repeating the extraction over cycles already listed does
    // not by itself bring on the looser pass.
    ++found;
    if (!known(CycleLineText(period, i))) candidates.push_back({S(i), period, i});
  }
  if (found < kEnoughStrictPeaks) {
    // Far enough below the first index that the distance test cannot refuse the first point.
    std::int32_t last = -1000;
    for (std::int32_t i = lo; i <= hi; ++i) {
      if (!(background_.Get(i) <= S(i)) || std::abs(i - last) <= kLoosePeakDistance ||
          !IsSpectrumPeak(i, w, period, 1))
        continue;
      if (known(CycleLineText(period, i))) continue;
      candidates.push_back({S(i), period, i});
      // Only an accepted peak moves `last`; a known or refused point does not block its
      // neighbours. `loose` is never cleared here, so the caller sets its starting value.
      last = i;
      loose = true;
    }
  }
  // Equal strengths keep the order in which they were found.
  std::stable_sort(
      candidates.begin(), candidates.end(),
      [](const TCandidate& a, const TCandidate& b) { return a.Strength > b.Strength; });
  // A negative `best` counts as 0 and empties the list.
  if (static_cast<std::int32_t>(candidates.size()) > std::max(best, 0))
    candidates.resize(static_cast<std::size_t>(std::max(best, 0)));
  return candidates;
}

bool TCyclePeaks::PeakAt(std::int32_t i, double& period) const {
  const std::int32_t w = kPeakHalfWidth;
  if (i < w + 1 || i > s_.Count() - w - 1 || background_.Count() != s_.Count()) return false;
  if (IsSpectrumPeak(i, w, period, 1) || IsSpectrumPeak(i, w / 2, period, 1) ||
      IsSpectrumPeak(i, w / 3, period, 1))
    return true;
  return w / 4 >= 1 && IsSpectrumPeak(i, 1, period, 0);
}

double LissajousEnd(double p1, double p2) {
  const double a = std::max(p1, p2);
  const double b = std::min(p1, p2);
  double end = 7 * a;
  // Halving the end as the ratio grows keeps the curve at about 1260 to 2520 steps for ratios up
  // to 2048. Periods 30 and 10 have ratio 3, which exceeds 2 but not 4, so the end is 7 * 30 / 2 =
  // 105.
  for (int d = 2; d <= 1024; d *= 2)
    if (a / b > d) end = 7 * a / d;
  return end;
}

std::vector<TLissajousPoint> LissajousPoints(std::int32_t left, std::int32_t top,
                                             std::int32_t right, std::int32_t bottom, double p1,
                                             double p2) {
  std::vector<TLissajousPoint> points;
  if (std::fabs(p1) < 0.00001 || std::fabs(p2) < 0.00001) return points;
  // One step is 2 degrees of the shorter period.
  const double dt = std::min(p1, p2) / 180;
  // A negative period passes the size test above but would make the step negative, and the loop
  // would then never reach the end.
  if (!(dt > 0)) return points;
  const double end = LissajousEnd(p1, p2);
  const std::int32_t cx = (left + right) / 2;
  const std::int32_t cy = (top + bottom) / 2;
  const std::int32_t radius = std::min((right - left) / 2, (bottom - top) / 2) - 2;
  const auto at = [&](double t) {
    return TLissajousPoint{cx + static_cast<std::int32_t>(
                                    std::lround(radius * std::sin(2 * std::numbers::pi * t / p2))),
                           cy + static_cast<std::int32_t>(
                                    std::lround(radius * std::sin(2 * std::numbers::pi * t / p1)))};
  };
  points.push_back(at(0));
  double t = 0;
  // The point is added before the end is tested, so the last one lies just past the end.
  do {
    t += dt;
    points.push_back(at(t));
  } while (t <= end);
  return points;
}

}  // namespace pendrel
