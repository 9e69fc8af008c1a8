#include "analysis/signals/buy_sell_signals.h"

#include <set>

#include "foundation/lists/typed_lists.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

void InitEconomicSettings(TEconomicSettings& economics) {
  economics = TEconomicSettings{};
}

namespace {

// Inline: settlement runs it once per signal.
inline void Settle(const TEconomicSettings& economics, double& capital, double& profit, double move,
                   double entry) {
  // The position is sized on the entry price; without one there is nothing
  // to size, and dividing by it would spread infinities through the curves.
  if (entry == 0) return;
  const double c = capital;
  const double cost =
      economics.CommissionUnit == 1 ? c * economics.Commission / 100 : economics.Commission;
  const double r = (move - 2 * economics.Spread) * (economics.Leverage / 100.0) * c / entry - cost;
  profit += r;
  capital = c + r * economics.Reinvest / 100.0;
}

// The side a signal settles: true for a short result.
bool SettlesShort(double signal, std::int32_t direction) {
  return (signal > 0) == (direction == 0);
}

}  // namespace

void CloseShortTrade(const TEconomicSettings& economics, double& capital, double& profit,
                     double entry, double exit) {
  Settle(economics, capital, profit, entry - exit, entry);
}

void CloseLongTrade(const TEconomicSettings& economics, double& capital, double& profit,
                    double entry, double exit) {
  Settle(economics, capital, profit, exit - entry, entry);
}

void TBSS_List::Del_Contradictional_Signals() {
  std::set<std::int32_t> noted;
  for (std::int32_t i = 0; i + 1 < Count(); ++i) {
    const TDoubleAndInt& a = Get(i);
    const TDoubleAndInt& b = Get(i + 1);
    if (a.Int1 == b.Int1 && a.Value * b.Value < 0) noted.insert(a.Int1);
  }
  if (noted.empty()) return;
  TQoraIntegerList gone;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (noted.count(Get(i).Int1) != 0) gone.Add(i);
  DeleteIndexes(gone);
}

void TBSS_List::Generate_BSS(std::int32_t kind, TBSS_List& dest) {
  dest.Clear();
  Del_Contradictional_Signals();
  if (Count() == 0) return;
  if (kind == 0) {
    double reference = Get(0).Value;
    dest.Add(reference, Get(0).Int1, 0);
    for (std::int32_t i = 1; i < Count(); ++i) {
      const TDoubleAndInt& s = Get(i);
      if (s.Value * reference < 0) {
        dest.Add(s.Value, s.Int1, 0);
        reference = s.Value;
      }
    }
  } else if (kind == 1) {
    for (std::int32_t i = 0; i < Count(); ++i) {
      const TDoubleAndInt& s = Get(i);
      if (i == 0 || s.Int1 != Get(i - 1).Int1) dest.Add(s.Value, s.Int1, 0);
    }
  }
}

void TBSS_List::Generate_BSS1(std::int32_t kind) {
  TBSS_List reduced;
  Generate_BSS(kind, reduced);
  Clear();
  for (std::int32_t i = 0; i < reduced.Count(); ++i)
    Add(reduced.Get(i).Value, reduced.Get(i).Int1, 0);
}

void TBSS_List::Trades(std::int32_t kind, std::int32_t direction,
                       const TEconomicSettings& economics, const TTime_Set& history,
                       TBSS_List& traded, TBSS_List& profit_curve, TBSS_List& capital_curve) {
  traded.Clear();
  profit_curve.Clear();
  capital_curve.Clear();
  Generate_BSS(kind, traded);
  double capital = economics.InitialCapital;
  double profit = 0;
  std::int32_t last_bar = 1;
  auto settle = [&](double signal, double entry, double exit) {
    if (direction != 0 && direction != 1) return;
    Settle(economics, capital, profit,
           SettlesShort(signal, direction) ? entry - exit : exit - entry, entry);
  };
  auto add_points = [&](std::int32_t bar) {
    profit_curve.Add(profit, bar, 0);
    capital_curve.Add(capital, bar, 0);
  };
  // A signal off the history has no prices: it is passed over as if the
  // caller had not given it.
  auto close_of = [&](std::int32_t bar) { return history.Bar(bar)->Fields[kClose]; };
  // Each trade is sized on the capital the one before left, so the trades
  // form one chain, and a bar's prices lie apart from the next one's: a
  // load that waits until the chain reaches it stalls the chain. The bars
  // a few signals ahead are fetched meanwhile.
  constexpr std::int32_t kAhead = 16;
  auto fetch_ahead = [&](std::int32_t i) {
    if (i + kAhead < traded.Count())
      if (const TSingle_Time_Set* bar = history.Bar(traded.Get(i + kAhead).Int1))
        __builtin_prefetch(&bar->Fields[kOpen]);
  };
  if (kind == 0) {
    bool opened = false;
    double entry = 0;
    for (std::int32_t i = 0; i < traded.Count(); ++i) {
      fetch_ahead(i);
      const TDoubleAndInt& s = traded.Get(i);
      if (history.Bar(s.Int1) == nullptr) continue;
      if (!opened) {
        opened = true;
        entry = close_of(s.Int1);
        add_points(0);
        continue;
      }
      if (s.Value == 0) continue;
      const double exit = close_of(s.Int1);
      settle(s.Value, entry, exit);
      entry = exit;
      add_points(s.Int1);
    }
  } else if (kind == 1) {
    for (std::int32_t i = 0; i < traded.Count(); ++i) {
      fetch_ahead(i);
      const TDoubleAndInt& s = traded.Get(i);
      const TSingle_Time_Set* bar = history.Bar(s.Int1);
      if (bar == nullptr) continue;
      double entry = bar->Fields[kOpen];
      const double exit = bar->Fields[kClose];
      if (entry == exit && s.Int1 != 1 && history.Bar(s.Int1 - 1) != nullptr)
        entry = close_of(s.Int1 - 1);
      if (entry == exit) {
        add_points(last_bar);
        continue;
      }
      if (s.Value != 0) {
        settle(s.Value, entry, exit);
        add_points(s.Int1);
      }
      last_bar = s.Int1;
    }
  }
}

}  // namespace pendrel
