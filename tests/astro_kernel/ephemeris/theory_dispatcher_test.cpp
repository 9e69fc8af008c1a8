/*
 * Checks the dispatcher that turns a moment and a body number into Sun, Moon and planet positions,
 * both against outside reference positions and against the series and reduction functions called
 * step by step. Bodies are numbered 0 for the Sun, 1 for the Moon and 2 to 9 for the planets.
 * Moments are in Julian centuries with JD 2451545.0 at 1.0, while the series take a time one
 * century less. The dispatcher reads the caller's CalculationSettings live, so a switch flipped
 * between two calls affects the second. It also keeps the last Sun, which planet calls need for
 * their own moment and compute again when it does not fit.
 */
#include "astro_kernel/ephemeris/theory_dispatcher.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/ephemeris/lunar_theory.h"
#include "astro_kernel/ephemeris/planetary_series.h"
#include "astro_kernel/ephemeris/solar_theory.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Angles are in degrees and the distance is in astronomical units, for the Moon as well.
struct Position {
  double longitude = 0, latitude = 0, distance = 0;
};

// Besides returning the geocentric place, the call leaves the Sun of this moment in d.LastSun(),
// which several tests read afterwards.
Position Sun(TheoryDispatcher& d, double T) {
  double hl, hb, ra, dec;
  Position p;
  d.SunPosition(T, hl, hb, p.longitude, p.latitude, p.distance, ra, dec);
  return p;
}

Position Moon(TheoryDispatcher& d, double T) {
  double black, node, ra, dec;
  Position p;
  d.MoonPosition(T, p.longitude, p.latitude, p.distance, black, node, ra, dec);
  return p;
}

// Takes bodies 2 to 9. A refusal is recorded with EXPECT_TRUE, since the ASSERT macros cannot be
// used in a function that returns a value, so the Position comes back even then.
Position Planet(TheoryDispatcher& d, int body, double T) {
  double hl, hb, hr, ra, dec, dl, db;
  Vector3 helio, geo;
  Position p;
  EXPECT_TRUE(d.PlanetPosition(body, T, hl, hb, hr, p.longitude, p.latitude, p.distance, helio, geo,
                               ra, dec, dl, db));
  return p;
}

Position Body(TheoryDispatcher& d, int body, double T) {
  if (body == 0) return Sun(d, T);
  if (body == 1) return Moon(d, T);
  // Puts the Sun of the same moment in place before the planet. Tests of a missing or outdated Sun
  // call Planet directly instead.
  Sun(d, T);
  return Planet(d, body, T);
}

// The remainder lies within -180..180, so the gap is right across 0 degrees: 359.9 and 0.1 differ
// by 359.8, which becomes -0.2 and then 0.2.
double AngleGap(double a, double b) {
  return std::fabs(std::remainder(a - b, 360));
}

// The moment whose ephemeris time is Te.
double UniversalFor(double Te) {
  // DeltaT takes the universal moment, which is what is sought, so the first pass uses Te in its
  // place and the second uses the estimate. The result is close but not exact: callers either
  // allow a tolerance or ask the dispatcher for the ephemeris moment again.
  double T = Te - DeltaT(Te);
  return Te - DeltaT(T);
}

