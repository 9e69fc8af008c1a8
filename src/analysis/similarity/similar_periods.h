#pragma once
// The similar-periods search: the last stretch of the main price history
// (the key, ending at the last bar or at the LBC) is compared with every
// stretch of equal length in a model series (TSmallTickArray: another
// instrument, a worksheet's history or the main history itself), and the
// stretches that correlate best, positively ("Trend") or negatively ("Anti
// Trend (Inverted)"), are kept. What followed them in the model makes the
// forecast lines (forecast_lines.cpp).
//
// TSimilarityFinder holds what one Similar Periods Finder window works on,
// without any widget, so the window stays a thin shell around it:
//
//   TSimilarityFinder finder(history, &profile, ProgramRandom());
//   finder.Settings = ...;            // from the window's controls
//   LoadSmallTickArray(source, &history, 0, finder.Model, {}, downloaded, -1);
//   finder.ApplyFilter();             // after every change of model or filter
//   finder.ResetLines();              // on first show and when bars arrive
//   finder.Progress = &gauge;         // the window's progress bar (optional)
//   if (finder.FindSimilarPeriods(finder.KeyFilterClass(), -1, 3))
//     for (const std::string& row : finder.Rows) list->addItem(...);
//   finder.SelectedRow = list->currentRow();
//   finder.ComputeCommittee(-1);      // on a switch to the committee view
//
// A run reads the main history's closes and moments (bars 1..BarCount) and
// its time axis (one entry per chart slot, indexed like the bars); the
// lines and the main classes have one cell per time-axis entry. The
// progress gauge's SetProgress is where the window lets its event queue run
// (every 1000 stretches); nothing here processes events itself.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/similarity/forecast_lines.h"
#include "analysis/similarity/small_price_arrays.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TPredictorProfile;
class TProgressGaugeRef;
class TTime_Set;
class TUniformRandom;

// Which signs of r a search accepts.
struct TMatchKinds {
  bool Trend = true;       // r > 0
  bool AntiTrend = false;  // r < 0
};

// The filter kinds, in the order of the window's list.
enum TSimilarityFilterKind : std::int32_t {
  kFilterNone = 0,
  kFilterDayOfWeek = 1,  // "The same DAY OF WEEK"
  kFilterMonth = 2,      // "The same MONTH"
  kFilterHours = 3,      // "The same HOURS"
  kFilterSpecificHours = 4,
  kFilterInterval = 5,
};

// What the window's controls set. The ranges are those of the controls;
// ClampToDefaults puts a value outside them back to its default (for the
// settings-file reader).
struct TSimilaritySettings {
  static constexpr std::int32_t kOrderMin = 3, kOrderMax = 10000;
  static constexpr std::int32_t kPeriodMin = 10, kPeriodMax = 10000;
  static constexpr std::int32_t kCommitteeMin = 2, kCommitteeMax = 100;
  static constexpr std::int32_t kHorizonMin = 1, kHorizonMax = 100000;

  // "Compare last (order)": the key holds Order + 1 closes.
  std::int32_t Order = 50;
  // 0 "Compare price", 1 "Compare oscillator".
  std::int32_t Method = 0;
  // "Period=" of the oscillator's exponential smoothing.
  std::int32_t Period = 100;
  TMatchKinds Kinds;
  // K, the committee size beside "View".
  std::int32_t CommitteeSize = 25;
  // 0 "Best line", 1 "Committee".
  std::int32_t View = 0;
  // "Adjust": 0 the key ends at the last bar, 1 at the LBC.
  std::int32_t EndChoice = 0;
  // H, "Bars after LBC": the forecast horizon in bars.
  std::int32_t Horizon = 300;

  // The Filter page.
  std::int32_t FilterKind = kFilterNone;
  // The Hours page's bucket, an index of "1 hour", "2 hours", "3 hours",
  // "4 hours", "6 hours" (1, 2, 3, 4, 6 hours; any other index 24).
  std::int32_t HoursBucket = 0;
  // The Specific Hour page: decimal hours of the 24-hour clock, and 0 "Use
  // these hours" or 1 "Exclude these hours".
  double MinHours = 9;
  double MaxHours = 12;
  std::int32_t HoursChoice = 0;
  // The Interval page's "Since" and "till" dates, as moments of their 0 h.
  double IntervalSince = 0;
  double IntervalTill = 0;

  void ClampToDefaults();
  // The bucket in hours of HoursBucket.
  std::int32_t BucketHours() const;
};

