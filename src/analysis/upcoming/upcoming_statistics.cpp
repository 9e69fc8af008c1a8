/*
 * Judges astro events by what the price bars did at their past moments, compared with the bars in
 * general, and lists when the events that pass occur again. Calculate drives it: Prepare fixes the
 * end moment and the up/down control figures, the hits of an event are searched and tested by
 * EvaluateEvent, the resulting effects are ranked, and their moments from the end moment on become
 * the occurrences. The two range shares come from ComputeRangeThresholds, which Calculate does not
 * call, so it has to run first whenever the history or its settings change.
 */
#include "analysis/upcoming/upcoming_statistics.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr int kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kMars = 4, kPluto = 9;
constexpr int kAscendant = 18, kMidheaven = 27;
constexpr int kGeocentric = 0, kInMundo = 8;

// Ties to the even neighbour, as the system's rounding does.
std::int32_t RoundEven(double x) {
  return static_cast<std::int32_t>(std::nearbyint(x));
}

bool Reaches(double ratio, double critical_percent) {
  return std::fabs(ratio) * 100 >= critical_percent;
}

}  // namespace

// 0 means no direction to trade: no effect, or a range effect, which tells only the size of a
// move. Kind 0 counts as down, as in EffectKindWord.
std::int32_t T1_1::Direction() const {
  if (Effect == nullptr) return 0;
  const std::int32_t kind = Effect->Kind;
  if (kind == kHighTrueRange || kind == kLargeCloseChange) return 0;
  return kind < 1 ? -1 : 1;
}

// The change is a fraction of the bar's own close, not of the previous one: from 100 to 125 it is
// 25 / 125 = 0.2. The first bar has no predecessor and gives missing, as does a zero close, which
// would be the divisor.
double CloseToCloseChange(const TTime_Set& history, std::int32_t i) {
  if (i < 2 || i > history.BarCount()) return kMissing;
  const double close = history.Bar(i)->Fields[kClose];
  const double previous = history.Bar(i - 1)->Fields[kClose];
  if (IsMissing(close) || IsMissing(previous) || close == 0) return kMissing;
  const double change = (close - previous) / close;
  return std::isfinite(change) ? change : kMissing;
}

// The callers here use only the sign. When the body against the range is missing, the change from
// the previous close stands in, which is missing in turn for bar 1.
double BarDirection(const TTime_Set& history, std::int32_t i) {
  if (i < 1 || i > history.BarCount()) return kMissing;
  const double body = history.Bar(i)->BodyToRange();
  if (!IsMissing(body)) return body;
  return CloseToCloseChange(history, i);
}

TUpcomingStatistics::TUpcomingStatistics(TFindDynamic* table, std::function<double()> lbc_moment)
    : table_(table), lbc_moment_(std::move(lbc_moment)) {}

TUpcomingStatistics::~TUpcomingStatistics() = default;

double TUpcomingStatistics::ComputeEndMoment() const {
  if (Settings.BackTesting) return lbc_moment_ ? lbc_moment_() : kMissing;
  if (table_ == nullptr) return kMissing;
  const TTime_Set& history = table_->History();
  const std::int32_t n = history.BarCount();
  return n > 0 ? history.Bar(n)->Moment : kMissing;
}

double TUpcomingStatistics::WindowStart() const {
  // Moments count in centuries, hence the conversion of the days. A training span longer than the
  // history begins at the first bar.
  const double start = EndMoment - TrainingDays * DayInCenturies;
  if (table_ == nullptr) return start;
  const TTime_Set& history = table_->History();
  return history.BarCount() > 0 ? std::max(start, history.Bar(1)->Moment) : start;
}

void TUpcomingStatistics::ComputeControlGroup() {
  std::int64_t up = 0, down = 0;
  const std::int32_t bars = table_ != nullptr ? table_->History().BarCount() : 0;
  for (std::int32_t i = 2; i <= bars; ++i) {
    const TTime_Set& history = table_->History();
    if (!InWindow(history.Bar(i)->Moment)) continue;
    const double d = BarDirection(history, i);
    if (IsMissing(d)) continue;
    if (d > 0) ++up;
    if (d < 0) ++down;
  }
  // Without a single rising or falling bar there is nothing to compare
  // with: an even market.
  if (up + down == 0) {
    UpShare = 0.5;
    UpDownRatio = 1.0;
    return;
  }
  // Position 1000 is neutral. With 60 rising and 40 falling bars it gives a share of 0.6 and a
  // ratio of 1.5; position 1200 lowers them to 0.5 and 1.25, which makes the simple statistic
  // easier to pass for up effects and harder for down effects.
  const double bias = Settings.BiasPosition / 1000.0;
  UpShare = static_cast<double>(up) / static_cast<double>(up + down) / bias;
  UpDownRatio = down == 0 ? 1.0 : static_cast<double>(up) / static_cast<double>(down) / bias;
}