// Apparent geocentric positions of the Swiss Ephemeris (swetest 2.10.03,
// swe-standard-data, true equinox of date, light time and aberration, no
// light deflection), for moments in UT:
//   swetest -bj<jd> -ut -p<body> -fJPlbR -head -nodefl
// The theories take delta T from their own formula, a few tens of seconds
// from the observed one: the Moon moves about 0.01 deg in that time.
TEST(TheoryDispatcher, AgreesWithReferenceEphemeris) {
  struct Row {
    double jd_ut;
    int body;
    double longitude, latitude, distance;
  } rows[] = {
      {2415020.0, 0, 279.6434396, 0.0000329, 0.983269004},
      {2415020.0, 1, 265.2970413, 0.4614753, 0.002476527},
      {2415020.0, 2, 258.3628785, 1.1970034, 1.133420158},
      {2415020.0, 4, 283.4825913, -0.9225586, 2.401213820},
      {2415020.0, 8, 85.2322735, -1.2998104, 28.918001067},
      {2433282.5, 1, 61.4154341, 3.7818257, 0.002671335},
      {2433282.5, 3, 316.9795024, 0.6307748, 0.374683369},
      {2433282.5, 9, 137.7983869, 8.2014437, 35.551104032},
      {2451545.0, 0, 280.3689187, 0.0002274, 0.983327625},
      {2451545.0, 1, 223.3237512, 5.1707406, 0.002689989},
      {2451545.0, 2, 271.8892818, -0.9948281, 1.415469448},
      {2451545.0, 3, 241.5657894, 2.0663491, 1.137579213},
      {2451545.0, 4, 327.9633012, -1.0677854, 1.849687837},
      {2451545.0, 5, 25.2530871, -1.2621908, 4.621175069},
      {2451545.0, 6, 40.3956629, -2.4448548, 8.652796338},
      {2451545.0, 7, 314.8091832, -0.6583325, 20.727171081},
      {2451545.0, 8, 303.1930063, 0.2349926, 31.024497132},
      {2451545.0, 9, 251.4547811, 10.8552324, 31.064362594},
      {2460000.5, 0, 336.1069430, -0.0000493, 0.989714153},
      {2460000.5, 1, 38.6478191, 0.2486076, 0.002553325},
      {2460000.5, 4, 77.5552782, 2.4541987, 1.104677088},
      {2460000.5, 6, 328.7408288, -1.2688731, 10.802085363},
      {2469807.5, 2, 270.0594224, 3.1357582, 0.701496046},
      {2469807.5, 5, 121.6915381, 0.4580798, 4.311133958},
      {2469807.5, 7, 170.7325363, 0.7867294, 17.923980064},
      {2488070.0, 0, 281.1138854, 0.0000588, 0.983351341},
      {2488070.0, 1, 164.4275988, 0.4779748, 0.002481012},
      {2488070.0, 3, 320.6719850, -1.8411304, 1.122558352},
      {2488070.0, 9, 32.4002441, -16.9183665, 48.582637035},
  };
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  double worst_planet = 0, worst_moon = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.jd_ut) + " body " + std::to_string(r.body));
    // JD 2451545.0 gives 1.0, and JD 2433282.5, which is 18262.5 days earlier, gives 0.5.
    const double T = (r.jd_ut - kJulianDayOfMomentZero) / 36525;
    const Position p = Body(d, r.body, T);
    const double gap = AngleGap(p.longitude, r.longitude);
    (r.body == 1 ? worst_moon : worst_planet) =
        std::fmax(r.body == 1 ? worst_moon : worst_planet, gap);
    // The Moon's wider limit leaves room for the difference in delta T: 0.03 deg is 108", about
    // 200 s of its motion.
    EXPECT_LT(gap, r.body == 1 ? 0.03 : 0.01);
    EXPECT_NEAR(p.latitude, r.latitude, r.body == 1 ? 0.01 : 0.005);
    // Comparing the ratio makes one limit fit every row: 2e-4 allows about 5e-7 for the Moon at
    // 0.0025 and about 0.01 for body 9 at 48.6.
    EXPECT_NEAR(p.distance / r.distance, 1, 2e-4);
  }
  // The largest gaps go into the test report, so a loss of accuracy can be seen while the limits
  // still hold.
  RecordProperty("largest_planet_longitude_gap_deg", std::to_string(worst_planet));
  RecordProperty("largest_moon_longitude_gap_deg", std::to_string(worst_moon));
}

