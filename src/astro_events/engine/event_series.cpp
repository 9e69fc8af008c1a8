/*
 * Expands one event definition into single variants, evaluates them at one bar and totals those
 * that occur. CalcEventSeries sets up a SeriesRun and hands it to RunVariantRules; a variant then
 * reaches Record either through Evaluate, which asks the evaluator first, or through
 * RecordVariant, which takes it as occurring. Record is where the count, the sums and the hit list
 * grow. CalcEventListSeries repeats this per occupied slot and feeds the counts to a formula.
 */
#include "astro_events/engine/event_series.h"

#include <span>

#include "astro_events/engine/series_run.h"
#include "events/availability/hit_availability.h"
#include "events/formula/formula_language.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/formula_variables.h"

namespace pendrel {

// The Sun, the Moon and the planets; the other objects stand still.
const std::array<double, kChartObjectCount> MeanDailySpeeds = {
    1, 12, 2, 1.5, 0.5, 0.3, 0.2, 0.1, 0.07, 0.05,
};

bool VariantUsable(const TEventHit& variant, const EventCall& call) {
  if (call.Bars[1] == nullptr || call.Charts[1] == nullptr) return false;
  return HitObjectsAvailable(variant, *call.Bars[1], *call.Charts[1]);
}

bool KindReadsPriceEvents(int kind) {
  using K = EventKind;
  return kind == K::CyclesGravitation || (kind >= K::PriceRegression && kind <= K::Reserved) ||
         (kind >= K::Wavelet && kind <= kLastEventKind);
}

// Narrower than the kind test above: a CyclesGravitation event counts only when NEV1 is 4 or 25
// and NEV3 is not above 0. CalcEventSeries goes by the kind alone, so it may pass the price source
// to an event that this function denies.
bool EventReadsPriceEvents(const TEventDef& event) {
  if (const auto* k = event.Fields<EventKind::CyclesGravitation>())
    return (k->NEV1 == 4 || k->NEV1 == 25) && !(k->NEV3 > 0);
  return KindReadsPriceEvents(event.T);
}

// Fills only what a variant inherits whatever its kind; the kind and its own fields are still to
// be set.
TEventHit VariantHeader(const TEventDef& event) {
  TEventHit variant;
  variant.Lag = event.Lag;
  variant.CM = event.CM;
  variant.COF = event.COF;
  variant.SeriesTag = event.SeriesTag;
  variant.SourceTag = 1;
  variant.Moment = kMissing;
  variant.Deviation = kMissing;
  return variant;
}

// The run works on its own copy of the call, in which the hit and the records can be exchanged
// without touching the caller's.
SeriesRun::SeriesRun(const EventCall& call, bool with_price_events, TSingleEventsList* hits,
                     const VariantEvaluator& evaluate)
    : context_(call), call_(call), hits_(hits), evaluate_(evaluate) {
  call_.Hit = nullptr;
  if (!with_price_events) call_.PriceEvents = nullptr;
}

// Only call_ is redirected. Present and ConditionHolds read context_, so they go on judging the
// records the run was started with.
void SeriesRun::UseRecords(const std::array<const TElementRecord*, 4>& bars,
                           const std::array<const TChartRec*, 4>& charts) {
  call_.Bars = bars;
  call_.Charts = charts;
}

bool SeriesRun::Present(int object, int source) const {
  if (object < 0 || object >= kChartObjectCount) return false;
  const auto n = static_cast<std::size_t>(object);
  if (source == 0) return context_.Charts[1] != nullptr && context_.Charts[1]->ObjectFlags[n] != 0;
  return context_.Bars[1] != nullptr && !IsMissing(Real6ToDouble(context_.Bars[1]->Longitudes[n]));
}

// An unused condition holds even without records. A used one needs the evaluated and the next step
// of both charts and bars, whichever source is asked for, because all four are passed by
// reference.
bool SeriesRun::ConditionHolds(int object, int source, const TPositionCondition& condition,
                               int coordinate) const {
  if (!PositionConditionUsed(condition)) return true;
  const EventCall& c = context_;
  if (c.Charts[1] == nullptr || c.Charts[2] == nullptr || c.Bars[1] == nullptr ||
      c.Bars[2] == nullptr)
    return false;
  return PositionConditionHolds(object, source, condition, *c.Charts[1], *c.Charts[2], *c.Bars[1],
                                *c.Bars[2], coordinate);
}

void SeriesRun::Evaluate(const TEventHit& variant) {
  call_.Hit = &variant;
  const bool occurs = evaluate_(call_, result_);
  // The variant belongs to the caller, so the pointer must not outlive this evaluation.
  call_.Hit = nullptr;
  // Taken before the test for occurrence, so a variant that does not occur still replaces the
  // values of the one before.
  sums_.Aux1 = result_.Value3;
  sums_.Aux2 = result_.Value4;
  if (!occurs) return;
  result_.OutHit.SourceTag = 1;
  Record(result_.OutHit, variant.CM, result_.Value, result_.Value2);
}

void SeriesRun::RecordVariant(const TEventHit& variant) {
  Record(variant, variant.CM, 1.0L, 1.0L);
}

// Two graded variants with first values 0.5 and 0.25 give a count of 2, Sum1 0.75 and Occurrences
// 2; two yes/no variants give the same count with Sum1 left at 0.
void SeriesRun::Record(const TEventHit& hit, std::uint8_t state, long double v1, long double v2) {
  ++count_;
  if (hits_ != nullptr) {
    if (state != 0)
      hits_->Add(hit);
    else
      hits_->AddNew(hit);
  }
  if (state == 0) {
    sums_.Sum1 += v1;
    sums_.Sum2 += v2;
  }
  sums_.Occurrences += 1.0L;
}

int CalcEventSeries(const TEventDef& event, const EventCall& call, TSingleEventsList* hits,
                    EventSeriesSums& sums, const VariantEvaluator& evaluate) {
  SeriesRun run(call, KindReadsPriceEvents(event.T), hits, evaluate);
  RunVariantRules(event, run);
  sums = run.Sums();
  return run.Count();
}

bool CalcEventListSeries(const TEventsList& list, const EventCall& call, std::string_view formula,
                         TSingleEventsList* hits, double& result,
                         const VariantEvaluator& evaluate) {
  std::array<double, kFormulaModelSlots> counts{};
  std::size_t bound = 0;
  TEventDef event;
  for (int i = 0; i < kFormulaModelSlots; ++i) {
    if (!list.Occupied(i)) continue;
    list.GetEvent(i, event);
    EventSeriesSums sums;
    counts[static_cast<std::size_t>(i)] = CalcEventSeries(event, call, hits, sums, evaluate);
    // Ends one past the last occupied slot: with events in slots 0 and 3 four values are bound,
    // and L2 and L3 are 0. An empty list binds none.
    bound = static_cast<std::size_t>(i) + 1;
  }
  BindFormulaEventValues(std::span<const double>(counts.data(), bound), true);
  return EvaluateFormula(formula, result);
}

}  // namespace pendrel
