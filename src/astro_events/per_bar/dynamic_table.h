#pragma once
// The program's per-bar table: the time grid on which every astro quantity,
// event value and model curve is laid. It divides the span from a first to
// a last moment into N equally spaced dynamic bars, numbered 1..N, with 100
// spare bars before bar 1 and 102 after bar N so that models can look back
// and project ahead, and keeps one astro record per bar. Beside the bars it
// holds the loaded price history, the bar ranges the user marked for
// learning and testing, the event weight arrays of the current event model
// and the switches of the objects computed per bar.
//
// The conversions between moments and bars are closed formulas, since the
// chart painters call them per pixel and per bar.
// The table is TFindDynamic; the program's N is DynamicBarCount().
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "events/knowledge/knowledge_base.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/object_set.h"
#include "price/series/per_bar_table.h"

namespace pendrel {

class TTime_Set;
class TDArray;
class TEventsList;
class TSingleEventsList;
class TPrice_Ev_TTime_Set;
struct EventCall;

// N, the number of dynamic bars of the program's table: 100 at start. Every
// routine that walks the grid reads it; only TFindDynamic::Reallocate
// changes it.
std::int32_t DynamicBarCount();
namespace detail {
// The storage behind DynamicBarCount, for Reallocate and the tests' restore.
std::int32_t& DynamicBarCountStorage();
}  // namespace detail

// Spare bars -100..0 before the grid and N+1..N+102 after it.
inline constexpr std::int32_t kBarsBefore = 100;
inline constexpr std::int32_t kBarsAfter = 102;
inline constexpr std::int32_t kMaxDynamicBars = 10'000'000;
inline constexpr std::int32_t kChartObjects = 40;

// The record of one dynamic bar: the astro block of its moment and the mark
// value that other windows write per bar. The empty state is that of
// ClearElementRecord: every position 1e10, no hour ruler or lunar day.
struct TDynamicBar : TElementRecord {
  // 1.0 after a fill; bar 0's mark serves as a marker (-1.0 after
  // SetBarMarks).
  double Mark = 1.0;
};

// A marked bar range First..Last of the grid, both included.
struct TMarkedInterval {
  std::int32_t First = 0;
  std::int32_t Last = 0;
  bool operator==(const TMarkedInterval&) const = default;
};

// What a long loop of the table shows and asks while it runs: the program's
// progress window, which the shell hands in. Without one the loop runs
// silently and cannot be aborted.
class TTableProgress {
 public:
  virtual ~TTableProgress() = default;
  virtual void Show(const std::string& line1, const std::string& line2) = 0;
  // Lets pending window messages run and sets the gauge to 0..100 per cent.
  virtual void Step(std::int32_t percent) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // True once the user has pressed the abort button.
  virtual bool Aborted() = 0;
  virtual void Close() = 0;
  // A message box with an OK button and no caption.
  virtual void Message(const std::string& text) = 0;
  // The remaining-time line: started for `total` steps, then brought up to
  // date after `done` of them. A window without one ignores both.
  virtual void StartEstimate(std::int64_t /*total*/) {}
  virtual void UpdateEstimate(std::int64_t /*done*/) {}
};

enum class TReallocation {
  Done,
  // The user stopped it: N is what was set up by then (at least 1).
  Aborted,
  // The records could not be had: N is 1.
  OutOfMemory,
  // A bar count outside 1..10,000,000 or an event count outside 0..1:
  // nothing changed.
  Refused,
};

// Bytes the table takes: 4 per price bar and (bars + 3) records of 658
// bytes, 24 more per event block. In 64 bits: ten million bars need some
// 6.6 GB.
std::int64_t EstimatedTableSize(std::int64_t history_bars, std::int64_t bars,
                                std::int32_t event_count);

class TFindDynamic : public TPerBarTable, public TKnowledgeBarTable {
 public:
  // The price history (its bar limit from the program's settings, a day's
  // step), the records of the current N in their empty state, every mark
  // 1.0, empty weight arrays, no marked interval.
  TFindDynamic();
  ~TFindDynamic() override;
  TFindDynamic(const TFindDynamic&) = delete;
  TFindDynamic& operator=(const TFindDynamic&) = delete;

