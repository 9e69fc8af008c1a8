// The builders of TEvList: series of events made from the kinds' templates.
#include <cstdint>

#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr std::int32_t kSeriesColour = 65280;  // green
constexpr int kMoon = 1;
constexpr int kHelioCoordinate = 2;

// The wave coordinate mode of an event coordinate; -1 for the coordinates
// that a wave of object angles has no mode for.
int WaveCoordinateMode(int coordinate) {
  // The modes do not follow the order of the coordinates: 7 gives 3 while 8 gives 2. A coordinate
  // not listed here makes AddWaveHarmonics add nothing.
  switch (coordinate) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 8:
      return 2;
    case 7:
      return 3;
    default:
      return -1;
  }
}

// Calls add(angle) for 0, step, 2 step ... up to the first angle from which
// one more step reaches `limit`. Each angle is a multiple of the step, so a
// fractional step does not drift.
template <class Add>
void ForEachAngleStep(double step, double limit, Add add) {
  // Written as a negated comparison so that NaN is refused along with zero and negative steps; a
  // zero step would never reach the limit and the loop would not end.
  if (!(step > 0)) return;
  for (int k = 0;; ++k) {
    const double angle = k * step;
    add(angle);
    // The test comes after the call, so angle 0 is passed even when one step already exceeds the
    // limit. Step 100 with limit 360 gives 0, 100, 200 and 300, since 300 + 100 reaches 360.
    if (angle + step >= limit) break;
  }
}

}  // namespace

// The builders here add their events through this one call, so changing an argument changes what
// all the series hand to Add besides the event.
void TEvList::AddBuilt(const TEventDef& event) {
  Add(event, "", 1.0, kMissing, kMissing, kItemOrbKernelParam);
}

void TEvList::AddAspectSeries(const ObjectSet& objects1, const ObjectSet& objects2,
                              const ObjectSet& aspects, double orb, double moon_orb,
                              std::uint8_t coordinate, const std::vector<std::int32_t>& lags,
                              bool front_back) {
  // One event is set up once, then changed and added again in the loops, which therefore rely on
  // the list keeping its own copy. A field that varies has to be set again before each add.
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::Aspects>(event);
  event.CM = 0;
  f.A0 = 1;
  ClearPositionCondition(f.A11);
  ClearPositionCondition(f.A44);
  f.A5 = 0;
  f.A6 = orb;
  f.V7 = coordinate;
  f.A8 = 0;
  f.A9 = 1;
  f.A55 = 0;
  for (const std::int32_t lag : lags) {
    event.Lag = lag;
    for (int o1 = 0; o1 < kChartObjectCount; ++o1) {
      for (int o2 = 0; o2 < kChartObjectCount; ++o2) {
        // Both loops run over all chart objects, so a pair comes up in both orders, and PairFilter
        // alone decides which of them go on.
        if (!PairFilter(o1, objects1, o2, 0, objects2)) continue;
        const bool moon = o1 == kMoon || o2 == kMoon;
        // Pairs with object 1 get no event in coordinate 2, so moon_orb has no effect there.
        if (moon && coordinate == kHelioCoordinate) continue;
        for (int aspect = 1; aspect <= kAspectTableSize; ++aspect) {
          if (!aspects.Contains(aspect)) continue;
          // One Moon in the pair is enough to select moon_orb, whichever side it stands on.
          f.A6 = moon ? moon_orb : orb;
          f.A1 = ObjectSet{o1};
          f.A4 = ObjectSet{o2};
          f.A2 = ObjectSet{aspect};
          // With front_back each aspect gives two events instead of one: two lags, three accepted
          // pairs and two aspects make 12 events without it and 24 with it.
          if (!front_back) {
            AddBuilt(event);
            continue;
          }
          // A8 is set before both adds, so the 2 left by the previous round does not carry over.
          f.A8 = 1;
          AddBuilt(event);
          f.A8 = 2;
          AddBuilt(event);
        }
      }
    }
  }
}

void TEvList::AddStandardCriteria(const ObjectSet& objects1, const ObjectSet& objects2,
                                  const ObjectSet& aspects, double orb, double moon_orb,
                                  std::uint8_t coordinate, const std::vector<std::int32_t>& lags) {
  AddAspectSeries(objects1, objects2, aspects, orb, moon_orb, coordinate, lags, false);
}

