// Which bar lies at a moment and what a field was there, and the texts of a
// history's moments.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/axis/sorted_search.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// The product is zero or negative when the moment lies between a and b, ends included and in
// either order: for 2 and 4, the moment 3 gives 1 * -1 = -1.
bool Encloses(double a, double b, double moment) {
  return (moment - a) * (moment - b) <= 0;
}

}  // namespace

// Searches from a proportional guess for the two neighbouring bars around the moment and picks the
// nearer, as a 1-based index. The answer is -1 when there is no such pair, when either bar is a
// hole, or when the pair spans a session change or a gap and the moment is not practically on a
// bar.
std::int32_t TTime_Set::NearestBarIndex(std::uint8_t clamp_outside, double moment) const {
  const std::int32_t n = BarCount();
  if (n == 0) return -1;
  auto at = [this](std::int32_t i) { return Bar(i)->Moment; };
  const std::int32_t guess = ValueToPixel(1, n, FirstBarTime, LastBarTime, moment);
  // Clamping concerns only a guess outside 1 to n and returns an end bar at once, before the hole
  // and gap tests.
  if (guess < 1 || guess > n) return clamp_outside == 1 ? std::clamp(guess, 1, n) : -1;
  if (std::isnan(moment)) return -1;

  // The pair of bars around the moment, looked for from the guess on.
  std::int32_t a = -1;
  std::int32_t b = -1;
  const bool forward = moment >= at(guess);
  if (forward) {
    const std::int32_t start = std::max(std::min(guess, n - 1), 1);
    const std::int32_t above = FirstAtLeast(at, start + 1, n, moment);
    if (above <= n) {
      a = above - 1;
      b = above;
    }
  } else {
    const std::int32_t below = LastAtMost(at, guess - 1, 1, moment);
    if (below >= 1) {
      a = below;
      b = below + 1;
    }
  }
  if (a < 0) return -1;
  // A Close of -1 marks a hole in the data.
  if (Bar(a)->Fields[kClose] == -1 || Bar(b)->Fields[kClose] == -1) return -1;
  const double da = std::fabs(moment - at(a));
  const double db = std::fabs(moment - at(b));
  // On a tie the bar on the far side of the guess wins: the upper one when searching forward, the
  // lower one when searching back.
  const std::int32_t candidate = forward ? (db <= da ? b : a) : (da <= db ? a : b);
  const double s = MeanStep;
  // A moment almost on a bar skips the session and gap tests, so the last bar before a night is
  // still found. For bars one mean step apart the margin is about a thousandth of a step; a wider
  // pair narrows it.
  if (std::fabs((moment - at(a)) * (moment - at(b))) < s * s / 1000) return candidate;
  if (BarSession(a) != BarSession(b)) return -1;
  if (std::fabs(at(b) - at(a)) > 1.5 * s) return -1;
  if (std::fabs(moment - at(candidate)) > 1.5 * s) return -1;
  return candidate;
}

// Interpolates the field between the two bars around the moment, with the gap rules of
// NearestBarIndex but no clamping. The scan walks bar by bar from the guess in one direction, so
// its cost grows with the error of the guess.
double TTime_Set::FieldValueAtTime(std::uint8_t field, double moment) const {
  const std::int32_t n = BarCount();
  if (n == 0 || field >= kBarFieldCount) return kMissing;
  auto at = [this](std::int32_t i) { return Bar(i)->Moment; };
  const std::int32_t guess = ValueToPixel(1, n, FirstBarTime, LastBarTime, moment);
  if (guess < 1 || guess > n) return kMissing;

  std::int32_t a = -1;
  std::int32_t b = -1;
  if (moment <= at(guess)) {
    for (std::int32_t i = std::max(guess, 2); i >= 2; --i)
      if (Encloses(at(i - 1), at(i), moment)) {
        a = i - 1;
        b = i;
        break;
      }
  } else {
    for (std::int32_t i = guess; i <= n - 1; ++i)
      if (Encloses(at(i), at(i + 1), moment)) {
        a = i;
        b = i + 1;
        break;
      }
  }
  if (a < 0) return kMissing;
  const double va = Bar(a)->Fields[field];
  const double vb = Bar(b)->Fields[field];
  // Both bars need a value, even when the moment is exactly on one of them.
  if (IsMissing(va) || IsMissing(vb)) return kMissing;
  const double value = LinearInterpolate(va, vb, at(a), at(b), moment);
  const double s = MeanStep;
  if (std::fabs((moment - at(a)) * (moment - at(b))) < s * s / 1000) return value;
  if (BarSession(a) != BarSession(b)) return kMissing;
  if (std::fabs(at(b) - at(a)) > 1.5 * s) return kMissing;
  const double nearest = std::min(std::fabs(moment - at(a)), std::fabs(moment - at(b)));
  if (nearest > 1.5 * s) return kMissing;
  return value;
}

