/*
 * Computes a formula model over the bars of a source. Calculate checks the formula with trial
 * values, fills one series per event, correlates each series with the target, builds the linear
 * formula from the coefficients, and last runs the formula on the stored series bar by bar. Series
 * and target values are indexed from 1, event slots from 0, so slot i is L(i + 1). OptimiseLags
 * repeats such a run for a range of lags through a callback and keeps the best lag per slot.
 */
#include "event_editors/simple_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/formula/formula_language.h"
#include "events/names/event_display_names.h"
#include "foundation/program/formula_variables.h"
#include "foundation/text/number_text.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

constexpr int kProgressEvery = 50;
constexpr double kMissingValue = 1e10;

// Anything from 1e10 up counts as missing. A NaN compares false and passes as present, so code
// that may meet one needs its own test.
bool Missing(double value) {
  return value >= kMissingValue;
}

// Binds L1..Ln: `values` per slot up to the last occupied one.
bool EvaluateOver(const std::string& formula, const std::vector<double>& values, double& result) {
  BindFormulaEventValues(values, false);
  return EvaluateFormula(formula, result);
}

}  // namespace

TTableModelSource::TTableModelSource(TFindDynamic& table, const TPriceIndexRecord& target)
    : table_(table), target_(target) {}

// A table whose bars are not filled reports 0, which makes Calculate stop with kNothing before it
// changes a result.
std::int32_t TTableModelSource::Bars() const {
  return table_.BarsFilled ? table_.BarCount() : 0;
}

double TTableModelSource::EventValue(const TEventDef& def, std::int32_t bar,
                                     TSingleEventsList* hits) {
  EventCall call;
  // A bar for which the table can supply no call at this lag counts as 0, not as missing, so it
  // still enters the correlation.
  if (!table_.BarCall(bar, def.Lag, call)) return 0;
  EventSeriesSums sums;
  return CalcEventSeries(def, call, hits, sums);
}

std::int32_t TTableModelSource::PriceBars() const {
  return table_.History().BarCount();
}

// Both an unknown price bar and a moment outside the grid have to end below 1, as Calculate skips
// such bars.
std::int32_t TTableModelSource::GridBarOfPriceBar(std::int32_t price_bar) const {
  const TSingle_Time_Set* bar = table_.History().Bar(price_bar);
  return bar == nullptr ? -1 : table_.BarOfTime(bar->Moment);
}

bool TTableModelSource::ComputeTarget(std::vector<double>& target) {
  TTime_Set& history = table_.History();
  const std::int32_t count = history.BarCount();
  TTempArray values(count);
  values.SetCount(count);
  if (count <= 0 || history.ComputeIndicator(target_, &values) != 1) return false;
  target.assign(values.Values.begin(), values.Values.end());
  // Fixes the size at count + 1, so that target[count] exists; places the indicator did not supply
  // are filled with the missing value.
  target.resize(static_cast<std::size_t>(count) + 1, kMissingValue);
  return true;
}

// With lbc_bar 500 and bars_before 100, mode 2 gives 400..500, both ends included, hence 101 bars;
// with only 50 bars before, the max keeps the start at 1. An lbc_bar of -1 gives 1..-1, an empty
// stretch. An unknown mode acts as mode 1.
TBarStretch CorrelationStretch(int mode, std::int32_t price_bars, std::int32_t lbc_bar,
                               std::int32_t bars_before) {
  switch (mode) {
    case 0:
      return {1, price_bars};
    case 2:
      return {std::max<std::int32_t>(1, lbc_bar - bars_before), lbc_bar};
    default:
      return {1, lbc_bar};
  }
}

std::string SimpleModelFormulaMessage() {
  std::string text = platform::Cp1251(u8"Ошибка в задании формулы !") + "\r\n";
  // Must run before another formula is evaluated, as it reads the error state left by the last
  // one. A code not listed here leaves just the general first line.
  switch (FormulaErrorCode()) {
    case kFormulaUndefinedIdentifier:
      text += platform::Cp1251(u8"неопределен идентификатор \"") +
              FormulaErrorText().substr(0, kFormulaErrorTextMax) + "\"";
      break;
    case kFormulaParenthesisExpected:
      text += platform::Cp1251(u8"ожидается скобка \"(\" или \")\"");
      break;
    case kFormulaDivisionByZero:
      text += platform::Cp1251(u8"деление на ноль");
      break;
    default:
      break;
  }
  return text;
}