  TTime_Set& History() override { return *history_; }
  const TTime_Set& History() const { return *history_; }
  double FirstMoment() const override { return first_; }
  double LastMoment() const override { return last_; }
  std::int32_t Positions() const override { return bars_; }
  // The zone offset in hours kept with the price history (east positive).
  double SeriesZoneHours() const override;
  bool PriceBarsShown() const override { return ShowPriceBars; }

  // The moments of bar 1 and bar N, set when the time frame is chosen.
  void SetTimeRange(double first, double last);

  // Sets up records for `bars` bars (bars -100..bars+102), each in its empty
  // state, and makes `bars` the program's N; clears the marked intervals and
  // the bars-filled flag. The same bar count reuses the records it has.
  // With a progress window: "Allocate memory ..." with the gauge every 50
  // bars and the memory load every 500, and its abort button stops the
  // work: N is then what was set up (at least 1) and the price history loses
  // its bars. When the records cannot be had it says "Out of memory !" and N
  // becomes 1. A count above 1 of per-event blocks is refused: a record has
  // room for none.
  TReallocation Reallocate(std::int32_t bars, std::int32_t event_count = 0,
                           TTableProgress* progress = nullptr);
  std::int32_t EventCount() const { return event_count_; }
  // The EstimatedTableSize of the last reallocation.
  std::int64_t EstimatedSize() const { return estimated_size_; }

  // The record of bar -100..N+102; nullptr outside.
  TDynamicBar* Bar(std::int32_t bar) {
    return bar >= -kBarsBefore && bar <= bars_ + kBarsAfter ? &records_[Slot(bar)] : nullptr;
  }
  const TDynamicBar* Bar(std::int32_t bar) const {
    return bar >= -kBarsBefore && bar <= bars_ + kBarsAfter ? &records_[Slot(bar)] : nullptr;
  }

  // first + (last - first) (bar - 1) / (N - 1), extrapolated beyond 1..N;
  // the first moment when N is 1.
  double TimeOfBar(std::int32_t bar) const { return PositionMoment(bar); }
  // 1 + trunc((moment - first) N / (last - first)); -1 before the first or
  // after the last moment, and for the last moment itself (it gives N + 1).
  std::int32_t BarOfTime(double moment) const;
  // The same bar without the range test, clamped to 1..N (1 for NaN).
  std::int32_t BarOfTimeClamped(double moment) const;
  // 1 + round((moment - first) (N - 1) / (last - first)), ties to even; -1
  // outside [first, last].
  std::int32_t NearestBarOfTime(double moment) const;
  // With a first moment equal to the last, the three give bar 1 at that
  // moment; elsewhere -1 (the clamped one 1 before it and N after it).

  // False outside [first, last]; else whether the nearest bar is marked.
  bool TimeInMarkedInterval(double moment) const;
  bool InMarkedInterval(std::int32_t bar) const;
  // Every flag 0, then flag b - 1 set to 1 for each marked bar b of 1..N.
  void MarkedBarsToFlags(std::span<std::uint8_t> flags) const;
  // The marked intervals rebuilt from flag b - 1 of each bar b of 1..N
  // (flags past the span's end count as 0): a run that starts with a 1 and
  // goes on through non-zero flags is one interval; a run that reaches bar N
  // ends there.
  void FlagsToMarkedIntervals(std::span<const std::uint8_t> flags);

  // Bar 0's mark -1.0, the mark of bars 1..N `value`.
  void SetBarMarks(double value);

