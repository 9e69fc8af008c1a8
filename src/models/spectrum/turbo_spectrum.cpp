/*
 * Finds cycles in a price series and projects them along the time axis. ComputeSpectrum correlates
 * the series with sines and cosines over a grid of periods and keeps the local maxima in Peaks,
 * which ListCycles writes as text lines. Fit reads such lines back into signed periods and
 * collects sine and cosine sums per cycle and harmonic in SinSum and CosSum, from which the
 * BuildProjection methods compute the curve. Peaks and sums stay until the next spectrum or fit,
 * so listing must follow a spectrum and projecting must follow a fit of the same lines.
 */
#include "models/spectrum/turbo_spectrum.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/qora_spectrum.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

// One instance serves the whole process. The engine reads it during each call, so a change acts on
// the next spectrum or fit and leaves results already held as they are.
TTurboSettings& TurboSettings() {
  static TTurboSettings settings;
  return settings;
}

TPriceIndexRecord TurboOscillatorIndex(std::int32_t period) {
  // Starting from the default record leaves every field not set below at its default value.
  TPriceIndexRecord oscillator = DefaultPriceIndex();
  oscillator.SetKind(kIndexRelativeOscillator);
  oscillator.SetRpoWindow1(1);
  oscillator.SetRpoWindow2(period);
  oscillator.SetRpoWindow3(period);
  oscillator.SetRpoMethod(1);
  oscillator.SetRpoField(3);
  return oscillator;
}

namespace {

// A rounded length as a bar count; a length past any history (or not a
// number) reaches back to bar 1 all the same.
std::int32_t RoundedBars(double length) {
  // Ties go to the even number in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4. The
  // negated comparison below also catches NaN, which would fail a plain "too large" test and make
  // the integer cast undefined.
  const double r = std::nearbyint(length);
  if (!(std::fabs(r) < 1e9)) return r < 0 ? -1'000'000'000 : 1'000'000'000;
  return static_cast<std::int32_t>(r);
}

// The last bar a window can read: the border, held inside the series.
std::int32_t LastReadableBar(std::int32_t end_index, const TTempArray& series) {
  return std::min(end_index, series.Count());
}

// Both ends are included, and the default value is an empty window. Users test first against last
// before reading, or loop from first to last, which then does nothing.
struct BarWindow {
  std::int32_t first = 1;
  std::int32_t last = 0;  // first > last: no bar
};

// Bars clamp(end_index - length, 1, bar_count) .. end_index, held inside the
// series.
BarWindow WindowOf(std::int32_t end_index, std::int32_t length, std::int32_t bar_count,
                   const TTempArray& series) {
  BarWindow w;
  // Worked out in 64 bits so that a huge length cannot overflow. Border 100 with length 30 gives
  // bars 70 to 100, which is 31 bars; border 20 with length 30 starts at -10 and is held to bars 1
  // to 20.
  const std::int64_t start = std::int64_t{end_index} - length;
  const auto clamped =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(start, INT32_MIN, INT32_MAX));
  w.first = EnsureRangeInt(clamped, bar_count, 1);
  // A border of 0 gives last 0 against a first of at least 1, so the window is empty.
  w.last = LastReadableBar(end_index, series);
  return w;
}

// Gives the divisor for the spectrum's means, so gaps in the series do not lower an amplitude.
std::int32_t FilledBars(const TTempArray& series, const BarWindow& w) {
  std::int32_t n = 0;
  for (std::int32_t j = w.first; j <= w.last; ++j)
    if (!IsMissing(series[j])) ++n;
  return n;
}

bool BeginsWithZero(const std::string& line) {
  return !line.empty() && line[0] == '0';
}

}  // namespace

// The axis is kept as a pointer, not copied, so it must outlive the engine. It may be null, in
// which case only periods in bars get a phase.
TTurboSpectrum::TTurboSpectrum(const TQoraDoubleList* time_axis, std::int32_t bar_count)
    : TimeAxis(time_axis), BarCount(bar_count) {}