// Makes no session or gap test: a moment before the first bar gets 1, one after the last gets n,
// and one in a gap gets a neighbour. Mode 0 takes the nearest bar, mode 1 the last bar at or
// before the moment.
std::int32_t TTime_Set::BarIndexAtTime(std::uint8_t mode, double moment) const {
  const std::int32_t n = BarCount();
  if (n == 0 || moment <= FirstBarTime) return 1;
  if (moment >= LastBarTime) return n;
  if (std::isnan(moment)) return 1;
  auto at = [this](std::int32_t i) { return Bar(i)->Moment; };
  const std::int32_t guess =
      std::clamp(ValueToPixel(1, n, FirstBarTime, LastBarTime, moment), 1, n);
  if (moment == at(guess)) return guess;
  if (mode != 0 && mode != 1) return 1;
  // The bars i and i + 1 around the moment, looked for from the guess on;
  // a tie of mode 0 goes to the bar on the far side of the guess.
  if (moment > at(guess)) {
    const std::int32_t i = FirstAtLeast(at, guess + 1, n, moment) - 1;
    if (i >= n) return 1;
    if (mode == 0) return std::fabs(moment - at(i + 1)) <= std::fabs(moment - at(i)) ? i + 1 : i;
    // With bars at 10 and 20, the moment 19 gives the bar at 10, and 20 itself the bar at 20.
    return moment == at(i + 1) ? i + 1 : i;
  }
  const std::int32_t i = LastAtMost(at, guess - 1, 1, moment);
  if (i < 1) return 1;
  if (mode == 0) return std::fabs(moment - at(i)) <= std::fabs(moment - at(i + 1)) ? i : i + 1;
  return moment == at(i + 1) ? i + 1 : i;
}

double TTime_Set::FieldValueAtBarTime(std::uint8_t field, std::uint8_t mode, double moment) const {
  // Without bars BarIndexAtTime still answers 1, which is no bar.
  if (BarCount() == 0 || field >= kBarFieldCount) return kMissing;
  return Bar(BarIndexAtTime(mode, moment))->Fields[field];
}

// Finds the bar as FieldValueAtBarTime does, then moves offset bars away. The shifted index is not
// clamped: offset -1 from bar 1 gives kMissing.
double TTime_Set::FieldValueAtBarOffset(std::int32_t field, std::uint8_t mode, std::int32_t offset,
                                        double moment) const {
  if (BarCount() == 0) return kMissing;
  // The sum is taken in 64 bits because a large offset could overflow 32.
  const std::int64_t index = static_cast<std::int64_t>(BarIndexAtTime(mode, moment)) + offset;
  if (index < 1 || index > BarCount()) return kMissing;
  const TSingle_Time_Set* bar = Bar(static_cast<std::int32_t>(index));
  // The codes -2 and -1 ask for the bar's index and moment, so they must be handled before the
  // range check turns negative fields away.
  if (field == -2) return static_cast<double>(index);
  if (field == -1) return bar->Moment;
  if (field < 0 || field >= kBarFieldCount) return kMissing;
  return bar->Fields[static_cast<std::size_t>(field)];
}

