/*
 * Grades bars of one price history against price targets. ComputeDistributions collects the
 * levels, moves and bar-shape ratios, and PrepareGrades then finds bounds and cuts grade edges;
 * the order matters, because collecting anew throws away earlier edges. After that the target
 * tests read the history and these distributions without changing them: field targets go through
 * FieldMove, bar shapes through ShapeTarget, and both share the same threshold and grade tests.
 * BarShapeMean joins the three shape results into one value.
 */
#include "astro_events/price_events/price_event_source.h"

#include <algorithm>
#include <cmath>

#include "astro_events/engine/engine_settings.h"
#include "events/records/event_kind.h"
#include "events/targets/price_change_targets.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// Must hold before a field number reaches FieldValue or FieldSlot, neither of which is asked here
// about a number outside the table.
bool IsField(int field) {
  return field >= 0 && field < kPriceIndicatorCount;
}

// Field 5 of row 2 lies at 2 * 111 + 5 = 227. Field 111 of row 0 would give the slot of field 0 in
// row 1, so both numbers must be checked or clamped beforehand.
std::size_t FieldSlot(int row, int field) {
  return static_cast<std::size_t>(row * kPriceIndicatorCount + field);
}

// The grading hands the edges of a band inner edge first; on the negative
// side that is the higher one, and the membership wants them low to high.
double BandMembership(double inner, double outer, double x, double shift, double sharpness) {
  return FuzzyMembership(std::min(inner, outer), std::max(inner, outer), x, shift, sharpness);
}

// A fuzzy target is reached when x falls in the target's grade among
// `count` grades of the distribution; the membership in that grade is the
// value.
bool GradeReached(const TPriceDistribution& d, const TPriceChangeTarget& target, double x,
                  double& value) {
  // Grade edges exist for 2..20 grades only.
  if (target.Count < TQoraDoubleDistributedListCentral::kMinLevel ||
      target.Count > TQoraDoubleDistributedListCentral::kMaxLevel)
    return false;
  std::int32_t grade = 0;
  double membership = 0;
  d.List.LocateBin(target.Count, grade, x, membership, &BandMembership, 0, 1);
  // In another grade, value stays as the caller set it, which is 0 in both callers.
  if (grade != target.Level) return false;
  value = membership;
  return true;
}

// A positive threshold is reached from above, any other from below.
bool ThresholdReached(double d, double threshold) {
  // With threshold 5, d = 5 is enough; with -5, d must be -5 or lower. A threshold of 0 counts as
  // downward, so 0 and -3 reach it and 2 does not.
  return threshold > 0 ? d >= threshold : d <= threshold;
}

// Replacing the whole object drops values, grade edges and bounds together. References obtained
// earlier from the distribution getters end here and must be fetched again.
void Renew(std::unique_ptr<TPriceDistribution>& d) {
  d = std::make_unique<TPriceDistribution>();
}

void AddUnlessEmpty(TPriceDistribution& d, double v) {
  if (!IsMissing(v) && v != 0) d.List.Add(v);
}

// The measures of one bar shape: the two prices its point measure takes,
// and the ratio of its per cent and fuzzy targets.
struct BarShape {
  double Minuend = kMissing;
  double Subtrahend = kMissing;
  // May be missing while both prices are present; the point measure still works then, and only
  // kinds 1 and 2 fail.
  double Ratio = kMissing;
};

// Shared by the three shape tests, which differ only in the prices, ratio and distribution they
// hand in. Both prices must be present for every kind, even for those that measure the ratio
// alone.
bool ShapeTarget(const BarShape& shape, const TPriceDistribution& distribution,
                 const TPriceChangeTarget& target, double& value) {
  value = 0;
  if (IsMissing(shape.Minuend) || IsMissing(shape.Subtrahend)) return false;
  switch (target.Kind) {
    case 0:
      if (!ThresholdReached(shape.Minuend - shape.Subtrahend, target.Value)) return false;
      value = 1;
      return true;
    case 1:
      // A target value of 50 asks for a ratio of at least 0.5, one of -50 for -0.5 or less.
      if (IsMissing(shape.Ratio) || !ThresholdReached(shape.Ratio, 0.01 * target.Value))
        return false;
      value = 1;
      return true;
    case 2:
      return !IsMissing(shape.Ratio) && GradeReached(distribution, target, shape.Ratio, value);
    default:
      return false;
  }
}

}  // namespace

