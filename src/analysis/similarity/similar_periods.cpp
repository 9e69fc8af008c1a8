/*
 * Searches a tick model for stretches whose closes, raw or smoothed, correlate with the bars up to
 * a chosen end bar, and turns the matches into list rows and forecast lines. ApplyFilter gives
 * main bars and model ticks class numbers, KeyFilterClass reads the end bar's class, and
 * FindSimilarPeriods passes that class to a scan which skips ticks of other classes. The scan
 * fills Results with pairs of correlation and end tick, then thins out matches that lie close
 * together. Rows, BestLine and AverageLine are derived from Results. ApplyFilter must run again
 * after the settings, the model or the axis change, and ResetLines must size the lines before a
 * search can draw into them.
 */
#include "analysis/similarity/similar_periods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// How often the gauge hears of the scan, in stretches.
constexpr std::int64_t kProgressStep = 1000;
// The per cent the gauge shows is round(100 i / stretches).
std::int32_t Percent(std::int64_t i, std::int64_t stretches) {
  // nearbyint follows the current rounding mode, by default half to even: 1000 of 8000 stretches
  // is 12.5 and shows as 12.
  return static_cast<std::int32_t>(
      std::nearbyint(100.0 * static_cast<double>(i) / static_cast<double>(stretches)));
}

// The sum of n values with four running sums: the products of a stretch
// are independent, so four chains run side by side instead of one.
double Sum(const double* y, std::int64_t n) {
  // Splitting the sum changes the order of rounding, so the last bits can differ from a plain
  // left-to-right sum. With n = 10 the first loop takes eight values and the last two go to chain
  // a.
  double a = 0, b = 0, c = 0, d = 0;
  std::int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    a += y[j];
    b += y[j + 1];
    c += y[j + 2];
    d += y[j + 3];
  }
  for (; j < n; ++j) a += y[j];
  return (a + b) + (c + d);
}

// Sxy = sum dk[j] (hx - y[j]) and Syy = sum (hx - y[j])^2, dk[j] being
// kx - key[j].
void CrossSums(const double* dk, const double* y, std::int64_t n, double hx, double& sxy,
               double& syy) {
  // Two chains here, so at most one value is left for the tail loop. hx must be the mean of the
  // same n values, or syy is no longer their spread.
  double xy0 = 0, xy1 = 0, yy0 = 0, yy1 = 0;
  std::int64_t j = 0;
  for (; j + 2 <= n; j += 2) {
    const double d0 = hx - y[j], d1 = hx - y[j + 1];
    xy0 += dk[j] * d0;
    xy1 += dk[j + 1] * d1;
    yy0 += d0 * d0;
    yy1 += d1 * d1;
  }
  for (; j < n; ++j) {
    const double d = hx - y[j];
    xy0 += dk[j] * d;
    yy0 += d * d;
  }
  sxy = xy0 + xy1;
  syy = yy0 + yy1;
}

// equal[i]: how many values from i on equal series[i], so that the stretch
// i..i+n-1 is constant exactly when equal[i] >= n. Rounding makes the mean
// of equal values differ from them by an ulp, and so leaves a small
// non-zero spread that the test for zero sums would take as a real one.
void EqualRuns(const std::vector<double>& series, std::vector<std::int32_t>& equal) {
  // Filled from the back, since each run length builds on the one after it: 5, 5, 5, 7 gives 3, 2,
  // 1, 1. An empty series never enters the loop.
  equal.assign(series.size(), 1);
  for (std::size_t i = series.size(); i-- > 1;)
    if (series[i - 1] == series[i]) equal[i - 1] = equal[i] + 1;
}

