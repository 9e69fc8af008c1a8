/*
 * Measures how strongly each period of a geometric grid shows in a series, and lists the body-pair
 * cycles that fall inside a period frame. Calculate resets the result lists, prepares the series
 * and its autocovariances, then goes through the grid: it turns a period into a step, takes a sum
 * at that step, divides it by a power of the period and stores it. The grid size comes from the
 * length of Spectrum, so ResetLists has to run before a changed Quality takes effect. The point
 * cycle functions use none of this state.
 */
#include "models/spectrum/periodogram.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"

namespace pendrel {

double SpectrumWindowWeight(std::int32_t window, std::int32_t k, std::int32_t m) {
  if (k == 0 || m == 0) return 1;
  const double q = static_cast<double>(k) / m;
  const double a = std::fabs(q);
  switch (window) {
    case kBartlettWindow:
      return 1 - a;
    case kHanningWindow:
      return 0.5 + 0.5 * std::cos(std::numbers::pi * q);
    case kHammingWindow:
      return 0.54 + 0.46 * std::cos(std::numbers::pi * q);
    case kParzenWindow:
      // The integer half is enough to separate the two Parzen branches: for m = 5, k = 2 takes the
      // inner one and gives 0.424, k = 3 takes the outer one and gives 0.128. At exactly half both
      // give 0.25, so the curve has no jump.
      if (std::abs(k) > m / 2) return 2 * std::pow(1 - a, 3);
      return 1 - 6 * q * q + 6 * q * q * a;
    default:
      return 1;
  }
}

std::int32_t SmoothingPointCount(double w) {
  if (w == 0) return 1;
  if (w >= 10) return 10;
  if (w >= 5) return 7;
  if (w >= 3) return 5;
  return 3;
}

// Position 300 gives exponent 0 and leaves values unchanged, 150 gives 0.75, and 0 gives 1.5,
// which favours short periods most.
double EmphasisExponent(std::int32_t track_position) {
  return (300.0 - track_position) / 200.0;
}

// Once results exist their count fixes the grid, so a later change of Quality does not shift the
// periods of values already held.
std::int32_t TPeriodogram::GridCount() const {
  return Spectrum.Count() > 0 ? Spectrum.Count() : Settings.Quality;
}

double TPeriodogram::PeriodAt(std::int32_t i) const {
  const double min = Settings.PeriodMin;
  const double max = Settings.PeriodMax;
  // A frame without a positive minimum has no geometric grid.
  if (max == 0 || min <= 0) return min;
  const std::int32_t q = GridCount();
  // With a minimum of 1, a maximum of 100 and 3 points, i = 1 gives a fraction of 0.5 and a period
  // of 10. A single-point grid stays at the minimum instead of dividing by zero.
  const double fraction = q > 1 ? static_cast<double>(i) / (q - 1) : 0;
  return min * std::pow(max / min, fraction);
}

double TPeriodogram::StepOf(double period) const {
  return 360 * Settings.Unit / period;
}

template <typename Measure>
double TPeriodogram::Smoothed(std::int32_t i, Measure measure) const {
  const double p = PeriodAt(i);
  // The spacing is taken to the next grid point, which works for the last index too because
  // PeriodAt extrapolates. On a geometric grid it grows with the period, and the smoothing width
  // with it.
  const double d = std::fabs(PeriodAt(i + 1) - p);
  const double w = Settings.SmoothingWindow;
  const std::int32_t m = SmoothingPointCount(w);
  const std::int32_t window = Settings.WindowFunction;
  double weights = SpectrumWindowWeight(window, 0, m);
  double sum = measure(StepOf(p), true) * weights;
  for (std::int32_t j = 1; j <= m; ++j) {
    const double offset = d * w * (m + 1 - j) / m;
    const double weight = SpectrumWindowWeight(window, j, m);
    const double below = p - offset;
    // A period at or below zero has no usable step. Its weight is left out along with its value,
    // so the final division still gives a weighted mean.
    if (below > 0) {
      sum += measure(StepOf(below), false) * weight;
      weights += weight;
    }
    sum += measure(StepOf(p + offset), false) * weight;
    weights += weight;
  }
  return sum / weights;
}

double TPeriodogram::SmoothedFourierAt(std::int32_t i, TSpectrumProgress* progress) const {
  if (progress != nullptr) {
    progress->ServeQueue();
    progress->ServeQueue();
  }
  return Smoothed(
      i, [this](double step, bool) { return SeriesSpectrum.Spectrum_Simple_Fourie(step); });
}

double TPeriodogram::SmoothedCovarianceAt(std::int32_t i) const {
  return Smoothed(
      i, [this](double step, bool) { return SeriesSpectrum.Spectrum_Covariation_Fourie(step); });
}

double TPeriodogram::SmoothedFourierRangeAt(std::int32_t i, std::int32_t a, std::int32_t b,
                                            TSpectrumProgress* progress) const {
  if (progress != nullptr) {
    progress->ServeQueue();
    progress->ServeQueue();
  }
  return Smoothed(i, [this, a, b](double step, bool centre) {
    return SeriesSpectrum.Spectrum_Simple_Fourie1(a, b, step, centre ? 2 : 1);
  });
}

std::int32_t TPeriodogram::DependingOnPeriodStart(double p) const {
  const std::int32_t n = SeriesSpectrum.Count();
  const double span = Settings.SeriesEndX - Settings.SeriesStartX;
  double start = 0;
  // A series without a span keeps every item.
  if (span != 0) {
    // With a span of 1000, 1001 items and 12 cycles, period 20 starts at item 760. Period 100
    // would need 1200 and gives -200, which the last line raises to 0.
    start = std::nearbyint((Settings.SeriesEndX - p * Settings.Cycles - Settings.SeriesStartX) /
                           span * (n - 1));
    // Non-finite and huge values are dealt with before the cast, since converting a double outside
    // the int32 range is undefined.
    if (!std::isfinite(start)) start = 0;
    start = std::clamp(start, -1e9, 1e9);
  }
  return EnsureRangeInt(static_cast<std::int32_t>(start), n - 10, 0);
}

void TPeriodogram::ResetLists() {
  const std::int32_t q = Settings.Quality;
  Spectrum.Clear();
  Periods.Clear();
  FitValues.Clear();
  for (TQoraDoubleList& split : SplitSpectra) split.Clear();
  for (std::int32_t i = 0; i < q; ++i) {
    Spectrum.Add(0);
    FitValues.Add(kMissing);
    for (TQoraDoubleList& split : SplitSpectra) split.Add(0);
  }
  // Periods is filled last because PeriodAt takes the grid size from Spectrum, which holds q items
  // by now. The extra entry lies one step beyond the maximum.
  for (std::int32_t i = 0; i <= q; ++i) Periods.Add(PeriodAt(i));
}

bool TPeriodogram::Calculate(TSpectrumProgress* progress) {
  ResetLists();
  if (Settings.PeriodMin > Settings.PeriodMax) return false;
  const TPeriodogramSettings& s = Settings;
  const std::int32_t q = GridCount();
  const std::int32_t n = SeriesSpectrum.Count();
  const std::int32_t mode = s.MultiFrameMode;
  const bool covariance = s.Method == kCovarianceMethod;
  // Zero turns the split loops off; otherwise the count stays within the fixed arrays, so a
  // setting of 7 runs as 5.
  const std::int32_t splits = s.DoSplit ? std::clamp(s.Splits, 2, kMaxSplits) : 0;

  SpectrumMax = 0;
  SpectrumMin = 1e37;
  if (s.TargetSmoothing != 0) {
    SeriesSpectrum.Smooth(s.TargetSmoothing, 3);
    SeriesCopy.Smooth(s.TargetSmoothing, 3);
  }
  // The autocovariances are built from the series as smoothed above, so this has to come after
  // that step and before the grid loop.
  SeriesSpectrum.Init_AutoCovariation(false, progress);
  if (s.PeriodogramSmoothing != 0)
    SeriesSpectrum.AutoCovariation().Smooth(s.PeriodogramSmoothing, 3);
  if (progress != nullptr) progress->ServeQueue();
  CriticalIndex = 0;
  const double exponent = EmphasisExponent(s.TrackPosition);
  const double critical = s.CriticalPeriod;
  const auto range = [&](std::int32_t i, std::int32_t a, std::int32_t b, double min_cycles) {
    return SeriesSpectrum.Spectrum_Simple_Fourie1(a, b, StepOf(PeriodAt(i)), min_cycles);
  };
  // The 1-2-1 sum over the neighbouring grid points.
  const auto three_point = [&](std::int32_t i, std::int32_t a, std::int32_t b, double min_cycles) {
    // Neighbouring values 4, 8 and 4 give 6. At both ends of the grid the outer neighbour still
    // has a period, because PeriodAt accepts indexes just outside it.
    return (2 * range(i, a, b, min_cycles) + range(i + 1, a, b, min_cycles) +
            range(i - 1, a, b, min_cycles)) *
           0.25;
  };

  for (std::int32_t i = 0; i < q; ++i) {
    if (progress != nullptr) {
      progress->Gauge(static_cast<std::int32_t>(
          std::nearbyint(static_cast<double>(i) / std::max(q - 1, 1) * 100)));
      progress->ServeQueue();
    }
    const double p = PeriodAt(i);
    const bool short_period = critical > p;
    if (short_period && critical <= PeriodAt(i + 1)) CriticalIndex = i;
    double value = 0;
    std::array<double, kMaxSplits> split_values{};
    if (s.OtherMetricSpectrum) {
      value = s.OtherMetricSpectrum(p);
    } else {
      const double step = StepOf(p);
      const std::int32_t start = DependingOnPeriodStart(p);
      const auto split_range = [&](std::int32_t k, std::int32_t& a, std::int32_t& b) {
        if (mode == kDependingOnPeriodMode) {
          const double span = static_cast<double>(n - 1 - start);
          a = start +
              static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k) / splits * span));
          b = start +
              static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k + 1) / splits * span));
        } else {
          // With 101 items and 2 splits the ranges are 0..50 and 50..100: neighbours share their
          // boundary item, and the last range ends on the final item.
          const double span = static_cast<double>(n - 1);
          a = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k) / splits * span));
          b = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k + 1) / splits * span));
        }
      };
      if (mode == kDependingOnPeriodMode) {
        // In this mode both methods take the plain sums over the kept items; the covariance method
        // only adds the fit, measured on SeriesCopy.
        if (covariance && s.Fit)
          FitValues.Put(i, SeriesCopy.Spectrum_Simple_Fourie1_Correlation(start, n - 1, step, 1));
        value = short_period ? three_point(i, start, n - 1, 1)
                             : SeriesSpectrum.Spectrum_Simple_Fourie1(start, n - 1, step, 1);
        for (std::int32_t k = 0; k < splits; ++k) {
          std::int32_t a = 0;
          std::int32_t b = 0;
          split_range(k, a, b);
          split_values[static_cast<std::size_t>(k)] =
              short_period ? three_point(i, a, b, 2)
                           : SeriesSpectrum.Spectrum_Simple_Fourie1(a, b, step, 2);
        }
      } else {
        if (short_period)
          value = covariance ? SmoothedCovarianceAt(i) : SmoothedFourierAt(i, progress);
        else
          value = covariance ? SeriesSpectrum.Spectrum_Covariation_Fourie(step)
                             : SeriesSpectrum.Spectrum_Simple_Fourie(step);
        for (std::int32_t k = 0; k < splits; ++k) {
          std::int32_t a = 0;
          std::int32_t b = 0;
          split_range(k, a, b);
          split_values[static_cast<std::size_t>(k)] =
              short_period ? SmoothedFourierRangeAt(i, a, b, progress)
                           : SeriesSpectrum.Spectrum_Simple_Fourie1(a, b, step, 2);
        }
      }
    }
    const double divisor = std::pow(p, exponent);
    // A missing value is left as it is, because a divided marker would no longer compare equal to
    // kMissing.
    if (value != kMissing) value /= divisor;
    Spectrum.Put(i, value);
    for (std::int32_t k = 0; k < splits; ++k) {
      double v = split_values[static_cast<std::size_t>(k)];
      if (v != kMissing) v /= divisor;
      SplitSpectra[static_cast<std::size_t>(k)].Put(i, v);
    }
    if (value > SpectrumMax) SpectrumMax = value;
    if (value < SpectrumMin) SpectrumMin = value;
  }
  // A flat spectrum gets a range of 1, which keeps maximum minus minimum from being zero.
  if (SpectrumMax == SpectrumMin) SpectrumMax = SpectrumMin + 1;
  // The extremes were taken before this pass, so they describe the values without it.
  if (s.PeriodogramSmoothing != 0) Spectrum.Smooth(s.PeriodogramSmoothing, 3);
  if (critical > PeriodAt(q - 1)) CriticalIndex = q - 1;
  return true;
}