double BarShapeMean(const TPrice_Ev_Abstract& source, std::int32_t bar,
                    const TPriceChangeTarget& range, const TPriceChangeTarget& body,
                    const TPriceChangeTarget& lower_shadow) {
  // Each target is asked before its activity is looked at, so a failed one ends the mean only when
  // it is active. Grades of 1, 0.5 and 0 give 0.5.
  double g3 = 0, g5 = 0, g7 = 0;
  if (!source.RangeTarget(bar, range, g3) && TargetIsActive(range)) return kMissing;
  if (!source.BodyTarget(bar, body, g5) && TargetIsActive(body)) return kMissing;
  if (!source.LowerShadowTarget(bar, lower_shadow, g7) && TargetIsActive(lower_shadow))
    return kMissing;
  // Over all three targets, whatever the number of active ones.
  return (g3 + g5 + g7) / 3;
}

const ObjectSet& PointChangeIndicators() {
  static const ObjectSet set = ObjectSet::Range(6, 9) | ObjectSet::Range(14, 110);
  return set;
}

double FieldMove(const TTime_Set& history, std::int32_t bar, std::int32_t move_bars, int field) {
  // Taken in 64 bits, since a large or negative look-back could overflow 32; the range test comes
  // before the number is narrowed again.
  const std::int64_t from = std::int64_t{bar} - move_bars;
  if (from < 1 || from > history.BarCount()) return kMissing;
  const TSingle_Time_Set* now = history.Bar(bar);
  const TSingle_Time_Set* before = history.Bar(static_cast<std::int32_t>(from));
  if (now == nullptr || before == nullptr || !IsField(field)) return kMissing;
  const double v = now->FieldValue(field);
  const double w = before->FieldValue(field);
  if (IsMissing(v) || IsMissing(w)) return kMissing;
  // Returned before any division, so a level of 0 is a valid result here and not a missing one.
  if (move_bars == 0) return v;
  if (PointChangeIndicators().Contains(field)) return v - w;
  // The later value is the divisor: a fall from 110 to 100 is -10 / 100 = -0.1.
  return v == 0 ? kMissing : (v - w) / v;
}

TPrice_Ev_TTime_Set::TPrice_Ev_TTime_Set(const TTime_Set& history)
    : history_(history),
      fields_(static_cast<std::size_t>(kDistributionRows * kPriceIndicatorCount)) {
  // Every slot gets an empty distribution at once, because the getters dereference the pointers
  // without a test, even before anything is computed.
  for (auto& d : fields_) Renew(d);
  Renew(range_);
  Renew(body_);
  Renew(lower_shadow_);
}

std::int32_t TPrice_Ev_TTime_Set::FirstBar() const {
  return 1;
}

std::int32_t TPrice_Ev_TTime_Set::LastBar() const {
  return history_.BarCount();
}

// Numbers out of range are clamped, not refused: row 5 answers with row 2. Callers for whom that
// would be a wrong answer must test first.
const TPriceDistribution& TPrice_Ev_TTime_Set::Distribution(int row, int field) const {
  return *fields_[FieldSlot(std::clamp(row, 0, kDistributionRows - 1),
                            std::clamp(field, 0, kPriceIndicatorCount - 1))];
}

