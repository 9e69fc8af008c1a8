/*
 * Searches pairs of points for aspects and turns the hits into sorted lists and text. Both search
 * functions empty the list, go through pairs whose flags are exactly 1, ask AspectHolds about the
 * table entries in use, append the hits and sort last. Filters, orbs and sort order are read from
 * the shared Orbs() and Calculation() settings during the search, so a changed setting affects the
 * next search and not a list already filled. The accessors at the end hand out program-wide lists
 * and rows by reference, so a change made through one caller is seen by the others.
 */
#include "astro_kernel/chart/aspect_finder.h"

#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr int kDeclinationPoints = kChartBodyCount;  // objects 0..14

bool IsDeclinationAspect(int aspect) {
  return aspect == kAspectParallel || aspect == kAspectContraParallel;
}

// Tests for exactly 1, while the chart driver computes objects with any nonzero flag: an object
// flagged 2 has a position but forms no aspects.
bool Takes(const TChartRec& chart, int object) {
  return chart.ObjectFlags[static_cast<std::size_t>(object)] == 1;
}

// Appends a record; its value is the aspect value of the second point's
// position (longitude or declination) to the first's, taken before the
// pair is put in order.
void Append(TAspectList& list, std::uint8_t kind, int first, int second, int aspect,
            double first_longitude, double second_longitude, double first_value,
            double second_value, bool reorder) {
  TAspectRecord r;
  r.Kind = kind;
  r.First = static_cast<std::uint8_t>(first);
  r.Second = static_cast<std::uint8_t>(second);
  r.Aspect = static_cast<std::uint8_t>(aspect);
  r.FirstLongitude = static_cast<float>(first_longitude);
  r.SecondLongitude = static_cast<float>(second_longitude);
  if (reorder) OrderAspectPair(r);
  r.Value = static_cast<float>(ArcValueByKind(aspect, second_value, first_value));
  // The result of Add is not checked: once the list is full, later hits are dropped while the
  // search goes on. The records kept are therefore the first 900 found, not the first 900 in
  // sorted order.
  list.Add(r);
}

// Points i > j of one chart: longitudes under the natal set, then the
// declinations of the parallels.
void WithinChart(const TChartRec& chart, std::uint8_t kind, TAspectList& list) {
  const OrbSettings& orbs = Orbs();
  const int in_use = AspectsInUse();
  // With j below i each pair comes up once and no point meets itself. First starts as the higher
  // object number; kind 12 keeps it so, because OrderAspectPair leaves that kind alone.
  for (int i = 1; i < kChartObjectCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (!Takes(chart, i) || !Takes(chart, j)) continue;
      const double li = chart.GeoLongitude[static_cast<std::size_t>(i)];
      const double lj = chart.GeoLongitude[static_cast<std::size_t>(j)];
      for (int a = 1; a <= in_use; ++a) {
        // The parallels compare declinations, so they must not be tested on the longitudes used
        // here; the second loop handles them.
        if (IsDeclinationAspect(a) || !orbs.AspectsOn.Contains(a) ||
            !orbs.NatalAspectSet.Contains(a))
          continue;
        const auto& row = orbs.AspectOrbTable[static_cast<std::size_t>(a)];
        // Half the sum of the two points' table values, read as tenths of a degree: 80 and 60 give
        // (80 + 60) * 0.05 = 7 degrees.
        const double orb =
            (row[static_cast<std::size_t>(i)] + row[static_cast<std::size_t>(j)]) * 0.05;
        if (AspectHolds(AspectTable()[a].Angle, orb, lj, li))
          Append(list, kind, i, j, a, li, lj, li, lj, true);
      }
    }
  }
  for (int i = 1; i < kDeclinationPoints; ++i) {
    for (int j = 0; j < i; ++j) {
      if (!Takes(chart, i) || !Takes(chart, j)) continue;
      const double di = chart.Declination[static_cast<std::size_t>(i)];
      const double dj = chart.Declination[static_cast<std::size_t>(j)];
      for (int a : {kAspectParallel, kAspectContraParallel}) {
        // The parallels depend on the table size in use and the natal set; AspectsOn is not
        // consulted for them.
        if (a > in_use || !orbs.NatalAspectSet.Contains(a)) continue;
        // The 1.0 plays no part for a parallel code, which AspectHolds tests against
        // Orbs().ParallelOrb.
        if (AspectHolds(AspectTable()[a].Angle, 1.0, dj, di))
          Append(list, kind, i, j, a, chart.GeoLongitude[static_cast<std::size_t>(i)],
                 chart.GeoLongitude[static_cast<std::size_t>(j)], di, dj, false);
      }
    }
  }
}

