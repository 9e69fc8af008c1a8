/*
 * Finds the parts of a term's cycle where price events gather, and the parts where training
 * diagrams agree, and writes both as HTML texts. CollectZonePoints comes first and marks events
 * and random control positions per time-axis cell. ActiveZoneStatistics turns those marks into
 * term values, slides a window along the value axis and spreads each window's chi-square into the
 * model's up and down zone distributions. Separately, AddToSubIntervalDiagram feeds the
 * sub-interval diagrams, which ComputePredictableZones then correlates window by window. Ranges,
 * diagrams and the random generator belong to the model; marks, phase lists and texts are kept
 * here.
 */
#include "models/composite/newer/newer_zones.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_operations.h"
#include "events/records/position_conditions.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "models/composite/composite_colors.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// A control position that falls on a mark already there is drawn again at
// most this often; the last draw stands.
constexpr int kRedraws = 5;
// A first collection with more events than this shows the zones alone:
// the points would cover the strip.
constexpr std::int32_t kManyZoneEvents = 360;
// Below ten sub-intervals every pair must agree; from ten on the pairs
// vote, and the vote must beat chance by this chi-square.
constexpr std::int32_t kVotingIntervals = 10;
constexpr double kVoteChiSquare = 3.0;
// The least correlation a pair may have in a window when there are fewer than ten sub-intervals. A
// pair without a correlation is passed over, not failed.
constexpr double kWindowAgreement = 0.1;

// Counting and spreading both go by this answer. With two different tests the windows at the axis
// ends would count one set of values and spread over another.
bool Circular(const TNewerCompositeModel& m) {
  return AspectPairAllowed(m.FirstObject, m.SecondObject, m.CoordinateKind);
}

// Whether v lies in [lo, hi) of the term's value axis. On a circular term
// the interval runs forward round the circle from lo to hi, so one that
// crosses the circle's end holds the values on both sides of it.
bool InInterval(bool circular, double circle, double lo, double hi, double v) {
  // The missing value is an ordinary large number; folded into the circle it would land in some
  // interval by accident.
  if (IsMissing(v)) return false;
  if (!circular || circle <= 0) return lo <= v && v < hi;
  // Tested before the folding, because a length of exactly one circle folds to 0 and the interval
  // would then hold nothing.
  if (hi - lo >= circle) return true;
  const double scale = 360 / circle;
  // Both distances run forward from lo, scaled to 360. With a circle of 30, lo 28 and hi 32, the
  // value 1 lies at (1 - 28) * 12 = -324, folded to 36, on a length of 48, so it is inside.
  const double along = FloatModPeriod((v - lo) * scale, 360);
  const double length = FloatModPeriod((hi - lo) * scale, 360);
  return along < length;
}

std::int32_t CountIn(const TQoraDoubleList& values, bool circular, double circle, double lo,
                     double hi) {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < values.Count(); ++i)
    if (InInterval(circular, circle, lo, hi, values.Get(i))) ++n;
  return n;
}

// The events' count in [lo, hi) and the control groups' mean count there.
void Counts(const TNewerCompositeZones& z, const TNewerCompositeModel& m, std::int32_t sign,
            double lo, double hi, double& observed, double& expected) {
  // Reads the phase lists and ControlGroupCount, so ActiveZoneStatistics must have filled them for
  // the current term. The mean stays fractional: three groups with 4, 5 and 5 marks give 4.67.
  const bool circular = Circular(m);
  observed =
      CountIn(sign > 0 ? z.UpPointPhases : z.DownPointPhases, circular, m.TermCircle, lo, hi);
  expected = 0;
  // The clamp keeps g inside the phase arrays. With no groups the expected count stays 0 and
  // nothing is divided.
  const std::int32_t groups = std::clamp(z.ControlGroupCount, 0, kZoneControlLists);
  for (std::int32_t g = 0; g < groups; ++g) {
    const auto k = static_cast<std::size_t>(g);
    expected += CountIn(sign > 0 ? z.UpControlPhases[k] : z.DownControlPhases[k], circular,
                        m.TermCircle, lo, hi);
  }
  if (groups > 0) expected /= groups;
}

