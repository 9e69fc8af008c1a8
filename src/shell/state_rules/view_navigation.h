#pragma once
// The arithmetic of the main window's view buttons ("Narrow viewed
// interval", "Shift left", "Shift right"). A view is a pair of positions in
// one unit: table bars 1..BarCount under the time rules (the Time view, or
// any view on the ZezudUvovuv page), time-axis entries 1..entries - 1 under
// the bar rules. A request that would leave the history or make the view too
// narrow is refused (nothing), and the caller leaves the view as it is.
// Accepted changes of the time rules go on the view stack ("Un-Magnify");
// those of the bar rules do not.
#include <cstdint>
#include <optional>

namespace pendrel {

// The share of the span one zoom or two shifts move.
inline constexpr double kZoomStep = 0.09;

struct TViewSpan {
  std::int32_t First = 1;
  std::int32_t Last = 1;
  friend bool operator==(const TViewSpan&, const TViewSpan&) = default;
};

struct TViewRules {
  // True for the time rules (table bars, pushed, at least 5 apart); false
  // for the bar rules (axis entries, not pushed, at least 3 apart).
  bool Time = true;
  // BarCount under the time rules, the axis entries under the bar rules.
  std::int32_t Count = 0;

  std::int32_t Limit() const { return Time ? Count : Count - 1; }
  std::int32_t MinSpan() const { return Time ? 5 : 3; }
  // The bar rules move nothing with three axis entries or fewer.
  bool Usable() const { return Time ? Count >= 1 : Count > 3; }
};

// Nearest integer, ties to even.
std::int32_t RoundViewAmount(double value);

// "Narrow": left cut round(p/100 * step * span), right cut
// round((100 - p)/100 * step * span), p the zoom anchor in per cent (0 keeps
// the left edge, 100 the right). The ends stay in 1..Limit.
std::optional<TViewSpan> NarrowView(TViewSpan view, const TViewRules& rules,
                                    std::int32_t anchor_percent);
// "Shift left" by round(step/2 * span), at least one position; refused when
// the first position would fall below 1.
std::optional<TViewSpan> ShiftViewLeft(TViewSpan view, const TViewRules& rules);
// "Shift right" by the same amount. Under the time rules at least one bar,
// refused past BarCount. Under the bar rules the last entry stops at the
// axis end while the first moves on, so repeated shifts at the end narrow
// the view until the step rounds to 0.
std::optional<TViewSpan> ShiftViewRight(TViewSpan view, const TViewRules& rules);

// "Expand viewed interval" with the widening share `step` and the anchor
// p per cent: the left end moves out by round(p/100 * step * span), the
// right end by round((100 - p)/100 * step * span), each by at least one
// position; the ends then stay in 1..limit. Refused (nothing) when the
// widened view is not more than 2 positions wide.
std::optional<TViewSpan> WidenView(TViewSpan view, std::int32_t limit, std::int32_t anchor_percent,
                                   double step = kZoomStep);

}  // namespace pendrel
