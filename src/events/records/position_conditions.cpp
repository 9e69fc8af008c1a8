/*
 * Tests whether an object meets a position condition, writes the condition as text, and decides
 * which objects and pairs a coordinate or aspect mode accepts. PositionConditionHolds works out
 * signs, houses, rulership and motion separately, from the chart or the bar, then joins them as
 * CondCombine says. An unused condition holds for every object, has an empty text and equals any
 * other unused one. A missing longitude or invalid cusps leave a part neutral instead of failing
 * it.
 */
#include "events/records/position_conditions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {
namespace {

constexpr std::size_t kShortTextLimit = 255;

using PositionArray = std::array<double, kChartObjectCount>;

PositionArray BarLongitudes(const TElementRecord& bar) {
  PositionArray out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Real6ToDouble(bar.Longitudes[i]);
  return out;
}

// The object's entry of a per-object array; missing for an object the array
// has no entry for, so a set member up to 255 never reads past the array.
template <std::size_t N, typename T>
double EntryOf(const std::array<T, N>& values, int object) {
  if (object < 0 || object >= static_cast<int>(N)) return kMissing;
  return static_cast<double>(values[static_cast<std::size_t>(object)]);
}

double LongitudeOf(int object, int source, const TChartRec& chart, const PositionArray& bar) {
  return source == 0 ? EntryOf(chart.GeoLongitude, object) : EntryOf(bar, object);
}

bool SignIn(const ObjectSet& signs, double value) {
  return signs.Contains(SignNumber(value));
}

void Append(std::string& text, const std::string& piece) {
  text += piece;
  if (text.size() > kShortTextLimit) text.resize(kShortTextLimit);
}

std::string HouseGlyph(int house) {
  return ObjectGlyphs()[static_cast<std::size_t>(HouseCuspObject(house))];
}

// Expects the smaller number first: (2, 0) does not match, so callers swap before they ask.
bool InnerPair(int a, int b) {
  return (a == 0 && b == 2) || (a == 0 && b == 3) || (a == 2 && b == 3);
}

}  // namespace

// HousesTransit, RuledTransit, CondCombine and NotRuler do not count, since they only modify parts
// that are set.
bool PositionConditionUsed(const TPositionCondition& cond) {
  return !cond.Signs.Empty() || !cond.Houses.Empty() || !cond.RuledHouses.Empty() ||
         cond.CondMode != 0;
}

void CopyPositionCondition(TPositionCondition& dest, const TPositionCondition& src) {
  dest = src;
}

void ClearPositionCondition(TPositionCondition& cond) {
  cond = TPositionCondition{};
}

// Two conditions without sets or motion test are the same even when their flags differ, say
// NotRuler 1 in one and 0 in the other.
bool SamePositionCondition(const TPositionCondition& a, const TPositionCondition& b) {
  if (a == b) return true;
  return !PositionConditionUsed(a) && !PositionConditionUsed(b);
}

void PositionConditionHouseUse(const TPositionCondition& cond, bool& natal, bool& current) {
  natal = false;
  current = false;
  if (!cond.Houses.Empty()) {
    if (cond.HousesTransit == 0) natal = true;
    if (cond.HousesTransit == 1) current = true;
  }
  if (!cond.RuledHouses.Empty()) {
    if (cond.RuledTransit == 0) natal = true;
    if (cond.RuledTransit == 1) current = true;
  }
}