  // The astro records of bars -100..N+102 (bar_astro.cpp): the sky at each
  // bar's moment at the exchange's place, in the exchange's standard zone,
  // for the switched-on objects, from the fast ephemeris when its option is
  // on (and the conjunction points are off) or else from program chart 4;
  // the non-trading mark, the planetary hour when asked and the lunar day
  // when asked. The conjunction points 15 and 16 are computed only where the
  // Sun and the Moon stand less than 17 degrees per day of bar step apart,
  // and carried over elsewhere; a lunar day other than 1 and 26..30 is kept
  // for 20 hours after its start. With a progress window: the line
  // "Пересчитываем Положения Планет", the gauge every 70 bars, and its abort
  // button stops the fill after the current bar. Sets BarsFilled when every
  // bar was filled and returns it.
  bool FillBars(bool planetary_hours, bool lunar_days, TTableProgress* progress = nullptr);
  // Switches 0..14, 17, 30, 32, 33 and 34 on, the rest off; 15 and 16 with
  // the conjunction points; for an intraday history the cusps 18..29 and
  // 35, 36, 38, 39; 10..14 off without the further bodies.
  void SetActiveObjects(bool with_bodies_10_to_14, bool with_conjunction_points);
  // The objects whose switch is 1.
  void GetActiveObjects(ObjectSet& out) const;
  // The bar records are filled and the fill computed every one of the
  // objects (the active switches may have been narrowed since).
  bool RecordsHold(const ObjectSet& objects) const;
  // Moves on whenever the records are sized, cleared or filled, or the time
  // range changes: what was computed from them at an equal version still
  // holds.
  std::uint64_t RecordsVersion() const { return records_version_; }
  // The daily motion from bar - 1 to bar, in degrees per day: of objectA
  // when objectB is the same, else of objectB minus that of objectA. Mode 0
  // geocentric longitude, 1 right ascension, 2 heliocentric longitude (the
  // shortest arcs), 4 geocentric latitude, 5 declination, 6 heliocentric
  // latitude (plain differences). 1e10 for mode 3 and modes above 6, for a
  // bar whose records do not both exist and for a history step that is not
  // positive; a value the records lack is taken as it is stored.
  double BarObjectValue(std::int32_t bar, int mode, int object_a, int object_b) const;
  // The daily change of that motion from bar to bar + 1; 1e10 where either
  // motion is.
  double BarObjectRate(std::int32_t bar, int mode, int object_a, int object_b) const;
  // True when the geocentric (mode 0) or heliocentric (mode 2) longitude of
  // objectA (objectB the same), or the angle from objectA to objectB, passes
  // angle1 or angle2 between some neighbouring bars i, i + 1 (i from 0 to
  // N), on the shorter arc between their values, ends included. False for
  // other modes.
  bool AngleCrossedInGrid(int object_a, int object_b, int mode, double angle1, double angle2) const;
  // True when at some bar 1..N the geocentric (mode 0) or heliocentric
  // (mode 2) longitude of objectA (objectB the same), or the angle objectA
  // minus objectB, lies on the arc from `from` forward to `to`, ends
  // included; an arc of 360 degrees or more holds every value. Unlike a
  // crossing test, this keeps an arc that a slow object enters and never
  // leaves. False for other modes.
  bool AngleVisited(int object_a, int object_b, int mode, double from, double to) const;

  // Event series over the bars (bar_event_series.cpp). Event j of a list is
  // the event of slot j, named "L" + (j + 1) in the formula. An event with
  // lag L is evaluated on the records of bars b - 1 - L .. b + 2 - L, with
  // chart record 0 as the natal chart at all four steps, at the moment of
  // bar b in the exchange's zone of that moment; where those records lie
  // outside -100..N+102 it does not occur. A price-event source is told the
  // price bar of the moment of bar b - L before each evaluation.