// Deletes every near neighbour of a drawn result but the strongest of them,
// in 3 x results + 1 rounds.
void ThinNeighbours(TQoraDoubleAndIntList& results, std::int32_t n, TUniformRandom& random) {
  // Ends less than n / 3 ticks apart count as neighbours. With n = 30, a draw of end 105 gathers
  // 100, 105 and 109 but not 120; the largest |r| of the three stays and the other two go. For n
  // below 3 the distance is 0 and nothing is deleted.
  const std::int32_t near = n / 3;
  // Fixed before the first deletion, so the number of rounds does not shrink with the list. An
  // empty list ends the loop before a number is drawn.
  const std::int32_t rounds = 3 * results.Count() + 1;
  TQoraIntegerList doomed;
  for (std::int32_t round = 0; round < rounds && results.Count() > 0; ++round) {
    const std::int32_t count = results.Count();
    const std::int32_t drawn = results.Get(random.Below(count)).Int1;
    std::int32_t best = -1;
    double best_abs = -1000000;
    doomed.Clear();
    for (std::int32_t q = 0; q < count; ++q) {
      const TDoubleAndInt& item = results.Get(q);
      if (std::abs(static_cast<std::int64_t>(item.Int1) - drawn) >= near) continue;
      doomed.Add(q);
      // Strictly greater, so of equal strengths the one earliest in the list is kept.
      if (std::fabs(item.Value) > best_abs) {
        best_abs = std::fabs(item.Value);
        best = q;
      }
    }
    // Takes the survivor off the deletion list. Running backwards keeps the indexes still to be
    // visited valid after a Delete.
    for (std::int32_t i = doomed.Count() - 1; i >= 0; --i)
      if (doomed.Get(i) == best) doomed.Delete(i);
    if (doomed.Count() > 0) results.DeleteIndexes(doomed);
  }
}

// The scan shared by both searches: `series` holds one value per model tick
// (the closes, or their smoothing), `key` the key's values.
void ScanStretches(const TSmallTickArray& model, const std::vector<double>& series,
                   std::int32_t key_class, const TQoraDoubleList& key, const TMatchKinds& kinds,
                   std::int32_t capacity, TProgressGaugeRef* progress,
                   TQoraDoubleAndIntList& results, double time_limit, TUniformRandom& random) {
  results.Clear();
  if (progress != nullptr) progress->SetVisible(true);
  // With a capacity of 0 the full-list branch below would ask an empty list for its last item.
  capacity = std::max(capacity, 1);
  const std::int64_t n = key.Count();
  // Holds the scan back from the model's end: with 1000 ticks and n = 50 there are 900 stretches,
  // the last ending at tick 948, so 51 ticks still follow it. A model of 2n ticks or fewer gives
  // no stretches.
  const std::int64_t stretches = static_cast<std::int64_t>(model.Count()) - 2 * n;
  std::vector<double> dk(static_cast<std::size_t>(n));
  bool key_constant = true;
  for (std::int64_t j = 0; j < n; ++j) {
    // dk holds the plain key values at first; they become deviations from the mean once kx is
    // known.
    dk[static_cast<std::size_t>(j)] = key.Get(static_cast<std::int32_t>(j));
    key_constant = key_constant && dk[static_cast<std::size_t>(j)] == dk[0];
  }
  // A constant key has no spread: nothing can match it.
  if (n > 0 && stretches > 0 && !key_constant) {
    const double kx = Sum(dk.data(), n) / static_cast<double>(n);
    double sxx = 0;
    for (double& d : dk) {
      d = kx - d;
      sxx += d * d;
    }
    std::vector<std::int32_t> equal;
    EqualRuns(series, equal);
    const TSmallTick* ticks = model.Ticks.data();
    const std::int16_t* classes = model.Classes.data();
    const auto class_count = static_cast<std::int64_t>(model.Classes.size());
    double threshold = -10000;
    for (std::int64_t i = 0; i < stretches; ++i) {
      const std::int64_t e = i + n - 1;
      // Leaving the loop here, rather than skipping one stretch, relies on the ticks being in
      // ascending time order.
      if (ticks[e].Time > time_limit) break;
      // A tick beyond the end of the class array counts as class 0.
      if ((e < class_count ? classes[e] : 0) != key_class) continue;
      if (equal[static_cast<std::size_t>(i)] >= n) continue;
      const double* y = series.data() + i;
      const double hx = Sum(y, n) / static_cast<double>(n);
      double sxy = 0, syy = 0;
      CrossSums(dk.data(), y, n, hx, sxy, syy);
      if (sxx == 0 || syy == 0) continue;
      // Pearson's r. Both deviations are taken as mean minus value, so the signs cancel. Key 1, 2,
      // 3 against 10, 30, 20 gives sxy = 10, sxx = 2, syy = 200 and r = 10 / 20 = 0.5.
      const double r = sxy / std::sqrt(sxx * syy);
      const bool accepted = (kinds.Trend && r > 0) || (kinds.AntiTrend && r < 0);
      // While the list has room, any r of a wanted sign enters, however weak; once it is full, |r|
      // must exceed the threshold. An r of exactly 0 belongs to neither kind.
      if (accepted && (std::fabs(r) > threshold || results.Count() < capacity)) {
        if (results.Count() >= capacity) {
          TDoubleAndInt& last = results.Get(results.Count() - 1);
          // Overwriting the last item keeps the list at its capacity. Int1 is the stretch's last
          // tick, not its first, which is what the forecast lines expect.
          last.Value = r;
          last.Int1 = static_cast<std::int32_t>(e);
          results.SortByAbsValue(1);
        } else {
          results.Add(r, static_cast<std::int32_t>(e), 0);
        }
        threshold = std::fabs(results.Get(results.Count() - 1).Value);
      }
      if (progress != nullptr && (i + 1) % kProgressStep == 0)
        progress->SetProgress(Percent(i + 1, stretches));
    }
  }
  ThinNeighbours(results, static_cast<std::int32_t>(n), random);
  if (progress != nullptr) progress->SetVisible(false);
}

