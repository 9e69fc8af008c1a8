#include "astro_kernel/chart/zodiac_rulers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

enum : int { Su = 0, Mo = 1, Me = 2, Ve = 3, Ma = 4, Ju = 5, Sa = 6, Ur = 7, Ne = 8, Pl = 9 };

TEST(ZodiacRuler, TableCases) {
  const struct {
    int kind;
    double longitude;
    int ruler;
  } kCases[] = {
      // A border belongs to the range that starts there.
      {kRulerClassical, 30.0, Ve},
      {kRulerClassical, 29.9999, Ma},
      {kRulerClassical, 0.0, Ma},
      {kRulerEgyptianTerms, 6.0, Ve},
      {kRulerPtolemaicTerms, 6.0, Ve},
      {kRulerFaces, 10.0, Su},
      {kRulerFaces, 359.9, Ma},
      {kRulerExaltation, 75.0, kNoRuler},
      {kRulerExaltation, 315.0, Me},
      {kRulerExaltation, 165.0, Me},
      {kRulerFall, 135.0, Me},
      {kRulerFall, 345.0, Me},
      {kRulerFall, 45.0, kNoRuler},
      {kRulerModern, 225.0, Pl},
      {kRulerModern, 315.0, Ur},
      {kRulerModern, 345.0, Ne},
      {kRulerModernDetriment, 45.0, Pl},
      {kRulerModernDetriment, 135.0, Ur},
      {kRulerModernDetriment, 165.0, Ne},
      {kRulerDetriment, 135.0, Sa},
      {kRulerClassicalDuads, 0.0, Ma},
      {kRulerClassicalDuads, 2.5, Ve},
      {kRulerClassicalDuads, 29.99, Ju},
      {kRulerModernDuads, 17.5, Pl},
      {kRulerClassicalDuads, 17.5, Ma},
      {kRulerDecanates, 5.0, Ma},
      {kRulerDecanates, 15.0, Su},
      {kRulerDecanates, 25.0, Ju},
      {kRulerDecanates, 275.0, Sa},
      {kRulerDecanates, 285.0, Ve},
      {kRulerDecanates, 295.0, Me},
      {kRulerDecanates, 355.0, Ma},
      {kRulerPtolemaicTerms, 200.0, Me},
      {kRulerEgyptianTerms, 359.0, Sa},
      // Outside the circle, the missing value and unknown kinds: no ruler.
      {kRulerClassical, 360.0, kNoRuler},
      {kRulerClassical, -0.5, kNoRuler},
      {kRulerClassicalDuads, kMissing, kNoRuler},
      {kRulerFaces, std::nan(""), kNoRuler},
      {12, 10.0, kNoRuler},
      {-1, 10.0, kNoRuler},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ZodiacRuler(c.kind, c.longitude), c.ruler)
        << "kind " << c.kind << " at " << c.longitude;
  }
}

TEST(ZodiacRuler, SchemesHoldTheirClassicalInvariants) {
  for (double lon = 0.25; lon < 360; lon += 0.5) {
    const double opposite = std::fmod(lon + 180, 360);
    // The detriment is the ruler of the opposite sign; the fall the
    // exaltation of the opposite sign.
    EXPECT_EQ(ZodiacRuler(kRulerDetriment, lon), ZodiacRuler(kRulerClassical, opposite)) << lon;
    EXPECT_EQ(ZodiacRuler(kRulerModernDetriment, lon), ZodiacRuler(kRulerModern, opposite)) << lon;
    EXPECT_EQ(ZodiacRuler(kRulerFall, lon), ZodiacRuler(kRulerExaltation, opposite)) << lon;
    EXPECT_EQ(SubdivisionRuler(0, lon), ZodiacRuler(kRulerClassical, lon));
    EXPECT_EQ(SubdivisionRuler(1, lon), ZodiacRuler(kRulerEgyptianTerms, lon));
    EXPECT_EQ(SubdivisionRuler(2, lon), ZodiacRuler(kRulerPtolemaicTerms, lon));
    EXPECT_EQ(SubdivisionRuler(3, lon), ZodiacRuler(kRulerFaces, lon));
    EXPECT_EQ(SubdivisionRuler(4, lon), ZodiacRuler(kRulerDecanates, lon));
    EXPECT_EQ(SubdivisionRuler(5, lon), ZodiacRuler(kRulerDetriment, lon));
  }
  EXPECT_EQ(SubdivisionRuler(6, 10), kNoRuler);
  // Each sign gives one term to each of Mercury, Venus, Mars, Jupiter and
  // Saturn, in both term schemes.
  for (int kind : {kRulerEgyptianTerms, kRulerPtolemaicTerms}) {
    for (int sign = 0; sign < 12; ++sign) {
      int seen[10] = {};
      int last = -1;
      for (double d = 0.25; d < 30; d += 0.5) {
        const int p = ZodiacRuler(kind, sign * 30 + d);
        if (p != last) ++seen[p];
        last = p;
      }
      for (int p : {Me, Ve, Ma, Ju, Sa})
        EXPECT_EQ(seen[p], 1) << "kind " << kind << " sign " << sign + 1;
    }
  }
}

