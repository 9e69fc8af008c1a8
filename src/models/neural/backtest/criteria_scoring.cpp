/*
 * Turns the forecasts of both models into outcome values for one back-testing step and stores them
 * in the step's record. ScoreBackTestingCriteria drives the work: CriterionRange gives the indexes
 * to forecast, the callback fills the view lists, TScoringView pairs them with actual values, and
 * the rule for the criterion's Kind reduces the pairs to a value. The order matters, because the
 * view just reads what the callback has written. kMissing stands for "no result" throughout and
 * suppresses the performance line. The validation pass comes last since it withdraws values the
 * criteria loop has stored.
 */
#include "models/neural/backtest/criteria_scoring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/workspace/nn_workspace.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Shares the arithmetic of method 1 in CompareDirections; the difference is that the scoring loop
// asks for reconstructed lines before it compares.
constexpr std::int32_t kMethodCloseReconstructed = 6;

// A flat move gives 0, which CompareDirections later turns into a missing agreement.
double Sign(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

// Up (+1) unless the straight line through (tag, value) rises by nothing
// or less.
double SlopeDirection(const TQoraDoubleAndDoubleList& pairs, bool forecast) {
  // The tag serves as x, so bars dropped as missing still leave their gap: tags 10, 11, 14 keep
  // their true spacing instead of closing up to 0, 1, 2.
  TQoraDoubleAndDoubleList line;
  for (std::int32_t i = 0; i < pairs.Count(); ++i) {
    const TDoubleAndDouble& p = pairs.Get(i);
    line.Add(p.Tag, forecast ? p.Y : p.X, 0);
  }
  double slope = 0, intercept = 0;
  // A failed regression counts as flat and, like a flat line, ends as -1. The result is never 0,
  // so this direction alone can't make an agreement missing.
  if (!line.LinearRegression(slope, intercept)) slope = 0;
  return slope > 0 ? 1 : -1;
}

// The primary moving direction of the forecast column.
double ForecastPmd(const TQoraDoubleAndDoubleList& pairs) {
  // Needs at least one pair, because the first value is read unchecked; CompareDirections returns
  // before this with fewer than two.
  const std::int32_t n = pairs.Count();
  const double first = pairs.Get(0).Y;
  if (n == 2) return first < pairs.Get(1).Y ? 1 : -1;
  double high = first, low = first;
  for (std::int32_t i = 1; i < n; ++i) {
    high = std::max(high, pairs.Get(i).Y);
    low = std::min(low, pairs.Get(i).Y);
  }
  // A tie goes down: forecasts 10, 13, 7 reach 3 either way and give -1.
  return std::fabs(high - first) > std::fabs(low - first) ? 1 : -1;
}

// The price's primary direction from the first close: up when the highest
// value reaches farther from it than the lowest. 0 without values.
double PricePmd(double first_close, const TQoraDoubleAndDoubleList& highs,
                const TQoraDoubleAndDoubleList& lows) {
  // The high and low lists start one bar after the closes, so they can be empty while the close
  // list is not. The 0 makes the product in CompareDirections 0 and the agreement missing.
  if (highs.Count() == 0 || lows.Count() == 0) return 0;
  // X is the actual value of a pair, so the same function works on highs and lows or, for method
  // 4, on the closes passed twice.
  double high = highs.Get(0).X, low = lows.Get(0).X;
  for (std::int32_t i = 1; i < highs.Count(); ++i) high = std::max(high, highs.Get(i).X);
  for (std::int32_t i = 1; i < lows.Count(); ++i) low = std::min(low, lows.Get(i).X);
  // With a first close of 100, a highest value of 104 and a lowest of 97, the reach is 4 against 3
  // and the result is 1. Equal reaches give -1.
  return std::fabs(high - first_close) > std::fabs(low - first_close) ? 1 : -1;
}

// The direction of a column's mean from its first value.
double AverageDirection(const TQoraDoubleAndDoubleList& pairs, bool forecast) {
  // The list must not be empty, as the sum is divided by its count. Values 10, 12, 11 have the
  // mean 11, which lies above the first value and gives +1.
  double sum = 0;
  for (std::int32_t i = 0; i < pairs.Count(); ++i)
    sum += forecast ? pairs.Get(i).Y : pairs.Get(i).X;
  const TDoubleAndDouble& first = pairs.Get(0);
  return Sign(sum / pairs.Count() - (forecast ? first.Y : first.X));
}

// An index outside the list reads as missing, so a forecast list shorter than the time axis needs
// no check by the caller. Every value that IsMissing accepts comes back as exactly kMissing.
double ValueOf(const TQoraDoubleList& list, std::int32_t i) {
  if (i < 0 || i >= list.Count()) return kMissing;
  const double v = list.Get(i);
  return IsMissing(v) ? kMissing : v;
}

// What one scoring reads of the workspace and its price history.
class TScoringView {
 public:
  // Dereferences ws.Table, so the caller must have ruled out null. The view holds a reference and
  // a pointer into the workspace and must not outlive it, and the axis length is fixed at
  // construction.
  explicit TScoringView(const TNNWorkspace& ws)
      : ws_(ws), history_(&ws.Table->History()), count_(ws.TimeAxis.Count()) {}

  std::int32_t Count() const { return count_; }
  std::int32_t Bars() const { return history_->BarCount(); }
  // The last time-axis index whose bar fields can be read.
  std::int32_t LastBarIndex() const { return std::min(count_, Bars()) - 1; }

  // A bar the history can't give reads as missing, which lets the pair builders drop it like a
  // missing value.
  double Field(std::int32_t i, int field) const {
    const TSingle_Time_Set* bar = history_->Bar(i + 1);
    if (bar == nullptr) return kMissing;
    const double v = bar->Fields[static_cast<std::size_t>(field)];
    return IsMissing(v) ? kMissing : v;
  }
  double Close(std::int32_t i) const { return Field(i, kClose); }
  // The output number is not checked here; callers keep it below the size of ws.Outputs.
  double Target(std::int32_t o, std::int32_t i) const {
    const double v = ws_.Outputs[static_cast<std::size_t>(o)]->ValueAt(i);
    return IsMissing(v) ? kMissing : v;
  }
  // Relies on ws.Results having an entry for the output. The index needs no check, since ValueOf
  // does it.
  double Forecast(std::int32_t o, std::int32_t k, std::int32_t i) const {
    const TNNOutputResults& r = *ws_.Results[static_cast<std::size_t>(o)];
    return ValueOf(k == 0 ? r.NNView : r.LinearView, i);
  }
  // Pairs (actual, forecast) of first..last where both are present; the
  // actual is the output's target or the close.
  void Pairs(std::int32_t o, std::int32_t k, std::int32_t first, std::int32_t last, bool close,
             TQoraDoubleAndDoubleList& pairs) const {
    // Clearing first lets one work list serve criterion after criterion without values left from
    // the one before.
    pairs.Clear();
    // The bounds are trimmed to the axis here, and a last index below the first leaves the list
    // empty.
    for (std::int32_t i = std::max(first, 0); i <= last && i < count_; ++i) {
      const double a = close ? Close(i) : Target(o, i);
      const double f = Forecast(o, k, i);
      // The tag keeps the axis index, because positions in the list no longer match it once a bar
      // has been skipped.
      if (!IsMissing(a) && !IsMissing(f)) pairs.Add(a, f, i);
    }
  }
  // A bar enters the list just when its forecast is present too, although PricePmd reads only the
  // field, so the price extremes come from bars that were also forecast.
  void FieldPairs(std::int32_t o, std::int32_t k, std::int32_t first, std::int32_t last, int field,
                  TQoraDoubleAndDoubleList& pairs) const {
    pairs.Clear();
    for (std::int32_t i = std::max(first, 0); i <= last && i < count_; ++i) {
      const double a = Field(i, field);
      const double f = Forecast(o, k, i);
      if (!IsMissing(a) && !IsMissing(f)) pairs.Add(a, f, i);
    }
  }

 private:
  const TNNWorkspace& ws_;
  const TTime_Set* history_;
  std::int32_t count_;
};

// Takes an axis index and stores the history bar number, one higher. A null list turns marking off
// without a check at each call.
void AddMark(TQoraDoubleAndDoubleList* marks, std::int32_t index, double kind, std::int32_t win) {
  if (marks != nullptr) marks->Add(index + 1, kind, win);
}

// The index range a criterion's forecasts are computed over.
void CriterionRange(const TBT_Criterion& c, std::int32_t first, std::int32_t trades_window,
                    std::int32_t last_bar, std::int32_t& from, std::int32_t& to) {
  // The range isn't fully trimmed here; the caller clamps it to the axis. Both ends are inclusive.
  switch (c.Kind) {
    case 1:
    case 3:
      from = first;
      to = first + 1;
      break;
    case 5:
      from = first;
      to = first + 2;
      break;
    case 7:
      // The window reaches back before the start so that swings near it are judged with their
      // surroundings. With first 500 and a trades window of 200 it spans 300..700, or less if the
      // history ends sooner.
      from = std::max(1, first - trades_window);
      to = std::min(last_bar, first + trades_window);
      break;
    case 8:
      // Begins one bar after the start: with first 500 and a window of 10 the range is 501..511.
      from = first + 1;
      to = first + 1 + c.TwoTradesWindow;
      break;
    default:
      from = first;
      to = first + c.BarsAfterLbc;
      break;
  }
}

std::string Fixed(double v, const char* format) {
  return StrFormat(format, v);
}

}  // namespace

