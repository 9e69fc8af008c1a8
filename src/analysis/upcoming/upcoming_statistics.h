#pragma once
// Which astro events that happen again after the end of the price history
// (or after the learning border) came, in the recent past, with a clear
// effect on the bar on which they fell. For every event of the list the
// occurrences over the per-bar table are found; an event that occurs again
// at or after the end moment has its past occurrences inside the
// statistics window counted by the bar's direction, its true range and its
// close-to-close change, and each count is judged against the same counts
// over all bars of the window (the control group): by a simple share for
// small samples, by chi-square for large ones, or by a threshold share for
// the two range effects. What passes becomes an effect record; the records
// are ranked and their future occurrences form the table of upcoming
// events.
//
// Moments are Julian centuries; 1e10 is "no value". Bars are numbered
// 1..BarCount of the table's price history.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event_stats/hypotheses/effect_statistics.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TFindDynamic;
class TTime_Set;

// Effect kinds.
inline constexpr std::int32_t kUpSimple = 1;
inline constexpr std::int32_t kDownSimple = -1;
inline constexpr std::int32_t kUpChi = 10;
inline constexpr std::int32_t kDownChi = -10;
inline constexpr std::int32_t kHighTrueRange = 100;
inline constexpr std::int32_t kLargeCloseChange = 101;

// A year of 365.24219879 days; the statistics window starts nine of them
// before its end.
inline constexpr double kAnalysisYearDays = 365.24219879;
inline constexpr double kDefaultTrainingDays = 9 * kAnalysisYearDays;

// What the computation reads of the window's "Options" tab.
struct TUpcomingSettings {
  std::int32_t MinEffect = 65;          // per cent, 51..99
  std::int32_t MinSampleSize = 8;       // 2..1000
  double ChiCriterion = 3.0;            // 1..100
  std::int32_t ChiFromSampleSize = 50;  // the chi-square test from this sample on
  bool UpMovement = true;               // the four "Analyzed Events"
  bool DownMovement = true;
  bool HighTrueRange = false;
  bool LargeCloseChange = false;
  double CriticalTrueRange = 2.5;          // per cent of the close
  double CriticalCloseChange = 2.0;        // per cent of the close
  std::int32_t RatioFactorPosition = 200;  // 150..500, factor = position / 100
  std::int32_t BiasPosition = 1000;        // 900..1100, factor = position / 1000
  bool BackTesting = false;                // the window ends at the LBC, not the last bar
  std::int32_t LagInterval = 5;            // the effects' empty lag arrays span +-this
};

// One future occurrence of a kept effect.
class T1_1 {
 public:
  double Moment = 1e10;
  const TEasyStrategy* Effect = nullptr;  // owned by the statistics' Effects
  // 0 for the range effects (kinds 100 and 101), -1 for a kind below 1,
  // else +1.
  std::int32_t Direction() const;
};

// The outcome of one direction test.
struct TDirectionTest {
  bool Pass = false;
  double Percent = 0;
  double Chi = 0;
  // 1 for the simple test, 10 for the chi-square test (times the direction
  // in the effect's kind).
  std::int32_t TestKind = 1;
};

// What "Stat" found: the two shares and the two texts shown below the
// settings (empty when no bar reached its threshold).
struct TRangeStat {
  std::int32_t TrueRangeBars = 0;
  std::int32_t CloseChangeBars = 0;
  std::int32_t ComparedBars = 0;  // bars 2..N
  std::string TrueRangeText;
  std::string CloseChangeText;
};

// What a calculation reports to its window while it runs. Each may be
// empty.
struct TUpcomingCallbacks {
  // The status line before event k is looked at.
  std::function<void(const std::string& text)> Status;
  // After each event, with k * 100 / event count; the window lets its
  // event loop run here. False stops the calculation, as BreakFlag does.
  std::function<bool(std::int32_t percent)> Progress;
};

struct TUpcomingResult {
  // " UP events/", " DOWN events" and the share of important events.
  std::string CountText;
  bool NoEvents = false;
  bool Broken = false;
};

