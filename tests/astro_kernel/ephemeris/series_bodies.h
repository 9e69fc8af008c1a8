#pragma once
// The analytical series by the kernel's body index, for table-driven tests.

#include "astro_kernel/ephemeris/lunar_theory.h"
#include "astro_kernel/ephemeris/planetary_series.h"
#include "astro_kernel/ephemeris/solar_theory.h"

namespace pendrel::test {

struct SeriesBody {
  int index;  // 0 Sun, 1 Moon, 2 Mercury ... 9 Pluto
  const char* name;
  EclipticPosition (*compute)(double T);
};

inline constexpr SeriesBody kSeriesBodies[] = {
    {0, "Sun", SolarCoordinates},       {1, "Moon", LunarCoordinates},
    {2, "Mercury", MercuryCoordinates}, {3, "Venus", VenusCoordinates},
    {4, "Mars", MarsCoordinates},       {5, "Jupiter", JupiterCoordinates},
    {6, "Saturn", SaturnCoordinates},   {7, "Uranus", UranusCoordinates},
    {8, "Neptune", NeptuneCoordinates}, {9, "Pluto", PlutoCoordinates},
};

}  // namespace pendrel::test
