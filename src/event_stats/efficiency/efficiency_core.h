#pragma once
// What the three efficiency tests share: the listed trade (TInfo), the
// up/down chi-square test of rising against falling trades (TUpDownTest,
// ComputeUpDownTest, UpDownTestText), the trade line of the "Details" list,
// the move of one occurrence between the chosen entry and exit offsets, and
// the distribution of those moves (TSpecDistribution).
//
// Bar offsets around an occurrence run from -K to K, K being the test's
// interval of 1..370 bars; profiles keep all 741 offsets.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "astro_kernel/series/position_series.h"
#include "event_stats/efficiency/simple_strategy.h"
#include "events/models/formula_models.h"
#include "events/records/event_records.h"
#include "foundation/drawing/distribution.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TFindDynamic;
class TTime_Set;

// The largest interval K and the number of offsets -370..370.
inline constexpr std::int32_t kMaxEfficiencyInterval = 370;
inline constexpr std::size_t kEfficiencyOffsets = 2 * kMaxEfficiencyInterval + 1;

// A value per offset -370..370.
template <typename T>
class TOffsetArray {
 public:
  T& operator[](std::int32_t offset) {
    return values_[static_cast<std::size_t>(offset + kMaxEfficiencyInterval)];
  }
  const T& operator[](std::int32_t offset) const {
    return values_[static_cast<std::size_t>(offset + kMaxEfficiencyInterval)];
  }
  void Fill(T value) { values_.fill(value); }
  std::span<const T, kEfficiencyOffsets> All() const { return values_; }

 private:
  std::array<T, kEfficiencyOffsets> values_{};
};

// Told the per cent done after each offset of a profile computation; it
// lets the event loop run and returns false to stop the computation there.
using TOffsetProgress = std::function<bool(std::int32_t percent)>;

// One listed trade, or one listed bar-to-bar move of an occurrence.
struct TInfo {
  double EntryMoment = 0;
  double EntryPrice = 0;
  double ExitPrice = 0;
  double Occurrence = 0;
};

// The counts of rising and falling trades between two offsets against the
// counts the testing interval lets one expect, and their chi-square.
struct TUpDownTest {
  std::int32_t FirstOffset = 0;
  std::int32_t SecondOffset = 0;
  std::int32_t Rises = 0;
  std::int32_t ExpectedRises = 0;
  std::int32_t Falls = 0;
  std::int32_t ExpectedFalls = 0;
  double ChiSquare = 0;
  std::int8_t Direction = 1;  // 1 up, -1 down
};

// The chi-square is the larger of the two terms, not their sum: the test
// asks whether one direction stands out. The direction follows the larger
// term, then turns when its own count lies below what was expected.
void ComputeUpDownTest(TUpDownTest& test);

// Form 0: "Ch Sq=" %5.2f " (P=" %5.2f "%)" " up"/" down", only once falls
// and expected falls reach 30 together, else "..."; form 1: the long
// offset texts joined by "->", "  chsq=" %5.2f and the direction, always.
std::string UpDownTestText(const TUpDownTest& test, std::int32_t form);

// The format of a trade line: the Close field's format three times, as
// F "$->" F "$=" F "$", at most 45 characters.
std::string TradeLineTemplate(const TTime_Set& history);
// The template filled with the entry price, the exit price and their
// difference.
std::string TradeLineText(const std::string& line_template, double entry_price, double exit_price);

// The move of one occurrence's change series from offset `entry` to `exit`
// (entry <= exit). Where the change at the entry is missing or equals the
// change at the exit, the entry steps back towards -k until a non-zero move
// with a known start turns up; 1e10 when none does or either end is missing.
float StepDownMove(const TDArray& series, std::int32_t entry, std::int32_t exit, std::int32_t k);

// The distribution of the occurrences' moves, drawn over a box.
class TSpecDistribution : public TDistribution {
 public:
  // White ground with a black frame; the plot rectangle (5..95 % across,
  // 5..90 % down) is kept in LastRect; gradient bars in its top 65 % that
  // grow from 0 when the range spans it, else from its low end; the value
  // axis below with the unit "%", and a blue line at the value 0. With
  // `top_axis_line` a black line also marks the top of the axis band.
  void Draw(platform::TCanvas& canvas, const TRect& r, bool top_axis_line = false);
};

// The moves into the distribution: the range from the lowest to the
// highest known move, padded by a tenth of its width (1 when it has none),
// each known move added with weight 1, and cells of 36 units below 10
// occurrences, else of 10. `lowest` and `highest` get the range found.
void FillMoveDistribution(TSpecDistribution& distribution, std::span<const float> moves,
                          std::int32_t occurrences, float& lowest, float& highest);
// The same with cells of `cell_step` units whatever the count.
void FillMoveDistributionInCells(TSpecDistribution& distribution, std::span<const float> moves,
                                 double cell_step, float& lowest, float& highest);

