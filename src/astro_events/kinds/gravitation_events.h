#pragma once
// Cycle and gravitation curves: the place of the solar system's centre of
// mass relative to the Sun, the pull, tidal force and potential of a body
// against their mean values or their change over one bar, sine and triangle
// waves in time or in bars, and a constant. The curve is the event's value;
// the result only says whether a value was produced.
#include <array>

#include "astro_events/engine/event_value.h"

namespace pendrel {

// Mean geocentric distances of bodies 0..9, AU.
inline constexpr std::array<double, 10> kMeanGeoDistance = {
    1.0,          0.0025734376282, 1.0386393513, 1.1360825725, 1.6982135436,
    5.2610076088, 9.5662159522,    19.223346544, 30.146151729, 37.935927474};
// Mean heliocentric distances of bodies 0..9, AU; entry 0 is the Earth.
inline constexpr std::array<double, 10> kMeanHelioDistance = {1.0, 1.0,  0.39,  0.723262, 1.52,
                                                              5.2, 9.54, 19.18, 30.06,    39.53};

// Distance and direction of the solar system's barycentre from the Sun.
struct Barycentre {
  double X = 0, Y = 0, Z = 0;  // AU, heliocentric ecliptic
  double RadiusAu = 0;         // in the ecliptic plane
  double SolarRadii = 0;
  double Direction = 0;  // degrees 0..360
};
// The barycentre from the heliocentric longitudes, latitudes and distances
// of the Earth (entry 0) and bodies 2..9; false when one is missing.
bool BarycentreOf(const std::array<double, 10>& longitude, const std::array<double, 10>& latitude,
                  const std::array<double, 10>& distance, Barycentre& out);

// Kind 30 of EventValueAt.
bool CycleGravitationValue(EventContext& ctx);

}  // namespace pendrel
