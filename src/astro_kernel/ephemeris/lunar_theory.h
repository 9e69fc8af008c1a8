#pragma once
// The Moon's geocentric position from the abbreviated lunar series
// (O. Montenbruck, T. Pfleger, Astronomy on the Personal Computer, Springer):
// five fundamental arguments with long-period corrections, 104 solar
// perturbation terms, a latitude series and eleven planetary terms. Accurate
// to some tens of arc seconds over 1900-2100.

#include "astro_kernel/ephemeris/series_terms.h"
#include "astro_kernel/reduction/geocentric_reduction.h"

namespace pendrel {

// T: Julian centuries (TT) from J2000.0. Returns L = ecliptic longitude
// (degrees, 0 <= L < 360), B = latitude (degrees) and R = distance in Earth
// radii, geometric, mean ecliptic and mean equinox of date. Pure function.
EclipticPosition LunarCoordinates(double T);

struct EquatorialPosition {
  double ra = 0.0;   // right ascension, degrees, 0 <= ra < 360
  double dec = 0.0;  // declination, degrees
  double R = 0.0;    // distance, in the unit of the ecliptic position
};

// The same position as right ascension and declination of the true equator
// and equinox of date (mean obliquity, then nutation; no light time or
// aberration). R in Earth radii.
EquatorialPosition MoonEquatorial(double T);
// The same with the rotations of the moment T worked out before
// (EquatorialFrameAt(T)).
EquatorialPosition MoonEquatorial(const EquatorialFrame& frame, double T);

}  // namespace pendrel
