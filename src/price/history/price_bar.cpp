/*
 * Derives the values of a single bar from its own fields, from the statistics stored in it and
 * from its neighbours, reached through Prev and Next. FieldValue maps a field code to a raw field,
 * a formula or a stored statistic, and hands the remaining codes to the stochastic, change,
 * direction and regression methods. The load completion calls PriceChange and DirectionalMove
 * while it fills the statistics, so a bar's Prev must be set, and the earlier bars linked, before
 * they run. Most formulas answer an unknown input or a zero divisor with kMissing; Direction,
 * BandExit and PriceChange answer with 0.
 */
#include "price/history/price_bar.h"

#include <algorithm>
#include <cmath>

#include "foundation/lists/xy_series_list.h"
#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

bool Known(double x) {
  return !IsMissing(x);
}
bool KnownNonZero(double x) {
  return Known(x) && x != 0;
}
// Zero gives 0 here, so an unchanged price counts as neither up nor down.
double Sign(double x) {
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

// Same windows in the same order as the stochastics of the load completion, so one code offset
// picks both the period here and its smoothed values in Stats.
constexpr int kStochasticPeriods[4] = {9, 14, 20, 30};
constexpr int kRocLags[6] = {2, 5, 9, 14, 20, 30};

}  // namespace

TSingle_Time_Set::TSingle_Time_Set() {
  Stats.fill(kMissingSingle);
  Stats[1] = Stats[2] = Stats[3] = 0;  // S2..S4
}

// Moment, the links and GradedUpDown keep their values. S2..S4 become missing here, while a newly
// constructed bar has 0 in them.
void TSingle_Time_Set::Reset() {
  Fields.fill(kMissing);
  Stats.fill(kMissingSingle);
}

// Prev is copied as a link, so the copy measures its changes against the same earlier bar as the
// source. Next keeps what it had.
void TSingle_Time_Set::Assign(const TSingle_Time_Set& source) {
  Moment = source.Moment;
  Flags = source.Flags;
  Stats = source.Stats;
  Prev = source.Prev;
  Fields = source.Fields;
  GradedUpDown = source.GradedUpDown;
  FurtherSingles = source.FurtherSingles;
}

// Negative offsets go back and positive ones forward: -2 takes two Prev steps, 0 returns this bar.
// The result is nullptr once the chain ends before the offset is used up.
const TSingle_Time_Set* TSingle_Time_Set::BarAtOffset(int k) const {
  const TSingle_Time_Set* bar = this;
  for (; k < 0 && bar != nullptr; ++k) bar = bar->Prev;
  for (; k > 0 && bar != nullptr; --k) bar = bar->Next;
  return bar;
}

// Gives 1 for values in price units and 100 for percentage-scale indicators. Differences of two
// indicators, such as codes 37..40, can be negative and fall under 0 with the rest.
int FieldPanelKinds(int code) {
  if ((code >= 0 && code <= 3) || (code >= 10 && code <= 13)) return 1;
  const bool scale_100 = code == 6 || code == 28 || (code >= 29 && code <= 36) ||
                         (code >= 41 && code <= 44) || (code >= 49 && code <= 56);
  return scale_100 ? 100 : 0;
}

