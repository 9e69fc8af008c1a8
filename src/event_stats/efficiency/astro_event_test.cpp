/*
 * Averages the price change around one event at each bar offset, then lists trades between two of
 * those offsets. FindEvent comes first and leaves per-slot flags for a graded event or a hit list
 * for an instantaneous one. ComputeProfile sums changes into Profile and Counts and divides
 * afterwards. Of its two branches, the instantaneous one fills Moments and Series, which the trade
 * list and the move distribution read, so ListTrades belongs after it.
 */
#include "event_stats/efficiency/astro_event_test.h"

#include <algorithm>
#include <cmath>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

TAstroEventTest::TAstroEventTest(TFindDynamic& table) : TEfficiencyState(table) {}

void TAstroEventTest::FindEvent(TTableProgress* progress) {
  TFindDynamic& table = Table();
  Hits.Clear();
  if (Instantaneous()) {
    table.FindEventHits(Event, Hits, progress, true, PriceEvents);
    return;
  }
  const std::int32_t n = table.Positions();
  // The extra element lets slot i sit at index i. Slots outside the time window, or not reached
  // after an abort, keep this 0 and are skipped later.
  Flags.assign(static_cast<std::size_t>(n) + 1, 0);
  const TTime_Set& history = table.History();
  const TSingle_Time_Set* last_bar = history.Bar(history.BarCount());
  const double last = last_bar != nullptr ? last_bar->Moment : table.LastMoment();
  if (progress != nullptr) progress->Show("", "");
  // Starting at -1 gets the first slot reported. With 250 slots, slot 1 shows 0, slot 2 is again 0
  // and silent, slot 3 shows 1.
  std::int32_t shown = -1;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double t = table.TimeOfBar(i);
    if (t >= table.FirstMoment() && t <= last) {
      EventCall call;
      if (table.BarCall(i, 0, call)) {
        EventSeriesSums sums;
        Flags[static_cast<std::size_t>(i)] = CalcEventSeries(Event, call, nullptr, sums);
      }
    }
    if (progress != nullptr) {
      // The gauge moves by whole per cents; the window runs its events then.
      const auto percent = static_cast<std::int32_t>(std::int64_t{i} * 100 / n);
      if (percent != shown) {
        shown = percent;
        progress->Step(percent);
        if (progress->Aborted()) break;
      }
    }
  }
  if (progress != nullptr) progress->Close();
}

bool TAstroEventTest::ComputeProfile(const TOffsetProgress& progress) {
  Profile.Fill(0);
  Counts.Fill(0);
  if (Table().Positions() < 2 * K) return true;
  Series.clear();
  Occurrences = 0;
  bool stopped = false;
  if (Instantaneous())
    ComputeInstantaneous(progress, stopped);
  else
    ComputeGraded(progress, stopped);
  // Profile holds sums up to here. Both passes look for a stop only after a whole offset, so no
  // mean rests on a half-done one.
  for (std::int32_t k = -K; k <= K; ++k)
    if (Profile[k] != 0 && Counts[k] != 0) Profile[k] /= Counts[k];
  if (Smoothed) {
    // Takes a straight ramp off the profile. With K = 10 and d = 2.1 the left end loses 0, offset
    // 0 loses 10 * 2.1 / 21 = 1.0 and the right end 2.0.
    const double d = Profile[K] - Profile[-K];
    for (std::int32_t k = -K; k <= K; ++k) Profile[k] -= (K + k) * d / (2 * K + 1);
  }
  return !stopped;
}

void TAstroEventTest::ComputeGraded(const TOffsetProgress& progress, bool& stopped) {
  const TFindDynamic& table = Table();
  const std::int32_t n = table.Positions();
  const double step = BarInterval();
  // Leaves K slots free on either side: 100 slots with K = 10 use 11..90. With Flags empty the
  // bound is -1 and the loop does not run.
  const std::int32_t last_slot = std::min(n - K, static_cast<std::int32_t>(Flags.size()) - 1);
  for (std::int32_t k = -K; k <= K && !stopped; ++k) {
    for (std::int32_t i = K + 1; i <= last_slot; ++i) {
      if (Flags[static_cast<std::size_t>(i)] == 0) continue;
      const double t = table.TimeOfBar(i);
      if (t < Interval.Start || t > Interval.End) continue;
      const double a = PriceAt(t + k * step);
      const double b = PriceAt(t);
      if (IsMissing(a) || IsMissing(b)) continue;
      // A price of 0 at the bar gives a change of 0, counted all the same.
      Profile[k] += Change(a, b);
      ++Counts[k];
    }
    if (progress && !progress((K + k + 1) * 100 / (2 * K + 1))) stopped = true;
  }
}