void TEvList::AddStandardCriteriaFrontBack(const ObjectSet& objects1, const ObjectSet& objects2,
                                           const ObjectSet& aspects, double orb, double moon_orb,
                                           std::uint8_t coordinate,
                                           const std::vector<std::int32_t>& lags) {
  AddAspectSeries(objects1, objects2, aspects, orb, moon_orb, coordinate, lags, true);
}

void TEvList::AddWeekdayEvents() {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::Calendar>(event);
  event.Lag = 0;
  event.CM = 0;
  f.DAY1 = 0;
  f.DAY3 = ObjectSet{};
  f.DAY4 = ObjectSet{};
  f.DAY5 = 0;
  f.DAY6 = 59;
  // Seven events that differ only in DAY2, each holding a single day, 1 being Monday. DAY1 stays
  // 0, the code by which the calendar kind is named by weekday.
  for (int day = 1; day <= 7; ++day) {
    f.DAY2 = ObjectSet{day};
    AddBuilt(event);
  }
}

void TEvList::AddPositionSeries(const ObjectSet& objects, int coordinate, double step) {
  for (int o = 0; o < kChartObjectCount; ++o) {
    // The object is passed as both ends of the pair. With step 30 each object gives 12 events, so
    // a set of two objects gives 24.
    if (objects.Contains(o)) AddAngleSteps(o, o, step, coordinate);
  }
}

void TEvList::AddAngleSteps(int object1, int object2, double step, int coordinate) {
  // The angles stop short of 360, which would repeat 0: step 45 gives 0 to 315, eight events.
  ForEachAngleStep(step, 360, [&](double angle) {
    TEventDef event;
    MakePositionEvent(object1, object2, coordinate, angle, step, kSeriesColour, event);
    AddBuilt(event);
  });
}

void TEvList::AddFamEvents(int object1, int object2, double step, std::int32_t number) {
  // ForEachAngleStep would refuse such a step too, but ProtectedModel would still be set below;
  // returning here leaves the model untouched.
  if (!(step > 0)) return;
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::TowardsFrom>(event);
  event.Lag = 0;
  event.CM = 0;
  f.CT0 = 0;
  f.CT1 = 1;
  f.CT2 = ObjectSet{object1};
  f.CT3 = 1;
  f.CT4 = static_cast<std::uint8_t>(object2);
  f.CT5 = 0;
  f.CT7 = number;
  // Step 60 gives 0, 30, 60 and 120, where 30 is the half step added once after angle 0. With
  // DynamicModelVersion 1 a second event at 30 follows, with CT5 set to 1.
  ForEachAngleStep(step, 180, [&](double angle) {
    f.CT6 = angle;
    AddBuilt(event);
    if (angle != 0) return;
    // Half a step off exactness, where the first step's orb is centred.
    f.CT6 = step / 2;
    AddBuilt(event);
    if (Program().DynamicModelVersion == 1) {
      // A copy takes the changed CT5, so the shared event keeps 0 for the angles that follow.
      TEventDef away = event;
      away.Fields<EventKind::TowardsFrom>()->CT5 = 1;
      AddBuilt(away);
    }
  });
  ProtectedModel = true;
}

void TEvList::AddWaveHarmonics(int object1, int object2, int coordinate, int count,
                               double shortest_period) {
  const int mode = WaveCoordinateMode(coordinate);
  if (mode < 0) return;
  // PairCyclePeriod takes the event coordinate as its period mode.
  const double period = PairCyclePeriod(object1, object2, coordinate);
  if (IsMissing(period)) return;
  // The period is in centuries and the constant is one day in centuries, so the quotient is in
  // days, the unit of shortest_period.
  const double cycle_days = period / DayInCenturies;
  for (int h = 1; h <= count; ++h) {
    // Harmonic h has a period of cycle_days / h. With 100 days and a shortest period of 10,
    // harmonics 1 to 10 are kept, as 10 itself is not too short, and 11 onwards are left out.
    if (cycle_days / h < shortest_period) continue;
    TEventDef event;
    MakeWaveHarmonicEvent(h, object1, object2, event, 0, mode);
    AddBuilt(event);
    // Each harmonic is added as two events whose only difference is the fifth argument, 0 and then
    // 1.
    MakeWaveHarmonicEvent(h, object1, object2, event, 1, mode);
    AddBuilt(event);
  }
}

}  // namespace pendrel
