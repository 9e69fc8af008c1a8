#pragma once
// Orb settings of the aspect tests that the orb table file and the orbs
// dialog set; the aspect count and angles are the aspect table's
// (foundation/chart/aspect_table.h).
#include <array>
#include <cstdint>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

struct OrbSettings {
  // "DeclinationOrbis": the orb of the parallel and the contraparallel,
  // degrees of declination.
  double ParallelOrb = 1.0 / 6.0;

  // The orb of each aspect-table entry (1..84; row 0 unused) and chart
  // object, tenths of a degree; an aspect between objects i and j has the orb
  // (table[a][i] + table[a][j]) x 0.05 degrees.
  std::array<std::array<std::uint8_t, kChartObjectCount>, kAspectTableSize + 1> AspectOrbTable =
      [] {
        std::array<std::array<std::uint8_t, kChartObjectCount>, kAspectTableSize + 1> table{};
        for (auto& row : table) row.fill(20);
        return table;
      }();
  // "Aspects_Set": the aspect-table entries switched on, the five major
  // aspects at start; the parallels outside it are searched on declinations
  // only.
  ObjectSet AspectsOn = ObjectSet::Range(1, 5);
  // The entries used within one chart and those used between two charts
  // (sets of entry numbers; the built-in entries at start).
  ObjectSet NatalAspectSet = ObjectSet::Range(1, kBuiltInAspectCount);
  ObjectSet SynastryAspectSet = ObjectSet::Range(1, kBuiltInAspectCount);
  // The orb of every aspect between two charts, degrees.
  double SynastryOrb = 1.0;

  // The orb kernel that weighs a distance from exactness within an orb
  // ("OrbFifure_Kind", 0..5: triangle, synodic curve, normal distribution,
  // synodic square curve, Mexican wavelet, constant).
  int OrbFigureKind = 1;
  // "OrbFifure_DefaultExpCoof": the exponent coefficient of the normal
  // distribution and Mexican wavelet kernels.
  double OrbFigureExpCoof = 2.7;
  // "OrbFigure_ForExpEqZero": the normal distribution kernel is renormalised
  // to reach 0 at the edge of the orb.
  bool OrbFigureForExpEqZero = true;
  // Width, degrees, within which the event engine searches for exact
  // aspects; the daily-aspects window sets 14.
  double ExactAspectSearchOrb = 17;
};

// The one program-wide set of orb settings.
OrbSettings& Orbs();

}  // namespace pendrel