std::string ZoneLine(const TNewerCompositeModel& m, double from, double to) {
  // The zone texts are HTML; the report puts them into its page as they are.
  return HtmlEscape(DiagramValueText(m, from)) + " - " + HtmlEscape(DiagramValueText(m, to));
}

// Runs [s, e) of the cells 0..cells - 1 for which `marked` holds.
template <class Marked, class Visit>
void ForEachRun(std::int32_t cells, Marked marked, Visit visit) {
  for (std::int32_t s = 0; s < cells; ++s) {
    if (!marked(s)) continue;
    std::int32_t e = s;
    while (e < cells && marked(e)) ++e;
    visit(s, e);
    // Here e is the end or the first unmarked cell after the run, so the loop's own step may pass
    // over it without losing a run.
    s = e;
  }
}

}  // namespace

std::string ZonePointKindName(std::int32_t kind, std::int32_t sign) {
  const bool up = sign > 0;
  switch (kind) {
    case kZoneKindTurning:
      return up ? "top turning point" : "bottom turning point";
    case kZoneKindStrong:
      return up ? "upward movement" : "downward movement";
    case kZoneKindFundamental:
      return up ? "+ fundamentals" : "- fundamentals";
    default:
      return "";
  }
}

std::string DiagramValueText(const TNewerCompositeModel& m, double value) {
  if (m.FirstObject != m.SecondObject) return AngleToStr(1, value);
  return Circular(m) ? ZodiacPosToStr(101, value) : AngleToStrFixed(1, value);
}

// ---- the events

void TNewerCompositeZones::CollectZonePoints(TNewerCompositeModel& model) {
  TFindDynamic* table = model.Table();
  const std::int32_t n = std::max(model.Cells(), 1);
  const std::int32_t lbc = model.LbcCell();
  // The groups of the current setting: a group added since the last
  // calculation would otherwise stay without marks and thin the control
  // mean.
  const std::int32_t groups = std::clamp(Settings.ControlGroups, 0, kZoneControlLists);
  ZonePoints.Clear();
  ZonePoints.Refill(n + 1, 0);
  for (TQoraIntegerList& list : ControlPoints) {
    // All control lists are reset, not just the groups in use, so that a list beyond them holds
    // zeros and no marks of an earlier collection.
    list.Clear();
    list.Refill(n + 1, 0);
  }
  ZonePointCount = 0;

  const TEventDef& context = model.Options.ZoneContext;
  // A context equal to the model's EmptyEvent means that none is set, and every cell passes.
  const bool with_context = !SameEventDef(context, model.EmptyEvent);
  const auto holds = [&](std::int32_t x) {
    return !with_context || table->EventHitAtBar(x, context, nullptr);
  };
  const auto mark = [&](std::int32_t x, std::int32_t sign) {
    // Events after the LBC are dropped here, so the zones rest on nothing later. Two events
    // nearest to the same cell leave the later sign but count twice in ZonePointCount.
    if (x < 1 || x > lbc || !holds(x)) return;
    ZonePoints.Put(x, sign);
    ++ZonePointCount;
  };

  const std::int32_t kind = Settings.Kind;
  if (table != nullptr && (kind == kZoneKindTurning || kind == kZoneKindStrong)) {
    TTime_Set& history = table->History();
    const std::int32_t bars = history.BarCount();
    TTempArray v(std::max(bars, 1));
    ComputeZoneEventValues(history, Settings.Zigzag, kind == kZoneKindStrong, Settings.MinChanges,
                           v);
    for (std::int32_t i = 2; i <= bars; ++i) {
      const double here = v[i], before = v[i - 1];
      std::int32_t sign = 0;
      if (kind == kZoneKindTurning) {
        // Looking for the next different value lets a flat top count once, at its first bar. For
        // 10, 12, 12, 11 the first 12 has 10 before and 11 next, and (2) * (1) > 0 marks a top;
        // the second 12 has 12 before it, the product is 0 and it is passed over.
        const double next = v.NextDifferentValue(i);
        if (IsMissing(here) || IsMissing(before) || IsMissing(next)) continue;
        if ((here - before) * (here - next) <= 0) continue;
        sign = here > before ? 1 : -1;
      } else {
        if (here != 1 && here != -1) continue;
        sign = here > 0 ? 1 : -1;
      }
      // History bars and table cells are numbered separately, so an event crosses over by its
      // time, to the nearest cell.
      const TSingle_Time_Set* bar = history.Bar(i);
      if (bar != nullptr) mark(table->NearestBarOfTime(bar->Moment), sign);
    }
  } else if (kind == kZoneKindFundamental && !FundamentalsSeries.empty()) {
    // The series is indexed by cell from 0, so its last cell is size - 1. The smallest limit keeps
    // the loop within the marks, the LBC and the series at once.
    const std::int32_t last =
        std::min({n, lbc, static_cast<std::int32_t>(FundamentalsSeries.size()) - 1});
    for (std::int32_t x = 2; x <= last; ++x) {
      const double u = FundamentalsSeries[static_cast<std::size_t>(x)];
      if (IsMissing(u)) continue;
      // Every known value counts as a sample; only a sign marks an event.
      ++ZonePointCount;
      if (u != 0) ZonePoints.Put(x, u > 0 ? 1 : -1);
    }
  }

  // Random positions up to the LBC for every event, the +1 events first.
  if (table != nullptr && ZonePointCount > 0) {
    // Controls are drawn per event and with its sign, so up and down events are each measured
    // against controls of their own. The order of the loops fixes which random number goes to
    // which mark; changing it changes the controls for the same generator state.
    for (const std::int32_t sign : {1, -1}) {
      for (std::int32_t i = 0; i < ZonePoints.Count(); ++i) {
        if (ZonePoints.Get(i) != sign) continue;
        for (std::int32_t g = 0; g < groups; ++g) {
          TQoraIntegerList& list = ControlPoints[static_cast<std::size_t>(g)];
          std::int32_t x = ValueToPixel(1, lbc, 0, 1, model.Random.Value());
          if (!holds(x)) continue;
          for (int k = 0; k < kRedraws && list.Get(x) != 0; ++k)
            x = ValueToPixel(1, lbc, 0, 1, model.Random.Value());
          list.Put(x, sign);
        }
      }
    }
  }

  // Later collections leave both flags as they stand.
  if (ZoneRunCount == 0) {
    ShowPoints = ZonePointCount <= kManyZoneEvents;
    ShowZones = true;
  }
  ++ZoneRunCount;
}

