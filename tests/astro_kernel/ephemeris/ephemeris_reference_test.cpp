// The analytical series against the Swiss Ephemeris (swetest, see the header
// of swetest_reference.txt for the exact commands and flags). The tolerances
// are the published accuracy of each series plus a margin: a wrong or shifted
// coefficient row shows as arc minutes, far outside them.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/reduction/geocentric_reduction.h"
#include "series_bodies.h"

namespace pendrel {
namespace {

using test::kSeriesBodies;

// In "equ" rows lon and lat hold right ascension and declination. Angles are in degrees and
// distances in astronomical units, for the Moon too.
struct ReferenceRow {
  std::string kind;  // "ecl" or "equ"
  int body;
  double jd;
  double lon, lat, dist;
};

std::vector<ReferenceRow> ReadReference() {
  std::vector<ReferenceRow> rows;
  std::ifstream in(std::string(PENDREL_TEST_DATA_DIR) + "/ephemeris/swetest_reference.txt");
  std::string line;
  // A file that can't be opened gives an empty table, and a line that doesn't parse is dropped
  // without a message. TableIsComplete notices both through its row counts.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    ReferenceRow r;
    s >> r.kind >> r.body >> r.jd >> r.lon >> r.lat >> r.dist;
    if (s) rows.push_back(r);
  }
  return rows;
}

const std::vector<ReferenceRow>& Reference() {
  // The file is read once, at the first call, and the tests share the rows.
  static const std::vector<ReferenceRow> rows = ReadReference();
  return rows;
}

// Day 2451545.0 is the epoch J2000 and a century has 36525 days: day 2415020.0 gives -1, which
// Year turns into 1900.
double CenturiesFromJ2000(double jd) {
  return (jd - 2451545.0) / 36525.0;
}
double Year(double jd) {
  return 2000.0 + CenturiesFromJ2000(jd) * 100.0;
}

constexpr double kEarthRadiusKm = 6378.14;
constexpr double kAuKm = 149597870.7;

// Arc seconds: longitude (scaled by cos latitude), latitude; distance relative.
struct Tolerance {
  double from_year, to_year;
  double lon, lat, dist;
};

struct BodyTolerance {
  int body;
  Tolerance t;
};

// Each row starts with an index into kSeriesBodies. The Moon, body 1, has two rows because its
// longitude is held to 10" after 1900 but only 30" before; Pluto, body 9, starts at 1890.
const BodyTolerance kEclipticTolerances[] = {
    {0, {1800, 2100, 3, 1, 1e-5}},  {1, {1900, 2100, 10, 5, 1e-4}}, {1, {1800, 1900, 30, 5, 1e-4}},
    {2, {1800, 2100, 4, 3, 2e-5}},  {3, {1800, 2100, 3, 3, 1e-5}},  {4, {1800, 2100, 4, 2, 2e-5}},
    {5, {1800, 2100, 8, 3, 3e-5}},  {6, {1800, 2100, 10, 4, 3e-5}}, {7, {1800, 2100, 12, 3, 3e-5}},
    {8, {1800, 2100, 30, 3, 5e-5}}, {9, {1890, 2100, 20, 4, 5e-5}},
};

struct Worst {
  double lon = 0, lat = 0, dist = 0;
  int count = 0;
};

TEST(EphemerisReference, TableIsComplete) {
  int ecl[10] = {}, equ[10] = {};
  for (const auto& r : Reference()) {
    // These must be ASSERTs, since body indexes the ten-element arrays below.
    ASSERT_GE(r.body, 0);
    ASSERT_LE(r.body, 9);
    (r.kind == "ecl" ? ecl : equ)[r.body]++;
  }
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(ecl[b], 300) << b;
    EXPECT_EQ(equ[b], 300) << b;
  }
}