// Direction of bar i: its body ratio, or failing that the close-to-close
// change over its close; 1e10 for the first bar and where neither can be
// had. Above 0 the bar rose, below 0 it fell.
double BarDirection(const TTime_Set& history, std::int32_t i);
// (Close[i] - Close[i-1]) / Close[i]; 1e10 for the first bar and where a
// close is missing or 0.
double CloseToCloseChange(const TTime_Set& history, std::int32_t i);

class TUpcomingStatistics {
 public:
  // The table (and its history) and the LBC source outlive the object.
  // Without a table there are no bars: nothing is counted or found.
  TUpcomingStatistics(TFindDynamic* table, std::function<double()> lbc_moment);
  TUpcomingStatistics(const TUpcomingStatistics&) = delete;
  TUpcomingStatistics& operator=(const TUpcomingStatistics&) = delete;
  ~TUpcomingStatistics();

  TFindDynamic* Table() const { return table_; }
  void SetTable(TFindDynamic* table) { table_ = table; }

  TUpcomingSettings Settings;
  // The events to analyse, all turned into yes/no events by the window.
  TEvList Events;
  std::vector<std::unique_ptr<TEasyStrategy>> Effects;
  std::vector<T1_1> Occurrences;
  double EndMoment = 0;
  double TrainingDays = kDefaultTrainingDays;
  double UpShare = 0.5;
  double UpDownRatio = 1.0;
  double TrHighShare = 0;
  double CcHighShare = 0;
  std::int32_t ImportantCount = 0;
  bool BreakFlag = false;

  // The last bar's moment ("Final") or the LBC's ("Back Testing").
  double ComputeEndMoment() const;
  // The later of EndMoment - TrainingDays and the first bar's moment.
  double WindowStart() const;
  bool InWindow(double moment) const { return moment >= WindowStart() && moment <= EndMoment; }

  // UpShare and UpDownRatio over bars 2..N in the window, divided by the
  // bias factor. A window with no rising or falling bar gives 0.5 and 1.0.
  void ComputeControlGroup();
  // "Stat": TrHighShare and CcHighShare over the whole history, with the
  // texts; `tr_text` and `cc_text` are the two settings as their controls
  // show them. Fewer than two bars give shares of 0.
  TRangeStat ComputeRangeThresholds(const std::string& tr_text, const std::string& cc_text);

  // The whole calculation: effects found, ranked and, unless it was
  // stopped, their future occurrences listed.
  TUpcomingResult Calculate(const TUpcomingCallbacks& callbacks = {});
  // Counts the moments in the window and keeps the effects that pass;
  // true when any was kept.
  bool EvaluateEvent(const TQoraDoubleList& moments, const TEventDef& event, std::int32_t k);
  TDirectionTest TestDirection(std::int32_t direction, std::int32_t up, std::int32_t down,
                               std::int32_t expected_up, std::int32_t expected_down) const;
  // Occurrences from every effect's moments at or after EndMoment, earliest
  // first (equal moments keep the order of their effects).
  void FillOccurrenceGrid();

 private:
  void Prepare();
  void RankEffects();
  std::string CountText() const;

  TFindDynamic* table_;
  std::function<double()> lbc_moment_;
  // Reused for every event, so that an occurrence costs no allocation.
  TSingleEventsList hits_;
  TQoraDoubleList moments_;
};

// "Active Degress": one yes/no position event per degree step of the
// Sun, Mercury, Venus and Mars (1 degree) and the Moon (15 degrees) for
// daily bars; for intraday bars the Moon by degree and the Sun, Moon,
// Mercury and Venus in mundo in steps that grow with the bar length.
void LoadActiveDegrees(TEvList& events, const TTime_Set& history);
// The in-mundo step for a bar length in minutes: 1 below 5.1, 2 below 10.1,
// 3 below 15.1, 6 for longer bars.
double InMundoDegreeStep(double bar_minutes);
// "Transit-Transit Ptolemy Aspects": the five Ptolemaic aspects of the
// Sun, Moon, Mercury, Venus and Mars (with the Ascendant and MC for
// intraday bars) to the Sun .. Pluto.
void LoadPtolemyAspects(TEvList& events, const TTime_Set& history);

}  // namespace pendrel
