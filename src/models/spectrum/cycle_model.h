#pragma once
// The cycle model of the Spectrum Analyzer: each accepted cycle is a pair of
// periodic events at phases 0 and 90 degrees, numbered by cycle, so that a
// linear fit of their weights gives the cycle's amplitude and phase. This
// file makes the events of the model and of the Cycle Box, fits the weights
// over the training series and writes the Bradley groups, one per cycle.
//
// Periods of events are days when positive and minus the number of bars
// otherwise.
#include <cstdint>
#include <functional>
#include <string>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/lists/typed_lists.h"
#include "models/spectrum/qora_spectrum.h"

namespace pendrel {

// The wave forms of the window's list and its metrics.
inline constexpr std::int32_t kSineWave = 0;
inline constexpr std::int32_t kStepWave = 1;
inline constexpr std::int32_t kTriangleWave = 2;
inline constexpr std::int32_t kSawWave = 3;
inline constexpr std::int32_t kCalendarMetric = 0;
inline constexpr std::int32_t kPriceBarMetric = 1;
inline constexpr std::int32_t kOtherMetric = 2;
// The kernel parameter of the items of every cycle list.
inline constexpr double kCycleItemKernel = 2.7;

struct TCycleWaveSettings {
  std::int32_t WaveForm = kSineWave;
  std::int32_t Metric = kCalendarMetric;  // 0 or 1 for the wave-form events
  std::int32_t Borders = 0;               // "None", "Back", "Back/Front"
  double Cycles = 12;                     // cycles of "Depending on Period"
  double Curvature = 1;                   // shape of the step form
};

// The record a cycle event starts from: for 'Sine' and 'Step' a number wave
// (kind 30, variant 4 or 25) in red with period 10, phase 0, shape 1 (the
// step form's shape the curvature), coefficient 100 and in use; for the
// other forms the program's empty event definition.
TEventDef CycleEventTemplate(const TCycleWaveSettings& settings);
// One event of the window's cycle model: the template with the cycle number
// as its group, the period and the phase. The forms without a number-wave
// variant become wave-form events of |period| in the metric's base.
TEventDef CycleModelEvent(const TCycleWaveSettings& settings, std::int32_t cycle, double period,
                          double phase);
// A wave-form event (kind 44) of |period| (days or bars by the metric) at
// the phase, made from the form's template.
TEventDef WaveFormCycleEvent(const TCycleWaveSettings& settings, double period, double phase);
// Twelve wavelet events (kind 40) of the period at phases 0, 30 .. 330, each
// with the window width 30 and coefficient 100, from a cleared record.
void AddWaveletCycleEvents(TEvList& list, double period);
// Appends an item as every cycle list holds it: no name, weight 1, no orb
// window, kernel parameter 2.7.
void AddCycleItem(TEvList& list, const TEventDef& event);
// The period (days, or minus bars) and the phase of a cycle event of the
// model; false for an event of another kind.
bool CycleEventWave(const TEventDef& event, double& period, double& phase);

// The training range of a fit and how its phases are measured.
struct TCycleFitRange {
  std::int32_t MultiFrameMode = 1;
  // Calendar time: the time of one series item and the moment of item 0
  // (Julian centuries).
  double ItemSpan = 1;
  double StartTime = 0;
  // Price bars: the bar number of item 0.
  std::int32_t FirstBar = 1;
  // The range on the metric axis and the cycles kept in mode 1.
  double StartX = 0;
  double EndX = 0;
  double Cycles = 12;
};
// The weight of every event of the model: the sine sum of the series at
// its period and phase origin, the cosine sum for the events at phase 90.
// In mode 1 the sums start `Cycles` periods before the end. `progress` gets
// the index of each event before it is measured.
void FitCycleWeights(const TQoraSpectrum& series, TEvList& model, const TCycleFitRange& range,
                     const std::function<void(std::int32_t)>& progress = {});
// One Bradley group per cycle number: the headers by the periods of the
// cycles (a period text and "@" for days, "%7.3f bars@" for bars), weight
// 1, in use, limits -10 and +10. No events give a group count of 0.
void SetCycleGroups(TEvList& model, const TQoraDoubleList& periods);

}  // namespace pendrel