TRangeStat TUpcomingStatistics::ComputeRangeThresholds(const std::string& tr_text,
                                                       const std::string& cc_text) {
  TRangeStat stat;
  const std::int32_t n = table_ != nullptr ? table_->History().BarCount() : 0;
  for (std::int32_t i = 2; i <= n; ++i) {
    const TTime_Set& history = table_->History();
    const double range = history.Bar(i)->RangeToClose();
    if (!IsMissing(range) && Reaches(range, Settings.CriticalTrueRange)) ++stat.TrueRangeBars;
    const double change = CloseToCloseChange(history, i);
    if (!IsMissing(change) && Reaches(change, Settings.CriticalCloseChange)) ++stat.CloseChangeBars;
  }
  stat.ComparedBars = std::max(n - 1, 0);
  // With fewer than two bars there is no bar to compare: no threshold.
  if (stat.ComparedBars == 0) {
    TrHighShare = 0;
    CcHighShare = 0;
    return stat;
  }
  // Position 100 leaves the plain share, taken over the whole history and not just the training
  // window. With 201 bars, 30 of them over the limit and position 120, an event must reach 1.2 *
  // 30 / 200 = 0.18.
  const double factor = Settings.RatioFactorPosition / 100.0;
  const double compared = stat.ComparedBars;
  TrHighShare = factor * stat.TrueRangeBars / compared;
  CcHighShare = factor * stat.CloseChangeBars / compared;
  const auto text = [&](const char* head, const std::string& setting, std::int32_t count) {
    if (count == 0) return std::string();
    return head + setting + "% for " + TrimShort(StrFormat("%4.2f", count * 100.0 / compared)) +
           "% bars (" + std::to_string(count) + " from " + std::to_string(stat.ComparedBars) + ")";
  };
  stat.TrueRangeText = text("True range is higher than ", tr_text, stat.TrueRangeBars);
  stat.CloseChangeText = text("Close-prev. Close is higher than ", cc_text, stat.CloseChangeBars);
  return stat;
}

void TUpcomingStatistics::Prepare() {
  // The end moment comes first, because the training window is measured back from it.
  EndMoment = ComputeEndMoment();
  BreakFlag = false;
  // The occurrences point into the effects: both go together.
  Occurrences.clear();
  Effects.clear();
  ComputeControlGroup();
  ImportantCount = 0;
}

TUpcomingResult TUpcomingStatistics::Calculate(const TUpcomingCallbacks& callbacks) {
  Prepare();
  const std::int32_t count = Events.Count();
  TEventHit hit;
  std::int32_t done = 0;
  for (std::int32_t k = 0; table_ != nullptr && k < Events.Count(); ++k) {
    if (callbacks.Status) callbacks.Status(std::to_string(k) + " Events have calculated");
    const TEventDef event = Events.ItemPtr(k)->event;
    hits_.Clear();
    table_->FindEventHits(event, hits_, nullptr, true, nullptr);
    moments_.Clear();
    std::int32_t ahead = 0;
    for (std::int32_t i = 0; i < hits_.Count(); ++i) {
      hits_.GetHit(i, hit);
      if (IsMissing(hit.Moment)) continue;
      moments_.Add(hit.Moment);
      if (hit.Moment >= EndMoment) ++ahead;
    }
    // An event with no hit from the end moment on has nothing to forecast and is not tested,
    // though it still counts as done. EvaluateEvent gets past and coming moments alike: the past
    // ones form its sample, the coming ones are for the occurrences.
    if (ahead > 0 && EvaluateEvent(moments_, event, k)) ++ImportantCount;
    ++done;
    const bool go_on = !callbacks.Progress || callbacks.Progress(k * 100 / count);
    if (!go_on) BreakFlag = true;
    if (BreakFlag) break;
  }
  // Each step names the events done before it; the last word counts them
  // all, so that it agrees with the count of the summary line.
  if (callbacks.Status && table_ != nullptr && Events.Count() > 0)
    callbacks.Status(std::to_string(done) + " Events have calculated");
  // A broken run is ranked too, as its effects so far are kept. The ranking has to precede the
  // grid, where occurrences at the same moment stay in ranking order.
  RankEffects();
  TUpcomingResult result;
  result.CountText = CountText();
  hits_.Clear();
  moments_.Clear();
  result.NoEvents = Events.Count() == 0;
  result.Broken = BreakFlag;
  if (!BreakFlag) FillOccurrenceGrid();
  return result;
}