void TPrice_Ev_TTime_Set::ComputeDistributions(const DistributionProgress& progress) {
  const ObjectSet& chosen = Engine().ChosenPriceIndicators;
  const std::int32_t n = history_.BarCount();
  // One step per field and row, and one per bar shape.
  const int total = kDistributionRows * chosen.Count() + 3;
  int done = 0;
  const auto step = [&] {
    // Reports before counting, so the first call says 0. Two chosen price fields make a total of 3
    // * 2 + 3 = 9: the steps report 0 to 8, and the closing call reports 9.
    if (progress) progress(done, total);
    ++done;
  };
  // Cleared with their edges, so no grade of an earlier history survives.
  for (auto& d : fields_) Renew(d);
  // The bar pointer is not tested, so the loops below must keep to bars 1..n.
  const auto value = [this](std::int32_t bar, int field) {
    return history_.Bar(bar)->FieldValue(field);
  };

  for (int m = 1; m < kDistributionRows; ++m) {
    for (int f = 0; f < kPriceIndicatorCount; ++f) {
      if (!chosen.Contains(f)) continue;
      step();
      TPriceDistribution& d = *fields_[FieldSlot(m, f)];
      const bool points = PointChangeIndicators().Contains(f);
      // Stops where the later bar i + m is still in the history: with 10 bars and m = 2 the last
      // pair is 8 and 10. A history of m bars or fewer adds nothing.
      for (std::int32_t i = 1; i <= n - m; ++i) {
        const double a = value(i, f), b = value(i + m, f);
        // A move of exactly zero is never entered.
        if (IsMissing(a) || IsMissing(b) || b == a) continue;
        if (points) {
          d.List.Add(b - a);
        } else if (a != 0 && b != 0) {
          // Must use the same divisor as FieldMove, or the moves tested later would be graded on
          // another scale than the collected ones.
          d.List.Add((b - a) / b);
        }
      }
    }
  }
  for (int f = 0; f < kPriceIndicatorCount; ++f) {
    if (!chosen.Contains(f)) continue;
    step();
    TPriceDistribution& d = *fields_[FieldSlot(0, f)];
    for (std::int32_t i = 1; i <= n; ++i) AddUnlessEmpty(d, value(i, f));
  }

  step();
  Renew(range_);
  for (std::int32_t i = 1; i <= n; ++i) AddUnlessEmpty(*range_, history_.Bar(i)->RangeToClose());
  step();
  Renew(body_);
  for (std::int32_t i = 1; i <= n; ++i) AddUnlessEmpty(*body_, history_.Bar(i)->BodyToRange());
  step();
  Renew(lower_shadow_);
  for (std::int32_t i = 1; i <= n; ++i)
    AddUnlessEmpty(*lower_shadow_, history_.Bar(i)->CheckedBarValue());
  if (progress) progress(total, total);
}

void TPrice_Ev_TTime_Set::PrepareGrades(const TPrice_Ev_Calculate_Info& info) {
  // Working copies, so the counts added from the events do not alter the caller's request.
  std::array<ObjectSet, kPriceIndicatorCount> field_grades = info.FieldGrades;
  ObjectSet range = info.RangeGrades, body = info.BodyGrades, lower = info.LowerShadowGrades;
  // The count is asked whatever the target's kind, fuzzy or not; a count
  // outside 0..255 falls out of the set by itself.
  for (const TEventDef& def : info.Records) {
    if (const auto* k = def.Fields<EventKind::PriceRegression>()) {
      if (IsField(k->PRICE5))
        field_grades[static_cast<std::size_t>(k->PRICE5)].Add(k->PRICE3.Count);
    } else if (const auto* s = def.Fields<EventKind::PriceBarProperties>()) {
      range.Add(s->PRICE3.Count);
      body.Add(s->PRICE5.Count);
      lower.Add(s->PRICE7.Count);
    }
  }
  for (int f = 0; f < kPriceIndicatorCount; ++f) {
    for (int m = 0; m < kDistributionRows; ++m) {
      TPriceDistribution& d = *fields_[FieldSlot(m, f)];
      // Kind 4 targets read these bounds from row 0. Until this has run they are still 1e300 and
      // -1e300, and such a target yields 0.
      d.List.MinMax(d.MinValue, d.MaxValue);
      d.List.Build(field_grades[static_cast<std::size_t>(f)]);
    }
  }
  // No bounds are sought for the shapes, as ShapeTarget reads only their grades.
  range_->List.Build(range);
  body_->List.Build(body);
  lower_shadow_->List.Build(lower);
}

bool TPrice_Ev_TTime_Set::TargetReached(std::int32_t bar, std::int32_t move_bars, int field,
                                        const TPriceChangeTarget& target, double& value) const {
  value = 0;
  const std::int64_t from = std::int64_t{bar} - move_bars;
  if (!InHistory(bar) || !InHistory(from) || !IsField(field)) return false;
  const double v = history_.Bar(bar)->FieldValue(field);
  const double w = history_.Bar(static_cast<std::int32_t>(from))->FieldValue(field);
  const bool points = PointChangeIndicators().Contains(field);
  // On a relative field a value of 0 at the bar fails every kind, the level and point measures
  // included. Past this test FieldMove cannot return missing.
  if (IsMissing(v) || IsMissing(w) || (!points && v == 0)) return false;
  const double move = FieldMove(history_, bar, move_bars, field);
  switch (target.Kind) {
    case 0: {
      // Points are a plain difference, also on fields whose moves are
      // relative.
      const double d = move_bars == 0 ? v : v - w;
      if (!ThresholdReached(d, target.Value)) return false;
      value = 1;
      return true;
    }
    case 1:
      // The threshold is t / 100 also where the move is a difference.
      if (!ThresholdReached(move, 0.01 * target.Value)) return false;
      value = 1;
      return true;
    case 4: {
      const TPriceDistribution& levels = Distribution(0, field);
      // A distribution without a range of values places nothing.
      if (levels.MaxValue > levels.MinValue)
        value = (move - levels.MinValue) / (levels.MaxValue - levels.MinValue);
      return true;
    }
    case 2:
      // Only the levels and the moves of one and two bars have a
      // distribution to be graded against.
      if (move_bars < 0 || move_bars >= kDistributionRows) return false;
      return GradeReached(Distribution(move_bars, field), target, move, value);
    default:
      return false;
  }
}

