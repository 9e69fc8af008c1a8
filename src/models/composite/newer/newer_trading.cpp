// The newer composite read as a trading signal (buys at its troughs, sells
// at its peaks, traded on the price history) and its correlation with the
// target oscillator.
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/signal_trades.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "models/composite/composite_term.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/newer/newer_internal.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/run_options.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;

}  // namespace

void TNewerCompositeModel::ComputeBuySellPoints() {
  if (table_ == nullptr || !table_->BarsFilled) return;
  if (!Options.ShowBuySell) {
    BuySellText.clear();
    ProfitPicture = 0;
    return;
  }
  EnsureSeries();
  const std::int32_t n = Cells();
  const std::int32_t first = std::clamp(BuySellFirstCell, 1, n);
  const std::int32_t last = std::clamp(BuySellLastCell, first, n);
  marks_ = std::make_unique<TDArray>(first, last);
  TDArray& marks = *marks_;
  marks.Fill(0);
  MarkTurningPoints(marks);

  // Trading starts with a buy and ends with a sell; the range's own ends
  // are not looked at.
  for (std::int32_t i = first + 1; i <= last - 1; ++i) {
    const double m = marks.GetValue(i);
    if (m == 0) continue;
    if (m == 1) marks.SetValue(i, 0);
    break;
  }
  for (std::int32_t i = last - 1; i >= first + 1; --i) {
    const double m = marks.GetValue(i);
    if (m == 0) continue;
    if (m == -1) marks.SetValue(i, 0);
    break;
  }
  if (Options.MinSpread != 0) FilterAlternatingSignals(*table_, marks, Options.MinSpread);
  RegroupMarks(marks, -1);
  RegroupMarks(marks, 1);
  SimulateTrades(marks);
  MakeBuySellText();
  ComputeCorrelation();
}

