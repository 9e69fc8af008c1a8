// The zone searches of the older composite. Active zones are ranges of the
// term's value where chosen price events happened before the LBC more often
// than at random points (a chi-square against control groups); predictable
// zones are ranges where the split intervals' distributions agree, so that
// the composite curve there can be trusted.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/position_conditions.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "models/composite/composite_colors.h"
#include "models/composite/older/older_composite.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// Control groups redraw a point that already holds a mark this often; the
// last draw is kept as it falls.
constexpr int kRedraws = 5;
// First collections with more events than this show the zones alone: the
// points would cover the strip.
constexpr std::int32_t kManyZoneEvents = 360;
// Split intervals whose curves correlate below this disagree.
constexpr double kWindowAgreement = 0.1;

// Tests a value against a half-open zone. For a linear term a value equal to hi already belongs to
// the next zone. For a cyclic term both bounds are folded into one cycle and everything is
// stretched to 360 degrees, so that a zone lying across the start of the cycle still works: with
// cycle 30 the scale is 12 and the value 15 is tested at 180 degrees. The value itself is scaled
// but not folded, and a missing one is outside.
bool InsideZone(bool cyclic, double cycle, double lo, double hi, double v) {
  if (IsMissing(v)) return false;
  if (!cyclic) return lo <= v && v < hi;
  const double scale = 360 / cycle;
  return IsBetweenArc(FloatModPeriod(lo, cycle) * scale, v * scale,
                      FloatModPeriod(hi, cycle) * scale);
}

std::int32_t CountInside(const TQoraDoubleList& values, bool cyclic, double cycle, double lo,
                         double hi) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < values.Count(); ++i)
    if (InsideZone(cyclic, cycle, lo, hi, values.Get(i))) ++n;
  return n;
}

// Sums the correlation of every pair of split intervals over the cells;
// `visit` gets each correlation that could be computed and may stop the
// walk by returning false. Returns the number of correlations visited.
template <class Visit>
std::int32_t ForEachIntervalPair(const std::array<TDistribution, kIntervalDistributions>& intervals,
                                 std::int32_t n, std::int32_t first_cell, std::int32_t last_cell,
                                 Visit visit) {
  std::int32_t counted = 0;
  for (std::int32_t a = 0; a < n; ++a) {
    for (std::int32_t b = a + 1; b < n; ++b) {
      const TDistribution& da = intervals[static_cast<std::size_t>(a)];
      const TDistribution& db = intervals[static_cast<std::size_t>(b)];
      TQoraDoubleAndDoubleList pairs;
      // Either end of the range may lie outside the distribution: the start is raised to 0 and the
      // walk stops at kBins.
      for (std::int32_t c = std::max(first_cell, 0); c <= last_cell && c < TDistribution::kBins;
           ++c) {
        const double va = da.Display[static_cast<std::size_t>(c)];
        const double vb = db.Display[static_cast<std::size_t>(c)];
        // A cell takes part when both intervals have a value there, so that each correlation
        // compares the two curves over the same cells.
        if (!IsMissing(va) && !IsMissing(vb)) pairs.Add(vb, va, 0);
      }
      const double r = pairs.Correlation(0);
      // A pair without a usable correlation is passed over: it is neither counted nor shown to the
      // visitor, so a result of 0 means that nothing could be compared.
      if (IsMissing(r) || !std::isfinite(r)) continue;
      ++counted;
      if (!visit(r)) return counted;
    }
  }
  return counted;
}

}  // namespace

// Puts the zone's figures into brackets, short for level 1 and longer otherwise. With a critical
// value of 3, a zone of 12 events against 7 and a chi-square of 3.6 gets its figures; 5 events
// against 1 get "(supposedly)" at any chi-square. The probability is expected in per cent, as
// ZoneStatistics gives it.
std::string ZoneStatisticsNote(std::int32_t level, std::int32_t inside, std::int32_t control,
                               double chi_square, double probability, double critical) {
  // Five events or fewer say little, whatever their chi-square.
  if (inside <= control || inside <= 5 || chi_square < critical) return "(supposedly)";
  const char* format = level == 1
                           ? "%d, %d contol,chi sq.=%4.1f, p=%4.1f"
                           : "%d points inside, %d contol group, chi sq.=%4.1f, probab=%4.1f";
  char text[160];
  std::snprintf(text, sizeof text, format, inside, control, chi_square, probability);
  return std::string("(") + text + ")";
}