std::vector<double> Closes(const TSmallTickArray& model) {
  std::vector<double> closes(model.Ticks.size());
  std::transform(model.Ticks.begin(), model.Ticks.end(), closes.begin(),
                 [](const TSmallTick& tick) { return tick.Close; });
  return closes;
}

// Local calendar parts of a moment.
struct TLocalTime {
  int Year = 0, Month = 0, Day = 0;
  double Hours = 0;
};
TLocalTime LocalTimeOf(double moment) {
  // No time zone is applied here; a caller with a universal time must add the offset first.
  TLocalTime t;
  double packed = 0;
  CenturiesToDate(moment, t.Year, t.Month, t.Day, t.Hours, packed);
  // To the millisecond: a bar stamped 12:00 must not read as 11:59:59.999.
  t.Hours = ClockHours(t.Hours);
  return t;
}

// The class of a moment under the filters of local time (kinds 1..4).
std::int32_t CalendarClass(const TSimilaritySettings& s, const TLocalTime& t) {
  switch (s.FilterKind) {
    case kFilterDayOfWeek:
      return DayOfWeek(t.Year, t.Month, t.Day);
    case kFilterMonth:
      return t.Month;
    case kFilterHours:
      // With 4-hour buckets 13.5 h gives 3.375, hence class 3. The 24-hour fallback puts the whole
      // day into class 0.
      return static_cast<std::int32_t>(std::trunc(t.Hours / s.BucketHours()));
    case kFilterSpecificHours: {
      // Both limits belong to the window: with 9 to 17, 17.0 is inside and 17.5 is not. Any
      // HoursChoice other than 0 selects the complement.
      const bool inside = t.Hours >= s.MinHours && t.Hours <= s.MaxHours;
      return (s.HoursChoice == 0 ? inside : (t.Hours < s.MinHours || t.Hours > s.MaxHours)) ? 1 : 0;
    }
    default:
      return 1;
  }
}