// At the kernel moments 1.0 and 0.0 (series times 0 and -1 before delta T)
// the entry points give the theories' own values, reduced.
TEST(TheoryDispatcher, EqualsTheSeriesAfterTheReduction) {
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  for (double T : {1.0, 0.0}) {
    SCOPED_TRACE(T);
    const double Te = EphemerisTime(T);
    const EclipticPosition sun = SolarCoordinates(Te - 1);

    double hl, hb, gl, gb, r, ra, dec;
    d.SunPosition(T, hl, hb, gl, gb, r, ra, dec);
    // The body is the Sun itself, so its own heliocentric coordinates are zero and only the solar
    // coordinates place it.
    GeocentricResult g =
        GeocentricPosition(Te - 1, 0, 0, 0, sun.L, sun.B, sun.R, kReduceSun, kApparent);
    // The vector is turned to the equator first, then nutation is applied, and only then are the
    // angles taken. The exact comparisons below depend on the dispatcher doing the same arithmetic
    // in the same order.
    EclipticToEquatorialVector(Te - 1, g.geo);
    ApplyNutation(Te - 1, g.geo);
    PolarCoordinates polar = CartesianToPolar(g.geo);
    double lon = 0, lat = 0;
    // This conversion takes the kernel time Te, not the series time Te - 1 used by the steps
    // above.
    EquatorialToEcliptic(Te, polar.phi, polar.theta, lon, lat);
    EXPECT_EQ(hl, sun.L);
    EXPECT_EQ(hb, -sun.B);
    EXPECT_EQ(r, sun.R);
    EXPECT_EQ(ra, polar.phi);
    EXPECT_EQ(dec, polar.theta);
    EXPECT_EQ(gl, lon);
    EXPECT_EQ(gb, lat);
    EXPECT_EQ(d.LastSun().Longitude, lon);
    EXPECT_EQ(d.LastSun().Te, Te);

    const EclipticPosition mars = MarsCoordinates(Te - 1);
    double mhl, mhb, mhr, mgl, mgb, mgr, mra, mdec, dl, db;
    Vector3 helio, geo;
    ASSERT_TRUE(
        d.PlanetPosition(4, T, mhl, mhb, mhr, mgl, mgb, mgr, helio, geo, mra, mdec, dl, db));
    g = GeocentricPosition(Te - 1, mars.L, mars.B, mars.R, sun.L, sun.B, sun.R, kReduceMars,
                           kApparent);
    const PolarCoordinates helio_polar = CartesianToPolar(g.helio);
    EclipticToEquatorialVector(Te - 1, g.geo);
    ApplyNutation(Te - 1, g.geo);
    polar = CartesianToPolar(g.geo);
    EquatorialToEcliptic(Te, polar.phi, polar.theta, lon, lat);
    // The heliocentric place goes through a vector and back to angles, so it matches the series
    // only to rounding. Against the polar form of that same vector the longitude is exact.
    EXPECT_NEAR(mhl, mars.L, 1e-9);
    EXPECT_NEAR(mhb, mars.B, 1e-9);
    EXPECT_NEAR(mhr, mars.R, 1e-12);
    EXPECT_EQ(mhl, helio_polar.phi);
    EXPECT_EQ(mgr, polar.R);
    EXPECT_EQ(mra, polar.phi);
    EXPECT_EQ(mdec, polar.theta);
    EXPECT_EQ(mgl, lon);
    EXPECT_EQ(mgb, lat);
    EXPECT_EQ(geo.x, g.geo.x);
    // Mars moves between 0.3 and 0.8 deg a day outside its loops.
    EXPECT_GT(std::fabs(dl), 0.1);
    EXPECT_LT(std::fabs(dl), 0.8);

    // The lunar theory gives right ascension and declination directly, so only the turn to the
    // ecliptic remains to be done.
    const EquatorialPosition moon = MoonEquatorial(Te - 1);
    double ml, mb, md, black, node, moon_ra, moon_dec;
    d.MoonPosition(T, ml, mb, md, black, node, moon_ra, moon_dec);
    EquatorialToEcliptic(Te, moon.ra, moon.dec, lon, lat);
    EXPECT_EQ(moon_ra, moon.ra);
    EXPECT_EQ(ml, lon);
    EXPECT_EQ(mb, lat);
    // The factor brings the theory's lunar distance to astronomical units, the unit of the other
    // bodies' distances.
    EXPECT_EQ(md, moon.R * 4.26346e-05);
  }
}

TEST(TheoryDispatcher, DeltaTSwitchAndAberrationSwitch) {
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  EXPECT_EQ(d.EphemerisMoment(1.0), EphemerisTime(1.0));
  const Position with_delta_t = Moon(d, 1.0);
  // The dispatcher already exists at this point, so it must look at the switch on each call. With
  // the switch off, the ephemeris moment is the given moment itself.
  settings.ApplyDeltaT = false;
  EXPECT_EQ(d.EphemerisMoment(1.0), 1.0);
  const Position without = Moon(d, 1.0);
  // About 98 s of the Moon's motion (0.55"/s).
  EXPECT_NEAR(AngleGap(with_delta_t.longitude, without.longitude), 0.015, 0.005);

  settings.ApplyDeltaT = true;
  const Position apparent = Sun(d, 1.0);
  settings.UseVLight = 0;
  const Position geometric = Sun(d, 1.0);
  // The annual aberration holds the Sun back by 20.5".
  EXPECT_NEAR(std::remainder(geometric.longitude - apparent.longitude, 360) * 3600, 20.5, 0.5);
}