double TSingle_Time_Set::FieldValue(int code) const {
  const double O = Fields[kOpen], H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  const TSingle_Time_Set* p = Prev;
  // Without a previous bar these become missing, so the formulas below yield kMissing through
  // their usual checks.
  const double pO = p ? p->Fields[kOpen] : kMissing;
  const double pH = p ? p->Fields[kHigh] : kMissing;
  const double pL = p ? p->Fields[kLow] : kMissing;
  const double pC = p ? p->Fields[kClose] : kMissing;
  const bool close_ok = KnownNonZero(C);
  // a - b in per cent of the close.
  const auto percent_of_close = [&](double a, double b) {
    return Known(a) && Known(b) && close_ok ? (a - b) * 100 / C : kMissing;
  };
  const auto both = [](double a, double b) { return Known(a) && Known(b) ? a - b : kMissing; };
  // (C - A) * 100 / |A|, the relative distance from an average.
  const auto from_average = [&](double price, double average) {
    // Dividing by the magnitude keeps the sign meaningful for negative averages: a price of -8
    // against -10 gives +20, above the average.
    return Known(price) && KnownNonZero(average) ? (price - average) * 100 / std::fabs(average)
                                                 : kMissing;
  };

  if (code < 0 || code >= kPriceFieldCodeCount) return kMissing;
  if (code <= 6) return Fields[static_cast<std::size_t>(code)];
  switch (code) {
    case 7:
      return percent_of_close(H, L);
    case 8:
      // A bar without a range has no body to measure, so its change from the previous close stands
      // in.
      if (H == L) return p ? percent_of_close(C, pC) : kMissing;
      return percent_of_close(C, O);
    case 9:
      return percent_of_close(O, L);
    case 10:
      return Known(O) && Known(C) ? std::max(C, O) : kMissing;
    case 11:
      return Known(O) && Known(C) ? std::min(C, O) : kMissing;
    case 12:
      return Known(H) && Known(L) && Known(C) ? (H + L + C) / 3 : kMissing;
    case 13:
      return Known(H) && Known(L) ? (H + L) / 2 : kMissing;
    case 14:
      return Stat(2);
    case 15:
      // A fraction, unlike its neighbours.
      return Known(O) && Known(pL) && close_ok ? (O - pL) / C : kMissing;
    case 16:
      return percent_of_close(O, pH);
    case 17:
      return percent_of_close(O, pC);
    case 18:
      return percent_of_close(O, pO);
    case 19:
      return percent_of_close(C, pL);
    case 20:
      return percent_of_close(C, pH);
    case 21:
      return percent_of_close(C, pC);
    case 22:
      return percent_of_close(C, pO);
    case 23:
      return percent_of_close(H, pC);
    case 24:
      return percent_of_close(H, pH);
    case 25:
      return percent_of_close(L, pL);
    case 26:
      return percent_of_close(L, pC);
    case 27:
      return Stat(3);
    case 28:
      return Stat(4);
    case 67:
      return Stat(13);
    case 68:
      return Stat(14);
    case 69:
      return Stat(15);
    case 70: {
      const double s13 = Stat(13);
      return Known(s13) && Known(C) && Known(O) && Known(H) && Known(L) && H != L
                 ? (C - O) * s13 / (H - L)
                 : kMissing;
    }
    case 71:
      return Stat(1);
    case 81:
      return HurstExponent(50);
    case 82: {
      if (!KnownNonZero(C) || !KnownNonZero(pC)) return kMissing;
      const double ratio = C / pC;
      // An unchanged close has no value here rather than 0, and closes of opposite sign have no
      // logarithm. A close of 102 after 100 gives about 0.0198.
      return ratio > 0 && ratio != 1 ? std::log(ratio) : kMissing;
    }
    case 83:
      return close_ok && Known(pC) ? Sign(C - pC) : kMissing;
    case 84:
      // Comparing the sums of High and Low gives the same sign as comparing the midpoints, without
      // halving.
      return Known(H) && Known(L) && Known(pH) && Known(pL) ? Sign((H + L) - (pH + pL)) : kMissing;
    case 85:
      return Known(H) && Known(L) && Known(pC) ? Sign((H + L) - 2 * pC) : kMissing;
    case 86:
      return Known(H) && Known(pH) ? Sign(H - pH) : kMissing;
    case 87:
      return Known(L) && Known(pL) ? Sign(L - pL) : kMissing;
    case 88:
      // The factor 0.5 turns the sums into midpoints, and the result is a fraction: sums of 204
      // and 200 with a close of 100 give 0.02.
      return close_ok && Known(H) && Known(L) && Known(pH) && Known(pL)
                 ? ((H + L) - (pH + pL)) * 0.5 / C
                 : kMissing;
    case 89:
      return close_ok && Known(H) && Known(L) && Known(pC) ? ((H + L) - 2 * pC) * 0.5 / C
                                                           : kMissing;
    case 90:
      return GradedUpDown;
    case 91: {
      const double ma3 = Stat(24), ma7 = Stat(26);
      if (!KnownNonZero(H) || !KnownNonZero(L) || !KnownNonZero(ma3) || !KnownNonZero(ma7))
        return kMissing;
      // The side of the 3-bar average on which the midpoint lies decides which extreme is measured
      // against the 7-bar average.
      return from_average((H + L) / 2 > ma3 ? H : L, ma7);
    }
    case 92:
    case 93:
    case 94:
    case 95: {
      // The slots of the 3-, 7-, 14- and 50-bar averages of the close.
      static constexpr int kAverageSlot[4] = {24, 26, 28, 32};
      const double average = Stat(kAverageSlot[code - 92]);
      if (p == nullptr || !KnownNonZero(H) || !KnownNonZero(L) || !KnownNonZero(average))
        return kMissing;
      return from_average((H + L) / 2 > pC ? H : L, average);
    }
    default:
      break;
  }
  // The unsmoothed value is worked out on demand by walking back; S5..S8 hold its 3-bar average
  // and S9..S12 the average of that.
  if (code >= 29 && code <= 32) return Stochastic(kStochasticPeriods[code - 29]);
  if (code >= 33 && code <= 36) return Stat(5 + code - 33);
  if (code >= 37 && code <= 40)
    return both(Stochastic(kStochasticPeriods[code - 37]), Stat(5 + code - 37));
  if (code >= 41 && code <= 44) return Stat(9 + code - 41);
  if (code >= 45 && code <= 48) return both(Stat(5 + code - 45), Stat(9 + code - 45));
  if (code >= 49 && code <= 52) return Stat(16 + code - 49);
  if (code >= 53 && code <= 56) return Stat(20 + code - 53);
  if (code >= 57 && code <= 60) return both(Stat(16 + code - 57), Stat(20 + code - 57));
  if (code >= 61 && code <= 66) return PercentChange(kRocLags[code - 61], kClose);
  if (code >= 72 && code <= 80) return from_average(C, Stat(24 + code - 72));
  // The lag comes from the code: 98 compares the High with the one 3 bars earlier.
  if (code >= 96 && code <= 100) return Direction(code - 95, kHigh, false);
  if (code >= 101 && code <= 105) return Direction(code - 100, kLow, false);
  return Direction(code - 105, kClose, false);  // 106..110
}