// ---- the calculation's hooks

void TNewerCompositeZones::ClearZoneTexts(TNewerCompositeModel&) {
  ActiveZoneText.clear();
  PredictableZoneText.clear();
}

// The two modes treat the remainder of the integer division differently: depending on the period
// it belongs to no sub-interval, otherwise the last sub-interval takes it.
std::int32_t TNewerCompositeZones::SubIntervalOf(const TNewerCompositeModel& model,
                                                 std::int32_t cell) const {
  const std::int32_t n = model.SplitIntervalCount();
  if (n < 1) return 0;
  if (model.SplitMode == kDependingOnPeriod) {
    const std::int32_t s = model.SplitFirstCell, e = model.SplitAnchorCell;
    // Fewer cells than sub-intervals leave every sub-interval empty rather
    // than divide by a length of zero.
    const std::int32_t length = (e - s) / n;
    if (cell < s || length <= 0) return 0;
    // With s = 100, e = 405 and n = 3 the length is 101: cell 201 falls in 2, cell 402 in 3, and
    // cell 403 would be in 4, so it gets 0.
    const std::int32_t k = (cell - s) / length + 1;
    return k > n ? 0 : k;
  }
  const std::int32_t length = model.LbcCell() / n;
  if (cell < 1 || length <= 0) return 0;
  // With an LBC of 100 and n = 3 the length is 33; cell 100 computes to 4 and is held at 3.
  return std::min((cell - 1) / length + 1, n);
}