// Works on a copy of the zigzag settings, so the caller's stay as they were when strong moves
// switch the indicator's kind. The values are set to missing before the calculation, so that a bar
// the indicator does not write is skipped by CollectZoneEvents.
void ComputeZoneEventValues(TTime_Set& history, const TIndicatorSettings& zigzag, bool strong_moves,
                            double min_changes, TTempArray& values) {
  TIndicatorSettings settings = zigzag;
  if (strong_moves) {
    settings.SetKind(kIndexBigChanges);
    settings.SetBigInPercent(1);
    settings.SetBigMinChange(min_changes);
  }
  values.Fill(kMissing);
  history.ComputeIndicator(settings, &values);
}

// Marks the events in Signals by table position, +1 for a top or a rise and -1 for a bottom or a
// fall, then scatters the same marks at random over each control group. Without a table it returns
// before changing anything.
void TOlderCompositeModel::CollectZoneEvents() {
  if (table_ == nullptr) return;
  const std::int32_t n = table_->Positions();
  // The upper limit is at least 1 because std::clamp needs its lower limit not to exceed the upper
  // one, which an empty table would break.
  const std::int32_t lbc = std::clamp(LbcPoint(), 1, std::max(n, 1));
  // The groups of the current setting: a group added since the last
  // calculation would otherwise stay without marks and thin the control
  // mean.
  const std::int32_t groups = std::clamp(Options.ControlGroupsUsed, 0, kControlGroups);
  // One entry more than the table has positions, so that positions 1..n can be used as indexes
  // directly; entry 0 gets no mark.
  Signals.Refill(n + 1, 0);
  for (std::int32_t g = 0; g < groups; ++g)
    Groups[static_cast<std::size_t>(g)].Signals.Refill(n + 1, 0);
  ZoneEventCount = 0;

  const bool context = ContextSet();
  const auto context_at = [&](std::int32_t x) {
    return !context || table_->EventHitAtBar(x, Options.ContextEvent, nullptr);
  };

  if (Options.ZoneKind == kZonesTurningPoints || Options.ZoneKind == kZonesStrongMoves) {
    TTime_Set& history = table_->History();
    const std::int32_t bars = history.BarCount();
    TTempArray z(std::max(bars, 1));
    ComputeZoneEventValues(history, Options.ZoneZigzag, Options.ZoneKind == kZonesStrongMoves,
                           Options.MinChanges, z);
    // Starts at 2 because each step also reads the value before.
    for (std::int32_t j = 2; j <= bars - 1; ++j) {
      const double prev = z[j - 1], here = z[j];
      if (IsMissing(prev) || IsMissing(here)) continue;
      std::int32_t signal = 0;
      if (Options.ZoneKind == kZonesTurningPoints) {
        const double next = z.NextDifferentValue(j);
        // A turn needs both neighbours on the same side. For 10, 12, 11 the product is 1 x 2, so
        // 12 is a top; for 10, 11, 12 it is negative. In a plateau 10, 12, 12, 11 the first 12
        // counts and the second gives 0, so one turn is not marked twice.
        if (IsMissing(next) || (here - next) * (here - prev) <= 0) continue;
        signal = here > prev ? 1 : -1;
      } else {
        if (IsMissing(z.NextDifferentValue(j))) continue;
        if (here != 1 && here != -1) continue;
        signal = static_cast<std::int32_t>(here);
      }
      const TSingle_Time_Set* bar = history.Bar(j);
      if (bar == nullptr) continue;
      // The price history and the table number their bars separately, so the event is carried over
      // by its time. Positions after the LBC are dropped: the zones may rest on the past alone.
      const std::int32_t x = table_->NearestBarOfTime(bar->Moment);
      if (x < 1 || x > lbc || !context_at(x)) continue;
      Signals.Put(x, signal);
      ++ZoneEventCount;
    }

    TUniformRandom& random = ProgramRandom();
    for (std::int32_t i = 0; i < Signals.Count(); ++i) {
      const std::int32_t mark = Signals.Get(i);
      if (mark == 0) continue;
      for (std::int32_t g = 0; g < groups; ++g) {
        TQoraIntegerList& group = Groups[static_cast<std::size_t>(g)].Signals;
        // Draws a position from 1..lbc, the same stretch the real events come from. The group
        // receives the mark with its sign, which lets tops be compared with tops and bottoms with
        // bottoms.
        std::int32_t x = ValueToPixel(1, lbc, 0, 1, random.Value());
        if (!context_at(x)) continue;
        for (int k = 0; k < kRedraws && group.Get(x) != 0; ++k)
          x = ValueToPixel(1, lbc, 0, 1, random.Value());
        group.Put(x, mark);
      }
    }
  }

  // The event count decides about the points at the first collection alone: 360 events still show
  // them, 361 do not. Later collections leave both display options as they are set by then.
  if (ZoneCollections == 0) {
    Options.ShowZonePoints = ZoneEventCount <= kManyZoneEvents;
    Options.ShowZoneAz = true;
  }
  ++ZoneCollections;
}

