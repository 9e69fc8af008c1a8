#pragma once
// Where a body stands in its synodic cycle with the Sun: a phase angle 0..360
// (0 new, 180 full) and one of eight phase sectors of 45 degrees.
#include <span>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// Sector 1..8 of a phase angle: trunc(phase / 45) + 1, at most 8.
int PhaseSector(double phase);

// Phase of body 1..9 (1 the Moon, 2..9 Mercury .. Pluto) in `phase`, degrees
// in [0, 360); returns its sector, or -1 with phase 1e10 when the body has
// no phase or one of the values it needs is missing. The Moon needs the two
// geocentric longitudes; a planet its heliocentric longitude, latitude and
// distance and the Earth's heliocentric longitude and distance from the Sun.
// The moment is not used.
int PlanetPhase(int body, double moment, double geo_longitude, double helio_longitude,
                double helio_latitude, double helio_distance, double sun_geo_longitude,
                double earth_helio_longitude, double earth_sun_distance, double& phase);

// Fills the chart's PhaseValue: 0 for the Sun, the phase of bodies 1..9 or
// 1e10 where it has none.
void ComputePhaseValues(TChartRec& chart);

// Heliocentric longitudes, latitudes (degrees) and distances (AU) of the
// bodies, indexed by body number, as the event engine keeps them per moment.
struct HelioPositionArrays {
  std::span<const float> longitude;
  std::span<const float> latitude;
  std::span<const float> distance;
};

// Angle 0..360 between two planets seen from the Sun's side: 180 less the
// angle at the lower-numbered body in the triangle Sun - higher - lower,
// turned to 360 less itself when the lower-numbered body lies more than half
// a circle ahead. 1e10 for a body outside the arrays or a missing value.
double PairPhaseAngle(int body_a, int body_b, const HelioPositionArrays& positions);

}  // namespace pendrel
