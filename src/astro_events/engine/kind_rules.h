#pragma once
// What the event engine does with each event kind, in one row per kind: the
// evaluator that decides whether a single event of the kind holds at a bar,
// and the variant rule that expands a definition into the single events the
// evaluator is asked about. Defined beside the variant rules
// (variant_rules.cpp), checked against the kind numbers when compiled.
#include <array>
#include <string_view>

#include "astro_events/engine/event_value.h"
#include "events/records/event_kind.h"
#include "events/records/event_records.h"

namespace pendrel {

class SeriesRun;

using KindEvaluator = bool (*)(EventContext& ctx);
// Expands the definition into variants, starting each from `variant` (the
// definition's header), and hands them to the run.
using KindVariantRule = void (*)(const TEventDef& event, TEventHit& variant, SeriesRun& run);

struct AstroKindRow {
  int kind;
  // Null for a kind whose single events no evaluator is asked about; then
  // `no_evaluator` says why.
  KindEvaluator evaluate;
  std::string_view no_evaluator;
  KindVariantRule variants;
  // The kind of the variants the rule makes: the kind itself, except for a
  // kind that expands into variants of another kind.
  int variant_kind;
};

const std::array<AstroKindRow, kEventKindCount>& AstroKindRows();
// The row of kind t, or null outside 0..51.
const AstroKindRow* FindAstroKindRow(int t);

}  // namespace pendrel