// Classifies by the signs of the two moves, their sizes playing no part. A forecast 10 to 12
// against a price 50 to 49 moves +2 and -1 and gives kMoveForecastUpPriceDown.
double NextBarMoveCode(double f0, double f1, double a0, double a1) {
  if (IsMissing(f0) || IsMissing(f1) || IsMissing(a0) || IsMissing(a1)) return kMissing;
  const double f = f1 - f0, a = a1 - a0;
  if (f == 0 || a == 0) return kMissing;
  if (f > 0) return a > 0 ? kMoveBothUp : kMoveForecastUpPriceDown;
  return a < 0 ? kMoveBothDown : kMoveForecastDownPriceUp;
}

bool NextBarMoveDefined(double f0, double f1, double a0, double a1) {
  return !IsMissing(NextBarMoveCode(f0, f1, a0, a1));
}

// Reduces forecast and price to a direction each and multiplies them: equal signs give 1, opposite
// signs -1. The first close pair is the reference that the primary directions are measured from.
double CompareDirections(std::int32_t method, const TQoraDoubleAndDoubleList& close,
                         const TQoraDoubleAndDoubleList& high, const TQoraDoubleAndDoubleList& low,
                         double& forecast_direction) {
  // Set before the early returns so that the caller gets a defined value on those paths as well.
  forecast_direction = kMissing;
  const std::int32_t n = close.Count();
  if (n < 2) return kMissing;
  const TDoubleAndDouble& first = close.Get(0);
  const TDoubleAndDouble& last = close.Get(n - 1);
  double f = 0, p = 0;
  switch (method) {
    case 0:
      f = ForecastPmd(close);
      p = PricePmd(first.X, high, low);
      break;
    case 1:
    case kMethodCloseReconstructed:
      f = Sign(last.Y - first.Y);
      p = Sign(last.X - first.X);
      break;
    case 2:
      f = AverageDirection(close, true);
      p = AverageDirection(close, false);
      break;
    case 3:
      f = SlopeDirection(close, true);
      p = SlopeDirection(close, false);
      break;
    case 4:
      f = ForecastPmd(close);
      // The closes stand in for both highs and lows here, so intrabar extremes don't count.
      p = PricePmd(first.X, close, close);
      break;
    case 5:
      // Mixes two measures: the regression slope of the forecast against the price's farthest
      // reach.
      f = SlopeDirection(close, true);
      p = PricePmd(first.X, high, low);
      break;
    default:
      return kMissing;
  }
  // Reported even when the agreement is missing: a forecast direction of 1 with a price direction
  // of 0 still hands back 1.
  forecast_direction = f;
  const double agreement = f * p;
  return agreement == 0 ? kMissing : agreement;
}

