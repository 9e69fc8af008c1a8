#pragma once
// The turning-points astro indicator's statistics: which events of a list
// fall on the tops and bottoms of a price zigzag more often than their own
// frequency leads one to expect. Each event is given as one bit per bar
// (set where it holds); the zigzag as one value per bar (1e10 for none).
// Over the bars 2 .. L - 1 before the learning border L the event's bars
// at tops, bottoms or both are counted against the counts expected from
// its frequency, and a one-cell chi-square against a critical value gives
// the event's verdict. The indicator is, at every bar, the number of
// significant events that hold there.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pendrel {

class TBlockBits;
class TEvList;
class TFindDynamic;
class TQoraDoubleList;
class TQoraHugeBits;

// The four modes of the window's list.
enum TTurningPointMode : int {
  kTopsAndBottoms = 0,
  kTopsOnly = 1,
  kBottomsOnly = 2,
  kTurningPointsMode = 3,
};

// The verdicts of an event.
enum TTurningPointVerdict : std::int32_t {
  kNotTested = 0,                    // the sample is too small
  kTestedAtTops = 1,                 // not significant
  kTestedAtBottoms = -1,             // not significant
  kSignificantTop = 10,              //
  kSignificantBottom = -10,          //
  kTestedAtTurningPoints = 100,      // not significant
  kSignificantTurningPoints = 1000,  //
};

// Twelve signed 32-bit counts, in this order.
struct TTPEventStat {
  std::int32_t Verdict = kNotTested;
  std::int32_t Bars = 0;       // bars analysed
  std::int32_t EventBars = 0;  // analysed bars where the event holds
  std::int32_t Tops = 0;
  std::int32_t Bottoms = 0;
  std::int32_t TurningPoints = 0;
  // Tops, bottoms and turning points at which the event holds.
  std::int32_t EventTops = 0;
  std::int32_t EventBottoms = 0;
  std::int32_t EventTurns = 0;
  std::int32_t ExpectedTops = 0;
  std::int32_t ExpectedBottoms = 0;
  std::int32_t ExpectedTurns = 0;
  bool operator==(const TTPEventStat&) const = default;
};

// Evaluates every event of the list at every price bar 1 .. the history's
// bar count: `bits` gets one set per event (room for the bars and 10 more),
// bit i set where the event holds at bar i, asked of the event engine with
// the records of the table row nearest the bar's moment and its
// neighbours. `progress` after every bar (0 .. 100); false stops, the bits
// then holding what was evaluated so far.
bool EvaluateTurningPointEvents(const TFindDynamic& table, const TEvList& events,
                                std::vector<std::unique_ptr<TQoraHugeBits>>& bits,
                                const std::function<bool(std::int32_t percent)>& progress = {});

// Bar i is a turning point when the zigzag has values at i - 1, i and
// i + 1 and bar i lies strictly above (a top) or below (a bottom) both.
bool IsTurningPoint(std::span<const double> zigzag, std::int32_t i);
// The turning points over bars 2 .. lbc - 1.
std::int32_t CountTurningPoints(std::span<const double> zigzag, std::int32_t lbc);

struct TTurningPointTest {
  int Mode = kTopsAndBottoms;
  // The learning border: the bar index of the LBC.
  std::int32_t Lbc = 0;
  // An event is tested only with more event tops or bottoms than this.
  std::int32_t MinSample = 20;
  double CriticalChiSquare = 3.0;
};

// The verdict of an event's counts: not tested unless the sample rule of
// the mode holds (more event tops or bottoms than the minimum sample, their
// sum in mode 3), else judged by the chi-square term (o - e)^2 / e of the
// tested cell against the critical value (>=). Mode 0 judges the larger of
// tops and bottoms (bottoms on a tie) and needs an excess.
std::int32_t TurningPointVerdict(const TTPEventStat& counts, const TTurningPointTest& test);
// One event's counts and verdict. Expected counts are rounded half to
// even; without an analysed bar they are 0 and the event is not tested.
TTPEventStat TurningPointStatistics(const TBlockBits& event, std::span<const double> zigzag,
                                    const TTurningPointTest& test);

// What an event adds to the indicator where it holds, by mode: +1 for a
// significant top (modes 0 and 1), -1 for a significant bottom in mode 0
// and +1 in mode 2, +1 for significant turning points in mode 3.
int IndicatorWeight(int mode, std::int32_t verdict);
// The indicator over bars 1 .. last_bar (item 0 is 1e10).
void TurningPointIndicator(const std::vector<const TBlockBits*>& events,
                           const std::vector<TTPEventStat>& stats, int mode, std::int32_t last_bar,
                           TQoraDoubleList& indicator);

// The statistics as the event list shows them; the significant ones end
// with the character 1 and "255" (the list draws them in red). At most 255
// characters.
std::string StatisticsText(const TTPEventStat& stat);
// A verdict that puts the event among the significant ones.
bool IsSignificant(std::int32_t verdict);

// Calculate is offered when the sample size is below half the turning
// points (below all of them in mode 3) and the list is not empty.
std::int32_t SampleLimit(int mode, std::int32_t turning_points);
bool CalculateAllowed(int mode, std::int32_t min_sample, std::int32_t turning_points,
                      bool has_events);

}  // namespace pendrel
