#pragma once
// The aspects between the points of one or two charts: the points of chart A
// among themselves, A against B, B among themselves, or an array of
// positions among themselves, under the aspect table, the orb table and the
// aspect sets of the orb settings (astro_kernel/chart/orb_settings.h).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "astro_kernel/chart/aspect_tests.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

// One aspect found. Kinds: 10 two points of chart A (or of a position
// array), 11 a point of chart B (First) and one of chart A (Second), 12 two
// points of chart B.
struct TAspectRecord {
  std::uint8_t Kind = 0;
  std::uint8_t Technique = 0;  // 0 for the aspects found here
  std::uint8_t First = 0;      // object numbers
  std::uint8_t Second = 0;
  std::uint8_t SecondTechnique = 0;
  std::uint8_t Aspect = 0;  // aspect-table entry
  // The signed distance from exactness of the second position to the
  // aspect of the first (ArcValueByKind), and the two points' longitudes.
  float Value = 0;
  float FirstLongitude = 0;
  float SecondLongitude = 0;
};

inline constexpr int kMaxAspectRecords = 900;

// A list of at most 900 aspects; further ones are not recorded.
struct TAspectList {
  std::uint16_t Count = 0;
  std::array<TAspectRecord, kMaxAspectRecords> Records{};
  // False, with nothing added, when the list is full.
  bool Add(const TAspectRecord& record);
};

// Chart A with itself when `a_with_a` is set or the set holds entry 0; A
// with B and B with itself by their flags. Longitude aspects use the
// entries switched on (AspectsOn) that the natal set (A, B alone) or the
// synastry set (A with B) holds, the parallels (entries 22 and 23) are
// tested on the declinations of objects 0..14 only. Sorted by the
// "Aspects_Order" setting. `technique` and `moment` are not used.
void FindChartAspects(const TChartRec& a, const TChartRec& b, TAspectList& list,
                      const AspectSet& set, int technique, bool b_with_b, bool a_with_b,
                      bool a_with_a, double moment);
// Kind-10 records between the given positions (of objects flagged 1) under
// the entries switched on and in `set`, within one orb; sorted as above.
void FindAspectsWithSet(std::span<const double, kChartObjectCount> positions,
                        const ObjectFlags& flags, const AspectSet& set, TAspectList& list,
                        double orb);
// For kinds 2 and 10: the body of the shorter cycle first.
void OrderAspectPair(TAspectRecord& record);
// Order 0 as found, 1 by kind and pair, 2 by exactness (least |Value|
// first); equal keys keep their order.
void SortAspectList(TAspectList& list, int order);
// "Moon-120°-Sun" with the value's angle text after it (style < 10,
// " - " between), before it (style >= 10, in style - 10) or not at all
// (style 100); kinds without a text give "****".
std::string AspectRecordText(const TAspectRecord& record, int style);
void AspectListToStrings(const TAspectList& list, std::vector<std::string>& lines, int style,
                         int grouped = 0);

// The program's aspect lists, empty at start; the start-up puts the aspects
// between charts 0 and 1 into list 0.
inline constexpr int kProgramAspectListCount = 4;
std::array<TAspectList, kProgramAspectListCount>& ProgramAspectLists();

// The aspect search's position rows, one value per object, unset (1e10)
// until a search or the start-up fills them; the start-up puts chart 1's
// geocentric longitudes into row 2.
inline constexpr int kObjectPositionRowCount = 32;
using TObjectPositionRows =
    std::array<std::array<double, kChartObjectCount>, kObjectPositionRowCount>;
TObjectPositionRows& ObjectPositionRows();
// The aspect search's object modes, one row of per-object words beside each
// position row, all 0 until set.
using TObjectModeRows =
    std::array<std::array<std::uint16_t, kChartObjectCount>, kObjectPositionRowCount>;
TObjectModeRows& ObjectModeRows();

}  // namespace pendrel