TEST(TheoryDispatcher, LastSunIsTheCallersToSeeAndReset) {
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  EXPECT_FALSE(d.LastSun().Valid);
  const Position first = Body(d, 6, 0.5);
  const Position other = Body(d, 6, 0.9);
  EXPECT_NE(first.longitude, other.longitude);
  // The call for 0.9 has replaced the stored Sun, so going back to 0.5 must give the first result
  // again with nothing left over from 0.9.
  const Position again = Body(d, 6, 0.5);
  EXPECT_EQ(again.longitude, first.longitude);
  EXPECT_EQ(again.distance, first.distance);

  // A planet asked for without the Sun of its moment gets that Sun first.
  d.LastSun().Reset();
  EXPECT_FALSE(d.LastSun().Valid);
  const Position alone = Planet(d, 6, 0.5);
  EXPECT_EQ(alone.longitude, first.longitude);
  // Now the stored Sun is valid but belongs to another moment. A check of Valid alone would let it
  // through and spoil the planet's place; the Te below shows that it was replaced.
  Sun(d, 0.9);
  const Position stale = Planet(d, 6, 0.5);
  EXPECT_EQ(stale.longitude, first.longitude);
  EXPECT_EQ(d.LastSun().Te, EphemerisTime(0.5));

  // The program-wide dispatcher is the same machinery over the program's
  // settings.
  TheoryDispatcher& program = ProgramDispatcher();
  double hl, hb, gl, gb, r, ra, dec;
  SunPosition(0.5, hl, hb, gl, gb, r, ra, dec);
  EXPECT_TRUE(program.LastSun().Valid);
  EXPECT_EQ(&program.Settings(), &Calculation());
  // This needs the program's settings to agree with a default CalculationSettings in whatever
  // affects the Sun.
  EXPECT_EQ(gl, Sun(d, 0.5).longitude);
}

// Everything one entry point gives for a body, Sun, Moon or planet.
std::vector<double> AllOutputs(TheoryDispatcher& d, int body, double T) {
  // The Sun and the Moon fill seven slots. A planet fills all ten, the last two being the daily
  // changes, and its two vectors follow at 10 to 12 and 13 to 15.
  double v[10];
  if (body == 0) {
    d.SunPosition(T, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    // Pointers do not convert to double, so the braces build the vector from the range v to v + 7
    // and not from two elements.
    return {v, v + 7};
  }
  if (body == 1) {
    d.MoonPosition(T, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    return {v, v + 7};
  }
  Vector3 helio, geo;
  EXPECT_TRUE(d.PlanetPosition(body, T, v[0], v[1], v[2], v[3], v[4], v[5], helio, geo, v[6], v[7],
                               v[8], v[9]));
  std::vector<double> out(v, v + 10);
  out.insert(out.end(), {helio.x, helio.y, helio.z, geo.x, geo.y, geo.z});
  return out;
}

// The Sun and the rotations of the last moment serve the bodies asked for
// after it: whatever came before, in whatever order and with whatever
// switches, a body gets what a dispatcher that never saw another moment
// gives it, bit for bit; and the place without the daily changes is the
// position's.
TEST(TheoryDispatcher, ABodyIsWhatAFreshDispatcherGives) {
  struct Step {
    double T;
    int body;
    bool light;
    bool delta_t;
  };
  // The order matters, because each step inherits what the earlier ones stored. Some steps change
  // the body at one moment, some return to an earlier moment, and some keep T and flip only a
  // switch, where a Sun matched by T alone would be wrong. The steps at -3.5 reach the Keplerian
  // longitudes of bodies 7 and 8.
  const Step steps[] = {
      {0.5, 0, true, true},    {0.5, 4, true, true},  {0.5, 1, true, true},  {0.5, 9, true, true},
      {1.24, 9, true, true},   {1.24, 0, true, true}, {1.24, 2, true, true}, {0.5, 2, true, true},
      {0.5, 2, false, true},   {0.5, 0, false, true}, {0.5, 0, true, true},  {0.5, 7, true, false},
      {0.5, 1, true, false},   {-3.5, 7, true, true}, {-3.5, 8, true, true}, {-3.5, 0, true, true},
      {1.24, 3, false, false}, {1.24, 6, true, true},
  };
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "T " << step.T << " body " << step.body << " light "
                                    << step.light << " delta T " << step.delta_t);
    settings.UseVLight = step.light ? 1 : 0;
    settings.ApplyDeltaT = step.delta_t;
    // A copy gives the fresh dispatcher the switches of this step in an object of its own.
    CalculationSettings fresh_settings = settings;
    TheoryDispatcher fresh(fresh_settings);
    // Vectors compare element by element without tolerance, so a single NaN also fails the step.
    EXPECT_EQ(AllOutputs(d, step.body, step.T), AllOutputs(fresh, step.body, step.T));
    if (step.body < 2) continue;
    PlanetPlace place;
    ASSERT_TRUE(d.PlanetPlaceAt(step.body, step.T, place));
    const std::vector<double> p = AllOutputs(fresh, step.body, step.T);
    const std::vector<double> from_place = {
        place.helio_longitude, place.helio_latitude, place.helio_distance,  place.geo_longitude,
        place.geo_latitude,    place.geo_distance,   place.right_ascension, place.declination};
    // The first eight planet outputs stand in the order of from_place; the daily changes at 8 and
    // 9 have no counterpart there.
    EXPECT_EQ(from_place, std::vector<double>(p.begin(), p.begin() + 8));
    EXPECT_EQ(place.geo_vector.z, p[15]);
  }
  PlanetPlace place;
  // The Moon is not a planet: the call refuses and marks the place missing, even though this place
  // was never filled.
  EXPECT_FALSE(d.PlanetPlaceAt(1, 0.5, place));
  EXPECT_TRUE(IsMissing(place.geo_longitude));
}

