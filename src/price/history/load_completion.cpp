// The completion step after bars were loaded, cut or changed: time range,
// field ranges, bar links and per-bar statistics, the graded up/down value
// and the check of the closes for jumps; and what the bars tell about the
// trading sessions of the instrument.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// The averaging periods and constants of the statistics (not settings).
constexpr std::int32_t kDetrendWindow = 50;
constexpr double kPayoffPointValue = 0.01;
constexpr double kVolatilityParameter = 0.15;
constexpr int kGradeLevel = 5;
constexpr double kJumpLow = 0.1, kJumpHigh = 10;
constexpr std::int32_t kMostFrequentSentinel = -1000;
// The session detection measures a day as a 36525th of a century.
constexpr double kSessionDay = 1.0 / 36525;

bool Known(double v) {
  return !IsMissing(v);
}

float Single(double v) {
  return static_cast<float>(v);
}

// A fresh array of one value per bar.
TTempArray BarArray(const TTime_Set& h) {
  TTempArray a(h.BarCount());
  a.Fill(kMissing);
  return a;
}

TTempArray FieldArray(const TTime_Set& h, int field) {
  TTempArray a = BarArray(h);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i)
    a[i] = h.Bar(i)->Fields[static_cast<std::size_t>(field)];
  return a;
}

TTempArray Averaged(TTempArray a, std::int32_t window, std::int32_t kind) {
  TTempArray work(a.Count());
  a.MovingAverage(window, kind, work);
  return a;
}

TTempArray Sma(const TTempArray& a, std::int32_t window) {
  return Averaged(a, window, kAverageSimple);
}

TTempArray Ema(const TTempArray& a, std::int32_t window) {
  return Averaged(a, window, kAverageExponent);
}

void Volatility(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  TTempArray x = BarArray(h);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double c = h.Bar(i)->PriceChange(true, true);
    x[i] = Known(c) ? std::fabs(c) : kMissing;
  }
  const TTempArray m = Sma(x, 12);
  TTempArray y = BarArray(h);
  for (std::int32_t i = 1; i <= n; ++i)
    if (Known(x[i]) && Known(m[i])) y[i] = std::fabs(x[i] - m[i]);
  const TTempArray s = Sma(y, 12);
  for (std::int32_t i = 1; i <= n; ++i) h.Bar(i)->Stats[1] = Single(s[i]);
}

void VolumeOscillator(TTime_Set& h) {
  const TTempArray v = FieldArray(h, kVolume);
  const TTempArray e = Ema(v, 26);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i)
    h.Bar(i)->Stats[2] =
        Known(v[i]) && Known(e[i]) && e[i] != 0 ? Single((v[i] - e[i]) / e[i]) : kMissingSingle;
}

void MacdHistogram(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  const TTempArray c = FieldArray(h, kClose);
  const TTempArray a = Ema(c, 12), b = Ema(c, 26);
  TTempArray d = BarArray(h);
  for (std::int32_t i = 1; i <= n; ++i)
    if (Known(a[i]) && Known(b[i])) d[i] = a[i] - b[i];
  const TTempArray g = Ema(d, 9);
  for (std::int32_t i = 1; i <= n; ++i)
    if (Known(a[i]) && Known(b[i]) && Known(g[i]) && Known(c[i]) && c[i] != 0)
      h.Bar(i)->Stats[0] = Single((a[i] - b[i] - g[i]) * 100 / c[i]);
}

// Wilder-style directional movement with exponential smoothing over four
// windows: +DI in S16..S19, -DI in S20..S23 and the ADX over 14 bars in S4.
void DirectionalMovement(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  constexpr int kWindows[4] = {9, 14, 20, 30};
  double tr[4] = {}, plus[4] = {}, minus[4] = {};
  TTempArray dx = BarArray(h);
  for (std::int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set& bar = *h.Bar(i);
    const double d = bar.DirectionalMove();
    const double t = bar.PriceChange(false, false);
    if (Known(d) && Known(t) && t != 0) {
      for (int w = 0; w < 4; ++w) {
        const double a = 2.0 / (kWindows[w] + 1);
        tr[w] = (1 - a) * tr[w] + a * t;
        const double move = tr[w] != 0 && Known(tr[w]) ? std::fabs(100 * d / tr[w]) : kMissing;
        if (d > 0) {
          plus[w] = Known(move) ? (1 - a) * plus[w] + a * move : kMissing;
          minus[w] = (1 - a) * minus[w];
        } else if (d < 0) {
          minus[w] = Known(move) ? (1 - a) * minus[w] + a * move : kMissing;
          plus[w] = (1 - a) * plus[w];
        }
        bar.Stats[static_cast<std::size_t>(15 + w)] = Single(plus[w]);
        bar.Stats[static_cast<std::size_t>(19 + w)] = Single(minus[w]);
      }
    }
    const double sum = plus[1] + minus[1];
    if (i >= 15 && Known(plus[1]) && Known(minus[1]) && sum != 0)
      dx[i] = std::fabs(plus[1] - minus[1]) * 100 / sum;
  }
  const TTempArray adx = Ema(dx, 14);
  for (std::int32_t i = 1; i <= n; ++i) h.Bar(i)->Stats[3] = Single(adx[i]);
}

