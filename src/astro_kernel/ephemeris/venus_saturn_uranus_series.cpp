/*
 * Computes ecliptic longitude, latitude and distance for three planets by adding periodic
 * perturbations to slowly changing mean values. Each function turns T into mean anomalies, builds
 * the multiples of its own planet's anomaly, then applies one coefficient table per perturbing
 * planet, all adding into one SeriesSums. The own multiples must be built before the first group,
 * which takes them as input. The position is assembled last, once the sums are complete.
 */
#include <cmath>
#include <span>

#include "astro_kernel/ephemeris/planetary_series.h"
#include "astro_kernel/ephemeris/venus_saturn_uranus_terms.h"

namespace pendrel {

using series::AddAngles;
using series::AngleMultiples;
using series::ApplyPerturberGroup;
using series::CosSin;
using series::MeanAnomaly;
using series::SeriesLongitude;
using series::SeriesSums;

PENDREL_SERIES_BUILDS EclipticPosition VenusCoordinates(double T) {
  SeriesSums sums(T);
  const double m1 = MeanAnomaly(0.4861431, 415.2018375, T);
  const double m2 = MeanAnomaly(0.1400197, 162.5494552, T);
  const double m3 = MeanAnomaly(0.9944153, 99.9982208, T);
  const double m4 = MeanAnomaly(0.0556297, 53.1674631, T);
  const double m5 = MeanAnomaly(0.0567028, 8.4305083, T);
  const double m6 = MeanAnomaly(0.8830539, 3.3947206, T);
  AngleMultiples<0, 8> own;
  own.BuildOwn(m2);
  AngleMultiples<-8, 0> perturber;
  ApplyPerturberGroup<series::kVenusMercuryTerms>(sums, own, perturber, m1);
  ApplyPerturberGroup<series::kVenusEarthTerms>(sums, own, perturber, m3);
  ApplyPerturberGroup<series::kVenusMarsTerms>(sums, own, perturber, m4);
  ApplyPerturberGroup<series::kVenusJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kVenusSaturnTerms>(sums, own, perturber, m6);
  constexpr double p2 = series::kTwoPi;
  // These slow terms depend on T alone, so they bypass the tables. Their phases are in turns,
  // hence the factor p2; the first repeats after 1/0.4174, about 2.4 units of T.
  sums.DL +=
      2.74 * std::sin(p2 * (0.0764 + 0.4174 * T)) + 0.27 * std::sin(p2 * (0.9201 + 0.3307 * T));
  sums.DL += 1.9 + 1.8 * T;
  EclipticPosition r;
  r.L = SeriesLongitude(0.3654783, m2, (5071.2 + 1.1 * T) * T, sums.DL);
  r.R = 0.7233482 - 0.0000002 * T + sums.DR * 1e-6;
  r.B = (-67.70 + (0.04 + 0.01 * T) * T + sums.DB) / 3600.0;
  return r;
}

PENDREL_SERIES_BUILDS EclipticPosition SaturnCoordinates(double T) {
  SeriesSums sums(T);
  // The anomaly constants differ slightly between the functions (0.0565314 here, 0.0567028 for
  // Venus), so sharing one set would shift the results.
  const double m5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double m6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double m7 = MeanAnomaly(0.3969537, 1.1902586, T);
  const double m8 = MeanAnomaly(0.7208473, 0.6068623, T);
  AngleMultiples<0, 11> own;
  own.BuildOwn(m6);
  AngleMultiples<-6, 1> perturber;
  ApplyPerturberGroup<series::kSaturnJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kSaturnUranusTerms>(sums, own, perturber, m7);
  ApplyPerturberGroup<series::kSaturnNeptuneTerms>(sums, own, perturber, m8);
  // Combined Jupiter-Uranus terms: argument -2*M5 + 5*M6 - 3*M7, then plus
  // M6 and plus 2*M6.
  const double phi = -2.0 * m5 + 5.0 * m6 - 3.0 * m7;
  CosSin xy{std::cos(phi), std::sin(phi)};
  sums.AddCosSin(xy, -0.8, -0.1, -0.2, 1.8, 0.3, 0.5);
  // Adds m6 to the angle already in xy without new sine and cosine calls. The step is cumulative:
  // this one gives phi + m6, the next phi + 2*m6, so the order matters.
  xy = AddAngles(xy.c, xy.s, own.c(1), own.s(1));
  sums.AddCosSin(xy, 2.4 - 0.7 * T, 27.8 - 0.4 * T, 2.1, -0.2, 0.0, 0.0);
  xy = AddAngles(xy.c, xy.s, own.c(1), own.s(1));
  sums.AddCosSin(xy, 0.1, 1.6, -3.6, 0.3, -0.2, 0.6);
  EclipticPosition r;
  r.L = SeriesLongitude(0.2561136, m6, (5018.6 + 1.9 * T) * T, sums.DL);
  r.R = 9.557584 - 0.000186 * T + sums.DR * 1e-5;
  r.B = (175.1 - 10.2 * T + sums.DB) / 3600.0;
  return r;
}

PENDREL_SERIES_BUILDS EclipticPosition UranusCoordinates(double T) {
  SeriesSums sums(T);
  const double m5 = MeanAnomaly(0.0564472, 8.4302889, T);
  const double m6 = MeanAnomaly(0.8829611, 3.3947583, T);
  const double m7 = MeanAnomaly(0.3967117, 1.1902849, T);
  const double m8 = MeanAnomaly(0.7216833, 0.6068528, T);
  AngleMultiples<-2, 7> own;
  own.BuildOwn(m7);
  AngleMultiples<-8, 0> perturber;
  ApplyPerturberGroup<series::kUranusJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kUranusSaturnTerms>(sums, own, perturber, m6);
  ApplyPerturberGroup<series::kUranusNeptuneTerms>(sums, own, perturber, m8);

  // Combined Jupiter-Saturn group: entry I holds the argument 2*M5 + I*M6
  // for I = -4..-6, the indices its rows use.
  constexpr std::span kJs(series::kUranusJupiterSaturnTerms);
  // Just three perturber entries are filled for the combined angle, so a row with another index
  // must stop the build.
  static_assert(series::PerturberIndicesWithin(kJs, -6, -4));
  static_assert(series::RangeOf(kJs, &series::SeriesTerm::i1).lo >= -2 &&
                series::RangeOf(kJs, &series::SeriesTerm::i1).hi <= 7);
  const CosSin m6_back{std::cos(m6), -std::sin(m6)};
  const double base = 2.0 * m5 - 4.0 * m6;
  perturber.Set(-4, {std::cos(base), std::sin(base)});
  // Each entry turns the one before it back by m6, so -4 must be set first: 2*m5 - 4*m6 becomes
  // 2*m5 - 5*m6, then 2*m5 - 6*m6.
  perturber.Set(-5, AddAngles(perturber.c(-4), perturber.s(-4), m6_back.c, m6_back.s));
  perturber.Set(-6, AddAngles(perturber.c(-5), perturber.s(-5), m6_back.c, m6_back.s));
  sums.AddGroup<series::kUranusJupiterSaturnTerms>(own, perturber);

  EclipticPosition r;
  r.L = SeriesLongitude(0.4734843, m7, (5082.3 + 34.2 * T) * T, sums.DL);
  r.R = 19.211991 + (-0.000333 - 0.000005 * T) * T + sums.DR * 1e-5;
  // The terms are arcseconds until the division. At T = 1 with DB zero, -130.61 - 0.54 + 0.04 =
  // -131.11, or about -0.0364 degrees.
  r.B = (-130.61 + (-0.54 + 0.04 * T) * T + sums.DB) / 3600.0;
  return r;
}

}  // namespace pendrel