// Gives a signed chi-square for each side: positive when the window holds at least as many events
// as the control mean, negative when it holds fewer. With three groups counting 6, 7 and 8 the
// mean is 7, so 12 events give a positive result and 4 a negative one. The sign keeps windows that
// events avoid from looking like active zones.
void TOlderCompositeModel::ZoneChiSquare(bool wrap, double lo, double hi, double& buy_chi,
                                         double& sell_chi) const {
  const auto side = [&](const TQoraDoubleList& events, auto list_of) {
    const double observed = CountInside(events, wrap, CycleLength, lo, hi);
    double control = 0;
    for (std::int32_t g = 0; g < GroupsInUse; ++g)
      control +=
          CountInside(list_of(Groups[static_cast<std::size_t>(g)]), wrap, CycleLength, lo, hi);
    // Without groups the control count stays 0 and the division is skipped.
    if (GroupsInUse > 0) control /= GroupsInUse;
    // A sample below the minimum adds nothing to the zone curve; one equal to it counts. The 0.0
    // has to be a double, since both returns of the lambda must deduce the same type.
    if (Options.MinSampleSize > observed) return 0.0;
    // The control groups' mean is the count expected by chance.
    const double chi = ChiSquareTerm(observed, control);
    return observed < control ? -chi : chi;
  };
  // The reference return types matter: with a deduced type the lambdas would copy a whole list for
  // each group and window.
  buy_chi =
      side(BuyList, [](const TZoneControlGroup& g) -> const TQoraDoubleList& { return g.Buy; });
  sell_chi =
      side(SellList, [](const TZoneControlGroup& g) -> const TQoraDoubleList& { return g.Sell; });
}

// Counts one side afresh within given bounds, for the text of a found zone. Unlike ZoneChiSquare
// it applies no minimum sample and leaves the chi-square without a sign, so the reader of the
// result must compare Observed with Control to see the direction.
TZoneStatistics TOlderCompositeModel::ZoneStatistics(std::int32_t sign, double lo,
                                                     double hi) const {
  const bool wrap = AspectPairAllowed(SecondObject, FirstObject, Code);
  const bool buy = sign > 0;
  const double observed = CountInside(buy ? BuyList : SellList, wrap, CycleLength, lo, hi);
  double control = 0;
  for (std::int32_t g = 0; g < GroupsInUse; ++g) {
    const TZoneControlGroup& group = Groups[static_cast<std::size_t>(g)];
    control += CountInside(buy ? group.Buy : group.Sell, wrap, CycleLength, lo, hi);
  }
  if (GroupsInUse > 0) control /= GroupsInUse;
  TZoneStatistics s;
  // The control groups' mean is the count expected by chance.
  s.ChiSquare = ChiSquareTerm(observed, control);
  // Turned into per cent: a value of 0.05 from ChiSquareProbability becomes 95.
  s.Probability = (1 - ChiSquareProbability(s.ChiSquare)) * 100;
  s.Observed = static_cast<std::int32_t>(observed);
  // The mean is rounded for display after the chi-square has used it unrounded; under the default
  // rounding mode a half goes to the even number, 6.5 to 6.
  s.Control = static_cast<std::int32_t>(std::nearbyint(control));
  return s;
}

std::string TOlderCompositeModel::ZoneEventName(std::int32_t sign) const {
  if (Options.ZoneKind == kZonesTurningPoints)
    return sign > 0 ? "top turning point" : "bottom turning point";
  if (Options.ZoneKind == kZonesStrongMoves)
    return sign > 0 ? "upward movement" : "downward movement";
  return "";
}

// Two different objects make an angle. For one object the bound is a plain number when the
// coordinate is linear and a zodiac position otherwise.
std::string TOlderCompositeModel::ZoneBoundText(double value) const {
  if (Options.FirstObject != Options.SecondObject) return AngleToStr(1, value);
  return TermCoordinateIsLinear(Code) ? AngleToStrFixed(1, value) : ZodiacPosToStr(101, value);
}

