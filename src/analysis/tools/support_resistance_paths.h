#pragma once
// The analysis of the "Support/Resistance Line Analyzer": for every bar of
// the price history the level a formula of price keywords gives there, the
// bars at which the next trading step meets that level (the events), the
// closes of the bars from each event on relative to the event bar's close
// (the paths) and their average path.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TTime_Set;

// "Next Trade Event", in the order of the window's list.
enum class TSupResEvent : std::int32_t {
  kNextBarRange = 0,     // the next bar's low..high holds the level
  kCloseToNextOpen = 1,  // the level lies between the close and the next open
};

struct TSupResSettings {
  TSupResEvent Event = TSupResEvent::kNextBarRange;
  std::string Formula = "CURR_WEEK_HLC";
  std::int32_t Horizon = 10;     // "Forecast Horizon", 5..1000 bars
  std::int32_t LeftMargin = 10;  // "Left Margin", the first bar examined, 5..1000
};

struct TSupResPaths {
  // One path per event, each of Horizon values: Close(j) / Close(i) for
  // j = i .. i + Horizon - 1, 1e10 where either close is missing or the
  // event bar's close is 0.
  std::vector<std::unique_ptr<TQoraDoubleList>> Paths;
  // The mean of the paths' values at each position that are values (1e10
  // where none is); empty without a path.
  TQoraDoubleList Average;
  // The event bars, in order.
  std::vector<std::int32_t> EventBars;
};

// The analysis over bars LeftMargin .. n - Horizon - 1: the formula's
// price keywords bound for each bar with no interval (the interval names H,
// L, O, C, ... stay unbound), a bar skipped where the formula fails or
// gives no value. The program's formula variables are left bound for the
// last bar examined.
void FindSupportResistancePaths(const TTime_Set& history, const TSupResSettings& settings,
                                TSupResPaths& result);

}  // namespace pendrel
