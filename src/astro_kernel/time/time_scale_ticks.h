#pragma once
// The ticks and labels of a time scale. A scale is drawn pixel by pixel:
// for every pixel the scale asks whether a boundary (century .. second) lies
// between the moment of the previous pixel and this one, and how it looks.
// The boundaries that count follow a tick style chosen once per scale from
// the time one label unit covers.
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrel {

class TTradeTime;

extern const std::array<std::string_view, 12> EngMonthNames;

// Tick styles from the coarsest (0: centuries) to the finest (110: seconds).
// The style for a label unit of `days` days.
std::uint8_t TickStyleForDays(double days);
// The style for a label unit of `span` Julian centuries, scaled by the
// program's TimeScaleDensity (per cent).
std::uint8_t ChooseTickStyle(double span);

// Which kinds of date labels a scale produced: 0 years, 1 and 2 months or
// days.
using TLabelKinds = std::bitset<3>;

struct TTickAnswer {
  // Empty for no tick, "*" a small tick, "**" a medium one, any other text a
  // labelled tick.
  std::string Label;
  // 1: a major tick, drawn bold with a grid line.
  int Level = 0;
  // The moment lies outside the trading time of the record.
  bool Closed = false;
};

// The tick at `moment` (centuries, in the scale's local time) against the
// pixel before it, `pixel_time` earlier. `record` may be nullptr (the
// default trading time). Label texts follow the program's DateOrder and
// TimeOrder.
TTickAnswer TimeScaleTickLabel(const TTradeTime* record, std::uint8_t style, TLabelKinds& kinds,
                               double pixel_time, double moment);

// The nearest multiple of a positive divisor at or below (at or above) the
// value: -150 and 100 give -200 (-100).
int RoundDownToMultiple(int value, int divisor);
int RoundUpToMultiple(int value, int divisor);
// At least two digits: 7 gives "07".
std::string Pad2(int value);

}  // namespace pendrel