// Finds the i in an ascending list whose interval from entry i - 1 to entry i holds the moment,
// and stores it in both outputs, or -1 in both. Entry 0 is never read.
void TTime_Set::FindMomentInList(const TQoraDoubleList& list, std::int32_t& first_index,
                                 std::int32_t& last_index, double /*bar_interval*/,
                                 double moment) const {
  first_index = -1;
  last_index = -1;
  const std::int32_t k = list.Count();
  if (k < 4) return;
  // The lower end is open and the upper closed, so a moment equal to entry 5 gives 5, not 6, and
  // one equal to entry 1 is not found.
  auto holds = [&](std::int32_t i) { return list.Get(i - 1) < moment && moment <= list.Get(i); };
  const std::int32_t guess =
      std::clamp(ValueToPixel(1, k - 1, list.Get(1), list.Get(k - 1), moment), 2, k - 1);
  // Widening radii: an uneven list ends in one full scan at most.
  for (std::int32_t radius : {2, 3, 5, 10, 15, 50, 100, 1000, 100000000}) {
    // Each radius tries upwards before downwards: from a guess of 10, radius 2 tests 10 to 12,
    // then 10 down to 8. The 64-bit sum keeps the largest radius from overflowing.
    const std::int32_t top = static_cast<std::int32_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(guess) + radius, k - 1));
    for (std::int32_t i = guess; i <= top && first_index < 0; ++i)
      if (holds(i)) first_index = i;
    const std::int32_t bottom = std::max(guess - radius, 2);
    for (std::int32_t i = guess; i >= bottom && first_index < 0; --i)
      if (holds(i)) first_index = i;
    if (first_index >= 0) break;
  }
  last_index = first_index;
}

namespace {

// Both ends count and may come in either order, so a bar on the shared end of two adjoining
// intervals belongs to both.
bool InInterval(double moment, double t1, double t2) {
  return (moment - t2) * (moment - t1) <= 0;
}

}  // namespace

std::int32_t TTime_Set::CountBarsInInterval(double t1, double t2) const {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= BarCount(); ++i)
    if (InInterval(Bar(i)->Moment, t1, t2)) ++count;
  return count;
}

void TTime_Set::CountRisingFallingBars(std::int32_t& rising, std::int32_t& falling, double t1,
                                       double t2) const {
  rising = 0;
  falling = 0;
  for (std::int32_t i = 1; i <= BarCount(); ++i) {
    const TSingle_Time_Set* bar = Bar(i);
    if (!InInterval(bar->Moment, t1, t2)) continue;
    // A bar that closes where it opened counts as neither, so the two counts may add up to less
    // than CountBarsInInterval.
    if (bar->Fields[kClose] > bar->Fields[kOpen]) ++rising;
    if (bar->Fields[kClose] < bar->Fields[kOpen]) ++falling;
  }
}

void TTime_Set::SumVolumeInInterval(double& sum, double t1, double t2) const {
  sum = 0;
  for (std::int32_t i = 1; i <= BarCount(); ++i) {
    const TSingle_Time_Set* bar = Bar(i);
    // The missing marker is a huge number that would swamp the sum.
    if (InInterval(bar->Moment, t1, t2) && !IsMissing(bar->Fields[kVolume]))
      sum += bar->Fields[kVolume];
  }
}

std::int32_t TTime_Set::LongestSessionBars() const {
  std::int32_t longest = 0;
  std::int32_t run = 0;  // bars before bar i in its session
  for (std::int32_t i = 1; i <= BarCount(); ++i) {
    // The run is 0 on the first bar of a session, so a session of five bars contributes 4. Session
    // 0 contributes nothing.
    run = i > 1 && BarSession(i) == BarSession(i - 1) ? run + 1 : 0;
    if (BarSession(i) != 0) longest = std::max(longest, run);
  }
  return longest;
}

void TTime_Set::CloseRange(double& low, double& high) const {
  low = FieldMin[kClose];
  high = FieldMax[kClose];
}

