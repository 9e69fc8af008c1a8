/*
 * Finds the planet ruling a longitude under twelve schemes, and the subdivision boundary that a
 * step between two longitudes crosses. Ten schemes are expanded at compile time into tables of
 * ascending ranges, which the ruler lookup, the lists of term starts and the boundary search all
 * share, so they cannot disagree. The two duad schemes have no table and are worked out from 2.5
 * degree steps. SubdivisionRuler only translates its own numbering and passes the call on to
 * ZodiacRuler.
 */
#include "astro_kernel/chart/zodiac_rulers.h"

#include <array>
#include <cmath>

#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

const char* const kZodiacRulerKindLabels[kZodiacRulerKindCount] = {
    "Classical Ruler", "Detriment",         "Egiptian Terms",  "Ptolemey Terms",
    "Faces",           "Decanates",         "Exaltation",      "Fall",
    "Modern Ruler",    "Modernd Detriment", "Classical Duads", "Modern Duads"};

namespace {

// These values leave ZodiacRuler unchanged as its result, so they must stay equal to the planet
// numbers of the chart record. No marks a sign without a ruler in a scheme.
enum : int {
  Su = 0,
  Mo = 1,
  Me = 2,
  Ve = 3,
  Ma = 4,
  Ju = 5,
  Sa = 6,
  Ur = 7,
  Ne = 8,
  Pl = 9,
  No = kNoRuler
};

// Planet per sign (Aries .. Pisces) in the sign schemes.
using SignColumn = std::array<int, 12>;
constexpr SignColumn kClassicalRuler = {Ma, Ve, Me, Mo, Su, Me, Ve, Ma, Ju, Sa, Sa, Ju};
// This is kClassicalRuler turned by six signs. The fall and modern detriment columns stand in the
// same relation to their partners, so a change in one column needs the same change in the other.
constexpr SignColumn kDetriment = {Ve, Ma, Ju, Sa, Sa, Ju, Ma, Ve, Me, Mo, Su, Me};
// Mercury is exalted in Virgo and Aquarius, and falls in Pisces and Leo.
constexpr SignColumn kExaltation = {Su, Mo, No, Ju, No, Me, Sa, No, No, Ma, Me, Ve};
constexpr SignColumn kFall = {Sa, No, No, Ma, Me, Ve, Su, Mo, No, Ju, No, Me};
constexpr SignColumn kModernRuler = {Ma, Ve, Me, Mo, Su, Me, Ve, Pl, Ju, Sa, Ur, Ne};
constexpr SignColumn kModernDetriment = {Ve, Pl, Ju, Sa, Ur, Ne, Ma, Ve, Me, Mo, Su, Me};

// Terms: per sign five planets, each with the degree within the sign at which
// its term ends.
struct Term {
  int planet;
  // The end is exclusive: the degree itself already belongs to the next term.
  int end;
};
using TermTable = std::array<std::array<Term, 5>, 12>;
// In each row the ends must rise and the last must be 30; otherwise FromTerms would leave a gap or
// an overlap in the circle.
constexpr TermTable kEgyptianTerms = {{
    {{{Ju, 6}, {Ve, 12}, {Me, 20}, {Ma, 25}, {Sa, 30}}},
    {{{Ve, 8}, {Me, 14}, {Ju, 22}, {Sa, 27}, {Ma, 30}}},
    {{{Me, 6}, {Ju, 12}, {Ve, 17}, {Ma, 24}, {Sa, 30}}},
    {{{Ma, 7}, {Ve, 13}, {Me, 19}, {Ju, 26}, {Sa, 30}}},
    {{{Ju, 6}, {Ve, 11}, {Sa, 18}, {Me, 24}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 17}, {Ju, 21}, {Ma, 28}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 14}, {Ju, 21}, {Ve, 28}, {Ma, 30}}},
    {{{Ma, 7}, {Ve, 11}, {Me, 19}, {Ju, 24}, {Sa, 30}}},
    {{{Ju, 12}, {Ve, 17}, {Me, 21}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ju, 14}, {Ve, 22}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 13}, {Ju, 20}, {Ma, 25}, {Sa, 30}}},
    {{{Ve, 12}, {Ju, 16}, {Me, 19}, {Ma, 28}, {Sa, 30}}},
}};
constexpr TermTable kPtolemaicTerms = {{
    {{{Ju, 6}, {Ve, 14}, {Me, 21}, {Ma, 26}, {Sa, 30}}},
    {{{Ve, 8}, {Me, 15}, {Ju, 22}, {Sa, 26}, {Ma, 30}}},
    {{{Me, 7}, {Ju, 14}, {Ve, 21}, {Sa, 25}, {Ma, 30}}},
    {{{Ma, 6}, {Ju, 13}, {Me, 20}, {Ve, 27}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 13}, {Ve, 19}, {Ju, 25}, {Ma, 30}}},
    {{{Me, 7}, {Ve, 13}, {Ju, 18}, {Sa, 24}, {Ma, 30}}},
    {{{Sa, 6}, {Ve, 11}, {Ju, 19}, {Me, 24}, {Ma, 30}}},
    {{{Ma, 6}, {Ju, 14}, {Ve, 21}, {Me, 27}, {Sa, 30}}},
    {{{Ju, 8}, {Ve, 14}, {Me, 19}, {Sa, 25}, {Ma, 30}}},
    {{{Ve, 6}, {Me, 12}, {Ju, 19}, {Ma, 25}, {Sa, 30}}},
    {{{Sa, 6}, {Me, 12}, {Ve, 20}, {Ju, 25}, {Ma, 30}}},
    {{{Ve, 8}, {Ju, 14}, {Me, 20}, {Ma, 26}, {Sa, 30}}},
}};