// The zone texts are HTML (the report puts them into its page as they are),
// so the bounds are escaped.
std::string TOlderCompositeModel::ZoneLine(double from, double to) const {
  return CutToShort(HtmlEscape(ZoneBoundText(from)) + " - " + HtmlEscape(ZoneBoundText(to)));
}

// Joins neighbouring cells at or above the critical value into one zone and returns the headed
// list, or an empty text when there is none. The end is the first cell outside, so over a range of
// 0..360 with 360 cells, cells 10 to 19 give the bounds 10 and 20.
std::string TOlderCompositeModel::ActiveZoneLines(const TDistribution& zones,
                                                  std::int32_t sign) const {
  const std::int32_t cells = ZoneCells();
  const double lower = RangeLow, span = RangeHigh - RangeLow;
  const double critical = Options.CriticalChiSquare;
  const auto inside = [&](std::int32_t c) {
    if (c >= cells) return false;  // the last cell only closes a zone
    const double v = zones.Display[static_cast<std::size_t>(c)];
    return !IsMissing(v) && v >= critical;
  };
  std::string lines;
  std::int32_t count = 0;
  for (std::int32_t s = 0; s < cells; ++s) {
    if (!inside(s)) continue;
    std::int32_t e = s;
    while (inside(e)) ++e;
    const double from = lower + span * s / cells, to = lower + span * e / cells;
    std::string line = ZoneLine(from, to);
    if (ReportDetailMode == 1 || ReportDetailMode == 2) {
      // The events are counted again in the final bounds, while the curve that formed the zone was
      // spread over neighbouring cells. A zone can therefore stand above the critical value and
      // still be noted as "(supposedly)".
      const TZoneStatistics st = ZoneStatistics(sign, from, to);
      line += ZoneStatisticsNote(ReportDetailMode, st.Observed, st.Control, st.ChiSquare,
                                 st.Probability, critical);
    }
    lines += (count++ > 0 ? "<br>" : "") + line;
    // Cell e is known to be outside, so the loop's own step may pass over it.
    s = e;
  }
  if (count == 0) return "";
  char head[200];
  std::snprintf(head, sizeof head, "The <b>%s</b> happen more often in these intervals:<br>",
                ZoneEventName(sign).c_str());
  return head + lines;
}

// Slides a window over the range in 60 steps and adds its signed chi-square to the buy and sell
// curves around the window's centre. Over 0..360 the windows are 60 wide, 6 apart and spread with
// an orb of 9, so neighbours overlap and the curves come out smooth.
void TOlderCompositeModel::FindActiveZones() {
  ActiveZonesPresent = false;
  ActiveZonesText.clear();
  const double lower = RangeLow, upper = RangeHigh, span = upper - lower;
  const bool wrap = AspectPairAllowed(SecondObject, FirstObject, Code);
  // Emptied here too: off the term page the range is not set again, and the
  // zones must not pile up over the calculations.
  BuyZones.SetRange(lower, upper);
  SellZones.SetRange(lower, upper);
  const double width = span / 6;
  const double orb = span * 1.5 / 60;
  for (std::int32_t k = 0; k <= 60; ++k) {
    const double c = lower + span * k / 60;
    double buy = 0, sell = 0;
    ZoneChiSquare(wrap, c - width / 2, c + width / 2, buy, sell);
    BuyZones.AddSpread(wrap ? 1 : 0, c, orb, buy);
    SellZones.AddSpread(wrap ? 1 : 0, c, orb, sell);
  }
  // Runs after all windows have been added and before HasValueAbove and ActiveZoneLines read the
  // finished curves.
  for (TDistribution* zones : {&BuyZones, &SellZones}) {
    zones->Rebin(1, 0, 0, Options.Accuracy);
    ApplyClusteringColors(*zones);
  }
  ActiveZonesPresent = BuyZones.HasValueAbove(Options.CriticalChiSquare) ||
                       SellZones.HasValueAbove(Options.CriticalChiSquare);

  ActiveZonesText = ActiveZoneLines(BuyZones, 1);
  const std::string sell = ActiveZoneLines(SellZones, -1);
  if (!sell.empty()) ActiveZonesText += (ActiveZonesText.empty() ? "" : "<br>") + sell;
  if (!ActiveZonesText.empty()) ActiveZonesText += "<br>";
}

