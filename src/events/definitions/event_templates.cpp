/*
 * Fills event definitions from a few arguments, on top of one shared table that holds a template
 * for each kind. The table is built once and handed out by reference, so an edit to it shows in
 * the events made from it afterwards. The wave-form and cycle makers go through KindFields, which
 * keeps what the event already holds; the others go through StartFromTemplate, which first
 * overwrites the whole event with a copy. Either way, a field that the maker does not set keeps
 * its starting value.
 */
#include "events/definitions/event_templates.h"

#include <cmath>
#include <utility>

#include "events/records/event_kind.h"
#include "events/waves/wave_records.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// Calls SetKind only when the event has no fields of kind K, so an event already of that kind
// keeps the fields its maker leaves alone, such as NEV5 to NEV9 in MakeCycleEvent.
template <int K>
EventFields<K>& KindFields(TEventDef& event) {
  if (!event.Fields<K>()) event.SetKind(K);
  return *event.Fields<K>();
}

}  // namespace

TEventTemplates BuiltInEventTemplates() {
  TEventTemplates templates;
  for (int k = 0; k < kEventKindCount; ++k) {
    TEventDef& t = templates[static_cast<std::size_t>(k)];
    // Must come before the assignments after the loop, which dereference the kind fields without a
    // null test.
    t.SetKind(k);
    t.Lag = 0;
    t.GrInd = 0;
    t.Probab = 0;
    t.UVL1 = false;
    t.C = 255;
    t.COF = k == 7 ? 0 : 100;
    t.CM = k == 22 || (k >= 34 && k <= 38) || k == 49 ? 1 : 0;
  }
  templates[2].Fields<EventKind::Aspects>()->A3 = 1;
  templates[14].Fields<EventKind::Calendar>()->DAY7 = ObjectSet{8};
  auto& cycle = *templates[30].Fields<EventKind::CyclesGravitation>();
  cycle.NEV2 = 1;
  cycle.NEV3 = 30.0;
  cycle.NEV4 = 0;
  cycle.NEV5 = cycle.NEV6 = cycle.NEV7 = cycle.NEV8 = 0;
  cycle.NEV9 = 1.0;
  templates[41].Fields<EventKind::Wave>()->UWAVE.Form = 0;
  return templates;
}

TEventTemplates& EventTemplates() {
  // Built on the first call. The language guards that construction against concurrent callers, but
  // not later edits through the returned reference.
  static TEventTemplates templates = BuiltInEventTemplates();
  return templates;
}

void MakePositionEvent(int object1, int object2, int coordinate, double angle, double width,
                       std::int32_t colour, TEventDef& event) {
  // Gives a pair one stored order: 3 and 7 or 7 and 3 both end as AN2 {7} and AN4 {3}.
  if (object1 < object2) std::swap(object1, object2);
  auto& f = StartFromTemplate<EventKind::FamModel>(event);
  event.Lag = 0;
  event.CM = width == 0 ? 1 : 0;
  event.C = colour;
  f.AN1 = 1;
  f.AN2 = ObjectSet{object1};
  f.AN3 = 1;
  f.AN4 = ObjectSet{object2};
  f.AN5 = angle;
  f.AN6 = width;
  f.AN61 = 0;
  f.AN7 = static_cast<std::uint8_t>(coordinate);
  f.AN8 = 0;
}

void MakeWaveHarmonicEvent(double h, int object1, int object2, TEventDef& event, int phase,
                           int coordinate) {
  auto& f = StartFromTemplate<EventKind::Wave>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  TWaveRecord& w = f.UWAVE;
  ClearWaveTerms(w);
  ClearWaveHead(w);
  w.Multipliers[0] = 1;
  w.Objects[0] = static_cast<std::uint8_t>(object1);
  // An object set against itself would have multipliers 1 and -1 and cancel out, so equal numbers
  // leave just the first entry.
  if (object1 != object2) {
    w.Multipliers[1] = -1;
    w.Objects[1] = static_cast<std::uint8_t>(object2);
  }
  w.Coordinate = static_cast<std::uint8_t>(coordinate);
  const float c = static_cast<float>(h);
  w.Terms[0] = phase == 1 ? TWaveTerm{0, 1, c} : TWaveTerm{1, 0, c};
}

void MakeWaveFormEvent(std::int32_t form, std::int32_t base, std::int32_t limit, double period,
                       double phase, double cycles, TEventDef& event) {
  auto& f = KindFields<EventKind::WaveForm>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  event.GrInd = 0;
  f.W_1 = form;
  f.W_2 = base;
  f.W_3 = period;
  f.W_4 = phase;
  f.W_5 = cycles;
  f.W_6 = limit;
}

void MakeCycleEvent(TEventDef& event, double period, double crest) {
  auto& f = KindFields<EventKind::CyclesGravitation>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  event.GrInd = 0;
  f.NEV1 = 4;
  f.NEV2 = 1;
  f.NEV3 = period;
  // A period of 0 has no phase to place; the crest is then taken at 0.
  double phase = 0;
  if (period > 0)
    phase = FloatMod(360, 360 * crest / (period * DayInCenturies));
  else if (period < 0)
    phase = FloatMod(360, 360 * crest / std::abs(period));
  // The phase is how far into a period the crest lies, and NEV4 is the angle at time 0 that brings
  // the cycle to 90 degrees, the top of a sine, at the crest. With period -20 and crest 5, phase
  // is 360 * 5 / 20 = 90 and NEV4 is 0; with crest 0, NEV4 is 90.
  f.NEV4 = FloatMod(360, 90 - phase);
}

void MakeMetricTimeEvent(int object_a, int object_b, int mode, double period, int second_mode,
                         int fifth, TEventDef& event) {
  auto& f = StartFromTemplate<EventKind::Experimental>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  f.METR1 = static_cast<std::uint8_t>(mode);
  f.METR11 = static_cast<std::uint8_t>(second_mode);
  f.METR2 = static_cast<std::uint8_t>(object_a);
  f.METR3 = static_cast<std::uint8_t>(object_b);
  // A period of 0 has no rate; the template's stays.
  if (period != 0) f.METR4 = 360 / period;
  f.METR5 = static_cast<std::uint8_t>(fifth);
}

void MakePlanetaryHourEvent(const ObjectSet& planets, int state, TEventDef& event) {
  auto& f = StartFromTemplate<EventKind::PlanetaryHours>(event);
  event.Lag = 0;
  event.CM = static_cast<std::uint8_t>(state);
  event.C = 0;
  f.PL_HOURS2 = 0;
  f.PL_HOURS3 = 1;
  f.PL_HOURS1 = planets;
}

}  // namespace pendrel
