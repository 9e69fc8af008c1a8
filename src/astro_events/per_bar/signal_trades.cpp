/*
 * Turns signals over the dynamic bars into an alternating sequence, and plays a sequence of
 * signals as trades. Both functions read prices through TBarPrices, which maps a bar to its moment
 * and the moment to the nearest price bar. The filter rewrites the caller's signals in place; the
 * simulation only reads them and does not need them filtered, since it also accepts several buys
 * or sells in a row. Both go through the bars in ascending order, because each decision depends on
 * the price of the signal taken before.
 */
#include "astro_events/per_bar/signal_trades.h"

#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// The prices of the dynamic bars as the signals see them.
class TBarPrices {
 public:
  explicit TBarPrices(const TFindDynamic& table)
      : table_(table),
        history_(table.History()),
        last_bar_moment_(history_.BarCount() > 0 ? history_.Bar(history_.BarCount())->Moment
                                                 : kMissing) {}

  double Moment(std::int32_t bar) const { return table_.TimeOfBar(bar); }
  // The Close of the price bar nearest to the bar's moment; 1e10 for none.
  double Price(std::int32_t bar) const {
    const TSingle_Time_Set* b = history_.Bar(history_.BarIndexAtTime(0, Moment(bar)));
    return b != nullptr ? b->Fields[kClose] : kMissing;
  }
  // With an empty history the last moment is 1e10 and no bar counts as future.
  bool IsFuture(std::int32_t bar) const {
    return !IsMissing(last_bar_moment_) && Moment(bar) > last_bar_moment_;
  }
  const TTime_Set& History() const { return history_; }

 private:
  // Held by reference, so the table and its history must outlive this object.
  const TFindDynamic& table_;
  const TTime_Set& history_;
  double last_bar_moment_;
};

// The signal of a bar as the trades read it: rounded, 0 for none.
int TradeSignal(double value) {
  if (IsMissing(value) || !std::isfinite(value)) return 0;
  // Only a rounded -1 buys: -1.2 becomes -1 and 0.3 becomes 0, while -2 gives 1, a sell.
  const double s = std::nearbyint(value);
  return s == 0 ? 0 : (s == -1 ? -1 : 1);
}

std::string TradeLine(const TTime_Set& history, bool buy, double moment, double price) {
  std::string date;
  history.TimeToText(1, false, moment, false, true, false, date);
  return std::string(buy ? "Buy " : "Sell ") + date + "  " + StrFormat("%.2f", price) + "$";
}

}  // namespace

void FilterAlternatingSignals(const TFindDynamic& table, TDArray& signals,
                              double min_change_percent) {
  const TBarPrices prices(table);
  const std::int32_t first = signals.First(), last = signals.Last();
  std::int32_t anchor = first - 1;
  double reference = kMissing;
  for (std::int32_t b = first; b <= last; ++b) {
    if (signals.GetValue(b) != -1) continue;
    const double p = prices.Price(b);
    if (prices.IsFuture(b) || !IsMissing(p)) {
      anchor = b;
      reference = p;
      break;
    }
    signals.SetValue(b, 0);
  }
  if (anchor < first) return;
  // The search above zeroes only buys, so the sells before the anchor are cleared here.
  for (std::int32_t b = first; b < anchor; ++b) signals.SetValue(b, 0);

  // The anchor is a buy, so a sell must follow. The comparison below is exact: a 2 or a second -1
  // becomes 0.
  double expected = 1;
  for (std::int32_t b = anchor + 1; b <= last; ++b) {
    if (signals.GetValue(b) != expected) {
      signals.SetValue(b, 0);
      continue;
    }
    const double p = prices.Price(b);
    // Future bars need only alternate; so does every bar without a
    // distance to keep. A reference of 0 or none sets no distance.
    const double threshold = prices.IsFuture(b) ? 0 : min_change_percent / 100;
    bool accept = true;
    // With 2 per cent and a reference of 100, a sell at 101 moves 0.01 and is dropped, one at 103
    // moves 0.03 and is kept.
    if (threshold != 0) {
      if (IsMissing(p))
        accept = false;
      else if (reference != 0 && !IsMissing(reference))
        accept = std::fabs(p - reference) / reference >= threshold;
    }
    // A rejected signal leaves expected and reference alone, so a later one of the same direction
    // can still be taken, measured from the same price.
    if (!accept) {
      signals.SetValue(b, 0);
      continue;
    }
    expected = -expected;
    reference = p;
  }
}