void TTurboSpectrum::ComputeSpectrum(std::int32_t end_index, const TTempArray& series,
                                     double window, double last_period_weight, double min_period,
                                     double max_period, std::int32_t steps) {
  const TTurboSettings& settings = TurboSettings();
  // The longest period is held to a fraction of the bars before the border: with a divisor of 2, a
  // border at bar 1000 allows at most 500.
  max_period = std::min(max_period, end_index / settings.TurboHistoryDivMaxPeriod);
  // A negative window is a fixed number of bars, the same for each period, so it limits the
  // longest period too. Otherwise the window counts periods: 6 at a period of 50 bars reaches back
  // 300 bars.
  if (window < 0)
    max_period = std::min(max_period, std::fabs(window) / settings.TurboHistoryDivMaxPeriod);
  Peaks.Clear();
  Spectrum.Clear();
  const std::span<const double> x(series.Values);
  auto window_length = [window](double period) {
    return window >= 0 ? RoundedBars(period * window) : RoundedBars(std::fabs(window));
  };
  // The grid has steps + 1 points, both ends included. A longest period of 0 or a grid without
  // steps leaves no range to interpolate over, so the shortest period is used throughout.
  for (std::int32_t i = 0; i <= steps; ++i) {
    const double period =
        max_period == 0 || steps == 0
            ? min_period
            : GeometricInterpolate(min_period, max_period, 0, steps, static_cast<double>(i));
    // Degrees per bar: a period of 50 bars advances 7.2 degrees with each bar.
    const double step = 360 / std::fabs(period);
    const BarWindow w = WindowOf(end_index, window_length(period), BarCount, series);
    double s = 0;
    double c = 0;
    std::int32_t n = 0;
    if (w.first <= w.last) {
      SeriesSinCos(x, w.first, w.last, step, 0, s, c);
      n = FilledBars(series, w);
    }
    // The bars of the latest period are added a second time with this weight, so at 0.5 they count
    // one and a half times in the sums and recent behaviour has more influence.
    if (last_period_weight != 0) {
      const BarWindow last = WindowOf(end_index, RoundedBars(period), BarCount, series);
      if (last.first <= last.last) {
        double ls = 0;
        double lc = 0;
        SeriesSinCos(x, last.first, last.last, step, 0, ls, lc);
        s += last_period_weight * ls;
        c += last_period_weight * lc;
        n += FilledBars(series, last);
      }
    }
    // Dividing by the filled bars makes short and long windows comparable, and combining both sums
    // makes the amplitude independent of the cycle's phase. A window without data gives 0 instead
    // of dividing by zero.
    Spectrum.Add(period, n == 0 ? 0.0 : std::hypot(s / n, c / n), 0);
  }

  TQoraDoubleList amplitudes;
  for (std::int32_t k = 0; k < Spectrum.Count(); ++k) amplitudes.Add(Spectrum.Get(k).Y);
  // Smoothing comes before the peak search so that small ripples do not count as peaks. The
  // smoothed values also replace the raw ones in Spectrum, so the stored curve is the one the
  // peaks were found on.
  amplitudes.Smooth(settings.TurboSmoothPeriod, 3);
  for (std::int32_t k = 0; k < Spectrum.Count(); ++k) Spectrum.Get(k).Y = amplitudes.Get(k);

  // A peak rises strictly over the G + 1 steps before it and falls strictly
  // over the G + 1 steps after it, so no peak lies within G + 1 steps of
  // either end of the grid.
  const std::int32_t g = std::max(settings.TurboExtractionWidth, 0);
  const auto y = amplitudes.Items();
  struct Peak {
    double correlation;
    double period;
    std::int32_t index;
  };
  std::vector<Peak> found;
  // With g = 2 and 11 grid points, k runs from 3 to 7 and the comparisons reach exactly items 0
  // and 10. Fewer than 2g + 3 points give no peak at all, and neither does a flat top, since the
  // comparisons are strict.
  for (std::int32_t k = g + 1; k <= Spectrum.Count() - g - 2; ++k) {
    bool peak = true;
    for (std::int32_t j = k - g; j <= k && peak; ++j) peak = y[j - 1] < y[j];
    for (std::int32_t j = k; j <= k + g && peak; ++j) peak = y[j + 1] < y[j];
    if (!peak) continue;
    const double period = Spectrum.Get(k).X;
    const double step = 360 / std::fabs(period);
    // The peak is measured over the same window as its grid point but without the extra weight on
    // the last period, so the correlation treats all bars alike.
    const BarWindow w = WindowOf(end_index, window_length(period), BarCount, series);
    double s = 0;
    double c = 0;
    std::vector<double> actual;
    std::vector<double> fitted;
    if (w.first <= w.last) {
      SeriesSinCos(x, w.first, w.last, step, 0, s, c);
      for (std::int32_t j = w.first; j <= w.last; ++j) {
        // A missing bar is left out of both columns, which keeps actual and fitted values paired.
        if (IsMissing(series[j])) continue;
        const double phase = FloatMod(360, j * step);
        actual.push_back(series[j]);
        // The sums are used without scaling, because a positive factor does not change a
        // correlation.
        fitted.push_back(s * SinDeg(phase) + c * CosDeg(phase));
      }
    }
    found.push_back({ColumnCorrelation(0, actual, fitted), period, k});
    Spectrum.Get(k).Tag = 1;
  }
  // Largest correlation first; a peak whose correlation could not be had
  // (an empty or flat window) goes after every measured one rather than
  // ahead of them as the largest number.
  std::stable_sort(found.begin(), found.end(), [](const Peak& a, const Peak& b) {
    const bool a_missing = IsMissing(a.correlation);
    const bool b_missing = IsMissing(b.correlation);
    // True only when b is the missing one, which puts measured peaks first. Two missing peaks
    // compare as equal and keep their grid order through the stable sort.
    if (a_missing != b_missing) return b_missing;
    return !a_missing && a.correlation > b.correlation;
  });
  // ListCycles relies on this layout: X is the correlation, Y the period and the last value the
  // grid index.
  for (const Peak& p : found) Peaks.Add(p.correlation, p.period, p.index);
  MinPeriod = min_period;
  // This is the limit after the reductions above, so it can be smaller than the one passed in.
  MaxPeriod = max_period;
}

