// The time axis of a price history: the slots of the main chart and the
// conversions between moments, axis positions and pixels.
#include <algorithm>
#include <cmath>

#include "astro_kernel/time/trade_time.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/axis/sorted_search.h"
#include "price/history/price_history.h"

namespace pendrel {

void TTime_Set::ComputeTimeRange() {
  TimeRangeScan scan = StartTimeRange();
  const std::int32_t n = BarCount();
  if (n == 0) return;
  for (std::int32_t i = 1; i <= n; ++i)
    AddToTimeRange(scan, i, *bars_[static_cast<std::size_t>(i)]);
  FinishTimeRange(scan);
}

TTime_Set::TimeRangeScan TTime_Set::StartTimeRange() {
  FirstBarTime = kMissing;
  LastBarTime = kMissing;
  TimeRangeScan scan;
  if (BarCount() == 0) return scan;
  std::fill(bar_sessions_.begin() + 1, bar_sessions_.end(), 0);
  scan.IntradayBars = TimeTick / DayInCenturies < 0.9;
  return scan;
}

// The range, the steps between neighbouring moments and the session
// numbers, each bar's from the one before it.
void TTime_Set::AddToTimeRange(TimeRangeScan& scan, std::int32_t index, TSingle_Time_Set& bar) {
  const double moment = bar.Moment;
  auto& session = bar_sessions_[static_cast<std::size_t>(index)];
  if (!IsMissing(moment)) {
    scan.First = std::min(scan.First, moment);
    scan.Last = std::max(scan.Last, moment);
    if (index > 1 && !IsMissing(scan.Before)) {
      scan.StepSum += std::fabs(moment - scan.Before);
      ++scan.Pairs;
    }
    if (scan.Started) {
      const double step = std::fabs(moment - scan.Before);
      const bool new_session =
          scan.IntradayBars ? step > 0.4 * DayInCenturies : step > 1.5 * TimeTick;
      session = bar_sessions_[static_cast<std::size_t>(index - 1)] + (new_session ? 1 : 0);
    }
    scan.Started = true;
  }
  bar.Session = session;
  scan.Before = moment;
}

void TTime_Set::FinishTimeRange(const TimeRangeScan& scan) {
  // Bars without any moment leave the range unknown rather than at the
  // search bounds.
  if (scan.First <= scan.Last) {
    FirstBarTime = scan.First;
    LastBarTime = scan.Last;
  }
  MeanStep = scan.Pairs > 0 ? scan.StepSum / scan.Pairs : DayInCenturies;
}

void TTime_Set::BuildTimeAxis(double end_moment) {
  TimeAxis.Clear();
  AxisSessions.Clear();
  const std::int32_t n = BarCount();
  if (n == 0) return;
  TimeAxis.Add(kMissing);
  AxisSessions.Add(-1);
  std::int32_t session = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double moment = Bar(i)->Moment;
    if (IsMissing(moment)) continue;
    TimeAxis.Add(moment);
    session = BarSession(i);
    AxisSessions.Add(session);
  }
  // Without a positive bar interval the slots would never pass the end.
  if (!(TimeTick > 0)) return;

  double moment = Bar(n)->Moment;
  bool gap_skipped = false;
  do {
    moment += TimeTick;
    if (moment > end_moment) break;
    if (Program().ExcludeWeekendsInNN) {
      const double offset = ExchangeZone.OffsetAtUT(moment, StandardOffset);
      int year = 0;
      int month = 0;
      int day = 0;
      double hours = 0;
      double packed = 0;
      CenturiesToDate(moment + offset * DayInCenturies / 24, year, month, day, hours, packed);
      if (IsNonTradingTime(&TradeTime, year, month, day, hours, IsIntraday(),
                           IsLongerThanTwoDays())) {
        gap_skipped = true;
        continue;
      }
    }
    TimeAxis.Add(moment);
    if (gap_skipped) {
      gap_skipped = false;
      ++session;
    }
    AxisSessions.Add(session);
  } while (moment < end_moment);
}

