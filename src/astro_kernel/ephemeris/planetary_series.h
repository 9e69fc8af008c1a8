#pragma once
// Heliocentric positions of the planets from their analytical perturbation
// series (O. Montenbruck, T. Pfleger, Astronomy on the Personal Computer,
// Springer). Published accuracy: about 1" for Mercury to Neptune over
// 1900-2100; the Pluto series is fitted to 1890-2100 only.
//
// Every routine: T = Julian centuries (TT) from J2000.0; returns the
// heliocentric ecliptic longitude L (degrees, 0 <= L < 360), latitude B
// (degrees) and radius vector R (AU), geometric, referred to the mean ecliptic
// and mean equinox of date. Pure functions: no state, no allocation, no failure.

#include "astro_kernel/ephemeris/series_terms.h"

namespace pendrel {

EclipticPosition MercuryCoordinates(double T);
EclipticPosition VenusCoordinates(double T);
EclipticPosition MarsCoordinates(double T);
EclipticPosition JupiterCoordinates(double T);
EclipticPosition SaturnCoordinates(double T);
EclipticPosition UranusCoordinates(double T);
EclipticPosition NeptuneCoordinates(double T);
EclipticPosition PlutoCoordinates(double T);

// Carries an ecliptic longitude L and latitude B (degrees) referred to the
// mean equinox of 1950.0 to the mean equinox of date T, in place; L ends in
// [0, 360). Used by the Pluto series, whose terms are fitted to 1950.0.
void PrecessFrom1950(double T, double& L, double& B);

}  // namespace pendrel