// TSingle_Time_Set::Stochastic over the bars side by side: the same window
// back along the previous bars, at least half of it, the same order of the
// comparisons; the highs and lows are read once instead of once a window.
void StochasticSeries(const TTempArray& high, const TTempArray& low, const TTempArray& close,
                      int window, TTempArray& k) {
  const std::int32_t n = close.Count();
  for (std::int32_t i = 1; i <= n; ++i) {
    double lowest = low[i], highest = high[i];
    int taken = 1;
    for (std::int32_t j = i - 1; taken < window; --j, ++taken) {
      if (j < 1) {
        if (taken < window / 2) lowest = highest = kMissing;
        break;
      }
      // A missing High wins the maximum, so a gap in the data shows as no value.
      highest = std::max(highest, high[j]);
      lowest = std::min(lowest, low[j]);
    }
    const double c = close[i];
    k[i] = !Known(c) || !Known(highest) || !Known(lowest) || highest == lowest
               ? kMissing
               : (c - lowest) * 100 / (highest - lowest);
  }
}

void Stochastics(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  constexpr int kWindows[4] = {9, 14, 20, 30};
  const TTempArray high = FieldArray(h, kHigh), low = FieldArray(h, kLow),
                   close = FieldArray(h, kClose);
  for (int w = 0; w < 4; ++w) {
    TTempArray k = BarArray(h);
    StochasticSeries(high, low, close, kWindows[w], k);
    const TTempArray fast = Sma(k, 3);
    const TTempArray slow = Sma(fast, 3);
    for (std::int32_t i = 1; i <= n; ++i) {
      h.Bar(i)->Stats[static_cast<std::size_t>(4 + w)] = Single(fast[i]);
      h.Bar(i)->Stats[static_cast<std::size_t>(8 + w)] = Single(slow[i]);
    }
  }
}

double MidPrice(const TSingle_Time_Set* bar) {
  if (bar == nullptr) return kMissing;
  const double hi = bar->Fields[kHigh], lo = bar->Fields[kLow];
  return Known(hi) && Known(lo) ? (hi + lo) / 2 : kMissing;
}

// The payoff index in S15 and the detrended volume and open interest in S13
// and S14.
void PayoffAndDetrending(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  // The raw payoff of this run only: a bar where it cannot be computed must
  // not carry the normalised value of an earlier run into the average.
  TTempArray raw = BarArray(h);
  TTempArray v = BarArray(h), o = BarArray(h), p = BarArray(h);
  for (std::int32_t i = 1; i <= n; ++i) {
    const TSingle_Time_Set& bar = *h.Bar(i);
    const TSingle_Time_Set* prev = i > 1 ? h.Bar(i - 1) : nullptr;
    const double m = MidPrice(&bar), pm = MidPrice(prev);
    const double s = m > pm ? 1 : -1;
    double doi = kMissing, g = kMissing;
    if (prev != nullptr && Known(bar.Fields[kOpenInt]) && Known(prev->Fields[kOpenInt])) {
      doi = std::fabs(bar.Fields[kOpenInt] - prev->Fields[kOpenInt]);
      g = std::max(bar.Fields[kOpenInt], prev->Fields[kOpenInt]);
    }
    const double volume = bar.Fields[kVolume];
    if (Known(m) && Known(pm) && Known(volume) && Known(doi) && Known(g) && g != 0)
      raw[i] = (m - pm) * kPayoffPointValue * volume * (1 + s * 2 * doi / g);
    if (Known(volume)) v[i] = std::fabs(volume);
    if (Known(bar.Fields[kOpenInt])) o[i] = std::fabs(bar.Fields[kOpenInt]);
    if (Known(raw[i])) p[i] = std::fabs(raw[i]);
  }
  const TTempArray ev = Ema(v, kDetrendWindow), eo = Ema(o, kDetrendWindow),
                   ep = Ema(p, kDetrendWindow);
  for (std::int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set& bar = *h.Bar(i);
    const double volume = bar.Fields[kVolume], oi = bar.Fields[kOpenInt];
    if (Known(ev[i]) && ev[i] != 0 && Known(volume)) bar.Stats[12] = Single(volume / ev[i]);
    if (Known(eo[i]) && eo[i] != 0 && Known(oi)) bar.Stats[13] = Single(oi / eo[i]);
    bar.Stats[14] =
        Known(ep[i]) && ep[i] != 0 && Known(raw[i]) ? Single(raw[i] / ep[i]) : kMissingSingle;
  }
}