const TSingle_Time_Set* TPrice_Ev_TTime_Set::HistoryBar(std::int32_t bar) const {
  return InHistory(bar) ? history_.Bar(bar) : nullptr;
}

bool TPrice_Ev_TTime_Set::FieldChangesSign(std::int32_t bar, int field) const {
  if (!InHistory(bar) || !InHistory(std::int64_t{bar} - 1) || !IsField(field)) return false;
  const double v = history_.Bar(bar)->FieldValue(field);
  const double w = history_.Bar(bar - 1)->FieldValue(field);
  // The product is negative only for strictly opposite signs: -2 then 3 counts, while 0 then 3
  // does not.
  return !IsMissing(v) && !IsMissing(w) && v * w < 0;
}

bool TPrice_Ev_TTime_Set::RangeTarget(std::int32_t bar, const TPriceChangeTarget& target,
                                      double& value) const {
  value = 0;
  const TSingle_Time_Set* b = HistoryBar(bar);
  return b != nullptr && ShapeTarget({b->Fields[kHigh], b->Fields[kLow], b->RangeToClose()},
                                     *range_, target, value);
}

bool TPrice_Ev_TTime_Set::BodyTarget(std::int32_t bar, const TPriceChangeTarget& target,
                                     double& value) const {
  value = 0;
  const TSingle_Time_Set* b = HistoryBar(bar);
  // The body is signed: Open 12 and Close 10 give -2, so a falling bar can reach only point
  // targets of 0 or below.
  return b != nullptr && ShapeTarget({b->Fields[kClose], b->Fields[kOpen], b->BodyToRange()},
                                     *body_, target, value);
}

bool TPrice_Ev_TTime_Set::LowerShadowTarget(std::int32_t bar, const TPriceChangeTarget& target,
                                            double& value) const {
  value = 0;
  const TSingle_Time_Set* b = HistoryBar(bar);
  return b != nullptr && ShapeTarget({b->Fields[kOpen], b->Fields[kLow], b->CheckedBarValue()},
                                     *lower_shadow_, target, value);
}

double TPrice_Ev_TTime_Set::BarShapeValue(const TEventDef& def, std::int32_t bar) const {
  const auto* k = def.Fields<EventKind::PriceBarProperties>();
  if (k == nullptr) return kMissing;
  // The event's own look-back is applied first: bar 10 with PRICE1 = 3 tests bar 7. The range test
  // on the 64-bit number makes the later narrowing harmless.
  const std::int64_t n = static_cast<std::int64_t>(bar) - k->PRICE1;
  if (n < FirstBar() || n > LastBar()) {
    // No target is met outside the history; inactive ones count 0.
    return TargetIsActive(k->PRICE3) || TargetIsActive(k->PRICE5) || TargetIsActive(k->PRICE7)
               ? kMissing
               : 0;
  }
  return BarShapeMean(*this, static_cast<std::int32_t>(n), k->PRICE3, k->PRICE5, k->PRICE7);
}

std::int32_t TPrice_Ev_TTime_Set::BarOfDay(std::int32_t bar) const {
  return history_.BarIndexInSession(bar);
}

std::int32_t TPrice_Ev_TTime_Set::BarOfMoment(double moment) const {
  std::int32_t first = -1, last = -1;
  history_.FindMomentInList(history_.TimeAxis, first, last, history_.TimeTick, moment);
  // Only the first of the two places found is used; last is there because the search asks for it.
  return first;
}

double TPrice_Ev_TTime_Set::BarMoment(std::int32_t bar) const {
  const TQoraDoubleList& moments = history_.TimeAxis;
  // Bounded by the list and not by LastBar, so coming bars past the history have moments too, and
  // entry 0 can be read.
  return bar >= 0 && bar < moments.Count() ? moments.Get(bar) : kMissing;
}

}  // namespace pendrel
