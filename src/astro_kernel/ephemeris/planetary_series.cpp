/*
 * Evaluates trigonometric series for heliocentric planet positions. Each series routine turns T
 * into mean anomalies, tabulates multiples of the planet's own anomaly, then runs its perturber
 * groups, whose corrections pile up in one SeriesSums. BuildOwn has to come before the first
 * group, because the groups read that table. The closing lines add the mean orbit to DL, DR and DB
 * and convert to degrees and AU; the Pluto routine also carries its result from the 1950.0 equinox
 * to that of date.
 */
#include "astro_kernel/ephemeris/planetary_series.h"

#include <cmath>
#include <span>

#include "astro_kernel/ephemeris/planetary_terms.h"

namespace pendrel {

using series::AddAngles;
using series::AngleMultiples;
using series::ApplyPerturberGroup;
using series::CosSin;
using series::MeanAnomaly;
using series::SeriesLongitude;
using series::SeriesSums;

PENDREL_SERIES_BUILDS EclipticPosition MercuryCoordinates(double T) {
  SeriesSums sums(T);
  // The constants are turns at T = 0 and turns per century. At T = 0.01 this is 0.4855407 +
  // 4.1520143 = 4.6375550 turns; the fraction 0.6375550 gives about 4.0059 radians.
  const double m1 = MeanAnomaly(0.4855407, 415.2014314, T);
  const double m2 = MeanAnomaly(0.1394222, 162.5490444, T);
  const double m3 = MeanAnomaly(0.9937861, 99.9978139, T);
  const double m5 = MeanAnomaly(0.0558417, 8.4298417, T);
  const double m6 = MeanAnomaly(0.8823333, 3.3943333, T);
  // The bounds must cover the own multiples of all four Mercury tables; a row outside them stops
  // the build in ApplyPerturberGroup.
  AngleMultiples<-1, 9> own;
  own.BuildOwn(m1);
  // One table serves the groups in turn. Each call refills it from index 0 to the depth of its own
  // rows, so deeper entries left by an earlier planet are not read.
  AngleMultiples<-5, 0> perturber;
  ApplyPerturberGroup<series::kMercuryVenusTerms>(sums, own, perturber, m2);
  ApplyPerturberGroup<series::kMercuryEarthTerms>(sums, own, perturber, m3);
  ApplyPerturberGroup<series::kMercuryJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kMercurySaturnTerms>(sums, own, perturber, m6);
  sums.DL += 2.8 + 3.2 * T;
  EclipticPosition r;
  // The third argument is in arc seconds, like DL: at T = 1 it is 5602.8, or about 1.556 degrees.
  r.L = SeriesLongitude(0.2151379, m1, (5601.7 + 1.1 * T) * T, sums.DL);
  // DR counts millionths of an AU here and for Mars, but hundred-thousandths for Jupiter, Neptune
  // and Pluto. The factor has to match the unit of the tables.
  r.R = 0.3952829 + 0.0000016 * T + sums.DR * 1e-6;
  r.B = (-2522.15 + (-30.18 + 0.04 * T) * T + sums.DB) / 3600.0;
  return r;
}

PENDREL_SERIES_BUILDS EclipticPosition MarsCoordinates(double T) {
  SeriesSums sums(T);
  const double m2 = MeanAnomaly(0.1382208, 162.5482542, T);
  const double m3 = MeanAnomaly(0.9926208, 99.9970236, T);
  const double m4 = MeanAnomaly(0.0538553, 53.1662736, T);
  const double m5 = MeanAnomaly(0.0548944, 8.4290611, T);
  const double m6 = MeanAnomaly(0.8811167, 3.3935250, T);
  AngleMultiples<-2, 16> own;
  own.BuildOwn(m4);
  AngleMultiples<-9, 0> perturber;
  ApplyPerturberGroup<series::kMarsVenusTerms>(sums, own, perturber, m2);
  ApplyPerturberGroup<series::kMarsEarthTerms>(sums, own, perturber, m3);
  ApplyPerturberGroup<series::kMarsJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kMarsSaturnTerms>(sums, own, perturber, m6);
  constexpr double p2 = series::kTwoPi;
  // These arguments depend on T alone, in turns per century, so they need no table. The rate
  // 0.0549 means one cycle in about 18.2 centuries.
  sums.DL +=
      52.49 * std::sin(p2 * (0.1868 + 0.0549 * T)) + 0.61 * std::sin(p2 * (0.9220 + 0.3307 * T)) +
      0.32 * std::sin(p2 * (0.4731 + 2.1485 * T)) + 0.28 * std::sin(p2 * (0.9467 + 0.1133 * T));
  sums.DL += 0.14 + 0.87 * T - 0.11 * T * T;
  EclipticPosition r;
  r.L = SeriesLongitude(0.9334591, m4, (6615.5 + 1.1 * T) * T, sums.DL);
  r.R = 1.5303352 + 0.0000131 * T + sums.DR * 1e-6;
  r.B = (596.32 + (-2.92 - 0.10 * T) * T + sums.DB) / 3600.0;
  return r;
}

PENDREL_SERIES_BUILDS EclipticPosition JupiterCoordinates(double T) {
  SeriesSums sums(T);
  const double m5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double m6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double m7 = MeanAnomaly(0.3969537, 1.1902586, T);
  AngleMultiples<-1, 5> own;
  own.BuildOwn(m5);
  AngleMultiples<-10, 0> perturber;
  ApplyPerturberGroup<series::kJupiterSaturnTerms>(sums, own, perturber, m6);
  ApplyPerturberGroup<series::kJupiterUranusTerms>(sums, own, perturber, m7);
  // Combined Saturn-Uranus terms: argument 2*M5 - 6*M6 + 3*M7, then plus M5.
  const double phi = 2.0 * m5 - 6.0 * m6 + 3.0 * m7;
  // A table row can combine only two anomalies. This argument has three, so its cosine and sine
  // are computed directly.
  CosSin xy{std::cos(phi), std::sin(phi)};
  sums.AddCosSin(xy, -0.8, 8.5, -0.1, 0.0, 0.0, 0.0);
  // Adds M5 by the addition theorem, giving 3*M5 - 6*M6 + 3*M7 without another trigonometric call.
  xy = AddAngles(xy.c, xy.s, own.c(1), own.s(1));
  sums.AddCosSin(xy, 0.4, 0.5, -0.7, 0.5, -0.1, 0.0);
  EclipticPosition r;
  r.L = SeriesLongitude(0.0388910, m5, (5025.2 + 0.8 * T) * T, sums.DL);
  r.R = 5.208873 + 0.000041 * T + sums.DR * 1e-5;
  r.B = (227.3 - 0.3 * T + sums.DB) / 3600.0;
  return r;
}

PENDREL_SERIES_BUILDS EclipticPosition NeptuneCoordinates(double T) {
  SeriesSums sums(T);
  const double m5 = MeanAnomaly(0.0563867, 8.4298907, T);
  const double m6 = MeanAnomaly(0.8825086, 3.3957748, T);
  const double m7 = MeanAnomaly(0.3965358, 1.1902851, T);
  const double m8 = MeanAnomaly(0.7214906, 0.6068526, T);
  // With a lower bound of 0 the mirror loop in BuildOwn does not run, and a row with a negative
  // multiple of M8 would not compile.
  AngleMultiples<0, 6> own;
  own.BuildOwn(m8);
  AngleMultiples<-6, 0> perturber;
  ApplyPerturberGroup<series::kNeptuneJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kNeptuneSaturnTerms>(sums, own, perturber, m6);
  ApplyPerturberGroup<series::kNeptuneUranusTerms>(sums, own, perturber, m7);
  EclipticPosition r;
  r.L = SeriesLongitude(0.1254046, m8, (4982.8 - 21.3 * T) * T, sums.DL);
  r.R = 30.072984 + (0.001234 + 0.000003 * T) * T + sums.DR * 1e-5;
  r.B = (54.77 + (0.26 + 0.06 * T) * T + sums.DB) / 3600.0;
  return r;
}

void PrecessFrom1950(double T, double& L, double& B) {
  constexpr double deg = 57.2957795;
  // At T = -0.5 this is 0, both angles below vanish and the rotation changes nothing. At T = 0 it
  // is 0.5 and pa is about 0.0121896 radians, or 0.698 degrees.
  const double d = T + 0.5;  // centuries from 1950.0
  const double l = L / deg;
  const double b = B / deg;
  const double ppi = 3.044;
  const double pi = 0.000228 * d;
  const double pa = (0.0243764 + 0.00000539 * d) * d;
  const double c1 = std::cos(pi), s1 = std::sin(pi);
  const double c2 = std::cos(b), s2 = std::sin(b);
  const double c3 = std::cos(ppi - l), s3 = std::sin(ppi - l);
  const double x = c2 * c3;
  const double y = c1 * c2 * s3 - s1 * s2;
  const double z = s1 * c2 * s3 + c1 * s2;
  // The root is the cosine of the new latitude and is never negative, so B stays within -90 to 90
  // degrees.
  B = deg * std::atan2(z, std::sqrt((1.0 - z) * (1.0 + z)));
  // Two-argument arctangent: the right half-turn for X <= 0 as well, and
  // +-90 degrees when X = 0.
  L = 360.0 * series::SeriesFrac((ppi + pa - std::atan2(y, x)) / series::kTwoPi);
}

PENDREL_SERIES_BUILDS EclipticPosition PlutoCoordinates(double T) {
  SeriesSums sums(T);
  const double m5 = MeanAnomaly(0.0565314, 8.4302963, T);
  const double m6 = MeanAnomaly(0.8829867, 3.3947688, T);
  const double m9 = MeanAnomaly(0.0385795, 0.4026667, T);
  AngleMultiples<0, 6> own;
  own.BuildOwn(m9);
  AngleMultiples<-2, 2> perturber;
  ApplyPerturberGroup<series::kPlutoJupiterTerms>(sums, own, perturber, m5);
  ApplyPerturberGroup<series::kPlutoSaturnTerms>(sums, own, perturber, m6);
  // Combined Jupiter-Saturn terms: argument M5 - M6, then plus M9.
  CosSin xy{std::cos(m5 - m6), std::sin(m5 - m6)};
  sums.AddCosSin(xy, -9.11, 0.12, -3.4, -3.3, 0.81, 0.78);
  xy = AddAngles(xy.c, xy.s, own.c(1), own.s(1));
  sums.AddCosSin(xy, 5.92, 0.25, 2.3, -3.8, -0.67, -0.51);
  EclipticPosition r;
  // The precession argument is 0 because L still refers to 1950.0 here; PrecessFrom1950 adds the
  // motion of the equinox below.
  r.L = SeriesLongitude(0.6232469, m9, 0.0, sums.DL);
  r.R = 40.7247248 + sums.DR * 1e-5;
  // The constant is already in degrees, so only DB is divided by 3600.
  r.B = -3.909434 + sums.DB / 3600.0;
  PrecessFrom1950(T, r.L, r.B);
  return r;
}

}  // namespace pendrel
