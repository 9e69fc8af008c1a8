#pragma once
// The per-bar targets of the neural-net outputs: each kind of price event
// of an output definition computed over the whole price history. Event
// outputs give a list of 0-based bar numbers in ascending order; series
// outputs give one value per 0-based bar (series index j is bar j + 1 of
// the history), 1e10 where there is none.
#include <cstdint>

namespace pendrel {

class TTime_Set;
class TDArray;
class TQoraIntegerList;
struct TOutputDefinition;

// A bar j (0 .. BarCount - 2) is an event when its change reaches the
// definition's critical change: up at least t, down at most -t (t taken as
// stored, negated for down). The change is (close j+1 - close j) / close j,
// or (close j - open j) / close j with comparison 1 when bar j has an open
// that differs from its close. A missing price makes no event; a close of
// 0 gives the change 0.
void ComputePriceChangeEvents(const TTime_Set& history, const TOutputDefinition& def,
                              TQoraIntegerList& events);

// Turning points of the zigzag of def.Index. The first turning-point switch
// that is down decides the family. Given `events` (cleared first), TOP adds
// the tops, BOTTOM the bottoms, the others both. Given `series` (every value
// 1e10 first), each turning point gets +1 for a top and -1 for a bottom;
// with the detrended-zigzag family the legs between turning points are then
// filled with the shaping curve of def.Index (ZigForm, ZigCurvature) from -1
// to +1 or back, and every value becomes (v + 1) / 2. A plateau is judged at
// its first index.
void ComputeTurningPointTarget(TTime_Set& history, const TOutputDefinition& def,
                               TQoraIntegerList* events, TDArray* series);

// The indicator of def.Index copied into the series and normalised over its
// trimmed range: with at most 50 values that are neither 0 nor 1e10 the
// least and the greatest value are left out; with more, rounds of the least
// and the greatest until 27 or 5 % of the series are left out. A range
// whose ends are not of one sign is made symmetric about 0, and the
// reference level is then the normalised 0. The range goes into
// def.IndexLow and def.IndexHigh.
void ComputePriceIndexTarget(TTime_Set& history, TOutputDefinition& def, TDArray& series);

// The family of a turning-points definition: the index of the first switch
// down (TTurningSwitch), -1 when none is.
std::int32_t TurningFamily(const TOutputDefinition& def);

// Sets the reference level to 1e10, then computes the definition's kind
// into what the caller holds: the event list for price changes and turning
// points, the series for turning points and price indexes. An unknown kind
// computes nothing.
void ComputeOutputTarget(TTime_Set& history, TOutputDefinition& def, TQoraIntegerList* events,
                         TDArray* series);

}  // namespace pendrel
