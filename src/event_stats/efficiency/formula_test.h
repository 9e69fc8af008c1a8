#pragma once
// The efficiency test of the main window's events formula: every per-bar
// slot where the formula's result (the table's model curve) is not 0 is an
// event bar. The profile is the mean price, or the mean ratio to the price
// at the event bar ('Proportional'), at every offset -K..K counted in bar
// intervals of time ('Absolute Time') or in price bars ('Trade Days'). A
// drag between two offsets lists one trade per event bar, counts the rising
// and falling ones against the shares the tested interval shows over the
// same distance and gathers the moves into a distribution.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "event_stats/efficiency/efficiency_core.h"

namespace pendrel {

class TFindDynamic;

enum class TFormulaOffsetMode { AbsoluteTime, TradeDays };

class TFormulaEfficiencyTest {
 public:
  // The table must outlive the test.
  explicit TFormulaEfficiencyTest(TFindDynamic& table);

  // The tested interval from the table's first moment to the last bar, or,
  // with LbcSlot, to the bar nearest to that slot's moment.
  void ResetTestedInterval();
  // One flag per slot 1..N: the formula's result there is not 0. Sized
  // once per call from N.
  void FindEventBars();
  // The profile over -K..K and one change series per event bar. Zeros when
  // the table has fewer than 2K slots. False when the progress callback
  // stopped it after an offset.
  bool ComputeProfile(const TOffsetProgress& progress);
  // The mouse release on point k (kNoOffset off the points: nothing
  // changes but the emptied listing): the bar moves at k after a click on
  // one point, or the trades of a drag, then BuildMoveStatistics.
  void ListTrades(std::int32_t k);
  // With an entry offset: the rising and falling trades, the moves (in per
  // cent of the ratio) and their distribution, the base shares of the tested
  // interval, the expected counts and the up/down test with its text.
  void BuildMoveStatistics();

  TFindDynamic& Table() { return table_; }
  const TFindDynamic& Table() const { return table_; }

  std::string LineTemplate;
  std::int32_t K = 10;
  bool Proportional = true;
  TFormulaOffsetMode Mode = TFormulaOffsetMode::TradeDays;
  // The learning border's slot when the main window has one.
  std::optional<std::int32_t> LbcSlot;
  TTestingInterval Interval;
  std::int32_t Entry = kNoOffset;
  std::int32_t Exit = kNoOffset;

  std::vector<std::uint8_t> Flags;  // slot i at index i
  TOffsetArray<double> Profile;
  TOffsetArray<std::int32_t> Counts;
  std::int32_t EventBars = 0;
  std::vector<std::unique_ptr<TDArray>> Series;  // slot i at index i
  std::vector<float> Moves;                      // slot i at index i
  float LowestMove = 0;
  float HighestMove = 0;
  TSpecDistribution Distribution;
  std::int32_t Rises = 0;
  std::int32_t Falls = 0;
  std::int32_t ExpectedRises = 0;
  std::int32_t ExpectedFalls = 0;
  double RiseShare = 0;  // per cent
  double FallShare = 0;
  TUpDownTest UpDown;
  std::string UpDownText = "...";
  // The trades: the event bar's moment is both the entry moment and the
  // occurrence of each record.
  std::vector<TInfo> Trades;
  std::vector<std::string> TradeLines;

 private:
  // The prices of a trade from the event bar of slot i; false when it has
  // none. ta and tb get the moments the tested interval is held to.
  bool TradePrices(std::int32_t i, double& ta, double& tb, double& pa, double& pb) const;
  bool Flagged(std::int32_t i) const {
    return i >= 1 && static_cast<std::size_t>(i) < Flags.size() &&
           Flags[static_cast<std::size_t>(i)] != 0;
  }

  TFindDynamic& table_;
  // What the profile computation reads of each event bar at every offset.
  struct TTestedBar {
    TDArray* Series;
    double Moment;
    double Price;
    // The history's bar nearest to the moment: 'Trade Days' offsets count
    // on from it.
    std::int32_t Bar;
  };
  std::vector<TTestedBar> tested_;
  // The history's Closes by bar (index 0 unused), read once per profile:
  // the offsets visit them thousands of times each.
  std::vector<double> closes_;
};

}  // namespace pendrel
