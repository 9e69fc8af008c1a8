#pragma once
// The model of the "Turbo Cycles" window (TTTPD_Turbo_Spectrum10) without
// its controls: the cycle lines the window lists and the user adds, the
// Add Cycle dialog's units, the program-wide current turbo model that the
// back testing hands to a window, and TTurboCyclesModel, which owns the
// window's target series, the turbo spectrum engine, the listed cycles and
// the projection and runs each recomputation the window's controls ask for.
//
// A cycle line is "state<TAB>period<TAB>fitness": state "1" used, "0"
// listed only; the period a number of bars, or of calendar days followed
// by "D"; the fitness in per cent ("%5.2f"), "100" for a hand-made cycle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/program/price_index_record.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/bt_info.h"
#include "models/spectrum/turbo_spectrum.h"
#include "price/series/temp_array.h"

namespace pendrel {

class TTime_Set;

// Sent to one Turbo Cycles window: load CurrentTurboModel() and recompute.
inline constexpr int kSetTurboModelMessage = 1431;
// The price data of the main history grew.
inline constexpr int kPriceDataAddedMessage = 1389;

// The model last chosen in the back testing or the models library: the
// seven parameters with the criterion (Forecast) and target of its test.
TTurboModelParams& CurrentTurboModel();

// ---- cycle lines

// Field n (from 1) of a tab-separated line; empty beyond its end.
std::string CycleLineField(const std::string& line, int n);
// The "Period" cell: the period without its "D", then " days" or " bars".
std::string CyclePeriodCell(const std::string& line);
// A hand-made cycle of a signed period (negative bars, positive days).
std::string ManualCycleLine(double signed_period);
// The state after a double click: "0" becomes "1", anything else "0".
void ToggleCycleState(std::string& line);
bool CycleLineUsed(const std::string& line);

// One row of the "Dominant Cycles" grid.
struct TCycleGridRow {
  std::string Status;  // "use" or "no"
  std::string Period;
  std::string Fitness;  // "12.30%" or "Manual."
  std::string Days;     // "~" + the period in days; empty for manual rows
  bool Used = false;
};
// `days_per_bar` 0 leaves the days cell empty (an intraday history shows
// no such column).
TCycleGridRow CycleGridRow(const std::string& line, double days_per_bar);
// Days per bar of the history: its span over its bar count.
double DaysPerBar(const TTime_Set& history);
// The grid's group caption; cycles used beyond the engine's 51 are named
// there, since the fit leaves them out.
std::string CycleGridCaption(const std::vector<std::string>& lines);
// Used cycles whose period can be read, beyond the ones the fit takes.
std::int32_t CyclesBeyondFit(const std::vector<std::string>& lines);

// The manual list in the task file: each line followed by "~".
std::string JoinManualCycles(const std::vector<std::string>& lines);
std::vector<std::string> SplitManualCycles(const std::string& text);

// ---- the Add Cycle dialog's units, in the order of its list

enum class TCycleUnit { kBars, kDays, kYears, kMonths, kWeeks, kHours, kMinutes };

struct TCyclePreset {
  double Value = 0;
  TCycleUnit Unit = TCycleUnit::kDays;
};
// The dialog's preset for a signed period: bars, hours, days or minutes.
TCyclePreset CyclePresetOf(double signed_period);
// The signed period of a value in a unit.
double SignedCyclePeriod(double value, TCycleUnit unit);

// ---- the model

// The window's control values.
struct TTurboCyclesInputs {
  std::int32_t FirstN = 5;       // "First" N
  std::int32_t Overtones = 12;   // harmonics per cycle
  double SpectrumMemory = 6;     // "SM(P)": periods, negative bars
  double ForecastMemory = 3;     // "SM(F)"
  std::int32_t MaxPeriod = 750;  // "Max", bars
  double SpectrumWeight = 0;     // "E(P)"
  double ForecastWeight = 0;     // "E(F)"
  double CriticalFitness = 7;    // "Critical F", per cent
  bool VariableRpo = false;      // "Forecast": "Variable RPO"
  double RpoFactor = 0.25;
  bool Inverse = false;  // "Inverse Diagram"
};

class TTurboCyclesModel {
 public:
  explicit TTurboCyclesModel(TTime_Set& history);
  TTurboCyclesModel(const TTurboCyclesModel&) = delete;
  TTurboCyclesModel& operator=(const TTurboCyclesModel&) = delete;

  // Both series over every bar, the RPO work series and the target curve
  // (1e10, the forecast series, 1e10 to the end of the time axis).
  void BuildTargets(const TPriceIndexRecord& spectrum_target,
                    const TPriceIndexRecord& forecast_target);
  // The spectrum before bar `lbc` (-1: none, every amplitude 0).
  void ComputeSpectrum(std::int32_t lbc, const TTurboCyclesInputs& in);
  // The cycle list from the engine's peaks with the used manual cycles on
  // top, in their order.
  void SelectCycles(const TTurboCyclesInputs& in, const std::vector<std::string>& manual);
  // The fit of the listed cycles at `lbc` and the projection and rate over
  // the time axis, negated with Inverse.
  void Fit(std::int32_t lbc, const TTurboCyclesInputs& in);

  TTime_Set& History;
  TTempArray SpectrumSeries{0};
  TTempArray ForecastSeries{0};
  TTempArray RpoSeries{0};
  TQoraDoubleList TargetCurve;
  std::unique_ptr<TTurboSpectrum> Engine;
  std::vector<std::string> Cycles;
  // Item i is time-axis index i; item 0 is 1e10.
  TQoraDoubleList Projection;
  TQoraDoubleList Rate;
};

}  // namespace pendrel