void TAstroEventTest::ComputeInstantaneous(const TOffsetProgress& progress, bool& stopped) {
  const TFindDynamic& table = Table();
  const TTime_Set& history = table.History();
  PrepareOccurrences();
  const double step = BarInterval();
  // The table must reach K bar intervals to both sides of an occurrence. The price bars are tested
  // separately at each offset, so Counts can differ between offsets.
  const double lo = table.FirstMoment() + K * step;
  const double hi = table.LastMoment() - K * step;
  const TSingle_Time_Set* first_bar = history.Bar(1);
  const TSingle_Time_Set* last_bar = history.Bar(history.BarCount());
  if (first_bar == nullptr || last_bar == nullptr) return;
  const double f = first_bar->Moment;
  const double l = last_bar->Moment;
  for (std::int32_t k = -K; k <= K && !stopped; ++k) {
    for (std::size_t i = 0; i < Moments.size(); ++i) {
      const double m = Moments[i];
      if (IsMissing(m) || m < lo || m > hi || m < Interval.Start || m > Interval.End || m < f ||
          m > l)
        continue;
      const double t = m + k * step;
      if (t < f || t > l) continue;
      const double a = PriceAt(t);
      const double b = PriceAt(m);
      if (IsMissing(a) || IsMissing(b)) continue;
      const double d = Change(a, b);
      Profile[k] += d;
      // A price of 0 at the occurrence tells nothing of its move.
      if (b != 0) {
        ++Counts[k];
        Series[i]->SetValue(k, d);
      }
    }
    if (progress && !progress((K + k + 1) * 100 / (2 * K + 1))) stopped = true;
  }
}

// ReleaseAt settles the offsets first and Entry then decides. Pressed on 3, a release on -2 lists
// the trades of -2..3; a release on 3 clears both offsets and lists the bar moves there.
void TAstroEventTest::ListTrades(std::int32_t k) {
  ClearTrades();
  ReleaseAt(k);
  if (k != kNoOffset) {
    if (Entry == kNoOffset)
      ListBarMoves(k);
    else
      ListDrag();
  }
  BuildMoveDistribution();
}

void TAstroEventTest::ListDrag() {
  const TFindDynamic& table = Table();
  const TTime_Set& history = table.History();
  const double step = BarInterval();
  for (const double m : Moments) {
    if (IsMissing(m)) continue;
    // Testing ta only against the starts and tb only against the ends relies on Entry <= Exit,
    // which ReleaseAt has arranged.
    const double ta = m + Entry * step;
    const double tb = m + Exit * step;
    if (ta < table.FirstMoment() || tb > table.LastMoment() || ta < Interval.Start ||
        tb > Interval.End)
      continue;
    std::int32_t begin_bar = history.BarIndexAtTime(1, ta);
    std::int32_t end_bar = history.BarIndexAtTime(1, tb);
    double pa = kMissing, pb = kMissing;
    if (!GetInvolvedPrices(table, begin_bar, end_bar, ta, tb, pa, pb)) continue;
    // A zero entry price must go before the division below. That test ignores direction: 50 to
    // 49.6 is 0.8 per cent and is dropped when MinMove is 1.
    if (IsMissing(pa) || pa == 0) continue;
    if (std::fabs(pb - pa) * 100 / std::fabs(pa) < MinMove) continue;
    AddTrade(TInfo{ta, pa, pb, m}, TradeLineText(LineTemplate, pa, pb));
  }
}

void TAstroEventTest::BuildMoveDistribution() {
  if (Entry == kNoOffset) return;
  if (Exit < Entry) std::swap(Entry, Exit);
  BuildMoves();
}

}  // namespace pendrel
