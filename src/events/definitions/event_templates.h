#pragma once
// The program's template event of each kind and the makers that fill a
// whole definition from a few arguments. Editors and model builders start
// every new event from its kind's template; the event editor changes the
// templates in place, so each holds the values last edited for its kind.
#include <array>
#include <cstdint>

#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

using TEventTemplates = std::array<TEventDef, kEventKindCount>;

// The built-in templates: no lag, group or probability, UVL1 false, colour
// 255 (red), coefficient 100 (0 for kind 7), the yes/no form for kinds 22,
// 34..38 and 49, and the new record's kind fields except kind 2 (A3 1:
// current second objects), 14 (DAY7 {8}) and 30 (NEV2 1, NEV3 30, NEV9 1).
TEventTemplates BuiltInEventTemplates();
// The program-wide templates, indexed by kind; built in at start.
TEventTemplates& EventTemplates();

// Makes the event a copy of kind K's template and returns its kind fields
// (those of a new record when the template holds none).
template <int K>
EventFields<K>& StartFromTemplate(TEventDef& event) {
  event = EventTemplates()[static_cast<std::size_t>(K)];
  if (!event.Fields<K>()) event.SetKind(K);
  return *event.Fields<K>();
}

// An angle event (kind 8) between two current objects, the larger number
// first, at `angle` within `width` in the coordinate; a width of exactly 0
// makes it a yes/no event.
void MakePositionEvent(int object1, int object2, int coordinate, double angle, double width,
                       std::int32_t colour, TEventDef& event);
// A wave event (kind 41) of harmonic h of object1 (minus object2 when they
// differ) in the coordinate: a sine term for phase 0, a cosine for 1.
void MakeWaveHarmonicEvent(double h, int object1, int object2, TEventDef& event, int phase,
                           int coordinate);
// A wave-form event (kind 44); base 0 counts the period in days, 1 in bars.
void MakeWaveFormEvent(std::int32_t form, std::int32_t base, std::int32_t limit, double period,
                       double phase, double cycles, TEventDef& event);
// A number cycle (kind 30, NEV1 4) that peaks at the crest: a period above
// 0 is in days and the crest a moment (Julian centuries), otherwise the
// period is |period| bars and the crest a bar number. A period of 0 puts the
// peak at phase 0.
void MakeCycleEvent(TEventDef& event, double period, double crest);
// A metric-time event (kind 33) of objects A and B with the rate 360 /
// period; a period of 0 keeps the template's rate.
void MakeMetricTimeEvent(int object_a, int object_b, int mode, double period, int second_mode,
                         int fifth, TEventDef& event);
// A planetary-hour event (kind 32) of the planets, yes/no when state is 1.
void MakePlanetaryHourEvent(const ObjectSet& planets, int state, TEventDef& event);

}  // namespace pendrel
