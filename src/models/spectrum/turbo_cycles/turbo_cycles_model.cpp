/*
 * Turns the window's inputs into a cycle list and a projection, and converts the text lines that
 * carry cycles between grid, task file and engine. BuildTargets has to come first: it computes the
 * target series and makes the engine, without which the other steps give no result.
 * ComputeSpectrum then finds the engine's peaks, SelectCycles writes them with the used manual
 * cycles into Cycles, and Fit turns those lines into Projection and Rate. A numeric period carries
 * its unit in its sign, negative for bars and positive for days, while a line marks days with a D.
 */
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {

TTurboModelParams& CurrentTurboModel() {
  static TTurboModelParams model;
  return model;
}

// ---- cycle lines

std::string CycleLineField(const std::string& line, int n) {
  std::size_t start = 0;
  // Each pass steps over one tab, so field 3 begins after the second tab; a line with too few tabs
  // gives an empty string.
  for (int k = 1; k < n; ++k) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) return {};
    start = tab + 1;
  }
  const std::size_t end = line.find('\t', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string CyclePeriodCell(const std::string& line) {
  std::string period = CycleLineField(line, 2);
  const bool days = period.find('D') != std::string::npos;
  std::erase(period, 'D');
  return period + (days ? " days" : " bars");
}

std::string ManualCycleLine(double signed_period) {
  // The fixed fitness of 100 is what CycleGridRow later recognises as a manual cycle. A period of
  // -34 becomes a bar line with 34, and 34 becomes a day line with 34D.
  if (signed_period < 0) return "1\t" + FloatToAdaptive(false, std::fabs(signed_period)) + "\t100";
  return "1\t" + FloatToAdaptive(false, signed_period) + "D\t100";
}

void ToggleCycleState(std::string& line) {
  if (line.empty()) return;
  line[0] = line[0] == '0' ? '1' : '0';
}

bool CycleLineUsed(const std::string& line) {
  return !line.empty() && line[0] == '1';
}

TCycleGridRow CycleGridRow(const std::string& line, double days_per_bar) {
  TCycleGridRow row;
  row.Used = CycleLineField(line, 1) == "1";
  row.Status = row.Used ? "use" : "no";
  row.Period = CyclePeriodCell(line);
  row.Fitness = CycleLineField(line, 3) + "%";
  // The engine writes its fitness with two decimals, so even a perfect automatic peak reads
  // 100.00% and stays a number here.
  if (row.Fitness == "100%") row.Fitness = "Manual.";
  // Engine peaks have periods in bars, so 20 bars at 1.5 days per bar show as 30 days.
  if (days_per_bar > 0 && row.Fitness != "Manual.") {
    const std::string word = row.Period.substr(0, row.Period.find(' '));
    double value = kMissing;
    if (TryStrToFloatAnySep(word, value, kMissing))
      row.Days = "~" + PeriodToStr(0, static_cast<long double>(value * days_per_bar));
  }
  return row;
}

double DaysPerBar(const TTime_Set& history) {
  if (history.BarCount() < 1 || IsMissing(history.FirstBarTime) || IsMissing(history.LastBarTime))
    return 0;
  // Bar times are in centuries of 36525 days: 200 bars spanning 0.01 century, or 365.25 days, give
  // 1.82625 days per bar.
  return (history.LastBarTime - history.FirstBarTime) / (history.BarCount() * (1.0 / 36525));
}

std::int32_t CyclesBeyondFit(const std::vector<std::string>& lines) {
  TQoraDoubleList periods;
  // Counting with the engine's own parser keeps this number in step with the lines that Fit really
  // takes.
  TTurboSpectrum::ParseCycleLines(lines, periods);
  return std::max(periods.Count() - TTurboSpectrum::kMaxCycles, 0);
}

std::string CycleGridCaption(const std::vector<std::string>& lines) {
  std::string caption = "Dominant Cycles (total=" + std::to_string(lines.size()) + " cycles";
  if (const std::int32_t beyond = CyclesBeyondFit(lines); beyond > 0)
    caption += "; " + std::to_string(beyond) + " used beyond the first " +
               std::to_string(TTurboSpectrum::kMaxCycles) + " are not fitted";
  return caption + ")";
}

std::string JoinManualCycles(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "~";
  return text;
}

std::vector<std::string> SplitManualCycles(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A start equal to the size is still valid for substr and yields the empty part after a closing
  // "~", which is dropped. So "a~b~" gives a and b.
  while (start <= text.size()) {
    const std::size_t end = text.find('~', start);
    const std::string part =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) lines.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// ---- the Add Cycle dialog

TCyclePreset CyclePresetOf(double p) {
  // Chooses the largest of days, hours and minutes in which the value is at least 1, with minutes
  // taking whatever is smaller: 0.5 gives 12 hours and 0.01 gives 14.4 minutes.
  if (p < 0) return {std::fabs(p), TCycleUnit::kBars};
  if (p >= 1) return {p, TCycleUnit::kDays};
  if (p >= 1.0 / 24) return {24 * p, TCycleUnit::kHours};
  return {1440 * p, TCycleUnit::kMinutes};
}

double SignedCyclePeriod(double v, TCycleUnit unit) {
  // All units but bars end up in days, so 2 weeks give 14 and 6 hours give 0.25.
  switch (unit) {
    case TCycleUnit::kBars:
      return -v;
    case TCycleUnit::kDays:
      return v;
    case TCycleUnit::kYears:
      return v * kTropicalYearDays;
    case TCycleUnit::kMonths:
      return v * kTropicalYearDays / 12;
    case TCycleUnit::kWeeks:
      return v * 7;
    case TCycleUnit::kHours:
      return v / 24;
    case TCycleUnit::kMinutes:
      return v / 1440;
  }
  return v;
}

// ---- the model

TTurboCyclesModel::TTurboCyclesModel(TTime_Set& history) : History(history) {}

// A new engine starts without peaks or harmonic sums, so the later steps must be run again;
// Cycles, Projection and Rate keep their old contents until then. The engine holds a pointer to
// the history's time axis, so the history must outlive it.
void TTurboCyclesModel::BuildTargets(const TPriceIndexRecord& spectrum_target,
                                     const TPriceIndexRecord& forecast_target) {
  const std::int32_t bars = History.BarCount();
  SpectrumSeries = TTempArray(bars + 1);
  ForecastSeries = TTempArray(bars + 1);
  RpoSeries = TTempArray(bars + 1);
  History.ComputeIndicator(spectrum_target, &SpectrumSeries);
  History.ComputeIndicator(forecast_target, &ForecastSeries);
  TargetCurve.Clear();
  // This leading marker makes item i of the curve belong to bar i.
  TargetCurve.Add(kMissing);
  for (std::int32_t i = 1; i <= bars; ++i)
    TargetCurve.Add(i <= ForecastSeries.Count() ? ForecastSeries[i] : kMissing);
  while (TargetCurve.Count() < History.TimeAxis.Count() + 2) TargetCurve.Add(kMissing);
  // The engine's windows end at the bar count it was made with.
  Engine = std::make_unique<TTurboSpectrum>(&History.TimeAxis, bars);
}

void TTurboCyclesModel::ComputeSpectrum(std::int32_t lbc, const TTurboCyclesInputs& in) {
  if (!Engine) return;
  const TTurboSettings& settings = TurboSettings();
  // The engine's call orders its arguments (border, series, memory, weight,
  // shortest, longest, steps). An unset border (-1) sums no bar; 0 keeps
  // the period grid at the shortest period instead of a negative longest
  // one.
  Engine->ComputeSpectrum(std::max(lbc, 0), SpectrumSeries, in.SpectrumMemory, in.SpectrumWeight,
                          settings.TurboSpectrumMinPeriod, in.MaxPeriod, settings.TurboGridSteps);
}

void TTurboCyclesModel::SelectCycles(const TTurboCyclesInputs& in,
                                     const std::vector<std::string>& manual) {
  if (!Engine) return;
  // The engine falls back on its best peak even for "First" 0; the window
  // lists no automatic cycle at all then.
  const bool fallback = in.FirstN != 0 && std::none_of(manual.begin(), manual.end(), CycleLineUsed);
  // ListCycles empties Cycles first, so the manual lines can only be put in afterwards.
  Engine->ListCycles(in.FirstN, Cycles, fallback, in.CriticalFitness);
  // Used manual cycles on top, in their own order.
  std::vector<std::string> used;
  for (const std::string& line : manual)
    if (CycleLineUsed(line)) used.push_back(line);
  // The place at the top matters beyond display: the fit takes the first kMaxCycles readable
  // lines, so automatic cycles are the ones left out when there are too many.
  Cycles.insert(Cycles.begin(), used.begin(), used.end());
}

void TTurboCyclesModel::Fit(std::int32_t lbc, const TTurboCyclesInputs& in) {
  // Cleared before the engine check, so no earlier projection is left behind when there is no
  // engine.
  Projection.Clear();
  Rate.Clear();
  if (!Engine) return;
  const std::int32_t last = History.TimeAxis.Count() + 1;
  // The engine takes the rate list before the projection, and the weight
  // before the harmonics and the memory.
  if (in.VariableRpo)
    Engine->FitHarmonicsOscillator(History, lbc, true, last, &Rate, &Projection, in.RpoFactor,
                                   RpoSeries, in.ForecastWeight, in.Overtones, in.ForecastMemory,
                                   Cycles);
  else
    Engine->FitHarmonics(lbc, Cycles, true, last, &Rate, &Projection, ForecastSeries,
                         in.ForecastWeight, in.Overtones, in.ForecastMemory);
  // Missing items keep their sign, because a negated marker would no longer be recognised and
  // would pass as a value.
  if (!in.Inverse) return;
  for (TQoraDoubleList* list : {&Projection, &Rate})
    for (std::int32_t i = 0; i < list->Count(); ++i)
      if (!IsMissing(list->Get(i))) list->Put(i, -list->Get(i));
}

}  // namespace pendrel