bool PositionConditionHolds(int object, int source, const TPositionCondition& cond,
                            const TChartRec& chart, const TChartRec& next_chart,
                            const TElementRecord& bar, const TElementRecord& next_bar,
                            int coordinate) {
  if (!PositionConditionUsed(cond)) return true;
  const bool all = cond.CondCombine;
  // The value that cannot decide the join: true where all parts must hold, false where one is
  // enough. With only Signs set, the other three parts keep this value and the sign test alone
  // gives the answer in both modes.
  const bool neutral = all;

  const PositionArray bar_longitudes = BarLongitudes(bar);
  const PositionArray& house_positions =
      cond.HousesTransit == 0 ? chart.GeoLongitude : bar_longitudes;
  const PositionArray& ruled_positions =
      cond.RuledTransit == 0 ? chart.GeoLongitude : bar_longitudes;
  const double longitude = LongitudeOf(object, source, chart, bar_longitudes);
  const bool has_longitude = !IsMissing(longitude);

  bool signs = neutral;
  if (!cond.Signs.Empty() && has_longitude) signs = SignIn(cond.Signs, longitude);

  bool houses = neutral;
  if (!cond.Houses.Empty() && has_longitude && HouseCuspsValid(house_positions)) {
    houses = cond.Houses.Contains(HouseOfLongitude(house_positions, longitude));
  }

  bool ruled = neutral;
  // This part needs the cusps but not the object's own longitude, so it is tested even when that
  // is missing. The rulers of all listed houses are gathered first, because ruling any one of them
  // counts.
  if (!cond.RuledHouses.Empty() && HouseCuspsValid(ruled_positions)) {
    ObjectSet rulers;
    for (int house = 1; house <= 12; ++house) {
      if (!cond.RuledHouses.Contains(house)) continue;
      ObjectSet of_cusp;
      RulerSetOfCusp(house, ruled_positions, of_cusp);
      rulers = rulers | of_cusp;
    }
    ruled = rulers.Contains(object);
    if (cond.NotRuler == 1) ruled = !ruled;
  }

  bool motion = neutral;
  if (cond.CondMode != 0) {
    const double next = source == 0 ? EntryOf(next_chart.GeoLongitude, object)
                                    : EntryOf(BarLongitudes(next_bar), object);
    if (has_longitude && !IsMissing(next)) {
      const double d = ArcDifference(longitude, next);
      // A difference of exactly 0 counts as direct. A mode above 2 gives false, which fails the
      // condition when all parts must hold.
      motion = cond.CondMode == 1 ? d >= 0 : cond.CondMode == 2 ? d < 0 : false;
    }
  }

  bool result = all ? (signs && houses && ruled && motion) : (signs || houses || ruled || motion);

  // For these two coordinates the joined result is replaced by a sign test on right ascension (1)
  // or heliocentric longitude (2), so houses, rulership and motion have no effect.
  if (coordinate == 1 || coordinate == 2) {
    double value = kMissing;
    if (coordinate == 1) {
      value = source == 0                               ? EntryOf(chart.RightAscension, object)
              : object >= 0 && object < kChartBodyCount ? ElementRightAscension(bar, object)
                                                        : kMissing;
    } else {
      value = source == 0 ? EntryOf(chart.HelioLongitude, object) : EntryOf(bar.Arrays[0], object);
    }
    result = neutral;
    if (!cond.Signs.Empty() && !IsMissing(value)) result = SignIn(cond.Signs, value);
  }
  return result;
}

// Sign 1, house 5 with HousesTransit 1 and CondMode 1 give "IN ", the sign glyph, a space, "IN ",
// the house glyph, "TRS " and " D". Whatever goes beyond 255 characters is dropped.
std::string PositionConditionText(const TPositionCondition& cond) {
  std::string text;
  if (!PositionConditionUsed(cond)) return text;
  if (!cond.Signs.Empty()) {
    Append(text, "IN ");
    for (int sign = 1; sign <= 12; ++sign) {
      if (cond.Signs.Contains(sign))
        Append(text, SignGlyphs()[static_cast<std::size_t>(sign)] + " ");
    }
  }
  if (!cond.Houses.Empty()) {
    Append(text, "IN ");
    for (int house = 1; house <= 12; ++house) {
      if (cond.Houses.Contains(house)) Append(text, HouseGlyph(house));
    }
    Append(text, cond.HousesTransit == 1 ? "TRS " : " ");
  }
  if (!cond.RuledHouses.Empty()) {
    if (cond.NotRuler == 0) Append(text, " RULER OF ");
    if (cond.NotRuler == 1) Append(text, " NOT RULER OF ");
    for (int house = 1; house <= 12; ++house) {
      if (cond.RuledHouses.Contains(house)) Append(text, HouseGlyph(house) + " ");
    }
    Append(text, cond.RuledTransit == 1 ? "TRS " : " ");
  }
  if (cond.CondMode == 1) Append(text, " D");
  if (cond.CondMode == 2) Append(text, " #");
  return text;
}

// An empty set passes for every coordinate. For coordinate 7 the set {3, 9} passes and {3, 10}
// does not; coordinate 2 also refuses object 1.
bool CoordinateAllowsObjects(int coordinate, const ObjectSet& objects) {
  const auto holds_above = [&](int limit) {
    for (int n = limit + 1; n < 256; ++n) {
      if (objects.Contains(n)) return true;
    }
    return false;
  };
  switch (coordinate) {
    case 2:
      return !objects.Contains(1) && !holds_above(14);
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
      return !holds_above(14);
    case 7:
      return !holds_above(9);
    default:
      return true;
  }
}

// The order of the pair does not matter: (3, 0) is swapped to (0, 3), which is inner in mode 0.
bool AspectPairIsInner(int a, int b, int mode) {
  if (a > b) std::swap(a, b);
  switch (mode) {
    case 0:
    case 1:
    case 8:
    case 10:
      return InnerPair(a, b);
    case 2:
      return a == 5 && b == 30;
    default:
      return false;
  }
}

// The exact opposite of AspectPairIsInner in modes 0, 1, 2, 8 and 10, so a change to the inner
// pairs must reach both. In modes 4 to 6 both return false.
bool AspectPairAllowed(int a, int b, int mode) {
  if (a > b) std::swap(a, b);
  switch (mode) {
    case 0:
    case 1:
    case 8:
    case 10:
      return !InnerPair(a, b);
    case 2:
      return !(a == 5 && b == 30);
    case 4:
    case 5:
    case 6:
      return false;
    case 13:
      return a < 10 && b < 10;
    default:
      return true;
  }
}

}  // namespace pendrel