void TTurboSpectrum::ListCycles(std::int32_t max_count, std::vector<std::string>& lines,
                                bool add_strongest_if_empty, double min_correlation) const {
  lines.clear();
  // The period is written without a D, so ParseCycleLines reads it back as bars.
  auto line_of = [](const char* flag, const TDoubleAndDouble& peak) {
    return std::string(flag) + FloatToAdaptive(false, peak.Y) + "\t" +
           StrFormat("%5.2f", peak.X * 100);
  };
  // The first max_count peaks are marked used and later ones that pass the threshold are listed as
  // unused. With 3, ranks 0 to 2 get "1" and rank 3 gets "0"; a count of 0 skips the list
  // altogether.
  if (max_count != 0)
    for (std::int32_t k = 0; k < Peaks.Count(); ++k) {
      // The threshold is in per cent and the correlation a fraction, so a limit of 7 drops peaks
      // below 0.07.
      const TDoubleAndDouble& peak = Peaks.Get(k);
      // An unmeasured correlation passes no threshold.
      if (IsMissing(peak.X) || peak.X < min_correlation / 100) continue;
      lines.push_back(line_of(k <= max_count - 1 ? "1\t" : "0\t", peak));
    }
  // The fallback takes the first peak without testing it against the threshold, so a spectrum with
  // peaks still yields a cycle to fit.
  if (add_strongest_if_empty && lines.empty() && Peaks.Count() > 0)
    lines.push_back(line_of("1\t", Peaks.Get(0)));
}

// Gives days as positive and bars as negative periods: a field of 20.5D becomes 20.5 and 34
// becomes -34. Unused or unreadable lines leave no gap, so a cycle's number is its place among the
// accepted lines. Fit and BuildProjection both depend on this numbering, and repeated lines count
// as separate cycles.
void TTurboSpectrum::ParseCycleLines(const std::vector<std::string>& lines,
                                     TQoraDoubleList& periods) {
  periods.Clear();
  for (const std::string& original : lines) {
    if (BeginsWithZero(original)) continue;
    std::string line;
    bool days = false;
    for (char ch : original) {
      const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (up == 'D')
        days = true;
      else
        line += up;
    }
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::size_t end = line.find('\t', tab + 1);
    const std::string field =
        line.substr(tab + 1, end == std::string::npos ? std::string::npos : end - tab - 1);
    double value = kMissing;
    TryStrToFloatAnySep(field, value, kMissing);
    if (value == kMissing) continue;
    periods.Add(days ? value : -value);
  }
}