TSignalTrades SimulateSignalTrades(const TFindDynamic& table, const TDArray& signals,
                                   std::vector<std::string>* trade_list) {
  TSignalTrades out;
  if (trade_list != nullptr) trade_list->clear();
  const TBarPrices prices(table);
  const TTime_Set& history = prices.History();
  const std::int32_t first = signals.First(), last = signals.Last();

  // A buy at 10 turns 1000 into 100 units, a sell at 12 makes 1200 of them, a buy at 8 gives 150
  // units and a sell at 10 gives 1500; the three trades after the first all win.
  double money = 0, units = 0, initial_money = 0, initial_units = 0;
  double last_price = kMissing;
  std::int32_t first_trade_bar = 0, previous_trade_bar = 0;
  std::int64_t holding = 0;
  for (std::int32_t b = first; b <= last; ++b) {
    const int s = TradeSignal(signals.GetValue(b));
    if (s == 0) continue;
    const bool buy = s == -1;
    double p = prices.Price(b);
    // A missing last_price means no priced trade yet, so after a first trade without a price the
    // next signal sets the starting money and units again.
    if (IsMissing(last_price)) {
      if (buy) {
        money = 1000;
        units = p == 0 ? 0 : 1000 / p;
      } else {
        units = 1;
        money = p;
      }
      initial_money = money;
      initial_units = units;
      last_price = p;
      first_trade_bar = previous_trade_bar = b;
      ++out.Trades;
      if (!IsMissing(p) && trade_list != nullptr)
        trade_list->push_back(TradeLine(history, buy, prices.Moment(b), p));
      continue;
    }
    // Trading at the last price counts as neither a win nor a loss.
    if (IsMissing(p)) p = last_price;
    if (!buy) {
      if (p > last_price) ++out.Wins;
      if (p < last_price) ++out.Losses;
      // Units stay set after a sell and money after a buy, so a second sell in a row revalues the
      // same units instead of adding to the money.
      money = units * p;
    } else if (p != 0) {
      units = money / p;
      if (p < last_price) ++out.Wins;
      if (p > last_price) ++out.Losses;
    }
    last_price = p;
    holding += b - previous_trade_bar;
    previous_trade_bar = b;
    ++out.Trades;
    if (trade_list != nullptr) trade_list->push_back(TradeLine(history, buy, prices.Moment(b), p));
  }

  const double step = history.TimeTick;
  if (out.Trades > 0)
    out.MeanDaysBetweenTrades = static_cast<double>(holding) * step / (out.Trades * DayInCenturies);
  double profit = 0, units_ratio = 0;
  if (out.Trades > 1) {
    profit = initial_money != 0 ? money / initial_money : 0;
    units_ratio = initial_units != 0 ? units / initial_units : 0;
  }
  // The rate of a span of no length, or of a profit of nothing, has no
  // yearly value.
  const double span = (previous_trade_bar - first_trade_bar) * step;
  double annual = kMissing;
  // The growth is compounded to 365.25 days: a ratio of 1.21 over two years gives 1.1, reported as
  // 110. The logarithm needs a ratio above 0.
  if (profit > 0 && span > 0 && std::isfinite(profit))
    annual = std::exp(std::log(profit) * 365.25 * DayInCenturies / span);

  double buy_price = kMissing, sell_price = kMissing;
  for (std::int32_t b = first + 1; b <= last && IsMissing(buy_price); ++b)
    if (signals.GetValue(b) <= -1) buy_price = prices.Price(b);
  for (std::int32_t b = last - 1; b >= first && IsMissing(sell_price); --b) {
    // The missing mark 1e10 would pass as a value of at least 1, hence the second test.
    const double v = signals.GetValue(b);
    if (v >= 1 && !IsMissing(v)) sell_price = prices.Price(b);
  }
  const double buy_hold =
      IsMissing(buy_price) || IsMissing(sell_price) || buy_price == 0 ? 1 : sell_price / buy_price;

  out.ProfitPct = profit * 100;
  out.UnitsPct = units_ratio * 100;
  // The missing mark is passed on unscaled, since 100 times 1e10 would no longer be the mark; an
  // overflow of the exponential also ends here.
  out.AnnualPct = IsMissing(annual) || !std::isfinite(annual) ? kMissing : annual * 100;
  out.BuyHoldPct = buy_hold * 100;
  return out;
}

}  // namespace pendrel