// Adds one value to the diagram of the cell's sub-interval and widens the time span recorded for
// it. If the cell's time is missing the value still counts and just the span is left alone.
void TNewerCompositeZones::AddToSubIntervalDiagram(TNewerCompositeModel& model, std::int32_t cell,
                                                   bool wrap, double value, double half_width,
                                                   double centre) {
  const std::int32_t k = SubIntervalOf(model, cell);
  TDistribution* d = model.IntervalDiagram(k);
  // For a cell in no sub-interval k is 0, and IntervalDiagram has to give null for it, since the
  // slot below is k - 1.
  if (d == nullptr) return;
  // Spread as the main diagram spreads it: round the axis once at most.
  d->AddSpread(wrap ? 1 : 0, centre, half_width, value, 1);
  const double moment = model.Table() != nullptr ? model.Table()->TimeOfBar(cell) : kMissing;
  if (IsMissing(moment)) return;
  const auto slot = static_cast<std::size_t>(k - 1);
  model.IntervalEarliest[slot] = std::min(model.IntervalEarliest[slot], moment);
  model.IntervalLatest[slot] = std::max(model.IntervalLatest[slot], moment);
}

// Gives at most n * (n - 1) / 2 pairs: 6 for 4 sub-intervals, 45 for 10. A pair whose correlation
// cannot be computed stays in the result with kMissing, so a caller must test for it.
std::vector<TIntervalPair> TNewerCompositeZones::IntervalPairs(TNewerCompositeModel& model,
                                                               std::int32_t first,
                                                               std::int32_t last) const {
  std::vector<TIntervalPair> pairs;
  const std::int32_t n = model.SplitIntervalCount();
  TQoraDoubleAndDoubleList xy;
  for (std::int32_t a = 1; a < n; ++a) {
    const TDistribution* da = model.IntervalDiagram(a);
    if (da == nullptr) continue;
    for (std::int32_t b = a + 1; b <= n; ++b) {
      const TDistribution* db = model.IntervalDiagram(b);
      if (db == nullptr) continue;
      TIntervalPair p;
      p.First = a;
      p.Second = b;
      xy.Clear();
      // The window may reach past either diagram; the smaller LastCell bounds both reads of
      // Display.
      const std::int32_t to = std::min({last, da->LastCell, db->LastCell});
      for (std::int32_t c = std::max(first, 0); c <= to; ++c) {
        const double va = da->Display[static_cast<std::size_t>(c)];
        const double vb = db->Display[static_cast<std::size_t>(c)];
        // Skipping the cell for both sides keeps FirstValues and SecondValues equally long and
        // matched by index.
        if (IsMissing(va) || IsMissing(vb)) continue;
        p.FirstValues.push_back(va);
        p.SecondValues.push_back(vb);
        xy.Add(va, vb, 0);
      }
      const double r = xy.Correlation(0);
      p.Correlation = std::isfinite(r) ? r : kMissing;
      pairs.push_back(std::move(p));
    }
  }
  return pairs;
}

// The weight has a meaning only when the result is true; after a failed pair it holds just the sum
// so far.
bool TNewerCompositeZones::IsPredictableWindow(TNewerCompositeModel& model, std::int32_t first,
                                               std::int32_t last, double& weight) const {
  weight = 0;
  const std::vector<TIntervalPair> pairs = IntervalPairs(model, first, last);
  if (model.SplitIntervalCount() < kVotingIntervals) {
    // The weight is the sum of the correlations: 0.5, 0.3 and 0.2 pass with 1.0, while a single
    // 0.05 fails the window. Without any usable pair the result is true with weight 0, which
    // ComputePredictableZones leaves out of its text.
    for (const TIntervalPair& p : pairs) {
      if (IsMissing(p.Correlation)) continue;
      weight += p.Correlation;
      if (p.Correlation < kWindowAgreement) return false;
    }
    return true;
  }
  std::int32_t pos = 0, neg = 0;
  for (const TIntervalPair& p : pairs) {
    if (IsMissing(p.Correlation)) continue;
    // A correlation of exactly 0 votes for neither side and does not enter the total.
    if (p.Correlation > 0) ++pos;
    if (p.Correlation < 0) ++neg;
  }
  if (pos + neg == 0 || pos < neg) return false;
  // Half the votes is the count expected by chance, cut to a whole number: 30 for and 15 against
  // are tested as 30 found where 22 are expected.
  weight = std::fabs(ChiSquareTerm(pos, (pos + neg) / 2));
  return weight > kVoteChiSquare;
}

