/*
 * Answers a back-testing run's questions and carries out its commands on one workspace and its
 * training run. Bars are numbered from 0 along the workspace's time axis, while the price history
 * counts from 1, so the methods convert between the two. The workspace's table, profile and regime
 * may be null; the methods that test for this return a fallback value or do nothing. Scoring goes
 * to the Scorer hook when one is set, and otherwise to the criteria scoring, which calls back into
 * the training run. Record, when set, supplies the outputs and the span to view.
 */
#include "models/neural/backtest/workspace_host.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/criteria_scoring.h"
#include "models/neural/backtest/hidden_bars.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace pendrel {

TWorkspaceBackTestingHost::TWorkspaceBackTestingHost(TNNWorkspace& workspace, TNNTrainingRun& run)
    : ws_(workspace), run_(run) {}

std::int32_t TWorkspaceBackTestingHost::BarCount() const {
  if (ws_.Table == nullptr) return 0;
  // The smaller of the two counts, so a bar below it lies within both the table's range and the
  // time axis.
  return std::min(ws_.LastBarIndex() + 1, ws_.TimeAxis.Count());
}

double TWorkspaceBackTestingHost::BarMoment(std::int32_t bar) const {
  return bar >= 0 && bar < ws_.TimeAxis.Count() ? ws_.TimeAxis.Get(bar) : kMissing;
}

double TWorkspaceBackTestingHost::BarClose(std::int32_t bar) const {
  const TSingle_Time_Set* b = ws_.Table != nullptr ? ws_.Table->History().Bar(bar + 1) : nullptr;
  return b != nullptr ? b->Fields[kClose] : kMissing;
}

double TWorkspaceBackTestingHost::BarLength() const {
  return ws_.Table != nullptr ? ws_.Table->History().TimeTick : DayInCenturies;
}

double TWorkspaceBackTestingHost::LocalMoment(std::int32_t bar) const {
  const double t = BarMoment(bar);
  // A missing moment must leave before the offset is added, or the sum would no longer be the
  // missing value.
  if (IsMissing(t) || ws_.Table == nullptr) return t;
  const TTime_Set& h = ws_.Table->History();
  // The offset is in hours and is looked up at the bar's own moment, so it can differ between
  // bars. DayInCenturies / 24 is one hour; an offset of -5 moves the moment five hours back.
  return t + h.ExchangeZone.OffsetAtUT(t, h.StandardOffset) * DayInCenturies / 24;
}

double TWorkspaceBackTestingHost::LocalHour(std::int32_t bar) const {
  const double t = LocalMoment(bar);
  // -1 marks a bar without a moment, as no hour of the day is negative.
  if (IsMissing(t)) return -1;
  int year = 0;
  int month = 0;
  int day = 0;
  double hours = 0;
  double packed = 0;
  CenturiesToDate(t, year, month, day, hours, packed);
  return hours;
}

std::string TWorkspaceBackTestingHost::MomentText(double moment) const {
  std::string text;
  DateTimeText(1, text, moment);
  return text;
}

// Fills one value per history bar, indexed from 0. The vector stays empty when there is no table
// or the indicator cannot be computed, so callers must check its size before indexing.
void TWorkspaceBackTestingHost::Oscillator(std::vector<double>& values) {
  values.clear();
  if (ws_.Table == nullptr) return;
  TTime_Set& h = ws_.Table->History();
  TIndicatorSettings settings;
  // Only the first output decides: a price index output lends its own settings, and otherwise a
  // relative oscillator on the close with both windows at 20 is used.
  if (!ws_.Outputs.empty() && ws_.Outputs.front()->Definition.OutKind == kOutputPriceIndex) {
    settings = ws_.Outputs.front()->Definition.Index;
  } else {
    settings.SetKind(kIndexRelativeOscillator);
    settings.SetStdField(1);
    settings.SetRpoWindow1(20);
    settings.SetRpoWindow2(20);
    settings.SetRpoMethod(1);
    settings.SetRpoField(kClose);
  }
  TTempArray work(h.BarCount());
  if (h.ComputeIndicator(settings, &work) != 1) return;
  values.resize(static_cast<std::size_t>(h.BarCount()));
  // The work array counts from 1, so bar b is read at b + 1. Bars beyond its end become missing.
  for (std::int32_t b = 0; b < h.BarCount(); ++b)
    values[static_cast<std::size_t>(b)] = work.Count() > b ? work[b + 1] : kMissing;
}

const TQoraDoubleAndDoubleList& TWorkspaceBackTestingHost::LbcFilter() const {
  // The return is a reference, so the empty fallback has to be a member that lives as long as the
  // host.
  return Filter != nullptr ? *Filter : no_filter_;
}

double TWorkspaceBackTestingHost::Lbc() const {
  return ws_.Profile != nullptr ? ws_.Profile->Lbc() : kMissing;
}

void TWorkspaceBackTestingHost::SetLbc(double moment) {
  if (ws_.Profile != nullptr) ws_.Profile->SetLbc(moment);
}

void TWorkspaceBackTestingHost::SetOutputs(const TOutputList& outputs) {
  ws_.SetOutputs(outputs, true);
}

int TWorkspaceBackTestingHost::SetInputsFromRequest(const TBT_Model_Info& model, bool debug) {
  // The run's "Debug" shows each generated set before it is taken.
  return ws_.SetInputsFromRequest(model, debug);
}

bool TWorkspaceBackTestingHost::HasReferencedWaveform() const {
  return ws_.Criteria.HasLimitedWaveForm();
}

