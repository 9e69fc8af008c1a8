#pragma once
// The frame of one CalcEventSeries run that the kinds' variant rules
// (variant_rules.cpp) share: the records the variants are evaluated over,
// the usability and condition tests over the caller's records, and the
// recording of each occurrence. Internal to the event engine.
#include "astro_events/engine/event_series.h"
#include "events/records/event_records.h"

namespace pendrel {

class SeriesRun {
 public:
  SeriesRun(const EventCall& call, bool with_price_events, TSingleEventsList* hits,
            const VariantEvaluator& evaluate);
  SeriesRun(const SeriesRun&) = delete;
  SeriesRun& operator=(const SeriesRun&) = delete;

  // The caller's records and context, which the usability and condition
  // tests read.
  const EventCall& Context() const { return context_; }
  // Evaluates the variants over other records from now on (kind 2's
  // synthetic motion); they must outlive the run.
  void UseRecords(const std::array<const TElementRecord*, 4>& bars,
                  const std::array<const TChartRec*, 4>& charts);

  bool Usable(const TEventHit& variant) const { return VariantUsable(variant, context_); }
  // What VariantUsable asks first of each object of the pair and aspect
  // kinds: a natal object (source 0) is switched on in the evaluated chart,
  // a transit one has a longitude in the evaluated block. The loops test it
  // once per object, so most of the 40 x 40 pairs never reach the full test.
  bool Present(int object, int source) const;
  // The object meets the position condition at the evaluated step (an unused
  // condition always holds); false when the evaluated or next records are
  // missing for a used one.
  bool ConditionHolds(int object, int source, const TPositionCondition& condition,
                      int coordinate) const;

  // Evaluates a usable variant and records it when it occurs.
  void Evaluate(const TEventHit& variant);
  // The same after the usability test.
  void EvaluateIfUsable(const TEventHit& variant) {
    if (Usable(variant)) Evaluate(variant);
  }
  // Records the variant itself as an occurrence that the run decided without
  // the evaluator (kind 29): a graded one adds 1 to both sums.
  void RecordVariant(const TEventHit& variant);

  int Count() const { return count_; }
  const EventSeriesSums& Sums() const { return sums_; }

 private:
  void Record(const TEventHit& hit, std::uint8_t state, long double v1, long double v2);

  const EventCall& context_;
  EventCall call_;
  TSingleEventsList* hits_;
  const VariantEvaluator& evaluate_;
  EventResult result_;
  EventSeriesSums sums_;
  int count_ = 0;
};

// The variant every kind starts from: the definition's lag, state flag,
// coefficient and series tag, SourceTag 1, no moment or deviation.
TEventHit VariantHeader(const TEventDef& event);

// Expands the definition into its variants and hands each to the run.
void RunVariantRules(const TEventDef& event, SeriesRun& run);

// Whether the kinds of the definition read the price-event source.
bool KindReadsPriceEvents(int kind);
// Whether this definition's value can depend on the price-event source:
// its kind reads it, and of the cycles and forces (kind 30) only the waves
// counted in bars do.
bool EventReadsPriceEvents(const TEventDef& event);

}  // namespace pendrel
