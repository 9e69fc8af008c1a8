/*
 * Turns a moment into coordinates of the Sun, the Moon or a planet by running a series, rotating
 * the result to the true equator and converting it back to the ecliptic. A planet is reduced
 * against the Sun of the same ephemeris moment, so its path first makes sure that last_sun_ holds
 * that Sun. The dispatcher keeps the latest Sun and rotation frame, and exact equality of Te
 * decides whether they are reused. The free position functions forward to one shared dispatcher
 * and so share these values. The Keplerian functions near the end form a separate path that
 * replaces one output, the geocentric longitude of Uranus and Neptune at early dates.
 */
#include "astro_kernel/ephemeris/theory_dispatcher.h"

#include <cmath>

#include "astro_kernel/ephemeris/lunar_theory.h"
#include "astro_kernel/ephemeris/planetary_series.h"
#include "astro_kernel/ephemeris/solar_theory.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The Moon's distance in Earth radii to AU.
constexpr double kEarthRadiusInAu = 4.26346e-05;

// Any setting other than 1 selects the geometric mode. It is read again at each use, so a changed
// setting acts on the next reduction; SunAt compares the mode for that reason.
int ModeOf(const CalculationSettings& settings) {
  return settings.UseVLight == 1 ? kApparent : kGeometric;
}

using SeriesFunction = EclipticPosition (*)(double);

// Pairs a series with the code by which the reduction knows the same planet. Both must name one
// planet, since the reduction receives the code separately from the coordinates.
struct PlanetTheory {
  SeriesFunction series;
  int reduction_planet;
};

// Program bodies 2..9 in order.
constexpr PlanetTheory kPlanets[] = {
    {MercuryCoordinates, kReduceMercury}, {VenusCoordinates, kReduceVenus},
    {MarsCoordinates, kReduceMars},       {JupiterCoordinates, kReduceJupiter},
    {SaturnCoordinates, kReduceSaturn},   {UranusCoordinates, kReduceUranus},
    {NeptuneCoordinates, kReduceNeptune}, {PlutoCoordinates, kReducePluto},
};

// One planet after reduction. The true-equator place is kept both as a vector and in polar form
// because PlaceAt hands out both.
struct ReducedPlanet {
  GeocentricResult reduction;
  Vector3 geo;  // true equator and equinox of date
  PolarCoordinates geo_polar;
  double longitude = 0;
  double latitude = 0;
};

// The frame and the Sun must belong to the same moment; nothing here checks it. In the polar form
// phi is the right ascension and theta the declination, which the frame's true obliquity then
// turns into ecliptic longitude and latitude.
ReducedPlanet ReducePlanet(const PlanetTheory& theory, const MomentFrame& frame,
                           const SunVector& sun, int mode) {
  const EclipticPosition p = theory.series(frame.Te - 1);
  ReducedPlanet out;
  out.reduction = GeocentricPosition(sun, p.L, p.B, p.R, theory.reduction_planet, mode);
  out.geo = TrueEquatorial(frame.equatorial, out.reduction.geo);
  out.geo_polar = CartesianToPolar(out.geo);
  EquatorialToEcliptic(frame.obliquity, out.geo_polar.phi, out.geo_polar.theta, out.longitude,
                       out.latitude);
  return out;
}

// The two parts count time differently: the equatorial frame takes centuries from J2000, the
// obliquity centuries from 1900. For Te = 1.24 they receive 0.24 and 1.24; giving both the same
// number would put one of them a century off.
MomentFrame MomentFrameAt(double Te) {
  MomentFrame frame;
  frame.Te = Te;
  frame.equatorial = EquatorialFrameAt(Te - 1);
  frame.obliquity = ObliquityAt(Te);
  return frame;
}

}  // namespace

// Keeps a pointer, not a copy: the settings must outlive the dispatcher, and later changes to them
// take effect without building a new one.
TheoryDispatcher::TheoryDispatcher(const CalculationSettings& settings) : settings_(&settings) {}

double TheoryDispatcher::EphemerisMoment(double T) const {
  return settings_->ApplyDeltaT ? EphemerisTime(T) : T;
}

