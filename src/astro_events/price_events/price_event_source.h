#pragma once
// The price-event source: what the price kinds of the event engine know of
// the loaded price history. For a bar it answers whether the target of a
// price event (a move of a price field or indicator, or a bar's range, body
// or lower shadow) is met, and with which graded value. To grade moves it
// keeps, per chosen field, the distribution of the field's values and of its
// moves over one and over two bars, and the distributions of three bar-shape
// ratios; before a run it cuts them into as many grades as the run's events
// ask for.
//
// Bars are numbered 1..BarCount of the history. Every test answers false
// with value 0 for a bar outside the history, a missing value, a zero
// divisor or a target kind it does not handle; nothing raises or shows a
// message.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "events/names/price_indicator_names.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/distributed_lists.h"

namespace pendrel {

class TSingle_Time_Set;
class TTime_Set;

// Rows of a field's distributions: its levels, its moves over one bar and
// over two bars.
inline constexpr int kDistributionRows = 3;

// The price fields whose moves are differences: 6..9 and 14..110. The moves
// of the others (the prices 0..5 and the price combinations 10..13) are
// relative to the later value.
const ObjectSet& PointChangeIndicators();

// The move of field f at bar b over m bars, v = value at b, w = at b - m:
// m = 0 the level v; a point-change field v - w; any other (v - w) / v, so a
// rise from 100 to 110 is 0.0909. 1e10 when either bar lies outside the
// history, a value is missing or, for a relative move, v is 0.
double FieldMove(const TTime_Set& history, std::int32_t bar, std::int32_t move_bars, int field);

// One distribution with the bounds of its values (1e300 and -1e300 while it
// holds none), as the last grade preparation found them.
struct TPriceDistribution {
  TQoraDoubleDistributedListCentral List;
  double MinValue = 1e300;
  double MaxValue = -1e300;
};

// The grade request of one run: the grade counts that the run's events ask
// of each field and of the three bar shapes, and copies of those events.
class TPrice_Ev_Calculate_Info {
 public:
  std::array<ObjectSet, kPriceIndicatorCount> FieldGrades{};
  ObjectSet RangeGrades;
  ObjectSet BodyGrades;
  ObjectSet LowerShadowGrades;
  std::vector<TEventDef> Records;

  void AddRecord(const TEventDef& def) { Records.push_back(def); }
};

// Told (done, total) as the distributions fill, (total, total) last; the
// caller animates its window and keeps it disabled until then.
using DistributionProgress = std::function<void(int done, int total)>;

class TPrice_Ev_Abstract {
 public:
  TPrice_Ev_Abstract() = default;
  TPrice_Ev_Abstract(const TPrice_Ev_Abstract&) = delete;
  TPrice_Ev_Abstract& operator=(const TPrice_Ev_Abstract&) = delete;
  virtual ~TPrice_Ev_Abstract() = default;

  // Set by the callers, never by the source. CurrentBar: the bar at the
  // evaluated moment, -1 when it has none. ExtendedBar: the same number,
  // which counts on past the last bar over the coming bars. ReferenceBar:
  // the bar that wave-form limits count from (the learning border's bar,
  // -1 when unset).
  std::int32_t CurrentBar = 0;
  std::int32_t ExtendedBar = 0;
  std::int32_t ReferenceBar = 0;

  virtual std::int32_t FirstBar() const = 0;
  virtual std::int32_t LastBar() const = 0;
  virtual void ComputeDistributions(const DistributionProgress& progress) = 0;
  virtual void PrepareGrades(const TPrice_Ev_Calculate_Info& info) = 0;
  virtual bool TargetReached(std::int32_t bar, std::int32_t move_bars, int field,
                             const TPriceChangeTarget& target, double& value) const = 0;
  virtual bool FieldChangesSign(std::int32_t bar, int field) const = 0;
  virtual bool RangeTarget(std::int32_t bar, const TPriceChangeTarget& target,
                           double& value) const = 0;
  virtual bool BodyTarget(std::int32_t bar, const TPriceChangeTarget& target,
                          double& value) const = 0;
  virtual bool LowerShadowTarget(std::int32_t bar, const TPriceChangeTarget& target,
                                 double& value) const = 0;
  virtual double BarShapeValue(const TEventDef& def, std::int32_t bar) const = 0;
  virtual std::int32_t BarOfDay(std::int32_t bar) const = 0;
};

// The mean graded value of the three bar-shape targets at the bar (range,
// body, lower shadow, asked in this order): an inactive target counts 0, and
// 1e10 as soon as an active one is not met.
double BarShapeMean(const TPrice_Ev_Abstract& source, std::int32_t bar,
                    const TPriceChangeTarget& range, const TPriceChangeTarget& body,
                    const TPriceChangeTarget& lower_shadow);

// The source over one price history, which it does not own and which must
// outlive it.
class TPrice_Ev_TTime_Set : public TPrice_Ev_Abstract {
 public:
  explicit TPrice_Ev_TTime_Set(const TTime_Set& history);