// Windows around 101 centres run along the axis, and each one that agrees adds its weight to the
// cells it covers. A cell's value so grows with the number and the strength of the agreeing
// windows over it; cells under none stay kMissing.
void TNewerCompositeZones::ComputePredictableZones(TNewerCompositeModel& model) {
  const std::int32_t cells = model.DiagramDistribution.LastCell;
  TQoraDoubleList& zones = model.PredictableZoneCells;
  zones.Clear();
  zones.Refill(cells + 1, kMissing);
  PredictableZoneText.clear();
  if (cells < 1) return;
  // A window reaches about a sixteenth of the axis to each side: 80 cells give half = 5 and
  // windows of 11 cells, cut short at the ends, where centre 79 covers 74..79.
  const std::int32_t half = (cells / 8) / 2;
  for (std::int32_t j = 0; j <= 100; ++j) {
    const auto c = static_cast<std::int32_t>(std::nearbyint(j * (cells - 1) / 100.0));
    const std::int32_t first = std::max(0, c - half), last = std::min(cells - 1, c + half);
    double weight = 0;
    if (!IsPredictableWindow(model, first, last, weight)) continue;
    for (std::int32_t k = first; k <= last; ++k) {
      const double v = zones.Get(k);
      // The first weight must replace kMissing, which is a number and would otherwise swallow the
      // sum.
      zones.Put(k, IsMissing(v) ? weight : v + weight);
    }
  }
  zones.Put(cells, kMissing);

  // Cell c begins at lo + span * c / cells. With 0..360 in 72 cells, the run [10, 14) becomes 50
  // to 70.
  const double lo = model.DiagramRangeLow, span = model.DiagramRangeHigh - model.DiagramRangeLow;
  std::string text;
  ForEachRun(
      cells,
      [&](std::int32_t c) {
        const double v = zones.Get(c);
        return v != 0 && !IsMissing(v);
      },
      [&](std::int32_t s, std::int32_t e) {
        if (!text.empty()) text += "<br>";
        text += ZoneLine(model, lo + span * s / cells, lo + span * e / cells);
      });
  PredictableZoneText = CutToShort(text);
}

// The chi-square is taken from the rounded counts, so it fits the whole numbers reported with it.
// WindowChiSquare keeps the fractional mean and can differ a little for the same interval.
TZoneIntervalCounts TNewerCompositeZones::ZoneIntervalStatistics(const TNewerCompositeModel& model,
                                                                 std::int32_t sign, double lo,
                                                                 double hi) const {
  double observed = 0, expected = 0;
  Counts(*this, model, sign, lo, hi, observed, expected);
  TZoneIntervalCounts s;
  s.Inside = static_cast<std::int32_t>(std::nearbyint(observed));
  s.Control = static_cast<std::int32_t>(std::nearbyint(expected));
  s.ChiSquare = ChiSquareTerm(s.Inside, s.Control);
  s.Probability = (1 - ChiSquareProbability(s.ChiSquare)) * 100;
  return s;
}

double TNewerCompositeZones::WindowChiSquare(const TNewerCompositeModel& model, std::int32_t sign,
                                             double lo, double hi) const {
  double observed = 0, expected = 0;
  Counts(*this, model, sign, lo, hi, observed, expected);
  // The minimum applies to the events inside this window, not to all events: with 30 required, 29
  // give 0 however few the controls have.
  if (observed < Settings.MinSampleSize) return 0;
  // The control groups' mean is the count expected by chance.
  const double chi = ChiSquareTerm(observed, expected);
  // 35 events where 50 are expected enter the distribution as a negative value and pull it down
  // instead of up.
  return observed < expected ? -chi : chi;
}

// The zones must be rebinned first, since LastCell and Display are read here. Display cells choose
// the run, but its statistics are counted afresh over the whole run, so the chi-square in the note
// may lie below the critical one. Runs do not wrap: a zone across the axis end gives two lines.
std::string TNewerCompositeZones::ActiveZoneParagraph(const TNewerCompositeModel& model,
                                                      const TDistribution& zones,
                                                      std::int32_t sign) const {
  const std::int32_t cells = zones.LastCell;
  const double critical = Settings.CriticalChiSquare;
  const double lo = model.DiagramRangeLow, span = model.DiagramRangeHigh - model.DiagramRangeLow;
  std::string lines;
  ForEachRun(
      cells,
      [&](std::int32_t c) {
        const double v = zones.Display[static_cast<std::size_t>(c)];
        return !IsMissing(v) && v >= critical;
      },
      [&](std::int32_t s, std::int32_t e) {
        const double from = lo + span * s / cells, to = lo + span * e / cells;
        std::string line = ZoneLine(model, from, to);
        if (Settings.StatLevel > 0) {
          const TZoneIntervalCounts st = ZoneIntervalStatistics(model, sign, from, to);
          line += ZoneStatisticsNote(Settings.StatLevel, st.Inside, st.Control, st.ChiSquare,
                                     st.Probability, critical);
        }
        if (!lines.empty()) lines += "<br>";
        lines += line;
      });
  if (lines.empty()) return "";
  char head[200];
  std::snprintf(head, sizeof head, "The <b>%s</b> happen more often in these intervals:<br>",
                ZonePointKindName(Settings.Kind, sign).c_str());
  return head + lines;
}

