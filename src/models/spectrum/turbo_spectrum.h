#pragma once
// The turbo spectrum engine TTurboSpectrum: the dominant cycles of a target
// series before a border bar, found on a geometric grid of periods, fitted
// with harmonics and projected over every bar of the history and beyond. It
// has no window: the turbo model windows create one, call it in the order
// ComputeSpectrum, ListCycles, (their manual cycles on top of the lines),
// FitHarmonics or FitHarmonicsOscillator, and draw what it returns.
//
// Series are TTempArray bar arrays (index 1 the first bar, 1e10 an empty
// bar). A signed period is negative for a period in bars (its absolute
// value) and positive for one in calendar days; the spectrum finds periods
// in bars. Every sum is direct: the periods lie on a geometric grid and every
// period's window has its own length, so no transform serves them.
//
// Cycle lines, the cycles handed between the engine and its window, are
// tab-separated: flag ("1" selected, "0" not), period, correlation in per
// cent. A line holding the letter "D" (either case) is a period in days.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/program/price_index_record.h"

namespace pendrel {

class TTempArray;
class TTime_Set;

// The engine's settings, program-wide: read at every call, written only by
// the turbo back-testing window's fixed-parameter page while no calculation
// runs.
struct TTurboSettings {
  // The shortest period of the grid, in bars ("Spectrum Min Period"); the
  // caller passes it as MinPeriod.
  double TurboSpectrumMinPeriod = 12.0;
  // Harmonic h of a cycle of period P is fitted only while |P| / h reaches
  // this ("Napquest").
  double TurboHarmonicMinPeriod = 7.0;
  // The longest grid period is at most EndIndex over this
  // ("AvailableHistory_Div_MaxPeriod").
  double TurboHistoryDivMaxPeriod = 3.0;
  // Rounds of the three-point mean over the amplitude curve ("Smooth").
  std::int32_t TurboSmoothPeriod = 3;
  // Flank width G of the peak test ("Extraction").
  std::int32_t TurboExtractionWidth = 5;
  // Steps N of the period grid ("Quality"); the caller passes it as Steps.
  std::int32_t TurboGridSteps = 500;
};

TTurboSettings& TurboSettings();

// The relative price oscillator of the close that the turbo models fit
// to: the program-wide default index turned into kind 3 with the windows
// 1, `period`, `period`, exponential.
TPriceIndexRecord TurboOscillatorIndex(std::int32_t period);

class TTurboSpectrum {
 public:
  static constexpr std::int32_t kMaxCycles = 51;
  static constexpr std::int32_t kMaxHarmonics = 18;
  using CoefficientTable = std::array<std::array<double, kMaxHarmonics + 1>, kMaxCycles>;

  // `time_axis`: the moment of every bar in Julian centuries (not owned,
  // null for none); `bar_count`: the upper bound of every window's first bar.
  TTurboSpectrum(const TQoraDoubleList* time_axis, std::int32_t bar_count);
  TTurboSpectrum(const TTurboSpectrum&) = delete;
  TTurboSpectrum& operator=(const TTurboSpectrum&) = delete;

  const TQoraDoubleList* TimeAxis;
  std::int32_t BarCount;
  // One pair per grid period: X the period in bars, Y the smoothed
  // amplitude, Tag 1 for a period taken as a peak.
  TQoraDoubleAndDoubleList Spectrum;
  // The grid range of the last spectrum, MaxPeriod as limited.
  double MinPeriod = 0;
  double MaxPeriod = 0;
  // [cycle 0..50][harmonic 1..18] (column 0 unused).
  CoefficientTable SinSum{};
  CoefficientTable CosSum{};
  // One pair per peak: X the correlation of its sinusoid with the target
  // (-1..1, or 1e10 when it cannot be computed), Y the period in bars, Tag
  // the peak's index in Spectrum. Sorted by X, largest first; a peak without
  // a correlation sorts after every computed one.
  TQoraDoubleAndDoubleList Peaks;

