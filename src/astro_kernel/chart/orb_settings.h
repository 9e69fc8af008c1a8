#pragma once
// Orb settings of the aspect tests that the orb table file and the orbs
// dialog set; the aspect count and angles are the aspect table's
// (foundation/chart/aspect_table.h).

namespace pendrel {

struct OrbSettings {
  // "DeclinationOrbis": the orb of the parallel and the contraparallel,
  // degrees of declination.
  double ParallelOrb = 1.0 / 6.0;
};

// The one program-wide set of orb settings.
OrbSettings& Orbs();

}  // namespace pendrel
