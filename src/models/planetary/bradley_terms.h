#pragma once
// The Bradley term model: an event model whose items are sorted into
// numbered groups (the terms of a barometer), each with a header, a weight,
// weight bounds, a use switch and a shown switch.
//
// Calculate evaluates every item at every bar of the per-bar table once and
// keeps the occurrences per bar; the group series S(g, b) are the summed
// weighted strengths of the group's occurrences at bar b, and their
// bar-to-bar changes D(g, b) = S(g, b + 1) - S(g, b). From these
// ComputeBarometer makes the barometer sum_g U(g) W(g) S(g, b), its speed
// sum_g U(g) W(g) D(g, b), the turning zones (bars whose speed magnitude is
// at most a fifth of the largest shown), the turning points (the fractional
// bars where the speed crosses zero) and copies of the three series on the
// price history's time axis. A weight change needs ComputeBarometer only; a
// change of the items' own weights or orbs RecomputeGroupSeries from the
// stored occurrences, without evaluating events again.
//
//   TBradleyTEvList model(table);   // lives as long as its owner
//   model.InitGroups();             // or ClearGroups + LoadFromIni(".brd")
//   model.Calculate(&price_events, &progress);
//   model.ComputeBarometer(smoothing, inverted, -1);
//
// Bars are 1..N (N = the table's bar count); index 0 of every per-bar list
// exists and holds no value; 1e10 is no value everywhere. The per-bar lists
// are sized for the N of InitGroups (Calculate sizes them anew when the
// table's N has changed since). While Calculate runs (it serves the window
// messages through the progress window) every changing operation is refused.
//
// A model file (".brd") is an event-model file with seven more "Brad_" keys
// in its section "OPTIONS"; see SaveToIni and LoadFromIni.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "events/models/event_models.h"
#include "events/models/model_groups.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TFindDynamic;
class TPrice_Ev_TTime_Set;
class TTableProgress;
struct TChartRec;

// Arguments of one EvaluateBar call besides the model and the bar.
struct TBradleyBarCall {
  TPrice_Ev_TTime_Set* PriceEvents = nullptr;
  std::span<double> Sums;                            // one per group, set to 0 first
  std::vector<TEvInfoElementAbout>* Hits = nullptr;  // emptied first when given
  int Mode = 1;          // 1: weighted values (or orb weights), 0: weighted counts
  double Latitude = 0;   // decimal degrees
  double Longitude = 0;  // decimal degrees
  double ZoneHours = 0;
  double Moment = 0;   // the bar's moment, Julian centuries
  double BarDays = 0;  // bar length in days
  // The chart at the bar and the chart one step later (the same record for
  // a step of 0).
  const TChartRec* Chart = nullptr;
  const TChartRec* NextChart = nullptr;
};

class TBradleyTEvList {
 public:
  // Empty lists, ModelKind 2, no group, not calculated; the price-bar series
  // hold one no value per entry of the table's price history time axis.
  explicit TBradleyTEvList(TFindDynamic& table);
  ~TBradleyTEvList();
  TBradleyTEvList(const TBradleyTEvList&) = delete;
  TBradleyTEvList& operator=(const TBradleyTEvList&) = delete;

  std::uint8_t ModelKind = 2;
  TEvList Events;
  std::int32_t GroupCount = 0;
  TFindDynamic& Dynamic;
  std::vector<std::unique_ptr<TQoraDoubleList>> GroupSeries;
  std::vector<std::unique_ptr<TQoraDoubleList>> GroupSpeeds;
  TQoraDoubleList Weights;
  TQoraDoubleList WeightsMin;
  TQoraDoubleList WeightsMax;
  TQoraIntegerList UseWeights;
  TQoraIntegerList Active;
  std::vector<std::string> Headers;
  TQoraDoubleList Barometer;
  TQoraDoubleList Speed;
  TQoraDoubleList Zones;
  TQoraDoubleList BarometerByPriceBar;
  TQoraDoubleList SpeedByPriceBar;
  TQoraDoubleList ZonesByPriceBar;
  bool Calculated = false;
  TQoraDoubleList TurningPoints;
  // How a variant is evaluated at a bar: the engine's own unless a test
  // hands in another.
  VariantEvaluator Evaluate = EventValueAt;

  // The occurrences the last calculation found at bar b (0..N); empty for
  // a bar it did not reach or outside the table.
  std::span<const TEvInfoElementAbout> BarHits(std::int32_t bar) const;
  // Number of per-bar hit lists (N + 1 after InitGroups, 0 before).
  std::int32_t BarHitLists() const { return static_cast<std::int32_t>(hit_starts_.size()) - 1; }
  // True while Calculate runs.
  bool Calculating() const { return calculating_; }

