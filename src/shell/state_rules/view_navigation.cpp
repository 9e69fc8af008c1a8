/*
 * Works out where a view goes when it is narrowed, shifted or widened, touching no window and
 * keeping no state. NarrowView and the two shifts ask the rules whether they are usable, turn a
 * share of the span into whole positions with RoundViewAmount, hold or test the ends against the
 * limits, and let Checked refuse a result that is too narrow. WidenView takes a bare limit instead
 * of the rules and has a width test of its own.
 */
#include "shell/state_rules/view_navigation.h"

#include <algorithm>
#include <cmath>

namespace pendrel {

std::int32_t RoundViewAmount(double value) {
  // Round-half-even independent of the floating-point environment.
  const double floor = std::floor(value);
  const double diff = value - floor;
  double result = floor;
  // 2.5 gives 2 and 3.5 gives 4; -2.5 has the odd floor -3 and gives -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) result = floor + 1;
  return static_cast<std::int32_t>(result);
}

namespace {

std::int32_t ShiftStep(const TViewSpan& view) {
  return RoundViewAmount(0.5 * kZoomStep * (view.Last - view.First));
}

std::optional<TViewSpan> Checked(TViewSpan view, const TViewRules& rules) {
  if (view.Last - view.First < rules.MinSpan()) return std::nullopt;
  return view;
}

}  // namespace

std::optional<TViewSpan> NarrowView(TViewSpan view, const TViewRules& rules,
                                    std::int32_t anchor_percent) {
  if (!rules.Usable()) return std::nullopt;
  const double span = view.Last - view.First;
  const double p = anchor_percent;
  // A view 1..201 with anchor 50 loses 9 positions on each side and becomes 10..192.
  const std::int32_t left = RoundViewAmount(p / 100.0 * kZoomStep * span);
  const std::int32_t right = RoundViewAmount((100.0 - p) / 100.0 * kZoomStep * span);
  TViewSpan next{std::max(1, view.First + left), std::min(rules.Limit(), view.Last - right)};
  return Checked(next, rules);
}

std::optional<TViewSpan> ShiftViewLeft(TViewSpan view, const TViewRules& rules) {
  if (!rules.Usable()) return std::nullopt;
  const std::int32_t s = std::max(1, ShiftStep(view));
  TViewSpan next{view.First - s, std::min(rules.Limit(), view.Last - s)};
  // The left end is tested, not clamped, so a shift too close to position 1 is refused instead of
  // narrowing the view.
  if (next.First < 1) return std::nullopt;
  return Checked(next, rules);
}

std::optional<TViewSpan> ShiftViewRight(TViewSpan view, const TViewRules& rules) {
  if (!rules.Usable()) return std::nullopt;
  if (rules.Time) {
    const std::int32_t s = std::max(1, ShiftStep(view));
    TViewSpan next{std::max(1, view.First + s), view.Last + s};
    if (next.Last > rules.Limit()) return std::nullopt;
    return Checked(next, rules);
  }
  // No minimum of one here: a span of 10 gives round(0.45) = 0 and the view stays put.
  const std::int32_t s = ShiftStep(view);
  TViewSpan next{std::max(1, view.First + s), std::min(rules.Limit(), view.Last + s)};
  return Checked(next, rules);
}

std::optional<TViewSpan> WidenView(TViewSpan view, std::int32_t limit, std::int32_t anchor_percent,
                                   double step) {
  const double span = view.Last - view.First;
  const double p = anchor_percent;
  TViewSpan next{view.First - RoundViewAmount(p / 100.0 * step * span),
                 view.Last + RoundViewAmount((100.0 - p) / 100.0 * step * span)};
  // A share that rounds to 0 would leave this end in place, so it is pushed out by one.
  if (next.First == view.First) --next.First;
  if (next.Last == view.Last) ++next.Last;
  // An anchor outside 0..100 moves one end inwards and may keep the width.
  if (next.Last - next.First == view.Last - view.First) {
    --next.First;
    ++next.Last;
  }
  next.First = std::max(1, next.First);
  next.Last = std::min(limit, next.Last);
  if (next.Last - next.First <= 2) return std::nullopt;
  return next;
}

}  // namespace pendrel