// Walks the forecast's turning points as alternate exits and entries and judges each by the actual
// close. Marks are added along the way, so they stay in the list even if too few trades turn up
// and the result is missing.
double TradesWinPercent(const TQoraDoubleAndDoubleList& pairs, std::int32_t first,
                        const TBT_Criterion& criterion, TQoraDoubleAndDoubleList* marks) {
  const std::int32_t n = pairs.Count();
  if (n == 0 || criterion.AmountOfTrades <= 0) return kMissing;
  TQoraDoubleList forecast;
  // The forecasts are copied in list order, so the swing at position j belongs to pair j and not
  // to axis index j.
  for (std::int32_t i = 0; i < n; ++i) forecast.Add(pairs.Get(i).Y);
  TQoraIntegerList swings;
  // Swings are searched over the whole list, including pairs before the start, and the walk below
  // then picks those after it.
  forecast.MarkTurningPoints(0, n - 1, criterion.MinSwing / 100, swings);
  // Inversion swaps the meaning of highs and lows, so every buy becomes a sell and the win test
  // flips with it.
  const std::int32_t invert = criterion.Inversion == 1 ? -1 : 1;

  std::int32_t start = 0;
  while (start < n && pairs.Get(start).Tag < first) ++start;
  if (start >= n) return kMissing;

  // The first trade is measured from the close of the starting pair, whether or not that pair is a
  // swing.
  double previous_close = pairs.Get(start).X;
  std::int32_t trades = 0, counted = 0, wins = 0;
  for (std::int32_t j = start + 1; j < n && counted < criterion.AmountOfTrades; ++j) {
    const std::int32_t swing = swings.Get(j) * invert;
    if (swing == 0) continue;
    const TDoubleAndDouble& p = pairs.Get(j);
    // A low closes a short trade and buys; a high closes a long one and
    // sells.
    const bool at_low = swing < 0;
    // An unchanged close is a loss for both sides, as both comparisons are strict.
    const bool won = at_low ? p.X < previous_close : p.X > previous_close;
    ++trades;
    // The opening mark is the opposite of the first swing's own mark: if that swing is a low, the
    // trade closed there was a short, so the start gets a sell.
    if (trades == 1 && criterion.TradeMode == 0)
      AddMark(marks, pairs.Get(start).Tag, at_low ? -1 : 1, 0);
    // In mode 1 the first trade, which begins at the starting bar and not at a swing, is left out
    // of the count, so one more swing is needed to reach the requested number.
    const bool counts = !(trades == 1 && criterion.TradeMode == 1);
    std::int32_t flag = 0;
    if (counts) {
      ++counted;
      if (won) ++wins;
      flag = won ? 1 : -1;
    }
    AddMark(marks, p.Tag, at_low ? 1 : -1, flag);
    // Moves on after an uncounted trade too, because the next trade opens at this close.
    previous_close = p.X;
  }
  if (counted < criterion.AmountOfTrades) return kMissing;
  // Example for three trades: start 100, a high at 105 (won), a low at 98 (won), a high at 97
  // (lost, being below 98) give 100 * 2 / 3, about 66.67.
  return 100.0 * wins / counted;
}