TEST(TheoryDispatcher, BadBodyNumber) {
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  // 0 and 1 are the Sun and the Moon, which have entry points of their own; -1 and 10 lie just
  // outside the range of bodies.
  for (int body : {-1, 0, 1, 10}) {
    SCOPED_TRACE(body);
    // The outputs start at zero, so a missing value afterwards proves that the refused call wrote
    // it.
    double hl = 0, hb = 0, hr = 0, gl = 0, gb = 0, gr = 0, ra = 0, dec = 0, dl = 0, db = 0;
    Vector3 helio, geo;
    EXPECT_FALSE(d.PlanetPosition(body, 1.0, hl, hb, hr, gl, gb, gr, helio, geo, ra, dec, dl, db));
    EXPECT_TRUE(IsMissing(gl));
    EXPECT_TRUE(IsMissing(hr));
    EXPECT_TRUE(IsMissing(geo.z));
    EXPECT_TRUE(IsMissing(db));
  }
}

TEST(TheoryDispatcher, MeanAndTrueNode) {
  CalculationSettings settings;
  settings.MeanMoonNode = 1;
  TheoryDispatcher d(settings);
  double lon, lat, dist, black, node, ra, dec;
  // At ephemeris time 0 the mean node is 259.183275. UniversalFor reaches that time only
  // approximately, hence the limit of 1e-6; with delta T off, 0.0 is met exactly and 1e-12 holds.
  d.MoonPosition(UniversalFor(0.0), lon, lat, dist, black, node, ra, dec);
  EXPECT_NEAR(node, 259.183275, 1e-6);
  // 334.329555 + 180 is 514.329555, which reduces to 154.329555.
  EXPECT_NEAR(black, 334.329555 + 180 - 360, 1e-6);
  settings.ApplyDeltaT = false;
  d.MoonPosition(0.0, lon, lat, dist, black, node, ra, dec);
  EXPECT_NEAR(node, 259.183275, 1e-12);
  EXPECT_NEAR(LunarNodeLongitude(0.0, true), 259.183275, 1e-12);
  // The true node swings up to 1.6 deg about the mean one; both in 0..360.
  for (double Te : {-3.0, 0.33, 1.0, 1.07, 2.0}) {
    SCOPED_TRACE(Te);
    const double mean = LunarNodeLongitude(Te, true);
    const double true_node = LunarNodeLongitude(Te, false);
    EXPECT_GE(mean, 0);
    EXPECT_LT(mean, 360);
    EXPECT_LE(AngleGap(mean, true_node), 1.6 + 1e-9);
  }
}

TEST(TheoryDispatcher, KeplerEquation) {
  EXPECT_EQ(SolveKeplerEquation(0, 0.2), 0);
  // Negative anomalies and those beyond a full turn are included because the solution must stay in
  // the same turn as M: for 1000 it must lie near 1000, not near 280.
  for (double M : {5.0, 90.0, 200.0, -30.0, 1000.0}) {
    for (double e : {0.0, 0.009, 0.046, 0.2}) {
      SCOPED_TRACE(std::to_string(M) + " " + std::to_string(e));
      const double E = SolveKeplerEquation(M, e);
      // Puts the solution back into the equation instead of comparing it with a table. All terms
      // are in degrees, so e is converted too: 0.2 becomes about 11.46.
      EXPECT_NEAR(E - e * kRadiansToDegrees * std::sin(E * kDegreesToRadians), M, 1e-4);
    }
  }
  EXPECT_TRUE(std::isnan(SolveKeplerEquation(std::nan(""), 0.05)));  // ends all the same
}