// The counts of trades whose exit price lies above and below their entry
// price; trades with a missing price do not count. Returns the trades
// counted either way or not.
std::int32_t CountRisesAndFalls(const std::vector<TInfo>& trades, std::int32_t& rises,
                                std::int32_t& falls);

// The part of the history a test looks at: its first and last price bar
// and its first and last moment.
struct TTestingInterval {
  std::int32_t FirstBar = 1;
  std::int32_t LastBar = 1;
  double Start = 0;
  double End = 0;
};

// Bars 1..bar count and moments from the table's first moment to the
// history's last bar (the table's last moment without bars).
TTestingInterval HistoryTestingInterval(const TFindDynamic& table);
// The same ending, with the learning border's table slot, at the bar
// nearest to that slot's moment.
TTestingInterval HistoryTestingInterval(const TFindDynamic& table,
                                        std::optional<std::int32_t> lbc_slot);

// What the efficiency tests keep between their steps, and the steps they
// take alike. The per-bar table is not owned; it must outlive the test.
// Only the occurrence search writes to it (through the price-event source
// it prepares).
class TEfficiencyState {
 public:
  explicit TEfficiencyState(TFindDynamic& table);
  virtual ~TEfficiencyState();
  TEfficiencyState(const TEfficiencyState&) = delete;
  TEfficiencyState& operator=(const TEfficiencyState&) = delete;

  const TFindDynamic& Table() const { return table_; }
  TFindDynamic& Table() { return table_; }
  // The bar interval B of the history, in Julian centuries.
  double BarInterval() const;
  // The Close of the last bar at or before `moment` (bar 1 before the
  // first bar, the last bar after the last one).
  double PriceAt(double moment) const;
  // The change from price b to price a by the program's unit: per cent or
  // price points; 0 from a price of 0.
  static double Change(double a, double b);

  // Bars 1..bar count and moments from the table's first moment to the
  // history's last bar (the start of a test).
  void ResetIntervalToHistory();
  // Bars 1..bar count and the table's first to last moment ('All').
  void ResetIntervalToTable();
  // A band drawn on a strip `width` pixels wide from x `from` to x `to`,
  // whose left edge stands for the table's first moment and right edge for
  // its last: the moments in order, held to the table's span; the bars
  // nearest to them, in order and held to the history.
  void SetIntervalFromStrip(std::int32_t from, std::int32_t to, std::int32_t width);

  // The offsets chosen on the profile after a mouse release on point k
  // (kNoOffset off the points): with an entry chosen, k becomes the exit and
  // the two are put in order; off the points, or released where pressed,
  // neither is chosen.
  void ReleaseAt(std::int32_t k);
  // The Close of the bar at or before each occurrence's moment plus k bar
  // intervals and of the bar after it, for the occurrences inside the
  // table and the testing interval; "*****" where they are equal. Leaves
  // no entry offset and no rises or falls.
  void ListBarMoves(std::int32_t k);
  // Each occurrence's move from the entry to the exit offset
  // (StepDownMove) and their distribution, when at least one listed trade
  // has both prices; the rises and falls of the trades in any case.
  // Returns the number of trades with both prices.
  std::int32_t BuildMoves();

  // The event tested (a copy), of which only the state flag is read.
  TEventDef Event;
  // The format of the "Details" lines (TradeLineTemplate).
  std::string LineTemplate;
  // K: the offsets -K..K of the last computation.
  std::int32_t K = 10;
  TTestingInterval Interval;
  std::int32_t Entry = kNoOffset;
  std::int32_t Exit = kNoOffset;

  // Mean change per offset and the changes counted in it.
  TOffsetArray<double> Profile;
  TOffsetArray<std::int32_t> Counts;
  TSingleEventsList Hits;
  // The occurrences of the last computation: their moments and their change
  // series over -K..K (null when there is none).
  std::int32_t Occurrences = 0;
  std::vector<double> Moments;
  std::vector<std::unique_ptr<TDArray>> Series;
  std::vector<float> Moves;
  float LowestMove = 0;
  float HighestMove = 0;
  TSpecDistribution Distribution;
  std::int32_t Rises = 0;
  std::int32_t Falls = 0;
  // The listed trades and their "Details" lines, in step.
  std::vector<TInfo> Trades;
  std::vector<std::string> TradeLines;

 protected:
  // Moments and series for the occurrences of Hits: series over -K..K full
  // of 1e10. Sized once per computation.
  void PrepareOccurrences();
  void ClearTrades();
  void AddTrade(const TInfo& trade, std::string line);
  // The move from bar j to bar j + 1 listed for the occurrence at m when
  // 1 < j < bar count - 1; t is the listed moment.
  void AddBarMove(double t, std::int32_t j, double m);

 private:
  TFindDynamic& table_;
};

}  // namespace pendrel