  const TTime_Set& TimeSet() const { return history_; }

  // 1, and the history's bar count at the time of the call.
  std::int32_t FirstBar() const override;
  std::int32_t LastBar() const override;
  // Fills the distributions from the history: for every field of the
  // engine's ChosenPriceIndicators its levels and its moves over one and two
  // bars (moves of exactly 0, missing values and a zero divisor left out),
  // and the bar-shape ratios of every bar (1e10 and 0 left out). The other
  // fields are left empty. Grades are not built here.
  void ComputeDistributions(const DistributionProgress& progress = {}) override;
  // Builds the grade edges that the run's events ask for: the count of the
  // target of each kind-34 event for its field (all three rows), the counts
  // of the three targets of each kind-35 event for the bar shapes; the
  // bounds of the field distributions are found again first. Counts of 2..20
  // get edges; edges of counts the run does not ask for stay as they were.
  void PrepareGrades(const TPrice_Ev_Calculate_Info& info) override;
  // The field at the bar against the target: its level (move_bars 0) or its
  // move over move_bars bars. Points (kind 0) measure the plain difference
  // (the level at 0 bars) for every field; per cent (1, threshold t / 100),
  // fuzzy (2) and the value itself (4) measure the move as FieldMove does.
  // A positive t is reached at d >= t, any other at d <= t, with value 1.
  // Kind 4 is always reached, its value the place of d between the bounds
  // of the field's levels (0 without a range). Kind 2 is reached when d
  // falls in the target's grade among `count` grades of the field's
  // distribution of the same move; its value the membership there.
  bool TargetReached(std::int32_t bar, std::int32_t move_bars, int field,
                     const TPriceChangeTarget& target, double& value) const override;
  // The field's values at bar - 1 and bar are present and of opposite sign.
  bool FieldChangesSign(std::int32_t bar, int field) const override;
  // Range High - Low, body Close - Open, lower shadow Open - Low in points
  // (kind 0); their ratios RangeToClose, BodyToRange and the lower shadow
  // to the range for per cent (kind 1) and fuzzy grades (kind 2). Other
  // target kinds are never reached.
  bool RangeTarget(std::int32_t bar, const TPriceChangeTarget& target,
                   double& value) const override;
  bool BodyTarget(std::int32_t bar, const TPriceChangeTarget& target, double& value) const override;
  bool LowerShadowTarget(std::int32_t bar, const TPriceChangeTarget& target,
                         double& value) const override;
  // The mean graded value of a bar-property event (kind 35) at the bar,
  // over all three targets (an inactive one counts 0); 1e10 for another
  // kind or when an active target is not met. No calendar filter.
  double BarShapeValue(const TEventDef& def, std::int32_t bar) const override;
  // The bar's place among the bars of its day, 0 for the first; -1 outside
  // the history and for bars without a day.
  std::int32_t BarOfDay(std::int32_t bar) const override;

  // The place of the moment in the history's list of bar moments, which
  // goes on past the last bar: the j with entry j - 1 < moment <= entry j,
  // -1 when there is none. What the series builders give CurrentBar and
  // ExtendedBar before each moment.
  std::int32_t BarOfMoment(double moment) const;
  // Entry `bar` of the list of bar moments; 1e10 outside it.
  double BarMoment(std::int32_t bar) const;

  // Row 0..2 of field 0..110.
  const TPriceDistribution& Distribution(int row, int field) const;
  const TPriceDistribution& RangeDistribution() const { return *range_; }
  const TPriceDistribution& BodyDistribution() const { return *body_; }
  const TPriceDistribution& LowerShadowDistribution() const { return *lower_shadow_; }

 private:
  // Wide enough for a bar number minus a look-back.
  bool InHistory(std::int64_t bar) const { return bar >= FirstBar() && bar <= LastBar(); }
  // The bar at 1..LastBar, else null.
  const TSingle_Time_Set* HistoryBar(std::int32_t bar) const;

  const TTime_Set& history_;
  // Row-major: row m, field f at m * 111 + f.
  std::vector<std::unique_ptr<TPriceDistribution>> fields_;
  std::unique_ptr<TPriceDistribution> range_;
  std::unique_ptr<TPriceDistribution> body_;
  std::unique_ptr<TPriceDistribution> lower_shadow_;
};

}  // namespace pendrel