void TNewerCompositeModel::MarkTurningPoints(TDArray& marks) const {
  const TDArray& curve = *composite_;
  TQoraDoubleList values;
  double low = kMissing, high = -kMissing;
  for (std::int32_t i = marks.First(); i <= marks.Last(); ++i) {
    const double v = curve.GetValue(i);
    values.Add(v);
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  const double threshold = (high - low) * Options.Swing / 100;
  // A flat (or empty) curve has no swing: a threshold of 0 would make a
  // turning point of every cell.
  if (!(threshold > 0)) return;
  TQoraIntegerList zigzag;
  values.MarkTurningPoints(0, values.Count() - 1, threshold, zigzag);
  for (std::int32_t k = 0; k < zigzag.Count(); ++k)
    marks.SetValue(marks.First() + k, zigzag.Get(k));
}

// Between two successive marks of the kind `around` the mark of the other
// kind moves to the composite's extreme there: the highest value for a sell
// between two buys, the lowest for a buy between two sells.
void TNewerCompositeModel::RegroupMarks(TDArray& marks, double around) const {
  const TDArray& curve = *composite_;
  const std::int32_t n = Cells(), last = marks.Last();
  const auto next = [&](std::int32_t from, double kind) {
    for (std::int32_t j = from + 1; j <= last; ++j)
      if (!IsMissing(curve.GetValue(j)) && marks.GetValue(j) == kind) return j;
    return from;
  };
  const double moved = -around;
  std::int32_t a = marks.First() - 1, b = 0;
  do {
    a = next(a, around);
    b = next(a, around);
    if (a < 1 || a > n || b < 1 || b > n) break;
    const std::int32_t c = next(a, moved);
    if (a == b || c == a) continue;
    std::int32_t best = c;
    double best_value = curve.GetValue(c);
    for (std::int32_t j = a + 1; j <= b - 1; ++j) {
      const double v = curve.GetValue(j);
      if (IsMissing(v)) continue;
      if (moved > 0 ? v > best_value : v < best_value) {
        best = j;
        best_value = v;
      }
    }
    marks.SetValue(c, 0);
    marks.SetValue(best, moved);
  } while (a != b);
}

void TNewerCompositeModel::SimulateTrades(const TDArray& marks) {
  // A buy at a price of 0 cannot spend the money: it is left out of the
  // trades (the first mark only opens the account, at any price).
  TDArray traded(marks.First(), marks.Last());
  const TTime_Set& history = table_->History();
  bool opened = false;
  for (std::int32_t i = marks.First(); i <= marks.Last(); ++i) {
    double m = marks.GetValue(i);
    if (m != 0 && opened && m == -1) {
      const TSingle_Time_Set* bar = history.Bar(history.BarIndexAtTime(0, table_->TimeOfBar(i)));
      if (bar != nullptr && bar->Fields[kClose] == 0) m = 0;
    }
    if (m != 0) opened = true;
    traded.SetValue(i, m);
  }
  const TSignalTrades t = SimulateSignalTrades(*table_, traded, &TradesLog);
  TradeProfit = t.ProfitPct;
  TradeBuyHold = t.BuyHoldPct;
  TradeAnnual = IsMissing(t.AnnualPct) ? 0 : t.AnnualPct;
  TradeShareRatio = t.UnitsPct;
  TradeActions = t.Trades;
  TradeAverageLength = t.MeanDaysBetweenTrades;
  TradeGains = t.Wins;
  TradeLosses = t.Losses;
}

void TNewerCompositeModel::MakeBuySellText() {
  BuySellText.clear();
  ProfitPicture = 0;
  if (TradeProfit == 0) return;
  std::string text = "Profit=" + ColouredResult(TradeProfit - 100) +
                     "%  (B/H=" + ColouredResult(TradeBuyHold - 100) +
                     "%)  Annual=" + ColouredResult(TradeAnnual - 100) + "%   " +
                     std::to_string(TradeActions) + " act";
  if (TradeAverageLength != 0)
    text += " , av.l=" + PeriodToStr(0, static_cast<long double>(TradeAverageLength));
  const std::int32_t judged = TradeGains + TradeLosses;
  if (judged > 0) {
    text += std::string(" ") + kStyledRed + std::to_string(TradeGains) + "(" +
            FloatToFixed(3, 1, TradeGains * 100.0 / judged) + "%) gains" + " " + kStyledBlue +
            std::to_string(TradeLosses) + " losses";
  }
  BuySellText = CutToShort(text);
  ProfitPicture = TradeProfit - 100 > 0 ? 1 : 2;
}

void TNewerCompositeModel::ComputeCorrelation() {
  CompositeCorrelation = kMissing;
  CorrelationPointCount = 0;
  CorrelationPairs.Clear();
  if (table_ == nullptr) return;
  EnsureSeries();
  const std::int32_t n = Cells(), lbc = LbcCell(), verify = VerifyEndCell();
  const std::int32_t interval = Options.CorrelationInterval;
  std::int32_t from = 1, to = lbc;
  CorrelationIntervalCells(interval, lbc, verify, n, from, to);

  // The target per bar: the oscillator of the close against its average
  // over the trend period, or the indicator itself for "Index Itself".
  TIndicatorSettings settings = Options.TargetSettings;
  if (Options.Algorithm != kSimpleIndexTarget) {
    settings = TIndicatorSettings{};
    settings.SetKind(3);
    settings.SetRpoWindow1(1);
    settings.SetRpoWindow2(TrendPeriod);
    settings.SetRpoWindow3(TrendPeriod);
    settings.SetRpoMethod(1);
    settings.SetRpoField(kClose);
  }
  TTempArray values(1);
  IndicatorPerBar(table_->History(), settings, values);
  const TDArray& curve = *composite_;
  for (std::int32_t i = from; i <= to; ++i) {
    const std::int32_t b = BarNearCell(*table_, i);
    if (b < 0) continue;
    CorrelationPairs.Add(curve.GetValue(i), b <= values.Count() ? values[b] : kMissing, 0);
    ++CorrelationPointCount;
  }
  if (CorrelationPairs.Count() > 0) CompositeCorrelation = CorrelationPairs.Correlation(0);

  const std::int32_t minimum = RunOptions().MinCorrelationPoints;
  if (!IsMissing(CompositeCorrelation) && minimum < CorrelationPointCount &&
      CyclesBeforeLbc() > 2.0) {
    Panel8Text = "Correlation=" + StrFormat("%7.4f", CompositeCorrelation);
    Panel8Color = CompositeCorrelation > 0 ? kRed : kBlue;
  } else {
    Panel8Text =
        std::string("not enough info. (") + CorrelationIntervalName(interval) + " interval)";
  }
  const TDArray& target = *target_;
  std::int32_t known = 0;
  for (std::int32_t i = from; i <= to; ++i)
    if (!IsMissing(target.GetValue(i))) ++known;
  HasEnoughPoints = minimum < known;
}

}  // namespace pendrel