template <typename T>
T InRangeOr(T value, T low, T high, T fallback) {
  // A value out of range becomes the default, not the nearest limit. NaN fails both comparisons
  // and so falls back too.
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

void TSimilaritySettings::ClampToDefaults() {
  // Each field is checked by itself, so the order of MinHours and MaxHours is not enforced.
  // HoursBucket is not touched here; BucketHours handles its bad values.
  const TSimilaritySettings d;
  Order = InRangeOr(Order, kOrderMin, kOrderMax, d.Order);
  Method = InRangeOr(Method, 0, 1, d.Method);
  Period = InRangeOr(Period, kPeriodMin, kPeriodMax, d.Period);
  CommitteeSize = InRangeOr(CommitteeSize, kCommitteeMin, kCommitteeMax, d.CommitteeSize);
  View = InRangeOr(View, 0, 1, d.View);
  EndChoice = InRangeOr(EndChoice, 0, 1, d.EndChoice);
  Horizon = InRangeOr(Horizon, kHorizonMin, kHorizonMax, d.Horizon);
  FilterKind = InRangeOr<std::int32_t>(FilterKind, kFilterNone, kFilterInterval, d.FilterKind);
  HoursChoice = InRangeOr(HoursChoice, 0, 1, d.HoursChoice);
  MinHours = InRangeOr(MinHours, 0.0, 24.0, d.MinHours);
  MaxHours = InRangeOr(MaxHours, 0.0, 24.0, d.MaxHours);
}

std::int32_t TSimilaritySettings::BucketHours() const {
  static constexpr std::int32_t kBuckets[] = {1, 2, 3, 4, 6};
  // Never 0, so CalendarClass can divide by it.
  return HoursBucket >= 0 && HoursBucket < 5 ? kBuckets[HoursBucket] : 24;
}

void SearchSimilarByPrice(const TSmallTickArray& model, std::int32_t key_class,
                          const TQoraDoubleList& key, const TMatchKinds& kinds,
                          std::int32_t capacity, TProgressGaugeRef* progress,
                          TQoraDoubleAndIntList& results, double time_limit,
                          TUniformRandom& random) {
  ScanStretches(model, Closes(model), key_class, key, kinds, capacity, progress, results,
                time_limit, random);
}

void SearchSimilarByOscillator(const TSmallTickArray& model, std::int32_t key_class,
                               TQoraDoubleList& key, const TMatchKinds& kinds,
                               std::int32_t capacity, TProgressGaugeRef* progress,
                               TQoraDoubleAndIntList& results, std::int32_t period,
                               double time_limit, TUniformRandom& random) {
  constexpr std::int32_t kExponential = 1;
  // The same step as the key's smoothing, so both read alike.
  std::vector<double> smooth = Closes(model);
  // Period 9 gives alpha 0.2: closes 10, 15 smooth to 10, 11. The first close seeds the series,
  // and smooth[i - 1] is already smoothed when it is read.
  const double alpha = 2.0 / (period + 1.0);
  for (std::size_t i = 1; i < smooth.size(); ++i)
    smooth[i] = (smooth[i] - smooth[i - 1]) * alpha + smooth[i - 1];
  // Changes the caller's key in place, so searching twice with the same key would smooth it twice.
  key.Smooth(period, kExponential);
  ScanStretches(model, smooth, key_class, key, kinds, capacity, progress, results, time_limit,
                random);
}

// Keeps pointers only: history, profile and random must outlive the finder. The profile may be
// null.
TSimilarityFinder::TSimilarityFinder(const TTime_Set& history, const TPredictorProfile* profile,
                                     TUniformRandom& random)
    : history_(&history), profile_(profile), random_(&random) {}

std::int32_t TSimilarityFinder::EndBar() const {
  if (Settings.EndChoice == 1) return profile_ != nullptr ? profile_->LbcBarIndex() : -1;
  return history_->BarCount();
}

bool TSimilarityFinder::FindSimilarPeriods(std::int32_t key_class, std::int32_t end_bar,
                                           double shift_days) {
  // The ratings and the key are cleared before the checks, so a refused search loses them while
  // Results, Rows and the lines stay as they were.
  CommitteeCorrelation = kMissing;
  CommitteeDirection = kMissing;
  Key.Clear();
  const std::int32_t end = end_bar == -1 ? EndBar() : end_bar;
  const std::int32_t order = Settings.Order;
  const TTime_Set& history = *history_;
  const std::int32_t bars = history.BarCount();
  if (!(order < end) || Model.Count() == 0 || bars < 1) return false;
  Busy = true;
  // The key has order + 1 closes: end 200 and order 30 take bars 170 to 200.
  for (std::int32_t b = std::max(1, std::min(end - order, bars)); b <= std::min(end, bars); ++b)
    Key.Add(history.Bar(b)->Fields[kClose]);
  // Matches must end well before the key begins: with end 200 and order 30 the limit is the moment
  // of bar 140, while the key starts at 170. shift_days moves the limit further back.
  const double time_limit = history.Bar(std::max(1, std::min(end - 2 * order, bars)))->Moment -
                            shift_days * DayInCenturies;
  // More matches are collected than the committee needs, because thinning deletes some afterwards:
  // a size of 10 gives 50, a size of 20 gives 60.
  const std::int32_t capacity = std::max(50, 3 * Settings.CommitteeSize);
  if (Settings.Method == 1)
    SearchSimilarByOscillator(Model, key_class, Key, Settings.Kinds, capacity, Progress, Results,
                              Settings.Period, time_limit, *random_);
  else
    SearchSimilarByPrice(Model, key_class, Key, Settings.Kinds, capacity, Progress, Results,
                         time_limit, *random_);

  // Row i describes result i, so the two must keep the same order.
  Rows.clear();
  for (std::int32_t i = 0; i < Results.Count(); ++i) {
    const TDoubleAndInt& item = Results.Get(i);
    std::string date;
    const auto e = static_cast<std::size_t>(item.Int1);
    if (e < Model.Times.size()) history.FormatTime(1, false, Model.Times[e], false, date);
    char r[32];
    // The sign is shown by the prefix alone: r = -0.8764 reads "Inv", the date and r=0.876.
    std::snprintf(r, sizeof r, "%5.3f", std::fabs(item.Value));
    Rows.push_back((item.Value <= 0 ? "Inv " : "") + date + "  r=" + TrimShort(r));
  }
  SelectedRow = Rows.empty() ? -1 : 0;
  LastEnd = end;
  Busy = false;
  if (Results.Count() > 0) {
    BuildBestLine(end);
    if (Settings.View == 1) ComputeCommittee(end);
  }
  // True means that the search ran, not that it found something; without results the lines keep
  // their earlier content.
  return true;
}

void TSimilarityFinder::ApplyFilter() {
  const TTime_Set& history = *history_;
  const TQoraDoubleList& axis = history.TimeAxis;
  MainClasses.assign(static_cast<std::size_t>(axis.Count()), 1);
  Model.SetAllClasses(1);
  const std::int32_t kind = Settings.FilterKind;
  if (kind >= kFilterDayOfWeek && kind <= kFilterSpecificHours) {
    // Entries skipped in the loop below, the unused cell 0 and missing moments, keep this 0; under
    // the other calendar filters they keep 1.
    if (kind == kFilterSpecificHours) std::fill(MainClasses.begin(), MainClasses.end(), 0);
    for (std::int32_t i = 1; i < axis.Count(); ++i) {
      const double moment = axis.Get(i);
      if (IsMissing(moment)) continue;
      // The offset is in hours, hence the division by 24 below. It is looked up per bar, so it can
      // change along the axis.
      const double offset = history.ExchangeZone.OffsetAtUT(moment, history.StandardOffset);
      MainClasses[static_cast<std::size_t>(i)] =
          CalendarClass(Settings, LocalTimeOf(moment + offset * DayInCenturies / 24));
    }
    Model.SetAllClasses(0);
    // Model times are classed as they stand, without the offset added to the axis moments above.
    for (std::size_t i = 0; i < Model.Ticks.size(); ++i)
      Model.Classes[i] =
          static_cast<std::int16_t>(CalendarClass(Settings, LocalTimeOf(Model.Ticks[i].Time)));
  } else if (kind == kFilterInterval) {
    Model.SetAllClasses(0);
    for (std::size_t i = 0; i < Model.Ticks.size(); ++i) {
      const TLocalTime t = LocalTimeOf(Model.Ticks[i].Time);
      const double date = DateToCenturies(t.Year, t.Month, t.Day, 0);
      // The product is at most 0 when the date lies between the two limits or on one, whichever
      // limit is larger. With 10 and 20, 15 gives -25 and is in, 25 gives 75 and is out.
      // MainClasses stays 1, so the key matches the ticks inside.
      if ((date - Settings.IntervalSince) * (date - Settings.IntervalTill) <= 0)
        Model.Classes[i] = 1;
    }
  }
}

std::int32_t TSimilarityFinder::KeyFilterClass() const {
  // The key counts as class 1 even if its own end bar lies outside the chosen hours; the filter
  // then restricts the matches alone.
  if (Settings.FilterKind == kFilterSpecificHours) return 1;
  const std::int32_t end = EndBar();
  if (end < 0 || end >= static_cast<std::int32_t>(MainClasses.size())) return 1;
  return MainClasses[static_cast<std::size_t>(end)];
}

void TSimilarityFinder::ResetLines() {
  BestLine.Clear();
  AverageLine.Clear();
  // One cell per axis entry, since the line builders write into existing cells and never add any.
  for (std::int32_t i = 0; i < history_->TimeAxis.Count(); ++i) {
    BestLine.Add(kMissing);
    AverageLine.Add(kMissing);
  }
}

void TSimilarityFinder::BuildBestLine(std::int32_t end) {
  // Here end is taken literally; -1 does not stand for the default end bar as it does in
  // ComputeCommittee.
  pendrel::BuildBestLine(Model, Results, Settings.Order, Settings.Horizon, end, BestLine);
}

void TSimilarityFinder::ComputeCommittee(std::int32_t end_bar) {
  const std::int32_t end = end_bar == -1 ? EndBar() : end_bar;
  if (Settings.View == 0 && SelectedRow < 0) {
    AverageLine.Fill(kMissing);
    return;
  }
  // Seeded with the present values because the rating is left unwritten when there are no results;
  // copying it back then changes nothing.
  TCommitteeRating rating{CommitteeCorrelation, CommitteeDirection, CommitteeSizeUsed};
  pendrel::ComputeCommittee(Model, Results, Settings.CommitteeSize, Settings.Order,
                            Settings.Horizon, end, AverageLine, rating);
  CommitteeCorrelation = rating.Correlation;
  CommitteeDirection = rating.Direction;
  CommitteeSizeUsed = rating.SizeUsed;
}

}  // namespace pendrel