void TUpcomingStatistics::RankEffects() {
  std::stable_sort(Effects.begin(), Effects.end(),
                   [](const std::unique_ptr<TEasyStrategy>& a,
                      const std::unique_ptr<TEasyStrategy>& b) { return b->Share < a->Share; });
}

std::string TUpcomingStatistics::CountText() const {
  std::int32_t up = 0, down = 0;
  for (const auto& e : Effects) {
    if (e->Kind == kHighTrueRange || e->Kind == kLargeCloseChange) continue;
    if (e->Kind > 0) ++up;
    if (e->Kind < 0) ++down;
  }
  std::string text = std::to_string(up) + " UP events/" + std::to_string(down) + " DOWN events";
  const std::int32_t events = Events.Count();
  // Effects and important events are counted apart, because one event can give up to four effects:
  // up, down and the two range ones. Four effects from 3 of 12 events read "4 from 12 (25.00)%
  // important!".
  if (events > 0)
    text += "; " +
            StrFormat("%d from %d (%5.2f)", static_cast<int>(Effects.size()), events,
                      ImportantCount * 100.0 / events) +
            "% important!";
  return text;
}

bool TUpcomingStatistics::EvaluateEvent(const TQoraDoubleList& moments, const TEventDef& event,
                                        std::int32_t k) {
  if (table_ == nullptr) return false;
  const TTime_Set& history = table_->History();
  const std::int32_t bars = history.BarCount();
  const double start = WindowStart();
  std::int32_t up = 0, down = 0, tr_total = 0, tr_high = 0, cc_total = 0, cc_high = 0;
  for (std::int32_t j = 0; j < moments.Count(); ++j) {
    const double t = moments.Get(j);
    // Both ends belong to the window, so a moment exactly at the end is part of the sample and is
    // also listed as an occurrence.
    if (!(t >= start && t <= EndMoment)) continue;
    const std::int32_t i = history.TimeToAxisIndex(1, t);
    // A border past the last bar reaches future slots, which have no bar.
    if (i < 1 || i > bars) continue;
    const double direction = BarDirection(history, i);
    if (!IsMissing(direction)) {
      if (direction > 0) ++up;
      if (direction < 0) ++down;
    }
    const double range = history.Bar(i)->RangeToClose();
    if (!IsMissing(range)) {
      ++tr_total;
      if (Reaches(range, Settings.CriticalTrueRange)) ++tr_high;
    }
    const double change = CloseToCloseChange(history, i);
    if (!IsMissing(change)) {
      ++cc_total;
      if (Reaches(change, Settings.CriticalCloseChange)) ++cc_high;
    }
  }
  const std::int32_t n = up + down;
  // The counts to expect if the event had no influence. They are rounded apart and need not add up
  // to n: 5 bars at a share of 0.5 give 2 and 2.
  const std::int32_t expected_up = RoundEven(n * UpShare);
  const std::int32_t expected_down = RoundEven((1 - UpShare) * n);
  const TDArray lags(-Settings.LagInterval, Settings.LagInterval);
  bool kept = false;
  const auto keep = [&](std::unique_ptr<TEasyStrategy> effect) {
    effect->UserValue = k;
    Effects.push_back(std::move(effect));
    kept = true;
  };
  for (const std::int32_t d : {1, -1}) {
    if (!(d > 0 ? Settings.UpMovement : Settings.DownMovement)) continue;
    const TDirectionTest test = TestDirection(d, up, down, expected_up, expected_down);
    if (!test.Pass) continue;
    // Gives 1 or -1 for the simple statistic and 10 or -10 for chi square; of the two, only the
    // chi-square effect takes the expected counts and the chi value.
    const std::int32_t kind = d * test.TestKind;
    if (test.TestKind == 1)
      keep(TEasyStrategy::CreateUpDown(event, kind, 0, 0, up, down, lags, moments, *table_, 0, 0,
                                       test.Percent, 0));
    else
      keep(TEasyStrategy::CreateWithControl(event, kind, 0, 0, up, down, expected_up, expected_down,
                                            lags, moments, *table_, 0, 0, test.Percent, test.Chi));
  }
  // At least one bar over the limit is required even when the share asked is 0. With 9 of 40 bars
  // the share is 0.225, which passes 0.18, and the effect is created with 22.5 percent.
  const auto threshold = [&](bool asked, std::int32_t kind, std::int32_t high, std::int32_t total,
                             double share, double critical) {
    if (!asked || high <= 0 || total < Settings.MinSampleSize) return;
    if (static_cast<double>(high) / total < share) return;
    keep(TEasyStrategy::CreateThreshold(kind, event, high, total, critical, lags, moments, *table_,
                                        0, 0, high * 100.0 / total, 0));
  };
  threshold(Settings.HighTrueRange, kHighTrueRange, tr_high, tr_total, TrHighShare,
            Settings.CriticalTrueRange);
  threshold(Settings.LargeCloseChange, kLargeCloseChange, cc_high, cc_total, CcHighShare,
            Settings.CriticalCloseChange);
  return kept;
}

