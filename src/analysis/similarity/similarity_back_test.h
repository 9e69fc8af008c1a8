#pragma once
// The back test of the similar-periods forecast: the key's end bar (the
// tested LBC) is moved to randomly drawn bars within the last share of the
// history; at each one, for every committee size, order and horizon of the
// "Optimize" lists, a search and a committee are run with the key ending
// there, and the best line and the committee average are scored against
// the closes that followed. Every score goes, as one item, into the score
// lists of a TSimilarityReport (similarity_report_file.h).
//
//   TSimilarityBackTest test(finder, random);
//   test.Hooks.Serve = [] { ProcessPendingMessages(); };
//   test.Hooks.Break = [&] { return break_flag; };
//   test.Run(inputs, report);
//
// The finder's settings (order, committee size, horizon, view) are the
// user's again when Run returns.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/similarity/similarity_report_file.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TQoraSingleList;
class TSimilarityFinder;
class TTime_Set;
class TUniformRandom;

// The integers of a list text, words separated by blanks, commas or
// semicolons; a word that is no integer is left out.
std::vector<std::int32_t> ReadIntegerList(std::string_view text);

// Which filter classes the test scores: every class 0..200 for an empty
// text, else exactly the listed ones of 0..255.
std::array<bool, 256> AllowedFilterClasses(std::string_view text);

// The largest of 10 and every forecast + 1.
std::int32_t LargestForecastRoom(const std::vector<std::int32_t>& forecasts);

// The bar of a fraction x (0..1) of the last `share` per cent of `bars`:
// 1 + round(((100 - share) + share x) (bars - fmax - 2) / 100), halves to
// even.
std::int32_t BackTestBar(double x, std::int32_t share, std::int32_t bars, std::int32_t fmax);

// The six scores of one horizon: [statistic 0 correlation, 1 profit, 2
// direction][line 0 best, 1 committee]; 1e10 where they cannot be computed.
using TForecastScores = std::array<std::array<double, 2>, 3>;

// Scores the best line and the committee average laid over the history's
// bars (cells indexed like the bars) for the border bar `border`, the
// horizon and the order.
TForecastScores EvaluateForecast(const TTime_Set& history, const TQoraSingleList& best,
                                 const TQoraSingleList& average, std::int32_t border,
                                 std::int32_t horizon, std::int32_t order);

// The Back Testing page.
struct TBackTestInputs {
  std::int32_t Share = 50;  // "Use last" ... "% bars to vary LBC", 1..99
  std::string Orders = "10 15 20 30 50 100";
  std::string Forecasts = "1 2 5 10 15 20 30 50";
  std::string Committees = "3 5 10 15 25";
  std::string Classes;         // allowed filter classes; empty: all
  std::int32_t ShiftDays = 3;  // "Left LBC shift (d)", 1..300
};

// What the run tells its caller. Each may be empty.
struct TBackTestHooks {
  // Lets the event queue run (after every combination and scored bar).
  std::function<void()> Serve;
  // The break flag: the run ends after the current drawn bar.
  std::function<bool()> Break;
  // A harder stop: the run ends after the current search.
  std::function<bool()> Abort;
  // A bar is about to be scored: its date text.
  std::function<void(const std::string& date)> BarStarted;
  // A bar was scored: the scored count and T.
  std::function<void(std::int32_t scored, std::int32_t available)> BarScored;
  // The report's statistics should be recomputed and shown.
  std::function<void()> Refresh;
};

class TSimilarityBackTest {
 public:
  // The finder (its model, filter and history) and the generator outlive
  // the test; the generator is seeded by the caller.
  TSimilarityBackTest(TSimilarityFinder& finder, TUniformRandom& random);

  TBackTestHooks Hooks;

  // The whole run into `report` (sized afresh). The number of bars drawn,
  // and T, the number of bars the share offers.
  void Run(const TBackTestInputs& inputs, TSimilarityReport& report);
  std::int32_t Drawn() const { return static_cast<std::int32_t>(drawn_.size()); }
  // The drawn bars in the order they were drawn.
  const std::vector<std::int32_t>& DrawnBars() const { return drawn_; }
  std::int32_t Scored() const { return scored_; }
  std::int32_t Available() const { return available_; }

 private:
  bool Stopped() const { return Hooks.Abort && Hooks.Abort(); }
  void Serve() const {
    if (Hooks.Serve) Hooks.Serve();
  }
  // Every combination at bar b; false when the run was aborted.
  bool ScoreBar(std::int32_t b, std::int32_t key_class, const std::vector<std::int32_t>& committees,
                const std::vector<std::int32_t>& orders, const std::vector<std::int32_t>& forecasts,
                std::int32_t shift_days, TSimilarityReport& report);

  TSimilarityFinder* finder_;
  TUniformRandom* random_;
  std::vector<std::int32_t> drawn_;
  std::int32_t scored_ = 0;
  std::int32_t available_ = 0;
};

}  // namespace pendrel
