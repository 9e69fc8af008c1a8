#pragma once
// Cycle-chart models: a chart kind (one of nine recurring moments such as
// sunrise, new moon or the Sun's ingress into a sign) and a list of weighted
// astro events. A build casts a chart at every recurrence of the moment
// over the time range of the per-bar table, the cycle charts; scoring
// evaluates every model event at every cycle chart and gives each bar the
// weighted sum of the chart in force at that bar (the last chart cast at or
// before it), a step-shaped series that the cycle analyzer draws over the
// price chart.
//
//   TCir_History history(table);                 // SelectedCycleChart() := -1
//   history.Events.push_back({event, 2.0});
//   BuildCycleHistory(history, 1, ProgramCharts()[0]);   // new moons
//   history.ComputeScores();
//   history.Score(bar), history.ScoreMin, history.ScoreMax
//
// The angle functions and every chart use the price history's place and
// universal time; charts are cast through program chart 4, the positions of
// one body through program chart 5 (ObjectValueAtTime). Moments are Julian
// centuries from JD 2415020.
//
// The score series and the bar-to-chart map are sized from the table's bar
// count at each build; bars of a table that grew since then read as chart
// -1 and score 0. The crossing search is bounded: a search whose moment
// misses its target angle, or does not lie after its start, ends its pass
// with the charts cast so far, and bars after the last chart then map to -1
// and score 0 without being evaluated.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

class TFindDynamic;

// One model event and its weight; 1e10 (no value) when a model file gave
// none, multiplied like any other weight.
struct TCirEvent {
  TEventDef Definition;
  double Weight = 1e10;
};

// One cycle chart: the astro block of its moment in the layout of a bar of
// the per-bar table (the heliocentric distances and the mundane positions
// left 0), the moment, and the model events occurring there, each with
// weight occurrence count x model weight, refilled at each scoring.
struct TCirChart {
  TElementRecord Astro;
  double Moment = 0;
  std::vector<TCirEvent> Events;
  // The blocks a hundredth of a day before, after and two after the moment,
  // which the event engine reads beside the chart's own: cast once, at the
  // chart's first scoring.
  std::shared_ptr<const std::array<TElementRecord, 3>> Neighbours;
  void ClearEvents() { Events.clear(); }
};

// The chart kinds 0..8 (the analyzer's kind list and the files' "CycType").
inline constexpr int kCycleChartKinds = 9;

// How the moments of a kind are searched: the period P in days, where the
// first search starts (first moment minus FirstStart x P), its first step
// in days, the next start (previous chart + Advance x P) and the number of
// passes, each an angle function of its own.
struct TCycleKindRule {
  double PeriodDays = 0;
  double FirstStart = 0;
  double FirstStepDays = 0;
  double Advance = 0;
  int Passes = 1;
};
// The rule of kind 0..8.
const TCycleKindRule& CycleKindRule(int kind);

// What a build or a scoring shows while it runs (the program's small
// progress picture); the defaults show nothing.
class TCycleProgress {
 public:
  virtual ~TCycleProgress() = default;
  virtual void Show() {}
  // 0..100; called only when the value changes.
  virtual void Set(int /*percent*/) {}
  virtual void Hide() {}
};

// The index of the cycle chart chosen in the analyzer, -1 for none.
int& SelectedCycleChart();

class TCir_History {
 public:
  // The table's switches with the twelve cusps and the node (objects 18 to
  // 30) switched on; kind 0, no events, no charts; SelectedCycleChart() :=
  // -1. The table is borrowed and must outlive the history.
  explicit TCir_History(TFindDynamic& table);

  TFindDynamic& Table() const { return *table_; }

  // The charts freed and the scores no longer valid; the series and the map
  // keep their contents.
  void Clear();
  void ClearEvents() { Events.clear(); }

  // Every chart scored (EvaluateCycleChart once per run of bars of one
  // chart) into the series; the range is then widened to hold 0 (a minimum
  // of 0 or more becomes -0.2 |maximum|, then a maximum of 0 or less
  // 0.2 |minimum|), 0..0 when nothing was scored.
  void ComputeScores(TCycleProgress* progress = nullptr);
  // The chart's events refilled and its score returned; 0 for an index
  // outside the charts.
  double EvaluateCycleChart(int index);
  // BuildCycleHistory with the history's own kind.
  void Rebuild(const TChartRec& natal, TCycleProgress* progress = nullptr);

  // Charts ascending by moment, equal moments in the order they were cast.
  void SortCharts();
  // Every bar i to the chart j with chart j <= t_i < chart j + 1; bars
  // outside every such pair keep their entry.
  void MapBarsToCharts();

  // The chart in force at the bar of the moment (BarOfTime); -1 outside the
  // table's range or where no chart is.
  std::int32_t ChartIndexAtTime(double moment) const;
  // The date text of every chart's moment, as the price history shows it.
  void FillChartDates(std::vector<std::string>& lines) const;

  // Bar 1..N of the series and the map; 0 and -1 outside what the last
  // build sized.
  float Score(std::int32_t bar) const;
  std::int32_t ChartOfBar(std::int32_t bar) const;
  // The bars the series and the map hold (the table's N at the last build).
  std::int32_t MappedBars() const { return static_cast<std::int32_t>(map_.size()) - 1; }

  // The model file (*.CYC, cycle_model_file.cpp). Saving replaces the whole
  // file; false when it could not be written (the old file kept). Loading
  // replaces the events and the kind (1 without "CycType"); the charts are
  // left for the caller to rebuild.
  bool SaveToFile(const std::string& file_name) const;
  void LoadFromFile(const std::string& file_name);

  bool ScoresValid = false;
  double ScoreMin = 0;
  double ScoreMax = 0;
  ObjectFlags ObjectSwitches{};
  std::vector<TCirEvent> Events;
  std::vector<TCirChart> Charts;
  // The natal chart of the last build, borrowed.
  const TChartRec* Natal = nullptr;
  std::int32_t Kind = 0;

 private:
  friend void BuildCycleHistory(TCir_History& history, int kind, const TChartRec& natal,
                                TCycleProgress* progress);
  // EvaluateCycleChart at the place in decimal degrees, read once per
  // scoring.
  double EvaluateCycleChart(int index, double latitude, double longitude);
  // Moment of bar i on the table's linear scale (first moment when N = 1).
  double BarMoment(std::int32_t bar) const;
  // Bars with from <= t_i < to get `chart`.
  void MapBarRange(double from, double to, std::int32_t chart);

  TFindDynamic* table_;
  std::vector<float> scores_;
  std::vector<std::int32_t> map_;
};

// Casts the charts of the kind over the table's range (program chart 4 at
// each moment, zone 0, the price history's place) and maps the bars; the
// first chart lies before the first moment and the last after the last
// moment when every search succeeds. A kind outside 0..8 leaves the history
// cleared with nothing built. The scores stay invalid until ComputeScores.
void BuildCycleHistory(TCir_History& history, int kind, const TChartRec& natal,
                       TCycleProgress* progress = nullptr);

// The astro block of a moment as a cast fills it: universal time, the price
// history's place, the history's object switches, the heliocentric
// distances and mundane positions 0. False, the block cleared, when the
// chart computation was refused.
bool FillCycleAstroRecord(TElementRecord& block, const TCir_History& history, double moment);

// The angle whose zero crossings give the charts of a kind's pass, degrees
// 0..360 at a moment; NaN where a position is missing. Natal Sun and Moon are
// read for kinds 4 (both) and 5 to 7 (the Sun).
double CycleAngle(int kind, int pass, double moment, double latitude, double longitude,
                  const TChartRec& natal);

}  // namespace pendrel
