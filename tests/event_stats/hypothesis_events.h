#pragma once
// Events of the hypothesis tests over a per-bar table whose records hold
// Mars (object 3) at 10 degrees a bar, the Sun (0) at 5 degrees and the
// Moon (1) moving 20 degrees a bar: MarsIn(5, 25) holds at bars 4, 5, 40,
// 41, 76 and 77 of 100, MarsIn(15, 25) at 5, 41 and 77, and NewMoon occurs
// at bars 18.25, 36.25, 54.25, 72.25 and 90.25.
#include <cmath>
#include <cstdint>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/real6.h"

namespace pendrel::test {

// Mars in Taurus between 30 + lo and 30 + hi degrees, a graded event.
inline TEventDef MarsIn(double lo, double hi) {
  TEventDef def;
  def.SetKind(4);
  def.CM = 0;
  auto& f = *def.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{3};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  f.C4 = lo;
  f.C5 = hi;
  return def;
}

// The moments at which the Moon passes the Sun, a yes/no event.
inline TEventDef NewMoon() {
  TEventDef def;
  def.SetKind(2);
  def.CM = 1;
  auto& k = *def.Fields<2>();
  k.A0 = k.A3 = 1;
  k.A1 = ObjectSet{0};
  k.A4 = ObjectSet{1};
  k.A2 = ObjectSet{1};
  k.A6 = 1;
  return def;
}

// The records of every bar as above, and every object of chart 0 on.
inline void FillHypothesisBars(TFindDynamic& table, std::int32_t bars) {
  for (std::int32_t b = -kBarsBefore; b <= bars + kBarsAfter; ++b) {
    table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(10.0 * b + 3600, 360));
    table.Bar(b)->Longitudes[0] = *DoubleToReal6(5);
    table.Bar(b)->Longitudes[1] = *DoubleToReal6(std::fmod(20.0 * b + 36000, 360));
  }
  ProgramCharts()[0].ObjectFlags.fill(1);
}

}  // namespace pendrel::test