// The order matters: the phase lists and ControlGroupCount come first because WindowChiSquare
// reads them, then the spreads, then Rebin, then the texts, which read the rebinned cells.
void TNewerCompositeZones::ActiveZoneStatistics(TNewerCompositeModel& model,
                                                std::int32_t control_groups) {
  const TDArray& term = model.TermPositions();
  const auto phases = [&](const TQoraIntegerList& marks, TQoraDoubleList& up,
                          TQoraDoubleList& down) {
    up.Clear();
    down.Clear();
    const std::int32_t last = std::min(term.Last(), marks.Count() - 1);
    for (std::int32_t i = std::max(term.First(), 1); i <= last; ++i) {
      const std::int32_t s = marks.Get(i);
      const double v = term.GetValue(i);
      // An event at a cell without a term value has no place on the cycle, so there can be fewer
      // phases than marks.
      if (s == 0 || IsMissing(v)) continue;
      (s > 0 ? up : down).Add(v);
    }
  };
  phases(ZonePoints, UpPointPhases, DownPointPhases);
  ControlGroupCount = std::clamp(control_groups, 0, kZoneControlLists);
  // Lists from ControlGroupCount on keep whatever they held; Counts stops before them.
  for (std::int32_t g = 0; g < ControlGroupCount; ++g) {
    const auto k = static_cast<std::size_t>(g);
    phases(ControlPoints[k], UpControlPhases[k], DownControlPhases[k]);
  }

  const double lo = model.DiagramRangeLow, hi = model.DiagramRangeHigh, span = hi - lo;
  const bool circular = Circular(model);
  TDistribution& up = model.UpZoneDistribution;
  TDistribution& down = model.DownZoneDistribution;
  // Emptied here as well, so that the zones never pile up over runs.
  up.SetRange(lo, hi);
  down.SetRange(lo, hi);
  // For a span of 360 the centres lie 6 apart, each window is 60 wide and its result is spread
  // with a half width of 9. The windows overlap, so one event counts in about ten of them.
  const double half_width = span * 1.5 / 60;
  for (std::int32_t j = 0; j <= 60; ++j) {
    const double t = lo + span * j / 60;
    // Near the ends a or b leaves the axis. A circular term wraps there in InInterval; on a linear
    // one the outer part holds no values, so the end windows reach the minimum sample size less
    // easily.
    const double a = t - span / 12, b = t + span / 12;
    up.AddSpread(circular ? 1 : 0, t, half_width, WindowChiSquare(model, 1, a, b));
    down.AddSpread(circular ? 1 : 0, t, half_width, WindowChiSquare(model, -1, a, b));
  }
  const double width = AccuracyCellWidth(model.Options.AccuracyItem);
  for (TDistribution* d : {&up, &down}) {
    d->Rebin(1, 0, 0, width);
    ApplyClusteringColors(*d);
    d->FillBackground = 0;
  }
  const double critical = Settings.CriticalChiSquare;
  model.ActiveZonesShown = up.HasValueAbove(critical) || down.HasValueAbove(critical);

  ActiveZoneText = ActiveZoneParagraph(model, up, 1);
  const std::string lower = ActiveZoneParagraph(model, down, -1);
  if (!lower.empty()) ActiveZoneText += (ActiveZoneText.empty() ? "" : "<br>") + lower;
  if (!ActiveZoneText.empty()) ActiveZoneText += "<br>";
}

}  // namespace pendrel
