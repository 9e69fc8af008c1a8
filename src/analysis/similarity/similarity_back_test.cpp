/*
 * Draws random past bars, runs the similarity search as if the key ended there, and compares the
 * resulting lines with the closes that really followed. Run draws and filters the bars and hands
 * the accepted ones to ScoreBar, which goes through the committee sizes, orders and horizons and
 * has EvaluateForecast score the finder's lines. The finder is shared, changing state: its
 * settings are overwritten per combination and its lines hold the latest result, so the search
 * must precede ComputeCommittee, and both the scoring. Scores are staged in the report and moved
 * into its lists at refresh points and at the end.
 */
#include "analysis/similarity/similarity_back_test.h"

#include <algorithm>
#include <cmath>

#include "analysis/similarity/similar_periods.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Tries to find one bar not drawn before; the more bars are used up, the more draws hit a seen
// one.
constexpr std::int32_t kDrawsPerBar = 1000;
constexpr std::int32_t kFirstRefresh = 10;
constexpr std::int32_t kRefreshEvery = 50;
// Pearson code and the excursion agreement against the first value.
constexpr std::uint8_t kPearson = 0;
constexpr std::uint8_t kAgreementFromFirst = 10;

double CloseOf(const TTime_Set& history, std::int32_t bar) {
  return history.Bar(bar)->Fields[kClose];
}

// The correlation and profit of one line over the bars border .. border +
// horizon; both 1e10 unless every one of those bars has a cell.
void ScoreLine(const TTime_Set& history, const TQoraSingleList& line, std::int32_t border,
               std::int32_t horizon, double& correlation, double& profit, bool& complete) {
  // The columns are kept between calls: a back test scores hundreds of
  // thousands of lines of a few cells each.
  thread_local std::vector<double> closes, cells;
  closes.clear();
  cells.clear();
  // Near the end of the history the range is cut at the last bar. Fewer than horizon + 1 cells are
  // then collected, and the line counts as incomplete.
  const std::int32_t last = std::min(border + horizon, history.BarCount());
  for (std::int32_t j = border; j <= last; ++j) {
    if (j < 0 || j >= line.Count()) continue;
    const double cell = line.Get(j);
    if (IsMissing(cell)) continue;
    closes.push_back(CloseOf(history, j));
    cells.push_back(cell);
  }
  complete = static_cast<std::int32_t>(cells.size()) == horizon + 1;
  if (!complete) return;
  // A correlation needs at least six cells: horizon 2 gives three and leaves the caller's 1e10,
  // horizon 5 gives six and is computed.
  if (cells.size() > 5) correlation = ValidColumnCorrelation(kPearson, closes, cells);
  const double agreement = ColumnFitStatistic(kAgreementFromFirst, closes, cells);
  const double first = cells.front(), last_value = cells.back();
  // The line's own move in per cent, weighted by the agreement: from 100 to 103 it is 3 times the
  // agreement. A first cell of 0 allows no percentage, so profit keeps the caller's value.
  if (!IsMissing(agreement) && first != 0)
    profit = agreement * std::fabs((last_value - first) * 100 / first);
}

// +1 when the line's move over the `order` bars before the border has the
// sign of the closes' move after it, -1 against it; 1e10 without a move or
// without both cells.
double Direction(const TTime_Set& history, const TQoraSingleList& line, std::int32_t border,
                 std::int32_t horizon, std::int32_t order) {
  const std::int32_t from = border - order;
  if (from < 0 || border >= line.Count()) return kMissing;
  const double a = line.Get(from), b = line.Get(border);
  if (IsMissing(a) || IsMissing(b)) return kMissing;
  // Only the sign of the product counts: a line rise of 2 and a fall of 3 in the closes give -6,
  // hence -1. If either move is 0 there is no direction to judge.
  const double move = (b - a) * (CloseOf(history, border + horizon - 1) - CloseOf(history, border));
  return move > 0 ? 1 : move < 0 ? -1 : kMissing;
}

}  // namespace

// Order and repeats are kept: "10 x 5 10" gives 10, 5, 10, and a value listed twice gets two
// places in the report.
std::vector<std::int32_t> ReadIntegerList(std::string_view text) {
  std::vector<std::int32_t> values;
  for (std::string_view word : SplitWords(text, CharSet{' ', ',', ';'})) {
    std::int32_t v = 0;
    if (StrToIntCheck(word, v)) values.push_back(v);
  }
  return values;
}

