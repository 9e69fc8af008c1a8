#pragma once
// The Sun's geocentric position from its analytical series (O. Montenbruck,
// T. Pfleger, Astronomy on the Personal Computer, Springer): the Earth's
// mean motion, perturbations by Venus, Mars, Jupiter, Saturn and the Moon,
// and four long-period terms. Accurate to about 1" over 1900-2100.

#include "astro_kernel/ephemeris/series_terms.h"

namespace pendrel {

// T: Julian centuries of 36525 days (TT) from J2000.0, JD 2451545.0.
// Returns L (degrees, 0 <= L < 360), B (degrees) and R (AU), geometric,
// referred to the mean ecliptic and mean equinox of date. Pure function.
EclipticPosition SolarCoordinates(double T);

}  // namespace pendrel
