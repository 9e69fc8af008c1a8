/*
 * Measures how often events fall on the turning points of a zigzag, compared with what their
 * frequency alone would give. EvaluateTurningPointEvents records for each event the bars where it
 * holds; TurningPointStatistics combines such a bit set with the zigzag into observed counts,
 * expected counts and a verdict. TurningPointIndicator then turns the verdicts into weights and
 * sums them bar by bar, while StatisticsText words them for display. Bars are numbered from 1, and
 * the mode used for the counts must also be used for the verdict and the indicator, because it
 * decides which counts are filled and which verdicts carry weight.
 */
#include "models/planetary/turning_points.h"

#include <cmath>
#include <cstdlib>

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/lists/bit_sets.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Indexes off either end read as missing, which lets IsTurningPoint ask for both neighbours of any
// bar.
double ZigzagAt(std::span<const double> zigzag, std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= zigzag.size()) return kMissing;
  return zigzag[static_cast<std::size_t>(i)];
}

std::int32_t Expected(std::int32_t count, std::int32_t event_bars, std::int32_t bars) {
  if (bars == 0) return 0;
  // The share of event bars applied to the count: 20 tops with 50 event bars out of 200 give 5.
  // The product is formed in double so that it cannot overflow an integer, and under the default
  // rounding mode halves go to the even number, 2.5 to 2.
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(count) * event_bars / bars));
}

// The sample must be exceeded, not just reached. With tops and bottoms together, one side above it
// is enough.
bool Tested(const TTPEventStat& s, int mode, std::int32_t sample) {
  switch (mode) {
    case kTopsAndBottoms:
      return sample < s.EventTops || sample < s.EventBottoms;
    case kTopsOnly:
      return sample < s.EventTops;
    case kBottomsOnly:
      return sample < s.EventBottoms;
    case kTurningPointsMode:
      return sample < s.EventTops + s.EventBottoms;
    default:
      return false;
  }
}

// A term equal to the critical value already counts as significant. In the combined mode just the
// side with more event hits is judged: with 12 tops and 8 bottoms the bottoms are not looked at,
// even if they exceed their expectation. The larger count is also sure to have passed the sample
// test if either did.
std::int32_t Verdict(const TTPEventStat& s, int mode, double critical) {
  const auto x = [](std::int32_t o, std::int32_t e) { return ChiSquareTerm(o, e); };
  switch (mode) {
    case kTopsAndBottoms:
      // A tie is judged at the bottoms; only an excess can be significant.
      if (s.EventTops > s.EventBottoms)
        return s.EventTops > s.ExpectedTops && x(s.EventTops, s.ExpectedTops) >= critical
                   ? kSignificantTop
                   : kTestedAtTops;
      return s.EventBottoms > s.ExpectedBottoms && x(s.EventBottoms, s.ExpectedBottoms) >= critical
                 ? kSignificantBottom
                 : kTestedAtBottoms;
    // Here a shortfall with a large enough term counts too.
    case kTopsOnly:
      return x(s.EventTops, s.ExpectedTops) >= critical ? kSignificantTop : kTestedAtTops;
    case kBottomsOnly:
      return x(s.EventBottoms, s.ExpectedBottoms) >= critical ? kSignificantBottom
                                                              : kTestedAtBottoms;
    case kTurningPointsMode:
      return x(s.EventTurns, s.ExpectedTurns) >= critical ? kSignificantTurningPoints
                                                          : kTestedAtTurningPoints;
    default:
      return kNotTested;
  }
}

std::string Count(std::int32_t n) {
  return std::to_string(n);
}

std::string ChiSquareText(std::int32_t o, std::int32_t e) {
  return FloatToAdaptive(false, ChiSquareTerm(o, e));
}

}  // namespace