// Reference: the Swiss Ephemeris at the ephemeris moments (TT) JD 2287182.5
// (Te = -3.5, 1550), 2305447.5 (Te = -3.0) and 2451545.0 (Te = 1.0):
//   swetest -bj<jd> -p7 / -p8 -fJPlbR -head -nodefl
TEST(TheoryDispatcher, KeplerianOrbitsOfUranusAndNeptune) {
  struct Row {
    double Te;
    int body;
    double longitude;
  } rows[] = {
      {-3.5, 7, 183.3259857}, {-3.5, 8, 33.6595010}, {-3.0, 7, 27.2384005},
      {-3.0, 8, 147.7236151}, {1.0, 7, 314.8091460}, {1.0, 8, 303.1929800},
  };
  CalculationSettings settings;
  // The reference moments are already ephemeris times, so delta T must not be added again.
  settings.ApplyDeltaT = false;
  TheoryDispatcher d(settings);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.Te) + " body " + std::to_string(r.body));
    // The orbit gives a heliocentric place; the Sun's longitude and distance at the same moment
    // are needed to see it from the Earth.
    Sun(d, r.Te);
    const int row = r.body == 7 ? kKeplerRowUranus : kKeplerRowNeptune;
    const double kepler =
        KeplerGeocentricLongitude(row, r.Te, d.LastSun().Longitude, d.LastSun().Distance);
    EXPECT_LT(AngleGap(kepler, r.longitude), 0.05);
  }
}

TEST(TheoryDispatcher, UranusBefore1600TakesTheKeplerianLongitude) {
  CalculationSettings settings;
  TheoryDispatcher d(settings);
  const double T = UniversalFor(-3.5);
  const double Te = d.EphemerisMoment(T);
  // The choice of longitude depends on Te, not T, so the test makes sure that it is on the early
  // side of the limit.
  ASSERT_LT(Te, -3.0);
  // Body 8 takes the Keplerian longitude as well, though the test's name mentions only Uranus.
  for (int body : {7, 8}) {
    SCOPED_TRACE(body);
    Sun(d, T);
    const double kepler =
        KeplerGeocentricLongitude(body == 7 ? kKeplerRowUranus : kKeplerRowNeptune, Te,
                                  d.LastSun().Longitude, d.LastSun().Distance);
    double hl, hb, hr, gl, gb, gr, ra, dec, dl, db;
    Vector3 helio, geo;
    ASSERT_TRUE(d.PlanetPosition(body, T, hl, hb, hr, gl, gb, gr, helio, geo, ra, dec, dl, db));
    EXPECT_EQ(gl, kepler);
    // Latitude, distances and equatorial position stay the series' ones.
    const EclipticPosition series =
        body == 7 ? UranusCoordinates(Te - 1) : NeptuneCoordinates(Te - 1);
    EXPECT_NEAR(hr, series.R, 1e-12);
    EXPECT_NEAR(hb, series.B, 1e-9);
    double series_lon = 0, series_lat = 0;
    // Right ascension and declination still come from the series, so turning them to the ecliptic
    // recovers the longitude that was replaced.
    EquatorialToEcliptic(Te, ra, dec, series_lon, series_lat);
    EXPECT_EQ(gb, series_lat);
    EXPECT_NE(gl, series_lon);
    // The two longitudes differ, but a large gap would mean a wrong orbit row or a Sun of another
    // moment.
    EXPECT_LT(AngleGap(gl, series_lon), 0.5);
  }
  // From Te = -3.0 on the series' longitude stands.
  const double later = UniversalFor(-2.9);
  Sun(d, later);
  double hl, hb, hr, gl, gb, gr, ra, dec, dl, db;
  Vector3 helio, geo;
  ASSERT_TRUE(d.PlanetPosition(7, later, hl, hb, hr, gl, gb, gr, helio, geo, ra, dec, dl, db));
  double series_lon = 0, series_lat = 0;
  EquatorialToEcliptic(d.EphemerisMoment(later), ra, dec, series_lon, series_lat);
  EXPECT_EQ(gl, series_lon);
}

}  // namespace
}  // namespace pendrel
