#pragma once
// Reading a chart record by coordinate kind, the compact positions record,
// harmonic positions and conversions between arrays of doubles, singles and
// 6-byte reals.
//
// Coordinate kinds 0..10: 0 geocentric longitude, 1 geocentric latitude,
// 2 right ascension, 3 declination, 4 heliocentric longitude, 5 sidereal
// longitude, 6 draconic longitude, 7 mundane position, 8 declination
// longitude, 9 phase, 10 heliocentric latitude. Kinds 1, 3 and 10 (and any
// above 10) are signed: measured north or south, not around the circle.
#include <array>
#include <cstdint>
#include <span>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/real6.h"

namespace pendrel {

inline constexpr int kKindMax = 10;
constexpr int KindMax() {
  return kKindMax;
}
// True for the signed kinds 1, 3, 10 and every kind above 10.
constexpr bool KindHasSign(int kind) {
  return kind == 1 || kind == 3 || kind >= 10;
}

// A compact copy of all positions of a chart record.
struct TPositionsRec {
  ObjectFlags Flags{};
  std::uint8_t Filled = 0;
  ChartValues<kChartObjectCount> GeoLongitude = MissingValues<kChartObjectCount>();    // kind 0
  ChartValues<kChartObjectCount> HelioLongitude = MissingValues<kChartObjectCount>();  // kind 4
  ChartValues<kChartObjectCount> DeclinationLongitude =
      MissingValues<kChartObjectCount>();                                                 // kind 8
  ChartValues<kChartObjectCount> Declination = MissingValues<kChartObjectCount>();        // kind 3
  ChartValues<kChartBodyCount> GeoLatitude = MissingValues<kChartBodyCount>();            // kind 1
  ChartValues<kChartBodyCount> RightAscension = MissingValues<kChartBodyCount>();         // kind 2
  ChartValues<kChartBodyCount> HelioLatitude = MissingValues<kChartBodyCount>();          // kind 10
  ChartValues<kChartBodyCount> MundanePosition = MissingValues<kChartBodyCount>();        // kind 7
  ChartValues<kChartBodyCount> GeoDistance = MissingValues<kChartBodyCount>();            // AU
  std::array<float, kChartPhaseCount> PhaseValue = MissingPhases();                       // kind 9
  ChartValues<kChartObjectCount> SiderealLongitude = MissingValues<kChartObjectCount>();  // 5
  ChartValues<kChartObjectCount> DraconicLongitude = MissingValues<kChartObjectCount>();  // 6
};

// The value of one object in one kind, or 1e10 where the kind does not apply
// to the object: kinds 0, 5, 6, 8 all 40 objects; 4 objects 0, 2..14, 30, 34;
// 9 objects 0..9; 10 objects 2..14; 1, 2, 3, 7 objects 0..14; none above 10.
double ChartValue(const TChartRec& chart, int kind, int object);
// The same on a positions record, where kind 3 applies to all 40 objects.
double PositionsValue(const TPositionsRec& positions, int kind, int object);
// PositionsValue times n, normalised to [0, 360) for the circular kinds; 1e10
// stays 1e10.
double PositionsHarmonicValue(const TPositionsRec& positions, int kind, double n, int object);

// Copies flags and all arrays and sets the filled byte to 1.
void CopyChartPositions(const TChartRec& chart, TPositionsRec& out);
// The same copy without touching the filled byte.
void PositionsFromChart(TPositionsRec& out, const TChartRec& chart);
// Marks every position value absent; flags and the filled byte stay.
void ClearPositions(TPositionsRec& positions);

// The objects whose geocentric longitude is present.
void ValidPositionSet(const TChartRec& chart, ObjectSet& out);
// The chart's flags: 1 for members of set1, else 9 for members of set2, else 0.
void SetFlagsFromSets(TChartRec& chart, const ObjectSet& set1, const ObjectSet& set2);

// Harmonic n of all 40 values of a kind: present values of the planets and
// points become n x value normalised to [0, 360) for the circular kinds
// (signed kinds stay as they are); the house cusps are turned with the
// ascendant A, keeping their sizes: c becomes c + n A - A, normalised.
void HarmonicChartValues(const TChartRec& chart, int kind, double n,
                         std::span<double, kChartObjectCount> out);
void HarmonicPositionsValues(const TPositionsRec& positions, int kind, double n,
                             std::span<double, kChartObjectCount> out);
// The same for the flagged objects only (others 1e10), with signed kinds
// multiplied by n without normalising.
void ScaledChartValues(const TPositionsRec& positions, const ObjectFlags& flags, int kind,
                       std::span<double, kChartObjectCount> out, double n);
// One harmonic value; for the ascendant itself n x A.
double HarmonicValueOfObject(const TChartRec& chart, int kind, int object, double n);

// Element by element; a value that cannot be converted becomes 1e10.
void DoublesToReal6Array(std::span<const double, kChartObjectCount> values,
                         std::span<Real6, kChartObjectCount> out);
void Real6ToDoublesArray(std::span<const Real6, kChartObjectCount> values,
                         std::span<double, kChartObjectCount> out);
void DoublesToSingles15(std::span<const double, kChartBodyCount> values,
                        std::span<float, kChartBodyCount> out);
void SinglesToDoubles15(std::span<const float, kChartBodyCount> values,
                        std::span<double, kChartBodyCount> out);
// All 40 doubles become 1e10, then the first 15 take the singles.
void SinglesToDoubles40(std::span<const float, kChartBodyCount> values,
                        std::span<double, kChartObjectCount> out);
// The first 15 of 40 doubles as singles.
void Doubles40ToSingles15(std::span<const double, kChartObjectCount> values,
                          std::span<float, kChartBodyCount> out);

}  // namespace pendrel
