#pragma once
// What the events layer knows of each event kind, in one row per kind: the
// name the editors show, the family whose rule makes its display name,
// whether the event engine finds it in the sky and the clock, and whether
// it is evaluated at all. The engine's evaluators and variant rules and the
// editor's pages have tables of their own in their libraries, indexed the
// same way.
#include <array>
#include <string_view>

#include "events/records/event_kind.h"

namespace pendrel {

// The rule that makes the display name of a definition of the kind.
enum class KindNameFamily {
  kNone,  // no rule: only the lag is shown
  kPosition,
  kCalendar,
  kCycle,
  kAspect,
};

struct EventKindRow {
  int kind;
  std::string_view name;
  KindNameFamily family;
  // Found in the sky and the clock, not in prices, data series, waves or
  // steps, and not reserved.
  bool astro;
  // False for the kinds no evaluator handles: their definitions hold
  // nowhere.
  bool evaluated;
};

// Row K is kind K; EventKindRows()[K].kind == K is checked when compiled.
const std::array<EventKindRow, kEventKindCount>& EventKindRows();
// The row of kind t, or null outside 0..51.
const EventKindRow* FindEventKindRow(int t);

}  // namespace pendrel