void TheoryDispatcher::SunPosition(double T, double& helio_longitude, double& helio_latitude,
                                   double& geo_longitude, double& geo_latitude, double& distance,
                                   double& right_ascension, double& declination) {
  const SunOutputs& sun = SunAt(EphemerisMoment(T));
  helio_longitude = sun.helio_longitude;
  helio_latitude = sun.helio_latitude;
  geo_longitude = sun.geo_longitude;
  geo_latitude = sun.geo_latitude;
  distance = sun.last_sun.Distance;
  right_ascension = sun.right_ascension;
  declination = sun.declination;
}

// Recomputes when Te differs at all, with no tolerance. The returned reference points at the
// member, so a later call for another moment overwrites what it shows.
const MomentFrame& TheoryDispatcher::FrameAt(double Te) {
  if (frame_.Te != Te) frame_ = MomentFrameAt(Te);
  return frame_;
}

const TheoryDispatcher::SunOutputs& TheoryDispatcher::SunAt(double Te) {
  const int mode = ModeOf(*settings_);
  // The mode is part of the key because the apparent and geometric reductions give different
  // places for the same Te.
  if (sun_.last_sun.Valid && sun_.last_sun.Te == Te && sun_.mode == mode) {
    // A hit still refreshes last_sun_, since the owner can reset or change it through LastSun()
    // while sun_ stays filled.
    last_sun_ = sun_.last_sun;
    return sun_;
  }
  const double t2000 = Te - 1;
  const EclipticPosition sun = SolarCoordinates(t2000);
  const MomentFrame& frame = FrameAt(Te);
  SunOutputs out;
  out.mode = mode;
  out.helio_longitude = sun.L;
  out.helio_latitude = -sun.B;
  LastSunValues& last = out.last_sun;
  last.Vector = SunVectorAt(t2000, sun.L, sun.B, sun.R);
  // The Sun sits at the heliocentric origin, so its L, B and R are all zero and its geocentric
  // place comes from the Sun vector.
  const GeocentricResult g = GeocentricPosition(last.Vector, 0, 0, 0, kReduceSun, mode);
  const PolarCoordinates polar = CartesianToPolar(TrueEquatorial(frame.equatorial, g.geo));
  out.right_ascension = polar.phi;
  out.declination = polar.theta;
  EquatorialToEcliptic(frame.obliquity, out.right_ascension, out.declination, out.geo_longitude,
                       out.geo_latitude);
  last.Valid = true;
  last.Te = Te;
  last.Geometric = sun;
  last.Longitude = out.geo_longitude;
  // The distance is the series' radius, not the length of the reduced vector, so it does not vary
  // with the mode.
  last.Distance = sun.R;
  sun_ = out;
  last_sun_ = sun_.last_sun;
  return sun_;
}

// Trusts last_sun_ when it is valid for exactly this Te, so values the owner placed there are used
// as they stand. Otherwise SunAt fills it, from its own stored result where that matches.
void TheoryDispatcher::EnsureSun(double Te) {
  if (last_sun_.Valid && last_sun_.Te == Te) return;
  SunAt(Te);
}

double LunarNodeLongitude(double Te, bool mean) {
  double node = 259.183275 - 1934.142 * Te + 0.002078 * Te * Te + 0.0000022 * Te * Te * Te;
  if (!mean) {
    const double D = 350.737486 + 445267.1142 * Te - 0.001436 * Te * Te + 0.0000019 * Te * Te * Te;
    const double F = 11.250889 + 483202.0251 * Te - 0.003211 * Te * Te - 0.0000003 * Te * Te * Te;
    // D is the Moon's mean elongation and F its argument of latitude. At Te = 0 the angle is
    // 678.973, or 318.973 within one turn, with sine -0.656; the node moves from 259.183 to about
    // 260.233.
    node -= 1.6 * SinDeg(2 * D - 2 * F);
  }
  return Reduce360(node);
}

