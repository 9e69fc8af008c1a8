#pragma once
// Position conditions: where an object of an event must stand (signs, houses
// of the natal or current chart, rulership of houses) and how it must move,
// with the small object filters that decide which objects and object pairs a
// coordinate or an aspect mode can take.
//
// Positions come from a chart record for source 0 (the natal chart) and from
// a bar's astro block for any other source (the current positions).
#include <cstdint>
#include <string>

#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// False for an empty condition: no sets and no motion test restrict nothing.
bool PositionConditionUsed(const TPositionCondition& cond);
void CopyPositionCondition(TPositionCondition& dest, const TPositionCondition& src);
void ClearPositionCondition(TPositionCondition& cond);
// Equal in every field, or both empty (the unused fields of an empty
// condition do not matter).
bool SamePositionCondition(const TPositionCondition& a, const TPositionCondition& b);
// Whether the condition looks at the houses of the natal chart and whether
// at those of the current chart.
void PositionConditionHouseUse(const TPositionCondition& cond, bool& natal, bool& current);

// Whether the object meets the condition at this step. `chart` and `bar`
// hold the positions of the step, `next_chart` and `next_bar` those of the
// next step (for the motion test). A part whose data is missing (no cusps,
// no position of the object) is neutral: it counts as failed when any part
// suffices and as held when all must hold. Coordinate 1 (right ascension)
// and 2 (heliocentric) replace the answer by the sign test on that value.
bool PositionConditionHolds(int object, int source, const TPositionCondition& cond,
                            const TChartRec& chart, const TChartRec& next_chart,
                            const TElementRecord& bar, const TElementRecord& next_bar,
                            int coordinate);

// The condition as the editors and display names show it, in glyphs; the
// empty text for an empty condition. At most 255 bytes.
std::string PositionConditionText(const TPositionCondition& cond);

// Whether every object of the set has values in the coordinate.
bool CoordinateAllowsObjects(int coordinate, const ObjectSet& objects);
// Whether the pair is the special pair of the aspect mode (the inner pairs
// of Sun, Mercury and Venus, or the pair 5 and 30), and whether the mode
// accepts the pair at all. The order of a and b does not matter.
bool AspectPairIsInner(int a, int b, int mode);
bool AspectPairAllowed(int a, int b, int mode);

}  // namespace pendrel