std::array<bool, 256> AllowedFilterClasses(std::string_view text) {
  std::array<bool, 256> allowed{};
  const std::vector<std::int32_t> listed = ReadIntegerList(text);
  // The text itself must be blank to allow the default classes; "abc" also yields no number, but
  // allows no class at all.
  if (listed.empty() && TrimShort(std::string(text)).empty()) {
    std::fill(allowed.begin(), allowed.begin() + 201, true);
    return allowed;
  }
  for (std::int32_t c : listed)
    if (c >= 0 && c <= 255) allowed[static_cast<std::size_t>(c)] = true;
  return allowed;
}

std::int32_t LargestForecastRoom(const std::vector<std::int32_t>& forecasts) {
  std::int32_t fmax = 10;
  for (std::int32_t f : forecasts) fmax = std::max(fmax, f + 1);
  return fmax;
}

// With share 50, 1000 bars and fmax 51, x = 0 gives 1 + round(473.5) = 475 and x = 1 gives 948, so
// a forecast of 50 bars still ends inside the history, at 998.
std::int32_t BackTestBar(double x, std::int32_t share, std::int32_t bars, std::int32_t fmax) {
  return 1 + static_cast<std::int32_t>(
                 std::nearbyint(((100.0 - share) + share * x) * (bars - fmax - 2) / 100.0));
}

TForecastScores EvaluateForecast(const TTime_Set& history, const TQoraSingleList& best,
                                 const TQoraSingleList& average, std::int32_t border,
                                 std::int32_t horizon, std::int32_t order) {
  TForecastScores scores;
  // ScoreLine leaves its outputs alone when it cannot compute them, so 1e10 has to be in place
  // first.
  for (auto& statistic : scores) statistic.fill(kMissing);
  bool best_complete = false, average_complete = false;
  ScoreLine(history, best, border, horizon, scores[0][0], scores[1][0], best_complete);
  ScoreLine(history, average, border, horizon, scores[0][1], scores[1][1], average_complete);
  // The directions of both lines depend on the committee line covering the whole horizon.
  if (average_complete && border - order >= 1 && history.BarCount() >= border + horizon) {
    scores[2][0] = Direction(history, best, border, horizon, order);
    scores[2][1] = Direction(history, average, border, horizon, order);
  }
  return scores;
}

TSimilarityBackTest::TSimilarityBackTest(TSimilarityFinder& finder, TUniformRandom& random)
    : finder_(&finder), random_(&random) {}

// On an abort the rows staged by this bar's earlier combinations are not taken back. The finder's
// settings stay at the last combination; Run restores them.
bool TSimilarityBackTest::ScoreBar(std::int32_t b, std::int32_t key_class,
                                   const std::vector<std::int32_t>& committees,
                                   const std::vector<std::int32_t>& orders,
                                   const std::vector<std::int32_t>& forecasts,
                                   std::int32_t shift_days, TSimilarityReport& report) {
  TSimilarityFinder& finder = *finder_;
  const TTime_Set& history = finder.History();
  const std::int32_t longest = forecasts.empty()
                                   ? finder.Settings.Horizon
                                   : *std::max_element(forecasts.begin(), forecasts.end());
  for (std::size_t c = 0; c < committees.size(); ++c)
    for (std::size_t o = 0; o < orders.size(); ++o) {
      finder.Settings.Order = orders[o];
      finder.Settings.CommitteeSize = committees[c];
      // The best line the search lays out then reaches every horizon: its
      // cells up to a shorter horizon are the same.
      finder.Settings.Horizon = longest;
      Serve();
      if (Stopped()) return false;
      finder.FindSimilarPeriods(key_class, b, shift_days);
      if (Stopped()) return false;
      // A combination without matches stages no row, so its lists get no item for this bar instead
      // of a missing value.
      if (finder.Results.Count() == 0) {
        Serve();
        continue;
      }
      for (std::size_t f = 0; f < forecasts.size(); ++f) {
        finder.Settings.Horizon = forecasts[f];
        // One search serves every horizon; the committee is computed again for the horizon just
        // set.
        finder.ComputeCommittee(b);
        const TForecastScores scores = EvaluateForecast(
            history, finder.BestLine, finder.AverageLine, b, forecasts[f], orders[o]);
        // The size the finder reports, not the one asked for; RefreshReportStatistics holds it
        // against MinLines.
        const auto tag = static_cast<std::uint16_t>(finder.CommitteeSizeUsed);
        for (std::int32_t s = 0; s < kReportStatistics; ++s)
          for (std::int32_t l = 0; l < kReportLines; ++l)
            report.StageRow(
                report.Index(s, l, static_cast<std::int32_t>(c), static_cast<std::int32_t>(o),
                             static_cast<std::int32_t>(f)),
                tag,
                static_cast<float>(
                    scores[static_cast<std::size_t>(s)][static_cast<std::size_t>(l)]),
                static_cast<float>(finder.CommitteeCorrelation),
                static_cast<float>(finder.CommitteeDirection));
      }
    }
  return true;
}