void TheoryDispatcher::MoonPosition(double T, double& geo_longitude, double& geo_latitude,
                                    double& geo_distance, double& black_moon, double& node,
                                    double& right_ascension, double& declination) {
  const double Te = EphemerisMoment(T);
  node = LunarNodeLongitude(Te, settings_->MeanMoonNode == 1);
  // The polynomial gives the mean perigee, and 180 degrees more the apogee: at Te = 0 the sum
  // 514.329555 reduces to 154.329555.
  black_moon = Reduce360(334.329555 + 4069.03503 * Te + 180);
  const MomentFrame& frame = FrameAt(Te);
  const EquatorialPosition moon = MoonEquatorial(frame.equatorial, Te - 1);
  right_ascension = moon.ra;
  declination = moon.dec;
  geo_distance = moon.R * kEarthRadiusInAu;
  EquatorialToEcliptic(frame.obliquity, right_ascension, declination, geo_longitude, geo_latitude);
}

bool TheoryDispatcher::PlanetPlaceAt(int body, double T, PlanetPlace& place) {
  double series_longitude;
  return PlaceAt(body, T, place, series_longitude);
}

bool TheoryDispatcher::PlaceAt(int body, double T, PlanetPlace& place, double& series_longitude) {
  place = PlanetPlace();
  series_longitude = kMissing;
  if (body < 2 || body > 9) {
    // The reset above already left the scalar fields missing. The vectors carry no such
    // initializer in PlanetPlace, so they are marked here.
    place.helio_vector = place.geo_vector = Vector3{kMissing, kMissing, kMissing};
    return false;
  }
  const double Te = EphemerisMoment(T);
  // Must come before last_sun_ is read below, both for the Keplerian longitude and for the
  // reduction.
  EnsureSun(Te);
  const PlanetTheory& theory = kPlanets[body - 2];
  const int mode = ModeOf(*settings_);
  // The bound is strict: Te = -3.0 itself still takes the series longitude.
  const bool kepler = (body == 7 || body == 8) && Te < -3.0;
  const double kepler_longitude =
      kepler ? KeplerGeocentricLongitude(body == 7 ? kKeplerRowUranus : kKeplerRowNeptune, Te,
                                         last_sun_.Longitude, last_sun_.Distance)
             : kMissing;

  const ReducedPlanet now = ReducePlanet(theory, FrameAt(Te), last_sun_.Vector, mode);
  const PolarCoordinates helio = CartesianToPolar(now.reduction.helio);
  place.helio_distance = helio.R;
  place.helio_latitude = helio.theta;
  place.helio_longitude = helio.phi;
  place.geo_distance = now.geo_polar.R;
  place.declination = now.geo_polar.theta;
  place.right_ascension = now.geo_polar.phi;
  // The substitution touches this field alone. Latitude, right ascension, declination, distances
  // and vectors stay with the series, so before the bound they need not convert exactly to this
  // longitude.
  place.geo_longitude = kepler ? kepler_longitude : now.longitude;
  series_longitude = now.longitude;
  place.geo_latitude = now.latitude;
  place.helio_vector = now.reduction.helio;
  place.geo_vector = now.geo;
  return true;
}

bool TheoryDispatcher::PlanetPosition(int body, double T, double& helio_longitude,
                                      double& helio_latitude, double& helio_distance,
                                      double& geo_longitude, double& geo_latitude,
                                      double& geo_distance, Vector3& helio_vector,
                                      Vector3& geo_vector, double& right_ascension,
                                      double& declination, double& daily_longitude_change,
                                      double& daily_latitude_change) {
  PlanetPlace place;
  double series_longitude;
  const bool known = PlaceAt(body, T, place, series_longitude);
  helio_longitude = place.helio_longitude;
  helio_latitude = place.helio_latitude;
  helio_distance = place.helio_distance;
  geo_longitude = place.geo_longitude;
  geo_latitude = place.geo_latitude;
  geo_distance = place.geo_distance;
  helio_vector = place.helio_vector;
  geo_vector = place.geo_vector;
  right_ascension = place.right_ascension;
  declination = place.declination;
  // Set before the early return so that an unknown body leaves these two missing as well.
  daily_longitude_change = daily_latitude_change = kMissing;
  if (!known) return false;

  // One day later, the Earth and the body both moved on. The changes are
  // those of the series' longitude, the Keplerian one standing in or not.
  const double Te_next = EphemerisMoment(T) + kDaysToCenturies;
  // The next day's Sun and frame are worked out directly, not through SunAt and FrameAt, which
  // would replace the stored values of the requested moment and make the next body compute them
  // again.
  const EclipticPosition sun_next = SolarCoordinates(Te_next - 1);
  const ReducedPlanet next = ReducePlanet(
      kPlanets[body - 2], MomentFrameAt(Te_next),
      SunVectorAt(Te_next - 1, sun_next.L, sun_next.B, sun_next.R), ModeOf(*settings_));
  // Both longitudes come from the series; mixing in the Keplerian one would add the gap between
  // the two theories to the daily motion. A step from 359.8 to 0.3 gives -359.5.
  daily_longitude_change = next.longitude - series_longitude;
  daily_latitude_change = next.latitude - place.geo_latitude;
  return true;
}