std::string LinearFormula(const std::array<double, kFormulaModelSlots>& correlations) {
  std::string formula;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    const double r = correlations[static_cast<std::size_t>(i)];
    if (r == 0) continue;
    const std::string name = "*L" + std::to_string(i + 1);
    // A negative number brings its own sign, so only a positive one needs "+". Coefficients
    // 0.2517, 0 and -0.1033 give "+0.2517*L1-0.1033*L3": the numbering follows the slot, not the
    // count of terms. With all at 0 the formula is empty.
    formula += (r > 0 ? "+" : "") + FloatToAdaptive(false, r) + name;
  }
  return formula;
}

TSimpleModelOutcome TSimpleModelCalculator::Calculate(TSimpleModelResults& results,
                                                      const TEventsList& events,
                                                      TSimpleModelSource& source,
                                                      const std::string& formula,
                                                      const TBarStretch& stretch, int low, int high,
                                                      const TSimpleModelHooks& hooks) {
  const std::int32_t n_bars = source.Bars();
  if (events.Count() == 0 || n_bars <= 0) return TSimpleModelOutcome::kNothing;
  // One past the highest occupied slot, not the number of events: events in slots 0 and 4 give 5,
  // and the gaps between them are carried along so that each L number keeps its place.
  int used_slots = 0;
  for (int i = 0; i < kFormulaModelSlots; ++i)
    if (events.Occupied(i)) used_slots = i + 1;

  // Slots past the last used one are cleared so that events of an earlier, larger model leave no
  // series behind. The model curve is sized whatever the number of slots.
  for (int i = 0; i < kWeightArrayCount; ++i) {
    TEventsWeightArray& series = results.Series[static_cast<std::size_t>(i)];
    if (i < used_slots || i == kModelCurveArray)
      series.SetSize(n_bars);
    else
      series.Clear();
  }

  // The check: every event at 1 (a slot left empty below the last at 0).
  values_.assign(static_cast<std::size_t>(used_slots), 0.0);
  for (int i = 0; i < used_slots; ++i)
    if (events.Occupied(i)) values_[static_cast<std::size_t>(i)] = 1.0;
  // Cleared before the first way out that follows, so a formula error or a stop leaves the results
  // marked as unfinished.
  results.Computed = false;
  BindFormulaEventValues(values_, true);
  double checked = 0;
  if (!EvaluateFormula(formula, checked)) {
    if (hooks.ShowError) hooks.ShowError(SimpleModelFormulaMessage());
    return TSimpleModelOutcome::kFormulaError;
  }

  // The product is taken in 64 bits, since bars times events can exceed 32 bits.
  const std::int64_t total = std::int64_t{n_bars} * events.Count();
  std::int64_t step = 0;
  for (int i = 0; i < used_slots; ++i) {
    if (!events.Occupied(i)) continue;
    if (hooks.ProcessMessages) hooks.ProcessMessages();
    TEventsWeightArray& series = results.Series[static_cast<std::size_t>(i)];
    // The definition is stored in the series itself, and def refers to that copy for the rest of
    // the loop.
    events.GetEvent(i, series.Event);
    const TEventDef& def = series.Event;
    // Occurrences are collected only for events with CM 1; for others the source gets a null list
    // and the naming loop below does not run.
    const bool state = def.CM == 1;
    for (std::int32_t c = 1; c <= n_bars; ++c) {
      ++step;
      if (hooks.ProcessMessages) hooks.ProcessMessages();
      // A stop here leaves this series filled only up to the previous bar, with its range and the
      // correlations not yet computed.
      if (hooks.Broken && hooks.Broken()) return TSimpleModelOutcome::kBroken;
      hits_.Clear();
      const double value = source.EventValue(def, c, state ? &hits_ : nullptr);
      const auto at = static_cast<std::size_t>(c);
      series.Texts[at].clear();
      for (int k = 0; state && k < hits_.Count(); ++k) {
        hits_.GetHit(k, hit_);
        if (Missing(hit_.Moment)) continue;
        HitToEventDef(hit_, named_);
        series.Names.Add(EventDisplayName(named_, true, "MAXORB"), hit_.Moment, 0, 0, 0);
      }
      series.Values[at] = static_cast<float>(value);
      // Steps count across all events, so the bar does not restart at each one. With 2000 bars, 3
      // events and a range of 0 to 50, step 3000 of 6000 reports 25.
      if (hooks.Progress && step % kProgressEvery == 0)
        hooks.Progress(low +
                       static_cast<int>(std::nearbyint(static_cast<double>(step) * (high - low) /
                                                       static_cast<double>(total))));
    }
    // Has to follow the bar loop, because the range depends on the finished values.
    series.ComputeRange();
  }

  // The correlations over the stretch.
  results.LinearFormula.clear();
  // Reset before the target is asked for: if it cannot be computed, the coefficients stay 0 and
  // the linear formula comes out empty, but the model curve is still calculated.
  results.Correlations.fill(0);
  const bool have_target = source.ComputeTarget(target_);
  const std::int32_t price_bars = source.PriceBars();
  for (int i = 0; i < used_slots && have_target; ++i) {
    if (!events.Occupied(i)) continue;
    const TEventsWeightArray& series = results.Series[static_cast<std::size_t>(i)];
    pairs_.Clear();
    // Clamps the stretch to price bars that exist. An empty stretch simply yields no pairs.
    const std::int32_t first = std::max<std::int32_t>(stretch.First, 1);
    const std::int32_t last = std::min(stretch.Last, price_bars);
    for (std::int32_t b = first; b <= last; ++b) {
      if (static_cast<std::size_t>(b) >= target_.size()) break;
      // The target is indexed by price bar and the event series by grid bar, so the two are
      // matched by moment. A price bar outside the grid is left out of the correlation.
      const std::int32_t p = source.GridBarOfPriceBar(b);
      if (p < 1 || p > n_bars) continue;
      const double x = series.Values[static_cast<std::size_t>(p)];
      const double y = target_[static_cast<std::size_t>(b)];
      if (Missing(x) || Missing(y)) continue;
      pairs_.Add(x, y, 0);
    }
    const double r = pairs_.Count() > 0 ? pairs_.Correlation(0) : kMissingValue;
    // No pairs, a missing coefficient, a NaN and an infinity all become 0, which LinearFormula
    // reads as "leave this event out".
    results.Correlations[static_cast<std::size_t>(i)] = Missing(r) || !std::isfinite(r) ? 0 : r;
  }
  results.LinearFormula = LinearFormula(results.Correlations);
  ClearFormulaVariables();

  // The formula per bar.
  TEventsWeightArray& model = results.Series[kModelCurveArray];
  for (std::int32_t c = 1; c <= n_bars; ++c) {
    const auto at = static_cast<std::size_t>(c);
    // Reuses the stored series instead of asking the source again. Empty slots are bound as 0, the
    // same value they had in the check.
    for (int i = 0; i < used_slots; ++i)
      values_[static_cast<std::size_t>(i)] =
          events.Occupied(i) ? results.Series[static_cast<std::size_t>(i)].Values[at] : 0.0;
    double value = 0;
    // Passing the check does not mean every bar succeeds: 1/L1 works at L1 = 1 but divides by zero
    // where L1 is 0. Such a bar gets 0 and the run goes on.
    model.Values[at] = EvaluateOver(formula, values_, value) ? static_cast<float>(value) : 0.0f;
    // A single bar is the whole phase.
    if (hooks.Progress)
      hooks.Progress(n_bars > 1 ? static_cast<int>(std::nearbyint((c - 1) * 100.0 / (n_bars - 1)))
                                : 100);
    if (hooks.ProcessMessages) hooks.ProcessMessages();
  }
  std::string message;
  // Marks the model curve by what the formula yields, in the same CM field that tells yes/no
  // events from the others.
  model.Event.CM = events.CheckFormula(formula, message) == kFormulaGivesMoments ? 1 : 0;
  model.ComputeRange();
  results.Computed = true;
  return TSimpleModelOutcome::kComputed;
}

// The correlations are held by reference and read again after each call, so calculate must write
// into that same array. A max_lag of 2 means five runs, -2 to 2; a negative one means none, and
// each slot keeps lag 0.
std::array<std::int32_t, kFormulaModelSlots> OptimiseLags(
    int max_lag, const std::function<void(std::int32_t lag)>& calculate,
    const std::array<double, kFormulaModelSlots>& correlations,
    const std::function<bool()>& broken) {
  std::array<std::int32_t, kFormulaModelSlots> best_lag{};
  std::array<double, kFormulaModelSlots> best{};
  for (std::int32_t k = -max_lag; k <= max_lag; ++k) {
    calculate(k);
    for (std::size_t i = 0; i < best.size(); ++i) {
      // Compares sizes without sign, so a strong inverse relation wins as well: 0.3, -0.6 and 0.6
      // at lags -1, 0 and 1 choose lag 0.
      if (std::fabs(correlations[i]) > std::fabs(best[i])) {
        best[i] = correlations[i];
        best_lag[i] = k;
      }
    }
    if (broken && broken()) break;
  }
  return best_lag;
}

}  // namespace pendrel