bool EvaluateTurningPointEvents(const TFindDynamic& table, const TEvList& events,
                                std::vector<std::unique_ptr<TQoraHugeBits>>& bits,
                                const std::function<bool(std::int32_t percent)>& progress) {
  const TTime_Set& history = table.History();
  const std::int32_t last = history.BarCount();
  bits.clear();
  for (int j = 0; j < events.Count(); ++j) {
    // One set per event in list order, so index j means the same event in both. All bits start
    // clear, which is also what the remaining bars keep after a cancelled run.
    bits.push_back(std::make_unique<TQoraHugeBits>(last + 10));
    bits.back()->ClearAll();
  }
  EventCall call;
  EventSeriesSums sums;
  for (std::int32_t i = 1; i <= last; ++i) {
    // The history and the table number their bars separately, so each history bar is matched by
    // its moment; the bits stay indexed by history bar.
    const std::int32_t row = table.NearestBarOfTime(history.Bar(i)->Moment);
    const bool callable = row > 0 && table.BarCall(row, 0, call);
    for (int j = 0; j < events.Count(); ++j) {
      // Fresh sums for each event and bar, so that nothing carries over from the previous
      // evaluation.
      sums = EventSeriesSums{};
      // The call is read only if BarCall has succeeded for this bar; otherwise every event is
      // recorded as not holding.
      const bool holds =
          callable && CalcEventSeries(events.ItemList()[static_cast<std::size_t>(j)].event, call,
                                      nullptr, sums) != 0;
      bits[static_cast<std::size_t>(j)]->SetBit(i, holds);
    }
    if (progress && !progress(ValueToPixel(0, 100, 1, last, i))) return false;
  }
  return true;
}

bool IsTurningPoint(std::span<const double> zigzag, std::int32_t i) {
  const double a = ZigzagAt(zigzag, i - 1), b = ZigzagAt(zigzag, i), c = ZigzagAt(zigzag, i + 1);
  if (IsMissing(a) || IsMissing(b) || IsMissing(c)) return false;
  // Positive only if the middle value lies above both neighbours or below both: 5, 8, 6 gives 3 *
  // 2 = 6. A flat step gives 0, so 5, 8, 8 is no turn.
  return (b - a) * (b - c) > 0;
}

std::int32_t CountTurningPoints(std::span<const double> zigzag, std::int32_t lbc) {
  std::int32_t n = 0;
  // The same bars as in TurningPointStatistics, so the result equals its TurningPoints for the
  // same zigzag and Lbc.
  for (std::int32_t i = 2; i <= lbc - 1; ++i) n += IsTurningPoint(zigzag, i) ? 1 : 0;
  return n;
}

TTPEventStat TurningPointStatistics(const TBlockBits& event, std::span<const double> zigzag,
                                    const TTurningPointTest& test) {
  TTPEventStat s;
  const int m = test.Mode;
  // Stops before Lbc because a turn at Lbc itself would need the value of the following bar.
  for (std::int32_t i = 2; i <= test.Lbc - 1; ++i) {
    const bool holds = event.GetBit(i);
    // Bars and event bars are counted before the turning point test, since together they form the
    // base rate for the expected counts.
    ++s.Bars;
    if (holds) ++s.EventBars;
    if (!IsTurningPoint(zigzag, i)) continue;
    const double here = ZigzagAt(zigzag, i), before = ZigzagAt(zigzag, i - 1);
    // Comparing with the previous bar is enough to tell a top from a bottom, as the next bar is
    // already known to lie on the same side. Kinds the mode leaves out keep a count of 0.
    if ((m == kTopsAndBottoms || m == kTopsOnly || m == kTurningPointsMode) && here > before) {
      ++s.Tops;
      if (holds) ++s.EventTops;
    }
    if ((m == kTopsAndBottoms || m == kBottomsOnly || m == kTurningPointsMode) && here < before) {
      ++s.Bottoms;
      if (holds) ++s.EventBottoms;
    }
    ++s.TurningPoints;
    if (holds) ++s.EventTurns;
  }
  // Expected counts need the final totals, and the verdict in turn reads the expected counts, so
  // this order matters.
  s.ExpectedTops = Expected(s.Tops, s.EventBars, s.Bars);
  s.ExpectedBottoms = Expected(s.Bottoms, s.EventBars, s.Bars);
  s.ExpectedTurns = Expected(s.TurningPoints, s.EventBars, s.Bars);
  s.Verdict = TurningPointVerdict(s, test);
  return s;
}

std::int32_t TurningPointVerdict(const TTPEventStat& counts, const TTurningPointTest& test) {
  // Works from the counts alone, so existing statistics can be judged again with another sample or
  // critical value without going through the bars.
  if (!Tested(counts, test.Mode, test.MinSample)) return kNotTested;
  return Verdict(counts, test.Mode, test.CriticalChiSquare);
}

