#pragma once
// Orb settings of the aspect tests that the orb table file and the orbs
// dialog set; the aspect count and angles are the aspect table's
// (foundation/chart/aspect_table.h).

namespace pendrel {

struct OrbSettings {
  // "DeclinationOrbis": the orb of the parallel and the contraparallel,
  // degrees of declination.
  double ParallelOrb = 1.0 / 6.0;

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