// The phase is in degrees, taken from the bar number for periods in bars and from the time axis
// for periods in days, so a day cycle follows the calendar across gaps between bars. The rate is
// in degrees per bar or per century accordingly. Outside the axis a day cycle gets zeros, so both
// outputs are set in every case.
bool TTurboSpectrum::PhaseOf(std::int32_t j, double period, double& phase, double& rate) const {
  if (period >= 0) {
    if (TimeAxis == nullptr || j < 0 || j >= TimeAxis->Count()) {
      phase = 0;
      rate = 0;
      return false;
    }
    const double length = std::fabs(period * kDaysToCenturies);
    // Reducing the phase to one turn here does not disturb the harmonics, since h is whole and h
    // times a full turn is still a number of full turns.
    phase = FloatMod(360, TimeAxis->Get(j) * 360 / length);
    rate = 360 / length;
    return true;
  }
  phase = FloatMod(360, j * 360 / std::fabs(period));
  rate = 360 / std::fabs(period);
  return true;
}

// Adds to row c of the sums without clearing it, so Fit has to zero them beforehand.
void TTurboSpectrum::FitCycle(std::int32_t c, double period, std::int32_t end_index,
                              const TTempArray& series, double last_period_weight,
                              std::int32_t harmonics, double window) {
  // Harmonics shorter than the smallest period worth fitting are left at 0.
  std::int32_t top = 0;
  // The quotient falls as h grows, so top ends as the highest harmonic still long enough. With a
  // limit of 7, a period of 30 keeps four harmonics, as 30 / 4 is 7.5 and 30 / 5 is 6.
  for (std::int32_t h = 1; h <= harmonics; ++h)
    if (std::fabs(period) / h >= TurboSettings().TurboHarmonicMinPeriod) top = h;
  auto add = [&](const BarWindow& w, double weight) {
    for (std::int32_t j = w.first; j <= w.last; ++j) {
      if (IsMissing(series[j])) continue;
      double phase = 0;
      double rate = 0;
      PhaseOf(j, period, phase, rate);
      const double v = series[j] * weight;
      for (std::int32_t h = 1; h <= top; ++h) {
        // These sums are never divided by the number of bars, so a projection shows the shape of
        // the movement and not the target's own units.
        SinSum[c][h] += SinDeg(h * phase) * v;
        CosSum[c][h] += CosDeg(h * phase) * v;
      }
    }
  };
  // The window counts |P| as bars whatever the period's unit.
  add(WindowOf(end_index, RoundedBars(std::fabs(period) * window), BarCount, series), 1);
  // With a window of exactly one period the main pass already covers these bars, so the weight
  // would only scale all sums alike.
  if (last_period_weight != 0 && window != 1)
    add(WindowOf(end_index, RoundedBars(std::fabs(period)), BarCount, series), last_period_weight);
}

void TTurboSpectrum::Fit(std::int32_t end_index, const std::vector<std::string>& lines,
                         bool add_empty_first, std::int32_t last_index, TQoraDoubleList* rates,
                         TQoraDoubleList* values, double last_period_weight, std::int32_t harmonics,
                         double window,
                         const std::function<const TTempArray&(double period)>& target) {
  if (values != nullptr) values->Clear();
  // A harmonics count of 0 or less still fits the basic cycle.
  const std::int32_t h = EnsureRangeInt(harmonics, kMaxHarmonics, 1);
  SinSum = {};
  CosSum = {};
  TQoraDoubleList periods;
  ParseCycleLines(lines, periods);
  const std::int32_t cycles = std::min(periods.Count(), kMaxCycles);
  for (std::int32_t c = 0; c < cycles; ++c) {
    const double period = periods.Get(c);
    // Each cycle is fitted to the target itself, not to what earlier cycles leave over. The series
    // returned by target is used up before the next call, which lets the oscillator version
    // overwrite one work series per cycle.
    FitCycle(c, period, end_index, target(period), last_period_weight, h, window);
  }
  // Without a values list only the sums are renewed, and the rates list is left untouched.
  if (values != nullptr) BuildProjection(lines, h, add_empty_first, last_index, 1, rates, values);
}