void BetweenCharts(const TChartRec& a_chart, const TChartRec& b_chart, TAspectList& list) {
  const OrbSettings& orbs = Orbs();
  const int in_use = AspectsInUse();
  // The two charts hold different positions, so both indexes run over the full range: (i, j) and
  // (j, i) are separate pairs, and an object is also tested against itself in the other chart.
  for (int i = 0; i < kChartObjectCount; ++i) {
    for (int j = 0; j < kChartObjectCount; ++j) {
      if (!Takes(a_chart, i) || !Takes(b_chart, j)) continue;
      const double li = a_chart.GeoLongitude[static_cast<std::size_t>(i)];
      const double lj = b_chart.GeoLongitude[static_cast<std::size_t>(j)];
      for (int a = 1; a <= in_use; ++a) {
        if (IsDeclinationAspect(a) || !orbs.AspectsOn.Contains(a) ||
            !orbs.SynastryAspectSet.Contains(a))
          continue;
        // One orb serves all pairs here, in place of the per-object table of WithinChart. The
        // point of chart B is passed first, as kind 11 requires; AspectRecordText relies on that
        // order.
        if (AspectHolds(AspectTable()[a].Angle, orbs.SynastryOrb, lj, li))
          Append(list, 11, j, i, a, lj, li, lj, li, false);
      }
    }
  }
  for (int i = 0; i < kDeclinationPoints; ++i) {
    for (int j = 0; j < kDeclinationPoints; ++j) {
      if (!Takes(a_chart, i) || !Takes(b_chart, j)) continue;
      const double di = a_chart.Declination[static_cast<std::size_t>(i)];
      const double dj = b_chart.Declination[static_cast<std::size_t>(j)];
      for (int a : {kAspectParallel, kAspectContraParallel}) {
        if (a > in_use || !orbs.SynastryAspectSet.Contains(a)) continue;
        if (AspectHolds(AspectTable()[a].Angle, 1.0, dj, di))
          Append(list, 11, j, i, a, b_chart.GeoLongitude[static_cast<std::size_t>(j)],
                 a_chart.GeoLongitude[static_cast<std::size_t>(i)], dj, di, false);
      }
    }
  }
}

std::string PointName(int object) {
  if (object < 0 || object >= kChartObjectCount) return {};
  return TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
}

}  // namespace

bool TAspectList::Add(const TAspectRecord& record) {
  if (Count >= kMaxAspectRecords) return false;
  Records[Count++] = record;
  return true;
}

void FindChartAspects(const TChartRec& a, const TChartRec& b, TAspectList& list,
                      const AspectSet& set, int /*technique*/, bool b_with_b, bool a_with_b,
                      bool a_with_a, double /*moment*/) {
  list.Count = 0;
  // Entry 0 is the only part of `set` read here, as a second way to ask for chart A with itself.
  // Which aspects are searched comes from the natal and synastry sets in Orbs().
  if (a_with_a || set.Contains(0)) WithinChart(a, 10, list);
  if (a_with_b) BetweenCharts(a, b, list);
  if (b_with_b) WithinChart(b, 12, list);
  SortAspectList(list, Calculation().AspectsOrder);
}

void FindAspectsWithSet(std::span<const double, kChartObjectCount> positions,
                        const ObjectFlags& flags, const AspectSet& set, TAspectList& list,
                        double orb) {
  list.Count = 0;
  const OrbSettings& orbs = Orbs();
  const int in_use = AspectsInUse();
  for (int i = 1; i < kChartObjectCount; ++i) {
    for (int j = 0; j < i; ++j) {
      if (flags[static_cast<std::size_t>(i)] != 1 || flags[static_cast<std::size_t>(j)] != 1)
        continue;
      const double pi = positions[static_cast<std::size_t>(i)];
      const double pj = positions[static_cast<std::size_t>(j)];
      for (int a = 1; a <= in_use; ++a) {
        // The parallels are not skipped, so an entry 22 or 23 in `set` is tested on the same
        // `positions` as the angles. The caller's choice of array decides what they mean.
        if (!orbs.AspectsOn.Contains(a) || !set.Contains(a)) continue;
        if (AspectHolds(AspectTable()[a].Angle, orb, pj, pi))
          Append(list, 10, i, j, a, pi, pj, pi, pj, false);
      }
    }
  }
  SortAspectList(list, Calculation().AspectsOrder);
}