double TwoTradesOutcome(const TQoraDoubleAndDoubleList& pairs, std::int32_t& low_index,
                        std::int32_t& high_index) {
  low_index = high_index = -1;
  std::int32_t lo = -1, hi = -1;
  for (std::int32_t i = 0; i < pairs.Count(); ++i) {
    const double f = pairs.Get(i).Y;
    // On equal forecasts the highest goes to the latest bar and the lowest to the earliest, as one
    // test accepts ties and the other doesn't.
    if (hi < 0 || f >= pairs.Get(hi).Y) hi = i;
    if (lo < 0 || f < pairs.Get(lo).Y) lo = i;
  }
  if (lo < 0 || hi < 0) return kMissing;
  low_index = pairs.Get(lo).Tag;
  high_index = pairs.Get(hi).Tag;
  // Ordered by time, so that a is the entry and b the exit whichever extreme came first.
  const TDoubleAndDouble& a = pairs.Get(std::min(lo, hi));
  const TDoubleAndDouble& b = pairs.Get(std::max(lo, hi));
  // The two tags are already set here, so a caller can get valid indexes along with a missing
  // outcome.
  if (lo == hi || a.Y == b.Y || a.X == b.X) return kMissing;
  // A positive product means both moved the same way: forecasts 0.2 to 0.8 with closes 100 to 103
  // give 0.6 * 3 and so 100.
  return (b.Y - a.Y) * (b.X - a.X) > 0 ? 100 : 0;
}

