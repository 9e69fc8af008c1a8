#pragma once
// The criteria chooser's builders of gravitation (kind 30) and double
// position (kind 51) criteria, over the page's choices as one record, each
// definition appended as the builders do (no name, weight 1, no orb window,
// the kernel parameter 2.7).
#include <array>
#include <cstdint>

#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

struct TPositionChoice {
  ObjectSet Objects = ObjectSet::Range(0, 9);
  ObjectSet Signs{1};
  ObjectSet Houses;
  // Each object alone, else the set as a whole.
  bool EachAlone = true;
  // One definition per sign, then one per house; else one with both sets.
  bool OnePerPart = true;
  std::uint8_t Mode = 0;  // 0 position, 1 ingress
  int Extension = 0;      // per cent
  std::uint8_t Chart = 1;
  // The coordinate list: 0 geo, 1 helio, 2 sidereal, 3 in mundo.
  int Coordinate = 0;
  std::uint8_t HouseChart = 0;  // 0 natal houses, 1 transit houses
};
// The coordinate code of the position page's coordinate list.
std::uint8_t PositionCoordinateCode(int list_index);
// Position definitions (kind 0): in helio the objects without a
// heliocentric position and the houses are left out; a definition the list
// holds already (equal chart, objects, houses, signs, coordinate, mode and
// house chart) is not appended again.
void BuildPositions(const TPositionChoice& choice, TEvList& list);

// The twelve measures of the gravitation list: force, its rate of change,
// tidal force, its rate, potential, its rate; geocentric (0..5), then
// heliocentric (6..11).
inline constexpr int kGravitationMeasures = 12;
inline constexpr int kFirstHelioMeasure = 6;

struct TGravitationChoice {
  ObjectSet Objects = ObjectSet::Range(0, 4);
  std::array<bool, kGravitationMeasures> Measures{};
};
// For every object 0..9 of the set and every ticked measure k (the
// heliocentric ones never for the Moon): NEV8 the object, NEV1 k + 6.
void BuildGravitation(const TGravitationChoice& choice, TEvList& list);

// The divisions of the double-position lists: the twelve signs, the 36
// decanates, the three cardinalities and the four triplicities.
enum class TDivision { Zodiac = 0, Decanate = 1, Cardinality = 2, Triplicity = 3 };
// The number of parts of a division, and part p (1-based) as a set: a sign
// {p} or decanate {p}, the signs {p, p + 3, p + 6, p + 9} of a cardinality,
// {p, p + 4, p + 8} of a triplicity.
int DivisionParts(TDivision division);
ObjectSet DivisionPart(TDivision division, int part);

struct TDoublePositionChoice {
  ObjectSet First = ObjectSet::Range(0, 9);
  ObjectSet Second = ObjectSet::Range(0, 9);
  TDivision FirstDivision = TDivision::Zodiac;
  TDivision SecondDivision = TDivision::Zodiac;
  std::int32_t Coordinate = 0;  // 0 geo, 1 helio, 2 in mundo
};
// For every pair (a, b) of the two sets (through PairFilter when both lists
// show one division, else any a different from b), every part of the first
// division and within it every part of the second: one definition.
void BuildDoublePosition(const TDoublePositionChoice& choice, TEvList& list);

}  // namespace pendrel