std::int32_t TTime_Set::TimeToAxisIndex(std::uint8_t mode, double moment) const {
  const std::int32_t k = TimeAxis.Count();
  if (k < 2 || std::isnan(moment)) return 1;
  auto at = [this](std::int32_t i) { return TimeAxis.Get(i); };
  // The first entry of 1..k-1 at or after the moment (k for none), looked
  // for from the proportional guess.
  auto first_at_least = [&at, k](double m) {
    const std::int32_t guess = std::clamp(ValueToPixel(1, k - 1, at(1), at(k - 1), m), 1, k - 1);
    if (at(guess) < m) return FirstAtLeast(at, guess + 1, k - 1, m);
    return LastAtMost(at, guess, 1, std::nextafter(m, -HUGE_VAL)) + 1;
  };
  if (mode == 0) {
    // Entries 1..k-1 ascend: the nearest is one of the two around the
    // moment, the lower on a tie, and of equal entries the first.
    const std::int32_t above = first_at_least(moment);
    if (above == 1) return 1;
    const std::int32_t below = above - 1;
    if (above <= k - 1 && std::fabs(moment - at(above)) < std::fabs(moment - at(below)))
      return above;
    return LastAtMost(at, below - 1, 1, std::nextafter(at(below), -HUGE_VAL)) + 1;
  }
  if (mode != 1) return 1;
  if (at(1) >= moment) return 1;
  if (at(k - 1) <= moment) return k - 1;
  // On an evenly spaced axis the proportional guess is the answer or next to it.
  const std::int32_t guess =
      std::min(std::max(ValueToPixel(1, k - 1, at(1), at(k - 1), moment), 2), k - 2);
  // The last entry at or before the moment, whichever side of it the guess
  // fell: a moment equal to an entry gets that entry (the last of equal
  // ones), not the one before it.
  if (at(guess) <= moment)
    return FirstAtLeast(at, guess + 1, k - 1, std::nextafter(moment, HUGE_VAL)) - 1;
  return LastAtMost(at, guess, 1, moment);
}

double TTime_Set::TimeToAxisPosition(double moment) const {
  const std::int32_t k = TimeAxis.Count();
  const std::int32_t i = TimeToAxisIndex(1, moment);
  if (i < 0 || i > k - 1) return 1.0;
  if (IsMissing(TimeAxis.Get(i)) || i == k - 1) return i;
  return LinearInterpolate(i, i + 1, TimeAxis.Get(i), TimeAxis.Get(i + 1), moment);
}

double TTime_Set::AxisPositionToTime(bool clamp_at_end, double position) const {
  const std::int32_t k = TimeAxis.Count();
  if (!(std::fabs(position) < 2e9)) return kMissing;
  const auto whole = static_cast<std::int32_t>(position);
  if (whole >= 1 && whole <= k - 2) {
    const double left = TimeAxis.Get(whole);
    return left + (TimeAxis.Get(whole + 1) - left) * (position - whole);
  }
  if (clamp_at_end && whole == k - 1 && whole >= 1) return TimeAxis.Get(whole);
  return kMissing;
}

double TTime_Set::PixelToTime(std::int32_t left, std::int32_t right, std::int32_t x,
                              std::int32_t first_index, std::int32_t last_index,
                              double& step) const {
  step = kMissing;
  const std::int32_t k = TimeAxis.Count();
  if (k < 2) return kMissing;
  double position = first_index;
  if (right != left)
    position += static_cast<double>(last_index - first_index) * (x - left) / (right - left);
  position = std::clamp(position, 1.0, static_cast<double>(k - 1));
  const auto entry = static_cast<std::int32_t>(position);
  if (entry + 1 > k - 1) return kMissing;
  const double t0 = TimeAxis.Get(entry);
  const double t1 = TimeAxis.Get(entry + 1);
  if (TimeTick != 0) step = (t1 - t0) / TimeTick;
  auto pixel_of = [&](std::int32_t index) {
    if (last_index == first_index) return static_cast<double>(left);
    return left +
           static_cast<double>(right - left) * (index - first_index) / (last_index - first_index);
  };
  return LinearInterpolate(t0, t1, pixel_of(entry), pixel_of(entry + 1), x);
}

}  // namespace pendrel
