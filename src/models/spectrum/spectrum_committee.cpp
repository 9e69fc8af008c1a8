/*
 * Brings periodograms to a common scale, picks their strongest peaks and maps periods to screen
 * positions on a logarithmic axis. CommitteePeaks compares heights across components as they
 * stand, so components have to be normalised first to compete on equal terms. Both axis mappings
 * rely on LogSpan, whose 0 marks a view that cannot be drawn to scale.
 */
#include "models/spectrum/spectrum_committee.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/missing_value.h"

namespace pendrel {

TQoraDoubleAndDoubleList& CommitteeIntervals() {
  static TQoraDoubleAndDoubleList intervals;
  return intervals;
}

// n counts the empty pairs too, while sum leaves them out. Y of 1, 2 and 3 give sum 6 and n 3, so
// they become 0.5, 1 and 1.5.
void NormaliseCommitteeComponent(TQoraDoubleAndDoubleList& pairs) {
  double sum = 0;
  for (std::int32_t i = 0; i < pairs.Count(); ++i)
    if (!IsMissing(pairs.Get(i).Y)) sum += pairs.Get(i).Y;
  if (sum == 0) return;
  const double n = pairs.Count();
  for (std::int32_t i = 0; i < pairs.Count(); ++i) {
    TDoubleAndDouble& p = pairs.Get(i);
    if (!IsMissing(p.Y)) p.Y = p.Y * n / sum;
  }
}

std::vector<double> CommitteePeaks(const std::vector<const TQoraDoubleAndDoubleList*>& components,
                                   int count) {
  struct TPeak {
    double Period;
    double Value;
  };
  std::vector<TPeak> peaks;
  for (const TQoraDoubleAndDoubleList* c : components) {
    if (c == nullptr) continue;
    for (std::int32_t i = 1; i + 1 < c->Count(); ++i) {
      const double before = c->Get(i - 1).Y, here = c->Get(i).Y, after = c->Get(i + 1).Y;
      if (IsMissing(before) || IsMissing(here) || IsMissing(after)) continue;
      // Strict on the left and loose on the right, so a flat top counts once, at its first point:
      // 1, 3, 3, 2 yields the first 3.
      if (here > before && here >= after) peaks.push_back({c->Get(i).X, here});
    }
  }
  std::stable_sort(peaks.begin(), peaks.end(),
                   [](const TPeak& a, const TPeak& b) { return a.Value > b.Value; });
  std::vector<double> periods;
  for (const TPeak& p : peaks) {
    if (static_cast<int>(periods.size()) >= count) break;
    const bool seen = std::any_of(periods.begin(), periods.end(), [&p](double taken) {
      // The tolerance is measured from the stronger period: 100 blocks 98 and 102 but not 104.
      return std::abs(p.Period - taken) <= 0.03 * std::abs(taken);
    });
    if (!seen) periods.push_back(p.Period);
  }
  return periods;
}

namespace {

// ln(ViewMax / ViewMin), or 0 where the axis has no width or no logarithm.
double LogSpan(const TCommitteeAxis& axis) {
  // Written as negated tests so that NaN ends are refused too.
  if (!(axis.ViewMin > 0) || !(axis.ViewMax > 0)) return 0;
  const double span = std::log(axis.ViewMax / axis.ViewMin);
  return std::isfinite(span) ? span : 0;
}

}  // namespace

std::int32_t TCommitteeAxis::XOfPeriod(std::int32_t x0, std::int32_t x1, double period) const {
  const double span = LogSpan(*this);
  if (span == 0 || !(period > 0)) return x0 + (x1 - x0) / 2;
  const double x = x0 + (x1 - x0) * std::log(period / ViewMin) / span;
  // The clamp brings a far-off period into the integer range before the cast.
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(x, -1e6, 1e6)));
}

double TCommitteeAxis::PeriodOfX(std::int32_t x0, std::int32_t x1, std::int32_t x) const {
  if (LogSpan(*this) == 0 || x1 == x0) return ViewMin;
  const double p = ViewMin * std::pow(ViewMax / ViewMin, static_cast<double>(x - x0) / (x1 - x0));
  return std::clamp(p, std::min(PeriodMin, PeriodMax), std::max(PeriodMin, PeriodMax));
}

bool TCommitteeAxis::Step(double fraction, int widen, int shift) {
  if (!HasRange()) return false;
  const double d = fraction * (ViewMax - ViewMin);
  // A view of 100 to 200 with fraction 0.1 gives d = 10: widening yields 90 to 210, shifting 110
  // to 210, before the clamp.
  const double low = std::clamp(ViewMin - widen * d + shift * d, PeriodMin, PeriodMax);
  const double high = std::clamp(ViewMax + widen * d + shift * d, PeriodMin, PeriodMax);
  if (high - low < 0) return false;
  ViewMin = low;
  ViewMax = high;
  return true;
}

std::uint32_t CommitteeColour(std::int32_t k) {
  static constexpr std::uint32_t kColours[8] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                0x000000, 0x800080, 0x008080, 0x808000};
  // The second modulo brings a negative k into range: -1 gives 7.
  return kColours[((k % 8) + 8) % 8];
}

}  // namespace pendrel
