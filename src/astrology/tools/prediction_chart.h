#pragma once
// What the prediction techniques window computes beside its drawing, as
// plain functions: the list of the techniques it offers, the dignity grid
// of a technique's objects, the stepping of the moment by half a bar, the
// alpha of its transparency bar, its planet colours and the mapping of the
// zodiac onto a price range.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"

namespace pendrel {

class TScanList;
class TScan;

// The techniques whose "Use" is on, in list order: their names and their
// positions in the list.
struct TOfferedTechniques {
  std::vector<std::string> Names;
  std::vector<int> Positions;
};
TOfferedTechniques OfferedTechniques(const TScanList& list);

// Coordinate kinds 0, 2 and 4 are longitudes (taken modulo 360 after the
// harmonic).
bool IsLongitudeKind(int kind);

// The value of object `object` for the grid and the scale: v times the
// harmonic, modulo 360 for a longitude kind; 1e10 stays 1e10.
double HarmonicValue(double value, int harmonic, int kind);

// One row of the dignity grid: the object, its position (harmonic applied)
// and the planets of the classical and modern domicile, Egyptian and
// Ptolemaic terms, face and decanate of that longitude (100 for none).
struct TDignityRow {
  int Object = 0;
  double Position = 0;
  std::array<int, 6> Rulers{};
};
// The rulers' kinds in the grid's column order.
inline constexpr std::array<int, 6> kDignityRulerKinds = {0, 8, 2, 3, 4, 5};
// Rows for the objects 0..39 that have a value, in object order; none for
// a coordinate kind that is not a longitude. `values` are the technique's
// values of the kind by object (1e10 for none).
std::vector<TDignityRow> DignityRows(const std::array<double, 40>& values, int kind, int harmonic);
// The grid's two header rows.
const std::array<std::string, 8>& DignityHeader1();
const std::array<std::string, 8>& DignityHeader2();

// The moment half a bar ahead (direction +1) or back (-1) of `moment`, when
// it stays within first..last; none while the moment is 1e10.
std::optional<double> SteppedMoment(double moment, int direction, double bar_interval, double first,
                                    double last);

// The window's alpha for the transparency bar's position 0..200.
int AlphaForBar(int position);

// Glyph colours of the objects (0x00BBGGRR).
std::uint32_t TechniquePlanetColor(int object);

// The price range of the scale: the prices at 0 and at 360 degrees, put in
// order; none when they are equal.
struct TPriceRange {
  double Low = 0;
  double High = 0;
};
std::optional<TPriceRange> PriceRange(double at_zero, double at_full);
// The price of a longitude on that scale.
double PriceOfLongitude(const TPriceRange& range, double longitude);

// The natal object mask a new window starts with: the planets 0..9 and the
// ascendant (18) used, the other cusps (19..29) in the second role, all
// other objects off.
ObjectFlags PredictionNatalMask();

// The technique wheel's mode: with "Nat" the natal chart inside and the
// technique chart around it (2), without the technique chart alone (0).
int PredictionWheelMode(bool natal);

// The natal objects the price scale shows (those the natal chart uses).
const std::array<int, 13>& PredictionNatalScaleObjects();

}  // namespace pendrel