// Built on first use and kept until the program ends, so the Sun left by one free function serves
// the next one at the same moment.
TheoryDispatcher& ProgramDispatcher() {
  static TheoryDispatcher dispatcher(Calculation());
  return dispatcher;
}

void SunPosition(double T, double& helio_longitude, double& helio_latitude, double& geo_longitude,
                 double& geo_latitude, double& distance, double& right_ascension,
                 double& declination) {
  ProgramDispatcher().SunPosition(T, helio_longitude, helio_latitude, geo_longitude, geo_latitude,
                                  distance, right_ascension, declination);
}

void MoonPosition(double T, double& geo_longitude, double& geo_latitude, double& geo_distance,
                  double& black_moon, double& node, double& right_ascension, double& declination) {
  ProgramDispatcher().MoonPosition(T, geo_longitude, geo_latitude, geo_distance, black_moon, node,
                                   right_ascension, declination);
}

bool PlanetPosition(int body, double T, double& helio_longitude, double& helio_latitude,
                    double& helio_distance, double& geo_longitude, double& geo_latitude,
                    double& geo_distance, Vector3& helio_vector, Vector3& geo_vector,
                    double& right_ascension, double& declination, double& daily_longitude_change,
                    double& daily_latitude_change) {
  return ProgramDispatcher().PlanetPosition(
      body, T, helio_longitude, helio_latitude, helio_distance, geo_longitude, geo_latitude,
      geo_distance, helio_vector, geo_vector, right_ascension, declination, daily_longitude_change,
      daily_latitude_change);
}

bool PlanetPlaceAt(int body, double T, PlanetPlace& place) {
  return ProgramDispatcher().PlanetPlaceAt(body, T, place);
}

// Meeus, Astronomical Formulae for Calculators, mean elements of Uranus and
// Neptune as cubics in T (centuries from 1900 January 0.5).
KeplerElements MeanElements(int row, double T) {
  // Nested evaluation of the cubic, with angles left unreduced. For the L of Uranus at T = -4 it
  // gives about -1475.25 degrees; later sines and cosines accept that, and the final longitude is
  // reduced to one turn.
  auto cubic = [T](double a0, double a1, double a2, double a3) {
    return a0 + T * (a1 + T * (a2 + T * a3));
  };
  KeplerElements el;
  if (row == kKeplerRowUranus) {
    el.L = cubic(244.19747, 429.863546, 0.000316, -6e-07);
    el.e = cubic(0.0463444, -2.658e-05, 7.7e-08, 0);
    el.i = cubic(0.772464, 0.0006253, 3.95e-05, 0);
    el.node = cubic(73.477111, 0.4986678, 0.0013117, 0);
    el.M = cubic(72.64878, 428.37911, 7.9e-05, 0);
    el.a = 19.21814;
  } else if (row == kKeplerRowNeptune) {
    el.L = cubic(84.457994, 219.885914, 0.0003205, -6e-07);
    el.e = cubic(0.00899704, 6.33e-06, -2e-09, 0);
    el.i = cubic(1.779242, -0.0095436, -9.1e-06, 0);
    el.node = cubic(130.681389, 1.098935, 0.00024987, -4.718e-06);
    el.M = cubic(37.73063, 218.46134, -7e-05, 0);
    el.a = 30.10957;
  }
  return el;
}