TDirectionTest TUpcomingStatistics::TestDirection(std::int32_t direction, std::int32_t up,
                                                  std::int32_t down, std::int32_t expected_up,
                                                  std::int32_t expected_down) const {
  TDirectionTest result;
  const std::int32_t n = up + down;
  if (Settings.MinSampleSize > n || n <= 0) return result;
  const bool rising = direction > 0;
  // The simple statistic weighs this percentage against the control ratio. With 14 up, 6 down and
  // a ratio of 1.25, up scores 70 / 1.25 = 56 and down 30 * 1.25 = 37.5, rounded to 38; the score
  // is then compared with MinEffect.
  result.Percent = (rising ? up : down) * 100.0 / n;
  // Without a rising bar in the control group the ratio is 0: no up effect
  // can be measured against it.
  const bool simple =
      rising ? UpDownRatio > 0 && RoundEven(result.Percent / UpDownRatio) >= Settings.MinEffect
             : RoundEven(result.Percent * UpDownRatio) >= Settings.MinEffect;
  // From ChiFromSampleSize on, the simple outcome is dropped and chi square alone decides.
  if (Settings.ChiFromSampleSize > n) {
    result.Pass = simple;
    return result;
  }
  result.TestKind = 10;
  const std::int32_t observed = rising ? up : down;
  const std::int32_t expected = rising ? expected_up : expected_down;
  const std::int32_t other = rising ? down : up;
  // Chi square grows with a deviation either way, so an excess over the expected count is required
  // first, and the direction must also be the majority.
  if (!(observed > expected && other < observed)) return result;
  result.Chi = ChiSquareTerm(observed, expected);
  if (result.Chi >= Settings.ChiCriterion) {
    result.Pass = true;
    // On a pass the percentage changes meaning, from the share of bars to one minus the chi-square
    // probability.
    result.Percent = (1 - ChiSquareProbability(result.Chi)) * 100;
  }
  return result;
}

void TUpcomingStatistics::FillOccurrenceGrid() {
  Occurrences.clear();
  for (const auto& effect : Effects) {
    const TQoraDoubleList& moments = effect->Moments();
    for (std::int32_t j = 0; j < moments.Count(); ++j) {
      const double m = moments.Get(j);
      if (!IsMissing(m) && m >= EndMoment) Occurrences.push_back(T1_1{m, effect.get()});
    }
  }
  std::stable_sort(Occurrences.begin(), Occurrences.end(),
                   [](const T1_1& a, const T1_1& b) { return a.Moment < b.Moment; });
}

// The limits lie a tenth above 5, 10 and 15 minutes, so a computed length slightly over still gets
// its step: 5 minutes give 1, 15 give 3, 60 give 6.
double InMundoDegreeStep(double bar_minutes) {
  if (bar_minutes < 5.1) return 1;
  if (bar_minutes < 10.1) return 2;
  if (bar_minutes < 15.1) return 3;
  // 6 below 30.1 minutes, and for every longer intraday bar as well.
  return 6;
}

void LoadActiveDegrees(TEvList& events, const TTime_Set& history) {
  events.Clear();
  if (history.IsIntraday()) {
    events.AddPositionSeries(ObjectSet{kMoon}, kGeocentric, 1);
    const double minutes = history.TimeTick / DayInCenturies * 1440;
    events.AddPositionSeries(ObjectSet{kSun, kMoon, kMercury, kVenus}, kInMundo,
                             InMundoDegreeStep(minutes));
    return;
  }
  events.AddPositionSeries(ObjectSet{kSun, kMercury, kVenus}, kGeocentric, 1);
  events.AddPositionSeries(ObjectSet{kMars}, kGeocentric, 1);
  // The Moon covers about 13 degrees a day, so at step 1 several of its positions would fall on
  // one daily bar.
  events.AddPositionSeries(ObjectSet{kMoon}, kGeocentric, 15);
}

void LoadPtolemyAspects(TEvList& events, const TTime_Set& history) {
  events.Clear();
  ObjectSet moving{kSun, kMoon, kMercury, kVenus, kMars};
  // Both angles run through the whole circle within a day, so they join only when bars are shorter
  // than a day.
  if (history.IsIntraday()) moving.Add(kAscendant).Add(kMidheaven);
  events.AddStandardCriteria(moving, ObjectSet::Range(kSun, kPluto), ObjectSet{1, 2, 3, 4, 5}, 1.0,
                             1.0, kGeocentric, {0});
}

}  // namespace pendrel
