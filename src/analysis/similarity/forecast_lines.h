#pragma once
// The forecast lines of a similar-periods search: the best line (the best
// match's own prices, laid so that its last matched tick falls on the key's
// end bar) and the committee average (the mean of the first K matches, each
// normalised to 1 at its last matched tick and mirrored about 1 for an
// anti-trend match), with the committee's rating: the mean correlation of
// the members with the average and the share of members that move the
// average's way over the horizon.
//
// A line has one cell per main time-axis entry (indexed like the bars); a
// result item holds r as its Value and the model index m of its match's last
// tick as Int1. "end" is the key's end bar.
#include <cstdint>

#include "foundation/math/missing_value.h"

namespace pendrel {

class TQoraDoubleAndIntList;
class TQoraSingleList;
class TSmallTickArray;

// Every cell 1e10, then for k = m - order .. m + horizon of result 0 the
// cell end + k - m takes sign x close[k] (sign -1 for r < 0), where that
// cell lies in 1..cells-1 and k in the model. No results: nothing changes.
void BuildBestLine(const TSmallTickArray& model, const TQoraDoubleAndIntList& results,
                   std::int32_t order, std::int32_t horizon, std::int32_t end,
                   TQoraSingleList& line);

struct TCommitteeRating {
  // Per cent; 1e10 when no member counted.
  double Correlation = kMissing;
  double Direction = kMissing;
  std::int32_t SizeUsed = 0;
};

// Every cell of `average` 1e10; without results nothing more. Otherwise the
// members are results 0 .. min(K, results) - 1; a member's value at tick k
// is close[k] / close[m] (2 - close[k] / close[m] for r < 0), and one whose
// close[m] is 0 is left out. The cells end .. end + horizon take the mean
// of the members' values h bars after m (where both the cell and the tick
// exist), then the cells end - order .. end (from 1 on) the mean of those h
// bars before m; the end cell is 1. The rating counts only the members with
// all horizon + 1 forward steps: the mean of their Pearson correlations with
// the average line, and the per cent of them whose first-to-last move has
// the average's sign (a member or average without a move counts in
// neither). `rating` is written only when there are results.
void ComputeCommittee(const TSmallTickArray& model, const TQoraDoubleAndIntList& results,
                      std::int32_t committee_size, std::int32_t order, std::int32_t horizon,
                      std::int32_t end, TQoraSingleList& average, TCommitteeRating& rating);

}  // namespace pendrel