void TTurboSpectrum::FitHarmonics(std::int32_t end_index, const std::vector<std::string>& lines,
                                  bool add_empty_first, std::int32_t last_index,
                                  TQoraDoubleList* rates, TQoraDoubleList* values,
                                  const TTempArray& series, double last_period_weight,
                                  std::int32_t harmonics, double window) {
  // The target ignores the period, so all cycles share one series. The explicit reference return
  // type in the lambda matters: without it the series would be copied and the reference would
  // point to a temporary.
  Fit(end_index, lines, add_empty_first, last_index, rates, values, last_period_weight, harmonics,
      window, [&series](double) -> const TTempArray& { return series; });
}

void TTurboSpectrum::FitHarmonicsOscillator(TTime_Set& time_set, std::int32_t end_index,
                                            bool add_empty_first, std::int32_t last_index,
                                            TQoraDoubleList* rates, TQoraDoubleList* values,
                                            double divisor, TTempArray& work_series,
                                            double last_period_weight, std::int32_t harmonics,
                                            double window, const std::vector<std::string>& lines) {
  auto oscillator_of = [&](double period) -> const TTempArray& {
    // The oscillator's period in bars; a period in days is counted in bars
    // of the history.
    double bars = std::fabs(period / divisor);
    // The tick divided by the constant is days per bar, so 400 days at 1.25 days per bar become
    // 320 bars.
    if (period >= 0) bars /= time_set.TimeTick / kDaysToCenturies;
    const double rounded = std::nearbyint(bars);
    // The length is held to 2 to 10000 bars. An infinite or undefined result, as from a divisor of
    // 0, takes the upper limit instead of reaching the integer cast.
    const std::int32_t q = std::isfinite(rounded) && rounded < 10000
                               ? std::max(static_cast<std::int32_t>(rounded), 2)
                               : 10000;
    // Each call overwrites the caller's work series, which ends up holding the oscillator of the
    // last cycle fitted.
    time_set.ComputeIndicator(TurboOscillatorIndex(q), &work_series);
    return work_series;
  };
  Fit(end_index, lines, add_empty_first, last_index, rates, values, last_period_weight, harmonics,
      window, oscillator_of);
}

void TTurboSpectrum::BuildProjection(const std::vector<std::string>& lines, std::int32_t harmonics,
                                     bool add_empty_first, std::int32_t last_index,
                                     std::int32_t first_index, TQoraDoubleList* rates,
                                     TQoraDoubleList* values) const {
  // Sums are matched to periods by position alone, so the lines must be those of the last fit, in
  // the same order.
  TQoraDoubleList periods;
  ParseCycleLines(lines, periods);
  BuildProjectionOfPeriods(periods.Items(), harmonics, add_empty_first, last_index, first_index,
                           rates, values);
}

void TTurboSpectrum::BuildProjectionOfPeriods(std::span<const double> periods,
                                              std::int32_t harmonics, bool add_empty_first,
                                              std::int32_t last_index, std::int32_t first_index,
                                              TQoraDoubleList* rates,
                                              TQoraDoubleList* values) const {
  if (values != nullptr) values->Clear();
  if (rates != nullptr) rates->Clear();
  // With a first index of 1, the leading marker makes item i belong to index i.
  if (add_empty_first) {
    if (values != nullptr) values->Add(kMissing);
    if (rates != nullptr) rates->Add(kMissing);
  }
  // Asking for more harmonics than were fitted is harmless to the curve, since their sums are
  // still 0.
  const std::int32_t h_count = EnsureRangeInt(harmonics, kMaxHarmonics, 1);
  const std::int32_t cycles = std::min(static_cast<std::int32_t>(periods.size()), kMaxCycles);
  // Without cycles each index still gets a value of 0, not a missing marker, so the list keeps its
  // full length.
  for (std::int32_t i = first_index; i <= last_index; ++i) {
    double f = 0;
    double r = 0;
    for (std::int32_t c = 0; c < cycles; ++c) {
      double phase = 0;
      double rate = 0;
      PhaseOf(i, periods[static_cast<std::size_t>(c)], phase, rate);
      for (std::int32_t h = 1; h <= h_count; ++h) {
        const double s = SinDeg(h * phase);
        const double co = CosDeg(h * phase);
        f += s * SinSum[c][h] + co * CosSum[c][h];
        r += rate * (co * SinSum[c][h] - s * CosSum[c][h]);
      }
    }
    if (values != nullptr) values->Add(f);
    if (rates != nullptr) rates->Add(r);
  }
}

}  // namespace pendrel