// One search over the model. `results` is emptied and filled with at most
// `capacity` items: Value the correlation r, Int1 the model index of the
// matched stretch's last tick, Int2 0. A stretch i..i+n-1 (n = key length)
// is examined while i < model count - 2n, so at least n ticks follow it; the
// scan ends at the first stretch whose last tick's Time lies after
// `time_limit`. It matches only when its last tick's class equals
// `key_class` (a tick without a class counts as class 0) and neither it nor
// the key is constant. Until the list is full every match is appended, in
// the order found; after that a match above the last item's |r| replaces
// that item and the list is sorted by decreasing |r|. Then near neighbours
// (last ticks closer than n div 3) are thinned to the one with the largest
// |r|, in 3 x (results) + 1 rounds drawing from `random`. The gauge, when
// given, is shown, told the per cent every 1000 stretches, and hidden.
void SearchSimilarByPrice(const TSmallTickArray& model, std::int32_t key_class,
                          const TQoraDoubleList& key, const TMatchKinds& kinds,
                          std::int32_t capacity, TProgressGaugeRef* progress,
                          TQoraDoubleAndIntList& results, double time_limit,
                          TUniformRandom& random);
// The same on exponentially smoothed closes (alpha 2 / (period + 1)): the
// model's from its first close, the key in place from its own first value
// (it stays smoothed).
void SearchSimilarByOscillator(const TSmallTickArray& model, std::int32_t key_class,
                               TQoraDoubleList& key, const TMatchKinds& kinds,
                               std::int32_t capacity, TProgressGaugeRef* progress,
                               TQoraDoubleAndIntList& results, std::int32_t period,
                               double time_limit, TUniformRandom& random);

class TSimilarityFinder {
 public:
  // The history, the profile (nullptr: no LBC) and the generator outlive
  // the finder.
  TSimilarityFinder(const TTime_Set& history, const TPredictorProfile* profile,
                    TUniformRandom& random);

  TSimilaritySettings Settings;
  TSmallTickArray Model;
  // The key of the last run (smoothed after an oscillator run).
  TQoraDoubleList Key;
  TQoraDoubleAndIntList Results;
  // One line per result, in result order: "Inv " for r <= 0, the date of
  // the match's last tick, "  r=" and |r| as "%5.3f".
  std::vector<std::string> Rows;
  // The result row the window's list selects; -1 none. A run with results
  // selects row 0.
  std::int32_t SelectedRow = -1;
  // The filter class of every time-axis entry.
  std::vector<std::int32_t> MainClasses;
  // One cell per time-axis entry, 1e10 where empty (forecast_lines.cpp).
  TQoraSingleList BestLine;
  TQoraSingleList AverageLine;
  // In per cent; 1e10 when not computed.
  double CommitteeCorrelation = kMissing;
  double CommitteeDirection = kMissing;
  std::int32_t CommitteeSizeUsed = 0;
  // Set while a run goes on.
  bool Busy = false;
  // The end bar of the last run; -1 before the first.
  std::int32_t LastEnd = -1;
  // Shown during a search; may stay nullptr.
  TProgressGaugeRef* Progress = nullptr;

  const TTime_Set& History() const { return *history_; }
  // The key's end bar by EndChoice: the bar count, or the LBC's bar (-1
  // without an LBC).
  std::int32_t EndBar() const;

  // One search run: the statistics reset and the key emptied; then, when
  // Order lies below the end bar (-1: EndBar()) and the model has ticks,
  // the key (closes of bars end - Order .. end), the time limit (the moment
  // of bar end - 2 Order, `shift_days` earlier), the search by Method with
  // capacity max(50, 3 K), the rows, LastEnd, the best line and, in the
  // committee view, the committee. False when it did not run.
  bool FindSimilarPeriods(std::int32_t key_class, std::int32_t end_bar, double shift_days);
  // The filter classes of the main time-axis entries (local exchange time)
  // and of the model's ticks (their Time as stored) by FilterKind.
  void ApplyFilter();
  // The main class at the end bar; 1 under "Specific HOURS" and for an end
  // bar outside the classes.
  std::int32_t KeyFilterClass() const;

  // Both lines re-made with one empty cell per time-axis entry.
  void ResetLines();
  // The best line of the results for the key ending at `end`
  // (forecast_lines.h).
  void BuildBestLine(std::int32_t end);
  // The committee line and rating of the results (forecast_lines.h) with
  // the key ending at end_bar (-1: EndBar()). In the best-line view without
  // a selected row only the line is emptied.
  void ComputeCommittee(std::int32_t end_bar);

 private:
  const TTime_Set* history_;
  const TPredictorProfile* profile_;
  TUniformRandom* random_;
};

}  // namespace pendrel
