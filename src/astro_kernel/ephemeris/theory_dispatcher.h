#pragma once
// The built-in theories behind one set of entry points: the Sun, the Moon
// (with the lunar node and the mean apogee) and the planets Mercury..Pluto
// for a kernel moment T (Julian centuries from JD 2415020.0, universal time).
// Each entry point turns T into ephemeris time Te (when the calculation
// settings say so), runs the series at Te - 1 (centuries from J2000), reduces
// the result to apparent geocentric coordinates of the true equinox of date
// and converts them to ecliptic longitude and latitude. Uranus and Neptune
// before 1600 (Te < -3) take their geocentric longitude from mean Keplerian
// elements with periodic perturbations instead.
//
// Angles in degrees, distances in AU.
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/series_terms.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/reduction/geocentric_reduction.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

// What the Sun's computation leaves for the planets of the same moment.
struct LastSunValues {
  bool Valid = false;
  double Te = kMissing;         // the ephemeris moment they belong to
  EclipticPosition Geometric;   // L, B, R of the solar series, mean equinox of date
  double Longitude = kMissing;  // apparent geocentric longitude
  double Distance = kMissing;   // AU
  SunVector Vector;             // the Sun's geocentric vector and motion at Te - 1
  void Reset() { *this = LastSunValues(); }
};

// A planet's position as PlanetPosition gives it, without the daily changes.
struct PlanetPlace {
  double helio_longitude = kMissing;
  double helio_latitude = kMissing;
  double helio_distance = kMissing;
  double geo_longitude = kMissing;
  double geo_latitude = kMissing;
  double geo_distance = kMissing;
  Vector3 helio_vector;  // heliocentric, ecliptic
  Vector3 geo_vector;    // apparent geocentric, true equator and equinox of date
  double right_ascension = kMissing;
  double declination = kMissing;
};

// What the reduction of every body at one ephemeris moment shares, worked
// out once for that moment.
struct MomentFrame {
  double Te = kMissing;
  EquatorialFrame equatorial;  // at Te - 1, the series' time
  ObliquityOfDate obliquity;   // true obliquity at Te, back to the ecliptic
};

class TheoryDispatcher {
 public:
  explicit TheoryDispatcher(const CalculationSettings& settings);

  const CalculationSettings& Settings() const { return *settings_; }
  // The last Sun, readable and resettable by the owner.
  LastSunValues& LastSun() { return last_sun_; }
  const LastSunValues& LastSun() const { return last_sun_; }
  // T plus delta T when the settings ask for it.
  double EphemerisMoment(double T) const;

  void SunPosition(double T, double& helio_longitude, double& helio_latitude, double& geo_longitude,
                   double& geo_latitude, double& distance, double& right_ascension,
                   double& declination);
  void MoonPosition(double T, double& geo_longitude, double& geo_latitude, double& geo_distance,
                    double& black_moon, double& node, double& right_ascension, double& declination);
  // body 2..9 (Mercury..Pluto). helio_vector is the body's heliocentric
  // ecliptic vector, geo_vector its apparent geocentric vector of the true
  // equator and equinox of date. The daily changes are the differences one
  // day later, not reduced across 0/360. The Sun of the same moment is used;
  // when the last Sun belongs to another moment it is computed first. Any
  // other body number gives false and every output 1e10.
  bool PlanetPosition(int body, double T, double& helio_longitude, double& helio_latitude,
                      double& helio_distance, double& geo_longitude, double& geo_latitude,
                      double& geo_distance, Vector3& helio_vector, Vector3& geo_vector,
                      double& right_ascension, double& declination, double& daily_longitude_change,
                      double& daily_latitude_change);
  // The same without the daily changes, which cost a second reduction.
  bool PlanetPlaceAt(int body, double T, PlanetPlace& place);

 private:
  // What SunPosition gives for one ephemeris moment and reduction mode.
  struct SunOutputs {
    int mode = -1;
    LastSunValues last_sun;
    double helio_longitude = 0, helio_latitude = 0, geo_longitude = 0, geo_latitude = 0;
    double right_ascension = 0, declination = 0;
  };
  const SunOutputs& SunAt(double Te);
  // series_longitude: the series' geocentric longitude, also where the
  // Keplerian one stands in the place.
  bool PlaceAt(int body, double T, PlanetPlace& place, double& series_longitude);
  void EnsureSun(double Te);
  const MomentFrame& FrameAt(double Te);

  const CalculationSettings* settings_;
  LastSunValues last_sun_;
  // The Sun and the frame of the last moment asked for: the bodies of one
  // moment are asked for one after the other.
  SunOutputs sun_;
  MomentFrame frame_;
};

// The program-wide dispatcher over Calculation(); the entry points below use
// it, and its last Sun is reached through ProgramDispatcher().LastSun().
TheoryDispatcher& ProgramDispatcher();

void SunPosition(double T, double& helio_longitude, double& helio_latitude, double& geo_longitude,
                 double& geo_latitude, double& distance, double& right_ascension,
                 double& declination);
void MoonPosition(double T, double& geo_longitude, double& geo_latitude, double& geo_distance,
                  double& black_moon, double& node, double& right_ascension, double& declination);
bool PlanetPosition(int body, double T, double& helio_longitude, double& helio_latitude,
                    double& helio_distance, double& geo_longitude, double& geo_latitude,
                    double& geo_distance, Vector3& helio_vector, Vector3& geo_vector,
                    double& right_ascension, double& declination, double& daily_longitude_change,
                    double& daily_latitude_change);
bool PlanetPlaceAt(int body, double T, PlanetPlace& place);

// Ascending lunar node at the ephemeris moment Te, 0..360: the mean node, and
// unless mean is asked for, its main periodic term (the true node).
double LunarNodeLongitude(double Te, bool mean);

// Keplerian orbits of Uranus (element row 6) and Neptune (row 7): mean
// elements of J. Meeus, Astronomical Formulae for Calculators, with the
// periodic perturbations of that book for the outer planets. T: Julian
// centuries from 1900 January 0.5.
struct KeplerElements {
  double L = 0;     // mean longitude
  double e = 0;     // eccentricity
  double i = 0;     // inclination
  double node = 0;  // longitude of the ascending node
  double M = 0;     // mean anomaly
  double a = 0;     // semi-major axis, AU
};
struct ElementCorrections {
  double L = 0, M = 0, e = 0, a = 0;   // added to the elements
  double radius = 0;                   // added to the radius vector, AU
  double latitude = 0, longitude = 0;  // added to the heliocentric position
};
inline constexpr int kKeplerRowUranus = 6;
inline constexpr int kKeplerRowNeptune = 7;
// Rows other than 6 and 7 give zero elements and corrections.
KeplerElements MeanElements(int row, double T);
ElementCorrections ElementPerturbations(int row, double T);
// Kepler's equation in degrees by fixed-point steps until they move by at
// most 0.00001 degree (bounded, for an eccentricity that would not settle).
double SolveKeplerEquation(double M, double e);
// Geocentric longitude from the elements of the row and the Sun's apparent
// geocentric longitude and distance of the same moment.
double KeplerGeocentricLongitude(int row, double T, double sun_longitude, double sun_distance);

}  // namespace pendrel
