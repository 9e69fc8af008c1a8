#pragma once
// The computation of the 'Simple Models' window: every event of a model
// turned into a series over the bars of a per-bar source (each shifted by
// its own lag), the model's formula over those series bar by bar, the
// correlation of each event series with a target price index over a
// stretch of the price history, the linear formula made of those
// coefficients, and the choice of the lag that correlates best.
//
// The source is abstract so that the window runs on the program's per-bar
// table (TTableModelSource) while tests and benchmarks hand in their own
// series. One calculation at a time: it uses the program's formula
// variables.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "events/models/formula_models.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/program/price_index_record.h"

namespace pendrel {

class TFindDynamic;

class TSimpleModelSource {
 public:
  virtual ~TSimpleModelSource() = default;
  // N, the bars of the per-bar grid; 0 when none are computed.
  virtual std::int32_t Bars() const = 0;
  // The event's value at bar 1..N, read on the records bar - lag - 1 ..
  // bar - lag + 2 (the definition's own lag). The occurrences of a yes/no
  // event at the bar are appended to `hits` when it is given.
  virtual double EventValue(const TEventDef& def, std::int32_t bar, TSingleEventsList* hits) = 0;
  // B, the bars of the price history.
  virtual std::int32_t PriceBars() const = 0;
  // The grid bar of price bar 1..B; -1 when its moment lies outside the
  // grid's time range.
  virtual std::int32_t GridBarOfPriceBar(std::int32_t price_bar) const = 0;
  // The target price index of price bars 1..B into target[1..B] (1e10 where
  // it has no value); false when it cannot be computed.
  virtual bool ComputeTarget(std::vector<double>& target) = 0;
};

// The program's per-bar table and its price history; the target is the
// price index record given.
class TTableModelSource : public TSimpleModelSource {
 public:
  TTableModelSource(TFindDynamic& table, const TPriceIndexRecord& target);
  std::int32_t Bars() const override;
  double EventValue(const TEventDef& def, std::int32_t bar, TSingleEventsList* hits) override;
  std::int32_t PriceBars() const override;
  std::int32_t GridBarOfPriceBar(std::int32_t price_bar) const override;
  bool ComputeTarget(std::vector<double>& target) override;

 private:
  TFindDynamic& table_;
  TPriceIndexRecord target_;
};

// The price bars the correlations use, first..last (none when last <
// first).
struct TBarStretch {
  std::int32_t First = 1;
  std::int32_t Last = 0;
};
// 'To optimize use': 0 'All bars' 1..B; 1 'All bars before LBC' 1..L; 2 '%
// bars before LBC' max(1, L - S)..L, S a number of bars. L is the last
// price bar at or before the LBC, -1 without one.
TBarStretch CorrelationStretch(int mode, std::int32_t price_bars, std::int32_t lbc_bar,
                               std::int32_t bars_before);

// Series 0..300 hold L1..L301, series 301 the model.
struct TSimpleModelResults {
  std::array<TEventsWeightArray, kWeightArrayCount> Series;
  // The correlation of each event series with the target; 0 when it could
  // not be computed.
  std::array<double, kFormulaModelSlots> Correlations{};
  std::string LinearFormula;
  // The model series holds a finished calculation.
  bool Computed = false;
};

// What a calculation reports and asks while it runs; every member may be
// empty.
struct TSimpleModelHooks {
  // The progress bar's position.
  std::function<void(int position)> Progress;
  // Lets pending window messages run (after every bar).
  std::function<void()> ProcessMessages;
  // Read after every bar of the first phase.
  std::function<bool()> Broken;
  // The formula check's message.
  std::function<void(const std::string& message)> ShowError;
};

enum class TSimpleModelOutcome {
  kNothing,       // no events or no computed bars: nothing changed
  kFormulaError,  // the formula failed with every event at 1
  kBroken,        // stopped during the first phase
  kComputed,
};

// The formula language's message for its last error: "Ошибка в задании
// формулы !", a line break and what failed (1251 text).
std::string SimpleModelFormulaMessage();

// The linear formula of the coefficients: "+0.2517*L1-0.1033*L2"; a
// coefficient of 0 is left out.
std::string LinearFormula(const std::array<double, kFormulaModelSlots>& correlations);

// The whole calculation. The progress moves from `low` to `high` during the
// first phase, then 0..100 during the formula phase.
class TSimpleModelCalculator {
 public:
  TSimpleModelOutcome Calculate(TSimpleModelResults& results, const TEventsList& events,
                                TSimpleModelSource& source, const std::string& formula,
                                const TBarStretch& stretch, int low, int high,
                                const TSimpleModelHooks& hooks = {});

 private:
  // Kept from run to run so that no bar allocates.
  TSingleEventsList hits_;
  TQoraDoubleAndDoubleList pairs_;
  std::vector<double> target_;
  std::vector<double> values_;
  TEventHit hit_;
  TEventDef named_;
};

// The lag optimisation over lags -max_lag..max_lag: `calculate` runs the
// model with every event at the lag given and fills the correlations; for
// each event the lag of the strictly largest |correlation| wins (ties keep
// the smaller lag, an event always at 0 keeps lag 0). The loop ends early
// when `broken` says so after a lag. The best lag per slot.
std::array<std::int32_t, kFormulaModelSlots> OptimiseLags(
    int max_lag, const std::function<void(std::int32_t lag)>& calculate,
    const std::array<double, kFormulaModelSlots>& correlations,
    const std::function<bool()>& broken);

}  // namespace pendrel
