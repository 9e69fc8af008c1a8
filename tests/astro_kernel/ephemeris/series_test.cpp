/*
 * Checks the analytical Sun, Moon and planet series from three sides. The compute functions are
 * called through kSeriesBodies and held against published positions, against the longitude range 0
 * to below 360, and against themselves on repeated calls. The coefficient tables are then read
 * directly, by row counts, by the order of their T rows and by quoted sample rows, so a damaged
 * row shows up even where its effect on a position is too small to see. The last tests take the
 * helpers alone: the tables of sines and cosines of multiples, and the fraction function. T counts
 * Julian centuries from J2000.0 throughout.
 */
#include <cmath>
#include <limits>
#include <span>

#include <gtest/gtest.h>

#include "astro_kernel/ephemeris/lunar_terms.h"
#include "astro_kernel/ephemeris/planetary_terms.h"
#include "astro_kernel/ephemeris/series_terms.h"
#include "astro_kernel/ephemeris/solar_terms.h"
#include "astro_kernel/ephemeris/venus_saturn_uranus_terms.h"
#include "series_bodies.h"

namespace pendrel {
namespace {

using test::kSeriesBodies;

// Values of the published series at J2000.0 (T = 0) and JD 2415020.0
// (T = -1), each to the digits given; NaN marks a value not given.
struct PublishedValue {
  // Used directly as a subscript into kSeriesBodies, so that array has to stay ordered by its
  // index field without gaps.
  int body;
  double T;
  double L, B, R;
  // Decimals given in print, which set the tolerance of each comparison. Where the value is kNone
  // the count is 0 and has no effect.
  int l_digits, b_digits, r_digits;
};

// NaN can stand for "not given" because no real coordinate equals it, whereas 0 would be a
// possible latitude.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

const PublishedValue kPublished[] = {
    {0, 0, 280.3775, 0.0002, 0.98333, 4, 4, 5}, {0, -1, 279.6444, kNone, 0.98327, 4, 0, 5},
    {1, 0, 223.319, 5.171, 63.096, 3, 3, 3},    {1, -1, 265.293, 0.462, 58.087, 3, 3, 3},
    {2, 0, 253.783, -3.022, 0.46647, 3, 3, 5},  {2, -1, 199.683, kNone, kNone, 3, 0, 0},
    {3, 0, 182.603, 3.265, 0.72021, 3, 3, 5},   {3, -1, 342.340, -3.388, 0.72747, 3, 3, 5},
    {4, 0, 359.447, -1.420, 1.39120, 3, 3, 5},  {4, -1, 286.147, kNone, kNone, 3, 0, 0},
    {5, 0, 36.295, -1.175, 4.96540, 3, 3, 5},   {5, -1, 234.498, kNone, kNone, 3, 0, 0},
    {6, 0, 45.722, -2.303, 9.18383, 3, 3, 5},   {6, -1, 266.499, 1.104, 10.06685, 3, 3, 5},
    {7, 0, 316.417, -0.685, 19.92407, 3, 3, 5}, {7, -1, 248.650, 0.066, 18.99286, 3, 3, 5},
    {8, 0, 303.933, 0.242, 30.1203, 3, 3, 4},   {8, -1, 85.693, kNone, kNone, 3, 0, 0},
    {9, 0, 250.545, 11.161, 30.2235, 3, 3, 4},  {9, -1, 75.753, kNone, kNone, 3, 0, 0},
};

// Accepts half a unit of the last printed decimal, the most that rounding in print can account
// for: 3 digits allow 0.0005, 5 digits 0.000005. The extra 1e-12 keeps a value lying right on that
// half unit from failing through binary rounding.
void ExpectToDigits(double published, double computed, int digits, const char* what) {
  // Has to come before the comparison, since a difference from NaN is NaN and EXPECT_NEAR would
  // fail on it.
  if (std::isnan(published)) return;
  EXPECT_NEAR(computed, published, 0.5 * std::pow(10.0, -digits) + 1e-12) << what;
}

TEST(AnalyticalSeries, PublishedValuesAtJ2000AndJ1900) {
  for (const PublishedValue& p : kPublished) {
    const auto& body = kSeriesBodies[p.body];
    SCOPED_TRACE(testing::Message() << body.name << " T=" << p.T);
    const EclipticPosition e = body.compute(p.T);
    ExpectToDigits(p.L, e.L, p.l_digits, "L");
    ExpectToDigits(p.B, e.B, p.b_digits, "B");
    ExpectToDigits(p.R, e.R, p.r_digits, "R");
  }
}

TEST(AnalyticalSeries, PlutoPrecessionFrom1950) {
  // At 1950.0 itself the precession is the identity.
  const EclipticPosition e = PlutoCoordinates(0.0);
  // Working copies, because PrecessFrom1950 takes longitude and latitude by reference and
  // overwrites them; e keeps the starting values for the comparison. T = -0.5 is half a century
  // before J2000.0, hence 1950.0.
  double l = e.L, b = e.B;
  PrecessFrom1950(-0.5, l, b);
  EXPECT_NEAR(l, e.L, 1e-6);
  EXPECT_NEAR(b, e.B, 1e-6);
  // The series' own values at J2000.0 before precession (249.847, 11.168)
  // become the published J2000.0 result.
  double l50 = 249.847, b50 = 11.168;
  // Half a century of precession should add about 0.5 * 1.397 = 0.6985 degrees, and 249.847 +
  // 0.698 gives the expected 250.545. Input and expected value are each rounded to three decimals,
  // so the tolerance is wider than the 0.0005 of one rounding alone.
  PrecessFrom1950(0.0, l50, b50);
  EXPECT_NEAR(l50, 250.545, 0.0015);
  EXPECT_NEAR(b50, 11.161, 0.0015);
}

TEST(AnalyticalSeries, PrecessionFoldsEveryQuadrantIntoRange) {
  // X <= 0 is the half-turn branch; X = 0 exactly gives +-90 degrees.
  for (double l : {0.0, 89.0, 174.4, 180.0, 264.4, 270.0, 359.9}) {
    // These moments push the longitude over the 0/360 seam from both sides. With t = -3.0 the
    // shift is 1.397 * -2.5, about -3.49 degrees, so 0 must come out near 356.5; with t = 1.0 it
    // is about +2.10, so 359.9 must come out near 2.0. The remainder below measures the shift
    // across that seam, where a plain difference would be off by 360.
    for (double t : {-3.0, -0.5, 0.0, 1.0}) {
      double L = l, B = 10.0;
      PrecessFrom1950(t, L, B);
      EXPECT_GE(L, 0.0);
      EXPECT_LT(L, 360.0);
      // General precession: about 1.40 degrees per century from 1950.0.
      EXPECT_NEAR(std::remainder(L - l, 360.0), 1.397 * (t + 0.5), 0.02) << l << " " << t;
    }
  }
}

TEST(AnalyticalSeries, LongitudeStaysInRangeAndCallsRepeatExactly) {
  for (const auto& body : kSeriesBodies) {
    SCOPED_TRACE(body.name);
    // Negative T with small fractional sums, far past and future, every
    // ~13.7 days across six centuries.
    for (double T = -4.0; T <= 2.0; T += 0.000376) {
      const EclipticPosition a = body.compute(T);
      // ASSERT ends the test at the first bad moment; the loop makes about 16,000 steps per body,
      // and EXPECT could print a failure for each of them.
      ASSERT_GE(a.L, 0.0) << T;
      ASSERT_LT(a.L, 360.0) << T;
    }
    for (double T : {-1.0, -0.123456, 0.0, 0.5}) {
      const EclipticPosition a = body.compute(T);
      // A call for another moment goes between the two equal ones, so anything a series function
      // kept from its previous call would now belong to the wrong T and change b. The results are
      // compared exactly, as the same input has to give the same bits.
      const EclipticPosition other = body.compute(T + 0.37);
      const EclipticPosition b = body.compute(T);
      EXPECT_EQ(a.L, b.L);
      EXPECT_EQ(a.B, b.B);
      EXPECT_EQ(a.R, b.R);
      // Guards the check itself: if the function ignored T, the three equalities above would hold
      // without proving anything.
      EXPECT_NE(a.L, other.L);
    }
  }
}

TEST(AnalyticalSeries, MoonLongitudeJustBelowFullCircleStaysBelow360) {
  // Scan finely around a moment where the Moon passes the equinox.
  for (double T = -0.5; T < -0.5 + 0.0008; T += 1e-7) {
    // The window of 0.0008 centuries is about 29.2 days, longer than the Moon's 27.3-day circuit,
    // so it holds a passage through 0 wherever it starts. A step of 1e-7 is some 5 minutes, or
    // about 0.05 degrees of motion, which brings samples close to the seam, where rounding in the
    // fold could yield exactly 360.
    const EclipticPosition m = LunarCoordinates(T);
    ASSERT_GE(m.L, 0.0);
    ASSERT_LT(m.L, 360.0);
  }
}

// Term tables: counts of the published series per group, and a few rows
// quoted with the series, to catch a lost, doubled or shifted row.
struct GroupCount {
  const char* name;
  // A view of the table, not a copy, so the checks read the same rows as the series code.
  std::span<const series::SeriesTerm> rows;
  std::size_t count;
  std::size_t time_rows;  // rows with IT != 0
};

// The comparison yields a bool that adds 0 or 1, so rows with a higher power of T count once like
// the others.
std::size_t TimeRows(std::span<const series::SeriesTerm> rows) {
  std::size_t n = 0;
  for (const auto& r : rows) n += r.it != 0;
  return n;
}

TEST(SeriesTables, GroupsHavePublishedRowCounts) {
  using namespace series;
  const GroupCount groups[] = {
      {"Sun Venus", kSunVenusTerms, 23, 3},
      {"Sun Mars", kSunMarsTerms, 13, 0},
      {"Sun Jupiter", kSunJupiterTerms, 12, 0},
      {"Sun Saturn", kSunSaturnTerms, 4, 0},
      {"Mercury Venus", kMercuryVenusTerms, 36, 8},
      {"Mercury Earth", kMercuryEarthTerms, 7, 0},
      {"Mercury Jupiter", kMercuryJupiterTerms, 10, 0},
      {"Mercury Saturn", kMercurySaturnTerms, 1, 0},
      {"Venus Mercury", kVenusMercuryTerms, 4, 0},
      {"Venus Earth", kVenusEarthTerms, 27, 3},
      {"Venus Mars", kVenusMarsTerms, 3, 0},
      {"Venus Jupiter", kVenusJupiterTerms, 6, 0},
      {"Venus Saturn", kVenusSaturnTerms, 2, 0},
      {"Mars Venus", kMarsVenusTerms, 12, 0},
      {"Mars Earth", kMarsEarthTerms, 53, 6},
      {"Mars Jupiter", kMarsJupiterTerms, 29, 0},
      {"Mars Saturn", kMarsSaturnTerms, 12, 0},
      {"Jupiter Saturn", kJupiterSaturnTerms, 48, 10},
      {"Jupiter Uranus", kJupiterUranusTerms, 2, 0},
      {"Saturn Jupiter", kSaturnJupiterTerms, 54, 14},
      {"Saturn Uranus", kSaturnUranusTerms, 14, 0},
      {"Saturn Neptune", kSaturnNeptuneTerms, 3, 0},
      {"Uranus Jupiter", kUranusJupiterTerms, 7, 0},
      {"Uranus Saturn", kUranusSaturnTerms, 19, 2},
      {"Uranus Neptune", kUranusNeptuneTerms, 35, 6},
      {"Uranus Jupiter-Saturn", kUranusJupiterSaturnTerms, 9, 2},
      {"Neptune Jupiter", kNeptuneJupiterTerms, 5, 0},
      {"Neptune Saturn", kNeptuneSaturnTerms, 6, 0},
      {"Neptune Uranus", kNeptuneUranusTerms, 24, 3},
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g.name);
    EXPECT_EQ(g.rows.size(), g.count);
    // Checked besides the total because a wrong T flag leaves the number of rows unchanged, as
    // does a lost row made up for by a doubled one.
    EXPECT_EQ(TimeRows(g.rows), g.time_rows);
    // A T row follows the row whose argument it scales.
    for (std::size_t k = 0; k < g.rows.size(); ++k) {
      if (g.rows[k].it == 0) continue;
      // A T row cannot open a group. The assertion also protects the lines below, where k - 1
      // would wrap around for an unsigned k of 0 and read outside the table.
      ASSERT_GT(k, 0u);
      // The flag has to climb by one from row to row under the same pair of multiples: {1,0,0},
      // {1,0,1}, {1,0,2} passes, while {1,0,0}, {1,0,2} fails. Reordering a table by size of
      // coefficient would break this.
      EXPECT_EQ(g.rows[k].it, g.rows[k - 1].it + 1);
      EXPECT_EQ(g.rows[k].i1, g.rows[k - 1].i1);
      EXPECT_EQ(g.rows[k].i, g.rows[k - 1].i);
    }
  }
  // The Pluto and lunar tables have row types of their own, so they cannot be viewed as SeriesTerm
  // spans in the list above and only their lengths are checked here.
  EXPECT_EQ(std::size(kPlutoJupiterTerms), 18u);
  EXPECT_EQ(std::size(kPlutoSaturnTerms), 8u);
  EXPECT_EQ(std::size(kLunarSolarTerms1), 35u);
  EXPECT_EQ(std::size(kLunarSolarTerms2), 46u);
  EXPECT_EQ(std::size(kLunarSolarTerms3), 23u);
  EXPECT_EQ(std::size(kLunarLatitudeTerms), 10u);
}

struct QuotedRow {
  const char* name;
  std::span<const series::SeriesTerm> rows;
  series::SeriesTerm row;
};

// Exact comparison of floating-point fields is right here: nothing is computed, and the same
// decimal literal converts to the same value on both sides. A changed last digit therefore counts
// as a different row.
bool SameRow(const series::SeriesTerm& a, const series::SeriesTerm& b) {
  return a.i1 == b.i1 && a.i == b.i && a.it == b.it && a.dlc == b.dlc && a.dls == b.dls &&
         a.drc == b.drc && a.drs == b.drs && a.dbc == b.dbc && a.dbs == b.dbs;
}

// Finds the row at any position, so a match says nothing about order; the T row check in the count
// test covers that in part.
bool Contains(std::span<const series::SeriesTerm> rows, const series::SeriesTerm& row) {
  for (const auto& r : rows) {
    if (SameRow(r, row)) return true;
  }
  return false;
}

TEST(SeriesTables, QuotedRowsArePresent) {
  using namespace series;
  const QuotedRow quoted[] = {
      {"Sun Venus", kSunVenusTerms, {1, 0, 0, -0.22, 6892.76, -16707.37, -0.54, 0, 0}},
      {"Sun Venus", kSunVenusTerms, {1, 0, 1, -0.06, -17.35, 42.04, -0.15, 0, 0}},
      {"Sun Venus", kSunVenusTerms, {1, 0, 2, -0.01, -0.05, 0.13, -0.02, 0, 0}},
      {"Sun Venus", kSunVenusTerms, {2, 0, 0, 0, 71.98, -139.57, 0, 0, 0}},
      {"Sun Venus", kSunVenusTerms, {1, -1, 0, 2.35, -4.23, -4.75, -2.64, 0, 0}},
      {"Sun Venus", kSunVenusTerms, {2, -2, 0, -4.70, 2.90, 8.28, 13.42, 0.01, -0.01}},
      {"Sun Mars", kSunMarsTerms, {2, -2, 0, 1.96, 0.57, -1.32, 4.55, 0, 0.01}},
      {"Sun Mars", kSunMarsTerms, {5, -8, 0, 0.05, 0.01, -0.02, 0.10, 0, 0}},
      {"Sun Jupiter", kSunJupiterTerms, {1, -1, 0, -7.21, -0.06, 0.13, -16.27, 0, -0.02}},
      {"Sun Jupiter", kSunJupiterTerms, {2, -2, 0, 0.14, -2.73, 9.23, 0.48, 0, 0}},
      {"Sun Saturn", kSunSaturnTerms, {0, -1, 0, 0, 0.32, 0.01, 0, 0, 0}},
      {"Sun Saturn", kSunSaturnTerms, {1, -1, 0, -0.08, -0.41, 0.97, -0.18, 0, -0.01}},
      {"Mercury Venus",
       kMercuryVenusTerms,
       {1, 0, 0, 259.74, 84547.39, -78342.34, 0.01, 11683.22, 21203.79}},
      {"Mercury Venus", kMercuryVenusTerms, {1, 0, 1, 2.30, 5.04, -7.52, 0.02, 138.55, -71.01}},
      {"Mercury Saturn", kMercurySaturnTerms, {1, -2, 0, -0.19, 0.33, 0, 0, 0, 0}},
      {"Mars Earth",
       kMarsEarthTerms,
       {1, 0, 0, -5.32, 38481.97, -141856.04, 0.40, -6321.67, 1876.89}},
      {"Mars Earth", kMarsEarthTerms, {1, 0, 1, -1.12, 37.98, -138.67, -2.93, 37.28, 117.48}},
      {"Mars Venus", kMarsVenusTerms, {0, -1, 0, -0.01, -0.03, 0.10, -0.04, 0, 0}},
      {"Jupiter Saturn",
       kJupiterSaturnTerms,
       {1, 0, 0, -113.1, 19998.6, -25208.2, -142.2, -4670.7, 288.9}},
      {"Jupiter Saturn", kJupiterSaturnTerms, {-1, -1, 0, -0.2, 1.4, 2.0, 0.6, 0.1, -0.2}},
      {"Jupiter Uranus", kJupiterUranusTerms, {1, -1, 0, 0.4, 0.9, 0, 0, 0, 0}},
      {"Jupiter Uranus", kJupiterUranusTerms, {1, -2, 0, 0.4, 0.4, -0.4, 0.3, 0, 0}},
      {"Neptune Uranus",
       kNeptuneUranusTerms,
       {1, 0, 0, 32.3, 3549.5, -25880.2, 235.8, -6360.5, 374.0}},
      {"Neptune Jupiter", kNeptuneJupiterTerms, {1, -1, 0, -17.6, -29.3, 416.1, -250.0, 0, 0}},
      {"Venus Earth", kVenusEarthTerms, {1, 0, 0, 2.37, 2793.23, -4899.07, 0.11, 9995.27, 7027.22}},
      {"Venus Earth", kVenusEarthTerms, {1, 0, 1, 0.10, -19.65, 34.40, 0.22, 64.95, -86.10}},
      {"Venus Mercury", kVenusMercuryTerms, {1, -1, 0, 0, 0, 0.06, -0.09, 0.01, 0}},
      {"Venus Saturn", kVenusSaturnTerms, {0, -1, 0, 0, 0.21, 0, 0, 0, -0.01}},
      {"Saturn Jupiter", kSaturnJupiterTerms, {0, -1, 0, 12.0, -1.4, -13.9, 6.4, 1.2, -1.8}},
      {"Saturn Jupiter",
       kSaturnJupiterTerms,
       {1, 0, 0, -348.3, 22907.7, -52915.5, -752.2, -3266.5, 8314.4}},
      {"Saturn Jupiter", kSaturnJupiterTerms, {1, 0, 1, -225.2, -146.2, 337.7, -521.3, 79.6, 17.4}},
      {"Saturn Jupiter", kSaturnJupiterTerms, {1, 1, 0, 0.9, 0.4, -1.8, 1.9, 0.2, 0.2}},
      {"Saturn Neptune", kSaturnNeptuneTerms, {1, -1, 0, -1.3, -1.2, 2.3, -2.5, 0, 0}},
      {"Uranus Neptune",
       kUranusNeptuneTerms,
       {1, 0, 0, -78.1, 19518.1, -90718.2, -334.7, 2759.5, -311.9}},
      {"Uranus Neptune", kUranusNeptuneTerms, {1, 0, 3, 0, -0.5, 2.4, 0, 0, 0}},
      {"Uranus Jupiter", kUranusJupiterTerms, {1, -1, 0, -21.2, 48.7, -455.5, -198.8, 0, 0}},
      {"Uranus Jupiter-Saturn",
       kUranusJupiterSaturnTerms,
       {-2, -4, 0, -0.7, 0.4, -1.5, -2.5, 0, 0}},
  };
  for (const auto& q : quoted) {
    SCOPED_TRACE(testing::Message()
                 << q.name << " row " << q.row.i1 << "," << q.row.i << "," << q.row.it);
    EXPECT_TRUE(Contains(q.rows, q.row));
  }
  // Pluto's rows have no T flag.
  const auto& pj = kPlutoJupiterTerms;
  // Pluto's quoted rows are looked up by position, so these lines also fail if a row is inserted
  // or lost ahead of them.
  EXPECT_EQ(pj[0].dls, 100924.08);
  EXPECT_EQ(pj[0].drc, -960396.0);
  EXPECT_EQ(pj[1].dlc, 3274.74);
  EXPECT_EQ(pj[1].dbs, -6049.72);
  EXPECT_EQ(kPlutoSaturnTerms[0].dlc, -29.47);
  EXPECT_EQ(kPlutoSaturnTerms[0].dbs, -17.55);
}

TEST(SeriesTables, QuotedLunarRowsStandAtTheirPlaces) {
  using namespace series;
  auto same = [](const LunarSolarTerm& a, const LunarSolarTerm& b) {
    return a.coeff_l == b.coeff_l && a.coeff_s == b.coeff_s && a.coeff_g == b.coeff_g &&
           a.coeff_p == b.coeff_p && a.p == b.p && a.q == b.q && a.r == b.r && a.s == b.s;
  };
  const LunarSolarTerm first[] = {{13.902, 14.06, -0.001, 0.2607, 0, 0, 0, 4},
                                  {2369.912, 2373.36, 0.601, 28.2333, 0, 0, 0, 2},
                                  {-125.154, -112.79, -0.725, -0.9781, 0, 0, 0, 1},
                                  {22639.500, 22609.07, 0.079, 186.5398, 1, 0, 0, 0},
                                  {-4586.465, -4578.13, -0.077, 34.3117, 1, 0, 0, -2}};
  for (const auto& row : first) {
    bool found = false;
    // Looks anywhere in the table, since the quoted rows need not be neighbours. Only first[0] is
    // tied to a place, by the check after the loop.
    for (const auto& r : kLunarSolarTerms1) found = found || same(r, row);
    EXPECT_TRUE(found) << row.coeff_l;
  }
  EXPECT_TRUE(same(kLunarSolarTerms1[0], first[0]));
  // Fixed subscripts catch a shift that a search would miss: dropping a row ahead of index 2 would
  // move the row expected there to index 1.
  EXPECT_TRUE(same(kLunarSolarTerms2[0], {0.283, 1.53, -0.111, 0.0060, 1, -1, 0, 4}));
  EXPECT_TRUE(same(kLunarSolarTerms2[2], {147.687, 138.76, 0.679, 1.1528, 1, -1, 0, 0}));
  EXPECT_TRUE(same(kLunarSolarTerms3[0], {0.415, 0.10, 0, 0.0013, 0, 1, 2, 0}));
  EXPECT_TRUE(same(kLunarSolarTerms3[1], {-2.152, -2.26, 0, -0.0066, 0, 1, 2, -2}));
  const LunarLatitudeTerm lat[] = {{-526.069, 0, 0, 1, -2}, {-3.352, 0, 0, 1, -4},
                                   {44.297, 1, 0, 1, -2},   {20.599, -1, 0, 1, 0},
                                   {-24.649, -2, 0, 1, 0},  {10.985, 0, -1, 1, -2}};
  for (const auto& row : lat) {
    bool found = false;
    for (const auto& r : kLunarLatitudeTerms)
      found = found || (r.coeff_n == row.coeff_n && r.p == row.p && r.q == row.q && r.r == row.r &&
                        r.s == row.s);
    EXPECT_TRUE(found) << row.coeff_n;
  }
}

TEST(SeriesMachinery, PerturberTableIsBuiltExactlyToItsDepth) {
  // A group whose rows reach -8 fills -8..0 of its table and nothing below.
  series::AngleMultiples<-9, 1> table;
  // Lies far outside -1 to 1, so no sine or cosine can be mistaken for it, and an entry still
  // holding it was not written.
  constexpr double kMarker = 12345.0;
  table.Set(-9, {kMarker, kMarker});
  table.Set(1, {kMarker, kMarker});
  const double m = 0.7;
  // The last two arguments are the lowest and highest multiple to fill. With -8 and 0, the
  // neighbours at -9 and 1 must keep their markers, which sit on the two ends of the table's
  // range.
  table.BuildPerturber(m, -8, 0);
  EXPECT_EQ(table.c(-9), kMarker);
  EXPECT_EQ(table.s(-9), kMarker);
  EXPECT_EQ(table.c(1), kMarker);
  for (int k = -8; k <= 0; ++k) {
    // Each entry is held against a direct call for k * m; the small tolerance leaves room for
    // rounding if the entries are built up from one another.
    EXPECT_NEAR(table.c(k), std::cos(k * m), 1e-14) << k;
    EXPECT_NEAR(table.s(k), std::sin(k * m), 1e-14) << k;
  }
  // A group with a positive multiple gets it too.
  table.BuildPerturber(m, -2, 1);
  EXPECT_NEAR(table.c(1), std::cos(m), 1e-15);
  EXPECT_NEAR(table.s(1), std::sin(m), 1e-15);
  // The second build reaches down to -2 only, so the marker from the start of the test has to
  // survive it as well.
  EXPECT_EQ(table.c(-9), kMarker);
}

TEST(SeriesMachinery, OwnTableMirrorsNegativeMultiples) {
  series::AngleMultiples<-2, 16> own;
  const double m = 2.1;
  own.BuildOwn(m);
  // Covers the whole range of the table. The cosine must be the same for k and -k while the sine
  // changes sign, so a mirror step that forgot the sign would fail at -1 and -2. The tolerance is
  // wider than for the perturber table because the multiples run up to 16.
  for (int k = -2; k <= 16; ++k) {
    EXPECT_NEAR(own.c(k), std::cos(k * m), 1e-13) << k;
    EXPECT_NEAR(own.s(k), std::sin(k * m), 1e-13) << k;
  }
}

TEST(SeriesMachinery, SeriesFracFoldsIntoUnitInterval) {
  struct Case {
    double x, expected;
  } cases[] = {{0.0, 0.0},  {0.25, 0.25}, {-0.25, 0.75},        {3.5, 0.5},
               {-3.5, 0.5}, {-1.0, 0.0},  {1e6 + 0.125, 0.125}, {-1e-17, 0.0}};
  for (const auto& c : cases) {
    // The last case is the delicate one. For x = -1e-17 the floor is -1, and x + 1 rounds to
    // exactly 1.0 in a double, which lies outside the interval; the function must give 0 instead.
    // A longitude made from such a fraction would otherwise come out as 360. The case -0.25 gives
    // 0.75, as the fold goes up from the floor and does not drop the sign.
    const double f = series::SeriesFrac(c.x);
    EXPECT_DOUBLE_EQ(f, c.expected) << c.x;
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
}

}  // namespace
}  // namespace pendrel