double ReconstructedForecastClose(const TNNWorkspace& ws, std::int32_t output, std::int32_t index,
                                  std::int32_t k) {
  if (output < 0 || output >= static_cast<std::int32_t>(ws.Outputs.size())) return kMissing;
  const TNNOutputResults& r = *ws.Results[static_cast<std::size_t>(output)];
  const double f = ValueOf(k == 0 ? r.NNView : r.LinearView, index);
  if (IsMissing(f)) return kMissing;
  // The bounds start inverted, so a range that finds no value and leaves them alone fails the test
  // below and gives missing.
  double lowest = 1e9, highest = -1e9;
  ws.Outputs[static_cast<std::size_t>(output)]->RangeByIndex(0, ws.TimeAxis.Count() - 1, lowest,
                                                             highest);
  if (IsMissing(lowest) || highest <= lowest) return kMissing;
  const TRPO_Reconstr& mapping = k == 0 ? r.NNReconstruction : r.LinearReconstruction;
  // A forecast of 0.3 in an output range of 0.2..0.6 goes in as 0.25. The range comes from the
  // output's values and not the forecast's, so the argument can fall outside 0..1.
  return mapping.Reconstruct((f - lowest) / (highest - lowest));
}

void AppendPerformanceLine(std::string& performance, const std::string& line) {
  if (!performance.empty()) performance += "<br>";
  performance += line;
}

std::string PerformanceMethodName(std::int32_t method) {
  // The order must match the case numbers in CompareDirections. The trailing spaces are part of
  // the text, since the caller appends the bracket directly.
  static constexpr const char* kNames[] = {"PMD (Primary moving direction)  ",
                                           "CD (Close direction)  ",
                                           "IAD (Interval average direction)  ",
                                           "LRD (Linear regression direction)  ",
                                           "PMD(Close) ",
                                           "PMD(Linear Regression) ",
                                           "CDR (Close direction reconstr.)"};
  return method >= 0 && method <= 6 ? kNames[method] : "";
}

namespace {

// The performance line of one model's outcome; "" when none is written.
std::string PerformanceLine(const TBT_Criterion& c, std::int32_t k, const TBTOutcome& v) {
  if (IsMissing(v.Value)) return "";
  const std::string x = std::to_string(c.BarsAfterLbc);
  std::string line = k == 0 ? "<b>NN Model: " : "<b>Linear Model: ";
  // Kinds 1, 3 and 5 yield move codes and fall to the default, so they are stored without a line
  // of text.
  switch (c.Kind) {
    case 0:
      return line + "Correlation (" + x + " bars after LBC)</b> = " + Fixed(v.Value, "%6.4f");
    case 9:
      return line + "Variance (" + x + " bars after LBC)</b> = " + Fixed(v.Value, "%6.4f");
    case 2:
      return line + "Coincidence NN Target (" + x +
             "bars after LBC)</b> = " + Fixed(v.Value, "%5.1f") + "%";
    case 4:
      return line + "Coincidence Close (" + x + "bars after LBC)</b> = " + Fixed(v.Value, "%5.1f") +
             "%";
    case 6:
      // Missing values have returned above, so the value here is 1 or -1.
      return line + PerformanceMethodName(c.DirectionMethod) + "(" + x + " bars after LBC)</b> " +
             (v.Value == 1 ? "positive" : "negative");
    case 7:
      return line + std::to_string(c.AmountOfTrades) +
             " trades after LBC)</b> = " + Fixed(v.Value, "%6.2f") + "% win";
    case 8:
      return line + "2 trades " + std::to_string(c.TwoTradesWindow) +
             " bars after LBC)</b> = " + Fixed(v.Value, "%6.2f") + "% win";
    default:
      return "";
  }
}

}  // namespace