int IndicatorWeight(int mode, std::int32_t verdict) {
  switch (mode) {
    case kTopsAndBottoms:
      // Tops push the indicator up and bottoms pull it down; a verdict that was merely tested
      // weighs nothing.
      return verdict == kSignificantTop ? 1 : verdict == kSignificantBottom ? -1 : 0;
    case kTopsOnly:
      return verdict == kSignificantTop ? 1 : 0;
    case kBottomsOnly:
      // Bottoms count upwards here.
      return verdict == kSignificantBottom ? 1 : 0;
    case kTurningPointsMode:
      return verdict == kSignificantTurningPoints ? 1 : 0;
    default:
      return 0;
  }
}

void TurningPointIndicator(const std::vector<const TBlockBits*>& events,
                           const std::vector<TTPEventStat>& stats, int mode, std::int32_t last_bar,
                           TQoraDoubleList& indicator) {
  indicator.Clear();
  // A placeholder for index 0, so that item i of the indicator belongs to bar i.
  indicator.Add(kMissing);
  std::vector<int> weights;
  weights.reserve(events.size());
  // An event without statistics gets weight 0 and is skipped below, as is a null bit set.
  for (std::size_t j = 0; j < events.size(); ++j)
    weights.push_back(j < stats.size() ? IndicatorWeight(mode, stats[j].Verdict) : 0);
  for (std::int32_t i = 1; i <= last_bar; ++i) {
    int sum = 0;
    for (std::size_t j = 0; j < events.size(); ++j)
      if (weights[j] != 0 && events[j] != nullptr && events[j]->GetBit(i)) sum += weights[j];
    // In the combined mode, two significant top events and one significant bottom event on the
    // same bar give 1.
    indicator.Add(sum);
  }
}

std::string StatisticsText(const TTPEventStat& s) {
  // The control character is built apart from the digits because in a single literal the hex
  // escape would swallow them. Only the significant verdicts get this suffix.
  const std::string red = std::string(1, '\x01') + "255";
  std::string text;
  switch (s.Verdict) {
    case kNotTested:
      text = "NOT ACTIVE";
      break;
    case kTestedAtTops:
      text = "  TOPS " + Count(s.EventTops) + "  (CONTROL " + Count(s.ExpectedTops) + ")";
      break;
    case kTestedAtBottoms:
      text = "  BOTTOMS " + Count(s.EventBottoms) + "  (CONTROL " + Count(s.ExpectedBottoms) + ")";
      break;
    case kSignificantTop:
      text = "  STAT. SIGNIFICANT TOP " + Count(s.EventTops) + "  (CONTROL " +
             Count(s.ExpectedTops) + ")   ,CHI SQ: " + ChiSquareText(s.EventTops, s.ExpectedTops) +
             red;
      break;
    case kSignificantBottom:
      text = "  STAT. SIGNIFICANT BOTTOM " + Count(s.EventBottoms) + "  (CONTROL " +
             Count(s.ExpectedBottoms) +
             ")   ,CHI SQ: " + ChiSquareText(s.EventBottoms, s.ExpectedBottoms) + red;
      break;
    case kTestedAtTurningPoints:
      text =
          "  TURNING POINTS " + Count(s.EventTurns) + "  CONTROL (" + Count(s.ExpectedTurns) + ")";
      break;
    case kSignificantTurningPoints:
      text = "  STAT. SIGNIFICANT TURNING POINTS " + Count(s.EventTurns) + " (CONTROL " +
             Count(s.ExpectedTurns) +
             ")   ,CHI SQ: " + ChiSquareText(s.EventTurns, s.ExpectedTurns) + red;
      break;
    default:
      break;
  }
  return LeftShort(text, 255);
}

bool IsSignificant(std::int32_t verdict) {
  // Compares numeric codes rather than the named verdicts, so a renumbering of those has to be
  // carried over here. The sign makes no difference.
  return std::abs(verdict) == 10 || std::abs(verdict) == 1000;
}

std::int32_t SampleLimit(int mode, std::int32_t turning_points) {
  // Tops and bottoms share the turning points, so a test on one kind can count on about half of
  // them; 15 turning points give 7.
  return mode == kTurningPointsMode ? turning_points : turning_points / 2;
}

bool CalculateAllowed(int mode, std::int32_t min_sample, std::int32_t turning_points,
                      bool has_events) {
  // Strict, in line with the sample test, which needs more hits than the minimum: a limit of 7
  // admits a minimum sample of at most 6.
  return min_sample < SampleLimit(mode, turning_points) && has_events;
}

}  // namespace pendrel
