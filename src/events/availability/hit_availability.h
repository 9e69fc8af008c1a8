#pragma once
// Whether the positions a single event needs exist at one bar, asked by the
// series builder before it evaluates a combination there: a natal object
// must be switched on in the chart record, a transit object must have a
// longitude in the bar's astro block, and the event's coordinate must have
// values for its objects. Also the filling of a bar's astro block from a
// computed chart (clearing one is ClearElementRecord).
#include <cstdint>

#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/element_record.h"

namespace pendrel {

// True unless a position or coordinate value the single event needs is
// missing: `bar` is the astro block of the evaluated bar, `chart` the chart
// record paired with it. Objects outside the tables count as missing.
bool HitObjectsAvailable(const TEventHit& hit, const TElementRecord& bar, const TChartRec& chart);

// Computes program chart record 4 for the birth data, object switches and
// universal moment (Julian centuries; the local date and time follow from
// it) and copies its positions into the astro block with the moment fields
// of that moment. False, the block untouched, when the chart computation
// was refused.
bool FillBarAstroFromChart(TElementRecord& bar, const TBirthData& birth_data,
                           const ObjectFlags& object_flags, double moment);

}  // namespace pendrel