// Criteria form the outer loop, so that each range is calculated once and then read for all
// outputs and both models.
void ScoreBackTestingCriteria(
    TNNWorkspace& ws, TBack_Testing_Info& info,
    const std::function<void(std::int32_t, std::int32_t)>& calculate_range,
    std::string& performance, std::vector<std::string>& validation, TCriteriaScoringLists* lists) {
  // Emptied before the checks below, so that an early return can't leave the texts or marks of a
  // previous step.
  performance.clear();
  validation.clear();
  ws.TradeMarks.Clear();
  if (ws.Table == nullptr || ws.Outputs.empty() || ws.LbcIndex() < 0) return;
  const TScoringView view(ws);
  const std::int32_t model = info.CurrentModel, step = info.CurrentStep;
  const std::int32_t first = ws.LbcIndex() + info.SingularShift;
  // Outputs beyond kMaxNNOutputs are neither scored nor validated.
  const auto outputs = std::min(static_cast<std::int32_t>(ws.Outputs.size()), kMaxNNOutputs);
  const std::int32_t last_index = view.Count() - 1;
  const std::int32_t last_bar = view.LastBarIndex();

  // Used when the caller passes no lists; the references below then point into it, so it has to
  // live as long as they do.
  TCriteriaScoringLists own;
  TCriteriaScoringLists& work = lists != nullptr ? *lists : own;
  TQoraDoubleAndDoubleList& pairs = work.Pairs;
  TQoraDoubleAndDoubleList& highs = work.Highs;
  TQoraDoubleAndDoubleList& lows = work.Lows;
  for (std::int32_t c = 0; c < info.CriterionCount(); ++c) {
    const TBT_Criterion& cr = info.Criteria[static_cast<std::size_t>(c)];
    std::int32_t from = 0, to = 0;
    CriterionRange(cr, first, info.General.TradesWindow, last_bar, from, to);
    from = std::max(from, 0);
    to = std::min(to, last_index);
    // An empty range, such as a start past the end of the axis, skips the calculation but not the
    // scoring below, which then works with empty or missing data.
    if (from <= to && calculate_range) calculate_range(from, to);
    // These criteria compare reconstructed values, so the lines are rebuilt once per criterion,
    // after the forecasts have been calculated and before any pair is read.
    const bool reconstructed = ((cr.Kind == 0 || cr.Kind == 9) && cr.CompareMode == 2) ||
                               (cr.Kind == 6 && cr.DirectionMethod == kMethodCloseReconstructed);
    if (reconstructed && from <= to && ws.Operations && ws.ViewReconstructed == 0)
      ws.Operations->ReconstructLines(ws, to, TNNLineSet::View);

    for (std::int32_t o = 0; o < outputs; ++o)
      for (std::int32_t k = 0; k < 2; ++k) {
        if (!info.InResults(model, o, k, step, c)) continue;
        TBTOutcome& cell = info.Outcome(model, o, k, step, c);
        // Starts as a copy of the stored cell, because several kinds set just Value and the rest
        // of the cell has to survive the write back.
        TBTOutcome v = cell;
        // Cleared when the needed bars don't exist; the cell then keeps what it held and no line
        // is written.
        bool store = true;
        switch (cr.Kind) {
          case 0:
          case 9: {
            view.Pairs(o, k, first, std::min(first + cr.BarsAfterLbc, to), cr.CompareMode != 0,
                       pairs);
            if (cr.Kind == 0) {
              v = {pairs.Correlation(0), pairs.FitStatistic(1)};
            } else if (pairs.Count() == 0) {
              v = {kMissing, kMissing};
            } else {
              // The variance looks at the last pair alone: an actual 50 with a forecast 48 gives 2
              // * 100 / 50 = 4 per cent. An actual of 0 gives 0 to avoid the division.
              const TDoubleAndDouble& p = pairs.Get(pairs.Count() - 1);
              const double variance = p.X == 0 ? 0 : std::fabs(p.X - p.Y) * 100 / std::fabs(p.X);
              v = {variance, variance};
            }
            if (k == 0) info.Forecast(model, o, k, step, c) = v;
            break;
          }
          case 1:
          case 3: {
            const bool close = cr.Kind == 3;
            // Both ends of the move must exist. Axis index first + 1 is history bar first + 2,
            // hence that bound for the close.
            if (first + 1 > last_index || first < 0 || (close && view.Bars() < first + 2)) {
              store = false;
              break;
            }
            const double a0 = close ? view.Close(first) : view.Target(o, first);
            const double a1 = close ? view.Close(first + 1) : view.Target(o, first + 1);
            v.Value =
                NextBarMoveCode(view.Forecast(o, k, first), view.Forecast(o, k, first + 1), a0, a1);
            break;
          }
          case 5: {
            if (first < 2 || first + 1 > last_index || view.Bars() < first + 3) {
              store = false;
              break;
            }
            // The same close starts both moves, so the reconstructed and the real next close are
            // compared with one reference: 100 with 102 forecast and 99 reached gives
            // kMoveForecastUpPriceDown.
            const double c0 = view.Close(first);
            v.Value = NextBarMoveCode(c0, ReconstructedForecastClose(ws, o, first + 1, k), c0,
                                      view.Close(first + 1));
            break;
          }
          case 2:
          case 4:
            view.Pairs(o, k, first, std::min(first + cr.BarsAfterLbc, to), cr.Kind == 4, pairs);
            v.Value = pairs.ConcordancePercent();
            break;
          case 6: {
            const std::int32_t end = std::min(first + cr.BarsAfterLbc, std::min(to, last_bar));
            view.Pairs(o, k, first, end, true, pairs);
            // Starts a bar later than the closes, since that first close is the reference and the
            // range of its own bar lies partly before it.
            view.FieldPairs(o, k, first + 1, end, kHigh, highs);
            view.FieldPairs(o, k, first + 1, end, kLow, lows);
            double direction = kMissing;
            const double agreement =
                CompareDirections(cr.DirectionMethod, pairs, highs, lows, direction);
            v = {agreement, agreement};
            // Written for both models, unlike the kinds that copy the net's outcome here, and also
            // when the agreement is missing.
            info.Forecast(model, o, k, step, c) = {direction, direction};
            break;
          }
          case 7: {
            view.Pairs(o, k, from, std::min(to, last_bar), true, pairs);
            const double win = TradesWinPercent(pairs, first, cr, &ws.TradeMarks);
            v = {win, win};
            if (k == 0) info.Forecast(model, o, k, step, c) = v;
            break;
          }
          case 8: {
            view.Pairs(o, k, from, std::min(to, last_bar), true, pairs);
            std::int32_t low = -1, high = -1;
            const double outcome = TwoTradesOutcome(pairs, low, high);
            v = {outcome, outcome};
            if (k == 0) info.Forecast(model, o, k, step, c) = v;
            // Just the net's trade on the first output is marked; other outputs and the linear
            // model are scored without marks.
            if (o == 0 && k == 0 && !IsMissing(outcome)) {
              const std::int32_t flag = outcome == 100 ? 1 : -1;
              const std::array<std::pair<std::int32_t, double>, 2> marks{
                  {{low, 1.0}, {high, -1.0}}};
              // Marks are added in time order: a low at 520 and a high at 510 put the sell first.
              // Both carry the same flag because they are two ends of one trade.
              const bool low_first = low < high;
              AddMark(&ws.TradeMarks, marks[low_first ? 0 : 1].first,
                      marks[low_first ? 0 : 1].second, flag);
              AddMark(&ws.TradeMarks, marks[low_first ? 1 : 0].first,
                      marks[low_first ? 1 : 0].second, flag);
            }
            break;
          }
          default:
            store = false;
            break;
        }
        if (!store) continue;
        cell = v;
        const std::string line = PerformanceLine(cr, k, v);
        if (!line.empty()) AppendPerformanceLine(performance, line);
      }
  }

  // Validation: the forecasts before the LBC must follow the targets.
  const TBackTestingSettings& settings = BackTestingSettings();
  if (settings.ValidateInterval == 0) return;
  // With first 500 and an interval of 100 this checks 400..500, the starting index included.
  const std::int32_t from = std::max(1, first - settings.ValidateInterval);
  const std::int32_t to = std::min(first, last_index);
  // The criteria may have calculated other ranges, so the forecasts for these bars have to be
  // filled in now.
  if (from <= to && calculate_range) calculate_range(from, to);
  for (std::int32_t o = 0; o < outputs; ++o)
    for (std::int32_t k = 0; k < 2; ++k) {
      view.Pairs(o, k, from, to, false, pairs);
      const double r = pairs.Correlation(0);
      if (!IsMissing(r))
        validation.push_back(ws.Outputs[static_cast<std::size_t>(o)]->ShortName +
                             (k == 0 ? " NN r=" : " LIN r=") + StrFormat("%5.3f", r) + " " +
                             (r >= settings.MinR ? "OK" : "NOT"));
      // A missing correlation fails as well, though it leaves no line in the validation list.
      if (!IsMissing(r) && r >= settings.MinR) continue;
      for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
        if (info.InResults(model, o, k, step, c))
          info.Outcome(model, o, k, step, c).Value = kMissing;
    }
}

}  // namespace pendrel
