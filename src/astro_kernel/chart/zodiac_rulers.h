#pragma once
// Zodiacal dignities: which planet rules the part of the zodiac in which a
// longitude lies, by one of twelve classical and modern schemes, and which
// boundary of such a part a moving body crossed between two positions.
// Pure functions over constant tables.
#include <array>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// Planet numbers as in the chart record (0 Sun .. 9 Pluto); 100 = no planet.
inline constexpr int kNoRuler = 100;

// Ruler kinds of ZodiacRuler and SubdivisionBoundaryCrossed.
enum ZodiacRulerKind : int {
  kRulerClassical = 0,
  kRulerDetriment = 1,
  kRulerEgyptianTerms = 2,
  kRulerPtolemaicTerms = 3,
  kRulerFaces = 4,
  kRulerDecanates = 5,
  kRulerExaltation = 6,
  kRulerFall = 7,
  kRulerModern = 8,
  kRulerModernDetriment = 9,
  kRulerClassicalDuads = 10,
  kRulerModernDuads = 11,
};
inline constexpr int kZodiacRulerKindCount = 12;
// List labels of kinds 0..11, in this order.
extern const char* const kZodiacRulerKindLabels[kZodiacRulerKindCount];

// The planet that rules the subdivision holding `longitude` (0 <= lon < 360),
// each subdivision closed at its start and open at its end. 100 for a sign
// without an exaltation or a fall, and for a longitude outside [0, 360) (the
// missing value included) or a kind outside 0..11.
int ZodiacRuler(int kind, double longitude);

// The same tables in the numbering of the phenomena bands: 0 classical ruler,
// 1 Egyptian terms, 2 Ptolemaic terms, 3 faces, 4 decanates, 5 classical
// detriment. 100 outside 0..5.
int SubdivisionRuler(int kind, double longitude);

// The 60 boundaries of the Egyptian and of the Ptolemaic terms, degrees of
// the whole circle from 0 upward (each the start of one term), read from
// the tables behind ZodiacRuler.
const std::array<double, 60>& EgyptianTerms();
const std::array<double, 60>& PtolemaicTerms();

// The subdivision boundary (degrees) that lies on the shorter arc between two
// positions of a body, ends included; the smaller boundary when the step
// covers two, 0 for a step across 0. Duad kinds (10, 11) name a boundary only
// for steps of at most 2.5 degrees between neighbouring duads. 1e10 when no
// boundary lies between them, for a missing position or an unknown kind.
double SubdivisionBoundaryCrossed(int kind, double lon1, double lon2);

// True when the chart's Sun stands in houses 7..12 (above the horizon);
// false in houses 1..6 and when the chart has no house cusps.
bool SunAboveHorizon(const TChartRec& chart);

}  // namespace pendrel