void AddPointCycles(TQoraDoubleAndStringList& cycles, std::int32_t a, std::int32_t b,
                    bool geocentric, const std::string& prefix, double period,
                    const TPointCycleChoice& choice, double period_min, double period_max,
                    const std::function<std::string(std::int32_t)>& glyph) {
  std::string name;
  if (geocentric && a == 0 && b >= 1 && b <= 9) {
    name = glyph(b) + " PHASE";
  } else if (a == b) {
    name = glyph(a);
  } else {
    name = (glyph(a) + "-" + glyph(b)).substr(0, 25);
  }
  const std::string text = name + " " + prefix;
  for (std::int32_t h = 1; h <= 16; ++h) {
    if (!choice.Harmonics[static_cast<std::size_t>(h)]) continue;
    const double p = period / h;
    // The product is zero or negative exactly when p lies between the limits, ends included: 5 in
    // 2..10 gives 3 x -5 = -15.
    if ((p - period_min) * (p - period_max) <= 0)
      cycles.Add(std::to_string(h) + "H " + text, p, 0, 0, 0);
  }
}

void CollectPointCycles(
    TQoraDoubleAndStringList& cycles, const TPointCycleChoice& choice, double period_min,
    double period_max,
    const std::function<double(std::int32_t, std::int32_t, std::int32_t)>& pair_period,
    const std::function<std::string(std::int32_t)>& glyph) {
  cycles.Clear();
  for (std::int32_t a = 0; a <= 8; ++a) {
    // Starting b at a visits each pair once, 54 in all, and includes a body with itself, which
    // AddPointCycles names by a single glyph.
    for (std::int32_t b = a; b <= 9; ++b) {
      if (choice.Geo)
        AddPointCycles(cycles, a, b, true, "", pair_period(a, b, 0), choice, period_min, period_max,
                       glyph);
      if (choice.Helio)
        AddPointCycles(cycles, a, b, false, "HELIO", pair_period(a, b, 2), choice, period_min,
                       period_max, glyph);
    }
  }
}

}  // namespace pendrel