TEST(SubdivisionBoundaryCrossed, TableCases) {
  const struct {
    int kind;
    double lon1, lon2, boundary;
  } kCases[] = {
      {kRulerClassical, 29.5, 30.5, 30},
      {kRulerClassical, 30.5, 29.5, 30},  // retrograde
      {kRulerClassical, 359.5, 0.5, 0},
      {kRulerClassical, 10, 11, kMissing},
      {kRulerEgyptianTerms, 5.5, 6.5, 6},
      {kRulerClassical, 30.0, 30.4, 30},  // a position on the boundary counts
      {kRulerClassical, 25, 65, 30},      // two boundaries: the smaller
      {kRulerFaces, 19.0, 21.0, 20},
      {kRulerClassicalDuads, 4.9, 5.1, 5.0},
      {kRulerClassicalDuads, 5.1, 4.9, 5.0},
      {kRulerClassicalDuads, 1.0, 4.0, kMissing},  // longer than one duad
      {kRulerClassicalDuads, 1.0, 3.5, 2.5},       // exactly 2.5 still counts
      {kRulerClassicalDuads, 0.5, 2.0, kMissing},  // same duad
      {kRulerModernDuads, 359.0, 0.5, 0},
      {12, 29.5, 30.5, kMissing},
      {kRulerClassical, kMissing, 30.5, kMissing},
      {kRulerClassicalDuads, 4.9, kMissing, kMissing},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SubdivisionBoundaryCrossed(c.kind, c.lon1, c.lon2), c.boundary)
        << "kind " << c.kind << " from " << c.lon1 << " to " << c.lon2;
  }
}

// The starts of the terms as the published tables give them (Ptolemy,
// Tetrabiblos I.20-21: the Egyptian and the Ptolemaic terms), and each
// boundary the start of a term that the ruler tables agree on.
TEST(TermBoundaries, BeginAsThePublishedTablesAndMatchTheRulers) {
  const std::array<double, 7> egyptian = {0, 6, 12, 20, 25, 30, 38};
  const std::array<double, 7> ptolemaic = {0, 6, 14, 21, 26, 30, 38};
  for (std::size_t i = 0; i < egyptian.size(); ++i) {
    EXPECT_EQ(EgyptianTerms()[i], egyptian[i]);
    EXPECT_EQ(PtolemaicTerms()[i], ptolemaic[i]);
  }
  const struct {
    const char* name;
    const std::array<double, 60>& starts;
    int kind;
  } tables[] = {{"Egyptian", EgyptianTerms(), kRulerEgyptianTerms},
                {"Ptolemaic", PtolemaicTerms(), kRulerPtolemaicTerms}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    for (std::size_t i = 0; i < 60; ++i) {
      // Five terms a sign, the first at the sign's start.
      if (i % 5 == 0) {
        EXPECT_EQ(t.starts[i], 30.0 * static_cast<double>(i / 5));
      }
      if (i > 0) {
        EXPECT_LT(t.starts[i - 1], t.starts[i]);
      }
      const double end = i + 1 < 60 ? t.starts[i + 1] : 360.0;
      EXPECT_EQ(ZodiacRuler(t.kind, t.starts[i]), ZodiacRuler(t.kind, end - 1e-9));
      // Within a sign each term has a ruler of its own.
      if (i % 5 != 0) {
        EXPECT_NE(ZodiacRuler(t.kind, t.starts[i]), ZodiacRuler(t.kind, t.starts[i] - 1e-9));
      }
    }
  }
}

TEST(SunAboveHorizon, HousesSevenToTwelve) {
  TChartRec chart;
  chart.GeoLongitude[0] = 200;
  EXPECT_FALSE(SunAboveHorizon(chart));  // no cusps
  for (int h = 1; h <= 12; ++h) chart.GeoLongitude[17 + h] = 30.0 * (h - 1);
  EXPECT_TRUE(SunAboveHorizon(chart));  // house 7
  chart.GeoLongitude[0] = 359;
  EXPECT_TRUE(SunAboveHorizon(chart));  // house 12
  chart.GeoLongitude[0] = 100;
  EXPECT_FALSE(SunAboveHorizon(chart));  // house 4
}

}  // namespace
}  // namespace pendrel