TEST(EphemerisReference, SeriesAgreeWithSwissEphemeris) {
  for (const auto& bt : kEclipticTolerances) {
    const auto& body = kSeriesBodies[bt.body];
    SCOPED_TRACE(testing::Message() << body.name << " " << bt.t.from_year << "-" << bt.t.to_year);
    Worst w;
    for (const auto& r : Reference()) {
      if (r.kind != "ecl" || r.body != bt.body) continue;
      const double year = Year(r.jd);
      if (year < bt.t.from_year || year > bt.t.to_year) continue;
      const EclipticPosition e = body.compute(CenturiesFromJ2000(r.jd));
      // The Moon series gives its distance in Earth radii, so the reference is converted: 0.00257
      // au is about 60.3 radii.
      const double ref_dist = bt.body == 1 ? r.dist * kAuKm / kEarthRadiusKm : r.dist;
      // The remainder takes the short way round the circle: 359.9999 against 0.0001 degrees
      // differs by 0.72", not by almost a full turn. The cosine shrinks the difference to its true
      // size on the sky.
      const double dl =
          std::fabs(std::remainder(e.L - r.lon, 360.0)) * 3600.0 * std::cos(r.lat * M_PI / 180.0);
      const double db = std::fabs(e.B - r.lat) * 3600.0;
      const double dr = std::fabs(e.R - ref_dist) / ref_dist;
      w.lon = std::max(w.lon, dl);
      w.lat = std::max(w.lat, db);
      w.dist = std::max(w.dist, dr);
      ++w.count;
    }
    // Without a minimum of compared rows, an empty period would pass with all its worst errors at
    // zero.
    EXPECT_GE(w.count, 99);
    EXPECT_LT(w.lon, bt.t.lon);
    EXPECT_LT(w.lat, bt.t.lat);
    EXPECT_LT(w.dist, bt.t.dist);
    std::printf("%-8s %4.0f-%4.0f: worst dL %.2f\", dB %.2f\", dR/R %.1e\n", body.name,
                bt.t.from_year, bt.t.to_year, w.lon, w.lat, w.dist);
    RecordProperty(std::string(body.name) + "_max_dlon_arcsec", std::to_string(w.lon));
  }
}

// Geocentric right ascension and declination through the reduction chain
// (light time and aberration, mean obliquity, nutation) against apparent
// places of the Swiss Ephemeris; the Moon without light time or aberration.
EquatorialPosition ApparentPlace(int body, double T) {
  if (body == 1) return MoonEquatorial(T);
  // Slot 1 is only a filler, because the Moon has already returned above.
  static constexpr int kReductionNumber[10] = {kReduceSun,     0,
                                               kReduceMercury, kReduceVenus,
                                               kReduceMars,    kReduceJupiter,
                                               kReduceSaturn,  kReduceUranus,
                                               kReduceNeptune, kReducePluto};
  const EclipticPosition sun = SolarCoordinates(T);
  EclipticPosition helio;
  // For the Sun, helio keeps its default value, and kReduceSun tells the reduction which case it
  // has.
  if (body != 0) helio = kSeriesBodies[body].compute(T);
  GeocentricResult g = GeocentricPosition(T, helio.L, helio.B, helio.R, sun.L, sun.B, sun.R,
                                          kReductionNumber[body], kApparent);
  // Both calls change g.geo in place. Nutation is applied after the turn to the equator, so
  // swapping them would feed it an ecliptic vector.
  EclipticToEquatorialVector(T, g.geo);
  ApplyNutation(T, g.geo);
  const PolarCoordinates p = CartesianToPolar(g.geo);
  return {p.phi, p.theta, p.R};
}

TEST(EphemerisReference, ApparentPlacesAgreeWithSwissEphemeris) {
  // Arc seconds; the abbreviated nutation and first-order aberration add
  // about 1" to the series' own error.
  const double kTolerance[10] = {4, 12, 6, 10, 8, 10, 12, 14, 32, 22};
  // One limit per body serves both right ascension and declination.
  for (int b = 0; b < 10; ++b) {
    SCOPED_TRACE(kSeriesBodies[b].name);
    double worst_ra = 0, worst_dec = 0;
    for (const auto& r : Reference()) {
      if (r.kind != "equ" || r.body != b) continue;
      const double year = Year(r.jd);
      // Pluto begins at 1890 as in the ecliptic table; the other bodies are checked here only from
      // 1900.
      if (year < (b == 9 ? 1890 : 1900) || year > 2100) continue;
      const EquatorialPosition q = ApparentPlace(b, CenturiesFromJ2000(r.jd));
      // The cosine of the declination plays the same part here as that of the latitude in the
      // longitude check.
      worst_ra = std::max(worst_ra, std::fabs(std::remainder(q.ra - r.lon, 360.0)) * 3600.0 *
                                        std::cos(r.lat * M_PI / 180.0));
      worst_dec = std::max(worst_dec, std::fabs(q.dec - r.lat) * 3600.0);
    }
    std::printf("%-8s apparent: worst RA %.2f\", Dec %.2f\"\n", kSeriesBodies[b].name, worst_ra,
                worst_dec);
    EXPECT_LT(worst_ra, kTolerance[b]);
    EXPECT_LT(worst_dec, kTolerance[b]);
  }
}

}  // namespace
}  // namespace pendrel