// The same book's periodic perturbations of Uranus and Neptune by Jupiter,
// Saturn and each other. Amplitudes in degrees, e in units of 1e-7, a and the
// radius in units of 1e-6 AU.
ElementCorrections ElementPerturbations(int row, double T) {
  ElementCorrections c;
  // Without this return another row would fall into the Neptune branch and divide by the zero
  // eccentricity that MeanElements gives it.
  if (row != kKeplerRowUranus && row != kKeplerRowNeptune) return c;
  const double u = T / 5 + 0.1;
  const double P = 237.47555 + 3034.9061 * T;  // mean anomaly of Jupiter
  const double Q = 265.91650 + 1222.1139 * T;  // of Saturn
  const double S = 243.51721 + 428.4677 * T;   // of Uranus
  const double G = 83.76922 + 218.4901 * T;    // Uranus-Neptune argument
  // A slow argument: its rate is 2 * 218.4901 - 428.4677 = 8.5125 degrees per century, one turn in
  // about 4230 years. It drives the long-period terms of the elements.
  const double H = 2 * G - S;
  const double sH = SinDeg(H), cH = CosDeg(H), s2H = SinDeg(2 * H), c2H = CosDeg(2 * H);
  // The unperturbed eccentricity, used as divisor in the M corrections. Being small, it magnifies
  // B: for Neptune near T = 0, 0.024039 / 0.00899704 is about 2.67 degrees.
  const double e0 = MeanElements(row, T).e;
  if (row == kKeplerRowUranus) {
    const double W = 2 * P - 6 * Q + 3 * S;
    const double zeta = S - P, eta = S - Q, theta = G - S;
    const double A = (0.864319 - 0.001583 * u) * sH + (0.082222 - 0.006833 * u) * cH +
                     0.036017 * s2H - 0.003019 * c2H + 0.008122 * SinDeg(W);
    const double B = 0.120303 * sH + (0.019472 - 0.000947 * u) * cH + 0.006197 * s2H;
    c.L = A;
    // A shifts L and M alike and cancels in L - M, the longitude of the perihelion, which
    // therefore moves by B / e0.
    c.M = A - B / e0;
    c.e = ((-3349 + 163 * u) * sH + 20981 * cH + 1311 * c2H) * 1e-7;
    c.a = -0.003825 * cH;
    // These terms and the latitude and radius ones below do not alter the orbit; they are added to
    // the position after Kepler's equation is solved.
    c.longitude = (0.010122 - 0.000988 * u) * SinDeg(S + eta) +
                  (-0.038581 + 0.002031 * u - 0.001910 * u * u) * CosDeg(S + eta) +
                  (0.034964 - 0.001038 * u + 0.000868 * u * u) * CosDeg(2 * S + eta) +
                  0.005594 * SinDeg(S + 3 * theta) - 0.014808 * SinDeg(zeta) -
                  0.005794 * SinDeg(eta) + 0.002347 * CosDeg(eta) + 0.009872 * SinDeg(theta) +
                  0.008803 * SinDeg(2 * theta) - 0.004308 * SinDeg(3 * theta);
    c.latitude =
        (0.000458 * SinDeg(eta) - 0.000642 * CosDeg(eta) - 0.000517 * CosDeg(4 * theta)) *
            SinDeg(S) -
        (0.000347 * SinDeg(eta) + 0.000853 * CosDeg(eta) + 0.000517 * SinDeg(4 * eta)) * CosDeg(S) +
        0.000403 * (CosDeg(2 * theta) * SinDeg(2 * S) + SinDeg(2 * theta) * CosDeg(2 * S));
    c.radius = (-25948 + 4985 * CosDeg(zeta) - 1230 * CosDeg(S) + 3354 * CosDeg(eta) +
                (5795 * CosDeg(S) - 1165 * SinDeg(S) + 1388 * CosDeg(2 * S)) * SinDeg(eta) +
                (1351 * CosDeg(S) + 5702 * SinDeg(S) + 1388 * SinDeg(2 * S)) * CosDeg(eta) +
                904 * CosDeg(2 * theta) + 894 * (CosDeg(theta) - CosDeg(3 * theta))) *
               1e-6;
  } else {
    // zeta and eta are now measured from Neptune's argument G rather than from S as for Uranus,
    // while theta is the same in both branches.
    const double zeta = G - P, eta = G - Q, theta = G - S;
    const double A =
        (-0.589833 + 0.001089 * u) * sH + (-0.056094 + 0.004658 * u) * cH - 0.024286 * s2H;
    const double B = 0.024039 * sH - 0.025303 * cH + 0.006206 * s2H - 0.005992 * c2H;
    c.L = A;
    c.M = A - B / e0;
    c.e = (4389 * sH + 4262 * cH + 1129 * s2H + 1089 * c2H) * 1e-7;
    c.a = (8189 * cH - 817 * sH + 781 * c2H) * 1e-6;
    c.longitude = -0.009556 * SinDeg(zeta) - 0.005178 * SinDeg(eta) + 0.002572 * SinDeg(2 * theta) -
                  0.002972 * CosDeg(2 * theta) * SinDeg(G) -
                  0.002833 * SinDeg(2 * theta) * CosDeg(G);
    c.latitude =
        0.000336 * CosDeg(2 * theta) * SinDeg(G) + 0.000364 * SinDeg(2 * theta) * CosDeg(G);
    c.radius = (-40596 + 4992 * CosDeg(zeta) + 2744 * CosDeg(eta) + 2044 * CosDeg(theta) +
                1051 * CosDeg(2 * theta)) *
               1e-6;
  }
  return c;
}