// Covers this bar and up to n - 1 earlier ones. The load completion computes the same extremes
// over arrays, so the comparisons and the minimum must stay in step with it.
void TSingle_Time_Set::StochasticRange(int n, int minimum, double& lowest, double& highest) const {
  lowest = Fields[kLow];
  highest = Fields[kHigh];
  int taken = 1;
  const TSingle_Time_Set* bar = this;
  while (taken < n) {
    bar = bar->Prev;
    if (bar == nullptr) {
      // At the start of the history a shorter window still counts from `minimum` bars on: with n =
      // 14 and minimum 7, the sixth bar has no range and the seventh uses seven bars.
      if (taken < minimum) lowest = highest = kMissing;
      return;
    }
    // A missing High wins the maximum, so a gap in the data shows as no value.
    highest = std::max(highest, bar->Fields[kHigh]);
    lowest = std::min(lowest, bar->Fields[kLow]);
    ++taken;
  }
}

double TSingle_Time_Set::Stochastic(int n) const {
  double lowest = 0;
  double highest = 0;
  StochasticRange(n, n / 2, lowest, highest);
  const double C = Fields[kClose];
  // A flat range would divide by zero. Otherwise a close of 105 between 90 and 110 gives 75.
  if (!Known(C) || !Known(highest) || !Known(lowest) || highest == lowest) return kMissing;
  return (C - lowest) * 100 / (highest - lowest);
}

double TSingle_Time_Set::PercentChange(int lag, int field) const {
  const TSingle_Time_Set* earlier = BarAtOffset(-lag);
  if (earlier == nullptr || field < 0 || field >= kBarFieldCount) return kMissing;
  const double now = Fields[static_cast<std::size_t>(field)];
  const double then = earlier->Fields[static_cast<std::size_t>(field)];
  if (!KnownNonZero(now) || !KnownNonZero(then)) return kMissing;
  return (now - then) * 100 / then;
}

// A result of 0 means equal values, but also a missing bar, an unknown value or, with
// same_session, a bar of another session.
double TSingle_Time_Set::Direction(int lag, int field, bool same_session) const {
  const TSingle_Time_Set* earlier = BarAtOffset(-lag);
  if (earlier == nullptr || field < 0 || field >= kBarFieldCount) return 0;
  if (same_session && earlier->Session != Session) return 0;
  const double now = Fields[static_cast<std::size_t>(field)];
  const double then = earlier->Fields[static_cast<std::size_t>(field)];
  if (!Known(now) || !Known(then)) return 0;
  return Sign(now - then);
}

// Returns 1 or -1 for the first later close strictly above or below the band, with its distance in
// `bars`. At 2 per cent around 100, a close of 101 stays inside and 103 leaves. Without an exit it
// returns 0 and `bars` stays -1.
int TSingle_Time_Set::BandExit(double percent, int& bars) const {
  bars = -1;
  const double C = Fields[kClose];
  if (!Known(C)) return 0;
  const double upper = C * (1 + percent / 100);
  const double lower = C * (1 - percent / 100);
  const TSingle_Time_Set* bar = Next;
  for (int k = 1; bar != nullptr && k <= 10000; ++k, bar = bar->Next) {
    const double close = bar->Fields[kClose];
    // The bar still counts in k, so `bars` is a distance in bars, not in known closes.
    if (!Known(close)) continue;  // a bar without a close cannot leave the band
    if (close > upper || close < lower) {
      bars = k;
      return close > upper ? 1 : -1;
    }
  }
  return 0;
}

