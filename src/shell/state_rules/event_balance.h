#pragma once
// The magnifying window's picture of the astro events of a bar range: per
// bar the balance of the signed event strengths recorded for it (the sum
// of the positive ones less the sum of the others' sizes), drawn as one
// column per bar from the zero line, green above and red below, scaled
// between the lowest and highest balance of all bars.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

class TEventsList;
class TFindDynamic;

// The strengths recorded for one bar.
using TBarEventStrengths = std::function<std::vector<std::int8_t>(std::int32_t bar)>;

// The strengths the per-bar table records for the events of the simple
// (ZezudUvovuv) model once it is calculated: per occupied event slot whose
// series holds a value at the bar, its occurrence count (to the nearest
// whole number, at most 127), negative for an event the model's formula
// subtracts ("-L2": a minus right before its name, blanks aside) and
// positive otherwise; nothing for a bar outside the series or an empty
// count. The table and the list outlive the result.
TBarEventStrengths ModelEventStrengths(const TFindDynamic& table, const TEventsList& events,
                                       const std::string& formula);
// Whether the formula subtracts event `slot` (0-based: "L1" is slot 0).
bool FormulaSubtractsEvent(const std::string& formula, int slot);

struct TEventBalance {
  // Bars 1 .. N at 0 .. N - 1.
  std::vector<float> Balance;
  // Over every bar; 1e22 and -1e22 without bars.
  double Lowest = 1e22;
  double Highest = -1e22;
};

TEventBalance BarEventBalance(std::int32_t bars, const TBarEventStrengths& strengths);

struct TBalanceColumn {
  TRect Rect;
  std::uint32_t Color = 0;  // 0x00BBGGRR
};

inline constexpr std::uint32_t kBalanceUpColor = 0x008000;
inline constexpr std::uint32_t kBalanceDownColor = 0x0000FF;

// The columns of the bars strictly between `first` and `last` whose
// balance is not 0, in a box `width` x `height` pixels: x maps first ..
// last across, y the lowest .. highest balance up. None when the range is
// empty or every bar has one balance (there is no scale to draw on).
std::vector<TBalanceColumn> BalanceColumns(const TEventBalance& balance, std::int32_t first,
                                           std::int32_t last, std::int32_t width,
                                           std::int32_t height);

}  // namespace pendrel