// Rounds the interval to whole steps and accepts 2 to max_bars of them. With loaded bars both ends
// are moved even when the count is then refused; otherwise a refused interval stays unchanged.
bool TTime_Set::SnapIntervalToBars(double& t1, double& t2, std::int32_t max_bars,
                                   double step) const {
  // A step of 0 or less has no whole number of steps in any interval.
  if (!(step > 0)) return false;
  if (Loaded && BarCount() > 0) {
    const double base = Bar(1)->Moment;
    // With the first bar at 100 and a step of 10, the interval 87 to 123 becomes 90 to 120, three
    // steps.
    t1 = base - std::nearbyint((base - t1) / step) * step;
    t2 = base + std::nearbyint((t2 - base) / step) * step;
    const double steps = std::nearbyint((t2 - t1) / step);
    return steps <= max_bars && steps >= 2;
  }
  const double steps = std::nearbyint((t2 - t1) / step);
  if (steps > max_bars || steps < 2) return false;
  t2 = t1 + steps * step;
  return true;
}

namespace {

// The zone of a zone choice: 0 the exchange's, 1 the shown one; none else.
const T_TZ* ChosenZone(const TTime_Set& history, std::int32_t zone_choice) {
  if (zone_choice == 0) return &history.ExchangeZone;
  if (zone_choice == 1) return &history.ViewTimeZone();
  return nullptr;
}

}  // namespace

void TTime_Set::FormatTime(std::int32_t zone_choice, bool with_time, double moment,
                           bool with_weekday, std::string& text) const {
  // Any other zone choice gives null and so an offset of 0, which leaves the moment unshifted.
  const T_TZ* zone = ChosenZone(*this, zone_choice);
  const double offset = zone != nullptr ? zone->OffsetAtUT(moment, StandardOffset) : 0;
  const std::uint8_t style = TimeTick <= 0.5 * DayInCenturies || with_time ? 1 : 4;
  LocalDateTimeText(style, with_weekday, text, moment, offset);
}

void TTime_Set::TimeToText(std::int32_t zone_choice, bool with_weekday, double moment,
                           bool with_offset, bool date_only_for_long_bars, bool with_zone_name,
                           std::string& text) const {
  const T_TZ* zone = ChosenZone(*this, zone_choice);
  const double offset = zone != nullptr ? zone->OffsetAtUT(moment, StandardOffset) : 0;
  const std::string name = zone != nullptr ? zone->Place.substr(0, 20) : std::string();
  std::string offset_text;
  if (with_offset) {
    const char* letter = offset > 0 ? "E" : "W";
    char number[64];
    // The letter carries the sign, so the number is printed without it: 2 ends in "2 E", -3.5 in
    // "3.5000 W", and 0 gets no letter.
    if (offset == 0)
      offset_text = " GMT";
    else if (std::fabs(offset) == std::trunc(std::fabs(offset))) {
      std::snprintf(number, sizeof number, "  %.0f %s", std::fabs(offset), letter);
      offset_text = number;
    } else {
      std::snprintf(number, sizeof number, "  %8.4f %s", std::fabs(offset), letter);
      offset_text = number;
    }
    offset_text = offset_text.substr(0, 20);
  }
  const std::uint8_t style = date_only_for_long_bars && TimeTick >= 0.5 * DayInCenturies ? 4 : 1;
  LocalDateTimeText(style, with_weekday, text, moment, offset);
  text += offset_text;
  if (with_zone_name) text += " " + name;
}

// A narrower range gets more decimals so that its values can be told apart: 0.05 gets five, 8 gets
// four, 10 gets two. A field outside the slots leaves the format as it was.
void TTime_Set::FieldFormat(std::int32_t field, std::string& format) const {
  if (field < 0 || field >= kSlotCount) return;
  const auto slot = static_cast<std::size_t>(field);
  const double range = std::fabs(FieldMax[slot] - FieldMin[slot]);
  if (range < 0.1)
    format = "%8.5f";
  else if (range < 10)
    format = "%8.4f";
  else
    format = "%12.2f";
}

}  // namespace pendrel
