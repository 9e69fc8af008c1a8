#pragma once
// One event definition evaluated at one bar over all its variants.
//
// A definition describes a family of single events: any aspect of a set
// from any object of one set to any object of another, any object of a set
// in any sign of a set, any weekday of a set ... CalcEventSeries expands it
// into its variants (the concrete single events, TEventHit, one object, pair,
// aspect, sign or weekday each), in a fixed order per kind, skips those whose
// positions are missing at the bar (VariantUsable), evaluates the others with
// EventValueAt and reports how many occur, the sums of their values and,
// when asked, each occurrence. It is the one road by which the per-bar
// series, the event information profile, the nets, the Bradley and simple
// models and the statistics evaluate an event at a bar.
//
//   EventCall call;   // the four astro blocks and chart records (previous,
//                     // evaluated, next, second next), the bar and chart
//                     // steps in days, the bar's moment and the evaluated
//                     // chart's, the zone, the two options, the place and
//                     // the price-event source; call.Hit is not read
//   EventSeriesSums sums;
//   int count = CalcEventSeries(event, call, hits, sums);  // hits may be null
//
// - count: the number of variants that occur at the bar (yes/no events,
//   state flag 1) or hold there (graded events, state flag 0).
// - sums.Sum1, sums.Sum2: the sums of the two values of the graded variants
//   that hold; 0 for a yes/no event.
// - sums.Occurrences: 1 per variant counted, whichever the form.
// - sums.Aux1, sums.Aux2: the further outputs of the last variant evaluated.
// - hits: each yes/no occurrence is appended with Add (silently refused once
//   the list is full; the count and sums still hold it), each graded one
//   with AddNew (not when an equal hit is held already). Every hit recorded
//   carries SourceTag 1.
//
// Only the current block and chart record (call.Bars[1], call.Charts[1]) must
// be given; without them no variant is usable. The definition, the records
// and the call are not changed. The price-event source reaches only the
// kinds that read it (30, 34..38, 40..51). Kind 46 sets the active flags and
// object masks of the program's technique list and computes its techniques
// (they stay so after the call); kind 48 loads the fundamental series when
// they are not loaded. One thread; calls must not interleave.
//
// The evaluator is EventValueAt unless a caller (a test) hands in its own.
#include <array>
#include <functional>
#include <string_view>

#include "astro_events/engine/event_value.h"
#include "events/models/formula_models.h"
#include "events/records/event_records.h"

namespace pendrel {

struct EventSeriesSums {
  long double Sum1 = 0;
  long double Sum2 = 0;
  long double Aux1 = 0;
  long double Aux2 = 0;
  long double Occurrences = 0;
};

using VariantEvaluator = std::function<bool(const EventCall&, EventResult&)>;

// The rough daily motion in degrees of objects 0..39 with which an aspect
// event of synthetic motion (kind 2, A55 = 1) moves the current positions
// one step back and two ahead.
extern const std::array<double, kChartObjectCount> MeanDailySpeeds;

// Whether the positions the variant needs exist at the evaluated step:
// HitObjectsAvailable over call.Bars[1] and call.Charts[1]; false when either
// is missing.
bool VariantUsable(const TEventHit& variant, const EventCall& call);

int CalcEventSeries(const TEventDef& event, const EventCall& call, TSingleEventsList* hits,
                    EventSeriesSums& sums, const VariantEvaluator& evaluate = EventValueAt);

// Runs CalcEventSeries for every event of the list (every occupied slot,
// up to 301), empties the 500 formula variables, binds "L" + (slot + 1) to
// the count of the slot's event (0 for an empty slot below the last one)
// and evaluates the formula into `result`. So "L1" is the number of
// occurring variants of the first event, not its strength. False, with the
// result 1e10 and the formula language's error code, when the formula fails.
// The variables stay bound after the call.
bool CalcEventListSeries(const TEventsList& list, const EventCall& call, std::string_view formula,
                         TSingleEventsList* hits, double& result,
                         const VariantEvaluator& evaluate = EventValueAt);

}  // namespace pendrel
