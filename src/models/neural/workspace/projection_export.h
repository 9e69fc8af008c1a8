#pragma once
// What the workspace's export and caption commands compute from a net's
// projection lines (values 0..1 per time-axis index, 1e10 empty): the
// pairs a projection line is saved or handed to the strategy table with,
// the caption that reports the next bar's forecast, and the "Alfa=" text
// of the shared training regimes.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

struct TOutputDefinition;
class TTime_Set;

// A line value mapped from 0..1 onto the output's value range (lower +
// v (upper - lower)); an output without a range (both ends equal) keeps
// the value as it is.
double MapOntoOutputRange(const TOutputDefinition& def, double v);

// (moment of index j, mapped value) for every index with a value; with
// `after_lbc_only` the indexes whose moment lies before the LBC moment
// are left out (the one at the LBC stays).
std::vector<std::pair<double, double>> ProjectionExportPairs(const TQoraDoubleList& axis,
                                                             const TQoraDoubleList& line,
                                                             const TOutputDefinition& def,
                                                             double lbc_moment,
                                                             bool after_lbc_only);

// (moment of index j, sign x value) for every index of the axis, an empty
// value staying empty, so that point j lands on axis entry j + 1.
std::vector<std::pair<double, double>> StrategyPairs(const TQoraDoubleList& axis,
                                                     const TQoraDoubleList& line, double sign);

// The next-bar caption: the close of bar k (1-based) with its date, the
// arrow to the forecast price, and what the next bar really did. Up is
// drawn red, down blue; unchanged keeps the font's colour.
struct TNextBarCaption {
  std::string Text;
  int Direction = 0;  // +1 the forecast is above the close, -1 below, 0 equal
};
// Nothing when v is 1e10 or the forecast price cannot be made from it.
std::optional<TNextBarCaption> NextBarCaptionText(const TTime_Set& history,
                                                  const TOutputDefinition& def, std::int32_t k,
                                                  double v);

// "Alfa=" + (100 s) / ((100 - s) b) with "%7.2f", s the per cent of steps
// and b the per cent of last bars (both 5..95).
std::string AlfaText(std::int32_t steps_percent, std::int32_t bars_percent);

}  // namespace pendrel
