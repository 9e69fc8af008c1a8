#pragma once
// The sizes and moments that the price chart drawing derives from a history
// before it paints: how wide a bar is drawn when bars sit at fixed slots or
// by time, and what the box under the last bar of an intraday chart tells
// (the time of the next bar, or how long until it opens).
#include <cstdint>
#include <string>

namespace pendrel {

class TTime_Set;

// The widest bar or candle, in pixels.
inline constexpr std::int32_t kMaxBarWidth = 50;
// The bar under the mouse is drawn at least this wide.
inline constexpr std::int32_t kMarkedBarMinWidth = 15;

// Bars first..last across `pixels`: each takes the program's
// Japanese_Density per cent of one slot, at most 50 pixels. A view of one
// bar (last = first) has no slot to measure and gives 0.
std::int32_t BarWidthByIndex(std::int32_t pixels, std::int32_t first, std::int32_t last);
// Bars placed by time over t1..t2: the step is the bar interval, narrowed to
// the first two steps of the history when it has more than three bars, each
// stage taking Japanese_Density per cent; at most 50 pixels. A span of no
// length (t2 = t1) gives 0.
std::int32_t BarWidthByTime(const TTime_Set& history, std::int32_t pixels, double t1, double t2);

// The countdown to the next bar of an intraday history. Moments are in the
// history's shown zone (its offset at the last bar's moment, StandardOffset
// where the zone has no period), "now" included, so the three compare.
struct TBarCountdown {
  double Last = 0;  // the last bar's moment
  double Next = 0;  // one bar interval later
  double Now = 0;
  // The next bar falls into the exchange's trading time.
  bool NextTrades = false;
  // Now lies strictly between the last and the next bar.
  bool Running() const { return Now > Last && Now < Next; }
};
// For the last bar of the history and the universal time `now_ut`; all
// moments 0 when the history has no bars.
TBarCountdown BarCountdown(const TTime_Set& history, double now_ut);
// The time left, `seconds` rounded to whole seconds, as the countdown box
// writes it: 5 min 30 s reads " 5 : 30  " (at most 10 characters).
std::string CountdownText(double seconds);
// "next " and the next bar's clock time (hours and minutes), or "last" when
// it falls into non-trading time.
std::string NextBarText(const TBarCountdown& countdown);

}  // namespace pendrel