double TSingle_Time_Set::RangeToClose() const {
  const double H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  return Known(H) && Known(L) && KnownNonZero(C) ? (H - L) / C : kMissing;
}

double TSingle_Time_Set::BodyToRange() const {
  const double O = Fields[kOpen], H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  // The program setting chooses the divisor of the signed body: the bar's range for 0, the close
  // for 1.
  switch (Program().BodyToRangeFormula) {
    case 0:
      return KnownNonZero(O) && KnownNonZero(H) && KnownNonZero(L) && KnownNonZero(C) && H != L
                 ? (C - O) / (H - L)
                 : kMissing;
    case 1:
      return KnownNonZero(O) && KnownNonZero(C) ? (C - O) / C : kMissing;
    default:
      return kMissing;
  }
}

// Where the open lies within the range, 0 at the Low and 1 at the High: an open of 103 between 100
// and 110 gives 0.3.
double TSingle_Time_Set::CheckedBarValue() const {
  const double O = Fields[kOpen], H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  return KnownNonZero(O) && KnownNonZero(H) && KnownNonZero(L) && KnownNonZero(C) && H != L
             ? (O - L) / (H - L)
             : kMissing;
}

double TSingle_Time_Set::DirectionalMove() const {
  if (Prev == nullptr) return kMissing;
  const double H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  const double pH = Prev->Fields[kHigh], pL = Prev->Fields[kLow], pC = Prev->Fields[kClose];
  if (Known(H) && Known(L) && Known(pH) && Known(pL)) {
    const double up = H - pH;
    const double down = pL - L;
    // The larger move wins and the sign tells its side; a tie goes to the Low. A High up by 2 with
    // a Low down by 5 gives -5.
    return down < up ? up : L - pL;
  }
  return Known(C) && Known(pC) ? C - pC : kMissing;
}

double TSingle_Time_Set::PriceChange(bool signed_change, bool percent) const {
  const double O = Fields[kOpen], H = Fields[kHigh], L = Fields[kLow], C = Fields[kClose];
  const double pC = Prev != nullptr ? Prev->Fields[kClose] : kMissing;
  double sign = 1;
  // The body decides the sign; the previous close does so only when open and close are equal or
  // one is unknown.
  if (Known(O) && Known(C) && O != C) {
    if (O > C) sign = -1;
  } else if (Prev != nullptr && Known(pC) && Known(C) && pC > C) {
    sign = -1;
  }
  // Starting from 0 means that wholly unknown prices give 0, not kMissing. With High 105, Low 101
  // and previous close 98, the range is 7.
  double range = 0;
  if (Known(H) && Known(L)) range = std::max(range, H - L);
  if (Known(pC)) {
    if (Known(H)) range = std::max(range, std::fabs(H - pC));
    if (Known(L)) range = std::max(range, std::fabs(L - pC));
  }
  if (signed_change) range *= sign;
  if (percent) range = C == 0 || !Known(C) ? 0 : 100 * range / C;
  return range;
}

double TSingle_Time_Set::HurstExponent(int n) const {
  if (n < 1) return kMissing;
  // The earliest bar of the window, then forward to this one.
  const TSingle_Time_Set* bar = this;
  // Going back n steps spans up to n + 1 bars, hence n steps between closes.
  for (int k = 0; k < n && bar->Prev != nullptr; ++k) bar = bar->Prev;
  TQoraDoubleAndDoubleList points;
  const TSingle_Time_Set* previous = nullptr;
  double elapsed = 0;
  double path = 0;
  for (; bar != nullptr; bar = bar == this ? nullptr : bar->Next) {
    if (!Known(bar->Fields[kClose])) continue;  // a bar without a close adds no step
    if (previous != nullptr) {
      elapsed += bar->Moment - previous->Moment;
      path += std::fabs(bar->Fields[kClose] - previous->Fields[kClose]);
      // Steps before the first price change are left out, since the logarithm of 0 does not exist.
      // Halving makes a path that grows in proportion to time give a slope of 0.5.
      if (path != 0 && elapsed > 0) points.Add(std::log(elapsed), std::log(path) / 2, 0);
    }
    // Only bars with a close get here, so the next step spans a gap in both time and price.
    previous = bar;
  }
  double slope = 0;
  double intercept = 0;
  // Up to two points may be lacking: n = 50 needs at least 48, so bars near the start of the
  // history have no value.
  if (points.Count() < n - 2 || !points.LinearRegression(slope, intercept)) return kMissing;
  return std::clamp(slope, 0.0, 1.0);
}

}  // namespace pendrel