  // The amplitude Hypot(S/n, C/n) over each period's window of bars
  // a..end_index, for steps + 1 periods from min_period to max_period on a
  // geometric grid (max_period is first limited by the available history);
  // `window` > 0 is a length in periods, < 0 a fixed number of bars; a
  // non-zero `last_period_weight` sums the last period once more with that
  // weight. Then the smoothing, the peak test and each peak's correlation.
  void ComputeSpectrum(std::int32_t end_index, const TTempArray& series, double window,
                       double last_period_weight, double min_period, double max_period,
                       std::int32_t steps);
  // Lines rewritten from Peaks: with max_count not 0, every peak whose
  // correlation reaches min_correlation per cent, the first max_count of
  // them flagged "1". With add_strongest_if_empty and no line written, the
  // first peak is written flagged "1" whatever its correlation.
  void ListCycles(std::int32_t max_count, std::vector<std::string>& lines,
                  bool add_strongest_if_empty, double min_correlation) const;
  // The signed periods of the lines not flagged "0"; a line whose period
  // cannot be read is skipped.
  static void ParseCycleLines(const std::vector<std::string>& lines, TQoraDoubleList& periods);
  // SinSum and CosSum of the selected cycles (at most 51) and harmonics
  // 1..harmonics (clamped to 1..18) over each cycle's window of |P| x window
  // bars before end_index; with `values` given, the projection follows
  // (BuildProjection from bar 1 to last_index).
  void FitHarmonics(std::int32_t end_index, const std::vector<std::string>& lines,
                    bool add_empty_first, std::int32_t last_index, TQoraDoubleList* rates,
                    TQoraDoubleList* values, const TTempArray& series, double last_period_weight,
                    std::int32_t harmonics, double window);
  // As FitHarmonics, but each cycle is fitted to the relative oscillator of
  // the close whose period is the cycle's period over `divisor` (in bars,
  // clamped to 2..10,000), computed into `work_series` from the history.
  void FitHarmonicsOscillator(TTime_Set& time_set, std::int32_t end_index, bool add_empty_first,
                              std::int32_t last_index, TQoraDoubleList* rates,
                              TQoraDoubleList* values, double divisor, TTempArray& work_series,
                              double last_period_weight, std::int32_t harmonics, double window,
                              const std::vector<std::string>& lines);
  // Values (and rates, the derivative in degrees per bar or per Julian
  // century, when given) of the fitted harmonics at bars
  // first_index..last_index; with add_empty_first each list starts with
  // 1e10 so that item i is bar i. Not divided by the number of bars.
  void BuildProjection(const std::vector<std::string>& lines, std::int32_t harmonics,
                       bool add_empty_first, std::int32_t last_index, std::int32_t first_index,
                       TQoraDoubleList* rates, TQoraDoubleList* values) const;
  // The same over periods already read from the lines (ParseCycleLines), for
  // callers that project one fit many times: it allocates nothing once the
  // lists have grown to their length.
  void BuildProjectionOfPeriods(std::span<const double> periods, std::int32_t harmonics,
                                bool add_empty_first, std::int32_t last_index,
                                std::int32_t first_index, TQoraDoubleList* rates,
                                TQoraDoubleList* values) const;

 private:
  // The phase in degrees of bar j for a signed period, and its rate; false
  // when a period in days reaches a bar beyond the time axis (phase 0).
  bool PhaseOf(std::int32_t j, double period, double& phase, double& rate) const;
  // The fit of every selected cycle to the series `target` gives for its
  // period, then the projection when `values` is given.
  void Fit(std::int32_t end_index, const std::vector<std::string>& lines, bool add_empty_first,
           std::int32_t last_index, TQoraDoubleList* rates, TQoraDoubleList* values,
           double last_period_weight, std::int32_t harmonics, double window,
           const std::function<const TTempArray&(double period)>& target);
  void FitCycle(std::int32_t c, double period, std::int32_t end_index, const TTempArray& series,
                double last_period_weight, std::int32_t harmonics, double window);
};

}  // namespace pendrel
