#pragma once
// Positions in mundo: each of the objects 0..14 placed by its diurnal motion
// around the place rather than by ecliptic longitude, as an angle 0..360
// derived from its hour angle, its declination and the latitude of the place
// (0 rising, 90 lower culmination, 180 setting, 270 upper culmination).
#include <array>
#include <span>

#include "foundation/chart/chart_record.h"

namespace pendrel {

struct MundaneSolutions {
  // Up to four solutions in degrees, 1e10 where there is none; callers use
  // the first.
  std::array<double, 4> m{kMissing, kMissing, kMissing, kMissing};
};

// Latitude p, declination d, right ascension a and RAMC in degrees.
MundaneSolutions MundanePosition1(double p, double d, double a, double ramc);

// Mundane positions of objects 0..14 at the chart's moment and place, into
// `positions` (1e10 where an object's right ascension or declination is
// missing, or no solution is found), reduced to [0, 360).
void MundanePositions(const TBirthData& birth,
                      std::span<const double, kChartBodyCount> right_ascension,
                      std::span<const double, kChartObjectCount> declination,
                      std::span<double, kChartBodyCount> positions);
// The same at the UT moment T (centuries) and a place in decimal degrees,
// north and east positive.
void MundanePositions(double T, double latitude, double longitude,
                      std::span<const double, kChartBodyCount> right_ascension,
                      std::span<const double, kChartBodyCount> declination,
                      std::span<double, kChartBodyCount> positions);

}  // namespace pendrel
