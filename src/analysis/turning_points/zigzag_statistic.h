#pragma once
// The statistics of one zigzag behind the "Zigzag Statistic" window: from
// the analyzer's turning points and the bars of the price history, the
// histogram series of swing lengths or sizes with its statistics line and
// trimmed range, the swing list sorted by distance, the table of distances
// between turning points, the weekday and hour counts and the list of
// turning points. A plain function; the window shows what it returns.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/turning_points/turning_point_model.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TTime_Set;

// The histogram modes, the list items of the window.
enum TZigzagStatisticMode : std::int32_t {
  kDistanceAll = 0,        // days between neighbouring points
  kDistanceBottomTop = 1,  // ... ending at a top
  kDistanceTopBottom = 2,  // ... ending at a bottom
  kPriceAll = 3,           // the swing in per cent, signed
  kPriceTopBottom = 4,     // the rises (the pairs ending at a top)
  kPriceBottomTop = 5,     // the falls, unsigned
};

struct TZigzagStatisticSettings {
  std::int32_t Mode = kDistanceAll;
  std::int32_t Unit = 1;         // 0 "Time", 1 "Bar"
  std::int32_t PairFilter = 0;   // 0 "Both", 1 "Bottom->Top", 2 "Top->Bottom"
  std::int32_t PointFilter = 0;  // 0 "Both", 1 "Tops Only", 2 "Bottoms Only"
};

struct TZigzagStatistic {
  static constexpr std::int32_t kRangeRemovals = 100;

  TZigzagStatistic() = default;
  // The lists and texts move; the series is copied (its list does not move).
  TZigzagStatistic(TZigzagStatistic&& other);
  TZigzagStatistic& operator=(TZigzagStatistic&& other);

  // "Zigzag Statistic: " + N + " turning points".
  std::string Caption;
  TQoraDoubleList Values;
  double RangeMin = 1e300, RangeMax = -1e300;
  // Modes 4 and 5 with values only: the average, the swings against the
  // zigzag's height and the largest one; at most 255 characters.
  std::string StatText;
  std::vector<std::string> DistanceLines;
  // The distance table, [row][column], row and column 0 its headers; N - 1
  // rows and columns.
  std::vector<std::vector<std::string>> Table;
  std::vector<std::string> DatesLines;
};

// Everything the window shows, for the points of `history` with the
// analyzer's swing height (per cent) and "Filter" (50..100).
TZigzagStatistic ComputeZigzagStatistic(const TTurnPoint_Info_List& points,
                                        const TTime_Set& history, double swing_height,
                                        std::int32_t filter_percent,
                                        const TZigzagStatisticSettings& settings);

}  // namespace pendrel