  // Frees the group and speed series and the stored occurrences and empties
  // the per-group lists, Headers, Barometer, Speed, Zones and TurningPoints;
  // GroupCount stays.
  void ClearGroups();
  // ClearGroups, then GroupCount groups of weight 0, bounds -10 and 10, use
  // 1, shown 1, header "None", and per-bar lists of N + 1 no values (N + 1
  // empty hit lists).
  void InitGroups();
  // One more group: weight 1, bounds -10 and 10, use 1, shown 1.
  void AddGroup(const std::string& header);
  // Removes group g and its items (in one pass) and lowers the group number
  // of every later item; the stored occurrences, the barometer series and
  // Calculated stay. Nothing for g outside 0..GroupCount - 1.
  void DeleteGroup(std::int32_t group);
  // The items of group g (the items themselves), all or only the marked ones
  // (SeriesTag not 0), and the group's settings; false, with an empty list,
  // for g outside 0..GroupCount - 1.
  bool GetGroup(std::int32_t group, std::vector<TEvListItem*>& items, bool marked_only,
                double& weight, double& weight_min, double& weight_max, std::int32_t& use,
                std::string& header, bool& shown);

  // Writes the events with TEvList::SaveToFile, then the six written
  // "Brad_" keys; false when the file could not be written.
  bool SaveToIni(const std::string& file_name);
  // Reads a ".brd" file; a missing or empty file gives no event and one
  // group with an empty header, weight 0, bounds 1 and 1, use 1, shown 1.
  // "Brad_CountGroups" is held to the "@"-separated words of
  // "Brad_Headers" (one more than the headers a saving writes).
  bool LoadFromIni(const std::string& file_name);

  // Evaluates every item at every bar 1..N and fills the stored occurrences,
  // GroupSeries and GroupSpeeds; Calculated when the run was not aborted
  // through the progress window. False, nothing done, while a calculation
  // runs already.
  bool Calculate(TPrice_Ev_TTime_Set* price_events, TTableProgress* progress = nullptr);
  // Evaluates every item of `events` at bar b (see TBradleyBarCall) and
  // returns the sum of the contributions. `Sums` must hold one entry per
  // group; an item whose group lies outside adds to none.
  double EvaluateBar(const TEvList& events, std::int32_t bar, const TBradleyBarCall& call) const;
  // GroupSeries and GroupSpeeds anew from the stored occurrences and the
  // items' current weights and orbs.
  void RecomputeGroupSeries(TTableProgress* progress = nullptr);
  // The group values and the barometer at bar b from the stored
  // occurrences; returns Barometer(b) (1e10 outside 1..N).
  double RecomputeBar(std::int32_t bar);
  // Each group's weight times its use switch as the last RecomputeBar that
  // reached a bar read them (one entry per group), so that a training step
  // after it need not read the lists again.
  std::span<const double> BarFactors() const { return bar_factors_; }
  // The occurrences that the last RecomputeBar reaching a bar read, valid
  // until the model changes, so that a training step need not look them up
  // again.
  std::span<const TEvInfoElementAbout> BarHitsRead() const { return bar_hits_; }
  // Barometer, Speed, Zones, their price-bar copies and TurningPoints over
  // the last `last_bars` bars (-1 all), negated (zones aside) when
  // `inverted`; Speed smoothed by `smoothing` rounds afterwards. Nothing
  // before a complete calculation.
  void ComputeBarometer(std::int32_t smoothing, bool inverted, std::int32_t last_bars);
  // TurningPoints from Speed, then Speed smoothed when smoothing > 0.
  void FindTurningPoints(std::int32_t smoothing);

 private:
  std::int32_t Bars() const;
  void SizeBarLists(std::int32_t bars);
  void RecomputeSpeeds();
  void FillGroupValues(std::int32_t bar, std::span<double> sums) const;
  void FillByPriceBar(const TQoraDoubleList& series, TQoraDoubleList& by_price_bar) const;
  void AppendGroup(const std::string& header, double weight);

  // The occurrences of all bars in one store: bar b's are
  // hits_[hit_starts_[b] .. hit_starts_[b + 1]).
  std::vector<TEvInfoElementAbout> hits_;
  std::vector<std::size_t> hit_starts_;
  std::vector<double> bar_sums_;
  std::vector<double> bar_factors_;
  std::span<const TEvInfoElementAbout> bar_hits_;
  bool calculating_ = false;
};

}  // namespace pendrel