// One subdivision: Lo <= longitude < Hi, degrees of the whole circle.
struct Range {
  int planet;
  double lo;
  double hi;
};
// A table in ascending order from 0 to 360 without gaps; at most 60 ranges.
struct RangeTable {
  // Sixty places are what the terms need, 12 signs of 5; the sign tables fill 12 and the decans
  // 36.
  std::array<Range, 60> ranges{};
  int count = 0;
};

constexpr RangeTable FromSigns(const SignColumn& column) {
  RangeTable t;
  for (int s = 0; s < 12; ++s) t.ranges[t.count++] = Range{column[s], 30.0 * s, 30.0 * (s + 1)};
  return t;
}

constexpr RangeTable FromTerms(const TermTable& terms) {
  RangeTable t;
  for (int s = 0; s < 12; ++s) {
    int start = 0;
    for (const Term& term : terms[s]) {
      // Each term starts where the one before it ended. In the second sign (s = 1) the Egyptian
      // term {Me, 14} follows {Ve, 8} and becomes 38 <= longitude < 44.
      t.ranges[t.count++] = Range{term.planet, 30.0 * s + start, 30.0 * s + term.end};
      start = term.end;
    }
  }
  return t;
}

// The 36 decans from Aries 0 in the Chaldean order, repeated.
constexpr RangeTable Faces() {
  // 36 is not a multiple of 7: the last decan has 35 % 7 = 0, so Ma holds both 350..360 and 0..10.
  constexpr int kOrder[7] = {Ma, Su, Ve, Me, Mo, Sa, Ju};
  RangeTable t;
  for (int d = 0; d < 36; ++d) t.ranges[t.count++] = Range{kOrder[d % 7], 10.0 * d, 10.0 * (d + 1)};
  return t;
}

// Decan k of sign s belongs to the ruler of the sign s + 4k (same triplicity).
constexpr RangeTable Decanates() {
  RangeTable t;
  for (int d = 0; d < 36; ++d) {
    const int sign = d / 3, k = d % 3;
    // Decan 4 (40..50 degrees) has sign 1 and k 1, so it takes the ruler of sign index 5, which is
    // Me.
    t.ranges[t.count++] = Range{kClassicalRuler[(sign + 4 * k) % 12], 10.0 * d, 10.0 * (d + 1)};
  }
  return t;
}

// The position in this array is the ruler kind 0..9, which ZodiacRuler and
// SubdivisionBoundaryCrossed use directly as the index.
constexpr std::array<RangeTable, 10> kTables = {FromSigns(kClassicalRuler),
                                                FromSigns(kDetriment),
                                                FromTerms(kEgyptianTerms),
                                                FromTerms(kPtolemaicTerms),
                                                Faces(),
                                                Decanates(),
                                                FromSigns(kExaltation),
                                                FromSigns(kFall),
                                                FromSigns(kModernRuler),
                                                FromSigns(kModernDetriment)};

// A NaN fails both comparisons and so counts as outside the circle.
bool InCircle(double longitude) {
  return longitude >= 0.0 && longitude < 360.0;
}