  // Clears all 302 weight arrays, then sizes arrays 0 up to the last
  // occupied slot of the list, and the model curve, to N.
  void SizeWeightArrays(const TEventsList& events);
  void ClearWeightArrays();
  // The event model over the bars: the occurrence count of event j per bar
  // into weight array j with the display names of its dated hits, and with
  // `combine` the formula over them per bar into the model curve (0 where
  // the formula fails), whose state flag is 1 when the list's formula check
  // fails. Range mode 1 runs from bar max(1, min(lbc_bar - 1, N)), mode 2
  // from lbc_bar - (N - lbc_bar) / 2 held to 1..N, any other from bar 1; all
  // to N. A formula that fails with every event at 1 shows its message and
  // stops before any bar; the progress window's abort stops after the
  // current bar, keeping what was written, without the model curve. Only a
  // finished run sets SeriesAdded; an empty list leaves it as it was.
  void AddEventSeries(const TEventsList& events, bool combine, const std::string& formula,
                      TPrice_Ev_TTime_Set* price_events, int range_mode, std::int32_t lbc_bar,
                      TTableProgress* progress = nullptr);
  // The model's own values over bars 1..N (entry b - 1 for bar b), for a
  // model whose curve is the events' values rather than how often they
  // occur (a model of waves, whose every event occurs at every bar): each
  // event's value at the bar, the values of its variants summed, bound to
  // L1..Ln and the formula evaluated. 1e10 where an event has no value at
  // the bar or the formula fails there; all 1e10 when the formula fails
  // with every event at 1 (no message).
  std::vector<float> EventValueSeries(const TEventsList& events, const std::string& formula,
                                      TPrice_Ev_TTime_Set* price_events) const;
  // The formula over the occurrence counts of the events at every bar of
  // first..last into `output` (0 where the formula fails); a formula that
  // fails with every event at 1 leaves output at 0, with its message when
  // `show_errors`.
  void AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events, const std::string& formula,
                                   std::int32_t first_bar, std::int32_t last_bar,
                                   TTableProgress* progress, bool show_errors, TDArray& output);
  // The knowledge base's road: the table has no progress window of its own,
  // so show_progress runs silently.
  std::int32_t BarCount() const override { return bars_; }
  void AddEventSeriesFromKnowledge(const std::vector<TEventDef>& events, const std::string& formula,
                                   TDArray& target, std::uint8_t show_progress,
                                   std::uint8_t show_errors, std::int32_t last_bar,
                                   std::int32_t first_bar) override;
  // Every occurrence of the event over bars 1..N appended to hits.
  void FindEventHits(const TEventDef& event, TSingleEventsList& hits, TTableProgress* progress,
                     bool clear_first, TPrice_Ev_TTime_Set* price_events);
  // The occurrences of every event of the list at the bars of first..last
  // that lie in 1..N.
  void CollectEventListHits(const TEventsList& events, std::int32_t first_bar,
                            std::int32_t last_bar, TSingleEventsList& hits) const;
  // The event occurs at the bar: a moment event at the bar whose step
  // holds its moment (for daily bars the bar's own day), a state while it
  // holds at the bar; always for a simple cycle.
  bool EventHitAtBar(std::int32_t bar, const TEventDef& event, TSingleEventsList* hits) const;
  // The call for an event with this lag at bar b (records b - 1 - lag ..
  // b + 2 - lag, the bar's moment, zone, step and place; no price-event
  // source), for callers that run CalcEventSeries bar by bar themselves;
  // false when its records lie outside the table.
  bool BarCall(std::int32_t bar, std::int32_t lag, EventCall& call) const;

  // In the order marked; every kind of overlap is allowed.
  std::vector<TMarkedInterval> MarkedIntervals;
  std::array<TEventsWeightArray, kWeightArrayCount> WeightArrays;
  // Per chart object 0..39: 1 computes it in the bar records.
  std::array<std::uint16_t, kChartObjects> ActiveObjects{};
  // Every bar record was filled; the event model was evaluated over the
  // bars. Readers test them before they read.
  bool BarsFilled = false;
  bool SeriesAdded = false;
  // The price bars are drawn on the charts (the main chart's switch).
  bool ShowPriceBars = true;

  // The next allocation of records fails as if memory were exhausted.
  static void FailNextAllocationForTests();

 private:
  struct BlockDeleter {
    std::size_t count = 0;
    void operator()(TDynamicBar* block) const;
  };
  using Block = std::unique_ptr<TDynamicBar[], BlockDeleter>;

  static std::size_t Slot(std::int32_t bar) { return static_cast<std::size_t>(bar + kBarsBefore); }
  static Block Allocate(std::size_t count);
  // The active switches of the last complete fill; cleared whenever the
  // records are sized or a fill starts.
  ObjectFlags filled_objects_{};
  // Records of bars from..to (slots, both included) to their empty state.
  void ClearSlots(std::int32_t from, std::int32_t to);
  void SetCount(std::int32_t bars, std::int32_t event_count);

  std::unique_ptr<TTime_Set> history_;
  std::uint64_t records_version_ = 0;
  Block records_;
  std::size_t capacity_ = 0;
  std::int32_t bars_ = 0;
  std::int32_t event_count_ = 0;
  std::int64_t estimated_size_ = 0;
  double first_ = 0;
  double last_ = 0;
};

}  // namespace pendrel