void OrderAspectPair(TAspectRecord& record) {
  if (record.Kind != 2 && record.Kind != 10) return;
  ObjectCycleRow first, second;
  ObjectCycleInfo(record.First, first);
  ObjectCycleInfo(record.Second, second);
  // The strict comparison leaves pairs with equal periods in the order they came.
  if (second.period < first.period) std::swap(record.First, record.Second);
}

void SortAspectList(TAspectList& list, int order) {
  if (order != 1 && order != 2) return;
  // A signed copy of the count: for an empty list n - 1 is then -1 and the sorting loop below does
  // not run.
  const int n = list.Count;
  std::vector<double> keys(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const TAspectRecord& r = list.Records[static_cast<std::size_t>(k)];
    const double t = std::max(r.Technique, r.SecondTechnique);
    double key = 0;
    if (order == 1) {
      double c = 0;
      // Within one chart the sum does not depend on which point is First, so the swap in
      // OrderAspectPair cannot change the key. Pairs with the same sum, such as 3 with 0 and 2
      // with 1, tie and stay in the order found.
      if (r.Kind == 10 || r.Kind == 12)
        c = (r.First + r.Second) * 10000.0;
      else if (r.Kind == 11 || r.Kind < 3)
        c = r.First * 1000000.0 + r.Second * 10000.0;
      // Technique weighs most, then kind, then the pair. Kind 11 with First 3 and Second 5 at
      // technique 0 gives 1e10 + 11e8 + 3050000 = 11103050000.
      key = (t + 1) * 1e10 + r.Kind * 1e8 + c;
    } else {
      // Each technique step adds 100, so smaller deviations come first within a technique, and
      // technique 0 comes before technique 1 while deviations stay below 100.
      key = std::abs(r.Value) + t * 100;
    }
    keys[static_cast<std::size_t>(k)] = key;
  }
  for (int pass = 0; pass < n - 1; ++pass) {
    for (int k = 0; k + 1 < n; ++k) {
      const auto i = static_cast<std::size_t>(k);
      // Swapping only on a strictly greater key keeps equal records in their order. Keys and
      // records must move together, or later comparisons would use the wrong key.
      if (keys[i] > keys[i + 1]) {
        std::swap(keys[i], keys[i + 1]);
        std::swap(list.Records[i], list.Records[i + 1]);
      }
    }
  }
}

std::string AspectRecordText(const TAspectRecord& record, int style) {
  const std::string aspect = record.Aspect >= 1 && record.Aspect <= kAspectTableSize
                                 ? AspectTable()[record.Aspect].Name
                                 : std::string();
  std::string line;
  switch (record.Kind) {
    case 10:
      line = PointName(record.First) + "-" + aspect + "-" + PointName(record.Second);
      break;
    case 11:
      // Second is the point of chart A, so it is written first with the mark 1, and First follows
      // with the mark 2.
      line = PointName(record.Second) + " 1-" + aspect + "-" + PointName(record.First) + " 2";
      break;
    case 12:
      line = PointName(record.Second) + " 2-" + aspect + "-" + PointName(record.First) + " 2";
      break;
    default:
      line = "****";
      break;
  }
  // Must come before the style tests below, which would otherwise take 100 as angle style 90 put
  // in front.
  if (style == 100) return line;
  // The text shows only the size of the deviation; its sign stays in the record.
  const double value = std::abs(static_cast<double>(record.Value));
  if (style < 10) return line + " - " + AngleToStr(style, value);
  return AngleToStr(style - 10, value) + " - " + line;
}

void AspectListToStrings(const TAspectList& list, std::vector<std::string>& lines, int style,
                         int /*grouped*/) {
  lines.clear();
  for (int k = 0; k < list.Count; ++k)
    lines.push_back(AspectRecordText(list.Records[static_cast<std::size_t>(k)], style));
}

std::array<TAspectList, kProgramAspectListCount>& ProgramAspectLists() {
  static std::array<TAspectList, kProgramAspectListCount> lists{};
  return lists;
}

TObjectPositionRows& ObjectPositionRows() {
  static TObjectPositionRows rows = [] {
    TObjectPositionRows r{};
    // Zero is a real longitude, so unset cells need the missing value instead of the zeros of the
    // initializer.
    for (auto& row : r) row.fill(kMissing);
    return r;
  }();
  return rows;
}

TObjectModeRows& ObjectModeRows() {
  static TObjectModeRows rows{};
  return rows;
}

}  // namespace pendrel