// Exponential averages of the close over nine windows in S24..S32. A bar
// without a close carries the average of the bar before it, so one gap does
// not poison every later value.
void CloseAverages(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  if (n <= 1) return;
  constexpr int kWindows[9] = {3, 5, 7, 9, 14, 20, 30, 40, 50};
  std::array<double, 9> a{}, s{};
  for (std::size_t w = 0; w < 9; ++w) {
    a[w] = 2.0 / (kWindows[w] + 1);
    s[w] = kMissing;
  }
  // All nine windows advance together, so each bar is visited once.
  for (std::int32_t i = 1; i <= n; ++i) {
    TSingle_Time_Set& bar = *h.Bar(i);
    const double c = bar.Fields[kClose];
    for (std::size_t w = 0; w < 9; ++w) {
      if (Known(c)) s[w] = Known(s[w]) ? (1 - a[w]) * s[w] + c * a[w] : c;
      bar.Stats[23 + w] = Single(s[w]);
    }
  }
}

void NameVolatilityField() {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%6.4f", kVolatilityParameter);
  std::string f = buf;
  f.erase(0, f.find_first_not_of(' '));
  SetPriceFieldName(14, "Volatility(" + f + ")", "VX(" + f + ")");
}

void GradeChanges(TTime_Set& h) {
  const std::int32_t n = h.BarCount();
  h.Distribution.Clear();
  // The change into each bar, worked out once for the list and the grading.
  std::vector<double> changes(static_cast<std::size_t>(std::max(n, 1)) + 1, kMissing);
  for (std::int32_t i = 2; i <= n; ++i) {
    const double c = h.Bar(i)->Fields[kClose], pc = h.Bar(i - 1)->Fields[kClose];
    changes[static_cast<std::size_t>(i)] = Known(c) && c != 0 && Known(pc) ? 1 - pc / c : kMissing;
  }
  auto change = [&changes](std::int32_t i) { return changes[static_cast<std::size_t>(i)]; };
  for (std::int32_t i = 2; i <= n; ++i)
    if (Known(change(i))) h.Distribution.Add(change(i));
  h.Distribution.Build(ObjectSet{kGradeLevel});
  for (std::int32_t i = 1; i <= n; ++i) h.Bar(i)->GradedUpDown = kMissingSingle;
  if (n < 2) return;
  for (std::int32_t i = 2; i <= n; ++i) {
    const double r = change(i);
    if (!Known(r)) continue;
    std::int32_t bin = 0;
    double fraction = 0;
    // The edges hold singles: place the change as the list stores it.
    h.Distribution.LocateBin(kGradeLevel, bin, static_cast<double>(Single(r)), fraction, nullptr, 0,
                             0);
    h.Bar(i)->GradedUpDown = static_cast<float>(bin);
  }
}

}  // namespace

void TTime_Set::ComputeBarStatistics() {
  const std::int32_t n = BarCount();
  for (std::int32_t i = 1; i <= n; ++i) {
    Bar(i)->Prev = Bar(i - 1);
    Bar(i)->Next = Bar(i + 1);
  }
  if (n == 0) return;
  Volatility(*this);
  VolumeOscillator(*this);
  MacdHistogram(*this);
  DirectionalMovement(*this);
  Stochastics(*this);
  PayoffAndDetrending(*this);
  CloseAverages(*this);
  NameVolatilityField();
  GradeChanges(*this);
}

void TTime_Set::CheckCloseJumps() {
  Warnings.clear();
  const std::int32_t n = BarCount();
  auto bar_line = [this](std::int32_t i) {
    std::string text;
    FormatTime(1, false, Bar(i)->Moment, true, text);
    Warnings.push_back(text + "  Close=" + FloatToStrPoint(Bar(i)->Fields[kClose]));
  };
  // Every neighbouring pair, the last one included: a damaged last bar is
  // the commonest fault of a download.
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const double c1 = Bar(i)->Fields[kClose], c2 = Bar(i + 1)->Fields[kClose];
    if (!Known(c1) || !Known(c2) || c1 == 0) continue;
    const double q = std::fabs(c2 / c1);
    if (q >= kJumpLow && q <= kJumpHigh) continue;
    Warnings.push_back("The downloaded price history is possible corruped!");
    for (std::int32_t k = std::max(1, i - 2); k <= i; ++k) bar_line(k);
    Warnings.push_back("While");
    for (std::int32_t k = i + 1; k <= std::min(n, i + 3); ++k) bar_line(k);
    return;
  }
}