bool TWorkspaceBackTestingHost::SaveCurrentInputs(const std::string& file_name) {
  // With no criteria the && stops before SaveToFile, so no file is written and the result is
  // false.
  return ws_.Criteria.Count() > 0 && ws_.Criteria.SaveToFile(file_name, "");
}

void TWorkspaceBackTestingHost::SetRegimeAll() {
  if (ws_.Regime != nullptr) ws_.Regime->Kind = kRegimeAllBars;
}

void TWorkspaceBackTestingHost::SetRegimeLast(std::int32_t bars) {
  if (ws_.Regime == nullptr) return;
  ws_.Regime->Kind = kRegimeLastBars;
  ws_.Regime->Bars = bars;
}

void TWorkspaceBackTestingHost::SetRegimeMultiframe(double memory) {
  if (ws_.Regime == nullptr) return;
  ws_.Regime->Kind = kRegimeMultiframe;
  // 1e10 stands for no value given: the regime then becomes multiframe but keeps its previous
  // memory.
  if (memory != 1e10) ws_.Regime->Memory = memory;
}

void TWorkspaceBackTestingHost::Train(std::int64_t steps) {
  // The cap is applied in 64 bits before the cast, so a very large step count is limited instead
  // of wrapping to another number.
  run_.RunnerSteps = static_cast<std::int32_t>(std::min<std::int64_t>(steps, kManualTrainingSteps));
  run_.Train(false);
}

void TWorkspaceBackTestingHost::CalculateInputs(std::int32_t first, std::int32_t last) {
  run_.CalculateInputs(first, last);
}

void TWorkspaceBackTestingHost::ClearStepsAndTradeMarks() {
  ws_.TotalSteps = 0;
  ws_.TradeMarks.Clear();
}

// Works in time axis positions first and turns them into table bars at the end. The view reaches
// the full span to the right of the LBC and half of it to the left, each side widened to its
// margin if that is larger.
void TWorkspaceBackTestingHost::ZoomToLbc(std::int32_t left_margin, std::int32_t right_margin) {
  if (ws_.Table == nullptr || ws_.Profile == nullptr) return;
  const std::int32_t lbc = ws_.LbcIndex();
  std::int32_t span = 0;
  if (Record != nullptr) {
    span = Record->VerificationSpan(ws_.TradeMarks.Count() == 0) + 2;
    for (std::int32_t k = 0; k < ws_.TradeMarks.Count(); ++k)
      span = std::max(span, static_cast<std::int32_t>(ws_.TradeMarks.Get(k).X) - lbc + 30);
  }
  const std::int32_t last = ws_.TimeAxis.Count() - 1;
  // Must come before the clamps: std::clamp needs its upper bound not below its lower one, which
  // an empty axis would break.
  if (last < 0 || lbc < 0) return;
  const std::int32_t right = std::clamp(lbc + std::max(span, right_margin), 0, last);
  // With the LBC at 100, span 70 and margins 20 and 50, the view runs from 65 to 170 when the axis
  // is long enough.
  const std::int32_t left = std::clamp(lbc - std::max(span / 2, left_margin), 0, last);
  ws_.ViewFirst = std::max(1, ws_.Table->BarOfTimeClamped(ws_.TimeAxis.Get(left)));
  // Starting from ViewFirst keeps the range from turning around when both moments map to bars out
  // of order.
  ws_.ViewLast = std::max(ws_.ViewFirst, ws_.Table->BarOfTimeClamped(ws_.TimeAxis.Get(right)));
}

void TWorkspaceBackTestingHost::ScoreCriteria(TBack_Testing_Info& info, std::string& performance) {
  // The hook replaces the scoring completely, so OnValidation receives nothing from this method
  // when Scorer is set.
  if (Scorer) {
    Scorer(info, performance);
    return;
  }
  std::vector<std::string> validation;
  ScoreBackTestingCriteria(
      ws_, info,
      [this](std::int32_t first, std::int32_t last) { run_.CalculateRange(first, last); },
      performance, validation, &lists_);
  // The lines are collected first and passed on only after the scoring has returned.
  if (OnValidation)
    for (const std::string& line : validation) OnValidation(line);
}

void TWorkspaceBackTestingHost::HideBarsAfterLbc() {
  // The namespace is needed: the plain name would find this member function, which takes no
  // arguments.
  pendrel::HideBarsAfterLbc(ws_, Record != nullptr ? &Record->Outputs : nullptr);
}

void TWorkspaceBackTestingHost::RestoreBarsAfterLbc() {
  pendrel::RestoreBarsAfterLbc(ws_);
}

// Loads the model's inputs and then rebuilds the outputs. If the inputs cannot be set it returns
// false before the outputs are touched.
bool TWorkspaceBackTestingHost::SetBestModel(const TBT_Model_Info& model, std::int32_t output) {
  if (ws_.Table == nullptr) return false;
  // "Current Model" is what the workspace holds: its inputs stay.
  if (model.Name != kCurrentModelName && ws_.SetInputsFromRequest(model) != 0) return false;
  // The scenario's chosen output alone (all of them when none is chosen).
  const TOutputList& source = Record != nullptr ? Record->Outputs : ws_.Outputs;
  // A separate list is built because source may be the workspace's own Outputs, which SetOutputs
  // is about to set.
  TOutputList chosen;
  for (std::size_t k = 0; k < source.size(); ++k)
    if (output < 0 || output >= static_cast<std::int32_t>(source.size()) ||
        k == static_cast<std::size_t>(output))
      chosen.push_back(
          std::make_unique<TStockEventStruct>(*ws_.Table, ws_.TimeAxis, source[k]->Definition));
  ws_.SetOutputs(chosen, true);
  return true;
}

}  // namespace pendrel
