/*
 * Expands a page's choices into event definitions: the common fields of one event record are set
 * once, then loops change the varying fields and append after each change. Phases go through a
 * duplicate walk over the list first, while the other builders append without looking at what it
 * holds. Building the same choice twice therefore repeats their definitions but adds no phase
 * again.
 */
#include "event_editors/calendar_builders.h"

#include "event_editors/builder_rules.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"

namespace pendrel {

namespace {

constexpr int kPhaseCount = 8;
constexpr int kLastPhasePlanet = 9;
constexpr int kWeekDays = 7;
constexpr int kMonthDays = 31;
constexpr int kHourPlanets = 7;
constexpr std::size_t kSeriesNameMax = 50;

bool SamePhase(const TEventDef& a, const TEventDef& b) {
  // Fields is asked for the phase record of both events, and a null from either makes them
  // unequal.
  const auto* x = a.Fields<EventKind::PlanetaryPhase>();
  const auto* y = b.Fields<EventKind::PlanetaryPhase>();
  return x != nullptr && y != nullptr && x->F0 == y->F0 && x->F1 == y->F1 && x->F2 == y->F2 &&
         x->F3 == y->F3;
}

bool ListHolds(const TEvList& list, const TEventDef& candidate) {
  // Walks the list afresh for each candidate, so definitions appended earlier in the same build
  // count too.
  for (const TEvListItem& item : list.ItemList())
    if (item.event.T == candidate.T && SamePhase(item.event, candidate)) return true;
  return false;
}

}  // namespace

void BuildRetrogrades(const TRetrogradeChoice& choice, TEvList& list) {
  TEventDef event;
  event.SetKind(EventKind::DirectRetro);
  auto& f = *event.Fields<EventKind::DirectRetro>();
  event.Lag = 0;
  event.CM = 0;
  f.V0 = choice.Chart;
  f.V2 = 0;
  f.V3 = 0;
  f.V5 = 0;
  for (int o = 0; o < kChartObjectCount; ++o) {
    if (!choice.Objects.Contains(o)) continue;
    f.V1 = ObjectSet{o};
    // With both flags set, each object's two definitions stand together, retrograde first.
    if (choice.Retrograde) {
      f.V4 = 2;
      AddBuiltCriterion(list, event);
    }
    if (choice.Direct) {
      f.V4 = 1;
      AddBuiltCriterion(list, event);
    }
  }
}

void BuildPhases(const TPhaseChoice& choice, TEvList& list) {
  TEventDef event;
  event.SetKind(EventKind::PlanetaryPhase);
  auto& f = *event.Fields<EventKind::PlanetaryPhase>();
  event.Lag = 0;
  event.CM = 0;
  f.F1 = choice.Chart;
  auto add = [&] {
    if (!ListHolds(list, event)) AddBuiltCriterion(list, event);
  };
  // Starts at 1, so object 0 is ignored even when the set contains it.
  for (int p = 1; p <= kLastPhasePlanet; ++p) {
    if (!choice.Planets.Contains(p)) continue;
    f.F0 = static_cast<std::uint8_t>(p);
    for (int s = 1; s <= kPhaseCount; ++s) {
      f.F2 = ObjectSet{s};
      if (!choice.Subdivision) {
        // The whole phase is one set of three thirds, which differs from {1}, {2} or {3}; a list
        // holding the single thirds still receives the whole phase, and the reverse.
        f.F3 = ObjectSet{1, 2, 3};
        add();
        continue;
      }
      for (int t = 1; t <= 3; ++t) {
        f.F3 = ObjectSet{t};
        add();
      }
    }
  }
}

void BuildDaysOfWeek(const TDaysChoice& choice, TEvList& list) {
  TEventDef event;
  // Fields not assigned below keep what the template gives them.
  auto& f = StartFromTemplate<EventKind::Calendar>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  if (choice.DaysOfWeek) {
    f.DAY1 = 0;
    for (int d = 1; d <= kWeekDays; ++d) {
      f.DAY2 = ObjectSet{d};
      AddBuiltCriterion(list, event);
    }
  }
  if (choice.DaysOfMonth) {
    f.DAY1 = 1;
    for (int d = 1; d <= kMonthDays; ++d) {
      f.DAY3 = ObjectSet{d};
      AddBuiltCriterion(list, event);
    }
  }
}

void BuildPlanetaryHours(std::uint8_t mode, TEvList& list) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::PlanetaryHours>(event);
  event.Lag = 0;
  event.CM = mode;
  event.C = 0;
  for (int p = 0; p < kHourPlanets; ++p) {
    f.PL_HOURS1 = ObjectSet{p};
    AddBuiltCriterion(list, event);
  }
}

void BuildFundamentals(const TFundamentalsChoice& choice, TEvList& list) {
  if (choice.Series.empty()) return;
  TEventDef event;
  event.SetKind(EventKind::Fundamentals);
  auto& f = *event.Fields<EventKind::Fundamentals>();
  event.Lag = 0;
  event.CM = choice.Instantaneous ? 1 : 0;
  f.F_1 = choice.Series.substr(0, kSeriesNameMax);
  f.F_3 = choice.Low;
  f.F_4 = choice.High;
  f.F_5 = choice.Range;
  // A choice that is not ticked becomes -1 and is skipped below; value and rate of change alone
  // give 0, -1, 2.
  const std::int32_t outputs[] = {choice.Value ? 0 : -1, choice.LnValue ? 1 : -1,
                                  choice.Roc ? 2 : -1};
  // Each lag is min + k step, so a fractional step does not drift; a step
  // that cannot advance gives the first lag alone.
  for (int k = 0;; ++k) {
    const double lag = choice.MinLag + k * choice.Step;
    f.F_2 = lag;
    for (const std::int32_t output : outputs) {
      if (output < 0) continue;
      f.F_6 = output;
      AddBuiltCriterion(list, event);
    }
    // Tested after appending, so the first lag is built even when it exceeds the maximum, and the
    // last may overshoot: minimum 0, step 5 and maximum 12 give 0, 5, 10, 15. The negated
    // comparison also ends the loop for a NaN step.
    if (!(choice.Step > 0) || lag >= choice.MaxLag) break;
  }
}

}  // namespace pendrel