// Can clear PredictableZones but never sets it, so the caller must set it to true first. One
// negative correlation between two intervals is enough to clear it, and so is having no
// correlation at all.
void TOlderCompositeModel::IntervalsAgree(std::int32_t first_cell, std::int32_t last_cell) {
  const std::int32_t n = SplitCount();
  if (Options.SplitIntervals < 2 || n < 2) {
    PredictableZones = false;
    return;
  }
  bool negative = false;
  const std::int32_t counted =
      ForEachIntervalPair(Intervals, n, first_cell, last_cell, [&](double r) {
        if (r < 0) negative = true;
        return true;
      });
  if (negative || counted == 0) PredictableZones = false;
}

// Stricter than IntervalsAgree: the walk stops at the first correlation below 0.1, and the sum is
// then incomplete and of no use. With correlations 0.4, 0.3 and 0.2 the result is true with a sum
// of 0.9. True with a sum of 0 means that nothing was compared, which FindPredictableZones does
// not mark as a zone.
bool TOlderCompositeModel::WindowAgreement(std::int32_t first_cell, std::int32_t last_cell,
                                           double& sum) const {
  sum = 0;
  const std::int32_t n = SplitCount();
  if (Options.SplitIntervals < 2 || n < 2) return true;
  bool agree = true;
  ForEachIntervalPair(Intervals, n, first_cell, last_cell, [&](double r) {
    sum += r;
    if (r < kWindowAgreement) agree = false;
    return agree;
  });
  return agree;
}

void TOlderCompositeModel::CheckPredictableZones() {
  const std::int32_t cells = ZoneCells();
  // With 360 cells this is 179, so the halves are 0..179 and 179..359 and share one cell.
  const std::int32_t half = (cells - 1) / 2;
  // The whole range first; when the intervals disagree there, either half
  // may still agree.
  const std::array<std::array<std::int32_t, 2>, 3> ranges = {
      {{0, cells - 1}, {0, half}, {half, cells - 1}}};
  for (const auto& range : ranges) {
    // Set again for each range, because IntervalsAgree would leave a false from the range before.
    PredictableZones = true;
    IntervalsAgree(range[0], range[1]);
    if (PredictableZones) break;
  }
  FindPredictableZones();
}

// Lays 101 overlapping windows over the cells and adds up the correlation sums of those that
// agree; each unbroken run of marked cells becomes a zone. It does not look at PredictableZones,
// so single zones can be listed even when the wider ranges disagree.
void TOlderCompositeModel::FindPredictableZones() {
  const std::int32_t cells = ZoneCells();
  ZonesMask.Clear();
  ZonesMask.Refill(cells + 2, kMissing);
  // Half a window: 360 cells give 22, so a window covers 45 cells. At the ends it is cut to the
  // range, 0..22 for the first centre.
  const std::int32_t h = (cells / 8) / 2;
  for (std::int32_t k = 0; k <= 100; ++k) {
    const std::int32_t centre = ValueToPixel(0, cells - 1, 0, 100, k);
    const std::int32_t first = std::clamp(centre - h, 0, std::max(cells - 1, 0));
    const std::int32_t last = std::clamp(centre + h, 0, std::max(cells - 1, 0));
    double sum = 0;
    if (!WindowAgreement(first, last, sum)) continue;
    for (std::int32_t c = first; c <= last; ++c) {
      const double v = ZonesMask.Get(c);
      // The first sum replaces the missing mark, which must not enter the addition.
      ZonesMask.Put(c, IsMissing(v) ? sum : v + sum);
    }
  }
  // The entry behind the last cell stays missing, so a zone reaching the end of the range is
  // closed there.
  ZonesMask.Put(cells, kMissing);

  const auto marked = [&](std::int32_t c) {
    if (c < 0 || c >= ZonesMask.Count()) return false;
    const double v = ZonesMask.Get(c);
    return v != 0 && !IsMissing(v);
  };
  const double lower = RangeLow, span = RangeHigh - RangeLow;
  std::string text;
  for (std::int32_t s = 0; s < cells; ++s) {
    if (!marked(s)) continue;
    std::int32_t e = s;
    while (marked(e)) ++e;
    if (!text.empty()) text += "<br>";
    text += ZoneLine(lower + span * s / cells, lower + span * e / cells);
    s = e;
  }
  PredictableZonesText = CutToShort(text);
}

}  // namespace pendrel