void TTime_Set::AfterLoad() {
  ComputeTimeRange();
  ComputeFieldRanges(*this);
  ComputeBarStatistics();
  CheckCloseJumps();
}

std::int32_t TTime_Set::DetectSessionKind(double step) const {
  const std::int32_t n = BarCount();
  if (n < 10) return -1;
  if (step > kSessionDay / 2) return 0;
  TQoraIntegerList gaps;
  for (std::int32_t k = 1; k <= n - 1; ++k)
    if (BarSession(k) != BarSession(k + 1))
      gaps.Add(static_cast<std::int32_t>(
          std::nearbyint((Bar(k + 1)->Moment - Bar(k)->Moment) * 1440 / kSessionDay)));
  if (gaps.Count() == 0) return 1;
  std::int32_t count = 0;
  const std::int32_t gap = gaps.MostFrequent(count, kMostFrequentSentinel);
  return gap > 1440 && count >= 2 ? 2 : 1;
}

std::int32_t TTime_Set::LocalMinuteOfDay(double moment) const {
  const double offset = ExchangeZone.OffsetAtUT(moment, StandardOffset);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment + offset * kSessionDay / 24, year, month, day, hours, packed);
  return static_cast<std::int32_t>(std::nearbyint(60 * hours));
}

bool TTime_Set::DetectTradeTime(TTradeTime& record, double step) const {
  const std::int32_t kind = DetectSessionKind(step);
  if (kind == -1) return false;
  if (kind == 0) {
    // End-of-day bars: the session kind is all there is to derive.
    record = TradeTime;
    record.Mode = 0;
    return true;
  }
  TQoraIntegerList starts, ends;
  for (std::int32_t k = BarCount() - 1; k >= 1 && starts.Count() < 50; --k) {
    if (BarSession(k) == BarSession(k + 1)) continue;
    starts.Add(LocalMinuteOfDay(Bar(k + 1)->Moment));
    ends.Add(LocalMinuteOfDay(Bar(k)->Moment));
  }
  // Without a session change there are no hours to derive: the record stays
  // as it was rather than taking hours from an empty list.
  if (starts.Count() == 0) return false;
  std::int32_t start_count = 0, end_count = 0;
  const double open = starts.MostFrequent(start_count, kMostFrequentSentinel) / 60.0;
  const double close = ends.MostFrequent(end_count, kMostFrequentSentinel) / 60.0;
  record = TradeTime;
  record.Mode = static_cast<std::uint8_t>(kind);
  if (kind == 1) {
    record.Open = open;
    record.Close = close;
    record.Open2 = 0;
    record.Close2 = 0;
  } else {
    record.WeekOpenHour = open;
    record.WeekCloseHour = close;
  }
  return end_count >= 2;
}

std::int32_t TTime_Set::BarIndexInSession(std::int32_t k) const {
  if (k < 1 || k > BarCount() || BarSession(k) == 0) return -1;
  std::int32_t position = 0;
  for (std::int32_t j = k - 1; j >= 1 && BarSession(j) == BarSession(k); --j) ++position;
  return position;
}

void TTime_Set::CropToInterval(double t1, double t2) {
  const std::int32_t n = BarCount();
  if (n <= 1) return;
  // The bar at or before t: a moment on a bar keeps that bar, not the one
  // before it.
  auto bar_at_or_before = [this, n](double t) {
    for (std::int32_t i = 1; i <= n - 1; ++i)
      if (Bar(i)->Moment <= t && t <= Bar(i + 1)->Moment)
        return t == Bar(i + 1)->Moment ? i + 1 : i;
    return 0;
  };
  std::int32_t first = bar_at_or_before(t1);
  if (first == 0) first = 1;
  // A T2 before the first bar finds no bar and keeps nothing, which the
  // three-bar rule below turns into no change.
  const std::int32_t last = Bar(n)->Moment > t2 ? bar_at_or_before(t2) : n;
  if (last - first < 2) return;
  KeepBarRange(first, last);
}

void TTime_Set::KeepBarRange(std::int32_t first, std::int32_t last) {
  const std::int32_t n = BarCount();
  first = std::max(first, 1);
  last = std::min(last, n);
  if (last < first) return;
  const std::int32_t kept = last - first + 1;
  for (std::int32_t i = 1; i <= kept; ++i)
    std::swap(bars_[static_cast<std::size_t>(i)], bars_[static_cast<std::size_t>(first + i - 1)]);
  for (std::int32_t i = kept + 1; i <= n; ++i) bars_[static_cast<std::size_t>(i)].reset();
  bar_count_ = kept;
  AfterLoad();
}

}  // namespace pendrel