// Each step shrinks the error roughly by the factor e, so small eccentricities settle quickly.
// With M = 90 and e = 0.05 the steps give 92.8648, then 92.8612, and the third moves by less than
// the tolerance. M need not lie within one turn.
double SolveKeplerEquation(double M, double e) {
  constexpr int kMaxSteps = 1000;
  double E = M;
  for (int step = 0; step < kMaxSteps; ++step) {
    // The conversion factor turns e times the sine from radians into degrees, the unit of M and E.
    const double next = M + e * kRadiansToDegrees * SinDeg(E);
    const bool settled = std::fabs(next - E) <= 0.00001;
    E = next;
    if (settled) break;
  }
  return E;
}

// Corrects the mean elements, solves for the place in the orbit, projects it on the ecliptic and
// shifts the origin from the Sun to the Earth. The Sun's values must belong to the same T.
double KeplerGeocentricLongitude(int row, double T, double sun_longitude, double sun_distance) {
  KeplerElements el = MeanElements(row, T);
  const ElementCorrections c = ElementPerturbations(row, T);
  el.L += c.L;
  el.M += c.M;
  el.e += c.e;
  el.a += c.a;
  const double E = SolveKeplerEquation(el.M, el.e);
  // The half-angle formula yields the true anomaly within one turn even when E spans many; whole
  // turns do not matter, as v is used through sines and cosines. The square root needs an
  // eccentricity below 1.
  const double v =
      2 * std::atan(std::sqrt((1 + el.e) / (1 - el.e)) * std::tan(E / 2 * kDegreesToRadians)) *
      kRadiansToDegrees;
  const double r = el.a * (1 - el.e * CosDeg(E)) + c.radius;
  const double arg = el.L + v - el.M - el.node;  // argument of latitude
  // The two-argument arctangent keeps the quadrant that a plain tangent would lose. The node is
  // added back because arg was counted from it.
  const double l = ArcTan2Deg(CosDeg(el.i) * SinDeg(arg), CosDeg(arg)) + el.node + c.longitude;
  const double b = ArcSinRad(SinDeg(arg) * SinDeg(el.i)) * kRadiansToDegrees + c.latitude;
  // The axes are turned so that y points from the Earth to the Sun, and the Sun's distance is
  // added along y. With r = 19, b = 0 and distance 1, a planet at l equal to the Sun's longitude
  // has y = 20 and shares that longitude; one 180 degrees away has y = -18 and stands opposite the
  // Sun.
  const double x = r * CosDeg(b) * SinDeg(l - sun_longitude);
  const double y = r * CosDeg(b) * CosDeg(l - sun_longitude) + sun_distance;
  return Reduce360(ArcTan2Deg(x, y) + sun_longitude);
}

}  // namespace pendrel
