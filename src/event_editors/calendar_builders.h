#pragma once
// The criteria chooser's builders of one object's motion and of calendar
// units: retrograde and direct motion (kind 1), planetary phases (kind 7),
// days of the week and of the month (kind 14), planetary hours (kind 32)
// and fundamental series over a range of lags (kind 48). Each takes the
// page's choices as one record and appends every definition they stand for,
// in loop order, as the builders do (no name, weight 1, no orb window, the
// kernel parameter 2.7). Chart choices are bytes: 0 natal, 1 transit.
#include <cstdint>
#include <string>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

struct TRetrogradeChoice {
  ObjectSet Objects = ObjectSet::Range(2, 9);
  std::uint8_t Chart = 1;
  bool Retrograde = true;
  bool Direct = false;
};
// For every object of the set: with Retrograde a definition with V4 2, then
// with Direct one with V4 1. No duplicate test.
void BuildRetrogrades(const TRetrogradeChoice& choice, TEvList& list);

struct TPhaseChoice {
  ObjectSet Planets = ObjectSet::Range(1, 9);  // planets 1..9 count
  std::uint8_t Chart = 1;
  // One definition per third of each phase, else one for the whole phase.
  bool Subdivision = false;
};
// For every planet p = 1..9 of the set and phase s = 1..8: F0 p, F1 the
// chart, F2 {s}, F3 {t} per third t or {1, 2, 3}; a definition the list
// holds already (kind 7, equal F0..F3) is not appended again.
void BuildPhases(const TPhaseChoice& choice, TEvList& list);

struct TDaysChoice {
  bool DaysOfWeek = true;
  bool DaysOfMonth = false;
};
// Seven weekday definitions (DAY1 0, DAY2 {1..7}), then 31 days of the
// month (DAY1 1, DAY3 {1..31}), each when asked for.
void BuildDaysOfWeek(const TDaysChoice& choice, TEvList& list);

// Seven planetary-hour definitions of the planets 0..6; `mode` 0 the hour
// (position), 1 its start (ingress), stored as the yes/no flag.
void BuildPlanetaryHours(std::uint8_t mode, TEvList& list);

struct TFundamentalsChoice {
  std::string Series;  // the series' name, at most 50 characters
  bool Instantaneous = false;
  double Low = 0;
  double High = 1000;
  std::int32_t Range = 0;  // 0 no range, 1 inside, 2 outside the interval
  double MinLag = 0;       // days
  double Step = 5;         // days
  double MaxLag = 100;     // days
  bool Value = true;
  bool LnValue = false;
  bool Roc = false;
};
// Nothing without a series name. Lags min, min + step, ... up to and
// including the first that is not below max; a step of 0 or less gives the
// one lag min. For each lag a definition per ticked output (F_6 0 value,
// 1 its logarithm, 2 its rate of change).
void BuildFundamentals(const TFundamentalsChoice& choice, TEvList& list);

}  // namespace pendrel