void TSimilarityBackTest::Run(const TBackTestInputs& inputs, TSimilarityReport& report) {
  TSimilarityFinder& finder = *finder_;
  const TTime_Set& history = finder.History();
  drawn_.clear();
  scored_ = 0;
  const std::vector<std::int32_t> orders = ReadIntegerList(inputs.Orders);
  const std::vector<std::int32_t> forecasts = ReadIntegerList(inputs.Forecasts);
  const std::vector<std::int32_t> committees = ReadIntegerList(inputs.Committees);
  const std::array<bool, 256> allowed = AllowedFilterClasses(inputs.Classes);
  const std::int32_t fmax = LargestForecastRoom(forecasts);
  report.Size(committees, orders, forecasts);

  const TSimilaritySettings saved = finder.Settings;
  // In the best-line view ComputeCommittee merely empties its line when no row is selected, and
  // the scoring needs the committee.
  finder.Settings.View = 1;
  const std::int32_t bars = history.BarCount();
  const std::int32_t first = BackTestBar(0, inputs.Share, bars, fmax);
  // With 475 and 948 as the bars at the two ends, T is 472.
  available_ = BackTestBar(1, inputs.Share, bars, fmax) - first - 1;
  std::vector<bool> seen(static_cast<std::size_t>(std::max(bars, 0)) + 2, false);

  bool aborted = false;
  for (;;) {
    std::int32_t b = -1;
    for (std::int32_t draw = 0; draw < kDrawsPerBar && b < 0; ++draw) {
      const std::int32_t candidate = BackTestBar(random_->Value(), inputs.Share, bars, fmax);
      if (candidate >= 1 && candidate <= bars && !seen[static_cast<std::size_t>(candidate)])
        b = candidate;
    }
    // All draws hit seen or out-of-range bars, so the run ends here rather than looping on.
    if (b < 0) break;
    seen[static_cast<std::size_t>(b)] = true;
    drawn_.push_back(b);
    // A bar without a filter class gets -1 and is not scored, though it already counts as drawn.
    const std::int32_t bar_class = static_cast<std::size_t>(b) < finder.MainClasses.size()
                                       ? finder.MainClasses[static_cast<std::size_t>(b)]
                                       : -1;
    if (bar_class >= 0 && bar_class <= 255 && allowed[static_cast<std::size_t>(bar_class)]) {
      if (Hooks.BarStarted) {
        std::string date;
        history.TimeToText(1, false, history.Bar(b)->Moment, false, true, false, date);
        Hooks.BarStarted(date);
      }
      aborted = !ScoreBar(b, bar_class, committees, orders, forecasts, inputs.ShiftDays, report);
      // The bar is closed before the abort is acted on; an aborted bar is neither counted as
      // scored nor entered in TestedMoments.
      report.EndStagedBar();
      if (aborted) break;
      Serve();
      Serve();
      ++scored_;
      // Refreshes come after 10, 50, 100, 150 scored bars and so on. The staged rows must be in
      // the lists before the hook reads them.
      if (scored_ == kFirstRefresh || scored_ % kRefreshEvery == 0) {
        report.AddStagedRows();
        if (Hooks.Refresh) Hooks.Refresh();
      }
      if (Hooks.BarScored) Hooks.BarScored(scored_, available_);
      report.TestedMoments.push_back(history.Bar(b)->Moment);
    }
    // Drawn bars count here, including those the filter turned away: with T = 472 the run ends at
    // 470 drawn. The break flag is seen between bars, never inside one.
    if ((Hooks.Break && Hooks.Break()) || Drawn() >= available_ - 2) break;
  }
  report.AddStagedRows();
  finder.Settings.View = saved.View;
  finder.Settings.Order = saved.Order;
  finder.Settings.CommitteeSize = saved.CommitteeSize;
  finder.Settings.Horizon = saved.Horizon;
  if (Hooks.Refresh) Hooks.Refresh();
}

}  // namespace pendrel
