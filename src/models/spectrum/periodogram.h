#pragma once
// The periodogram of the Spectrum Analyzer: the strength of every period of
// a geometric grid between the frame's minimum and maximum in the target
// series before the LBC, by the plain Fourier sums or by the Fourier sums of
// the autocovariances, over the whole series, the last cycles of each period
// or the last bars, optionally per split interval, smoothed over
// neighbouring periods below a critical period and divided by a power of the
// period to emphasise short cycles. TPeriodogram holds the settings the
// window gathers from its controls, the series and the results; the window
// fills the series, calls Calculate and draws the lists.
//
// Periods are in the unit of the window's time metric (Julian centuries for
// calendar time, bars for price bars, metric units otherwise); `Unit` is the
// time of one series item in that unit, so the frequency of period P is
// Step = 360 x Unit / P. Nothing is divided by the number of items: values
// compare within one run only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/lists/pair_lists.h"
#include "foundation/lists/typed_lists.h"
#include "models/spectrum/qora_spectrum.h"

namespace pendrel {

// The window functions of the smoothing over neighbouring periods, in the
// order of the window's list.
enum TSpectrumWindow : std::int32_t {
  kRectangularWindow = 0,
  kBartlettWindow = 1,
  kHanningWindow = 2,
  kHammingWindow = 3,
  kParzenWindow = 4,
};

// The weight of offset k of a window of half-width m; 1 at k = 0 for every
// window, rectangular for an unknown one.
double SpectrumWindowWeight(std::int32_t window, std::int32_t k, std::int32_t m);
// The half-width of the smoothing from its width w in grid steps: 1 for
// w = 0, then 3 below 3, 5 below 5, 7 below 10 and 10 from 10 on.
std::int32_t SmoothingPointCount(double w);
// The exponent of the period that divides each value: (300 - position) / 200
// for the 'Emphasize short term cycles' bar (0 .. 300).
double EmphasisExponent(std::int32_t track_position);

// The algorithms of the window's 'Algorithm' list.
inline constexpr std::int32_t kFourierMethod = 0;
inline constexpr std::int32_t kCovarianceMethod = 1;
// The MultiFrame modes: every item, the last cycles of each period, the
// last bars (the window cuts the series for the last mode).
inline constexpr std::int32_t kAllPointsMode = 0;
inline constexpr std::int32_t kDependingOnPeriodMode = 1;
inline constexpr std::int32_t kLastBarsMode = 2;
inline constexpr std::int32_t kMaxSplits = 5;

struct TPeriodogramSettings {
  std::int32_t Quality = 1800;  // grid points, 100 .. 50,000
  double PeriodMin = 0;
  double PeriodMax = 0;
  double Unit = 1;  // time of one item in the period unit
  std::int32_t Method = kCovarianceMethod;
  std::int32_t MultiFrameMode = kDependingOnPeriodMode;
  double Cycles = 12;  // cycles of each period kept in mode 1
  bool DoSplit = false;
  std::int32_t Splits = 2;  // 2 .. 5
  // Periods below it are smoothed over their neighbours (period unit).
  double CriticalPeriod = 0;
  // Mode 1 with the covariance method: the fit of each period's sinusoid.
  bool Fit = false;
  std::int32_t TrackPosition = 150;
  // Passes of the three-point mean over the series and over the
  // autocovariances and the result.
  std::int32_t TargetSmoothing = 0;
  std::int32_t PeriodogramSmoothing = 1;
  double SmoothingWindow = 1.5;  // grid steps
  std::int32_t WindowFunction = kBartlettWindow;
  // The analysed range on the metric axis: item 0 at the start, the last
  // item at the end (mode 1 keeps the last cycles of this span).
  double SeriesStartX = 0;
  double SeriesEndX = 0;
  // Another time metric gives each period's value itself; when set, the
  // sums are not taken.
  std::function<double(double period)> OtherMetricSpectrum;
};

class TPeriodogram {
 public:
  TPeriodogramSettings Settings;

  // Grid point i: PeriodMin x (PeriodMax / PeriodMin)^(i / (Q - 1)), also for
  // i = -1 and i = Q; PeriodMin everywhere when PeriodMax is 0. Q is the
  // count of Spectrum, or Quality while it is empty.
  double PeriodAt(std::int32_t i) const;
  std::int32_t GridCount() const;

  // Steps 3 on of the calculation over the series already held (the window
  // fills SeriesSpectrum and SeriesCopy with the same items): the grid and
  // zeroed lists, then, unless the frame is inverted, every grid point.
  // `progress` gets the gauge per grid point and serves the queue there and
  // twice inside each smoothed estimate. Returns false, with the lists
  // holding zeros, when PeriodMin > PeriodMax.
  bool Calculate(TSpectrumProgress* progress = nullptr);
  // The grid and its zeroed result lists alone (the first step of
  // Calculate).
  void ResetLists();

  // The estimates smoothed over neighbouring periods with the window
  // function: of the plain sums, of the autocovariance sums, and of the
  // sums over items a..b (MinCycles 2 at the centre, 1 at the offsets).
  double SmoothedFourierAt(std::int32_t i, TSpectrumProgress* progress = nullptr) const;
  double SmoothedCovarianceAt(std::int32_t i) const;
  double SmoothedFourierRangeAt(std::int32_t i, std::int32_t a, std::int32_t b,
                                TSpectrumProgress* progress = nullptr) const;
  // The start item of mode 1 for period p: the last Cycles periods before
  // the series end, clamped to 0 .. N - 10.
  std::int32_t DependingOnPeriodStart(double p) const;

  TQoraSpectrum SeriesSpectrum;
  TQoraSpectrum SeriesCopy;
  TQoraDoubleList Spectrum;
  TQoraDoubleList FitValues;  // per cent, 1e10 where not computed
  std::array<TQoraDoubleList, kMaxSplits> SplitSpectra;
  TQoraDoubleList Periods;  // Q + 1 values
  double SpectrumMax = 0;
  double SpectrumMin = 1e37;
  std::int32_t CriticalIndex = 0;

 private:
  template <typename Measure>
  double Smoothed(std::int32_t i, Measure measure) const;
  double StepOf(double period) const;
};

// The astronomical point cycles inside the frame: for each pair of bodies
// a <= b (a 0..8, b a..9, Sun first) and each checked coordinate (geocentric
// unprefixed, heliocentric "HELIO"), the pair's period over each checked
// harmonic 1..16 that falls inside PeriodMin..PeriodMax, named
// "<h>H <name> <prefix>". `pair_period`(a, b, kind 0 or 2) gives the period
// in the frame's unit (1e10 for none); `glyph`(a) names a body.
struct TPointCycleChoice {
  bool Geo = true;
  bool Helio = false;
  std::array<bool, 17> Harmonics{};  // index 1..16
};
void AddPointCycles(TQoraDoubleAndStringList& cycles, std::int32_t a, std::int32_t b,
                    bool geocentric, const std::string& prefix, double period,
                    const TPointCycleChoice& choice, double period_min, double period_max,
                    const std::function<std::string(std::int32_t)>& glyph);
void CollectPointCycles(
    TQoraDoubleAndStringList& cycles, const TPointCycleChoice& choice, double period_min,
    double period_max,
    const std::function<double(std::int32_t, std::int32_t, std::int32_t)>& pair_period,
    const std::function<std::string(std::int32_t)>& glyph);

}  // namespace pendrel
