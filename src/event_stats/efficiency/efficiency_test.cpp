/*
 * Measures how price behaves around the moments of an event and beside random control moments.
 * ComputeProfile averages the change at each offset from -K to K for both sets, ListTrades turns
 * chosen offsets into trade records, and BuildMoveDistribution sets the rises and falls against
 * the shares of the testing interval. They share the occurrences, the interval and the Entry and
 * Exit offsets held by the base state. MakeControlMoments has to run before ComputeProfile for the
 * control profile to have moments to read.
 */
#include "event_stats/efficiency/efficiency_test.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "price/history/price_history.h"

namespace pendrel {

TEfficiencyTest::TEfficiencyTest(TFindDynamic& table) : TEfficiencyState(table) {}

void TEfficiencyTest::MakeControlMoments(TUniformRandom& random) {
  const double t1 = Table().FirstMoment();
  const double tn = Table().LastMoment();
  for (auto& list : ControlMoments) {
    list.clear();
    list.reserve(static_cast<std::size_t>(Hits.Count()));
    // With a span of 100 to 200 a draw of 0.25 becomes the text of 125. ComputeProfile parses the
    // first list back with strtod, so the ten decimals kept here are the precision the control
    // moments have.
    for (int i = 0; i < Hits.Count(); ++i)
      list.push_back(FloatToFixed(15, 10, t1 + (tn - t1) * random.Value()));
  }
}

// Field code 3 is the Close slot, while BarMoment passes -1 to get the bar's moment. Called with
// the same offset and moment, the two describe the same bar.
double TEfficiencyTest::BarPrice(std::int32_t offset, double moment) const {
  return Table().History().FieldValueAtBarOffset(3, 0, offset, moment);
}

double TEfficiencyTest::BarMoment(std::int32_t offset, double moment) const {
  return Table().History().FieldValueAtBarOffset(-1, 0, offset, moment);
}

bool TEfficiencyTest::ComputeProfile(const TOffsetProgress& progress) {
  Profile.Fill(0);
  Counts.Fill(0);
  ControlProfile.Fill(0);
  ControlCounts.Fill(0);
  const TFindDynamic& table = Table();
  // Too short a table counts as a finished run, since false is reserved for a stop by the
  // callback.
  if (table.Positions() < 2 * K) return true;
  const TTime_Set& history = table.History();
  const double step = BarInterval();
  // Keeping K steps clear at both ends means m + k * step stays inside the table at every offset.
  // With K = 10, a step of 1 and a span of 0 to 100, occurrences from 10 to 90 take part.
  const double lo = table.FirstMoment() + K * step;
  const double hi = table.LastMoment() - K * step;
  PrepareOccurrences();
  // The control list may be shorter than Moments when it was drawn for fewer hits; the entries
  // beyond its end stay missing.
  control_.assign(Moments.size(), kMissing);
  for (std::size_t i = 0; i < control_.size() && i < ControlMoments[0].size(); ++i)
    control_[i] = std::strtod(ControlMoments[0][i].c_str(), nullptr);
  const TSingle_Time_Set* first_bar = history.Bar(1);
  const TSingle_Time_Set* last_bar = history.Bar(history.BarCount());
  // Without bars the range runs from kMissing down to -kMissing, which is empty, so in_history
  // rejects every moment instead of reading a null bar.
  const double f = first_bar != nullptr ? first_bar->Moment : kMissing;
  const double l = last_bar != nullptr ? last_bar->Moment : -kMissing;
  auto in_history = [&](double t) { return t >= f && t <= l; };
  auto in_interval = [&](double t) { return t >= Interval.Start && t <= Interval.End; };

  // In "Time" mode the prices at the occurrences and at the control moments
  // are the same at every offset: looked up once.
  base_.assign(Moments.size(), kMissing);
  control_base_.assign(Moments.size(), kMissing);
  if (Mode == TOffsetMode::Time)
    for (std::size_t i = 0; i < Moments.size(); ++i) {
      if (!IsMissing(Moments[i]) && in_history(Moments[i])) base_[i] = PriceAt(Moments[i]);
      if (in_interval(control_[i])) control_base_[i] = PriceAt(control_[i]);
    }

  bool stopped = false;
  for (std::int32_t k = -K; k <= K && !stopped; ++k) {
    // The tests that admit an occurrence do not involve k, so each offset arrives at the same
    // count. Without this reset the sample would be counted once per offset.
    SampleSize = 0;
    for (std::size_t i = 0; i < Moments.size(); ++i) {
      const double m = Moments[i];
      // Skipping here also skips the control moment of the same index, so a rejected occurrence
      // takes its control partner out with it.
      if (IsMissing(m) || m < lo || m > hi || !in_interval(m)) continue;
      ++SampleSize;
      double a = kMissing, b = kMissing;
      if (Mode == TOffsetMode::Time) {
        if (in_history(m + k * step) && in_history(m)) {
          a = PriceAt(m + k * step);
          b = base_[i];
        }
      } else if (in_history(BarMoment(k, m)) && in_history(BarMoment(0, m))) {
        a = BarPrice(k, m);
        b = BarPrice(0, m);
      }
      if (!IsMissing(a) && !IsMissing(b)) {
        const double d = Change(a, b);
        Profile[k] += d;
        if (b != 0) {
          ++Counts[k];
          Series[i]->SetValue(k, d);
        }
      }

      const double c = control_[i];
      a = kMissing;
      b = kMissing;
      if (Mode == TOffsetMode::Time) {
        // Control moments are held to the testing interval at both ends. Near its borders fewer of
        // them qualify at large offsets, which is why the divisor is counted separately for each
        // k.
        if (in_interval(c) && in_interval(c + k * step)) {
          a = PriceAt(c + k * step);
          b = control_base_[i];
        }
      } else if (BarMoment(k, c) <= Interval.End && BarMoment(0, c) >= Interval.Start) {
        a = BarPrice(k, c);
        b = BarPrice(0, c);
      }
      if (!IsMissing(a) && !IsMissing(b)) {
        ControlProfile[k] += Change(a, b);
        if (b != 0) ++ControlCounts[k];
      }
    }
    // The percentage is whole: with K = 10 the first offset reports 100 / 21 = 4 and the last 100.
    // A stop takes effect after the current offset has been summed completely.
    if (progress && !progress((k + K + 1) * 100 / (2 * K + 1))) stopped = true;
  }
  // This runs after a stop too, so the offsets already visited hold means and the others stay 0.
  // The count test prevents a division by zero.
  for (std::int32_t k = -K; k <= K; ++k) {
    if (Profile[k] != 0 && Counts[k] != 0) Profile[k] /= Counts[k];
    if (ControlProfile[k] != 0 && ControlCounts[k] != 0) ControlProfile[k] /= ControlCounts[k];
  }
  return !stopped;
}

void TEfficiencyTest::ListTrades(std::int32_t k, bool released) {
  ClearTrades();
  if (released) ReleaseAt(k);
  if (released && k == kNoOffset) {
    BuildMoveDistribution();
    return;
  }
  // Tested after ReleaseAt, so the listing follows whatever offsets the release leaves: a complete
  // pair gives trades, a single point gives the bar moves at k.
  if (Entry != kNoOffset && Exit != kNoOffset) {
    ListDrag();
  } else if (k != kNoOffset) {
    if (Mode == TOffsetMode::Time)
      ListBarMoves(k);
    else
      ListBarMovesByBars(k);
    ExpectedRises = 0;
    ExpectedFalls = 0;
  }
  BuildMoveDistribution();
}

void TEfficiencyTest::ListDrag() {
  const TFindDynamic& table = Table();
  const double step = BarInterval();
  // Later tests rely on this order: with Entry no later than Exit, checking ta against the lower
  // bounds and tb against the upper ones covers both moments.
  if (Exit < Entry) std::swap(Entry, Exit);
  for (const double m : Moments) {
    if (IsMissing(m)) continue;
    double ta = 0, tb = 0, pa = kMissing, pb = kMissing;
    if (Mode == TOffsetMode::Time) {
      ta = m + Entry * step;
      tb = m + Exit * step;
      if (ta < table.FirstMoment() || tb > table.LastMoment() || ta < Interval.Start ||
          tb > Interval.End)
        continue;
      std::int32_t begin_bar = table.History().BarIndexAtTime(1, ta);
      std::int32_t end_bar = table.History().BarIndexAtTime(1, tb);
      // Close at both ends, the bars chosen by the price points rule.
      if (!GetInvolvedPrices(table, begin_bar, end_bar, ta, tb, pa, pb, 0)) continue;
    } else {
      pa = BarPrice(Entry, m);
      pb = BarPrice(Exit, m);
      ta = BarMoment(Entry, m);
      tb = BarMoment(Exit, m);
      // An offset can run past the history, and the 1e10 that BarPrice then returns must not enter
      // a trade as a price.
      if (IsMissing(pa) || IsMissing(pb) || ta < Interval.Start || ta > Interval.End ||
          tb < Interval.Start || tb > Interval.End)
        continue;
    }
    AddTrade(TInfo{ta, pa, pb, m}, TradeLineText(LineTemplate, pa, pb));
  }
}

void TEfficiencyTest::ListBarMovesByBars(std::int32_t k) {
  for (const double m : Moments) {
    if (IsMissing(m) || IsMissing(BarPrice(k, m))) continue;
    const auto j = static_cast<std::int32_t>(Table().History().FieldValueAtBarOffset(-2, 0, k, m));
    AddBarMove(BarMoment(k, m), j, m);
  }
  // With Entry cleared, the BuildMoveDistribution call that ends ListTrades returns at once, and
  // the zeroed counts stand.
  Entry = kNoOffset;
  Rises = 0;
  Falls = 0;
}

void TEfficiencyTest::BuildMoveDistribution() {
  if (Entry == kNoOffset) return;
  if (Exit != kNoOffset && Exit < Entry) std::swap(Entry, Exit);
  // With one offset chosen the distance is 0; a pair of -2 and 5 gives 7 to RangeStatistics.
  const std::int32_t exit = Exit != kNoOffset ? Exit : Entry;
  BuildMoves();
  const TTime_Set& history = Table().History();
  const std::int32_t first = history.BarIndexAtTime(0, Interval.Start);
  const std::int32_t last = history.BarIndexAtTime(0, Interval.End);
  history.RangeStatistics(first, last, BaseFallShare, BaseRiseShare, std::abs(exit - Entry), 3);
  const std::int32_t n = Rises + Falls;
  // For 12 rises and 8 falls, a rise share of 55 per cent gives 11 expected rises. In the default
  // rounding mode halves go to the even number, so 10.5 becomes 10.
  ExpectedRises = static_cast<std::int32_t>(std::nearbyint(n * BaseRiseShare / 100));
  ExpectedFalls = static_cast<std::int32_t>(std::nearbyint(n * BaseFallShare / 100));
  UpDown.FirstOffset = Entry;
  UpDown.SecondOffset = exit;
  UpDown.Rises = Rises;
  UpDown.ExpectedRises = ExpectedRises;
  UpDown.Falls = Falls;
  UpDown.ExpectedFalls = ExpectedFalls;
  // Reads the offsets and counts filled in above, and has to run before the text is made from the
  // same record.
  ComputeUpDownTest(UpDown);
  UpDownText = UpDownTestText(UpDown, 0);
}

}  // namespace pendrel
