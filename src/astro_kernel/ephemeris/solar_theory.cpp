/*
 * Evaluates the Sun's geocentric series: perturber groups first, then lunar and long-period terms,
 * all gathered in one SeriesSums before the mean motion is added and the units are converted.
 */
#include "astro_kernel/ephemeris/solar_theory.h"

#include <cmath>

#include "astro_kernel/ephemeris/solar_terms.h"

namespace pendrel {

using series::AngleMultiples;
using series::ApplyPerturberGroup;
using series::MeanAnomaly;
using series::SeriesSums;

PENDREL_SERIES_BUILDS EclipticPosition SolarCoordinates(double T) {
  SeriesSums sums(T);
  const double m2 = MeanAnomaly(0.1387306, 162.5485917, T);  // Venus
  const double m3 = MeanAnomaly(0.9931266, 99.9973604, T);   // Sun (Earth)
  const double m4 = MeanAnomaly(0.0543250, 53.1666028, T);   // Mars
  const double m5 = MeanAnomaly(0.0551750, 8.4293972, T);    // Jupiter
  const double m6 = MeanAnomaly(0.8816500, 3.3938722, T);    // Saturn
  const double d = MeanAnomaly(0.8274, 1236.8531, T);        // Moon's elongation
  const double a = MeanAnomaly(0.3749, 1325.5524, T);        // Moon's anomaly
  const double uu = MeanAnomaly(0.2591, 1342.2278, T);       // Moon's argument of latitude

  // The table holds multiples of M3, the anomaly shared by all four groups, so BuildOwn must run
  // before the first of them.
  AngleMultiples<-1, 7> own;
  own.BuildOwn(m3);
  AngleMultiples<-8, 0> perturber;
  ApplyPerturberGroup<series::kSunVenusTerms>(sums, own, perturber, m2);
  ApplyPerturberGroup<series::kSunMarsTerms>(sums, own, perturber, m4);
  ApplyPerturberGroup<series::kSunJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kSunSaturnTerms>(sums, own, perturber, m6);

  // Difference between the Earth-Moon barycentre and the Earth's centre.
  sums.DL += 6.45 * std::sin(d) - 0.42 * std::sin(d - a) + 0.18 * std::sin(d + a) +
             0.17 * std::sin(d - m3) - 0.06 * std::sin(d + m3);
  // DR is in millionths of an AU, so the leading 30.76 is 0.00003076 AU, about 4600 km.
  sums.DR += 30.76 * std::cos(d) - 3.06 * std::cos(d - a) + 0.85 * std::cos(d + a) -
             0.58 * std::cos(d + m3) + 0.57 * std::cos(d - m3);
  sums.DB += 0.576 * std::sin(uu);

  constexpr double p2 = series::kTwoPi;
  // Arguments in turns that depend on T alone; 0.0561 turns per century is a cycle of about 17.8
  // centuries.
  sums.DL +=
      6.40 * std::sin(p2 * (0.6983 + 0.0561 * T)) + 1.87 * std::sin(p2 * (0.5764 + 0.4174 * T)) +
      0.27 * std::sin(p2 * (0.4189 + 0.3306 * T)) + 0.20 * std::sin(p2 * (0.3581 + 2.4814 * T));

  EclipticPosition result;
  result.L = series::SeriesLongitude(0.7859453, m3, (6191.2 + 1.1 * T) * T, sums.DL);
  result.R = 1.0001398 - 0.0000007 * T + sums.DR * 1e-6;
  // There is no constant part: latitude consists only of the summed perturbations, from arc
  // seconds to degrees.
  result.B = sums.DB / 3600.0;
  return result;
}

}  // namespace pendrel
