#pragma once
// One simple trade per occurrence of an event: enter a fixed number of bars
// from the occurrence, leave a fixed number of bars after it, long or short.
// TSimpleStrategyTester counts the winning and losing trades, compounds a
// capital factor, compares with buy-and-hold and searches every pair of
// offsets for the best profit or the most winning trades, leaving one
// TSimpleStrategyInfo per pair tried. The Events Information window owns a
// tester and shows what it computes; the efficiency tests read its records.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pendrel {

class TFindDynamic;

// An offset that has not been chosen yet.
inline constexpr std::int32_t kNoOffset = -1000;
// The empty price.
inline constexpr double kNoPrice = 1e10;

// One occurrence and its simulated trade. State 0: valid and counted; 1: no
// price was found; 2: the occurrence or one of its trade moments lies
// outside the tested interval.
struct TPointInfo {
  explicit TPointInfo(double moment) : Moment(moment) {}
  double Moment = 0;
  double EntryPrice = 0;
  double ExitPrice = 0;
  std::uint8_t State = 0;
};

// One price move of the winning and losing lists: the occurrence and
// |exit - entry| / entry.
struct TInfoBreak {
  double Moment = 0;
  double Move = 0;
};

// The result of one pair of offsets.
class TSimpleStrategyInfo {
 public:
  static std::unique_ptr<TSimpleStrategyInfo> Create();
  // The source's five values and a copy of its lines.
  static std::unique_ptr<TSimpleStrategyInfo> CreateCopy(const TSimpleStrategyInfo& source);

  // "Long  2 bef. -> 3 aft. 70.00% Up (7/3)" for a positive score, else
  // "Short  ... 70.00% Down (7/3)" with the losing count first. A record
  // without trades reads as Short with 0.00% and (0/0).
  std::string Description() const;

  std::int32_t BuyOffset = 0;
  std::int32_t SellOffset = 0;
  std::int32_t WinningTrades = 0;
  std::int32_t LosingTrades = 0;
  double Score = 0;  // winning - losing
  std::vector<std::string> Lines;
};

// The text of a bar offset from an event: form 0 "Culmination", "3 before",
// "3 after"; form 1 "Culm.", "3 bef.", "3 aft.".
std::string OffsetText(std::int32_t offset, std::int32_t form);

// The statistics of one evaluation, with their starting values.
struct TTradeStatistics {
  std::int32_t WinningTrades = 0;
  std::int32_t LosingTrades = 0;
  double LargestWin = -1e20;    // price units
  double LargestLoss = 1e20;    // price units, negative once there is a loss
  double BestWinRatio = -1e20;  // exit / entry (long) or entry / exit (short)
  double WorstLossRatio = 1e20;
  double CapitalFactor = 1.0;
  double BuyAndHold = 0;  // per cent
};

enum class TStrategyCriterion { Profit, Risk };

class TSimpleStrategyTester {
 public:
  // Evaluates BuyOffset and SellOffset (exchanged first when the buy lies
  // after the sell) with Strategy over the tested interval: states and
  // prices of the points, the statistics, buy-and-hold and the transaction
  // lines. False when no trade was counted (the window then closes).
  bool ComputeTradeStatistics();

  // Hooks of a search: the gauge (1..100) before each pair, and the pass of
  // pending events after each record, during which Break may be pressed.
  struct TSearchHooks {
    std::function<void(std::int32_t gauge)> ShowGauge;
    std::function<void()> ProcessEvents;
  };
  // Tries every pair BoxLow <= b < s <= BoxHigh, leaving one record per
  // pair ('Risk' also keeps the transaction lines in it), and picks the
  // pair with the largest capital factor (Profit) or winning count (Risk);
  // a tie keeps the pair found first. A set BreakFlag stops it after the
  // current record. The offsets take the best pair ((0, 0) when none was
  // tried) and the records are sorted; no final evaluation is run.
  void Optimize(TStrategyCriterion criterion, const TSearchHooks& hooks);
  // Orders the records by |score|, largest first; equal scores keep their
  // order of creation.
  void SortStrategies();

  // The moves of the counted trades: down moves to DownList, up moves to
  // UpList; by size (largest first, equal moves in occurrence order) or in
  // occurrence order.
  void FillMoveLists(bool by_size);
  void ClearMoveLists();

  // The per-bar table whose price history gives the bar interval and the
  // prices; nothing is evaluated without one.
  const TFindDynamic* Table = nullptr;
  std::vector<TPointInfo> Points;
  std::int32_t BuyOffset = kNoOffset;
  std::int32_t SellOffset = kNoOffset;
  std::int32_t Strategy = 0;  // 0 long, 1 short
  // The tested interval, once for the trades and once for buy-and-hold.
  double TradeStart = 0;
  double TradeEnd = 0;
  double HoldStart = 0;
  double HoldEnd = 0;
  // The limits of the offsets a search tries.
  std::int32_t BoxLow = -300;
  std::int32_t BoxHigh = 300;
  // Whether an evaluation must write the transaction lines: the window sets
  // it while its texts are shown; a risk search keeps them in its records.
  bool BuildLines = true;
  bool BreakFlag = false;

  TTradeStatistics Stats;
  // The text under 'Recommended Strategy'.
  std::vector<std::string> TransactionLines;
  std::vector<TInfoBreak> UpList;
  std::vector<TInfoBreak> DownList;
  std::vector<std::unique_ptr<TSimpleStrategyInfo>> Strategies;

 private:
  void ValidityPass(std::int32_t b, std::int32_t s, double step);
  void CountingPass();
  void BuildTransactionLines(double step);
};

}  // namespace pendrel