int RulerFromTable(const RangeTable& table, double longitude) {
  for (int i = 0; i < table.count; ++i) {
    const Range& r = table.ranges[i];
    // The half-open test gives a longitude on a boundary to the range that starts there, so
    // exactly one range matches.
    if (r.lo <= longitude && longitude < r.hi) return r.planet;
  }
  return kNoRuler;
}

}  // namespace

int ZodiacRuler(int kind, double longitude) {
  if (!InCircle(longitude)) return kNoRuler;
  if (kind >= 0 && kind < 10) return RulerFromTable(kTables[kind], longitude);
  if (kind == kRulerClassicalDuads || kind == kRulerModernDuads) {
    const int s = SignNumber(longitude);
    const int k = static_cast<int>(std::trunc(FloatMod(30, longitude) / 2.5));
    // Signs count from 1 here, and the first duad of a sign belongs to the sign itself. At 40
    // degrees s is 2 and k is 10 / 2.5 = 4, so the duad sign is 6 and the ruler Me.
    const int duad_sign = (s + k - 1) % 12 + 1;
    const SignColumn& column = kind == kRulerClassicalDuads ? kClassicalRuler : kModernRuler;
    return column[duad_sign - 1];
  }
  return kNoRuler;
}

namespace {

std::array<double, 60> TermStarts(const RangeTable& table) {
  std::array<double, 60> starts{};
  // Places past the table's count would stay 0; both term tables fill all 60.
  for (int i = 0; i < table.count; ++i) starts[static_cast<std::size_t>(i)] = table.ranges[i].lo;
  return starts;
}

}  // namespace

// The list is built on the first call and kept for the life of the program, so the reference can
// be held.
const std::array<double, 60>& EgyptianTerms() {
  static const std::array<double, 60> starts = TermStarts(kTables[kRulerEgyptianTerms]);
  return starts;
}

const std::array<double, 60>& PtolemaicTerms() {
  static const std::array<double, 60> starts = TermStarts(kTables[kRulerPtolemaicTerms]);
  return starts;
}

int SubdivisionRuler(int kind, double longitude) {
  // Position is the caller's kind, value the ZodiacRuler kind. The two numberings differ from 1
  // on: 1 here means Egyptian terms, which is kind 2 there.
  static constexpr int kAsZodiacKind[6] = {kRulerClassical,      kRulerEgyptianTerms,
                                           kRulerPtolemaicTerms, kRulerFaces,
                                           kRulerDecanates,      kRulerDetriment};
  if (kind < 0 || kind > 5) return kNoRuler;
  return ZodiacRuler(kAsZodiacKind[kind], longitude);
}

double SubdivisionBoundaryCrossed(int kind, double lon1, double lon2) {
  // A missing position, or one too large to reduce, crosses nothing.
  if (!std::isfinite(lon1) || !std::isfinite(lon2) || IsMissing(std::fabs(lon1)) ||
      IsMissing(std::fabs(lon2)))
    return kMissing;
  if (kind >= 0 && kind < 10) {
    const RangeTable& table = kTables[kind];
    // The scan runs upward from 0 and returns the first hit, which is why the smaller boundary
    // wins and a step across 0 reports 0.
    for (int i = 0; i < table.count; ++i)
      if (IsBetweenArc(lon1, table.ranges[i].lo, lon2)) return table.ranges[i].lo;
    return kMissing;
  }
  if (kind == kRulerClassicalDuads || kind == kRulerModernDuads) {
    const int i1 = static_cast<int>(std::trunc(FloatMod(360, lon1) / 2.5));
    const int i2 = static_cast<int>(std::trunc(FloatMod(360, lon2) / 2.5));
    const double d = ArcDifference(lon1, lon2);
    // A longer step could pass more than one duad boundary, so none is named; two positions in the
    // same duad have none between them.
    if (std::fabs(d) > 2.5 || i1 == i2) return kMissing;
    // The boundary is the start of whichever duad lies further along the zodiac. From 4.9 to 5.1
    // i2 is 2 and gives 5.0; from 5.1 back to 4.9 i1 is 2 and gives 5.0 as well.
    return d > 0 ? i2 * 2.5 : i1 * 2.5;
  }
  return kMissing;
}

bool SunAboveHorizon(const TChartRec& chart) {
  const int house = HouseOfLongitudeChart(chart, chart.GeoLongitude[0]);
  // Any house number outside 7..12 gives false.
  return house >= 7 && house <= 12;
}

}  // namespace pendrel
